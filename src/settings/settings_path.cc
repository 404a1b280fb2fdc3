/*
 * Puts the settings file beside the program when that folder is no system folder and either holds
 * the file already or is writable, and otherwise in a per-user configuration folder taken from the
 * environment.
 */
#include "settings/settings_path.h"

#include <unistd.h>

#include <filesystem>
#include <string_view>
#include <system_error>

namespace zelmar::settings {
namespace {

// Folders that belong to the system's packages, not to one user.
bool IsSystemFolder(const std::string& folder) {
  for (const std::string_view root : {"/usr", "/bin", "/sbin"}) {
    // The boundary test makes "/usr/share" a system folder but not "/usrlocal".
    if (folder.starts_with(root) && (folder.size() == root.size() || folder[root.size()] == '/')) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string SettingsFilePath(const std::string& program_folder, const platform::Environment& env) {
  std::string beside_program = program_folder;
  if (beside_program.empty() || beside_program.back() != '/') beside_program += '/';
  beside_program += kSettingsFileName;

  std::error_code ec;
  if (!IsSystemFolder(program_folder) &&
      (std::filesystem::is_regular_file(beside_program, ec) ||
       ::access(program_folder.empty() ? "/" : program_folder.c_str(), W_OK) == 0)) {
    return beside_program;
  }

  std::string config = env.GetEnv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored in favour of HOME.
  if (config.empty() || config.front() != '/') {
    std::string home = env.GetEnv("HOME");
    // Without HOME the path beside the program is used even when that folder cannot be written.
    if (home.empty()) return beside_program;
    config = home + "/.config";
  }
  std::string folder = config + "/zelmar";
  // Errors land in ec and are ignored; the path is returned either way.
  std::filesystem::create_directories(folder, ec);
  return folder + "/" + kSettingsFileName;
}

}  // namespace zelmar::settings
