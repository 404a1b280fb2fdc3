// The program's help text, shown by Help_form and printed from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelmar::windows {

// The Russian help text, UTF-8, lines separated by "\n". Every line is short
// enough to print on one line of an A4 page in the help font, since printing
// hands each line to the printer unwrapped.
std::string_view HelpText();

// Splits `text` into lines at each "\r\n" or "\n". Empty lines are kept, and
// n - 1 separators give n lines (so "" is one empty line).
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace zelmar::windows
