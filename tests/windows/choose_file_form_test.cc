/*
 * Tests the file and folder chooser through its public methods, through child widgets found by
 * object name, and through simulated keys and mouse clicks. Each form is built by Load from four
 * pieces: the shared ChooserState, which holds the mode and the remembered drive, folder and file;
 * a FakeOwner that records what the chooser writes back and how often it enables its owner; fake
 * dialogs that record every message; and a drive-list provider. SetUp first fills a temporary
 * folder with a few files. The file list reads folders in the background, so ShownFiles and Select
 * poll until the wanted names appear before a test acts on them. Tests built on FormSlot check
 * that confirming, pressing Escape or closing unloads the form.
 */
#include "windows/choose_file_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <memory>

#include "platform/testing/fake_dialogs.h"
#include "windows/form_slot.h"

namespace zelmar::windows {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// The main window as the chooser sees it.
struct FakeOwner {
  // Handed to the chooser as the type of work; when it is true, the decoding test expects the file
  // pattern to narrow to "*.zlm".
  bool type_decoding = false;
  // The "unchanged" value lets a test tell that the chooser wrote nothing to this field.
  std::string file_source = "unchanged";
  std::string file_dest = "unchanged";
  // Counts calls to the owner's enable callback: the tests expect 1 after a shown chooser closes
  // in any way, and 0 after a hidden one is unloaded.
  int enabled = 0;

  // Every lambda captures this, so the FakeOwner must outlive the form; resetting it with owner_ =
  // {} keeps the same object, so forms linked earlier still reach it.
  ChooserOwner Link() {
    return {[this] { return type_decoding; },
            [this](const std::string& text) { file_source = text; },
            [this](const std::string& text) { file_dest = text; }, [this] { ++enabled; }};
  }
};

class ChooseFileFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // canonicalPath resolves symbolic links and dot segments, so root_ is one plain absolute path
    // for all later comparisons.
    root_ = QDir(dir_.path()).canonicalPath().toStdString();
    // Two files with the encoded extension in different letter case, one other file, and one file
    // in a subfolder, so the folder sub exists for the tree and list tests.
    for (const char* name : {"a.zlm", "B.ZLM", "c.txt", "sub/inner.txt"}) Touch(name);
  }

  void Touch(const std::string& relative) {
    const QString path = QString::fromStdString(root_ + "/" + relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Opening for writing creates an empty file; an ASSERT in a void helper ends only the helper,
    // and gtest still records the failure.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  std::unique_ptr<Choose_file_form> Load(std::vector<std::string> drives = {"/"}) {
    // The drive list is copied into the lambda, so the provider does not depend on the caller's
    // vector.
    return std::make_unique<Choose_file_form>(state_, owner_.Link(), dialogs_,
                                              [drives] { return drives; });
  }

  // The names the file list shows, once its folder has been read.
  static std::vector<std::string> ShownFiles(Choose_file_form& form, std::size_t expected) {
    auto* view = form.findChild<QListView*>("File");
    auto* model = static_cast<QFileSystemModel*>(view->model());
    std::vector<std::string> names;
    (void)QTest::qWaitFor([&] {
      names.clear();
      // Rows are counted under the view's root index, which is the folder the list currently
      // shows.
      const int rows = model->rowCount(view->rootIndex());
      for (int row = 0; row < rows; ++row)
        names.push_back(model->index(row, 0, view->rootIndex()).data().toString().toStdString());
      // With expected 0 this returns after a single read, which Select relies on to poll names
      // itself.
      return names.size() >= expected;
    });
    return names;
  }

  // The list fills in the background: waits until `name` itself is listed
  // (under load the first rows can arrive alone), then selects it.
  static void Select(Choose_file_form& form, const std::string& name) {
    (void)QTest::qWaitFor([&] {
      const std::vector<std::string> names = ShownFiles(form, 0);
      return std::find(names.begin(), names.end(), name) != names.end();
    });
    // The name is set only once the model has listed it.
    form.SetFileName(name);
  }

  QTemporaryDir dir_;
  std::string root_;
  ChooserState state_;
  FakeOwner owner_;
  zelmar::testing::FakeDialogs dialogs_;
};

TEST_F(ChooseFileFormTest, FileChoiceWritesSourceAndItsFolderAndRemembersThePlace) {
  auto form = Load();
  form->SetDirPath(root_);
  // The file list follows the folder as soon as SetDirPath is called, before any file is chosen.
  EXPECT_EQ(form->FilePath(), root_);
  Select(*form, "c.txt");
  form->show();
  int unloaded = 0;
  // Connected before the click so that the single unloaded emission is counted.
  QObject::connect(form.get(), &Choose_file_form::unloaded, [&] { ++unloaded; });

  form->Choose_ok_Click();

  // For a file choice the source is the full path and the destination is the file's folder, and
  // the place is stored in state_ for the next opening.
  EXPECT_EQ(owner_.file_source, root_ + "/c.txt");
  EXPECT_EQ(owner_.file_dest, root_);
  EXPECT_EQ(state_.remembered_drive, "/");
  EXPECT_EQ(state_.remembered_folder, root_);
  EXPECT_EQ(state_.remembered_file, "c.txt");
  EXPECT_EQ(unloaded, 1);
  EXPECT_EQ(owner_.enabled, 1);
  EXPECT_FALSE(form->isVisible());
  EXPECT_THAT(dialogs_.Texts(), IsEmpty());
}

TEST_F(ChooseFileFormTest, DoubleClickOnAFileConfirmsIt) {
  auto form = Load();
  form->SetDirPath(root_ + "/sub");
  // Waits until inner.txt is listed, so the model index and its visual rectangle below are valid.
  ShownFiles(*form, 1);
  form->show();
  auto* view = form->findChild<QListView*>("File");
  auto* model = static_cast<QFileSystemModel*>(view->model());
  const QModelIndex item = model->index(QString::fromStdString(root_ + "/sub/inner.txt"));
  ASSERT_TRUE(item.isValid());
  const QPoint at = view->visualRect(item).center();
  // A single click comes first, as a real double click would, and the double click then confirms
  // without pressing the OK button.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);

  EXPECT_EQ(owner_.file_source, root_ + "/sub/inner.txt");
  EXPECT_EQ(owner_.file_dest, root_ + "/sub");
  EXPECT_FALSE(form->isVisible());
}

// Enter confirms wherever the focus is, as "Выбрать" does; Escape closes
// without a choice.
TEST_F(ChooseFileFormTest, EnterConfirmsAndEscapeCloses) {
  struct Row {
    const char* name;
    const char* focus;
    Qt::Key key;
    bool confirmed;
  };
  // Two confirming keys pressed in different widgets, and Escape, which must close without writing
  // a source.
  for (const Row& row : {Row{"enter in the file list", "File", Qt::Key_Return, true},
                         Row{"keypad enter in the tree", "Dir", Qt::Key_Enter, true},
                         Row{"escape", "File", Qt::Key_Escape, false}}) {
    SCOPED_TRACE(row.name);
    // Resets the counters for this row while leaving the address the Link lambdas hold unchanged.
    owner_ = {};
    FormSlot<Choose_file_form> slot([this] { return Load(); });
    Choose_file_form& form = slot.Load();
    form.SetDirPath(root_);
    Select(form, "c.txt");
    form.show();
    // Key events reach the focused widget only when the window is active.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* focus = form.findChild<QWidget*>(row.focus);
    focus->setFocus();

    QTest::keyClick(focus, row.key);

    // Confirming and Escape both unload the form and enable the owner exactly once.
    EXPECT_FALSE(slot.IsLoaded());
    EXPECT_EQ(owner_.enabled, 1);
    EXPECT_EQ(owner_.file_source, row.confirmed ? root_ + "/c.txt" : "unchanged");
    EXPECT_THAT(dialogs_.Texts(), IsEmpty());
  }
}

TEST_F(ChooseFileFormTest, HiddenFilesAreListed) {
  Touch(".hidden");
  auto form = Load();
  form->SetDirPath(root_);
  // Four names are expected and not sub, so the list shows files only, dot-files included, and no
  // folders.
  EXPECT_THAT(ShownFiles(*form, 4), UnorderedElementsAre(".hidden", "a.zlm", "B.ZLM", "c.txt"));
}

// The tree is seen first with the folders on its path already read, so
// nothing arrives above the current folder and pushes it out of sight.
TEST_F(ChooseFileFormTest, TreeOpensAtTheRememberedFolderWithItsPathRead) {
  // A deep chain plus three sibling folders under sub, which would be rows loading above the
  // current folder if its path were not read ahead.
  for (const char* name : {"sub/deeper/deepest/x", "sub/a/x", "sub/b/x", "sub/c/x"}) Touch(name);
  const std::string folder = root_ + "/sub/deeper/deepest";
  // Fields in order: mode, remembered drive, remembered folder, remembered file.
  state_ = {ChooserMode::kSourceFile, "/", folder, "x"};
  auto form = Load();
  auto* tree = form->findChild<QTreeView*>("Dir");
  auto* model = static_cast<QFileSystemModel*>(tree->model());
  // Loading alone has already placed the tree on the remembered folder; nothing is shown yet.
  const QModelIndex current = tree->currentIndex();
  ASSERT_EQ(model->filePath(current).toStdString(), folder);
  // Walks each ancestor up to the invalid root index; each must be expanded and already hold rows.
  for (QModelIndex step = current.parent(); step.isValid(); step = step.parent()) {
    SCOPED_TRACE(model->filePath(step).toStdString());
    EXPECT_TRUE(tree->isExpanded(step));
    EXPECT_GT(model->rowCount(step), 0);
  }
  EXPECT_TRUE(tree->isExpanded(current));
  form->show();
  // After showing, the current folder's rectangle lies wholly within the viewport.
  EXPECT_TRUE(tree->viewport()->rect().contains(tree->visualRect(current)));
}

TEST_F(ChooseFileFormTest, FileModeWithoutAFileRefusesAndStaysOpen) {
  auto form = Load();
  form->SetDirPath(root_);
  form->show();

  // No file is selected, and the mode is the default source-file mode.
  form->Choose_ok_Click();

  EXPECT_THAT(dialogs_.Texts(), ElementsAre("Ошибка. Вы не выбрали файл."));
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(owner_.file_source, "unchanged");
  EXPECT_EQ(owner_.file_dest, "unchanged");
  // The remembered folder stays at the ChooserState default because a refused choice remembers
  // nothing.
  EXPECT_EQ(state_.remembered_folder, "");
}

TEST_F(ChooseFileFormTest, FolderModeDisablesFileListAndEndsInSeparator) {
  state_.mode = ChooserMode::kDestFolder;
  auto form = Load();
  // In folder mode the file list is disabled as soon as the form loads.
  EXPECT_FALSE(form->FileListEnabled());
  form->SetDirPath(root_ + "/sub");

  form->Choose_ok_Click();

  EXPECT_THAT(dialogs_.Texts(), IsEmpty());
  // A folder choice ends in one separator and leaves the source and the remembered file alone.
  EXPECT_EQ(owner_.file_dest, root_ + "/sub/");
  EXPECT_EQ(owner_.file_source, "unchanged");
  EXPECT_EQ(state_.remembered_file, "");
}

TEST_F(ChooseFileFormTest, FolderModeAtTheRootGivesOneSeparator) {
  state_.mode = ChooserMode::kDestFolder;
  auto form = Load();
  form->SetDirPath("/");
  form->Choose_ok_Click();
  // At the root the separator is not doubled: "/" rather than "//".
  EXPECT_EQ(owner_.file_dest, "/");
}

TEST_F(ChooseFileFormTest, DecodingOffersOnlyEncodedFilesInAnyLetterCase) {
  owner_.type_decoding = true;
  auto decoding = Load();
  decoding->SetDirPath(root_);
  EXPECT_EQ(decoding->FilePattern(), "*.zlm");
  // The pattern is lower case yet B.ZLM is listed, so matching ignores letter case.
  EXPECT_THAT(ShownFiles(*decoding, 2), UnorderedElementsAre("a.zlm", "B.ZLM"));

  owner_.type_decoding = false;
  auto coding = Load();
  coding->SetDirPath(root_);
  EXPECT_EQ(coding->FilePattern(), "*");
  // When coding, every file in the folder is offered.
  EXPECT_THAT(ShownFiles(*coding, 3), UnorderedElementsAre("a.zlm", "B.ZLM", "c.txt"));
}

TEST_F(ChooseFileFormTest, ReopensAtTheRememberedPlace) {
  state_ = {ChooserMode::kSourceFile, "/", root_ + "/sub", "inner.txt"};
  auto form = Load();
  EXPECT_EQ(form->DriveText(), "/");
  EXPECT_EQ(form->DirPath(), root_ + "/sub");
  // Drive, tree folder and file-list folder are all restored from state_ on load, with no message.
  EXPECT_EQ(form->FilePath(), root_ + "/sub");
  EXPECT_THAT(dialogs_.Texts(), IsEmpty());
}

TEST_F(ChooseFileFormTest, RememberedPlaceThatHasGoneIsReportedAndSkipped) {
  // One gone drive and one gone folder; each must give the same message once.
  for (const ChooserState& state :
       {ChooserState{ChooserMode::kSourceFile, "/media/gone", root_, ""},
        ChooserState{ChooserMode::kSourceFile, "/", root_ + "/gone", ""}}) {
    SCOPED_TRACE(state.remembered_drive + " " + state.remembered_folder);
    // dialogs_ is shared across rows, so its record is cleared for each case.
    dialogs_.shown.clear();
    state_ = state;
    auto form = Load();
    EXPECT_THAT(dialogs_.Texts(), ElementsAre("Ошибка. Последний выбранный вами путь недоступен."));
    // The form does not open at the missing folder, yet the remembered folder in state_ is kept as
    // it was.
    EXPECT_NE(form->DirPath(), state.remembered_folder);
    EXPECT_EQ(state_.remembered_folder, state.remembered_folder);
  }
}

TEST_F(ChooseFileFormTest, UnavailableDriveIsReportedAndTheListsStay) {
  auto form = Load({"/", "/media/not-mounted-here"});
  form->SetDirPath(root_);
  auto* drive = form->findChild<QComboBox*>("Drive");
  drive->setCurrentIndex(1);
  // setCurrentIndex alone does not emit activated, so the signal is emitted by hand as a user's
  // pick would.
  emit drive->activated(1);

  EXPECT_THAT(dialogs_.Texts(), ElementsAre("Ошибка. Данный диск недоступен."));
  // The combo box keeps the unavailable drive as picked, while both lists stay on the folder shown
  // before.
  EXPECT_EQ(form->DriveText(), "/media/not-mounted-here");
  EXPECT_EQ(form->DirPath(), root_);
  EXPECT_EQ(form->FilePath(), root_);
}

TEST_F(ChooseFileFormTest, DriveChangeMovesBothListsToTheDrive) {
  // root_ is offered as a second drive, so picking it must move both lists there.
  auto form = Load({"/", root_});
  auto* drive = form->findChild<QComboBox*>("Drive");
  drive->setCurrentIndex(1);
  emit drive->activated(1);
  EXPECT_EQ(form->DirPath(), root_);
  EXPECT_EQ(form->FilePath(), root_);
  EXPECT_THAT(dialogs_.Texts(), IsEmpty());
}

// The chooser loaded at start-up keeps its preparation for the source file
// the first time it is opened, whichever button opens it; every later
// opening loads it afresh for the mode just set.
TEST_F(ChooseFileFormTest, SlotLoadsOnceUntilTheChooserUnloads) {
  FormSlot<Choose_file_form> slot([this] { return Load(); });
  Choose_file_form* at_start = &slot.Load();

  state_.mode = ChooserMode::kDestFolder;
  // The form loaded at start is returned again after the mode changes, still prepared for source
  // files with its file list enabled.
  Choose_file_form& first = slot.Load();
  EXPECT_EQ(&first, at_start);
  EXPECT_TRUE(first.FileListEnabled());
  first.show();
  first.SetDirPath(root_);
  Select(first, "c.txt");
  first.Choose_ok_Click();
  // The confirmation follows the folder mode set before it: the destination gets the folder with a
  // separator, and c.txt is not used as the source.
  EXPECT_EQ(owner_.file_dest, root_ + "/");
  EXPECT_EQ(owner_.file_source, "unchanged");
  EXPECT_FALSE(slot.IsLoaded());

  // After unloading, Load builds a fresh form that disables the file list and opens at the folder
  // the last confirmation remembered.
  Choose_file_form& second = slot.Load();
  EXPECT_FALSE(second.FileListEnabled());
  EXPECT_EQ(second.DirPath(), root_);
  EXPECT_EQ(second.FilePath(), root_);
}

TEST_F(ChooseFileFormTest, ClosingWithoutChoosingChangesNothingButEnablesTheOwner) {
  state_ = {ChooserMode::kSourceFile, "/", root_, ""};
  FormSlot<Choose_file_form> slot([this] { return Load(); });
  Choose_file_form& form = slot.Load();
  form.show();
  form.SetDirPath(root_ + "/sub");

  // Closing from the title bar, after moving to sub, writes nothing and keeps the remembered
  // folder at root_.
  form.close();

  EXPECT_FALSE(slot.IsLoaded());
  EXPECT_EQ(owner_.enabled, 1);
  EXPECT_EQ(owner_.file_source, "unchanged");
  EXPECT_EQ(owner_.file_dest, "unchanged");
  EXPECT_EQ(state_.remembered_folder, root_);
}

TEST_F(ChooseFileFormTest, UnloadingAHiddenChooserLeavesTheOwnerAlone) {
  FormSlot<Choose_file_form> slot([this] { return Load(); });
  slot.Load();
  // The form was never shown, so unloading it must not enable the owner.
  slot.Unload();
  EXPECT_FALSE(slot.IsLoaded());
  EXPECT_EQ(owner_.enabled, 0);
}

}  // namespace
}  // namespace zelmar::windows
