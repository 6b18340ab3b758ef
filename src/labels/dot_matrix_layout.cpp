/*
 * Builds the dot-matrix labels and their position tests as PrintBlock values; nothing here touches
 * a printer. A PriceTag is made per label, and TagRowBlock joins three of them side by side.
 * Widths and line counts are the contract: a tag text is 24 characters wide, and a block's line
 * changes must add up to the height of the stock, or later labels drift off their places.
 */
#include "labels/dot_matrix_layout.h"

#include "data/ascii_case.h"
#include "screen/text_utils.h"

namespace tillora::labels {
namespace {

constexpr int kTagText = 23;

// A tag text: a blank and `s` cut or padded to 23 characters.
std::string TagText(std::string_view s) {
  // The leading blank brings the width to 24, the same as BlankTag's texts, so the slots of a row
  // stay aligned.
  return " " + ui::ADDSPACE(s, kTagText);
}

std::string Upper(std::string_view s) {
  return data::UpperAscii(s);
}

}  // namespace

PrintBlock BinTestBlock() {
  const std::string edge = "   XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
  const std::string side = "   X                                    X";
  // Seven line changes between the eight lines and two after them make 9, the height of a bin
  // label.
  return {{edge, side, side, "   X        LABEL POSITION TEST         X", side, side, side, edge},
          false,
          2};
}

PrintBlock TagTestBlock() {
  const std::string edge =
      "   XXXXXXXXXXXXXXXXXXXXXXXX  XXXXXXXXXXXXXXXXXXXXXXXX  XXXXXXXXXXXXXXXXXXXXXXXX";
  const std::string side =
      "   X                      X  X                      X  X                      X";
  const std::string test =
      "   X  TAG POSITION TEST   X  X  TAG POSITION TEST   X  X  TAG POSITION TEST   X";
  // Four line changes between the lines and two after them make 6, the height of a tag row.
  return {{edge, side, test, side, edge}, false, 2};
}

PrintBlock BinLabelBlock(const LabelItem& item, bool by_name) {
  std::string code = "     CODE: " + Upper(item.PLU);
  std::vector<std::string> lines = {"     ITEM: " + Upper(item.PROD),
                                    "     SIZE: " + Upper(item.SIZE)};
  if (by_name) {
    lines.push_back(code);
  } else {
    lines.insert(lines.begin(), code);
  }
  lines.push_back("    PRICE: " + PriceText(item.UNITPRICE));
  lines.push_back("    CLASS: " + Upper(item.CLASS));
  lines.push_back("   SOURCE: " + Upper(item.SUPPLIER));
  // Six lines, each started on a new line, and three more breaks make 9 line changes per label.
  return {lines, true, 3};
}

std::array<std::string, 2> NameLines(const LabelItem& item) {
  std::string name = Upper(ui::ALLTRIM(item.PROD));
  std::string size = Upper(ui::ALLTRIM(item.SIZE));
  if (name.size() <= kTagText) return {name, size};
  size_t blank = name.rfind(' ');
  // "LARGE BRASS HINGE WITH SCREWS" (29 characters) splits at its last blank into "LARGE BRASS
  // HINGE WITH" and "SCREWS" plus the size. When the last blank lies beyond character 24, the
  // first part is still too long and TagText cuts it.
  if (blank != std::string::npos) {
    return {name.substr(0, blank), name.substr(blank + 1) + "  " + size};
  }
  // The name is longer than 23 characters here, so the second substr starts inside it.
  return {name.substr(0, kTagText), ui::ALLTRIM(name.substr(kTagText, 7)) + "  " + size};
}

PriceTag PriceTagOf(const LabelItem& item) {
  std::array<std::string, 2> name = NameLines(item);
  return {TagText(name[0]), TagText(name[1]),
          " " + ui::ADDSPACE(item.PLU, 10) + std::string(13, ' '),
          TagText("Price: " + PriceText(item.UNITPRICE)), false};
}

PriceTag BlankTag() {
  std::string blanks(kTagText + 1, ' ');
  return {blanks, blanks, blanks, blanks, true};
}

PrintBlock TagRowBlock(const std::array<PriceTag, 3>& tags) {
  std::array<std::string, 4> lines;
  for (size_t slot = 0; slot < tags.size(); ++slot) {
    const PriceTag& tag = tags[slot];
    bool last = slot + 1 == tags.size();
    lines[0] += "  " + tag.name1;
    lines[1] += "  " + tag.name2;
    // A filled third tag ends its line after the blank and the 10 code characters; the 13 padding
    // blanks only serve to align a following slot.
    lines[2] += "  " + (last && !tag.blank ? tag.code.substr(0, 11) : tag.code);
    lines[3] += "  " + tag.price;
  }
  return {{lines.begin(), lines.end()}, false, 3};
}

}  // namespace tillora::labels
