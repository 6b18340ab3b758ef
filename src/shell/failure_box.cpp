/*
 * Turns a failed Status into a message box of wrapped lines, and runs long work between opening
 * and closing the wait box.
 */
#include "shell/failure_box.h"

#include <string>
#include <vector>

#include "screen/message.h"
#include "screen/wait_box.h"
#include "shell/app.h"

namespace tillora::shell {
namespace {

// Splits `text` into lines of at most `width` characters at blanks.
std::vector<std::string> Wrap(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    if (text.size() <= width) {
      lines.emplace_back(text);
      break;
    }
    // With width 60, a blank at position 60 still gives a full line of 60 characters. Without a
    // blank, or with just a leading one, the text is cut at the width, so no empty line results.
    size_t cut = text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = width;
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  return lines;
}

}  // namespace

void ShowFailure(App& app, const Status& status, std::string_view heading) {
  std::vector<std::string> lines{std::string(heading), " "};
  for (std::string& line : Wrap(status.ToString(), 60)) {
    // The heading, a blank line and at most six lines of text; the end of a longer status is
    // dropped.
    if (lines.size() == 8) break;
    lines.push_back(std::move(line));
  }
  ui::MSG(app.kit, lines);
}

bool RunUnderWaitBox(App& app, std::string_view message, const std::function<Status()>& work,
                     std::string_view failure_heading) {
  ui::PLSWAIT(app.kit, true, message);
  Status s = work();
  ui::PLSWAIT(app.kit, false);
  if (!s.ok()) ShowFailure(app, s, failure_heading);
  return s.ok();
}

}  // namespace tillora::shell
