// The customers of the point of sale in the client table (CLIENT.DBF, index
// "client" on LNAME): the working values of a sale's client, how a client is
// found, and the purchase history kept in NOTES. Nothing here shows anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/engine/work_area.h"
#include "data/put_fields.h"
#include "platform/date.h"
#include "platform/status.h"
#include "pos/sale_line.h"

namespace tillora::pos {

inline constexpr std::string_view kClientTable = "CLIENT";
inline constexpr std::string_view kClientIndex = "client";

// The client of a sale, each value blank-padded to its entry width.
struct ClientValues {
  std::string fname;    // XFNAME, 9: FNAME
  std::string lname;    // XLNAME, 16: LNAME
  std::string company;  // XCOMPANY, 30: COMPANY
  std::string addr;     // XADDR, 30: ADDR (street)
  std::string city;     // XCITY, 15: CITY
  std::string prov;     // XPROV, 4: PROV (state)
  std::string pcode;    // zip, 10: PCODE
  std::string co;       // country, 8: CO
  std::string phone;    // XPHONE, 13: PHONE with a company, HOME without
  std::string udf;      // XUDF, 28: UDF

  bool operator==(const ClientValues&) const = default;
};

// Blank values (INITIAL).
ClientValues BlankClient();

// RETRIEVE: the values of the current record of `clients`; the phone is the
// business phone PHONE when the client has a company, the home phone HOME
// otherwise.
ClientValues ClientOf(const db::WorkArea& clients);

// REPLACE: the fields the values go into, the phone into PHONE when there is
// a company and into HOME otherwise (a phone with no digit is stored blank).
// The other fields of the table are not written.
std::vector<data::FieldWrite> ClientWrites(const ClientValues& client);

// Goes to the client of `client`'s last and first name in `clients` (the
// "client" index controlling): the first record with that last name, or the
// first after it in index order with that last name whose first name is the
// same too. False when no record has that last name, or none of those has
// the first name.
Result<bool> FindClient(db::WorkArea& clients, const ClientValues& client);

// ---- The purchase history (NOTES)
enum class HistoryRoom {
  kRoom,       // up to 23000 characters
  kNearLimit,  // above 23000 and below 25000: the user is warned
  kFull,       // 25000 or more: it is cleared before the next entry
};
HistoryRoom RoomIn(std::string_view history);

// The entry of a sale dated `day`: the upper-cased long form of the date,
// then each line's columns 1-41 (code and name) + " (" + the trimmed quantity
// + ")", every one of these ending with CR LF.
std::string HistoryEntry(Date day, const SaleLines& lines);

// The history with `entry` added: the entry alone for an empty (or a full,
// cleared) history, otherwise the history, CR LF and the entry, so that an
// empty line stands between two entries.
std::string AddToHistory(std::string_view history, std::string_view entry);

}  // namespace tillora::pos
