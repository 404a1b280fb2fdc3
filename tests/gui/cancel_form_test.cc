/*
 * Checks the cancel window, where being hidden means a cancel was requested. Both the Отмена
 * button and the close box cancel by hiding it, and showing it again for the next run clears the
 * request. A press waiting in the event queue counts only after the event pump yields.
 */
#include "windows/cancel_form.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "platform/qt/qt_event_pump.h"

namespace zelmar::windows {
namespace {

TEST(CancelFormTest, HasItsCaptionAndButtonAndStartsHidden) {
  Cancel_form form;
  EXPECT_EQ(form.windowTitle().toStdString(), "Операция началась");
  EXPECT_EQ(form.objectName().toStdString(), "Cancel_form");
  auto* button = form.findChild<QPushButton*>("Command_Cancel");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text().toStdString(), "Отмена");
  EXPECT_TRUE(form.rect().contains(button->geometry()));
  EXPECT_TRUE(form.isHidden());
  // A form that was never shown already reports a cancel, since the request is read from its being
  // hidden.
  EXPECT_TRUE(form.CancelRequested());
  // Closing this window does not count as closing the application's last window.
  EXPECT_FALSE(form.testAttribute(Qt::WA_QuitOnClose));
}

TEST(CancelFormTest, ButtonHidesTheWindowAndSoRequestsCancel) {
  Cancel_form form;
  form.show();
  EXPECT_FALSE(form.CancelRequested());
  QTest::mouseClick(form.Command_Cancel(), Qt::LeftButton);
  EXPECT_TRUE(form.CancelRequested());
  form.Command_Cancel_Click();  // a second press changes nothing
  EXPECT_TRUE(form.CancelRequested());
  // The next run shows it again with no cancel left over.
  form.show();
  EXPECT_FALSE(form.CancelRequested());
  // The button stays enabled after a press, ready for the next run.
  EXPECT_TRUE(form.Command_Cancel()->isEnabled());
}

TEST(CancelFormTest, CloseBoxHidesTheWindowLikeTheButton) {
  Cancel_form form;
  form.show();
  EXPECT_TRUE(form.close());
  EXPECT_TRUE(form.CancelRequested());
  form.show();
  EXPECT_FALSE(form.CancelRequested());
}

TEST(CancelFormTest, PressDuringAJobIsSeenAfterTheNextYield) {
  Cancel_form form;
  platform::QtEventPump pump;
  form.show();
  // The press waits in the event queue until the job yields.
  QMetaObject::invokeMethod(form.Command_Cancel(), "click", Qt::QueuedConnection);
  EXPECT_FALSE(form.CancelRequested());
  pump.Yield();
  EXPECT_TRUE(form.CancelRequested());
}

}  // namespace
}  // namespace zelmar::windows
