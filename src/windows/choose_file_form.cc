#include "windows/choose_file_form.h"

#include <QAbstractFileIconProvider>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileSystemModel>
#include <QKeySequence>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <set>

#include "platform/error_trap.h"
#include "platform/qt/twips_layout.h"
#include "platform/run_error.h"
#include "windows/drive_list.h"

namespace zelmar::windows {

namespace {

using platform::ErrorNumber;
using platform::RunError;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// How long opening a folder may wait for the folders on its path to be
// read, so that the tree stands still when it is first seen. A slow or
// hung file system only makes the tree settle later.
constexpr int kFolderLoadWaitMilliseconds = 1000;

// Plain file and folder icons: looking up a type icon for every entry
// makes large folders slow to list. Never destroyed: the models' reading
// threads may use it until they end.
QAbstractFileIconProvider& PlainIcons() {
  static auto* icons = new QAbstractFileIconProvider;
  return *icons;
}

bool PlaceUnavailable(const RunError& error) {
  return error.number() == ErrorNumber::kDeviceUnavailable ||
         error.number() == ErrorNumber::kPathNotFound;
}

}  // namespace

Choose_file_form::Choose_file_form(ChooserState& state, ChooserOwner owner,
                                   platform::Dialogs& dialogs, DriveLister drives)
    : SecondaryWindow(owner.enable_owner, dialogs),
      state_(state),
      owner_(std::move(owner)),
      drives_(drives ? std::move(drives) : DriveLister(MountedDrives)) {
  setObjectName("Choose_file_form");
  setWindowTitle(kChooserCaption);
  BuildControls();

  // The lists start on the user's home folder, before the load reaction.
  std::string start = QDir::homePath().toStdString();
  if (!FolderAvailable(start)) start = "/";
  ListDrives(DriveOf(drives_(), start));
  try {
    SetDirPathQuietly(start);
    SetFilePath(start);
  } catch (const RunError&) {
    // The lists stay empty until the user picks a drive.
  }

  Form_Load();
}

Choose_file_form::~Choose_file_form() = default;

void Choose_file_form::BuildControls() {
  platform::TwipsLayout layout(this, QSize(8805, 6450));

  file_model_ = new QFileSystemModel(this);
  file_model_->setIconProvider(&PlainIcons());
  file_model_->setReadOnly(true);
  file_model_->setFilter(QDir::Files | QDir::Hidden);
  file_model_->setNameFilterDisables(false);
  file_ = new QListView(this);
  file_->setObjectName("File");
  file_->setModel(file_model_);
  file_->setSelectionMode(QAbstractItemView::SingleSelection);
  file_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  file_model_->sort(0, Qt::AscendingOrder);
  layout.Place(file_, {3720, 120, 4935, 5550});

  drive_ = new QComboBox(this);
  drive_->setObjectName("Drive");
  layout.Place(drive_, {3720, 5880, 3375, 315});

  choose_ok_ = new QPushButton(QString::fromUtf8("Выбрать"), this);
  choose_ok_->setObjectName("Choose_ok");
  layout.Place(choose_ok_, {7320, 5880, 1335, 375});

  dir_model_ = new QFileSystemModel(this);
  dir_model_->setIconProvider(&PlainIcons());
  dir_model_->setReadOnly(true);
  dir_model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
  // The model keeps in order only the folders under its root path, so the
  // root path stays "/" and the tree shows the whole file system.
  dir_model_->setRootPath("/");
  dir_ = new QTreeView(this);
  dir_->setObjectName("Dir");
  dir_->setModel(dir_model_);
  dir_->setHeaderHidden(true);
  dir_->setAnimated(false);
  for (int column = 1; column < dir_model_->columnCount(); ++column) dir_->hideColumn(column);
  dir_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dir_->setSortingEnabled(true);
  dir_->sortByColumn(0, Qt::AscendingOrder);
  layout.Place(dir_, {120, 120, 3375, 6165});
  layout.Apply();

  setTabOrder(dir_, file_);
  setTabOrder(file_, choose_ok_);
  setTabOrder(choose_ok_, drive_);

  connect(drive_, &QComboBox::activated, this, [this] { Drive_Change(); });
  connect(dir_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { OnDirCurrentChanged(); });
  // Folders are read and put in order in the background; keep the current
  // folder in sight while the folders above it arrive and are sorted.
  connect(dir_model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
    if (dir_path_.starts_with(loaded.toStdString())) FollowCurrentFolder();
  });
  connect(dir_model_, &QFileSystemModel::layoutChanged, this, [this] {
    if (follow_current_folder_) FollowCurrentFolder();
  });
  // The model drops and reads again the entries of a folder that changes
  // on disk; when that takes the list's own folder, the list would fall
  // back to the model's root and show "/". Put it back on its folder.
  for (const auto signal : {&QFileSystemModel::rowsInserted, &QFileSystemModel::rowsRemoved}) {
    connect(file_model_, signal, this, [this] { KeepFileListOnItsFolder(); });
  }
  connect(file_model_, &QFileSystemModel::layoutChanged, this,
          [this] { KeepFileListOnItsFolder(); });
  connect(file_, &QListView::doubleClicked, this, [this] { File_DblClick(); });
  connect(choose_ok_, &QPushButton::clicked, this, [this] { Choose_ok_Click(); });
  // Enter confirms wherever the focus is, as "Выбрать" does.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* enter = new QShortcut(QKeySequence(key), this);
    connect(enter, &QShortcut::activated, this, [this] { Choose_ok_Click(); });
  }
}

// --- The list operations ----------------------------------------------------

std::string Choose_file_form::DriveText() const { return drive_->currentText().toStdString(); }

void Choose_file_form::SetDrive(const std::string& drive) {
  const std::vector<std::string> drives = drives_();
  if (std::find(drives.begin(), drives.end(), drive) == drives.end() || !FolderAvailable(drive))
    throw RunError(ErrorNumber::kDeviceUnavailable);
  drive_->setCurrentIndex(drive_->findText(Q(drive)));
  Drive_Change();
}

void Choose_file_form::SetDirPath(const std::string& path) {
  if (!FolderAvailable(path)) throw RunError(ErrorNumber::kPathNotFound);
  const QString clean = QDir::cleanPath(Q(path));
  const QModelIndex index = dir_model_->index(clean);
  if (!index.isValid()) throw RunError(ErrorNumber::kPathNotFound);
  dir_->setCurrentIndex(index);  // runs Dir_Change when the path changes
  ExpandAndLoad(index);
  dir_->scrollTo(index, QAbstractItemView::PositionAtCenter);
  FollowCurrentFolder();
}

void Choose_file_form::ExpandAndLoad(const QModelIndex& folder) {
  // Every folder on the path is opened and read before the tree is seen,
  // so the folders above the current one do not arrive and push it down
  // while the user looks.
  std::set<QString> pending;
  for (QModelIndex step = folder; step.isValid(); step = step.parent()) {
    dir_->expand(step);
    if (!dir_model_->canFetchMore(step) && dir_model_->rowCount(step) > 0) continue;
    pending.insert(dir_model_->filePath(step));
  }
  if (pending.empty()) return;
  QEventLoop loop;
  const QMetaObject::Connection loaded = connect(dir_model_, &QFileSystemModel::directoryLoaded,
                                                 &loop, [&pending, &loop](const QString& path) {
                                                   pending.erase(path);
                                                   if (pending.empty()) loop.quit();
                                                 });
  QTimer::singleShot(kFolderLoadWaitMilliseconds, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  disconnect(loaded);
}

void Choose_file_form::FollowCurrentFolder() {
  follow_current_folder_ = true;
  QTimer::singleShot(0, this, [this] {
    dir_->scrollTo(dir_->currentIndex(), QAbstractItemView::PositionAtCenter);
    follow_current_folder_ = false;
  });
}

void Choose_file_form::SetDirPathQuietly(const std::string& path) {
  dir_change_quiet_ = true;
  SetDirPath(path);
  dir_change_quiet_ = false;
}

void Choose_file_form::SetFilePath(const std::string& path) {
  if (!FolderAvailable(path)) throw RunError(ErrorNumber::kPathNotFound);
  const QString clean = QDir::cleanPath(Q(path));
  file_path_ = clean.toStdString();
  file_->setRootIndex(file_model_->setRootPath(clean));
  file_->selectionModel()->clear();
}

void Choose_file_form::KeepFileListOnItsFolder() {
  if (file_path_.empty()) return;
  const QModelIndex folder = file_model_->index(Q(file_path_));
  if (folder.isValid() && file_->rootIndex() != folder) file_->setRootIndex(folder);
}

std::string Choose_file_form::FileName() const {
  const QModelIndexList selected = file_->selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return "";
  return file_model_->fileName(selected.first()).toStdString();
}

void Choose_file_form::SetFileName(const std::string& name) {
  if (name.empty()) {
    file_->selectionModel()->clear();
    return;
  }
  const QModelIndex index = file_model_->index(QDir(Q(file_path_)).filePath(Q(name)));
  if (!index.isValid() || index.parent() != file_->rootIndex())
    throw RunError(ErrorNumber::kFileNotFound);
  file_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

bool Choose_file_form::FileListEnabled() const { return file_->isEnabled(); }

void Choose_file_form::ListDrives(const std::string& keep) {
  drive_->clear();
  for (const std::string& drive : drives_()) drive_->addItem(Q(drive));
  int index = drive_->findText(Q(keep));
  if (index < 0 && !keep.empty()) {
    // A drive that went away stays shown while it is the chosen one.
    drive_->addItem(Q(keep));
    index = drive_->count() - 1;
  }
  drive_->setCurrentIndex(index);
}

// --- Reactions --------------------------------------------------------------

void Choose_file_form::Form_Load() {
  platform::ErrorTrap trap(dialogs(), "Form_Load");
  trap.Run([&] {
    trap.step = 1;
    if (state_.mode == ChooserMode::kDestFolder) {
      file_->setEnabled(false);
      SetFileName("");
    } else if (owner_.type_decoding_selected && owner_.type_decoding_selected()) {
      trap.step = 2;
      pattern_ = "*.zlm";
      file_model_->setNameFilters({Q(pattern_)});
    }
    // Reopen the remembered place; a place that has gone ends the reopening.
    try {
      trap.step = 3;
      if (!state_.remembered_drive.empty()) SetDrive(state_.remembered_drive);
      trap.step = 4;
      if (!state_.remembered_folder.empty()) SetDirPath(state_.remembered_folder);
      trap.step = 5;
      if (!state_.remembered_file.empty()) SetFilePath(state_.remembered_folder);
    } catch (const RunError& error) {
      if (!PlaceUnavailable(error)) throw;
      dialogs().MsgBox(kLastPathUnavailable);
    }
  });
}

void Choose_file_form::Drive_Change() {
  platform::ErrorTrap trap(dialogs(), "Drive_Change");
  trap.Run([&] {
    trap.step = 1;
    const std::string drive = DriveText();
    if (!FolderAvailable(drive)) {
      // The lists stay where they are; the drive list keeps the drive chosen.
      dialogs().MsgBox(kDriveUnavailable);
      return;
    }
    trap.step = 2;
    SetDirPath(drive);
    trap.step = 3;
    SetFilePath(dir_path_);
    trap.step = 4;
    Refreshes();
  });
}

void Choose_file_form::OnDirCurrentChanged() {
  const QString path = dir_model_->filePath(dir_->currentIndex());
  if (path.isEmpty() || path.toStdString() == dir_path_) return;
  dir_path_ = path.toStdString();
  if (!dir_change_quiet_) Dir_Change();
}

void Choose_file_form::Dir_Change() {
  platform::ErrorTrap trap(dialogs(), "Dir_Change");
  trap.Run([&] {
    trap.step = 1;
    SetFilePath(dir_path_);
    trap.step = 2;
    Refreshes();
  });
}

void Choose_file_form::File_DblClick() {
  platform::ErrorTrap trap(dialogs(), "File_DblClick");
  trap.Run([&] {
    trap.step = 1;
    Choose_ok_Click();
  });
}

void Choose_file_form::Choose_ok_Click() {
  platform::ErrorTrap trap(dialogs(), "Choose_ok_Click");
  trap.Run([&] {
    trap.step = 1;
    const std::string file_name = FileName();
    if (state_.mode == ChooserMode::kSourceFile && file_name.empty()) {
      dialogs().MsgBox(kNoFileChosen);
      return;
    }
    trap.step = 2;
    const ChooserChoice choice = BuildChoice(state_.mode, dir_path_, file_path_, file_name);
    trap.step = 3;
    state_.remembered_drive = DriveText();
    state_.remembered_folder = file_path_;
    state_.remembered_file = file_name;
    trap.step = 4;
    if (choice.sets_source && owner_.set_file_source) owner_.set_file_source(choice.file_source);
    trap.step = 5;
    if (owner_.set_file_dest) owner_.set_file_dest(choice.file_dest);
    trap.step = 6;
    Unload();
  });
}

void Choose_file_form::Refreshes() {
  platform::ErrorTrap trap(dialogs(), "Refreshes");
  trap.Run([&] {
    // The two file-system models watch their folders and refresh themselves;
    // only the drive list is read again.
    trap.step = 1;
    ListDrives(DriveText());
  });
}

}  // namespace zelmar::windows
