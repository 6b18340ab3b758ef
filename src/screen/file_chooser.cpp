/*
 * Shows the files matching a pattern in a box and returns the name of the one picked. CHOOSEFL
 * lists first, then settles the box's place, then draws, so a failed or empty listing returns
 * before the box opens. The entries are built in the order of the files, so the number picked also
 * finds the file, whose name comes from the listing and not from the padded entry.
 */
#include "screen/file_chooser.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/cp437.h"
#include "screen/box.h"
#include "screen/console/list_pick.h"
#include "screen/console/picture.h"
#include "screen/message.h"

namespace tillora::ui {
namespace {

constexpr int kNameWidth = 12;
constexpr int kWideWidth = 41;   // name 12, size 14, date 8, two blanks, time 5
constexpr int kSizePlaces = 12;  // the size's ten places and the two blanks before them

// Sets PICKFL for the chooser's run and clears it on every return.
class PickingFile {
 public:
  explicit PickingFile(Kit& kit) : kit_(kit) { kit_.v.PICKFL = true; }
  ~PickingFile() { kit_.v.PICKFL = false; }
  PickingFile(const PickingFile&) = delete;
  PickingFile& operator=(const PickingFile&) = delete;

 private:
  Kit& kit_;
};

// "1,234,567"
std::string WithThousands(uint64_t n) {
  std::string digits = std::to_string(n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: in 1234567 before the 2 (six
    // left) and the 5 (three left). The test on i keeps one from leading "123".
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

// The size in "  ##,###,###  ", widened only when it must be.
std::string SizeField(uint64_t size) {
  std::string n = WithThousands(size);
  // Both forms fill 14 columns up to "1,000,000,000", whose 13 characters take the second form
  // with one blank after; only longer sizes push the date right.
  if (n.size() <= kSizePlaces) return std::string(kSizePlaces - n.size(), ' ') + n + "  ";
  return n + " ";
}

std::string TimeField(int seconds) {
  char hhmm[24];
  // 45296 seconds gives 45296 / 3600 = 12 and 754 % 60 = 34, so "12:34"; the odd seconds are
  // dropped.
  std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", seconds / 3600, seconds / 60 % 60);
  return hhmm;
}

std::string PadTo(std::string s, size_t width) {
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

}  // namespace

std::string ChooserEntry(const DirEntry& file, bool wide) {
  // Padding comes after the conversion, so it counts code page 437 bytes, one for each column.
  std::string entry = PadTo(Cp437(file.name), kNameWidth);
  if (!wide) return entry;
  return entry + SizeField(file.size) + con::ShortDate(file.modified.date) + "  " +
         TimeField(file.modified.seconds);
}

Result<std::string> CHOOSEFL(Kit& kit, std::string_view pattern, int top, int left, int bottom,
                             bool wide) {
  // Made before anything else, so the flag is also set while the message about no files is up.
  PickingFile picking(kit);
  auto listed = kit.fs.List(pattern.empty() ? std::string_view("*.*") : pattern);
  if (!listed.ok() && !listed.status().IsNotFound()) return listed.status();
  const std::vector<DirEntry> files = listed.ok() ? std::move(*listed) : std::vector<DirEntry>{};
  if (files.empty()) {
    MSG(kit, {"Sorry - No Files Found"});
    return std::string();
  }

  const int width = wide ? kWideWidth : kNameWidth;
  if (top < 0 || top > 20) top = 6;
  left = std::clamp(left, 0, 79 - (width + 1));
  if (bottom < top + 2 || bottom > 24) bottom = 20;
  // Needed when top is 19 or 20, where the default of 20 leaves no room: top 20 gives bottom 22.
  bottom = std::max(bottom, top + 2);
  const int count = static_cast<int>(files.size());
  // Three files under top 6 give bottom 10, leaving rows 7 to 9 inside the frame, one for each
  // file.
  if (count < bottom - top) bottom = top + count + 1;
  const int right = left + width + 1;

  std::vector<std::string> entries;
  entries.reserve(files.size());
  for (const DirEntry& file : files) entries.push_back(ChooserEntry(file, wide));

  std::string box = MAKEBOX(kit, top, left, bottom, right, kit.v.C_POPCOL, 3);
  int picked = con::ListPick(kit.con, top + 1, left + 1, bottom - 1, right - 1, entries);
  UNBOX(kit, box);
  // 0 is the cancelled pick and must leave here, since picks count from 1 and the index below
  // subtracts 1.
  if (picked == 0) return std::string();
  return files[picked - 1].name;
}

}  // namespace tillora::ui
