/*
 * Splits file names at their extension and deletes a file that may be missing; the delete runs
 * inside an ErrorTrap, which reports any failure through the dialogs.
 */
#include "util/file_functions.h"

#include "platform/error_trap.h"
#include "util/ascii.h"

namespace zelmar::util {

std::array<std::string, 2> Get_Extension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {"", std::string(name)};
  // rfind takes the last dot: "archive.tar.zlm" gives {"zlm", "archive.tar"}, ".zlm" gives {"zlm",
  // ""} and "README" gives {"", "README"}.
  return {std::string(name.substr(dot + 1)), std::string(name.substr(0, dot))};
}

bool HasZlmExtension(std::string_view name) {
  return EqualsIgnoringAsciiCase(Get_Extension(name)[0], "zlm");
}

void FSO_Delete(platform::FileSystem& fs, platform::Dialogs& dialogs, const std::string& path) {
  platform::ErrorTrap trap(dialogs, "FSO_Delete");
  trap.Run([&] {
    trap.step = 1;
    if (fs.FileExists(path)) {
      trap.step = 2;
      fs.DeleteFile(path);
    }
  });
}

}  // namespace zelmar::util
