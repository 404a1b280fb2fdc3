/*
 * Turns the chooser's paths into the texts a confirmed choice writes. It joins them with "/" and
 * then collapses the doubled separator that joining onto the root makes.
 */
#include "windows/chooser_choice.h"

namespace zelmar::windows {

namespace {

// Replaces every "//" by "/", scanning once from the left.
std::string CollapseDoubleSeparators(const std::string& path) {
  std::string out;
  out.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    out += path[i];
    // Skips the second slash of a pair: "//a.txt" becomes "/a.txt".
    if (path[i] == '/' && i + 1 < path.size() && path[i + 1] == '/') ++i;
  }
  return out;
}

}  // namespace

const char* ChooserCaption(ChooserMode mode) {
  return mode == ChooserMode::kDestFolder ? kChooserCaptionDestFolder : kChooserCaptionSourceFile;
}

ChooserChoice BuildChoice(ChooserMode mode, const std::string& folder_path,
                          const std::string& file_list_path, const std::string& file_name) {
  ChooserChoice choice;
  if (mode == ChooserMode::kSourceFile) {
    choice.sets_source = true;
    choice.file_source = CollapseDoubleSeparators(folder_path + "/" + file_name);
    choice.file_dest = file_list_path;
  } else {
    // Folder "/home/u" gives "/home/u/"; the root "/" gives "//", which is collapsed to "/".
    choice.file_dest = CollapseDoubleSeparators(folder_path + "/");
  }
  return choice;
}

}  // namespace zelmar::windows
