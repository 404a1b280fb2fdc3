/*
 * Checks the length of the result's name before any work, and empties temporary files by opening
 * them truncated and then closing them.
 */
#include "engine/job.h"

#include <fcntl.h>

#include "engine/messages.h"
#include "engine/naming.h"
#include "platform/unique_fd.h"
#include "platform/unique_file.h"

namespace zelmar::engine {

bool Job::ResultNameFits() {
  const std::string longest = LongestTargetName(platform.fs, file_target_path, base, type_work,
                                                Method, Check_method_name, Check_rewrite, out_ext);
  if (!NameTooLong(longest)) return true;
  platform.dialogs.MsgBox(kNameTooLongText + longest);
  return false;
}

void Job::ResetTempFile(const std::string& path) {
  if (path.empty()) return;
  // O_NOFOLLOW makes the open fail, rather than truncate the link's target, when the path is a
  // symbolic link.
  platform::OpenFd(path, O_WRONLY | O_TRUNC | O_NOFOLLOW).Close();
}

}  // namespace zelmar::engine
