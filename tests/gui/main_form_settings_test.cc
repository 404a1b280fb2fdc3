/*
 * Tests that save the main window's choices and position to the settings file and restore them.
 * Each test changes controls or edits the saved text, then calls `Settings` with a save or restore
 * mode and checks the file, the controls, the position and `dialogs`. The file is plain text:
 * section lines such as "[Main_form]" followed by "key=value" lines. Most tests save first, then
 * swap single values with `WithValue`. A fresh window from `NewWindow` restores that edited text,
 * so nothing carries over from the window that saved it.
 */
#include "main_form/main_form_settings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "platform/testing/temp_dir.h"
#include "settings/window_settings.h"

namespace zelmar::main_form {
namespace {

using testing::ReadAll;
using testing::WriteAll;

class MainFormSettingsTest : public testing::MainWindowFixture {
 protected:
  // Converts a top given in twips to a pixel y through the form's own layout; only the y of the
  // converted rectangle is used.
  int TopPixels(main_form::MainWindow& w, int top_twips) {
    return w.form().layout().ToPixels({0, top_twips, 0, 0}).y();
  }
  // The keys of the settings file in the order they stand.
  std::vector<std::string> Keys() {
    // Splits on '\n' and drops a trailing '\r', so CRLF files give the same keys. Each key is the
    // text before '='. A section line has no '=' and is kept whole, e.g. "[Main_form]". A final
    // '\n' leaves `pos` equal to the size, so it adds no empty key.
    std::vector<std::string> keys;
    std::string text = ReadAll(settings_path);
    for (std::size_t pos = 0; pos < text.size();) {
      std::size_t end = text.find('\n', pos);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(pos, end - pos);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      keys.push_back(line.substr(0, line.find('=')));
      pos = end + 1;
    }
    return keys;
  }
  // `text` with the value of `key` replaced by `value`.
  static std::string WithValue(std::string text, const std::string& key, const std::string& value) {
    // The leading "\n" anchors the match to the start of a line, so a key that is only a suffix of
    // another cannot match; a key on the file's very first line is never found.
    const std::size_t at = text.find("\n" + key + "=");
    EXPECT_NE(at, std::string::npos) << key;
    if (at == std::string::npos) return text;
    // Skips the newline and the '='. For "\nForm_Left=1500\n" with `at` 0, `begin` is 0 + 9 + 2 =
    // 11, the first digit.
    const std::size_t begin = at + key.size() + 2;
    text.replace(begin, text.find('\n', begin) - begin, value);
    return text;
  }
  // 1440 twips per inch divided by dots per inch; at 96 dpi this gives 15.
  double TwipsPerPixel() { return 1440.0 / form().logicalDpiX(); }
};

TEST_F(MainFormSettingsTest, SaveWritesEveryInputControlInWindowOrderThenThePosition) {
  form().move(100, 50);
  window->Settings(settings::kSave);
  // The controls follow the window's control order, keeping only the ones that hold input, and
  // then the position section.
  EXPECT_EQ(Keys(), (std::vector<std::string>{
                        "[Main_form]",
                        "Main_form_Check_code_file_delete",
                        "Main_form_Check_code_file",
                        "Main_form_Method_combo",
                        "Main_form_Check_method_name",
                        "Main_form_Check_site",
                        "Main_form_Check_rewrite",
                        "Main_form_Method_nopassword",
                        "Main_form_Method_password",
                        "Main_form_File_dest",
                        "Main_form_File_source",
                        "Main_form_Type_coding",
                        "Main_form_Type_decoding",
                        "[Program_Settings]",
                        "Form_Left",
                        "Form_Top",
                    }));
  const std::string text = ReadAll(settings_path);
  // Check boxes are written as 1/0 and options as True/False.
  EXPECT_NE(text.find("Main_form_Check_code_file_delete=1\n"), std::string::npos);
  EXPECT_NE(text.find("Main_form_Method_combo=True\n"), std::string::npos);
  EXPECT_NE(text.find("Main_form_Method_password=False\n"), std::string::npos);
  // Twips: 15 per pixel at 96 dpi.
  EXPECT_NE(text.find("Form_Left=" + std::to_string(static_cast<int>(100 * TwipsPerPixel()))),
            std::string::npos);
  // 50 pixels at 15 twips per pixel is 750; the cast truncates any fraction at other dpi.
  EXPECT_NE(text.find("Form_Top=" + std::to_string(static_cast<int>(50 * TwipsPerPixel()))),
            std::string::npos);
}

TEST_F(MainFormSettingsTest, RestoreReproducesTheSavedChoicesAndRunsTheirReactions) {
  c().Method_password->setChecked(true);
  c().Check_code_file->setChecked(false);
  c().Check_rewrite->setChecked(true);
  c().Check_method_name->setChecked(true);
  c().Check_site->setChecked(false);
  c().File_dest->setText("/home/user/out/");
  c().Type_decoding->setChecked(true);
  c().File_source->setText("/home/user/Документы/report.zlm");
  form().move(120, 80);
  window->Settings(settings::kSave);

  // A new window starts from design values, so every restored value must come from the file.
  auto restored = NewWindow();
  restored->Settings(settings::kRestore);
  const MainFormControls& r = restored->form().controls();
  // A complete file restores without any error message.
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(r.Method_password->isChecked());
  EXPECT_FALSE(r.Method_combo->isChecked());
  EXPECT_FALSE(r.Check_code_file->isChecked());
  // Check_code_file's reaction ran: the delete option is cleared and off.
  EXPECT_FALSE(r.Check_code_file_delete->isChecked());
  EXPECT_FALSE(r.Check_code_file_delete->isEnabled());
  EXPECT_TRUE(r.Check_rewrite->isChecked());
  EXPECT_TRUE(r.Check_method_name->isChecked());
  EXPECT_FALSE(r.Check_site->isChecked());
  EXPECT_EQ(r.File_dest->text().toStdString(), "/home/user/out/");
  // The decoding option's reaction ran last and kept the encoded source.
  EXPECT_TRUE(r.Type_decoding->isChecked());
  EXPECT_EQ(r.File_source->text().toStdString(), "/home/user/Документы/report.zlm");
  // The twips written at save time convert back to the same pixel position.
  EXPECT_EQ(restored->form().pos(), QPoint(120, 80));
  // With Method_password only the cipher bar shows, at the upper place.
  EXPECT_TRUE(r.ProgressBar->isHidden());
  EXPECT_FALSE(r.ProgressBar_AES->isHidden());
  EXPECT_EQ(r.ProgressBar_AES->y(), TopPixels(*restored, 3360));
  EXPECT_EQ(r.Label_Indicators->text().toStdString(), "Индикатор работы");
}

TEST_F(MainFormSettingsTest, RestoreWithoutAFileChangesNothing) {
  window->Settings(settings::kRestore);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(c().Method_combo->isChecked());
  EXPECT_TRUE(c().Check_code_file_delete->isChecked());
  // Restoring from a missing file does not create it.
  EXPECT_FALSE(fs.FileExists(settings_path));
  // A mode number of 2 does not create the file either.
  window->Settings(2);
  EXPECT_FALSE(fs.FileExists(settings_path));
}

TEST_F(MainFormSettingsTest, MissingCheckBoxKeyStopsTheRestoreThere) {
  // This text has no Main_form_Check_rewrite line, which comes after Check_site in the window's
  // order.
  WriteAll(settings_path,
           "[Main_form]\n"
           "Main_form_Check_code_file_delete=1\n"
           "Main_form_Check_code_file=0\n"
           "Main_form_Method_combo=False\n"
           "Main_form_Check_method_name=1\n"
           "Main_form_Check_site=0\n"
           "Main_form_Method_nopassword=False\n"
           "Main_form_Method_password=True\n"
           "Main_form_File_dest=/out/\n"
           "Main_form_File_source=/in/a.zlm\n"
           "Main_form_Type_coding=False\n"
           "Main_form_Type_decoding=True\n"
           "[Program_Settings]\n"
           "Form_Left=1500\n"
           "Form_Top=750\n");
  // Kept so the test can show that the position lines at the end of the file were never reached.
  const QPoint before = form().pos();
  window->Settings(settings::kRestore);
  // Exactly one message, naming the error number and the line where reading stopped.
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{
                                 "Ошибка функции Settings №13, 'Несоответствие типа', строка 4"});
  // Restored before the gap.
  EXPECT_FALSE(c().Check_code_file->isChecked());
  EXPECT_TRUE(c().Check_method_name->isChecked());
  EXPECT_FALSE(c().Check_site->isChecked());
  // Design-time values after it.
  EXPECT_TRUE(c().Method_combo->isChecked());
  EXPECT_FALSE(c().Method_password->isChecked());
  EXPECT_TRUE(c().File_dest->text().isEmpty());
  EXPECT_TRUE(c().File_source->text().isEmpty());
  EXPECT_TRUE(c().Type_coding->isChecked());
  EXPECT_EQ(form().pos(), before);
}

TEST_F(MainFormSettingsTest, OptionsEndAsTheFileSelectsThem) {
  // The saved text is the base for each row; only the three method values are swapped.
  window->Settings(settings::kSave);
  const std::string saved = ReadAll(settings_path);
  struct Row {
    const char* combo;
    const char* nopassword;
    const char* password;
    // Pointer to the member of `MainFormControls` that must end up as the only selected option.
    QRadioButton* MainFormControls::*selected;
  };
  // The window starts with Method_password selected. "False" for the option
  // that is selected is cleared by the one the file selects, before or
  // after it; a file that selects none leaves the group's choice.
  for (const Row& row : {Row{"False", "True", "False", &MainFormControls::Method_nopassword},
                         Row{"True", "False", "False", &MainFormControls::Method_combo},
                         Row{"False", "False", "False", &MainFormControls::Method_password}}) {
    SCOPED_TRACE(std::string(row.combo) + row.nopassword + row.password);
    std::string text = WithValue(saved, "Main_form_Method_combo", row.combo);
    text = WithValue(text, "Main_form_Method_nopassword", row.nopassword);
    WriteAll(settings_path, WithValue(text, "Main_form_Method_password", row.password));
    auto restored = NewWindow();
    const MainFormControls& r = restored->form().controls();
    // Forces the window's starting selection that the comment below describes, whatever the design
    // value is.
    r.Method_password->setChecked(true);
    restored->Settings(settings::kRestore);
    EXPECT_TRUE(dialogs.shown.empty());
    // Exactly one option of the group ends up checked: the row's expected one.
    for (QRadioButton* option : {r.Method_combo, r.Method_nopassword, r.Method_password}) {
      EXPECT_EQ(option->isChecked(), option == r.*row.selected)
          << option->objectName().toStdString();
    }
  }
}

// A position from a larger screen, or beyond every screen, would leave part
// of the window out of reach: the window is centred on the screen instead.
TEST_F(MainFormSettingsTest, PositionWhereTheWindowDoesNotFitIsCentred) {
  // The area that is available on the main screen is the reference for centring.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // An out-of-range number, a negative position and one far beyond the screen.
  for (const char* left : {"9e300", "-150", "15000"}) {
    SCOPED_TRACE(left);
    window->Settings(settings::kSave);
    WriteAll(settings_path, WithValue(ReadAll(settings_path), "Form_Left", left));
    // Moves the window away from the centre first, so the check sees the restore's centring and
    // not an earlier position.
    form().move(30, 40);
    window->Settings(settings::kRestore);
    EXPECT_TRUE(dialogs.shown.empty());
    const QRect frame = form().frameGeometry();
    // The tolerances allow for the frame, so the centre is compared with a margin and not exactly.
    EXPECT_NEAR(form().x() + form().width() / 2, screen.center().x(), form().width() / 8);
    EXPECT_NEAR(form().y() + form().height() / 2, screen.center().y(), form().height() / 4);
    // The window's size, placed at its frame's top-left corner, must fit wholly inside the
    // available area.
    EXPECT_TRUE(screen.contains(QRect(frame.topLeft(), form().size())));
  }
}

}  // namespace
}  // namespace zelmar::main_form
