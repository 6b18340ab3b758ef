// What the engine tests share: a temporary folder, the real file system (or
// a fault-injecting wrapper around it), a fixed date and a workspace.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/engine/workspace.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "support/fault_file_system.h"
#include "support/temp_dir.h"

#define ASSERT_OK(expr)                                            \
  do {                                                             \
    ::tillora::Status assert_status_ = (expr);                     \
    ASSERT_TRUE(assert_status_.ok()) << assert_status_.ToString(); \
  } while (0)
#define EXPECT_OK(expr)                                            \
  do {                                                             \
    ::tillora::Status expect_status_ = (expr);                     \
    EXPECT_TRUE(expect_status_.ok()) << expect_status_.ToString(); \
  } while (0)

namespace tillora::db {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest()
      : real_(NewPosixFileSystem()),
        fs_(*real_),
        clock_(Date::FromYmd(2026, 3, 15)),
        ws_(fs_, clock_) {}

  std::string Path(const std::string& name) const { return dir_.file(name); }
  std::string Bytes(const std::string& name) const {
    return tillora::testing::ReadFileBytes(Path(name));
  }
  void SetBytes(const std::string& name, const std::string& bytes) const {
    tillora::testing::WriteFileBytes(Path(name), bytes);
  }
  // Creates `name` with `layout` and opens it in area 1.
  WorkArea& Open(const std::string& name, const Layout& layout) {
    Status st = CreateTable(fs_, clock_, Path(name), layout);
    EXPECT_TRUE(st.ok()) << st.ToString();
    WorkArea& area = ws_.Select(1);
    st = area.Use(Path(name));
    EXPECT_TRUE(st.ok()) << st.ToString();
    return area;
  }

  tillora::testing::TempDir dir_;
  std::unique_ptr<FileSystem> real_;
  tillora::testing::FaultFileSystem fs_;  // no faults unless a test sets them
  VirtualClock clock_;
  Workspace ws_;
};

// A small item table with every field type.
inline Layout ItemLayout() {
  return {{"CODE", FieldType::kCharacter, 6, 0}, {"NAME", FieldType::kCharacter, 20, 0},
          {"QTY", FieldType::kNumeric, 6, 0},    {"PRICE", FieldType::kNumeric, 7, 2},
          {"SOLD", FieldType::kDate, 8, 0},      {"TAXABLE", FieldType::kLogical, 1, 0},
          {"NOTES", FieldType::kMemo, 10, 0}};
}

// Appends an item with a code, a name, a quantity and (when not empty) a note.
inline Status AddItem(WorkArea& area, const std::string& code, const std::string& name, double qty,
                      const std::string& note = "") {
  TILLORA_RETURN_IF_ERROR(area.AppendBlank());
  TILLORA_RETURN_IF_ERROR(area.Put("CODE", Value::Char(code)));
  TILLORA_RETURN_IF_ERROR(area.Put("NAME", Value::Char(name)));
  TILLORA_RETURN_IF_ERROR(area.Put("QTY", Value::Number(qty)));
  if (!note.empty()) TILLORA_RETURN_IF_ERROR(area.Put("NOTES", Value::Memo(note)));
  return Status::OK();
}

}  // namespace tillora::db
