/*
 * Turns a JournalContent into one self-checking block of bytes and back. Encoding builds the whole
 * body first, because the header in front of it carries the body's length and digest. Decoding
 * goes the other way: the header and digest are checked before a single item is read, which is
 * what separates a write cut short (nullopt) from a complete body with a wrong layout
 * (Corruption). EncodeJournal and ReadContent must go through the items in the same order, since
 * no item says what it stands for.
 */
#include "data/journal_format.h"

#include <charconv>

#include "platform/sha256.h"

namespace tillora::data {
namespace {

// The trailing blank is part of the magic, so the length starts right after these 18 bytes.
constexpr std::string_view kMagic = "TILLORA JOURNAL 1 ";
// The header line is the magic, a length of at most 20 digits, a blank, 64
// hex digits and the line end.
constexpr size_t kMaxHeader = kMagic.size() + 20 + 1 + 64 + 1;

// Each byte gives two digits, high half first, so 0xAF becomes "af" and the 32 bytes of the digest
// become 64 characters. DecodeJournal compares this text as it is, so the case of the digits
// matters.
std::string HexDigest(std::string_view body) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t byte : Sha256(body)) {
    hex.push_back(kHex[byte >> 4]);
    hex.push_back(kHex[byte & 15]);
  }
  return hex;
}

// The text "SL1INV.DBF" is written as "10:SL1INV.DBF" and a line end. The reader goes by the
// length alone, so the text needs no escaping.
void PutItem(std::string* out, std::string_view item) {
  *out += std::to_string(item.size());
  out->push_back(':');
  out->append(item);
  out->push_back('\n');
}

std::string EncodeValue(const db::Value& v) {
  switch (v.type()) {
    case db::Value::Type::kCharacter:
      return "C" + v.text();
    case db::Value::Type::kMemo:
      return "M" + v.text();
    case db::Value::Type::kNumeric: {
      char buf[32];
      // Without a precision, to_chars gives the shortest text that reads back to the same double,
      // and it ignores the locale, so the decimal sign is a point. 32 characters are enough for
      // any double.
      auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v.number());
      return "N" + std::string(buf, ec == std::errc() ? end : buf);
    }
    case db::Value::Type::kDate:
      return "D" + v.date().ToDtos();
    case db::Value::Type::kLogical:
      return v.logical() ? "LT" : "LF";
    case db::Value::Type::kNil:
      // An empty item, which BodyReader::Value refuses: a nil value written here would make the
      // whole journal unreadable.
      break;
  }
  return "";
}

// Reads the items of a body one by one; every failure is the same
// Corruption, since a body whose digest is right was written by the program.
class BodyReader {
 public:
  explicit BodyReader(std::string_view body) : rest_(body) {}

  // Takes the next item off the front; on failure rest_ stays as it was. The item is a view into
  // the body, so a caller that keeps it must copy it.
  bool Item(std::string_view* item) {
    size_t colon = rest_.find(':');
    // At most ten digits of length, which also keeps the sums below far from overflowing a 64-bit
    // size_t.
    if (colon == std::string_view::npos || colon == 0 || colon > 10) return false;
    size_t length = 0;
    auto [end, ec] = std::from_chars(rest_.data(), rest_.data() + colon, length);
    if (ec != std::errc() || end != rest_.data() + colon) return false;
    // For "3:abc\n" the colon is at 1 and 4 bytes follow it, just the 3 + 1 needed; the line end
    // is looked for at 1 + 1 + 3 = 5. The size is tested first, so the subscript stays within the
    // body.
    if (rest_.size() - colon - 1 < length + 1 || rest_[colon + 1 + length] != '\n') return false;
    *item = rest_.substr(colon + 1, length);
    rest_.remove_prefix(colon + 1 + length + 1);
    return true;
  }

  bool Number(uint64_t* n) {
    std::string_view item;
    if (!Item(&item) || item.empty()) return false;
    auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), *n);
    // The whole item must be digits: "12x" stops early and is refused, as is a number too big for
    // 64 bits.
    return ec == std::errc() && end == item.data() + item.size();
  }

  bool Value(db::Value* v) {
    std::string_view item;
    if (!Item(&item) || item.empty()) return false;
    std::string_view text = item.substr(1);
    switch (item[0]) {
      case 'C':
        *v = db::Value::Char(std::string(text));
        return true;
      case 'M':
        *v = db::Value::Memo(std::string(text));
        return true;
      case 'N': {
        double n = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (ec != std::errc() || end != text.data() + text.size()) return false;
        *v = db::Value::Number(n);
        return true;
      }
      case 'D': {
        // The length is tested first, so only a text of eight characters reaches FromDtos.
        std::optional<Date> d = text.size() == 8 ? Date::FromDtos(text) : std::nullopt;
        if (!d) return false;
        *v = db::Value::FromDate(*d);
        return true;
      }
      case 'L':
        if (text != "T" && text != "F") return false;
        *v = db::Value::Logical(text == "T");
        return true;
    }
    return false;
  }

  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

bool ReadContent(BodyReader& in, JournalContent* content) {
  uint64_t tables = 0;
  if (!in.Number(&tables)) return false;
  // The count is not used to reserve memory. One that is too high ends at the first item the body
  // no longer has.
  for (uint64_t t = 0; t < tables; ++t) {
    JournalTable table;
    std::string_view file;
    uint64_t indexes = 0;
    if (!in.Item(&file) || !in.Number(&indexes)) return false;
    table.file = file;
    for (uint64_t i = 0; i < indexes; ++i) {
      std::string_view index;
      if (!in.Item(&index)) return false;
      table.indexes.emplace_back(index);
    }
    content->tables.push_back(std::move(table));
  }
  uint64_t records = 0;
  if (!in.Number(&records)) return false;
  for (uint64_t r = 0; r < records; ++r) {
    JournalRecord record;
    uint64_t table = 0, recno = 0, fields = 0;
    std::string_view kind;
    if (!in.Number(&table) || !in.Number(&recno) || !in.Item(&kind) || !in.Number(&fields)) {
      return false;
    }
    // Table numbers count from 0 and record numbers from 1. These limits also make the two casts
    // below lossless.
    if (table >= content->tables.size() || recno == 0 || recno > UINT32_MAX ||
        (kind != "A" && kind != "U")) {
      return false;
    }
    record.table = static_cast<size_t>(table);
    record.recno = static_cast<uint32_t>(recno);
    record.append = kind == "A";
    for (uint64_t f = 0; f < fields; ++f) {
      std::string_view name;
      db::Value value;
      if (!in.Item(&name) || !in.Value(&value)) return false;
      record.fields.push_back({std::string(name), std::move(value)});
    }
    content->records.push_back(std::move(record));
  }
  // Bytes left over after the last record mean that the counts and the body disagree.
  return in.AtEnd();
}

}  // namespace

std::string EncodeJournal(const JournalContent& content) {
  std::string body;
  PutItem(&body, std::to_string(content.tables.size()));
  for (const JournalTable& table : content.tables) {
    PutItem(&body, table.file);
    PutItem(&body, std::to_string(table.indexes.size()));
    for (const std::string& index : table.indexes) PutItem(&body, index);
  }
  PutItem(&body, std::to_string(content.records.size()));
  for (const JournalRecord& record : content.records) {
    PutItem(&body, std::to_string(record.table));
    PutItem(&body, std::to_string(record.recno));
    PutItem(&body, record.append ? "A" : "U");
    PutItem(&body, std::to_string(record.fields.size()));
    for (const FieldWrite& field : record.fields) {
      PutItem(&body, field.name);
      PutItem(&body, EncodeValue(field.value));
    }
  }
  // With no tables and no records the body is "1:0\n1:0\n", so the header gives the length 8.
  return std::string(kMagic) + std::to_string(body.size()) + " " + HexDigest(body) + "\n" + body;
}

Result<std::optional<JournalContent>> DecodeJournal(std::string_view bytes) {
  using Incomplete = std::optional<JournalContent>;
  // Looking no further than the longest possible header keeps a line end inside the body from
  // being taken for the header's.
  size_t line_end = bytes.substr(0, kMaxHeader).find('\n');
  if (bytes.substr(0, kMagic.size()) != kMagic || line_end == std::string_view::npos) {
    return Incomplete();
  }
  std::string_view header = bytes.substr(kMagic.size(), line_end - kMagic.size());
  size_t blank = header.find(' ');
  if (blank == std::string_view::npos) return Incomplete();
  uint64_t length = 0;
  auto [end, ec] = std::from_chars(header.data(), header.data() + blank, length);
  if (ec != std::errc() || end != header.data() + blank) return Incomplete();
  std::string_view body = bytes.substr(line_end + 1);
  // The size must match exactly, so extra bytes after the body count as incomplete too. It is
  // compared first, which saves hashing a body of the wrong length.
  if (body.size() != length || header.substr(blank + 1) != HexDigest(body)) return Incomplete();

  JournalContent content;
  BodyReader in(body);
  if (!ReadContent(in, &content)) {
    return Status::Corruption("the change journal is complete but does not follow its layout");
  }
  // Incomplete is only a short name for the optional type; here it holds the content.
  return Incomplete(std::move(content));
}

}  // namespace tillora::data
