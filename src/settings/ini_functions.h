// ReadIni and WriteIni: one named value of a profile file.
//
// A profile file is UTF-8 text of "[section]" header lines each followed by
// "key=value" lines. Section and key names match without regard to letter
// case; values come back without leading and trailing blanks.
#pragma once

#include <string>

#include "platform/dialogs.h"

namespace zelmar::settings {

// The value of `key` in `section` of the file at `path`; "" when the file,
// the section or the key is missing. At most 254 characters come back
// (characters, never a cut UTF-8 sequence). Never creates the file. A
// run-time error is reported through `dialogs` under "ReadIni" and gives "".
std::string ReadIni(platform::Dialogs& dialogs, const std::string& path,
                    const std::string& section, const std::string& key);

// Sets `key` in `section` to `value`: an existing key is replaced in its
// place, a new key goes to the end of its section, a new section to the end
// of the file, and the file is created when missing. The file is replaced
// whole (a new file renamed over the old one), so a failure never loses the
// settings already there. A failing write is silent.
void WriteIni(platform::Dialogs& dialogs, const std::string& path, const std::string& section,
              const std::string& key, const std::string& value);

}  // namespace zelmar::settings
