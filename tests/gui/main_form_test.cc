/*
 * Tests of the main window on its own, built with a recording dialogs double and a recording shell
 * double. A table of every control fixes its object name, caption, tab index and boldness in
 * definition order. Tests then check design-time values, the tab chain, that captions fit, option
 * groups and the reactions that run when a selection changes. The rest cover the buttons' hooks,
 * the links, help, error reporting, the cancel window, closing, the indicators and the timer.
 * Tests reach controls through `controls()` or by object name, and they read the results from
 * widget state, hook counters and the recorded calls of the doubles.
 */
#include "main_form/main_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "gui_doubles.h"
#include "main_form/clickable_label.h"
#include "platform/run_error.h"
#include "windows/cancel_form.h"

namespace zelmar::main_form {
namespace {

using testing::RecordingDialogs;
using testing::RecordingShell;

class MainFormTest : public ::testing::Test {
 protected:
  Main_form form_{dialogs_, shell_};
  const MainFormControls& c_ = form_.controls();

  template <typename T = QWidget>
  T* Control(const char* name) {
    // Looks the child up by object name and type; the result is null when no child of type T has
    // that name.
    return form_.findChild<T*>(name);
  }

  // The pixel top of a reference top in twips.
  int TopPixels(int top_twips) const { return form_.layout().ToPixels({0, top_twips, 0, 0}).y(); }

  RecordingDialogs dialogs_;
  RecordingShell shell_;
};

// One row of the control table below.
struct ControlRow {
  const char* name;
  const char* caption;  // nullptr: the control has no caption
  // The -1 of the timer is never compared: tab index and font are checked only for widgets.
  int tab_index;
  bool bold;
};

// Every control of the window in definition order, with its caption, tab
// index and whether it is drawn bold.
const std::vector<ControlRow> kControls = {
    {"Command_error", "Сообщить об ошибке", 31, true},
    {"Check_code_file_delete", "Удалять результат при провале", 11, false},
    {"Check_code_file", "Проверять целостность после шифрования", 10, false},
    {"Timer_Process", nullptr, -1, false},
    {"Method_combo", "Комбо (медленнее, очень надежно)", 6, false},
    {"Check_method_name", "Включить в имя файла метод кодирования", 9, false},
    {"Command_help", "Справка", 16, true},
    {"ProgressBar", nullptr, 25, false},
    {"Check_site", "Посещать сайт автора при выходе", 13, false},
    {"Check_rewrite", "Автоматически перезаписывать файлы", 12, false},
    {"Command_run", "Запуск", 14, true},
    {"Choose_file_dest", "Выбрать", 3, false},
    {"Choose_file_source", "Выбрать", 1, false},
    {"Method_nopassword", "Без пароля (быстрее, ненадежно)", 8, false},
    {"Method_password", "С паролем", 7, false},
    {"File_dest", "", 2, false},
    {"File_source", "", 0, false},
    {"ProgressBar_AES", nullptr, 26, false},
    {"Picture1", nullptr, 22, false},
    {"Type_coding", "Кодирование", 4, false},
    {"Type_decoding", "Раскодирование", 5, false},
    {"Label_type", "Тип обработки", 28, true},
    {"Label_main_options", "Общие настройки", 21, true},
    {"Label_approximately", "~", 35, false},
    {"Label_time", "0:00:00", 34, false},
    {"Label_percents", "0", 33, false},
    {"Label_percent", "%", 32, false},
    {"Label_check", "Идет проверка результата", 30, true},
    {"Label_Indicators", "Индикаторы работы", 27, true},
    {"Label_url_program", "см. переменную URL_Program", 24, false},
    {"Label_site", "Ссылка на страницу обновлений программы:", 23, false},
    {"Label_options", "Опции кодирования", 20, true},
    {"Label_method", "Метод кодирования/декодирования", 19, true},
    {"Label_file_dest", "Путь сохранения результата", 18, true},
    {"Label_file_source", "Исходный файл", 17, true},
};

TEST_F(MainFormTest, EveryControlHasItsNameCaptionTabIndexAndFont) {
  // The title is checked as the exact Russian text.
  EXPECT_EQ(form_.windowTitle().toStdString(), "Шифратор Зельмара v.1.4 ZUREV, 2012 г.");
  const std::vector<QObject*>& in_order = form_.ControlsInOrder();
  // The sizes must match before the loop indexes `in_order` by the table's positions.
  ASSERT_EQ(in_order.size(), kControls.size());
  for (size_t i = 0; i < kControls.size(); ++i) {
    const ControlRow& row = kControls[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(in_order[i]->objectName().toStdString(), row.name);
    // The first child found by this name is this same object, so a duplicate name earlier in the
    // tree would fail here.
    EXPECT_EQ(form_.findChild<QObject*>(row.name), in_order[i]);
    if (row.caption != nullptr) {
      // A mnemonic's "&" is drawn as an underline, not as text.
      EXPECT_EQ(in_order[i]->property("text").toString().remove('&').toStdString(), row.caption);
    }
    auto* widget = qobject_cast<QWidget*>(in_order[i]);
    // Non-widget controls such as `Timer_Process` stop after the name and caption checks.
    if (widget == nullptr) continue;
    // The tab index is read from a dynamic property, not from Qt's focus chain; the chain is
    // checked by its own test.
    EXPECT_EQ(widget->property("TabIndex").toInt(), row.tab_index);
    EXPECT_EQ(widget->font().bold(), row.bold);
  }
  // The type options and their label sit inside Picture1; the others on the
  // window itself.
  for (const char* name : {"Type_coding", "Type_decoding", "Label_type"}) {
    EXPECT_EQ(Control(name)->parentWidget(), c_.Picture1) << name;
  }
  // One control checked as an example of a child of the window itself.
  EXPECT_EQ(c_.Method_combo->parentWidget(), &form_);
}

TEST_F(MainFormTest, StartsWithDesignTimeValues) {
  EXPECT_TRUE(c_.Check_code_file_delete->isChecked());
  EXPECT_TRUE(c_.Check_code_file_delete->isEnabled());
  EXPECT_TRUE(c_.Check_code_file->isChecked());
  EXPECT_FALSE(c_.Check_method_name->isChecked());
  EXPECT_TRUE(c_.Check_site->isChecked());
  EXPECT_FALSE(c_.Check_rewrite->isChecked());
  EXPECT_TRUE(c_.Method_combo->isChecked());
  EXPECT_FALSE(c_.Method_password->isChecked());
  EXPECT_FALSE(c_.Method_nopassword->isChecked());
  EXPECT_TRUE(c_.Type_coding->isChecked());
  EXPECT_FALSE(c_.Type_decoding->isChecked());

  // Design time: only the cipher bar, on the upper row (the combined
  // method's arrangement comes from its reaction at load).
  EXPECT_TRUE(c_.ProgressBar->isHidden());
  EXPECT_FALSE(c_.ProgressBar_AES->isHidden());
  // At design time both bars share the top of 3360 twips.
  EXPECT_EQ(c_.ProgressBar_AES->y(), TopPixels(3360));
  EXPECT_EQ(c_.ProgressBar->y(), TopPixels(3360));
  // Both bars use a range of 0 to 100 and start at 0.
  for (QProgressBar* bar : {c_.ProgressBar, c_.ProgressBar_AES}) {
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 0);
  }
  EXPECT_TRUE(c_.Label_time->isHidden());
  EXPECT_TRUE(c_.Label_approximately->isHidden());
  EXPECT_TRUE(c_.Label_check->isHidden());
  // The indicators read back as a default-constructed `IndicatorView`.
  EXPECT_EQ(form_.Indicators(), IndicatorView{});

  // The timer is already running at construction, ticking once a second.
  EXPECT_TRUE(c_.Timer_Process->isActive());
  EXPECT_EQ(c_.Timer_Process->interval(), 1000);
  EXPECT_TRUE(form_.cancel_form().isHidden());
  // The program's address stays empty until `SetWebAddresses` supplies one.
  EXPECT_TRUE(form_.web_addresses().URL_Program.empty());
}

TEST_F(MainFormTest, TabOrderFollowsTabIndices) {
  const std::vector<std::string> expected = {
      "File_source",       "Choose_file_source", "File_dest",       "Choose_file_dest",
      "Type_coding",       "Type_decoding",      "Method_combo",    "Method_password",
      "Method_nopassword", "Check_method_name",  "Check_code_file", "Check_code_file_delete",
      "Check_rewrite",     "Check_site",         "Command_run",     "Command_help",
      "Label_url_program", "Command_error"};
  std::vector<std::string> chain;
  QWidget* widget = c_.File_source;
  // Follows `nextInFocusChain` from the source field and keeps only widgets that take Tab focus,
  // so labels and bars drop out. The loop stops on returning to the start, or after 100 entries in
  // case the chain does not close.
  do {
    if (widget->focusPolicy() & Qt::TabFocus) chain.push_back(widget->objectName().toStdString());
    widget = widget->nextInFocusChain();
  } while (widget != c_.File_source && chain.size() < 100);
  EXPECT_EQ(chain, expected);
}

TEST_F(MainFormTest, NoCaptionIsClippedAndEveryControlLiesInsideItsParent) {
  // The widest texts the window can show are set first: the real address, a time with all digits,
  // and "100" percent.
  form_.SetWebAddresses(ProgramWebAddresses());
  c_.Label_url_program->setText(QString::fromStdString(form_.web_addresses().URL_Program));
  c_.Label_time->setText("9:06:07");
  c_.Label_percents->setText("100");
  for (QObject* object : form_.ControlsInOrder()) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) continue;
    SCOPED_TRACE(widget->objectName().toStdString());
    const QSize needed = platform::CaptionSizeNeeded(widget);
    EXPECT_GE(widget->width(), needed.width());
    EXPECT_GE(widget->height(), needed.height());
    // The geometry is in the parent's coordinates, so it must lie inside the parent's own
    // rectangle.
    EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry()));
  }
  // The lower bar position of the two-bar methods stays inside too.
  form_.Method_combo_Click();
  // After this call the cipher bar sits at the lower top of 3960 twips.
  EXPECT_TRUE(form_.rect().contains(c_.ProgressBar_AES->geometry()));
}

TEST_F(MainFormTest, OptionGroupsAreIndependent) {
  c_.Method_password->setChecked(true);
  c_.Type_decoding->setChecked(true);
  // Selecting in one group leaves the other group's selection alone.
  EXPECT_TRUE(c_.Method_password->isChecked());
  EXPECT_FALSE(c_.Method_combo->isChecked());
  EXPECT_FALSE(c_.Type_coding->isChecked());

  // A click on a method option leaves the type selection as it was, and a type click leaves the
  // method.
  c_.Method_nopassword->click();
  EXPECT_TRUE(c_.Type_decoding->isChecked());
  c_.Type_coding->click();
  EXPECT_TRUE(c_.Method_nopassword->isChecked());
  EXPECT_FALSE(c_.Method_password->isChecked());
  // Un-selecting the selected option leaves one option selected.
  c_.Type_coding->setChecked(false);
  // Qt keeps a checked auto-exclusive option checked when it is un-set directly, so one of the two
  // is still selected.
  EXPECT_TRUE(c_.Type_coding->isChecked() != c_.Type_decoding->isChecked());
}

// `swap_visible` is about `ProgressBar` and `cipher_visible` about `ProgressBar_AES`; `cipher_top`
// is in twips.
struct Arrangement {
  const char* option;
  bool swap_visible;
  bool cipher_visible;
  int cipher_top;
  const char* caption;
};

TEST_F(MainFormTest, SelectedMethodArrangesTheBars) {
  // Each row selects a different option than the one before, starting from the design-time
  // Method_combo, so every step changes the selection and runs its reaction.
  const Arrangement cases[] = {
      {"Method_nopassword", true, false, 3960, "Индикатор работы"},
      {"Method_password", false, true, 3360, "Индикатор работы"},
      {"Method_combo", true, true, 3960, "Индикаторы работы"},
      {"Method_password", false, true, 3360, "Индикатор работы"},
      {"Method_nopassword", true, false, 3960, "Индикатор работы"},
  };
  for (const Arrangement& expected : cases) {
    SCOPED_TRACE(expected.option);
    Control<QRadioButton>(expected.option)->setChecked(true);
    EXPECT_EQ(!c_.ProgressBar->isHidden(), expected.swap_visible);
    EXPECT_EQ(!c_.ProgressBar_AES->isHidden(), expected.cipher_visible);
    EXPECT_EQ(c_.ProgressBar_AES->y(), TopPixels(expected.cipher_top));
    // Only the cipher bar moves; the other bar always stays at 3360 twips.
    EXPECT_EQ(c_.ProgressBar->y(), TopPixels(3360));
    EXPECT_EQ(c_.Label_Indicators->text().toStdString(), expected.caption);
  }
  // A user's click selects and arranges the same way.
  QTest::mouseClick(c_.Method_combo, Qt::LeftButton);
  // Method_combo was not selected before the click (the last row picked Method_nopassword), so the
  // click runs its reaction.
  EXPECT_FALSE(c_.ProgressBar->isHidden());
}

TEST_F(MainFormTest, MethodReactionsRunOnlyWhenTheSelectionChanges) {
  // Method_combo is selected at design time: selecting it again changes
  // nothing, so the design arrangement stays.
  c_.Method_combo->setChecked(true);
  EXPECT_TRUE(c_.ProgressBar->isHidden());
  EXPECT_EQ(c_.ProgressBar_AES->y(), TopPixels(3360));
  // Calling the reaction of an option that is not selected does nothing.
  form_.Method_password_Click();
  EXPECT_FALSE(c_.ProgressBar_AES->isHidden());
  EXPECT_EQ(c_.Label_Indicators->text().toStdString(), "Индикаторы работы");
  // The load calls the selected option's reaction itself.
  form_.Method_combo_Click();
  EXPECT_FALSE(c_.ProgressBar->isHidden());
  // A direct call with Method_combo selected moves the cipher bar down to the two-bar arrangement.
  EXPECT_EQ(c_.ProgressBar_AES->y(), TopPixels(3960));
}

struct TypeCase {
  const char* source;
  const char* option;
  const char* source_after;
};

TEST_F(MainFormTest, TypeOptionsDropASourceThatDoesNotFitTheKindOfWork) {
  // Decoding keeps only sources with a ".zlm" extension, compared without regard to case; coding
  // drops them. A dot in a folder name ("x.y") or a bare trailing dot does not make an extension,
  // and an empty source stays empty.
  const TypeCase cases[] = {
      {"D:\\x\\doc.ZLM", "Type_decoding", "D:\\x\\doc.ZLM"},
      {"D:\\x\\doc.ZLM", "Type_coding", ""},
      {"report.zlm", "Type_coding", ""},
      {"archive.tar.ZlM", "Type_decoding", "archive.tar.ZlM"},
      {"D:\\x.y\\readme", "Type_decoding", ""},
      {"README", "Type_decoding", ""},
      {"name.", "Type_decoding", ""},
      {"D:\\x\\report.doc", "Type_coding", "D:\\x\\report.doc"},
      {"", "Type_decoding", ""},
  };
  for (const TypeCase& test : cases) {
    SCOPED_TRACE(std::string(test.source) + " " + test.option);
    // Start from the other option so that the chosen one changes.
    auto* chosen = Control<QRadioButton>(test.option);
    (chosen == c_.Type_coding ? c_.Type_decoding : c_.Type_coding)->setChecked(true);
    c_.File_source->setText(QString::fromUtf8(test.source));
    // Set for every case to show that the type reaction never touches the destination.
    c_.File_dest->setText("D:\\out.zlm");
    // The click changes the selection, so the reaction runs.
    chosen->click();
    EXPECT_EQ(c_.File_source->text().toStdString(), test.source_after);
    EXPECT_EQ(c_.File_dest->text().toStdString(), "D:\\out.zlm");
  }
}

TEST_F(MainFormTest, TypeReactionRunsOnlyWhenTheSelectionChanges) {
  c_.File_source->setText("doc.zlm");
  c_.Type_coding->setChecked(true);  // already selected
  // No selection change, so the ".zlm" source survives even though coding would drop it.
  EXPECT_EQ(c_.File_source->text().toStdString(), "doc.zlm");
}

TEST_F(MainFormTest, VerificationOffClearsAndDisablesTheDeleteOption) {
  // The box starts ticked, so this click clears it.
  c_.Check_code_file->click();
  EXPECT_FALSE(c_.Check_code_file_delete->isEnabled());
  EXPECT_FALSE(c_.Check_code_file_delete->isChecked());
  c_.Check_code_file->setChecked(true);
  EXPECT_TRUE(c_.Check_code_file_delete->isEnabled());
  // Turning verification back on enables the option again but does not tick it again.
  EXPECT_FALSE(c_.Check_code_file_delete->isChecked());

  // Ticking an already ticked box runs nothing.
  c_.Check_code_file_delete->setEnabled(false);
  c_.Check_code_file->setChecked(true);
  EXPECT_FALSE(c_.Check_code_file_delete->isEnabled());
}

TEST_F(MainFormTest, LinksOpenTheirAddressesThroughTheShell) {
  form_.SetWebAddresses(ProgramWebAddresses());
  form_.show();
  // The label and the button each pass their own address to the shell, in click order.
  QTest::mouseClick(c_.Label_url_program, Qt::LeftButton);
  QTest::mouseClick(c_.Command_error, Qt::LeftButton);
  EXPECT_EQ(shell_.opened, (std::vector<std::string>{"http://zelmar.example/programs.html#coder",
                                                     "http://zelmar.example/feedback.html"}));
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(MainFormTest, LinksWithoutAddressesAskTheShellForEmptyText) {
  c_.Command_error->click();
  form_.Label_URL_Click();
  // With no addresses set, the reactions still call the shell, with empty strings.
  EXPECT_EQ(shell_.opened, (std::vector<std::string>{"", ""}));
}

TEST_F(MainFormTest, ButtonsCallTheirHooks) {
  int runs = 0;
  std::vector<std::pair<int, std::string>> choices;
  form_.hooks().run = [&] { ++runs; };
  form_.hooks().choose_file = [&](std::int16_t mode, const std::string& caption) {
    choices.emplace_back(mode, caption);
    // The chooser mode is stored on the form before the hook is called.
    EXPECT_EQ(form_.chooser_mode(), mode);
  };
  c_.Command_run->click();
  c_.Choose_file_dest->click();
  c_.Choose_file_source->click();
  EXPECT_EQ(runs, 1);
  // The destination's chooser uses mode 1 and the source's mode 0, each with its own prompt.
  EXPECT_EQ(choices,
            (std::vector<std::pair<int, std::string>>{{1, "Выберите папку сохранения результата."},
                                                      {0, "Выберите файл для обработки."}}));
}

TEST_F(MainFormTest, HelpDisablesTheWindowOnlyWhenAHelpWindowOpens) {
  c_.Command_help->click();
  // With the form's initial hooks, a click leaves the window enabled.
  EXPECT_TRUE(form_.isEnabled());
  bool enabled_while_showing = true;
  form_.hooks().show_help = [&] { enabled_while_showing = form_.isEnabled(); };
  c_.Command_help->click();
  // Once a help hook is set, the window is disabled before the hook runs, and it stays disabled
  // after the hook returns.
  EXPECT_FALSE(enabled_while_showing);
  EXPECT_FALSE(form_.isEnabled());
}

TEST_F(MainFormTest, ReactionErrorsAreReportedUnderTheReactionsName) {
  form_.hooks().choose_file = [](std::int16_t, const std::string&) {
    throw platform::RunError(platform::ErrorNumber::kFileNotFound);
  };
  c_.Choose_file_source->click();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  // The form catches the exception thrown by the hook and shows one message. `rfind` at position 0
  // is a test that the message starts with this text: the reaction's name and error number 53.
  EXPECT_EQ(dialogs_.messages[0].rfind("Ошибка функции Choose_file_source_Click №53, '", 0), 0u);
  // The mode was set to the source's 0 before the hook threw.
  EXPECT_EQ(form_.chooser_mode(), 0);
}

TEST_F(MainFormTest, EnableMainFormEnablesTheWindowAndHidesTheCancelWindow) {
  form_.show();
  form_.setEnabled(false);
  form_.cancel_form().show();
  // The cancel window stays usable while the main window is disabled.
  EXPECT_TRUE(form_.cancel_form().Command_Cancel()->isEnabled());
  form_.Enable_Main_Form();
  EXPECT_TRUE(form_.isEnabled());
  EXPECT_TRUE(form_.cancel_form().isHidden());
  // Besides showing the window again, the call marks a cancel as requested.
  EXPECT_TRUE(form_.cancel_form().CancelRequested());
}

TEST_F(MainFormTest, ADisabledWindowRefusesToClose) {
  int unloads = 0;
  form_.hooks().unload = [&] { ++unloads; };
  form_.show();
  form_.setEnabled(false);
  // A disabled window rejects the close event: it stays visible and the unload hook does not run.
  EXPECT_FALSE(form_.close());
  EXPECT_TRUE(form_.isVisible());
  EXPECT_EQ(unloads, 0);
  form_.setEnabled(true);
  EXPECT_TRUE(form_.close());
  // Once enabled again, the close goes through and unload runs once.
  EXPECT_EQ(unloads, 1);
}

TEST_F(MainFormTest, IndicatorsShowWhatTheyAreGivenAndReadBack) {
  IndicatorView view;
  view.progress_bar = 42;
  view.progress_bar_aes = 7;
  view.percents = "42";
  view.time = "0:04:57";
  view.time_visible = true;
  view.time_tag = "297";
  view.stage_start_mark = 10;
  view.approximately_visible = true;
  view.elapsed = "13";
  view.check_visible = true;
  form_.ShowIndicators(view);
  // Every field given reads back equal, so nothing is lost between the view and the controls.
  EXPECT_EQ(form_.Indicators(), view);
  EXPECT_EQ(c_.ProgressBar->value(), 42);
  EXPECT_EQ(c_.Label_time->text().toStdString(), "0:04:57");
  EXPECT_FALSE(c_.Label_approximately->isHidden());
  // `elapsed` is stored in the timer's "Tag" property, not shown in a label.
  EXPECT_EQ(c_.Timer_Process->property("Tag").toString().toStdString(), "13");

  // Values outside the bars' range are held at its ends.
  view.progress_bar = 150;
  view.progress_bar_aes = -3;
  form_.ShowIndicators(view);
  // 150 is held at the bar's maximum of 100 and -3 at its minimum of 0.
  EXPECT_EQ(c_.ProgressBar->value(), 100);
  EXPECT_EQ(c_.ProgressBar_AES->value(), 0);
}

TEST_F(MainFormTest, TimerTicksCallTheTickHook) {
  int ticks = 0;
  form_.hooks().timer_tick = [&] { ++ticks; };
  // A short interval lets the real timer tick within the test.
  c_.Timer_Process->setInterval(1);
  // Waits up to 5 seconds for two ticks, so one stray tick is not enough to pass.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 5000));
}

}  // namespace
}  // namespace zelmar::main_form
