#include "settings/ini_functions.h"

#include <optional>

#include "platform/error_trap.h"
#include "settings/profile_text.h"
#include "settings/whole_file.h"

namespace zelmar::settings {
namespace {

// The read buffer of the profile functions held 255 characters, one of them
// the terminating NUL.
constexpr std::size_t kMaxValueChars = 254;

// A path with a NUL byte would name another file to the system.
void CheckPath(const std::string& path) {
  if (path.find('\0') != std::string::npos) {
    throw platform::RunError(platform::ErrorNumber::kBadFileNameOrNumber);
  }
}

}  // namespace

std::string ReadIni(platform::Dialogs& dialogs, const std::string& path, const std::string& section,
                    const std::string& key) {
  std::string result;
  platform::ErrorTrap trap(dialogs, "ReadIni");
  trap.Run([&] {
    trap.step = 1;
    CheckPath(path);
    trap.step = 2;
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text) return;
    std::optional<std::string> value = FindProfileValue(*text, section, key);
    trap.step = 3;
    if (value) result = FirstCharacters(*value, kMaxValueChars);
  });
  return result;
}

void WriteIni(platform::Dialogs& dialogs, const std::string& path, const std::string& section,
              const std::string& key, const std::string& value) {
  platform::ErrorTrap trap(dialogs, "WriteIni");
  trap.Run([&] {
    trap.step = 1;
    CheckPath(path);
    if (!StorableInProfile(section, key, value)) {
      throw platform::RunError(platform::ErrorNumber::kInvalidCall);
    }
    std::optional<std::string> old_text = ReadWholeFile(path);
    // A file that is there but cannot be read must not be replaced by one
    // that holds only the new value.
    if (!old_text && PathExists(path)) return;
    std::string new_text = SetProfileValue(old_text.value_or(""), section, key, value);
    if (old_text && new_text == *old_text) return;
    ReplaceWholeFile(path, new_text);
  });
}

}  // namespace zelmar::settings
