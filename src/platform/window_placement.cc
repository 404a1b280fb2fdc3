/*
 * Computes window positions over a list of screen rectangles: which screen holds a window (by
 * centre, then overlap, then distance), how to move a frame inside a screen, where to centre a
 * window over its owner and where a restored window goes. The public functions first turn a client
 * rectangle or size plus margins into a frame rectangle, then pick a screen with ScreenHolding and
 * move the frame into it with MoveInside, one axis at a time. Areas and squared distances are
 * computed in 64 bits.
 */
#include "platform/window_placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zelmar::platform {
namespace {

// Intersection width and height; if either is 0 or less there is no overlap and the result is 0.
// The product is 64-bit because two screen-sized extents multiplied can exceed int.
std::int64_t Overlap(const ScreenRect& a, const ScreenRect& b) {
  const std::int64_t w = std::int64_t{std::min(a.x + a.width, b.x + b.width)} - std::max(a.x, b.x);
  const std::int64_t h =
      std::int64_t{std::min(a.y + a.height, b.y + b.height)} - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// Half-open: the right and bottom edges lie outside, so a point on a shared border counts for the
// screen to its right or below.
bool Contains(const ScreenRect& area, int x, int y) {
  return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
}

bool ContainsRect(const ScreenRect& area, const ScreenRect& rect) {
  return rect.x >= area.x && rect.y >= area.y && rect.x + rect.width <= area.x + area.width &&
         rect.y + rect.height <= area.y + area.height;
}

// Squared distance from the point to the nearest point of `area`.
std::int64_t DistanceSquared(const ScreenRect& area, int x, int y) {
  // dx is the gap before the left edge, the gap past the last column (x + width - 1), or 0 inside.
  // For area x 0, width 100 and point x 150, dx = 150 - 99 = 51.
  const std::int64_t dx = std::max(
      {std::int64_t{area.x} - x, std::int64_t{0}, std::int64_t{x} - (area.x + area.width - 1)});
  const std::int64_t dy = std::max(
      {std::int64_t{area.y} - y, std::int64_t{0}, std::int64_t{y} - (area.y + area.height - 1)});
  return dx * dx + dy * dy;
}

int Clamp(int start, int length, int area_start, int area_length) {
  // A window at least as long as the area starts at the area's start; otherwise it is clamped to
  // the range that keeps it whole. Example: area start 0, length 1920, window start 1800, length
  // 300: the upper bound is 1620, so the result is 1620.
  if (length >= area_length) return area_start;
  return std::clamp(start, area_start, area_start + area_length - length);
}

ScreenRect FrameAt(ScreenPoint position, int width, int height, const FrameMargins& frame) {
  return {position.x, position.y, width + frame.left + frame.right,
          height + frame.top + frame.bottom};
}

}  // namespace

ScreenRect FrameOf(const ScreenRect& client, const FrameMargins& frame) {
  return {client.x - frame.left, client.y - frame.top, client.width + frame.left + frame.right,
          client.height + frame.top + frame.bottom};
}

int ScreenHolding(const ScreenRect& rect, const std::vector<ScreenRect>& available) {
  if (available.empty()) return -1;
  // The centre uses integer division; the first screen that contains it wins.
  const int cx = rect.x + rect.width / 2;
  const int cy = rect.y + rect.height / 2;
  for (std::size_t i = 0; i < available.size(); ++i)
    if (Contains(available[i], cx, cy)) return static_cast<int>(i);
  int best = -1;
  std::int64_t best_overlap = 0;
  for (std::size_t i = 0; i < available.size(); ++i) {
    const std::int64_t overlap = Overlap(rect, available[i]);
    // Strict comparison: on a tie the lower index stays, and a screen with zero overlap is never
    // chosen here.
    if (overlap > best_overlap) {
      best_overlap = overlap;
      best = static_cast<int>(i);
    }
  }
  if (best >= 0) return best;
  // Reached only when the rectangle overlaps no screen; the screen nearest its centre wins, the
  // first one on ties.
  std::int64_t best_distance = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < available.size(); ++i) {
    const std::int64_t distance = DistanceSquared(available[i], cx, cy);
    if (distance < best_distance) {
      best_distance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

ScreenPoint MoveInside(const ScreenRect& frame_rect, const ScreenRect& area) {
  return {Clamp(frame_rect.x, frame_rect.width, area.x, area.width),
          Clamp(frame_rect.y, frame_rect.height, area.y, area.height)};
}

ScreenPoint PlaceOver(int width, int height, const FrameMargins& frame,
                      const ScreenRect& owner_frame, const std::vector<ScreenRect>& available) {
  ScreenRect placed = FrameAt({}, width, height, frame);
  // A window wider than its owner gets a position left of the owner. Example: owner x 100 and
  // width 800 with frame width 400 give x = 100 + 200 = 300.
  placed.x = owner_frame.x + (owner_frame.width - placed.width) / 2;
  placed.y = owner_frame.y + (owner_frame.height - placed.height) / 2;
  // The screen is the one that holds the owner, not the new window.
  const int screen = ScreenHolding(owner_frame, available);
  if (screen < 0) return {placed.x, placed.y};
  return MoveInside(placed, available[static_cast<std::size_t>(screen)]);
}

ScreenPoint KeepOnScreen(const ScreenRect& client, const FrameMargins& frame,
                         const std::vector<ScreenRect>& available) {
  const ScreenRect whole = FrameOf(client, frame);
  const int screen = ScreenHolding(whole, available);
  if (screen < 0) return {whole.x, whole.y};
  // A frame already inside keeps its own corner, because Clamp leaves in-range values unchanged.
  return MoveInside(whole, available[static_cast<std::size_t>(screen)]);
}

bool FitsOnAScreen(const ScreenRect& client, const FrameMargins& frame,
                   const std::vector<ScreenRect>& available) {
  const ScreenRect whole = FrameOf(client, frame);
  // The frame must lie inside a single screen; a frame that spans two adjacent screens does not
  // fit.
  return std::any_of(available.begin(), available.end(),
                     [&whole](const ScreenRect& area) { return ContainsRect(area, whole); });
}

ScreenPoint RestoredPosition(ScreenPoint saved_frame_position, int width, int height,
                             const FrameMargins& frame, const std::vector<ScreenRect>& available,
                             int fallback) {
  if (available.empty()) return saved_frame_position;
  // Adding the left and top margins rebuilds the client rectangle, so FrameOf gives back the saved
  // corner.
  const ScreenRect saved_client{saved_frame_position.x + frame.left,
                                saved_frame_position.y + frame.top, width, height};
  if (FitsOnAScreen(saved_client, frame, available)) return saved_frame_position;
  // A fallback that is negative or out of range selects screen 0.
  const std::size_t index = fallback >= 0 && static_cast<std::size_t>(fallback) < available.size()
                                ? static_cast<std::size_t>(fallback)
                                : 0;
  // The screen serves as both owner and only available area, so the window is centred on that
  // screen and moved inside it.
  return PlaceOver(width, height, frame, available[index], {available[index]});
}

}  // namespace zelmar::platform
