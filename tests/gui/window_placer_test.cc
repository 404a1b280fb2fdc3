// Windows, message boxes and dialogs as they open: over their owner, wholly
// on its screen, and wide enough for their titles.
#include "platform/qt/window_placer.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>

#include "gui_doubles.h"
#include "platform/qt/input_box_dialog.h"
#include "platform/qt/qt_dialogs.h"
#include "windows/cancel_form.h"

namespace zelmar::platform {
namespace {

using testing::WhenModalOpens;

// Every placement check measures against the primary screen's available geometry, the desktop area
// left over after reserved parts such as panels.
QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The main window stand-in, shown at `place` and active.
class Owner {
 public:
  // The owner is shown at `place` and must become active before a test opens anything over it; a
  // failed wait is reported, but the test still goes on with the owner wherever it is.
  explicit Owner(QRect place) {
    window_.setWindowTitle("Owner");
    window_.setGeometry(place);
    window_.show();
    window_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
  }
  QWidget& window() { return window_; }

 private:
  QWidget window_;
};

// What every placed window must show: its frame on the screen, its title's
// width, and its middle over the owner's as far as the screen allows.
void ExpectPlaced(QWidget& window, QWidget& owner) {
  // Names failures after the placed window's title, so a failure in a parameterised run shows
  // which box it came from.
  SCOPED_TRACE(window.windowTitle().toStdString());
  const QRect frame = window.frameGeometry();
  // The frame geometry includes the window decorations, so the title bar must be inside the
  // available area too; on failure the streamed top-left corner shows where it went.
  EXPECT_TRUE(Available().contains(frame)) << frame.x() << "," << frame.y();
  // The client width, not the frame width, is compared against what TitleWidthNeeded asks for this
  // window.
  EXPECT_GE(window.width(), TitleWidthNeeded(window));
  const QRect owner_frame = owner.frameGeometry();
  // `centred` is where the frame would sit with its centre exactly on the owner's frame centre;
  // with an owner frame centred at (600, 500) and a 200 × 100 frame, its top-left is (500, 450).
  const QRect centred(owner_frame.center() - QPoint(frame.width() / 2, frame.height() / 2),
                      frame.size());
  // Centring is only required when the centred frame would fit on the screen; otherwise only the
  // containment check above applies. The 4-pixel Manhattan tolerance absorbs rounding from halving
  // odd sizes.
  if (Available().contains(centred)) {
    EXPECT_LE((frame.center() - owner_frame.center()).manhattanLength(), 4);
  }
}

// One owner placement: `name` becomes the test's suffix, and `owner` is the client geometry given
// to the owner window.
struct Row {
  const char* name;
  QRect owner;
};

// Lets gtest print a row by its name in failure messages instead of dumping its bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class WindowPlacerTest : public ::testing::TestWithParam<Row> {};

// `seen` proves the callback ran, so the placement checks were not silently skipped; closing the
// box ends its modal loop, so MsgBox returns.
TEST_P(WindowPlacerTest, MessageBoxOpensOverItsOwnerWideEnoughForItsTitle) {
  Owner owner(GetParam().owner);
  QtDialogs dialogs;
  bool seen = false;
  WhenModalOpens([&](QWidget* box) {
    seen = true;
    ExpectPlaced(*box, owner.window());
    box->close();
  });
  dialogs.MsgBox("OK?");
  EXPECT_TRUE(seen);
}

TEST_P(WindowPlacerTest, InputBoxOpensOverItsOwnerWideEnoughForItsTitle) {
  Owner owner(GetParam().owner);
  QtDialogs dialogs;
  bool seen = false;
  WhenModalOpens([&](QWidget* box) {
    seen = true;
    ExpectPlaced(*box, owner.window());
    box->close();
  });
  // The hint function makes the box carry its hint line, so its height counts when the box is
  // sized and placed.
  dialogs.InputBox("Пароль:", "Введите пароль для кодирования выбранного документа.",
                   {.masked = true, .confirm = true, .hint = [](const std::string&) {
                      return std::string("Подсказка");
                    }});
  EXPECT_TRUE(seen);
}

// The width is taken before show(), so the check below proves that showing widened the window, and
// that the cancel button was kept centred within 2 pixels after the widening.
TEST_P(WindowPlacerTest, CancelWindowOpensOverItsOwnerWithItsButtonInTheMiddle) {
  Owner owner(GetParam().owner);
  windows::Cancel_form cancel(&owner.window());
  const int narrow = cancel.width();
  cancel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&cancel));
  ExpectPlaced(cancel, owner.window());
  EXPECT_GT(cancel.width(), narrow);
  EXPECT_NEAR(cancel.Command_Cancel()->geometry().center().x(), cancel.rect().center().x(), 2);
}

INSTANTIATE_TEST_SUITE_P(Owners, WindowPlacerTest,
                         ::testing::Values(Row{"in_the_middle", {300, 300, 600, 400}},
                                           // Centred over it, a box would start above the screen.
                                           Row{"at_the_top_left_corner", {0, 0, 120, 40}},
                                           Row{"at_the_bottom_right_corner", {1180, 990, 100, 30}}),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           // gtest builds each instance's name from the row name, so names must
                           // stay valid identifiers such as "in_the_middle".
                           return std::string(info.param.name);
                         });

// A window larger than the available area can't fit whole; its frame's top-left must be pinned to
// the area's top-left so that its title bar stays reachable.
TEST(WindowPlacerTest, WindowLargerThanTheScreenKeepsItsTitleBarOnIt) {
  Owner owner({100, 100, 300, 200});
  QWidget big;
  big.setWindowTitle("Big");
  big.setFixedSize(Available().width() + 300, Available().height() + 200);
  WindowPlacer::Watch(&big);
  big.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&big));
  EXPECT_EQ(big.frameGeometry().topLeft(), Available().topLeft());
}

// Once the window has settled, a move of the user's is left alone.
TEST(WindowPlacerTest, LeavesAMoveOfTheUsersAlone) {
  Owner owner({300, 300, 600, 400});
  QWidget window;
  window.setWindowTitle("Window");
  window.resize(200, 100);
  WindowPlacer::Watch(&window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ExpectPlaced(window, owner.window());
  // The placer may still adjust the window for up to 10 s; moving it before Settling turns false
  // could be undone, and the test would then be measuring the placer rather than the user's move.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !WindowPlacer::Settling(window); }, 10000));
  window.move(20, 30);
  // The 50 ms wait gives the placer a chance to react to the move before its position is checked.
  QTest::qWait(50);
  EXPECT_EQ(window.pos(), QPoint(20, 30));
}

}  // namespace
}  // namespace zelmar::platform
