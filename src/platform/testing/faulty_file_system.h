// The real file system with a hook before each delivery, for tests of what
// a job does when the disk changes under it.
//
//   FaultyFileSystem fs;
//   fs.before_move = [](const std::string& to) { WriteAll(to, "taken"); };
//   // the next move finds its destination taken, as when another run
//   // delivered the same name a moment earlier
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/posix_file_system.h"

namespace zelmar::testing {

class FaultyFileSystem : public platform::PosixFileSystem {
 public:
  // Runs before every MoveFile and MoveFileNoReplace with the destination;
  // may change the disk or throw a RunError (a failing rename).
  std::function<void(const std::string& destination)> before_move;
  // The destinations MoveFileNoReplace was asked for, in order.
  std::vector<std::string> no_replace_moves;

  void MoveFile(const std::string& source, const std::string& destination) override {
    if (before_move) before_move(destination);
    PosixFileSystem::MoveFile(source, destination);
  }
  bool MoveFileNoReplace(const std::string& source, const std::string& destination) override {
    no_replace_moves.push_back(destination);
    if (before_move) before_move(destination);
    return PosixFileSystem::MoveFileNoReplace(source, destination);
  }
};

}  // namespace zelmar::testing
