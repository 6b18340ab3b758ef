/*
 * Wraps memo text into lines for printing and drops those with nothing but blanks, so gaps between
 * paragraphs take no paper.
 */
#include "reports/item_notes.h"

#include "screen/console/text_wrap.h"
#include "screen/text_utils.h"

namespace tillora::reports {

std::vector<std::string> NoteLines(std::string_view notes) {
  constexpr int kColumns = 76;
  std::vector<std::string> lines;
  for (std::string& line : con::WrapText(notes, kColumns)) {
    if (!ui::ALLTRIM(line).empty()) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace tillora::reports
