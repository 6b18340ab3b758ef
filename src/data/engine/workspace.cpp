/*
 * Keeps a fixed array of work areas, all made at construction, and creates tables or reads their
 * layouts without taking up an area. Areas are numbered from 1 but stored from 0, and a number out
 * of range falls back to area 1. Closing and flushing go on past a failing area, so one bad table
 * does not keep the others from being finished.
 */
#include "data/engine/workspace.h"

#include "data/engine/dbf_header.h"
#include "data/engine/record_format.h"
#include "data/engine/table_names.h"
#include "data/engine/table_writer.h"

namespace tillora::db {

Workspace::Workspace(FileSystem& fs, Clock& clock) : fs_(fs), clock_(clock) {
  for (int n = 1; n <= kAreas; ++n) areas_[n - 1] = std::make_unique<WorkArea>(*this, n);
}

Workspace::~Workspace() {
  (void)CloseAll();
}

WorkArea& Workspace::Select(int n) {
  current_ = n >= 1 && n <= kAreas ? n : 1;
  return current();
}

WorkArea& Workspace::area(int n) {
  return *areas_[(n >= 1 && n <= kAreas ? n : 1) - 1];
}

WorkArea* Workspace::FindAlias(std::string_view alias) {
  // Only the sought alias is folded to upper case; the comparison itself is exact.
  std::string wanted = UpperAscii(alias);
  for (auto& a : areas_) {
    if (a->IsOpen() && a->Alias() == wanted) return a.get();
  }
  return nullptr;
}

int Workspace::FreeArea() const {
  for (const auto& a : areas_) {
    if (!a->IsOpen()) return a->number();
  }
  return 0;
}

Status Workspace::CloseAll() {
  Status first;
  for (auto& a : areas_) {
    Status st = a->Close();
    if (first.ok() && !st.ok()) first = st;
  }
  return first;
}

Status Workspace::FlushAll() {
  Status first;
  for (auto& a : areas_) {
    Status st = a->Flush();
    if (first.ok() && !st.ok()) first = st;
  }
  return first;
}

Status CreateTable(FileSystem& fs, Clock& clock, std::string_view file, const Layout& layout) {
  TILLORA_RETURN_IF_ERROR(ValidateLayout(layout));
  Layout upper = layout;
  // Validation has seen the names as given; the upper-casing is done on a copy, leaving the
  // caller's layout alone.
  for (FieldDef& f : upper) f.name = UpperAscii(f.name);
  Result<std::unique_ptr<TableWriter>> writer =
      TableWriter::Begin(fs, WithDefaultExtension(file, ".DBF"), upper, clock.Today(), true);
  if (!writer.ok()) return writer.status();
  // Committing with no record written is what makes the table empty.
  return (*writer)->Commit();
}

Result<Layout> ReadLayout(FileSystem& fs, std::string_view file) {
  Result<std::unique_ptr<File>> f =
      fs.Open(WithDefaultExtension(file, ".DBF"), OpenMode::kRead, /*exclusive=*/false);
  if (!f.ok()) return f.status();
  Result<DbfHeader> header = ReadDbfHeader(**f);
  if (!header.ok()) return header.status();
  return std::move(header->fields);
}

}  // namespace tillora::db
