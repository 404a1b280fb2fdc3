// Choose_file_form: the program's own chooser for the source file and the
// destination folder.
//
// A drive list (`Drive`), a folder tree (`Dir`) and a file list (`File`)
// lead to a place; "Выбрать" (`Choose_ok`), Enter, or a double-click in the
// file list confirms it, writes it into the owner's File_source / File_dest
// through ChooserOwner and unloads the window; Escape closes it without a
// choice. The window knows nothing of the main window beyond ChooserOwner;
// a FormSlot<Choose_file_form> loads and unloads it. Hidden files and
// folders are listed too. The folder tree opens with every folder on the
// current path already read, the current folder in the middle of the view.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "windows/chooser_choice.h"
#include "windows/secondary_window.h"

class QComboBox;
class QFileSystemModel;
class QListView;
class QModelIndex;
class QPushButton;
class QTreeView;

namespace zelmar::windows {

inline constexpr char kNoFileChosen[] = "Ошибка. Вы не выбрали файл.";
inline constexpr char kDriveUnavailable[] = "Ошибка. Данный диск недоступен.";
inline constexpr char kLastPathUnavailable[] = "Ошибка. Последний выбранный вами путь недоступен.";

// What the chooser needs of the window that opens it. Every member may be
// empty; an empty one does nothing (or reads false).
struct ChooserOwner {
  // Whether the owner's `Type_decoding` option is selected (read at load).
  std::function<bool()> type_decoding_selected;
  // Set the text of the owner's `File_source` and `File_dest` fields.
  std::function<void(const std::string&)> set_file_source;
  std::function<void(const std::string&)> set_file_dest;
  // Enable the owner window again and give it the focus; called when the
  // chooser unloads while it is on screen.
  std::function<void()> enable_owner;
};

class Choose_file_form : public SecondaryWindow {
  Q_OBJECT

 public:
  using DriveLister = std::function<std::vector<std::string>()>;

  // Loads the window, hidden: builds the lists on the user's home folder and
  // runs the load reaction for `state.mode`. `state` and `dialogs` must
  // outlive the window. `drives` lists the drive list's entries (default:
  // MountedDrives).
  Choose_file_form(ChooserState& state, ChooserOwner owner, platform::Dialogs& dialogs,
                   DriveLister drives = nullptr);
  ~Choose_file_form() override;

  // The operations of the three lists, as the reactions use them.
  // Changing the drive or the folder raises the change reaction; SetDrive
  // and the folder and file list setters throw platform::RunError 68 / 76
  // when the place is not available, changing nothing.
  std::string DriveText() const;
  void SetDrive(const std::string& drive);
  std::string DirPath() const { return dir_path_; }
  void SetDirPath(const std::string& path);
  std::string FilePath() const { return file_path_; }
  void SetFilePath(const std::string& path);
  std::string FilePattern() const { return pattern_; }
  // The file selected in the file list; "" when none is.
  std::string FileName() const;
  // Selects `name` in the file list; "" clears the selection.
  void SetFileName(const std::string& name);
  bool FileListEnabled() const;

  // "Выбрать": confirms the choice (see ChooserOwner).
  void Choose_ok_Click();

 private:
  void BuildControls();
  void Form_Load();
  void Drive_Change();
  void Dir_Change();
  void File_DblClick();
  void Refreshes();
  void ListDrives(const std::string& keep);
  void SetDirPathQuietly(const std::string& path);
  // Sets the file list's root back to file_path_ when the model has lost it.
  void KeepFileListOnItsFolder();
  void OnDirCurrentChanged();
  void FollowCurrentFolder();
  void ExpandAndLoad(const QModelIndex& folder);

  ChooserState& state_;
  ChooserOwner owner_;
  DriveLister drives_;

  QComboBox* drive_ = nullptr;
  QTreeView* dir_ = nullptr;
  QListView* file_ = nullptr;
  QPushButton* choose_ok_ = nullptr;
  QFileSystemModel* dir_model_ = nullptr;
  QFileSystemModel* file_model_ = nullptr;

  std::string dir_path_;
  std::string file_path_;
  std::string pattern_ = "*";
  bool dir_change_quiet_ = false;
  bool follow_current_folder_ = false;
};

}  // namespace zelmar::windows
