#include "engine/job.h"

#include <fcntl.h>

#include "platform/unique_fd.h"

namespace zelmar::engine {

void Job::ResetTempFile(const std::string& path) {
  if (path.empty()) return;
  platform::OpenFd(path, O_WRONLY | O_TRUNC | O_NOFOLLOW).Close();
}

}  // namespace zelmar::engine
