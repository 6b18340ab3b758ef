/*
 * Walks a PCL byte stream with a cursor, as a printer would. Read hands plain characters to Print
 * and what follows an ESC to Escape, which splits a sequence into single commands for Apply. They
 * share the cursor, the pitch and the rectangle size, so the order of commands decides where
 * things land. PageBitmap needs only a finished Page and paints its rectangles, not its texts.
 */
#include "pcl_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace tillora::labels::testing {
namespace {

constexpr int kDpi = 300;
constexpr int kLineDots = 50;  // 6 lines per inch
constexpr int kPageWidth = 2550;
constexpr int kPageHeight = 3300;

class PclReader {
 public:
  explicit PclReader(std::string_view bytes) : in_(bytes) {}

  std::vector<Page> Read() {
    while (pos_ < in_.size()) {
      char c = in_[pos_++];
      if (c == '\x1B') {
        Escape();
      } else if (c == '\f') {
        EndPage();
      } else if (c == '\r') {
        x_ = 0;
      } else if (c == '\n') {
        y_ += kLineDots;
      } else {
        Print(c);
      }
    }
    if (!page_.empty()) pages_.push_back(page_);
    return pages_;
  }

 private:
  int CharWidth() const { return kDpi / pitch_; }

  void EndPage() {
    pages_.push_back(page_);
    page_ = Page();
    x_ = y_ = 0;
    last_text_end_ = -1;
  }

  // A character joins the last text only when the cursor stands where that text ended, on the same
  // row. At pitch 10, A at x 0 ends at 30; B at 30 makes it AB, but after a move to x 60 it starts
  // a new text.
  void Print(char c) {
    size_t n = page_.texts.size();
    if (n > 0 && last_text_end_ == x_ && page_.texts[n - 1].y == y_) {
      page_.texts[n - 1].text += c;
    } else {
      page_.texts.push_back({x_, y_, std::string(1, c)});
    }
    x_ += CharWidth();
    last_text_end_ = x_;
  }

  // ESC, then "E" or a parameterized sequence: a parameterized and a group
  // character (the symbol set has no group character), then value and parameter pairs; a lower-case
  // parameter character combines the next pair into the same sequence.
  void Escape() {
    ASSERT_LT(pos_, in_.size()) << "ESC at the end of the job";
    char first = in_[pos_++];
    if (first == 'E') {
      if (!page_.empty()) EndPage();
      pitch_ = 10;
      return;
    }
    ASSERT_LT(pos_, in_.size());
    char group = ' ';  // the symbol set (ESC "(8U") has none
    if (in_[pos_] >= '`' && in_[pos_] <= '~') group = in_[pos_++];
    for (;;) {
      int sign = 0;
      while (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // widths are written " 4"
      if (pos_ < in_.size() && (in_[pos_] == '+' || in_[pos_] == '-')) {
        sign = in_[pos_++] == '+' ? 1 : -1;
      }
      while (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
      int value = 0;
      while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
        value = value * 10 + (in_[pos_++] - '0');
      }
      ASSERT_LT(pos_, in_.size()) << "unfinished escape sequence";
      char parameter = in_[pos_++];
      Apply(first, group, static_cast<char>(std::toupper(parameter)), sign, value);
      // In &a3r10C the lower-case r loops back, so Apply gets &aR with 3 (y 150), then &aC with 10
      // (x 300 at pitch 10).
      if (!std::islower(static_cast<unsigned char>(parameter))) return;
    }
  }

  void Apply(char first, char group, char parameter, int sign, int value) {
    std::string key = {first, group, parameter};
    if (key == "&aR") {
      y_ = value * kLineDots;
    } else if (key == "&aC") {
      x_ = value * CharWidth();
    } else if (key == "*pX") {
      // Without a sign the value is a position, with one a move: from x 100, 30 gives 30, +30
      // gives 130 and -30 gives 70.
      x_ = sign == 0 ? value : x_ + sign * value;
    } else if (key == "*pY") {
      y_ = sign == 0 ? value : y_ + sign * value;
    } else if (key == "*cA") {
      rect_width_ = value;
    } else if (key == "*cB") {
      rect_height_ = value;
    } else if (key == "*cP") {
      // A failed ASSERT leaves only Apply: no rectangle is added, but Escape still parses the rest
      // of the sequence.
      ASSERT_EQ(value, 0) << "only solid black rectangles are drawn";
      page_.rects.push_back({x_, y_, rect_width_, rect_height_});
    } else if (key == "(sH") {
      ASSERT_TRUE(value == 10 || value == 15) << "pitch " << value;
      pitch_ = value;
    } else if ((key == "( U" && value == 8) || key == "(sT" || key == "(sP" || key == "&lO" ||
               key == "&lH") {
      // symbol set, typeface, spacing, orientation, paper source: no effect here
    } else {
      ADD_FAILURE() << "unknown PCL sequence ESC " << first << group << value << parameter;
    }
  }

  std::string_view in_;
  size_t pos_ = 0;
  std::vector<Page> pages_;
  Page page_;
  int x_ = 0, y_ = 0;
  int pitch_ = 10;
  int rect_width_ = 0, rect_height_ = 0;
  int last_text_end_ = -1;
};

}  // namespace

std::vector<Page> ReadPcl(std::string_view bytes) {
  return PclReader(bytes).Read();
}

std::string PageBitmap(const Page& page) {
  // Rows are padded to whole bytes: 2550 dots take 319 bytes, with the last two bits unused.
  const int row_bytes = (kPageWidth + 7) / 8;
  std::string bits(static_cast<size_t>(row_bytes) * kPageHeight, '\0');
  for (const Rect& r : page.rects) {
    // Clipped to the page, so a rectangle hanging over an edge cannot write outside bits.
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.height, kPageHeight); ++y) {
      for (int x = std::max(r.x, 0); x < std::min(r.x + r.width, kPageWidth); ++x) {
        // The leftmost dot is the high bit: x 10 sets 0x20 in byte 1 of its row.
        bits[static_cast<size_t>(y) * row_bytes + x / 8] |= static_cast<char>(0x80 >> (x % 8));
      }
    }
  }
  return "P4\n" + std::to_string(kPageWidth) + " " + std::to_string(kPageHeight) + "\n" + bits;
}

}  // namespace tillora::labels::testing
