// Where a top-level window goes on the screens: the geometry rule every
// window of the program shares, free of any window system so it can be
// tested with made-up screens.
//
// All values are in one coordinate space, the window system's logical
// pixels of the virtual desktop (screens may lie at negative coordinates).
// A window is its client rectangle plus the frame the window manager draws
// around it (title bar included); "the whole window" means the frame.
#pragma once

#include <vector>

namespace zelmar::platform {

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ScreenRect&) const = default;
};

// The frame's thickness on each side of the client area.
struct FrameMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The frame rectangle of a client rectangle.
ScreenRect FrameOf(const ScreenRect& client, const FrameMargins& frame);

// The index into `available` of the screen that holds `rect`: the one that
// holds its centre, else the one it overlaps most, else the nearest one.
// -1 when `available` is empty.
int ScreenHolding(const ScreenRect& rect, const std::vector<ScreenRect>& available);

// The top-left corner for the frame `frame_rect` moved as little as possible
// so that it lies wholly inside `area`. A frame wider or taller than the
// area starts at its left or top edge, so the title bar and the left end
// stay reachable.
ScreenPoint MoveInside(const ScreenRect& frame_rect, const ScreenRect& area);

// Where to put the frame of a window with a client area of `width` x
// `height` and frame `frame` that opens over `owner_frame` (the whole owner
// window): centred over the owner, then moved inside the available area of
// the screen that holds the owner (`available`: each screen's area without
// panels). With no screens the centred place is returned as it is.
ScreenPoint PlaceOver(int width, int height, const FrameMargins& frame,
                      const ScreenRect& owner_frame, const std::vector<ScreenRect>& available);

// Where a window already standing at `client` (frame `frame`) goes so that
// it is wholly on the screen that holds it: unchanged when it is, moved
// inside otherwise.
ScreenPoint KeepOnScreen(const ScreenRect& client, const FrameMargins& frame,
                         const std::vector<ScreenRect>& available);

// Whether the frame of `client` lies wholly inside one of `available`.
bool FitsOnAScreen(const ScreenRect& client, const FrameMargins& frame,
                   const std::vector<ScreenRect>& available);

// Where a restored window goes: its frame at `saved_frame_position` when
// the whole window then fits on one screen; otherwise centred on screen
// `fallback` of `available` (the primary one) and moved inside it. With no
// screens the saved position stands.
ScreenPoint RestoredPosition(ScreenPoint saved_frame_position, int width, int height,
                             const FrameMargins& frame, const std::vector<ScreenRect>& available,
                             int fallback);

}  // namespace zelmar::platform
