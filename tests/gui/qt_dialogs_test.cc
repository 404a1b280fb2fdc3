/*
 * Tests the Qt dialog service by answering each real modal box from inside it. Each test first
 * hands WhenModalOpens a callback that receives the opened box, finds its widgets by object name,
 * checks them and then types into them or presses a button. Only after that does the test make the
 * blocking dialog call and check the value it returned. The helpers Field, Type and Press find
 * children by those names. The masked-input test builds an InputBoxDialog directly, because it
 * needs no modal loop.
 */
#include "platform/qt/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "gui_doubles.h"
#include "platform/qt/input_box_dialog.h"

namespace zelmar::platform {
namespace {

using testing::WhenModalOpens;

// Returns nullptr when the box has no line edit of that name, which lets a test show that a field
// was never created.
QLineEdit* Field(QWidget* box, const char* name) { return box->findChild<QLineEdit*>(name); }

void Type(QWidget* box, const char* field, const char* text) {
  QLineEdit* edit = Field(box, field);
  ASSERT_NE(edit, nullptr) << field;
  // keyClicks sends one key event per character, so the text arrives the way typing would deliver
  // it. The UTF-8 conversion keeps the Cyrillic literals intact.
  QTest::keyClicks(edit, QString::fromUtf8(text));
}

void Press(QWidget* box, const char* button) {
  auto* push = box->findChild<QPushButton*>(button);
  ASSERT_NE(push, nullptr) << button;
  push->click();
}

TEST(QtDialogsTest, InputBoxShowsPromptAndTitleAndReturnsTheTypedText) {
  QtDialogs dialogs;
  WhenModalOpens([](QWidget* box) {
    EXPECT_EQ(box->windowTitle().toStdString(), "Заголовок");
    // The prompt's "<b>" must come back unchanged in the label's text.
    EXPECT_EQ(box->findChild<QLabel*>("Label_prompt")->text().toStdString(), "Подсказка <b>");
    EXPECT_TRUE(Field(box, "Text_input")->text().isEmpty());
    EXPECT_EQ(Field(box, "Text_input")->echoMode(), QLineEdit::Normal);
    // Without the confirm option the box has no confirmation field at all.
    EXPECT_EQ(Field(box, "Text_confirm"), nullptr);
    Type(box, "Text_input", "parol 1");
    Press(box, "Command_OK");
  });
  EXPECT_EQ(dialogs.InputBox("Подсказка <b>", "Заголовок"), "parol 1");
}

TEST(QtDialogsTest, CancelledInputBoxReturnsEmptyText) {
  QtDialogs dialogs;
  WhenModalOpens([](QWidget* box) {
    Type(box, "Text_input", "typed");
    Press(box, "Command_Cancel");
  });
  // Cancel gives an empty string even though text had already been typed.
  EXPECT_EQ(dialogs.InputBox("p", "t", {.masked = true, .confirm = true}), "");
}

TEST(QtDialogsTest, MaskedInputCanBeShown) {
  InputBoxDialog box("p", "t", {.masked = true, .confirm = true});
  EXPECT_EQ(Field(&box, "Text_input")->echoMode(), QLineEdit::Password);
  EXPECT_EQ(Field(&box, "Text_confirm")->echoMode(), QLineEdit::Password);
  // One click on Check_show switches both fields from Password to Normal together.
  box.findChild<QCheckBox*>("Check_show")->click();
  EXPECT_EQ(Field(&box, "Text_input")->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(Field(&box, "Text_confirm")->echoMode(), QLineEdit::Normal);
}

TEST(QtDialogsTest, ConfirmedInputRefusesAMismatchAndLetsTheUserTypeAgain) {
  QtDialogs dialogs;
  WhenModalOpens([](QWidget* box) {
    auto* mismatch = box->findChild<QLabel*>("Label_mismatch");
    ASSERT_NE(mismatch, nullptr);
    EXPECT_TRUE(mismatch->isHidden());
    Type(box, "Text_input", "secret");
    // The two entries differ only in the case of their last letter, so the comparison must be
    // case-sensitive.
    Type(box, "Text_confirm", "secreT");
    Press(box, "Command_OK");
    // Still open, both fields cleared, the reason shown.
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(mismatch->isHidden());
    EXPECT_EQ(mismatch->text().toStdString(), InputBoxDialog::kMismatchText);
    EXPECT_TRUE(Field(box, "Text_input")->text().isEmpty());
    EXPECT_TRUE(Field(box, "Text_confirm")->text().isEmpty());
    Type(box, "Text_input", "secret");
    Type(box, "Text_confirm", "secret");
    Press(box, "Command_OK");
  });
  EXPECT_EQ(dialogs.InputBox("p", "t", {.masked = true, .confirm = true}), "secret");
}

TEST(QtDialogsTest, MessageBoxHasNoIconTheAppTitleAndOnlyOk) {
  QtDialogs dialogs;
  WhenModalOpens([](QWidget* widget) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    ASSERT_NE(box, nullptr);
    // PlainText format is why the "<i>a</i>" markup in the message must appear literally.
    EXPECT_EQ(box->windowTitle().toStdString(), kAppTitle);
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text().toStdString(), "Файл <i>a</i> не найден");
    ASSERT_EQ(box->buttons().size(), 1);
    box->buttons()[0]->click();
  });
  dialogs.MsgBox("Файл <i>a</i> не найден");
}

// One way of answering the yes/no box, with its name for the trace and the value AskYesNo must
// then return.
struct YesNoCase {
  const char* name;
  std::function<void(QMessageBox*)> answer;
  bool expected;
};

TEST(QtDialogsTest, YesNoBoxDefaultsToYes) {
  const YesNoCase cases[] = {
      {"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, true},
      {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
      {"No",
       [](QMessageBox* box) {
         for (QAbstractButton* button : box->buttons()) {
           // Clicks whichever button reads "Нет", whatever its position in the button list.
           if (button->text() == "Нет") button->click();
         }
       },
       false},
  };
  QtDialogs dialogs;
  for (const YesNoCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Capturing the case by reference is enough, because AskYesNo on the next statement returns
    // before this iteration ends.
    WhenModalOpens([&test](QWidget* widget) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      ASSERT_NE(box, nullptr);
      // Return presses the default button, so the Enter case returns true only because "Да" is the
      // default.
      EXPECT_EQ(box->defaultButton()->text().toStdString(), "Да");
      EXPECT_EQ(box->buttons().size(), 2);
      test.answer(box);
    });
    EXPECT_EQ(dialogs.AskYesNo("Перезаписать?"), test.expected);
  }
}

}  // namespace
}  // namespace zelmar::platform
