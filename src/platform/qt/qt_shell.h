// Shell on Qt: QDesktopServices opens addresses in the default browser and
// folders in the desktop's file manager.
#pragma once

#include "platform/shell.h"

namespace zelmar::platform {

class QtShell : public Shell {
 public:
  void OpenUrl(const std::string& url) override;
  // QDesktopServices with the folder's file: address, so that any character
  // of the path survives.
  void OpenFolder(const std::string& path) override;
};

}  // namespace zelmar::platform
