// The chooser's program-wide values and what a confirmed choice writes.
#pragma once

#include <string>

namespace zelmar::windows {

// What the chooser is opened for. The main window sets it before it opens
// the chooser: kSourceFile from the source button, kDestFolder from the
// destination button.
enum class ChooserMode { kSourceFile = 0, kDestFolder = 1 };

// The chooser's program-wide values. They live as long as the program and
// are never saved; the chooser reads them when it loads and rewrites the
// remembered place at every confirmed choice.
struct ChooserState {
  ChooserMode mode = ChooserMode::kSourceFile;
  std::string remembered_drive;   // "" until the first confirmed choice
  std::string remembered_folder;  // the file list's folder at that choice
  std::string remembered_file;    // the file selected then ("" for none)
};

inline constexpr char kChooserCaption[] = "Выберите файл";
inline constexpr char kChooserCaptionSourceFile[] = "Выберите файл для обработки.";
inline constexpr char kChooserCaptionDestFolder[] = "Выберите папку сохранения результата.";

// The caption the opener gives the chooser for `mode`.
const char* ChooserCaption(ChooserMode mode);

// The texts a confirmed choice writes into the main window.
struct ChooserChoice {
  bool sets_source = false;  // false: File_source stays as it is
  std::string file_source;
  std::string file_dest;
};

// Builds the choice from the folder list's path, the file list's path and
// its selected file name, all with "/" as separator. Source file mode:
// File_source is folder + "/" + name and File_dest the file list's path (the
// file's folder, so that results go beside their source by default).
// Destination folder mode: File_dest is folder + "/", so it always ends in
// the separator. Every "//" the joining makes becomes "/", so the root gives
// "/" and "/name" rather than "//" and "//name".
ChooserChoice BuildChoice(ChooserMode mode, const std::string& folder_path,
                          const std::string& file_list_path, const std::string& file_name);

}  // namespace zelmar::windows
