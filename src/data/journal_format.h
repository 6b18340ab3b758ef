// The bytes of the change journal (change_journal.h): what a change writes
// before it touches a table, and how a journal found on disk is read back.
//
// Layout: one header line, then the body.
//   "TILLORA JOURNAL 1 " + body length in bytes + " " + SHA-256 of the body as
//   64 lower-case hex digits + "\n"
// The body is a run of items, each its length in decimal, ":", its bytes and
// "\n" (so that any byte, a line end included, may stand in a text):
//   the number of tables, then per table its file name, the number of its
//   index files and their names;
//   the number of records, then per record the table's number (from 0), the
//   record number, "A" for an append or "U" for an update, the number of
//   fields, then per field its name and its value: a type letter and the value
//   as text ("C" + text, "M" + memo text, "N" + the number in the shortest
//   form that reads back to the same double, "D" + YYYYMMDD or eight blanks,
//   "L" + "T" or "F").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/put_fields.h"
#include "platform/status.h"

namespace tillora::data {

struct JournalTable {
  std::string file;                  // the table as opened ("SL1INV.DBF")
  std::vector<std::string> indexes;  // its attached index files, the controlling one first
};

struct JournalRecord {
  size_t table = 0;    // into JournalContent::tables
  uint32_t recno = 0;  // the record written; for an append, the number it creates
  bool append = false;
  std::vector<FieldWrite> fields;  // the new values, in the order they are written
};

struct JournalContent {
  std::vector<JournalTable> tables;
  std::vector<JournalRecord> records;
};

// The header and body of `content`.
// REQUIRES: every value is text, memo, number, date or logical.
std::string EncodeJournal(const JournalContent& content);

// The content of a journal read from disk. nullopt when the bytes are not a
// complete journal (too short, a header that is not the one above, a length
// or digest that does not match): a write that a stop cut short. Corruption
// when a complete journal does not follow the layout, or a record names a
// table that is not listed.
Result<std::optional<JournalContent>> DecodeJournal(std::string_view bytes);

}  // namespace tillora::data
