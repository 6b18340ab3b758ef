// The import of a cash register's item sales report.
#pragma once

#include <string>

namespace tillora::shell {
class App;
}

namespace tillora::sales {

// The import of the register file `name` in `folder` (a folder name ending
// in "/", or empty for the program's folder) into the current location's
// inventory: the location confirmed, the file opened, the printer made
// ready, the read mark and the header checked, the date of the sales
// confirmed, then the first pass copies the report into the work table
// ZREPORT and the second books it into the inventory (rules::
// BookRegisterSale, new items by rules::AddRegisterItem), with the audit
// list printed, the indexes rebuilt and the sales summary offered.
//
// The file gets its read mark only once every line has been booked. A
// report cut off inside an item is a read error: a diagnostic page is
// printed and nothing is posted.
void ImportRegisterFile(shell::App& app, const std::string& folder, const std::string& name);

}  // namespace tillora::sales
