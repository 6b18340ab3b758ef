#include "screen/video.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/cp437.h"

namespace tillora::ui {
namespace {

using con::ScreenBuffer;

constexpr int kLastRow = ScreenBuffer::kRows - 1;
constexpr int kLastCol = ScreenBuffer::kCols - 1;
// Coordinates are held within this distance of the screen, so that no
// arithmetic on them overflows and no loop runs long over cells that are not
// there.
constexpr int kFar = 1000;
// The pause after one animation step. The old busy loops stood for a brief
// visible effect; a box of any size opens or closes in well under 0.1 s.
constexpr int kStepMillis = 2;

int Near(int v) {
  return std::clamp(v, -kFar, kFar);
}

struct Frame {
  std::array<uint8_t, 8> edge;  // top-left, top, top-right, right, bottom-right, bottom,
                                // bottom-left, left
  std::optional<uint8_t> fill;
};

Frame FrameOf(std::string_view text) {
  static const std::string kDefault = Cp437("┌─┐│┘─└│ ");
  if (text.empty()) text = kDefault;
  Frame f;
  for (size_t i = 0; i < f.edge.size(); ++i) {
    f.edge[i] = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
  }
  if (text.size() > 8) f.fill = static_cast<uint8_t>(text[8]);
  return f;
}

uint8_t Attr(int attr) {
  return static_cast<uint8_t>(attr & 0xFF);
}

// Writes `ch` in `attr` over row `row`, columns from-to, clipped; true when a
// cell on the screen was written.
bool PutRow(ScreenBuffer& s, int row, int from, int to, uint8_t ch, uint8_t attr) {
  if (row < 0 || row > kLastRow) return false;
  from = std::max(from, 0);
  to = std::min(to, kLastCol);
  for (int c = from; c <= to; ++c) s.at(row, c) = con::Cell{ch, attr};
  return from <= to;
}

bool PutCol(ScreenBuffer& s, int col, int from, int to, uint8_t ch, uint8_t attr) {
  if (col < 0 || col > kLastCol) return false;
  from = std::max(from, 0);
  to = std::min(to, kLastRow);
  for (int r = from; r <= to; ++r) s.at(r, col) = con::Cell{ch, attr};
  return from <= to;
}

void PaintRow(ScreenBuffer& s, int row, int from, int to, uint8_t attr) {
  if (row < 0 || row > kLastRow) return;
  for (int c = std::max(from, 0); c <= std::min(to, kLastCol); ++c) s.at(row, c).attr = attr;
}

void PaintCol(ScreenBuffer& s, int col, int from, int to, uint8_t attr) {
  if (col < 0 || col > kLastCol) return;
  for (int r = std::max(from, 0); r <= std::min(to, kLastRow); ++r) s.at(r, col).attr = attr;
}

// Corners, then the edges between them.
void DrawFrame(ScreenBuffer& s, int t, int l, int b, int r, const Frame& f, uint8_t attr) {
  s.Put(t, l, f.edge[0], attr);
  s.Put(t, r, f.edge[2], attr);
  s.Put(b, l, f.edge[6], attr);
  s.Put(b, r, f.edge[4], attr);
  if (r - l >= 2) {
    PutRow(s, t, l + 1, r - 1, f.edge[1], attr);
    PutRow(s, b, l + 1, r - 1, f.edge[5], attr);
  }
  if (b - t >= 2) {
    PutCol(s, r, t + 1, b - 1, f.edge[3], attr);
    PutCol(s, l, t + 1, b - 1, f.edge[7], attr);
  }
}

void DrawShadow(ScreenBuffer& s, int t, int l, int b, int r, int pos, int shadow_attr) {
  uint8_t a = Attr(shadow_attr < 0 ? 7 : shadow_attr);
  switch (pos) {
    case 1:
      PaintCol(s, l - 1, t + 1, b + 1, a);
      PaintRow(s, b + 1, l, r - 1, a);
      break;
    case 3:
      PaintCol(s, r + 1, t + 1, b + 1, a);
      PaintRow(s, b + 1, l + 1, r + 1, a);
      break;
    case 7:
      PaintRow(s, t - 1, l - 1, r - 1, a);
      PaintCol(s, l - 1, t, b - 1, a);
      break;
    case 9:
      PaintRow(s, t - 1, l + 1, r + 1, a);
      PaintCol(s, r + 1, t, b - 1, a);
      break;
    default:
      break;
  }
}

// The four edges of a rectangle in one character; true when any cell of them
// is on the screen.
bool DrawEdges(ScreenBuffer& s, int t, int l, int b, int r, uint8_t ch, uint8_t attr) {
  bool drew = PutRow(s, t, l, r, ch, attr);
  drew |= PutRow(s, b, l, r, ch, attr);
  drew |= PutCol(s, l, t, b, ch, attr);
  drew |= PutCol(s, r, t, b, ch, attr);
  return drew;
}

}  // namespace

void ATT(con::Console& con, int top, int left, int bottom, int right, int attr,
         std::optional<std::string_view> fill) {
  if (bottom < top || right < left) return;
  if (!con::ClipToScreen(&top, &left, &bottom, &right)) return;
  ScreenBuffer& s = con.screen();
  uint8_t a = Attr(attr);
  bool with_char = fill.has_value() && !fill->empty();
  uint8_t ch = with_char ? static_cast<uint8_t>(fill->front()) : 0;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      if (with_char) {
        s.at(r, c) = con::Cell{ch, a};
      } else {
        s.at(r, c).attr = a;
      }
    }
  }
}

void PRNT(con::Console& con, int row, int col, std::string_view text, int attr) {
  con.screen().Text(row, Near(col), text, Attr(attr));
}

void BXX(con::Console& con, int top, int left, int bottom, int right, int attr, int shadow_pos,
         int shadow_attr, std::string_view frame) {
  int t = Near(top), l = Near(left), b = Near(bottom), r = Near(right);
  ScreenBuffer& s = con.screen();
  Frame f = FrameOf(frame);
  uint8_t a = Attr(attr);
  DrawFrame(s, t, l, b, r, f, a);
  if (b - t >= 2 && f.fill) {
    for (int row = t + 1; row <= b - 1; ++row) PutRow(s, row, l + 1, r - 1, *f.fill, a);
  }
  DrawShadow(s, t, l, b, r, shadow_pos, shadow_attr);
}

void BringIntoScreen(int* top, int* left, int* bottom, int* right) {
  *top = Near(*top);
  *left = Near(*left);
  *bottom = Near(*bottom);
  *right = Near(*right);
  if (*top > kLastRow) *top = 0;
  if (*left > kLastCol) *left = 0;
  if (*bottom > kLastRow || *bottom < *top) *bottom = kLastRow;
  if (*right > kLastCol || *right < *left) *right = kLastCol;
}

void XBXX(con::Console& con, int top, int left, int bottom, int right, int attr, int shadow_pos,
          int shadow_attr, std::string_view frame, int delay) {
  int t = top, l = left, b = bottom, r = right;
  BringIntoScreen(&t, &l, &b, &r);
  Frame f = FrameOf(frame);
  if (!f.fill) {
    BXX(con, t, l, b, r, attr, shadow_pos, shadow_attr, frame);
    return;
  }
  ScreenBuffer& s = con.screen();
  uint8_t a = Attr(attr);
  uint8_t fill = *f.fill;

  // The growing rectangle starts as the centre cell and first stretches along
  // the box's longer direction until it is as long as the box's other half.
  const int half_h = (b - t) / 2, half_w = (r - l) / 2;
  const int centre_row = t + half_h, centre_col = l + half_w;
  int gt = centre_row, gl = centre_col, gb = centre_row, gr = centre_col;
  s.Put(gt, gl, fill, a);
  if (half_w > half_h) {
    while (centre_col - gl < half_h) {
      s.Put(gt, --gl, fill, a);
      s.Put(gt, ++gr, fill, a);
    }
  } else if (half_h > half_w) {
    while (centre_row - gt < half_w) {
      s.Put(--gt, gl, fill, a);
      s.Put(++gb, gl, fill, a);
    }
  }
  // Then it widens by one on every side that has not reached the box yet.
  while (gt != t || gl != l || gb != b || gr != r) {
    bool drew = DrawEdges(s, gt, gl, gb, gr, fill, a);
    if (gt > t) --gt;
    if (gl > l) --gl;
    if (gb < b) ++gb;
    if (gr < r) ++gr;
    if (drew && delay > 0) con.Pause(kStepMillis);
  }
  DrawEdges(s, t, l, b, r, fill, a);
  DrawFrame(s, t, l, b, r, f, a);
  DrawShadow(s, t, l, b, r, shadow_pos, shadow_attr);
}

void IMBOX(con::Console& con, int top, int left, int bottom, int right, std::string_view saved,
           int delay) {
  const int t0 = Near(top), l0 = Near(left);
  int t = t0, l = l0, b = Near(bottom), r = Near(right);
  if (b < t || r < l) return;
  ScreenBuffer& s = con.screen();
  const int64_t width = r - l + 1;
  // Restores one cell of the region; true when it was on the screen.
  auto restore = [&](int row, int col) {
    if (!ScreenBuffer::InRange(row, col)) return false;
    int64_t i = ((row - t0) * width + (col - l0)) * 2;
    if (i + 1 >= static_cast<int64_t>(saved.size())) return false;
    s.at(row, col) = con::Cell{static_cast<uint8_t>(saved[i]), static_cast<uint8_t>(saved[i + 1])};
    return true;
  };
  while (t <= b) {
    bool drew = false;
    for (int c = std::max(l, 0); c <= std::min(r, kLastCol); ++c) {
      drew |= restore(t, c);
      if (b != t) drew |= restore(b, c);
    }
    if (l <= r) {
      for (int row = std::max(t, 0); row <= std::min(b, kLastRow); ++row) {
        drew |= restore(row, l);
        drew |= restore(row, r);
      }
    }
    ++t;
    --b;
    ++l;
    --r;
    if (drew && delay > 0) con.Pause(kStepMillis);
  }
}

}  // namespace tillora::ui
