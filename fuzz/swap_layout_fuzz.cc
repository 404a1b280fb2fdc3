// A whole swap-layout file (Method 1) decoded from untrusted bytes: the
// body of swapped pieces, the "|" and the tail record. Whatever the bytes,
// Process returns, leaves nothing in TEMP, delivers one complete file or
// nothing, and a delivered file is never longer than the input that
// carried it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/process.h"
#include "fuzz_input.h"
#include "platform/testing/test_platform.h"
#include "recording_indicators.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelmar;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  testing::TestPlatform t;
  const std::string source = t.dir.Write("file.zlm", bytes);
  const std::string out = t.dir.MakeDir("out");
  engine::ProcessingState state;
  engine::RecordingIndicators indicators;
  engine::ProcessContext context{t.platform, state, indicators};
  constexpr std::int16_t kSwapOnly = 1;
  const std::string result =
      engine::Process(context, engine::kDecode, "", kSwapOnly, source, out, 0, 1);

  if (!t.dir.List(t.temp_folder).empty()) fuzz::Fail();
  if (t.dir.List(out).size() != (result.empty() ? 0u : 1u)) fuzz::Fail();
  if (!result.empty() && std::filesystem::file_size(result) > size) fuzz::Fail();
  return 0;
}
