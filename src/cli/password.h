// The password of Method 2 and 3 for zelmar-cli.
#pragma once

#include <optional>
#include <string>

#include "cli/cli_options.h"
#include "platform/dialogs.h"

namespace zelmar::cli {

// The password as Windows-1251 bytes, ready for Process; nullopt when the
// job must not run. Taken from the first line of options.password_file or
// of the open descriptor options.password_fd (without its line end, at
// most kMaxPasswordLine bytes), or else typed without echo on the terminal
// (/dev/tty) through `dialogs`: twice when encoding, and a mismatch is
// refused. The typed or read text is UTF-8 and is converted with
// engine::PasswordToCp1251. Called once for a whole batch.
//
// nullopt, after a message: the password file or descriptor cannot be read,
// is a folder, or its first line is too long; the read was interrupted; no
// password source and no terminal; the two typings differ; a character
// Windows-1251 cannot represent. nullopt without a message: an empty
// password (as the window does, an empty password just stops the job).
std::optional<std::string> ObtainPassword(const CliOptions& options, platform::Dialogs& dialogs);

}  // namespace zelmar::cli
