// Where "Settings.ini" lives.
#pragma once

#include <string>

#include "platform/environment.h"

namespace zelmar::settings {

inline constexpr char kSettingsFileName[] = "Settings.ini";

// "Settings.ini" in program_folder when the file is there already or the
// folder can be written. An installed program's folder usually cannot, and
// settings kept there would never be saved (and the help would open at every
// start), so otherwise the file goes to the user's configuration folder:
// $XDG_CONFIG_HOME, else $HOME/.config, then "zelmar", which is created when
// missing. A system folder (/usr and below, /bin, /sbin) never holds the
// file, even for root, who can write there: a program started with sudo
// would otherwise leave a settings file among the system's programs.
// program_folder has no closing separator.
std::string SettingsFilePath(const std::string& program_folder, const platform::Environment& env);

}  // namespace zelmar::settings
