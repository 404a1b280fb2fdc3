// The password of Method 2 and 3 for zelmar-cli.
#pragma once

#include <optional>
#include <string>

#include "cli/cli_options.h"
#include "platform/dialogs.h"

namespace zelmar::cli {

// The password as Windows-1251 bytes, from the first line of
// options.password_file or typed without echo; nullopt (after a message)
// when there is none. Not built yet: reports that Method 2 and 3 are not
// available and returns nullopt.
std::optional<std::string> ObtainPassword(const CliOptions& options, platform::Dialogs& dialogs);

}  // namespace zelmar::cli
