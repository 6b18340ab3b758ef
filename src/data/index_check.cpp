/*
 * Compares an index with its table in two passes. The first walks the index in its own order and
 * holds each entry against the key worked out afresh from the record it points at, counting
 * entries per record. The second goes over the records and uses those counts to find the ones with
 * no entry or with several. All findings go into the caller's FileReport, and a step that fails
 * adds a problem and ends the check there, since later steps build on it.
 */
#include "data/index_check.h"

#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include "data/engine/expression.h"
#include "data/engine/ntx_index.h"
#include "data/reindex.h"
#include "platform/cp437.h"

namespace tillora::data {
namespace {

// A key as the report shows it: in double quotes, without its trailing
// padding, control bytes as \xNN and the rest as the glyphs of code page 437.
std::string Shown(std::string_view key) {
  // The length 2 keeps the NUL in the set, which would otherwise end the literal. A key of nothing
  // but padding is shown as "".
  const size_t end = key.find_last_not_of(std::string_view(" \0", 2));
  key = end == std::string_view::npos ? std::string_view() : key.substr(0, end + 1);
  std::string out = "\"";
  for (char c : key) {
    // Where char is signed, a byte from 0x80 up would be negative and pass for a control byte
    // below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += Utf8(std::string_view(&c, 1));
    }
  }
  return out + "\"";
}

// The key of every record (index r - 1 for record r), or why there is none.
Status RecordKeys(const TableContent& table, const db::NtxInfo& info,
                  std::vector<std::string>* keys) {
  // The table's format must be set here; CheckIndex returns before this call when it is not.
  Result<db::Expression> key = db::Expression::Compile(info.key_expr, table.format->layout());
  if (!key.ok()) {
    return Status::Corruption("the key expression " + info.key_expr +
                              " does not fit the table: " + key.status().message());
  }
  if (key->type() == db::Value::Type::kNil || key->type() == db::Value::Type::kMemo) {
    return Status::Corruption("the key expression " + info.key_expr + " gives no key");
  }
  db::RecordBytes record(*table.format, nullptr);
  keys->reserve(table.count);
  for (uint32_t r = 1; r <= table.count; ++r) {
    record.Reset(table.record(r));
    // Built with the index's own key size and decimals, because CompareEntries compares the whole
    // key, padding included.
    keys->push_back(db::MakeIndexKey(key->Evaluate(record), info.key_size, info.key_decimals));
  }
  return Status::OK();
}

// Walks the index, checking each entry against the records' keys: counts
// the entries of each record, and collects the keys held by right entries.
Status CompareEntries(db::NtxIndex& ntx, const std::vector<std::string>& keys,
                      std::vector<uint32_t>* entries_of, std::set<std::string_view>* keys_held,
                      FileReport* report) {
  // One slot more than there are records, so that a record number is the subscript without taking
  // off 1.
  entries_of->assign(keys.size() + 1, 0);
  TILLORA_RETURN_IF_ERROR(ntx.First());
  for (uint64_t n = 1; ntx.valid(); ++n) {
    const uint32_t r = ntx.recno();
    if (r > keys.size()) {
      report->AddProblem("entry " + std::to_string(n) + " points at record " + std::to_string(r) +
                         ", past the table's last record (" + std::to_string(keys.size()) + ")");
    } else {
      // Counted before the key is compared, so a record whose entry holds a wrong key is not told
      // a second time as having no entry.
      ++(*entries_of)[r];
      if (ntx.key() == keys[r - 1]) {
        // The set holds views of the strings in keys, so that vector must not change while the set
        // is in use.
        keys_held->insert(keys[r - 1]);
      } else {
        report->AddProblem("the entry of record " + std::to_string(r) + " holds the key " +
                           Shown(ntx.key()) + ", the record's key is " + Shown(keys[r - 1]));
      }
    }
    TILLORA_RETURN_IF_ERROR(ntx.Next());
  }
  return Status::OK();
}

}  // namespace

void CheckIndex(FileSystem& fs, const std::string& path, const TableContent* table,
                const std::string& table_name, std::string_view expected_key, FileReport* report) {
  const std::string belongs = table == nullptr ? "no table" : "table " + table_name;
  Result<std::unique_ptr<db::NtxIndex>> opened = db::NtxIndex::OpenToRead(fs, path);
  if (!opened.ok()) {
    report->summary = belongs;
    report->AddProblem(ProblemText(opened.status(), path));
    return;
  }
  db::NtxIndex& ntx = **opened;
  const db::NtxInfo& info = ntx.info();
  const uint64_t entries = ntx.Stats().entries;
  report->summary = std::to_string(entries) + (entries == 1 ? " entry" : " entries") + ", key " +
                    info.key_expr + (info.unique ? " (unique)" : "") + ", " + belongs;
  // Tested before the return for a missing table, and not final: the entries are still compared by
  // the expression the index itself names.
  if (!expected_key.empty() && !SameKeyExpression(info.key_expr, expected_key)) {
    report->AddProblem("the key expression is " + info.key_expr + ", where the program builds " +
                       "this index on " + std::string(expected_key));
  }
  if (table == nullptr) return;
  if (!table->format) {
    report->notes.push_back("not compared with its table, which cannot be read");
    return;
  }

  std::vector<std::string> keys;
  Status st = RecordKeys(*table, info, &keys);
  if (!st.ok()) {
    report->AddProblem(st.message());
    return;
  }
  std::vector<uint32_t> entries_of;
  std::set<std::string_view> keys_held;
  st = CompareEntries(ntx, keys, &entries_of, &keys_held, report);
  // After a walk that broke off, the counts are too low and the record pass would report entries
  // as missing that were just not reached.
  if (!st.ok()) {
    report->AddProblem(ProblemText(st, path));
    return;
  }
  // Each record once; in a unique index each key once, whichever record of
  // that key holds the entry.
  for (uint32_t r = 1; r <= table->count; ++r) {
    if (entries_of[r] > 1) {
      report->AddProblem("record " + std::to_string(r) + " has " + std::to_string(entries_of[r]) +
                         " entries");
    } else if (entries_of[r] == 0 && !info.unique) {
      report->AddProblem("record " + std::to_string(r) + " has no entry");
    } else if (entries_of[r] == 0 && keys_held.insert(keys[r - 1]).second) {
      // The insert in the condition marks the key as told. If records 2 and 5 share a key that no
      // entry holds, record 2 is reported and record 5 finds the key already in the set.
      report->AddProblem("no entry holds the key " + Shown(keys[r - 1]) + " (record " +
                         std::to_string(r) + ")");
    }
  }
}

}  // namespace tillora::data
