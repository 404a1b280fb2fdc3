/*
 * Checks how files are classified: DetectLayout sorts a file into the swap, cipher or unknown
 * layout, and CipherLayoutMethod deciphers a cipher file's header under a password to give method
 * 2 or 3. Most sample files come from real encodings through Process in the fixture; the rest are
 * hand-built headers, tail records or damaged files. Every case is written to a probe path and
 * then classified. Further tests check that a huge sparse file is read only at its ends and that a
 * missing file throws instead of being called unknown.
 */
#include "engine/method_detection.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "cipher/line_encoder.h"
#include "engine/cipher_layout.h"
#include "engine/swap_layout.h"
#include "platform/run_error.h"
#include "process_fixture.h"

namespace zelmar::engine {
namespace {

using testing::PseudoRandomBytes;
using testing::ReadAll;
using testing::WriteAll;

// The wrong password differs only in the case of its last letter, so a method comes back only when
// the header really deciphers.
constexpr char kPassword[] = "secret";
constexpr char kWrongPassword[] = "secreT";

// A cipher-layout file of `header` alone, enciphered with kPassword.
std::string HeaderOnlyFile(std::string_view header) {
  // A single enciphered line ending in CRLF, so any header text, even an empty or malformed one,
  // still sits in a file of cipher layout.
  cipher::LineEncoder encoder(kPassword);
  std::string line;
  encoder.Encode(header, line);
  return line + "\r\n";
}

class MethodDetectionTest : public ProcessFixture {
 protected:
  // The encoded form of `content` with `method`.
  std::string Encoded(std::int16_t method, const std::string& content,
                      const std::string& name = "f.txt") {
    const std::string source = src_ + name;
    WriteAll(source, content);
    // Process returns the result's path, or empty on failure; the check flags a failed encoding
    // before its empty path is read.
    const std::string result = Process(context_, kEncode, kPassword, method, source, out_, 0, 1);
    EXPECT_FALSE(result.empty());
    return ReadAll(result);
  }
};

TEST_F(MethodDetectionTest, TellsEachLayoutAndTheCipherMethodUnderThePassword) {
  const std::string text = PseudoRandomBytes(30000, 7);
  // Kept as a case of its own and also used as the source of a Method 1 file, so a swap body that
  // looks like a cipher file must still read as swap.
  const std::string method2 = Encoded(2, text);
  // Lines of digits as a source: Method 1 leaves them hexadecimal text
  // before its tail record.
  std::string hex_lines;
  // Forty lines, each of 64 copies of one hex digit cycling through all sixteen, plus CRLF: 40 ×
  // 66 = 2640 bytes.
  for (int i = 0; i < 40; ++i) hex_lines += std::string(64, "0123456789ABCDEF"[i % 16]) + "\r\n";

  struct Case {
    const char* name;
    std::string file;
    LayoutKind kind;
    // Checked only when the kind is kCipher; other cases leave it empty.
    std::optional<std::int16_t> method;  // under kPassword, for kCipher
  };
  // In the tail cases the body "abcdef" is 6 bytes, so a size field of 18 (three times the body,
  // as in the huge-file test) matches, while 21 does not.
  const Case cases[] = {
      {"method 1", Encoded(1, text), LayoutKind::kSwap, {}},
      {"method 1 of nothing", Encoded(1, ""), LayoutKind::kSwap, {}},
      {"method 1 of one byte", Encoded(1, "x"), LayoutKind::kSwap, {}},
      {"method 1 of hex lines", Encoded(1, hex_lines), LayoutKind::kSwap, {}},
      {"method 1 of a method 2 file", Encoded(1, method2), LayoutKind::kSwap, {}},
      {"method 2", method2, LayoutKind::kCipher, 2},
      {"method 2 of nothing", Encoded(2, ""), LayoutKind::kCipher, 2},
      {"method 3", Encoded(3, text), LayoutKind::kCipher, 3},
      {"method 3 of nothing", Encoded(3, ""), LayoutKind::kCipher, 3},
      {"empty file", "", LayoutKind::kUnknown, {}},
      {"plain text", "hello, world\n", LayoutKind::kUnknown, {}},
      {"hex lines of no block length", "0123456789ABCDEF\r\n", LayoutKind::kUnknown, {}},
      {"cipher file with a bar at the end", method2 + "|", LayoutKind::kUnknown, {}},
      {"cipher file with other text at the end", method2 + "end\r\n", LayoutKind::kUnknown, {}},
      {"a first line longer than any the writer makes",
       std::string(kMaxCipherLineLength + 64, 'A') + "\r\n",
       LayoutKind::kUnknown,
       {}},
      {"tail whose size is not the body's", "abcdef|.txt\\0\\52\\21\\1", LayoutKind::kUnknown, {}},
      {"tail without a size", "abcdef|.txt\\0\\52", LayoutKind::kUnknown, {}},
      {"tail with a word for a number", "abcdef|.txt\\0\\five\\18\\1", LayoutKind::kUnknown, {}},
      {"tail with a piece too long", "abcdef|.txt\\0\\13013\\18\\1", LayoutKind::kUnknown, {}},
      {"tail leading out of the folder", "abcdef|./\\0\\52\\18\\1", LayoutKind::kUnknown, {}},
  };
  // One path is reused, and WriteAll replaces its content for each case.
  const std::string file = t_.dir / "probe.zlm";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(file, c.file);
    EXPECT_EQ(DetectLayout(file), c.kind);
    // The method is asked only of cipher layouts, and the wrong password must give no method at
    // all.
    if (c.kind != LayoutKind::kCipher) continue;
    EXPECT_EQ(CipherLayoutMethod(file, kPassword), c.method);
    EXPECT_EQ(CipherLayoutMethod(file, kWrongPassword), std::nullopt);
  }
}

TEST_F(MethodDetectionTest, HostileHeadersGiveNoMethod) {
  struct Case {
    const char* header;
    std::optional<std::int16_t> method;
  };
  // Only the third field varies: just 2 and 3 are accepted, and any other value, a fraction, a
  // sign or a word gives nothing.
  const Case cases[] = {
      {"\\txt\\5\\2\\10000\\1", 2},
      {"\\txt\\5\\3\\10000\\1", 3},
      {"\\txt\\5\\1\\10000\\1", std::nullopt},  // a swap layout never has a header
      {"\\txt\\5\\7\\10000\\1", std::nullopt},
      {"\\txt\\5\\2.5\\10000\\1", std::nullopt},
      {"\\txt\\5\\-3\\10000\\1", std::nullopt},
      {"\\txt\\5\\three\\10000\\1", std::nullopt},
      {"\\txt\\5\\3", std::nullopt},  // fewer than five fields
      {"", std::nullopt},
  };
  const std::string file = t_.dir / "hostile.zlm";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    WriteAll(file, HeaderOnlyFile(c.header));
    // The layout stays kCipher for every case, because it depends on the line's shape and not on
    // what the header says.
    EXPECT_EQ(DetectLayout(file), LayoutKind::kCipher);
    EXPECT_EQ(CipherLayoutMethod(file, kPassword), c.method);
  }
}

// A file of a tebibyte, nearly all of it a hole: reading it whole would take
// hours, reading its ends takes nothing.
TEST_F(MethodDetectionTest, ReadsOnlyTheEndsOfAHugeFile) {
  // 2^40 bytes, far more than the test could ever read.
  constexpr off_t kHuge = off_t{1} << 40;
  const auto sparse = [&](const std::string& name, const std::string& head,
                          const std::string& tail) {
    const std::string path = t_.dir / name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    // False if either write or the truncation fails, and the empty path it then returns makes the
    // test skip instead of fail.
    const bool made =
        ::pwrite(fd, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size()) &&
        ::pwrite(fd, tail.data(), tail.size(), kHuge - static_cast<off_t>(tail.size())) ==
            static_cast<ssize_t>(tail.size()) &&
        ::ftruncate(fd, kHuge) == 0;
    ::close(fd);
    return made ? path : std::string();
  };
  // A body of 2^40 - 26 zero bytes under its tail record (26 bytes): piece
  // length 1, size field three times the body.
  const std::string tail = "|.bin\\0\\13\\" + std::to_string((kHuge - 26) * 3) + "\\1";
  // 11 bytes of fixed fields plus a 13-digit size plus "\\1" make 26, which the body length 2^40 −
  // 26 depends on.
  ASSERT_EQ(tail.size(), 26u);
  const std::string swap = sparse("swap.zlm", "", tail);
  // The header line sits at offset 0, and the rest of the tebibyte is zero bytes.
  const std::string cipher = sparse("cipher.zlm", HeaderOnlyFile("\\txt\\5\\2\\10000\\1"), "");
  if (swap.empty() || cipher.empty()) GTEST_SKIP() << "no sparse files of a tebibyte here";
  EXPECT_EQ(DetectLayout(swap), LayoutKind::kSwap);
  // Zero bytes after the header line: not a file of hexadecimal lines, but
  // its header is still read on its own.
  EXPECT_EQ(DetectLayout(cipher), LayoutKind::kUnknown);
  EXPECT_EQ(CipherLayoutMethod(cipher, kPassword), 2);
}

TEST_F(MethodDetectionTest, AMissingFileIsARunError) {
  // A missing file throws rather than being called kUnknown.
  EXPECT_THROW(DetectLayout(t_.dir / "none.zlm"), platform::RunError);
  EXPECT_THROW(CipherLayoutMethod(t_.dir / "none.zlm", kPassword), platform::RunError);
}

}  // namespace
}  // namespace zelmar::engine
