// The text-file viewer: a file shown full screen, scrolled both ways.
#pragma once

#include <string_view>

namespace tillora::shell {
class App;
}

namespace tillora::utilities {

// KFREAD: shows `file` on rows 0-23, one line of the file a row (the text
// before its CR LF, followed by 10 blanks, 80 characters of it from the
// horizontal offset), with the keys on row 24: Up, Down, PgUp, PgDn, Home,
// End, Left and Right (in steps of 5 columns while the longest line on the
// page reaches past the right edge), Escape to leave. Control characters show
// as their code page 437 glyphs; nothing is expanded. Once the end of the file
// is read, a blank line is the last one shown and Down does nothing more. The
// screen is given back as it was. A file that cannot be opened is reported
// with "Error opening file : " and its name.
void KFREAD(shell::App& app, std::string_view file);

}  // namespace tillora::utilities
