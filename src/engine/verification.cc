#include "engine/verification.h"

#include <algorithm>
#include <vector>

#include "engine/private_folder.h"
#include "platform/binary_file.h"

namespace zelmar::engine {
namespace {

constexpr std::size_t kCompareBlock = 64 * 1024;
// The decoded copy may replace nothing but itself in its own folder.
constexpr std::int16_t kOverwrite = 1;

}  // namespace

bool SameContent(const std::string& a, const std::string& b) {
  platform::BinaryReader first(a, 0);
  platform::BinaryReader second(b, 0);
  if (first.Length() != second.Length()) return false;
  std::vector<char> x(kCompareBlock);
  std::vector<char> y(kCompareBlock);
  for (std::int64_t pos = 1;;) {
    const std::size_t n = first.Read(pos, x);
    if (n == 0) return second.Read(pos, y) == 0;
    if (second.Read(pos, y) != n || !std::equal(x.begin(), x.begin() + n, y.begin())) return false;
    pos += static_cast<std::int64_t>(n);
  }
}

VerifyOutcome VerifyEncoded(ProcessContext& context, const std::string& password,
                            std::int16_t Method, const std::string& result,
                            const std::string& source, std::int16_t Check_method_name) {
  // Decoded into a folder of our own: the plain copy never lands beside
  // other users' files in TEMP, and never stays.
  const PrivateFolder folder(context.platform.env.TempFolder());
  const std::string decoded = Process(context, kDecode, password, Method, result, folder.path(),
                                      Check_method_name, kOverwrite);
  if (decoded.empty()) {
    return context.platform.cancel.CancelRequested() ? VerifyOutcome::kCancelled
                                                     : VerifyOutcome::kDecodeFailed;
  }
  return SameContent(decoded, source) ? VerifyOutcome::kVerified : VerifyOutcome::kMismatch;
}

}  // namespace zelmar::engine
