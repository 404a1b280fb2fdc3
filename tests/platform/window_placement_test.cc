#include "platform/window_placement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace zelmar::platform {
namespace {

// A typical window-manager frame: thin borders, a title bar on top.
constexpr FrameMargins kFrame{4, 24, 4, 8};
constexpr ScreenRect k1024{0, 0, 1024, 768};
// The same 1024x768 screen with every size doubled, in logical pixels.
constexpr ScreenRect kScale2{0, 0, 512, 384};
// 1920x1080 with a panel of 32 pixels along the top.
constexpr ScreenRect kPanelTop{0, 32, 1920, 1048};
// A second screen to the left of the primary one.
constexpr ScreenRect kLeftScreen{-1280, 0, 1280, 1024};

struct PlaceCase {
  std::string name;
  int width, height;
  ScreenRect owner_frame;
  std::vector<ScreenRect> available;
  ScreenPoint expected;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class PlaceOverTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceOverTest, CentresOverTheOwnerAndKeepsTheFrameOnItsScreen) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(PlaceOver(c.width, c.height, kFrame, c.owner_frame, c.available), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceOverTest,
    ::testing::Values(
        // 400x300 client = 408x332 frame, centred over a 600x400 owner at 100,100.
        PlaceCase{"centred", 400, 300, {100, 100, 600, 400}, {k1024}, {196, 134}},
        // Owner at the top-left corner: the title bar would be above the screen.
        PlaceCase{"owner_at_corner", 400, 300, {0, 0, 200, 100}, {k1024}, {0, 0}},
        // Owner half off the bottom-right: pulled back inside.
        PlaceCase{"owner_off_bottom_right", 400, 300, {900, 700, 300, 200}, {k1024}, {616, 436}},
        // Larger than the scaled screen: the title bar and left end stay on it.
        PlaceCase{"scale_2_too_large", 682, 394, {0, 0, 500, 300}, {kScale2}, {0, 0}},
        // Wider only: left edge on the screen, centred down.
        PlaceCase{"scale_2_too_wide", 600, 200, {0, 0, 512, 384}, {kScale2}, {0, 76}},
        // Kept below a panel.
        PlaceCase{"below_panel", 400, 300, {800, 0, 300, 100}, {kPanelTop}, {746, 32}},
        // The owner on a screen at negative coordinates, a little over its
        // left edge: the window stays on that screen, inside it.
        PlaceCase{
            "left_screen", 400, 300, {-1300, 10, 600, 400}, {k1024, kLeftScreen}, {-1204, 44}},
        PlaceCase{
            "left_screen_edge", 400, 300, {-1500, 10, 600, 400}, {k1024, kLeftScreen}, {-1280, 44}},
        // The owner on the second screen of two side by side.
        PlaceCase{"second_screen",
                  400,
                  300,
                  {1500, 300, 600, 400},
                  {k1024, {1024, 0, 1280, 1024}},
                  {1596, 334}},
        // No screen known: centred, nothing else.
        PlaceCase{"no_screen", 400, 300, {-500, -500, 200, 100}, {}, {-604, -616}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

struct RestoreCase {
  std::string name;
  ScreenPoint saved;
  std::vector<ScreenRect> available;
  ScreenPoint expected;
};

void PrintTo(const RestoreCase& c, std::ostream* out) { *out << c.name; }

class RestoredPositionTest : public ::testing::TestWithParam<RestoreCase> {};

// A 520x600 window (528x632 with its frame).
TEST_P(RestoredPositionTest, AppliesTheSavedPlaceOnlyWhenTheWholeWindowFits) {
  const RestoreCase& c = GetParam();
  EXPECT_EQ(RestoredPosition(c.saved, 520, 600, kFrame, c.available, 0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestoredPositionTest,
    ::testing::Values(
        RestoreCase{"fits", {100, 50}, {k1024}, {100, 50}},
        RestoreCase{"fits_exactly_at_the_corner", {496, 136}, {k1024}, {496, 136}},
        // Saved on a 1920x1080 screen, restored on 1024x768: centred.
        RestoreCase{"from_a_larger_screen", {1300, 400}, {k1024}, {248, 68}},
        // One pixel too far: the frame would cross the edge.
        RestoreCase{"one_pixel_over", {497, 136}, {k1024}, {248, 68}},
        RestoreCase{"negative_without_a_screen_there", {-200, -30}, {k1024}, {248, 68}},
        RestoreCase{"negative_on_a_left_screen", {-900, 100}, {k1024, kLeftScreen}, {-900, 100}},
        // Across the border of two screens: not wholly on either.
        RestoreCase{"across_two_screens", {-300, 100}, {k1024, kLeftScreen}, {248, 68}},
        // Too large for the scaled screen: at its top-left corner.
        RestoreCase{"scale_2", {10, 10}, {kScale2}, {0, 0}},
        RestoreCase{"no_screen", {-5000, 7}, {}, {-5000, 7}}),
    [](const ::testing::TestParamInfo<RestoreCase>& info) { return info.param.name; });

TEST(KeepOnScreenTest, LeavesAWindowOnScreenAndPullsOneBackThatIsNot) {
  // Client at 4,24: the frame's corner is the screen's corner.
  EXPECT_EQ(KeepOnScreen({4, 24, 300, 200}, kFrame, {k1024}), (ScreenPoint{0, 0}));
  // Client at 0,0: the title bar is above the screen.
  EXPECT_EQ(KeepOnScreen({0, 0, 300, 200}, kFrame, {k1024}), (ScreenPoint{0, 0}));
  EXPECT_EQ(KeepOnScreen({100, 100, 300, 200}, kFrame, {k1024}), (ScreenPoint{96, 76}));
  // Mostly on the left screen: kept there.
  EXPECT_EQ(KeepOnScreen({-250, 100, 300, 200}, kFrame, {k1024, kLeftScreen}),
            (ScreenPoint{-308, 76}));
}

TEST(ScreenHoldingTest, CentreThenOverlapThenNearest) {
  const std::vector<ScreenRect> two{k1024, {1024, 0, 1280, 1024}};
  EXPECT_EQ(ScreenHolding({900, 0, 300, 100}, two), 1);      // centre at 1050
  EXPECT_EQ(ScreenHolding({2000, 1000, 800, 100}, two), 1);  // centre off both, overlaps 2nd
  EXPECT_EQ(ScreenHolding({-900, 300, 100, 100}, two), 0);   // off both, nearest 1st
  EXPECT_EQ(ScreenHolding({0, 0, 1, 1}, {}), -1);
  EXPECT_FALSE(FitsOnAScreen({0, 0, 100, 100}, kFrame, {}));
}

}  // namespace
}  // namespace zelmar::platform
