// ReadIni and WriteIni: one named value of a profile file.
//
// A profile file is UTF-8 text of "[section]" header lines each followed by
// "key=value" lines (profile_text.h has the format's rules). Section and key
// names match without regard to ASCII letter case; values come back without
// leading and trailing blanks. Nothing is kept between calls: each call reads
// the file afresh.
#pragma once

#include <string>

#include "platform/dialogs.h"

namespace zelmar::settings {

// The value of `key` in `section` of the file at `path`; "" when the file,
// the section or the key is missing, or when the file cannot be opened for
// reading. At most 254 characters come back (characters, never a cut UTF-8
// sequence). Never creates the file. A run-time error (a path holding a NUL
// byte, a failing read) is reported through `dialogs` under "ReadIni" and
// gives "".
std::string ReadIni(platform::Dialogs& dialogs, const std::string& path, const std::string& section,
                    const std::string& key);

// Sets `key` in `section` to `value`, written as one line key "=" value: an
// existing key is replaced in its place, a new key goes to the end of its
// section, a new section to the end of the file, and the file is created
// when missing. Lines keep their "\n" or "\r\n" ends; new lines follow the
// file's.
//
// The file is replaced whole (a new file beside it, renamed over the old one,
// with the old permission bits), so a failure never loses the settings
// already there. A failing write (the file read-only or unreadable, the
// folder not writable, the disk full) is silent and changes nothing. A value
// or name that cannot stand on one line (a line break or NUL, "]" in the
// section, "=" in the key, a key beginning with "[") and a path holding a NUL
// byte are run-time errors, reported through `dialogs` under "WriteIni"; the
// file stays as it was.
void WriteIni(platform::Dialogs& dialogs, const std::string& path, const std::string& section,
              const std::string& key, const std::string& value);

}  // namespace zelmar::settings
