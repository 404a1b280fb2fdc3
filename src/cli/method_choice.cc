/*
 * A source's method is resolved in two stages. MethodBeforePassword either takes --method or
 * detects the layout inside an ErrorTrap, leaving kMethodFromHeader as a placeholder for cipher
 * layouts. MethodWithPassword replaces that placeholder by reading the header under the password.
 * The placeholder must pass through the second stage before any engine call.
 */
#include "cli/method_choice.h"

#include "engine/messages.h"
#include "engine/method_detection.h"
#include "engine/process.h"
#include "platform/error_trap.h"

namespace zelmar::cli {
namespace {

constexpr char kUnknownLayoutText[] =
    "Метод кодирования не распознан (файл поврежден или не закодирован): ";

}  // namespace

std::optional<std::int16_t> MethodBeforePassword(const CliOptions& options,
                                                 const std::string& source,
                                                 platform::Dialogs& dialogs) {
  // A given --method skips detection entirely.
  if (options.method) return *options.method;
  std::optional<std::int16_t> method;
  platform::ErrorTrap trap(dialogs, "DetectLayout");
  trap.step = 1;
  // If detection does not finish inside the trap, `method` stays unset and nullopt is returned.
  trap.Run([&] {
    switch (engine::DetectLayout(source)) {
      case engine::LayoutKind::kSwap:
        method = engine::kMethodSwap;
        break;
      case engine::LayoutKind::kCipher:
        method = kMethodFromHeader;
        break;
      case engine::LayoutKind::kUnknown:
        dialogs.MsgBox(kUnknownLayoutText + source);
        break;
    }
  });
  return method;
}

std::optional<std::int16_t> MethodWithPassword(std::int16_t method, const std::string& source,
                                               const std::string& password,
                                               platform::Dialogs& dialogs) {
  // Any concrete method passes through unchanged; only the placeholder leads to reading the
  // header.
  if (method != kMethodFromHeader) return method;
  std::optional<std::int16_t> found;
  platform::ErrorTrap trap(dialogs, "CipherLayoutMethod");
  trap.step = 1;
  // `read` separates a failure that the trap reported from a header that yielded no method, so
  // only the latter gets the decoding message.
  const bool read = trap.Run([&] { found = engine::CipherLayoutMethod(source, password); });
  // A wrong password and a damaged header look alike: the decoding's own
  // message says so.
  if (read && !found) dialogs.MsgBox(engine::kDecodingFailedText);
  return found;
}

}  // namespace zelmar::cli
