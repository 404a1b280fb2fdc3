// File_Functions: splitting a name at its extension, and deleting a file
// that may not exist.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/dialogs.h"
#include "platform/file_system.h"

namespace zelmar::util {

// Splits `name` at its last ".": element 0 is the text after it (the
// extension without the dot, "" when there is no dot), element 1 the text
// before it (the whole name when there is no dot). Knows nothing of folders:
// a dot in a folder name counts. Never fails; letter case is kept.
std::array<std::string, 2> Get_Extension(std::string_view name);

// True when Get_Extension(name)'s extension is "ZLM" in any letter case:
// the name of an encoded file.
bool HasZlmExtension(std::string_view name);

// Deletes the file at `path` when one exists (a folder does not count; a
// read-only file is deleted too). A missing file is not an error. A file
// that cannot be deleted is reported through `dialogs` as an error of
// "FSO_Delete" and stays; the caller carries on.
void FSO_Delete(platform::FileSystem& fs, platform::Dialogs& dialogs, const std::string& path);

}  // namespace zelmar::util
