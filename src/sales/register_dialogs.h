// The dialogs of the register import between opening the file and reading
// its items: the read mark, the header search, a file that is no register
// report, and the date the sales are booked under.
#pragma once

#include <string>
#include <string_view>

#include "rules/book_sale.h"
#include "sales/audit_printer.h"
#include "sales/register_report.h"

namespace tillora::shell {
class App;
}

namespace tillora::sales {

// "  File NAME Was Read On DATE - Read It Again ?": true for Yes.
bool AskReadAgain(shell::App& app, std::string_view name, std::string_view date);

// The box that counts the bytes read while the header's end is sought,
// showing where the search got to; closed again.
void ShowHeaderSearch(shell::App& app, const Header& header);

// "  Not A Valid Register Report - Print The First Page ?": on Yes the file's
// first 800 bytes are printed, 16 to a line after the line's number from 0
// and two blanks, and the page is ejected.
void OfferFirstPage(shell::App& app, AuditPrinter& printer, std::string_view bytes);

// The box that says where a report type other than "5" was found; waits
// for a key.
void ShowWrongType(shell::App& app, std::string_view name, const ReportHead& head);

// The date of the sales, offered as `report_date`, and the week they go
// into, confirmed; a date before the first week of the year goes into week 1
// once the message about it is passed. False when Escape ended the dialog.
bool AskSaleDay(shell::App& app, Date report_date, rules::SaleDay* day);

}  // namespace tillora::sales
