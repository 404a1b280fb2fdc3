// The system shell, as far as the program asks it for anything: opening a web
// address in the user's browser and a folder in the file manager.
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

  // Asks the desktop to show the folder `path` (UTF-8, a local path) in its
  // file manager. The outcome is ignored as with OpenUrl.
  virtual void OpenFolder(const std::string& path) = 0;
};

}  // namespace zelmar::platform
