// What the dot-matrix labels print: plain text lines on continuous label
// stock, bin labels one across (9 lines each) and price tags three across
// (6 lines a row), with the position tests of both.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "labels/label_item.h"

namespace tillora::labels {

// Printed lines: the first continues the current print line unless
// `new_line_first`; each further line starts on a new line; then
// `line_breaks` more line breaks end the block.
struct PrintBlock {
  std::vector<std::string> lines;
  bool new_line_first = false;
  int line_breaks = 0;
};

// A frame of X's with "LABEL POSITION TEST" in it, the size of a bin label.
PrintBlock BinTestBlock();
// Three framed "TAG POSITION TEST" tags, the size of a row of price tags.
PrintBlock TagTestBlock();

// A bin label: six upper-case lines "     ITEM: ", "     SIZE: ", "     CODE: ",
// "    PRICE: ", "    CLASS: ", "   SOURCE: " with the item's values, in this
// order when the items are sorted by name; otherwise the CODE line first,
// then ITEM, SIZE, PRICE, CLASS, SOURCE.
PrintBlock BinLabelBlock(const LabelItem& item, bool by_name);

// One price tag: four texts, each a blank and 23 characters (cut or padded).
struct PriceTag {
  std::string name1, name2;  // the name, split as NameLines says
  std::string code;          // a blank, the code (10) and 13 blanks
  std::string price;         // "Price: " and the price
  bool blank = false;        // a slot after the last item: 24 blanks each
};

// The two name lines of a tag, upper case, before they are cut: a trimmed
// name of at most 23 characters and the trimmed size; a longer name with a
// blank in it: the text before its last blank, and the last word, two blanks
// and the size; a longer name without a blank: its characters 1-23, and the
// trimmed characters 24-30, two blanks and the size.
std::array<std::string, 2> NameLines(const LabelItem& item);

PriceTag PriceTagOf(const LabelItem& item);
PriceTag BlankTag();

// A row of three tags: the name-1 line, then the name-2, code and price lines,
// each two blanks before every tag's text (the third tag's code line is only
// its blank and code), then three line breaks.
PrintBlock TagRowBlock(const std::array<PriceTag, 3>& tags);

}  // namespace tillora::labels
