#include "data/engine/copy_text.h"

#include "data/engine/record_format.h"
#include "data/engine/table_names.h"

namespace tillora::db {
namespace {

constexpr size_t kBufferBytes = 1 << 20;

std::string FormattedNumber(const FieldDef& field, std::string_view bytes) {
  return FormatNumber(DecodeNumber(bytes), field.width, field.decimals);
}

}  // namespace

void AppendSdfField(const FieldDef& field, std::string_view bytes, std::string* line) {
  switch (field.type) {
    case FieldType::kCharacter:
      line->append(bytes);
      break;
    case FieldType::kNumeric:
      line->append(FormattedNumber(field, bytes));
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
    case FieldType::kNumeric: {
      std::string n = FormattedNumber(field, bytes);
      line->append(
          n, n.find_first_not_of(' ') == std::string::npos ? n.size() : n.find_first_not_of(' '));
      break;
    }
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
