#include "data/engine/copy_text.h"

#include "data/engine/record_format.h"
#include "data/engine/table_names.h"

namespace tillora::db {
namespace {

constexpr size_t kBufferBytes = 1 << 20;
// Digits a double carries through a decimal text and back unchanged.
constexpr int kExactDigits = 15;

// True when a numeric field's bytes, the first not blank at `first`, are
// already what FormatNumber makes of their value: blanks, an optional minus,
// digits without a leading zero (but "0" before the point or alone), then
// with decimals the point and exactly that many digits; no negative zero, at
// most kExactDigits digits. Every number this engine stores is such; the
// copies take them as they are rather than decode and format each again.
bool IsFormattedNumber(const FieldDef& field, std::string_view bytes, size_t first) {
  const size_t size = bytes.size();
  const size_t decimals = static_cast<size_t>(field.decimals);
  size_t whole = size;  // where the point is, or the end
  if (decimals > 0) {
    if (size < decimals + 2) return false;
    whole = size - decimals - 1;
    if (bytes[whole] != '.') return false;
  }
  size_t i = first;
  const bool negative = bytes[i] == '-';
  if (negative) ++i;
  if (i >= whole || (bytes[i] == '0' && i + 1 != whole)) return false;
  if (size - i - (decimals > 0 ? 1 : 0) > static_cast<size_t>(kExactDigits)) return false;
  bool nonzero = false;
  for (size_t k = i; k < size; ++k) {
    const char c = bytes[k];
    if (k == whole) continue;
    if (c < '0' || c > '9') return false;
    nonzero = nonzero || c != '0';
  }
  return nonzero || !negative;
}

// Appends the number as FormatNumber writes it at the field's width and
// decimals, without its leading blanks when `trim` is set.
void AppendNumber(const FieldDef& field, std::string_view bytes, bool trim, std::string* line) {
  size_t first = 0;
  while (first < bytes.size() && bytes[first] == ' ') ++first;
  // A field never assigned holds blanks, which read as 0.
  const size_t zero = field.decimals > 0 ? static_cast<size_t>(field.decimals) + 2 : 1;
  if (first == bytes.size() && bytes.size() >= zero) {
    if (!trim) line->append(bytes.size() - zero, ' ');
    line->push_back('0');
    if (field.decimals > 0) {
      line->push_back('.');
      line->append(static_cast<size_t>(field.decimals), '0');
    }
    return;
  }
  if (first < bytes.size() && IsFormattedNumber(field, bytes, first)) {
    line->append(trim ? bytes.substr(first) : bytes);
    return;
  }
  std::string formatted = FormatNumber(DecodeNumber(bytes), field.width, field.decimals);
  std::string_view shown = formatted;
  if (trim) {
    size_t lead = shown.find_first_not_of(' ');
    shown.remove_prefix(lead == std::string_view::npos ? shown.size() : lead);
  }
  line->append(shown);
}

}  // namespace

void AppendSdfField(const FieldDef& field, std::string_view bytes, std::string* line) {
  switch (field.type) {
    case FieldType::kCharacter:
      line->append(bytes);
      break;
    case FieldType::kNumeric:
      AppendNumber(field, bytes, false, line);
      break;
    case FieldType::kDate:
      line->append(DecodeDate(bytes).ToDtos());
      break;
    case FieldType::kLogical:
      line->push_back(DecodeLogical(bytes[0]) ? 'T' : 'F');
      break;
    case FieldType::kMemo:
      break;
  }
}

void AppendDelimitedField(const FieldDef& field, std::string_view bytes, std::string* line) {
  switch (field.type) {
    case FieldType::kCharacter: {
      size_t end = bytes.find_last_not_of(' ');
      std::string_view text = end == std::string_view::npos ? "" : bytes.substr(0, end + 1);
      line->push_back('"');
      for (char c : text) {
        if (c == '"') line->push_back('"');
        line->push_back(c);
      }
      line->push_back('"');
      break;
    }
    case FieldType::kNumeric:
      AppendNumber(field, bytes, true, line);
      break;
    case FieldType::kDate: {
      Date d = DecodeDate(bytes);
      if (!d.IsBlank()) line->append(d.ToDtos());
      break;
    }
    case FieldType::kLogical:
      line->push_back(DecodeLogical(bytes[0]) ? 'T' : 'F');
      break;
    case FieldType::kMemo:
      break;
  }
}

Result<std::unique_ptr<TextFileWriter>> TextFileWriter::Begin(FileSystem& fs,
                                                              std::string_view name) {
  std::string target = fs.Resolve(name);
  Result<std::unique_ptr<File>> file = fs.Open(TempNameFor(target), OpenMode::kCreate);
  if (!file.ok()) return file.status();
  return std::unique_ptr<TextFileWriter>(
      new TextFileWriter(fs, std::move(target), std::move(file).value()));
}

TextFileWriter::~TextFileWriter() {
  if (committed_) return;
  file_.reset();
  (void)fs_.Erase(TempNameFor(name_));
}

Status TextFileWriter::FlushBuffer() {
  if (buffer_.empty()) return Status::OK();
  TILLORA_RETURN_IF_ERROR(file_->WriteAt(written_, buffer_));
  written_ += buffer_.size();
  buffer_.clear();
  return Status::OK();
}

Status TextFileWriter::Add(std::string_view text) {
  buffer_.append(text);
  if (buffer_.size() >= kBufferBytes) return FlushBuffer();
  return Status::OK();
}

Status TextFileWriter::Commit() {
  TILLORA_RETURN_IF_ERROR(FlushBuffer());
  TILLORA_RETURN_IF_ERROR(file_->Sync());
  file_.reset();
  TILLORA_RETURN_IF_ERROR(fs_.Rename(TempNameFor(name_), name_));
  committed_ = true;
  return Status::OK();
}

}  // namespace tillora::db
