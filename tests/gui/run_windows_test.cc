// What the user meets around a run: the strength line of the password box,
// the report's extra button, the wait for the cancel window, and the
// indicators of a disabled main window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <string>

#include "engine/indicator_state.h"
#include "engine/password_strength.h"
#include "gui_doubles.h"
#include "main_form/indicator_palette.h"
#include "main_window_fixture.h"
#include "platform/qt/input_box_dialog.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_event_pump.h"
#include "windows/cancel_form.h"

namespace zelmar {
namespace {

using ::testing::HasSubstr;
using testing::WhenModalOpens;

TEST(PasswordHintTest, TheLineUnderTheFieldFollowsTheTypedText) {
  platform::InputOptions options;
  options.masked = true;
  options.confirm = true;
  options.hint = engine::PasswordStrengthText;
  platform::InputBoxDialog box("p", "t", options);
  auto* hint = box.findChild<QLabel*>("Label_hint");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->text().isEmpty());  // nothing typed yet

  auto* field = box.findChild<QLineEdit*>("Text_input");
  QTest::keyClicks(field, "1234");
  EXPECT_THAT(hint->text().toStdString(), HasSubstr("меньше секунды"));

  // The longest line: the box grows to show it whole.
  box.show();
  field->setText(QString(40, QChar('x')) + "7Qz!");
  EXPECT_THAT(hint->text().toStdString(), HasSubstr("только первые 32 байта"));
  QCoreApplication::processEvents();
  EXPECT_GE(box.height(), box.layout()->totalHeightForWidth(box.width()));
  box.hide();

  // A mismatch empties the fields, and the line goes with the text.
  box.findChild<QLineEdit*>("Text_confirm")->setText("other");
  box.accept();
  EXPECT_TRUE(hint->text().isEmpty());

  // Without a hint there is no line at all.
  platform::InputBoxDialog plain("p", "t", {});
  EXPECT_EQ(plain.findChild<QLabel*>("Label_hint"), nullptr);
}

TEST(ReportBoxTest, TheActionButtonAnswersTrueAndOkFalse) {
  platform::QtDialogs dialogs;
  for (bool press_action : {true, false}) {
    SCOPED_TRACE(press_action);
    WhenModalOpens([press_action](QWidget* widget) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->text().toStdString(), "Готово.");
      auto* action = box->findChild<QPushButton*>("Command_action");
      ASSERT_NE(action, nullptr);
      EXPECT_EQ(action->text().toStdString(), "Открыть папку");
      EXPECT_NE(box->defaultButton(), action);  // Enter keeps meaning OK
      (press_action ? action : box->defaultButton())->click();
    });
    EXPECT_EQ(dialogs.MsgBoxWithAction("Готово.", "Открыть папку"), press_action);
  }
}

TEST(CancelWindowWaitTest, TheWaitEndsOnceTheWindowIsOnTheScreen) {
  windows::Cancel_form cancel;
  platform::QtEventPump pump;
  cancel.show();
  pump.WaitUntil([&cancel] { return cancel.IsOnScreen(); }, std::chrono::milliseconds(5000));
  EXPECT_TRUE(cancel.IsOnScreen());
  cancel.hide();
  EXPECT_FALSE(cancel.IsOnScreen());
}

TEST(CancelWindowWaitTest, AConditionThatNeverHoldsEndsTheWaitAtTheBound) {
  platform::QtEventPump pump;
  int asked = 0;
  pump.WaitUntil(
      [&asked] {
        ++asked;
        return false;
      },
      std::chrono::milliseconds(30));
  EXPECT_GE(asked, 1);
}

class IndicatorPaletteTest : public testing::MainWindowFixture {
 protected:
  // Each widget as painted now.
  static std::vector<QImage> Paint(const std::vector<QWidget*>& widgets) {
    std::vector<QImage> images;
    for (QWidget* widget : widgets) images.push_back(widget->grab().toImage());
    return images;
  }
};

TEST_F(IndicatorPaletteTest, IndicatorsLookTheSameWhileARunDisablesTheWindow) {
  window->indicators().ProgressStep(engine::Bar::kSwap, 50, 100);
  window->indicators().ProgressStep(engine::Bar::kCipher, 37, 100);
  const std::vector<QWidget*> indicators = main_form::IndicatorWidgets(form());
  // A field of the request, which should fade: proof that the style paints
  // disabled widgets differently at all.
  const std::vector<QWidget*> request = {c().Label_file_source};
  const std::vector<QImage> enabled = Paint(indicators);
  const std::vector<QImage> request_enabled = Paint(request);

  form().setEnabled(false);
  EXPECT_EQ(Paint(indicators), enabled);
  EXPECT_NE(Paint(request), request_enabled);
  form().setEnabled(true);
}

TEST_F(IndicatorPaletteTest, ANewPaletteReachesTheIndicatorsDisabledGroupToo) {
  const QPalette saved = QApplication::palette();
  QPalette dark(QColor(0x30, 0x30, 0x30));
  dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
  QApplication::setPalette(dark);
  QCoreApplication::processEvents();  // the change is delivered as events
  for (QWidget* widget : main_form::IndicatorWidgets(form())) {
    SCOPED_TRACE(widget->objectName().toStdString());
    const QPalette& used = widget->palette();
    EXPECT_EQ(used.color(QPalette::Disabled, QPalette::WindowText),
              used.color(QPalette::Active, QPalette::WindowText));
    EXPECT_EQ(used.color(QPalette::Disabled, QPalette::Highlight),
              form().palette().color(QPalette::Active, QPalette::Highlight));
    // Label_check keeps the highlight colour the window gave its text.
    EXPECT_EQ(
        used.color(QPalette::Active, QPalette::WindowText),
        widget == c().Label_check ? saved.color(QPalette::Highlight) : QColor(0xee, 0xee, 0xee));
  }
  QApplication::setPalette(saved);
  QCoreApplication::processEvents();
}

}  // namespace
}  // namespace zelmar
