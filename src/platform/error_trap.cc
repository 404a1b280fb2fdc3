#include "platform/error_trap.h"

namespace zelmar::platform {

// Example: name "Foo", error number 53, step 2 gives "Ошибка функции Foo №53, '" + description +
// "', строка 2".
std::string ErrorReportText(std::string_view name, const RunError& error, int step) {
  std::string text = "Ошибка функции ";
  text += name;
  text += " №";
  text += std::to_string(static_cast<int>(error.number()));
  text += ", '";
  text += error.description();
  text += "', строка ";
  text += std::to_string(step);
  return text;
}

void ErrorTrap::Report(const RunError& error) {
  dialogs_.MsgBox(ErrorReportText(name_, error, step));
}

}  // namespace zelmar::platform
