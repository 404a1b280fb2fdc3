#include "engine/private_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/run_error.h"

namespace zelmar::engine {
namespace {

constexpr char kFolderPattern[] = "zelmar-check.XXXXXX";

}  // namespace

PrivateFolder::PrivateFolder(const std::string& parent) {
  std::string pattern = parent + kFolderPattern;
  // mkdtemp makes the folder with mode 0700 under a name nobody else holds.
  if (::mkdtemp(pattern.data()) == nullptr) platform::ThrowErrno(errno);
  path_ = pattern + "/";
}

PrivateFolder::~PrivateFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace zelmar::engine
