/*
 * CheckResult runs VerifyEncoded inside an ErrorTrap and succeeds only on kVerified. Otherwise it
 * deletes the result unless keep_on_failure is set, then writes one final line. That line is
 * chosen by two things: whether the check was cancelled, and whether the file still exists.
 */
#include "cli/result_check.h"

#include "engine/messages.h"
#include "engine/verification.h"
#include "platform/error_trap.h"
#include "util/file_functions.h"

namespace zelmar::cli {
namespace {

constexpr char kDeletedText[] = "Проверка целостности не пройдена, результат удален: ";
constexpr char kKeptText[] = "Проверка целостности не пройдена, результат оставлен: ";
// A cancel during the check says nothing about the result.
constexpr char kCancelledDeletedText[] = "Проверка целостности прервана, результат удален: ";
constexpr char kCancelledKeptText[] = "Проверка целостности прервана, результат оставлен: ";

}  // namespace

bool CheckResult(engine::ProcessContext& context, const CliOptions& options, std::int16_t method,
                 const std::string& password, const std::string& source,
                 const std::string& result) {
  platform::Platform& platform = context.platform;
  // The outcome starts as kDecodeFailed, so a run-time error caught by the trap before
  // VerifyEncoded returns counts as a failed check.
  engine::VerifyOutcome outcome = engine::VerifyOutcome::kDecodeFailed;
  platform::ErrorTrap trap(platform.dialogs, "VerifyEncoded");
  trap.step = 1;
  trap.Run([&] {
    outcome = engine::VerifyEncoded(context, password, method, result, source,
                                    options.method_name ? 1 : 0);
  });
  if (outcome == engine::VerifyOutcome::kVerified) return true;
  // Only a mismatch is reported here; the other outcomes have already had the decoding's own
  // messages.
  if (outcome == engine::VerifyOutcome::kMismatch) platform.dialogs.MsgBox(engine::kCrcErrorText);
  // A file that cannot be deleted has been reported by FSO_Delete and is
  // named as kept.
  if (!options.keep_on_failure) util::FSO_Delete(platform.fs, platform.dialogs, result);
  // Whether the result was kept is read from the file system, not from keep_on_failure. So a
  // deletion that failed is named as kept.
  const bool kept = platform.fs.FileExists(result);
  // A cancelled check gets its own wording because it says nothing about whether the result is
  // correct.
  if (outcome == engine::VerifyOutcome::kCancelled) {
    platform.dialogs.MsgBox((kept ? kCancelledKeptText : kCancelledDeletedText) + result);
  } else {
    platform.dialogs.MsgBox((kept ? kKeptText : kDeletedText) + result);
  }
  return false;
}

}  // namespace zelmar::cli
