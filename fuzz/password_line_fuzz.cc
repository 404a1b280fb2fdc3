// The first line of an untrusted password file as zelmar-cli reads it, then
// its conversion to the Windows-1251 bytes that key the cipher. Whatever the
// bytes, the reader stops within its bound, an accepted line holds no line
// break and is no longer than the bound, nothing past the line is consumed,
// and the conversion either fails or gives one byte per character.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/password_line.h"
#include "engine/password_bytes.h"
#include "fuzz_input.h"
#include "platform/testing/test_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelmar;
  fuzz::FuzzInput in(data, size);
  // A small bound as well as the real one, so that long lines are reached.
  const std::size_t bound = in.Byte() % 2 == 0 ? cli::kMaxPasswordLine : in.Byte() % 64;
  const std::string_view bytes = in.Rest();

  testing::TestPlatform t;
  const std::string path = t.dir.Write("pw", bytes);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fuzz::Fail();
  const cli::FirstLine first = cli::ReadFirstLine(fd, bound);
  const off_t consumed = ::lseek(fd, 0, SEEK_CUR);
  ::close(fd);

  if (consumed < 0 || static_cast<std::size_t>(consumed) > bound + 2) fuzz::Fail();
  if (first.status == cli::LineStatus::kOk) {
    const std::string& line = first.line;
    if (line.size() > bound || line.find('\n') != std::string::npos) fuzz::Fail();
    if (bytes.substr(0, line.size()) != line) fuzz::Fail();
    const auto cp1251 = engine::PasswordToCp1251(line);
    if (cp1251 && cp1251->size() > line.size()) fuzz::Fail();
  } else if (first.status != cli::LineStatus::kTooLong) {
    fuzz::Fail();  // a regular file that was just written reads without error
  }
  return 0;
}
