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
#include <QScreen>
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

namespace zelmar {
namespace {

// The share of `bar`'s width that `window_image` (the bar's window as the
// screen shows it) paints in the highlight colour, along the bar's middle.
double FilledShare(const QImage& window_image, QProgressBar* bar) {
  const QRect area(bar->mapTo(bar->window(), QPoint(0, 0)), bar->size());
  const QColor highlight = bar->palette().color(QPalette::Active, QPalette::Highlight);
  const double scale = bar->devicePixelRatioF();
  int filled = 0;
  const int y = static_cast<int>((area.top() + area.height() / 2) * scale);
  for (int x = area.left(); x < area.right(); ++x) {
    const QColor pixel = window_image.pixelColor(static_cast<int>(x * scale), y);
    if (std::abs(pixel.hue() - highlight.hue()) < 20 && pixel.saturation() > 80) ++filled;
  }
  return static_cast<double>(filled) / area.width();
}

TEST_F(IndicatorPaletteTest, BothBarsShowTheirProgressOnScreenDuringARun) {
  // Method 3 arranges both bars, one above the other.
  c().Method_password->setChecked(true);
  c().Method_combo->setChecked(true);
  form().show();
  QCoreApplication::processEvents();
  form().setEnabled(false);
  // As a run moves them: a step at a time, the event loop in between.
  for (int percent = 1; percent <= 81; ++percent) {
    window->indicators().ProgressStep(engine::Bar::kSwap, percent, 100);
    if (percent <= 32) window->indicators().ProgressStep(engine::Bar::kCipher, percent, 100);
    QCoreApplication::processEvents();
  }
  // What the screen shows, not what a fresh rendering would.
  const QImage screen = form().screen()->grabWindow(form().winId()).toImage();
  EXPECT_NEAR(FilledShare(screen, c().ProgressBar), 0.81, 0.05);
  EXPECT_NEAR(FilledShare(screen, c().ProgressBar_AES), 0.32, 0.05);
  form().setEnabled(true);
  form().hide();
}

}  // namespace
}  // namespace zelmar
