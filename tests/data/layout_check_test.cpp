/*
 * Compares a stored table with the layout of its kind, by writing small CLASS tables and looking
 * at the status and message that come back. A field counts by name and type alone, so order, width
 * and further fields do not matter. The older_layout flag forgives a field that is absent, but not
 * one that is present with another type.
 */
#include "data/layout_check.h"

#include <gtest/gtest.h>

#include "data/layouts.h"
#include "table_fixture.h"

namespace tillora::data {
namespace {

using db::FieldType;

class LayoutCheckTest : public TableTest {
 protected:
  // The check of a table written with `layout` against the class layout.
  Status Check(const db::Layout& layout, bool older_layout = false) {
    WriteTable("CLASS.DBF", layout, {});
    db::WorkArea& area = ws_.Select(1);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros return no value and this function
    // must return a Status.
    EXPECT_TRUE(area.Use("CLASS.DBF").ok());
    Status s = CheckLayoutFields(area, "CLASS.DBF", "CLASS", older_layout);
    // Closed each time because the next case writes CLASS.DBF anew.
    EXPECT_TRUE(area.Close().ok());
    return s;
  }
};

TEST_F(LayoutCheckTest, EveryFieldByNameAndTypeWhateverTheOrderOrTheRest) {
  const db::FieldDef cls{"CLASS", FieldType::kCharacter, 13, 0};
  const db::FieldDef inc{"INC", FieldType::kNumeric, 3, 0};
  // Same name and width as inc, so only the type can cause the refusal.
  const db::FieldDef inc_text{"INC", FieldType::kCharacter, 3, 0};
  const db::FieldDef note{"NOTE", FieldType::kCharacter, 20, 0};
  struct Case {
    const char* what;
    db::Layout layout;
    bool older_layout;
    const char* problem;  // nullptr: sound
  } cases[] = {
      {"the layout itself", {cls, inc}, false, nullptr},
      {"another order, a further field, other widths",
       {note, {"INC", FieldType::kNumeric, 6, 2}, {"CLASS", FieldType::kCharacter, 20, 0}},
       false,
       nullptr},
      {"a field missing", {cls, note}, false, "CLASS.DBF: field INC is missing or of another type"},
      {"a field of another type",
       {cls, inc_text},
       false,
       "CLASS.DBF: field INC is missing or of another type"},
      {"an older layout without the field", {cls}, true, nullptr},
      {"an older layout with the field in another type",
       {cls, inc_text},
       true,
       "CLASS.DBF: field INC is missing or of another type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Status s = Check(c.layout, c.older_layout);
    if (c.problem == nullptr) {
      EXPECT_TRUE(s.ok()) << s.ToString();
    } else {
      EXPECT_TRUE(s.IsCorruption()) << s.ToString();
      EXPECT_EQ(s.message(), c.problem);
    }
  }
}

}  // namespace
}  // namespace tillora::data
