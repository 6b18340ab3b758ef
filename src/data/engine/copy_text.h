// Records as lines of text for other programs: fixed-width (SDF) and
// comma-delimited, and the file they are written to.
//
// SDF: every field at its full width, no separators: text as stored
// (blank-padded), numbers right-aligned with their decimals, dates YYYYMMDD
// (eight blanks when empty), logicals T or F.
// Delimited: fields separated by commas; text without its trailing blanks in
// double quotes (a double quote inside the text is doubled, so that the field
// reads back whole), numbers without leading blanks, dates YYYYMMDD (nothing
// when empty), logicals T or F.
// Every line ends with CR LF, unless the delimited copy is given another line
// end (and a first line); there is no end-of-file mark.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/engine/value.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace tillora::db {

// Append the field whose stored bytes are `bytes` to a line.
void AppendSdfField(const FieldDef& field, std::string_view bytes, std::string* line);
void AppendDelimitedField(const FieldDef& field, std::string_view bytes, std::string* line);

// A text file built in a temporary file and renamed into place by Commit, so
// that a failed copy leaves any earlier file of that name untouched.
class TextFileWriter {
 public:
  static Result<std::unique_ptr<TextFileWriter>> Begin(FileSystem& fs, std::string_view name);
  // Removes the temporary file unless committed.
  ~TextFileWriter();
  Status Add(std::string_view text);
  Status Commit();

 private:
  TextFileWriter(FileSystem& fs, std::string name, std::unique_ptr<File> file)
      : fs_(fs), name_(std::move(name)), file_(std::move(file)) {}
  Status FlushBuffer();

  FileSystem& fs_;
  std::string name_;
  std::unique_ptr<File> file_;
  std::string buffer_;
  uint64_t written_ = 0;
  bool committed_ = false;
};

}  // namespace tillora::db
