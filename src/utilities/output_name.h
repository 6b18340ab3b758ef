// The dialog that asks for the name of a text file the program writes: the
// export file and the file printer output is redirected to.
#pragma once

#include <string>
#include <string_view>

namespace tillora::shell {
class App;
}

namespace tillora::utilities {

// A box MAKEBOX(12, 20, 14, 60, C_POPCOL, 3) holds " Output Filename :",
// eight blanks, `extension` (".DTA") and a blank at row 13, column 25, with
// the name field over the blanks at row 13, column 43: up to 8 letters, upper
// case, starting as `initial` and cleared as soon as a letter is typed, read
// with confirm on under the field name `variable` (for help). The box is
// closed and rows 4-24 cleared. Returns the name typed without blanks, "" for
// an empty name or Escape. Only letters can be typed, so the name always
// stands for a file in the program's directory.
std::string ReadOutputName(shell::App& app, std::string_view variable, std::string_view initial,
                           std::string_view extension);

}  // namespace tillora::utilities
