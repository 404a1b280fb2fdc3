// The tail record at the end of a swap-layout file (Method 1 and 3). The
// reader gets at most the last kTailWindow bytes and the file's length; an
// accepted record never claims more content than the file holds.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/swap_layout.h"
#include "fuzz_input.h"
#include "platform/run_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelmar;
  fuzz::FuzzInput in(data, size);
  // Bytes before the window: the file may be longer than what is read.
  const std::int64_t before = in.Byte() * 1000 + in.Byte();
  const std::string_view window = in.Take(static_cast<std::size_t>(engine::kTailWindow));
  const std::int64_t file_length = before + static_cast<std::int64_t>(window.size());
  try {
    const auto record = engine::ParseTailRecord(window, file_length);
    if (record && (record->content_size < 0 || record->content_size >= file_length)) fuzz::Fail();
    if (record) {
      engine::ParseCleanedTailNumber(record->crc_field);
      if (record->size_field) engine::ParseCleanedTailNumber(*record->size_field);
    }
  } catch (const platform::RunError& error) {
    if (error.number() != platform::ErrorNumber::kTypeMismatch) fuzz::Fail();
  }
  return 0;
}
