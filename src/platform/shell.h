// The system shell, as far as the program asks it for anything: opening a web
// address in the user's browser.
#pragma once

#include <string>

namespace zelmar::platform {

class Shell {
 public:
  virtual ~Shell() = default;

  // Asks the system to open `url` (UTF-8) with its default handler. The
  // outcome is ignored: no browser, no network or an empty address is not
  // reported and never throws.
  virtual void OpenUrl(const std::string& url) = 0;
};

}  // namespace zelmar::platform
