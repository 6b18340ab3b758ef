// Memo text: paragraphs separated by CR LF, as xBase memo fields keep them,
// and their word wrapping for display. Line breaks made by wrapping are never
// stored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tillora::con {

// The paragraphs of a memo text, split at CR LF (a lone CR or LF ends one
// too). The soft line breaks older editors stored (0x8D 0x0A) are dropped, so
// their lines flow together again. An empty text is one empty paragraph.
std::vector<std::string> SplitParagraphs(std::string_view text);

// The paragraphs joined with CR LF: JoinParagraphs(SplitParagraphs(t)) == t
// for a text with CR LF breaks only.
std::string JoinParagraphs(const std::vector<std::string>& paragraphs);

// Where the lines of `paragraph` start when it is wrapped at `width` columns
// (the first is 0). A line breaks after the last blank that fits: a line is at
// most `width` characters followed by the one blank it broke at, which hangs
// past the margin; a word longer than a line is cut.
std::vector<int> WrapStarts(std::string_view paragraph, int width);

// The lines a memo text shows in a window `width` columns wide, without the
// blanks they broke at.
std::vector<std::string> WrapText(std::string_view text, int width);

}  // namespace tillora::con
