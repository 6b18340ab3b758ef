/*
 * Opens and closes pop-up boxes by packing the colour, the corners and the covered cells into one
 * string. MAKEBOX writes that string and UNBOX cuts it at the same fixed offsets, so a change to
 * one needs the same change in the other.
 */
#include "screen/box.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "screen/text_utils.h"
#include "screen/video.h"

namespace tillora::ui {
namespace {

constexpr size_t kColourWidth = 30;
// 30 characters of colour and four numbers of 2 make 38, the offset where the cells start.
constexpr size_t kCornersEnd = kColourWidth + 4 * 2;
constexpr int kExplodeDelay = 50;
constexpr int kImplodeDelay = 20;

// Two characters hold 0 to 99; a wider number would shift everything after it in the handle.
std::string Number2(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%2d", n);
  return buf;
}

bool ParseNumber2(std::string_view text, int* n) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty()) return false;
  // from_chars takes no leading blanks, hence the loop above. The test of `end` refuses text with
  // a tail, such as "1x".
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *n);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string MAKEBOX(Kit& kit, int top, int left, int bottom, int right,
                    std::optional<std::string_view> colour, std::optional<int> shadow) {
  INITSUP(kit);
  int pos = shadow.value_or(kit.v.C_SHADPOS);
  BringIntoScreen(&top, &left, &bottom, &right);

  int rt = top, rl = left, rb = bottom, rr = right;
  // The region grows by one row and one column on the shadow's side: with position 3, a box 5,10
  // to 15,40 saves 5,10 to 16,41. Other values save the box alone.
  switch (pos) {
    case 1:
      --rl, ++rb;
      break;
    case 3:
      ++rr, ++rb;
      break;
    case 7:
      --rt, --rl;
      break;
    case 9:
      --rt, ++rr;
      break;
    default:
      break;
  }
  // For a box at the edge the shadow's row or column can lie one off the screen.
  rt = std::clamp(rt, 0, con::ScreenBuffer::kRows - 1);
  rb = std::clamp(rb, 0, con::ScreenBuffer::kRows - 1);
  rl = std::clamp(rl, 0, con::ScreenBuffer::kCols - 1);
  rr = std::clamp(rr, 0, con::ScreenBuffer::kCols - 1);

  // Colour and cells must be taken before SetColour and the drawing below, or the handle would
  // hold the new ones.
  std::string handle = ADDSPACE(FullColourText(kit.con.colour()), kColourWidth);
  handle += Number2(rt) + Number2(rl) + Number2(rb) + Number2(rr);
  handle += kit.con.screen().SaveRegion(rt, rl, rb, rr);

  if (colour) kit.con.SetColour(*colour);
  int attr = STANDARD(kit);
  if (kit.v.C_XPLODE) {
    XBXX(kit.con, top, left, bottom, right, attr, pos, kit.v.C_SHADATT, kit.v.C_FRAME,
         kExplodeDelay);
  } else {
    BXX(kit.con, top, left, bottom, right, attr, pos, kit.v.C_SHADATT, kit.v.C_FRAME);
  }
  return handle;
}

void UNBOX(Kit& kit, std::string_view handle) {
  if (handle.size() < kCornersEnd) return;
  int corner[4];
  for (int i = 0; i < 4; ++i) {
    // All four corners are read before anything is drawn, so a malformed handle leaves the screen
    // as it was.
    if (!ParseNumber2(handle.substr(kColourWidth + 2 * i, 2), &corner[i])) return;
  }
  std::string_view colour = handle.substr(0, kColourWidth);
  while (!colour.empty() && colour.back() == ' ') colour.remove_suffix(1);
  IMBOX(kit.con, corner[0], corner[1], corner[2], corner[3], handle.substr(kCornersEnd),
        kImplodeDelay);
  kit.con.SetColour(colour);
}

}  // namespace tillora::ui
