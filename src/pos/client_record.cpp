/*
 * Turns client records into the blank-padded values of a sale and back, finds a client by name,
 * and builds the text of the purchase history. ClientOf and ClientWrites pick the phone field by
 * the same test, a blank company, so the two must change together. FindClient leaves the table on
 * the record it matched, ready for ClientOf.
 */
#include "pos/client_record.h"

#include <algorithm>

#include "screen/date_utils.h"
#include "screen/text_utils.h"
#include "shell/text.h"

namespace tillora::pos {
namespace {

constexpr size_t kNearLimit = 23000;
constexpr size_t kLimit = 25000;

bool Blank(std::string_view text) {
  return ui::ALLTRIM(text).empty();
}

}  // namespace

ClientValues BlankClient() {
  return {std::string(9, ' '),  std::string(16, ' '), std::string(30, ' '), std::string(30, ' '),
          std::string(15, ' '), std::string(4, ' '),  std::string(10, ' '), std::string(8, ' '),
          std::string(13, ' '), std::string(28, ' ')};
}

ClientValues ClientOf(const db::WorkArea& clients) {
  auto field = [&](const char* name, int width) {
    return ui::ADDSPACE(clients.Get(name).text(), width);
  };
  ClientValues c;
  c.fname = field("FNAME", 9);
  c.lname = field("LNAME", 16);
  c.company = field("COMPANY", 30);
  c.addr = field("ADDR", 30);
  c.city = field("CITY", 15);
  c.prov = field("PROV", 4);
  c.pcode = field("PCODE", 10);
  c.co = field("CO", 8);
  // Reads c.company, so it has to stay below the line that sets it.
  c.phone = field(Blank(c.company) ? "HOME" : "PHONE", 13);
  c.udf = field("UDF", 28);
  return c;
}

std::vector<data::FieldWrite> ClientWrites(const ClientValues& client) {
  using db::Value;
  // The phone's entry picture can leave its punctuation behind, so "(   )   -    " counts as no
  // phone and is stored blank.
  const bool digits = std::any_of(client.phone.begin(), client.phone.end(),
                                  [](char c) { return c >= '0' && c <= '9'; });
  return {{"FNAME", Value::Char(client.fname)},
          {"LNAME", Value::Char(client.lname)},
          {"COMPANY", Value::Char(client.company)},
          {"ADDR", Value::Char(client.addr)},
          {"CITY", Value::Char(client.city)},
          {"PROV", Value::Char(client.prov)},
          {"PCODE", Value::Char(client.pcode)},
          {"CO", Value::Char(client.co)},
          {Blank(client.company) ? "HOME" : "PHONE", Value::Char(digits ? client.phone : "")},
          {"UDF", Value::Char(client.udf)}};
}

Result<bool> FindClient(db::WorkArea& clients, const ClientValues& client) {
  const std::string lname = ui::ADDSPACE(client.lname, 16);
  const std::string fname = ui::ADDSPACE(client.fname, 9);
  // Padded to the whole key, the last name matches only itself.
  TILLORA_RETURN_IF_ERROR(clients.Seek(db::Value::Char(lname)));
  if (!clients.Found()) return false;
  // The index keeps equal last names together, so the first different one ends the search; a blank
  // first name matches only a record whose first name is blank.
  while (!clients.Eof() && ui::ADDSPACE(clients.Get("LNAME").text(), 16) == lname) {
    if (ui::ADDSPACE(clients.Get("FNAME").text(), 9) == fname) return true;
    TILLORA_RETURN_IF_ERROR(clients.Skip());
  }
  return false;
}

HistoryRoom RoomIn(std::string_view history) {
  if (history.size() >= kLimit) return HistoryRoom::kFull;
  if (history.size() > kNearLimit) return HistoryRoom::kNearLimit;
  return HistoryRoom::kRoom;
}

std::string HistoryEntry(Date day, const SaleLines& lines) {
  std::string entry = shell::Upper(ui::FORMDATE(day)) + "\r\n";
  for (const std::string& line : lines) {
    entry += ui::ADDSPACE(line, 41) + " (" + std::to_string(LineQuantity(line)) + ")\r\n";
  }
  return entry;
}

std::string AddToHistory(std::string_view history, std::string_view entry) {
  // The size is tested before the entry goes in, so a history can pass the limit once: 24990
  // characters with an entry of 100 become 25092, and the next call keeps only its own entry.
  if (history.empty() || RoomIn(history) == HistoryRoom::kFull) return std::string(entry);
  return std::string(history) + "\r\n" + std::string(entry);
}

}  // namespace tillora::pos
