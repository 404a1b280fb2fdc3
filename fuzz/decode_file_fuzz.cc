// A whole decoding of an untrusted .zlm file, as the window and the command
// line run it. Whatever the file holds, Process returns (a damaged file is a
// message, never a crash), leaves no temporary file in TEMP, and delivers
// either one complete file or nothing at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/process.h"
#include "fuzz_input.h"
#include "platform/testing/test_platform.h"
#include "recording_indicators.h"

namespace {

// The passwords of the committed sample files, as Windows-1251 bytes.
constexpr const char* kPasswords[] = {"secret", "\xEF\xE0\xF0\xEE\xEB\xFC",
                                      "\xD8\xE8\xF4\xF0\x20\xB9\x31"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelmar;
  fuzz::FuzzInput in(data, size);
  const auto method = static_cast<std::int16_t>(1 + in.Byte() % 3);
  const std::string password = kPasswords[in.Byte() % std::size(kPasswords)];

  testing::TestPlatform t;
  const std::string source = t.dir.Write("file.zlm", in.Rest());
  const std::string out = t.dir.MakeDir("out");
  engine::ProcessingState state;
  engine::RecordingIndicators indicators;
  engine::ProcessContext context{t.platform, state, indicators};
  const std::string result =
      engine::Process(context, engine::kDecode, password, method, source, out, 0, 1);

  if (!t.dir.List(t.temp_folder).empty()) fuzz::Fail();
  if (t.dir.List(out).size() != (result.empty() ? 0u : 1u)) fuzz::Fail();
  return 0;
}
