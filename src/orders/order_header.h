// The free text printed at the head of an order (shipping instructions and
// the like): kept per location in the text file location + "PO.HDR", offered
// for editing each time an order is printed.
#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/status.h"

namespace tillora::shell {
class App;
}

namespace tillora::orders {

// "SL1PO.HDR" for location "SL1".
std::string HeaderFile(const std::string& location);

// The text of the location's header file; "" when there is none.
Result<std::string> ReadHeader(FileSystem& fs, const std::string& location);

// Replaces the header file with `text` (written whole first, so that a
// failed write leaves the old header).
Status WriteHeader(FileSystem& fs, const std::string& location, const std::string& text);

// "Enter Shipping Instructions (or any first page header) ?". Yes: the
// header text in the editor (rows 7-17 of a box over rows 6-18, in insert
// mode, with row 5 "HEADER TEXT FOR THE PRINTED ORDER" and the key line on
// row 19: F10 accepts, F4 deletes the line, F5 reformats the paragraph, F1
// gives the help and then the text-editing keys); a text accepted and not
// blank is stored as the new header. Returns the header to print: the text
// when it is not blank and Yes was answered, "" after No; nullopt when the
// question or the editor was left with Escape (nothing is to be printed). A
// header file that cannot be read or written is shown as a failure, and the
// text is not printed.
std::optional<std::string> AskHeader(shell::App& app);

}  // namespace tillora::orders
