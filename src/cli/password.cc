#include "cli/password.h"

namespace zelmar::cli {

std::optional<std::string> ObtainPassword(const CliOptions& /*options*/,
                                          platform::Dialogs& dialogs) {
  dialogs.MsgBox(
      "Методы 2 (\"С паролем\") и 3 (\"Комбо\") в этой сборке пока недоступны; "
      "используйте --method 1.");
  return std::nullopt;
}

}  // namespace zelmar::cli
