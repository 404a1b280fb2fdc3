#include "engine/job.h"

#include <fcntl.h>

#include "engine/messages.h"
#include "engine/naming.h"
#include "platform/unique_fd.h"
#include "platform/unique_file.h"

namespace zelmar::engine {

bool Job::ResultNameFits() {
  platform::FileSystem& fs = platform.fs;
  const std::string first =
      TargetName(file_target_path, base, type_work, Method, Check_method_name, out_ext);
  std::string longest = first;
  if (fs.FolderExists(first) || (fs.FileExists(first) && Check_rewrite == 0)) {
    const std::string numbered = NumberedName(file_target_path, base, 1, out_ext);
    if (numbered.size() > longest.size()) longest = numbered;
  }
  if (!NameTooLong(longest)) return true;
  platform.dialogs.MsgBox(kNameTooLongText + longest);
  return false;
}

void Job::ResetTempFile(const std::string& path) {
  if (path.empty()) return;
  platform::OpenFd(path, O_WRONLY | O_TRUNC | O_NOFOLLOW).Close();
}

}  // namespace zelmar::engine
