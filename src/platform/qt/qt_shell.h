// Shell on Qt: QDesktopServices opens addresses in the default browser.
#pragma once

#include "platform/shell.h"

namespace zelmar::platform {

class QtShell : public Shell {
 public:
  void OpenUrl(const std::string& url) override;
};

}  // namespace zelmar::platform
