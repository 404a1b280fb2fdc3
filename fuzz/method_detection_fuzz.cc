// The method of an untrusted .zlm file, found from its first line and its
// tail when zelmar-cli decodes without a chosen method. Whatever the bytes,
// both answers come back (or a run-time error for an unreadable file), and
// a cipher header is only ever read as Method 2 or 3.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/method_detection.h"
#include "fuzz_input.h"
#include "platform/run_error.h"
#include "platform/testing/test_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelmar;
  fuzz::FuzzInput in(data, size);
  // The committed sample files' password, or a short one from the input.
  const std::string password =
      in.Byte() % 2 == 0 ? std::string("secret") : std::string(in.Take(in.Byte() % 8));

  testing::TestPlatform t;
  const std::string path = t.dir.Write("file.zlm", in.Rest());
  try {
    const engine::LayoutKind kind = engine::DetectLayout(path);
    if (kind != engine::LayoutKind::kSwap && kind != engine::LayoutKind::kCipher &&
        kind != engine::LayoutKind::kUnknown) {
      fuzz::Fail();
    }
    const auto method = engine::CipherLayoutMethod(path, password);
    if (method && *method != 2 && *method != 3) fuzz::Fail();
  } catch (const platform::RunError&) {
    fuzz::Fail();  // the file was written just now: it can always be read
  }
  return 0;
}
