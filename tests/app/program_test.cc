// Start-up and shut-down of the window program, and the windows its
// buttons open, through the platform's test doubles.
#include "app/program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <ostream>

#include "main_form/clickable_label.h"
#include "main_form/web_addresses.h"
#include "platform/testing/temp_dir.h"
#include "program_fixture.h"
#include "windows/cancel_form.h"

namespace zelmar::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Starts the whole program through ProgramFixture and adds helpers for the main window's controls
// and the file chooser.
class ProgramTest : public testing::ProgramFixture {
 protected:
  const main_form::MainFormControls& C(Program& program) { return program.form().controls(); }

  // Maps a top in twips through the main window's own layout, so expectations hold at any dpi; the
  // other three values are unused.
  int TopPixels(Program& program, int top_twips) {
    return program.form().layout().ToPixels({0, top_twips, 0, 0}).y();
  }

  // Starts the program once without a settings file, sets `setup` on the
  // window, closes the help and then the window, which saves the settings.
  template <typename Setup>
  void SaveSettingsOnce(Setup setup) {
    // This is a first start, so the help opens and must be closed before the main window agrees to
    // close and save.
    auto first = Start();
    first->help().form()->close();
    setup(C(*first));
    // Closing the main window writes the settings file that the next Start() reads.
    ASSERT_TRUE(first->form().close());
  }

  // Waits until the chooser's file list shows `name` and selects it with a
  // click, as a user would.
  static void ClickFile(windows::Choose_file_form& chooser, const std::string& name) {
    // The chooser's file list is a QListView over a QFileSystemModel.
    auto* view = chooser.findChild<QListView*>("File");
    auto* model = static_cast<QFileSystemModel*>(view->model());
    QModelIndex index;
    // The model fills in the background, so the test waits until the file is listed directly under
    // the folder the view shows.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      index = model->index(QString::fromStdString(chooser.FilePath() + "/" + name));
      return index.isValid() && index.parent() == view->rootIndex();
    }));
    // Scrolls first so that the item's visual rectangle lies inside the viewport that is clicked.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    // The click must have selected exactly this name in the chooser.
    ASSERT_EQ(chooser.FileName(), name);
  }

  static void PressChoose(windows::Choose_file_form& chooser) {
    QTest::mouseClick(chooser.findChild<QPushButton*>("Choose_ok"), Qt::LeftButton);
  }
};

TEST_F(ProgramTest, FirstStartShowsTheHelpInFrontOfTheDisabledWindowUntilItCloses) {
  auto program = Start();
  main_form::Main_form& form = program->form();
  const main_form::MainFormControls& c = C(*program);

  windows::Help_form* help = program->help().form();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  // BecomesActive waits, because activation is asynchronous and also depends on the help's focus
  // timer.
  EXPECT_TRUE(BecomesActive(help));
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->window(), help);
  // The help is transient for the main window, which WindowPlacer uses to centre it over that
  // window.
  EXPECT_EQ(help->windowHandle()->transientParent(), form.windowHandle());
  EXPECT_FALSE(form.isEnabled());

  // The design-time request with the combined method's two bars.
  EXPECT_TRUE(c.Method_combo->isChecked());
  EXPECT_TRUE(c.ProgressBar->isVisible());
  EXPECT_TRUE(c.ProgressBar_AES->isVisible());
  // With the combined method, the cipher bar sits below the other bar at 3960 twips.
  EXPECT_EQ(c.ProgressBar_AES->y(), TopPixels(*program, 3960));
  EXPECT_EQ(c.Label_Indicators->text().toStdString(), "Индикаторы работы");
  EXPECT_EQ(c.Label_url_program->text().toStdString(), main_form::kUrlProgram);

  // The chooser and the cancel window are loaded, hidden.
  ASSERT_TRUE(program->chooser().IsLoaded());
  EXPECT_FALSE(program->chooser().form()->isVisible());
  EXPECT_FALSE(form.cancel_form().isVisible());

  // Closing unloads the help, which enables the owner again while the help is still on screen.
  help->close();
  EXPECT_TRUE(form.isEnabled());
  // The FormSlot dropped the window once it emitted unloaded().
  EXPECT_FALSE(program->help().IsLoaded());
  EXPECT_TRUE(BecomesActive(&form));
  EXPECT_THAT(dialogs.Texts(), IsEmpty());
}

// One saved method and the main window's expected layout for it: which bars show, where the cipher
// bar sits and the indicator caption.
struct SavedMethodCase {
  const char* option;
  bool swap_visible;
  bool cipher_visible;
  int cipher_top;
  const char* caption;
  // Names each case in test output by the option's object name.
  friend void PrintTo(const SavedMethodCase& c, std::ostream* out) { *out << c.option; }
};

class SavedMethodTest : public ProgramTest,
                        public ::testing::WithParamInterface<SavedMethodCase> {};

TEST_P(SavedMethodTest, StartsWithTheSavedMethodsArrangementAndNoHelp) {
  const SavedMethodCase& expected = GetParam();
  SaveSettingsOnce([&](const main_form::MainFormControls& c) {
    // Ticks the radio button whose object name matches the case.
    for (QRadioButton* option : {c.Method_nopassword, c.Method_password, c.Method_combo})
      if (option->objectName() == expected.option) option->setChecked(true);
  });

  auto program = Start();
  const main_form::MainFormControls& c = C(*program);
  EXPECT_EQ(c.ProgressBar->isVisible(), expected.swap_visible);
  EXPECT_EQ(c.ProgressBar_AES->isVisible(), expected.cipher_visible);
  // The first bar keeps its place whichever method is saved; only the cipher bar moves, up to 3360
  // twips when it is the only bar.
  EXPECT_EQ(c.ProgressBar->y(), TopPixels(*program, 3360));
  EXPECT_EQ(c.ProgressBar_AES->y(), TopPixels(*program, expected.cipher_top));
  EXPECT_EQ(c.Label_Indicators->text().toStdString(), expected.caption);
  EXPECT_TRUE(program->form().isEnabled());
  ASSERT_TRUE(program->help().IsLoaded());
  // With settings present, the help is loaded hidden and not shown, so the main window stays
  // enabled.
  EXPECT_FALSE(program->help().form()->isVisible());
  EXPECT_TRUE(BecomesActive(&program->form()));
  EXPECT_THAT(dialogs.Texts(), IsEmpty());
}

// Each case is named after its option, for example
// Methods/SavedMethodTest.StartsWithTheSavedMethodsArrangementAndNoHelp/Method_combo.
INSTANTIATE_TEST_SUITE_P(
    Methods, SavedMethodTest,
    ::testing::Values(SavedMethodCase{"Method_nopassword", true, false, 3960, "Индикатор работы"},
                      SavedMethodCase{"Method_password", false, true, 3360, "Индикатор работы"},
                      SavedMethodCase{"Method_combo", true, true, 3960, "Индикаторы работы"}),
    [](const auto& info) { return std::string(info.param.option); });

TEST_F(ProgramTest, ClosingSavesTheSettingsAndOpensTheSiteOnlyWhenTicked) {
  for (const bool ticked : {true, false}) {
    SCOPED_TRACE(ticked);
    // Each pass starts without a settings file, so each is a first start with the help open, which
    // is closed below.
    std::remove(SettingsFile().c_str());
    shell.opened.clear();
    auto program = Start();
    program->help().form()->close();
    C(*program).Check_site->setChecked(ticked);
    // A Cyrillic path shows that the settings file keeps non-ASCII text as written.
    C(*program).File_dest->setText("/куда/");

    EXPECT_TRUE(program->form().close());
    EXPECT_FALSE(program->form().isVisible());
    // Closing the main window also unloads both secondary windows.
    EXPECT_FALSE(program->chooser().IsLoaded());
    EXPECT_FALSE(program->help().IsLoaded());
    if (ticked) {
      EXPECT_THAT(shell.opened, ElementsAre(main_form::kUrlSite));
    } else {
      EXPECT_THAT(shell.opened, IsEmpty());
    }
    EXPECT_NE(testing::ReadAll(SettingsFile()).find("Main_form_File_dest=/куда/"),
              std::string::npos);
  }
  EXPECT_THAT(dialogs.Texts(), IsEmpty());
}

TEST_F(ProgramTest, TheDisabledWindowRefusesToClose) {
  // With no settings file, the help is open and the main window is disabled.
  auto program = Start();  // the help is open over the disabled window
  ASSERT_FALSE(program->form().isEnabled());

  EXPECT_FALSE(program->form().close());
  EXPECT_TRUE(program->form().isVisible());
  EXPECT_TRUE(program->help().form()->isVisible());
  EXPECT_THAT(shell.opened, IsEmpty());
  // A refused close saves no settings.
  EXPECT_FALSE(fs.FileExists(SettingsFile()));
}

TEST_F(ProgramTest, StartsBothRegistrationCommandsWithTheUnquotedProgramFolder) {
  auto program = Start();
  // The program folder's path contains a blank, yet it appears unquoted in both commands.
  EXPECT_THAT(launcher.started,
              ElementsAre("regsvr32 " + dir.path() + "program folder/ComCTL32.ocx /s",
                          "regsvr32 " + dir.path() + "program folder/ComDLG32.ocx /s"));
  EXPECT_EQ(program->web_addresses().URL_Site, main_form::kUrlSite);
  EXPECT_EQ(program->web_addresses().URL_Feedback, main_form::kUrlFeedback);
}

TEST_F(ProgramTest, ARegistrationThatCannotStartLeavesTheAddressesEmptyAndTheLoadRuns) {
  // Each StartDetached call now throws instead of recording the command line.
  launcher.error = platform::ErrorNumber::kFileNotFound;
  auto program = Start();
  EXPECT_THAT(dialogs.Texts(),
              ElementsAre("Ошибка функции Form_Initialize №53, 'Файл не найден', строка 2"));
  EXPECT_EQ(C(*program).Label_url_program->text().toStdString(), "");

  // The load went on: the help is open for a first start.
  EXPECT_TRUE(program->help().form()->isVisible());
  program->help().form()->close();
  C(*program).Command_error->click();
  // With the addresses empty, the error button hands the shell an empty address.
  EXPECT_THAT(shell.opened, ElementsAre(""));
}

TEST_F(ProgramTest, TheChooserButtonsOpenTheChooserAndAChoiceFillsTheRequest) {
  const std::string data = dir.MakeDir("data");
  dir.Write("data/report.txt", "content");
  auto program = Start();
  program->help().form()->close();
  main_form::Main_form& form = program->form();
  const main_form::MainFormControls& c = C(*program);

  // Source file.
  QTest::mouseClick(c.Choose_file_source, Qt::LeftButton);
  windows::Choose_file_form* chooser = program->chooser().form();
  ASSERT_NE(chooser, nullptr);
  EXPECT_TRUE(chooser->isVisible());
  EXPECT_EQ(chooser->windowTitle().toStdString(), "Выберите файл для обработки.");
  EXPECT_EQ(program->chooser_state().mode, windows::ChooserMode::kSourceFile);
  EXPECT_FALSE(form.isEnabled());
  EXPECT_TRUE(BecomesActive(chooser));
  // The main window refuses to close while the chooser is open over it.
  EXPECT_FALSE(form.close());

  chooser->SetDirPath(data);
  ClickFile(*chooser, "report.txt");
  PressChoose(*chooser);
  // The source becomes the chosen file's full path.
  EXPECT_EQ(c.File_source->text().toStdString(), data + "report.txt");
  // The destination is set to the source's folder without its closing separator.
  EXPECT_EQ(c.File_dest->text().toStdString(), data.substr(0, data.size() - 1));
  EXPECT_TRUE(form.isEnabled());
  EXPECT_FALSE(program->chooser().IsLoaded());
  EXPECT_TRUE(BecomesActive(&form));

  // Destination folder: loaded afresh for the folder, at the remembered place.
  QTest::mouseClick(c.Choose_file_dest, Qt::LeftButton);
  chooser = program->chooser().form();
  ASSERT_NE(chooser, nullptr);
  EXPECT_TRUE(chooser->isVisible());
  EXPECT_EQ(chooser->windowTitle().toStdString(), "Выберите папку сохранения результата.");
  EXPECT_EQ(program->chooser_state().mode, windows::ChooserMode::kDestFolder);
  EXPECT_FALSE(chooser->FileListEnabled());
  // The chooser reopens at the folder of the last choice; DirPath has no closing separator.
  EXPECT_EQ(chooser->DirPath() + "/", data);
  EXPECT_FALSE(form.isEnabled());
  PressChoose(*chooser);
  // Confirming a folder sets the destination with its closing separator and leaves the source as
  // it was.
  EXPECT_EQ(c.File_dest->text().toStdString(), data);
  EXPECT_EQ(c.File_source->text().toStdString(), data + "report.txt");
  EXPECT_TRUE(form.isEnabled());
  EXPECT_THAT(dialogs.Texts(), IsEmpty());
}

TEST_F(ProgramTest, TheFirstChooserOpeningKeepsTheFileModeItWasLoadedWith) {
  auto program = Start();
  program->help().form()->close();
  QTest::mouseClick(C(*program).Choose_file_dest, Qt::LeftButton);
  windows::Choose_file_form* chooser = program->chooser().form();
  ASSERT_NE(chooser, nullptr);
  // The mode is the destination folder, but the chooser window itself is the one loaded at start.
  EXPECT_EQ(program->chooser_state().mode, windows::ChooserMode::kDestFolder);
  // Loaded at start for a source file: its file list stays enabled.
  EXPECT_TRUE(chooser->FileListEnabled());

  // Closing without a choice changes nothing and enables the window again.
  chooser->close();
  EXPECT_TRUE(program->form().isEnabled());
  // Closing the chooser without a choice leaves the destination empty.
  EXPECT_EQ(C(*program).File_dest->text().toStdString(), "");
}

TEST_F(ProgramTest, TheHelpButtonOpensTheHelpOverTheDisabledWindow) {
  // Saves settings once, so this start keeps the help hidden until the button is pressed.
  SaveSettingsOnce([](const main_form::MainFormControls&) {});
  auto program = Start();
  ASSERT_FALSE(program->help().form()->isVisible());

  QTest::mouseClick(C(*program).Command_help, Qt::LeftButton);
  windows::Help_form* help = program->help().form();
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->windowTitle().toStdString(), "Справка");
  EXPECT_FALSE(program->form().isEnabled());
  EXPECT_TRUE(BecomesActive(help));

  help->close();
  EXPECT_TRUE(program->form().isEnabled());
  EXPECT_TRUE(BecomesActive(&program->form()));

  // Opened again: a fresh help window.
  QTest::mouseClick(C(*program).Command_help, Qt::LeftButton);
  ASSERT_TRUE(program->help().IsLoaded());
  // The earlier window was unloaded, so the button loads a new one.
  EXPECT_NE(program->help().form(), help);
  EXPECT_TRUE(program->help().form()->isVisible());
  EXPECT_THAT(dialogs.Texts(), IsEmpty());
}

}  // namespace
}  // namespace zelmar::app
