/*
 * Converts between the fixed-width fields of a table record and typed Values, and checks and
 * indexes the layout behind them. RecordFormat adds up field offsets and maps upper-cased names to
 * 1-based positions; FieldValue cuts a field out by its offset and passes it to DecodeField, which
 * picks a decoder by type. Decoding reports no errors: malformed bytes become zero, a default
 * date, false or empty text. EncodeField does report a value of the wrong type.
 */
#include "data/engine/record_format.h"

#include <cstring>
#include <unordered_set>

#include "data/engine/memo_file.h"

namespace tillora::db {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsAlpha(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string FieldError(const FieldDef& f, std::string_view what) {
  return "field " + (f.name.empty() ? std::string("(no name)") : f.name) + ": " + std::string(what);
}

}  // namespace

// Changes just the letters a to z, whatever the locale; bytes outside ASCII pass through as they
// are.
std::string UpperAscii(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

RecordFormat::RecordFormat(Layout layout) : layout_(std::move(layout)) {
  offsets_.reserve(layout_.size());
  positions_.reserve(layout_.size() * 2);
  for (size_t i = 0; i < layout_.size(); ++i) {
    // A field starts where the widths before it end: after widths 8 and 10 the third field lies 18
    // bytes past the first.
    offsets_.push_back(record_length_);
    record_length_ += layout_[i].width;
    if (layout_[i].type == FieldType::kMemo) has_memo_ = true;
    // The first of two equal names wins, as a reader scanning the fields would.
    positions_.emplace(UpperAscii(layout_[i].name.substr(0, kMaxFieldName)),
                       static_cast<int>(i + 1));
  }
  blank_record_.assign(record_length_, ' ');
}

// Cuts the name as the constructor does, so a longer name matches on its first kMaxFieldName
// characters. 0 means no such field, as positions start at 1.
int RecordFormat::Find(std::string_view name) const {
  if (name.size() > kMaxFieldName) name = name.substr(0, kMaxFieldName);
  auto it = positions_.find(UpperAscii(name));
  return it == positions_.end() ? 0 : it->second;
}

Status ValidateLayout(const Layout& layout) {
  if (layout.empty()) return Status::InvalidArgument("a table needs at least one field");
  if (layout.size() > 1024) return Status::InvalidArgument("a table has at most 1024 fields");
  std::unordered_set<std::string> seen;
  for (const FieldDef& f : layout) {
    if (f.name.empty() || f.name.size() > kMaxFieldName) {
      return Status::InvalidArgument(FieldError(f, "a name has 1 to 10 characters"));
    }
    if (!IsAlpha(f.name[0])) {
      return Status::InvalidArgument(FieldError(f, "a name begins with a letter"));
    }
    for (char c : f.name) {
      if (!IsAlpha(c) && !IsDigit(c) && c != '_') {
        return Status::InvalidArgument(
            FieldError(f, "a name holds only letters, digits and underscores"));
      }
    }
    // Compared in upper case because Find is: Name and NAME would be the same field there.
    if (!seen.insert(UpperAscii(f.name)).second) {
      return Status::InvalidArgument(FieldError(f, "the name is used twice"));
    }
    bool ok = false;
    switch (f.type) {
      case FieldType::kCharacter:
        ok = f.width >= 1 && f.width <= 254 && f.decimals == 0;
        break;
      case FieldType::kNumeric:
        // Decimals need room for the point and one digit before it: width 5 takes 3 decimals
        // (9.999) but not 4.
        ok = f.width >= 1 && f.width <= 19 && f.decimals >= 0 && f.decimals <= 15 &&
             (f.decimals == 0 || f.decimals < f.width - 1);
        break;
      case FieldType::kDate:
        ok = f.width == 8 && f.decimals == 0;
        break;
      case FieldType::kLogical:
        ok = f.width == 1 && f.decimals == 0;
        break;
      case FieldType::kMemo:
        ok = f.width == 10 && f.decimals == 0;
        break;
      default:
        return Status::InvalidArgument(FieldError(f, "unknown field type"));
    }
    if (!ok) {
      return Status::InvalidArgument(FieldError(
          f, "width " + std::to_string(f.width) + "." + std::to_string(f.decimals) +
                 " is out of range for type " + std::string(1, static_cast<char>(f.type))));
    }
  }
  return Status::OK();
}

// Skips leading spaces, takes a sign, then digits with at most one point, and stops at the first
// other character, so "12A" gives 12. Without a digit the result is 0.
double DecodeNumber(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size() && bytes[i] == ' ') ++i;
  bool negative = false;
  if (i < bytes.size() && (bytes[i] == '-' || bytes[i] == '+')) {
    negative = bytes[i] == '-';
    ++i;
  }
  // Integer and fraction digits are gathered as one integer so that "0.10"
  // becomes exactly 10 / 100, the double nearest the decimal text.
  uint64_t digits = 0;
  int scale = 0;
  int significant = 0;
  bool any = false;
  bool point = false;
  for (; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!IsDigit(c)) break;
    any = true;
    // Leading zeros do not count towards the 19 digits, the most that fit in 64 bits whatever they
    // are. "0.10" ends with digits = 10 and scale = 2; a 21-digit integer with no leading zero
    // ends with scale = -2 and is multiplied by 100.
    if (significant < 19) {
      digits = digits * 10 + static_cast<uint64_t>(c - '0');
      if (digits != 0) ++significant;
      if (point) ++scale;
    } else if (!point) {
      --scale;  // digits beyond what 64 bits hold only scale the number
    }
  }
  if (!any) return 0;
  double n = static_cast<double>(digits);
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                      1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
  // The table ends at 1e19, so the index is capped; text of at most 19 bytes, the widest numeric
  // field ValidateLayout accepts, stays below the cap.
  if (scale > 0) n /= kPow10[scale < 19 ? scale : 19];
  if (scale < 0) n *= kPow10[-scale < 19 ? -scale : 19];
  return negative ? -n : n;
}

Date DecodeDate(std::string_view bytes) {
  std::optional<Date> d = Date::FromDtos(bytes);
  return d ? *d : Date();
}

bool DecodeLogical(char byte) {
  return byte == 'T' || byte == 't' || byte == 'Y' || byte == 'y';
}

uint32_t DecodeMemoBlock(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size() && bytes[i] == ' ') ++i;
  uint64_t block = 0;
  size_t digits = 0;
  for (; i < bytes.size() && IsDigit(bytes[i]); ++i, ++digits) {
    block = block * 10 + static_cast<uint64_t>(bytes[i] - '0');
  }
  while (i < bytes.size() && bytes[i] == ' ') ++i;
  // DecodeField takes 0 as no memo, so a blank field, stray characters and a number past 32 bits
  // all end as empty text.
  if (digits == 0 || i != bytes.size() || block > UINT32_MAX) return 0;
  return static_cast<uint32_t>(block);
}

std::string EncodeMemoBlock(uint32_t block) {
  if (block == 0) return std::string(10, ' ');
  std::string digits = std::to_string(block);
  // A uint32_t has at most 10 digits, so the padding count cannot go below zero; 123 becomes seven
  // blanks and 123.
  return std::string(10 - digits.size(), ' ') + digits;
}

Value DecodeField(const FieldDef& field, std::string_view bytes, MemoFile* memo) {
  switch (field.type) {
    case FieldType::kCharacter:
      return Value::Char(std::string(bytes));
    case FieldType::kNumeric:
      return Value::Number(DecodeNumber(bytes), field.width, field.decimals);
    case FieldType::kDate:
      return Value::FromDate(DecodeDate(bytes));
    case FieldType::kLogical:
      return Value::Logical(!bytes.empty() && DecodeLogical(bytes[0]));
    case FieldType::kMemo: {
      uint32_t block = DecodeMemoBlock(bytes);
      if (block == 0 || memo == nullptr) return Value::Memo("");
      Result<std::string> text = memo->Read(block);
      // A memo that cannot be read shows as empty text; the error is not passed on.
      return Value::Memo(text.ok() ? std::move(text).value() : std::string());
    }
  }
  return Value();
}

// `out` must have room for field.width bytes. A value of the wrong type is refused before anything
// is written, so `out` is then unchanged.
Status EncodeField(const FieldDef& field, const Value& v, char* out) {
  const size_t width = static_cast<size_t>(field.width);
  auto mismatch = [&] {
    return Status::InvalidArgument("field " + field.name + " of type " +
                                   std::string(1, static_cast<char>(field.type)) +
                                   " cannot hold this value");
  };
  switch (field.type) {
    case FieldType::kCharacter: {
      if (!v.is_text()) return mismatch();
      const std::string& t = v.text();
      // Longer text is cut without an error and shorter text padded: "ab" in width 5 gets three
      // blanks.
      size_t n = t.size() < width ? t.size() : width;
      std::memcpy(out, t.data(), n);
      std::memset(out + n, ' ', width - n);
      return Status::OK();
    }
    case FieldType::kNumeric: {
      if (!v.is_number()) return mismatch();
      std::string s = FormatNumber(v.number(), field.width, field.decimals);
      std::memcpy(out, s.data(), width);
      return Status::OK();
    }
    case FieldType::kDate: {
      if (!v.is_date()) return mismatch();
      std::memcpy(out, v.date().ToDtos().data(), 8);
      return Status::OK();
    }
    case FieldType::kLogical:
      if (!v.is_logical()) return mismatch();
      out[0] = v.logical() ? 'T' : 'F';
      return Status::OK();
    case FieldType::kMemo:
      // The record stores just a block number, which the value does not supply; EncodeMemoBlock
      // lays that number out.
      return mismatch();
  }
  return mismatch();
}

Value RecordBytes::FieldValue(int pos) const {
  // Positions start at 1, so the 0 that Find returns for an unknown name yields a default Value.
  if (pos < 1 || pos > format_.field_count()) return Value();
  const FieldDef& f = format_.field(pos);
  return DecodeField(f, bytes_.substr(format_.offset(pos), f.width), memo_);
}

}  // namespace tillora::db
