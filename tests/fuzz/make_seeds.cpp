// Writes the starting inputs of every fuzz harness:
//
//   make_fuzz_seeds FOLDER
//
// makes FOLDER/dbf, dbt, ntx, expression, settings and register, each holding
// tables, memo files, table-and-index pairs, expressions, settings files or
// cash-register reports as the harness of that name reads them: the genuine
// files of other xBase software in tests/fixtures/xbase, files this engine
// writes for the program's own table layouts, and register reports as the
// import tests make them.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/engine/record_format.h"
#include "data/engine/workspace.h"
#include "data/layouts.h"
#include "fuzz_support.h"
#include "memory_file_system.h"
#include "sales/register_files.h"

namespace tillora::fuzz {
namespace {

using db::FieldDef;
using db::FieldType;
using db::Layout;
using db::Value;
using db::WorkArea;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SeedWriter {
 public:
  explicit SeedWriter(std::filesystem::path folder) : folder_(std::move(folder)) {}

  bool Write(const std::string& harness, const std::string& name, std::string_view bytes) {
    std::filesystem::create_directories(folder_ / harness);
    std::ofstream out(folder_ / harness / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ok_ = ok_ && out.good();
    return out.good();
  }
  bool ok() const { return ok_; }

 private:
  std::filesystem::path folder_;
  bool ok_ = true;
};

// The value of record `i` for `field`: codes that sort differently as text
// and as numbers, names of mixed case, negative and large numbers, dates over
// several years, and memo texts from none to several blocks.
Value SampleValue(const FieldDef& field, int i) {
  switch (field.type) {
    case FieldType::kCharacter: {
      static const char* kWords[] = {"Widget", "gadget", "SPROCKET", "bolt 10mm", "Nut",
                                     "ÄÖÜ ß",  "washer", "",         "Zebra",     "apple"};
      std::string text = std::to_string((i * 7919) % 1000) + " " + kWords[i % 10];
      return Value::Char(field.width <= 12 ? std::to_string((i * 37) % 200 + 1) : text);
    }
    case FieldType::kNumeric:
      return Value::Number((i % 3 == 0 ? -1 : 1) * (i * 12.345), field.width, field.decimals);
    case FieldType::kDate:
      return Value::FromDate(i % 5 == 0 ? Date() : Today() - i * 97);
    case FieldType::kLogical:
      return Value::Logical(i % 2 == 0);
    case FieldType::kMemo:
      return Value::Memo(i % 4 == 0 ? ""
                                    : std::string(static_cast<size_t>(i % 4) * 300, 'a' + i % 26));
  }
  return Value();
}

// Fills the open table in `area` with `records` records of sample values; every
// fifth is marked for deletion and the memo text of every third is written
// twice, leaving unused blocks behind.
Status Fill(WorkArea& area, int records) {
  for (int i = 1; i <= records; ++i) {
    TILLORA_RETURN_IF_ERROR(area.AppendBlank());
    for (int pos = 1; pos <= area.FieldCount(); ++pos) {
      const FieldDef& field = area.layout()[pos - 1];
      TILLORA_RETURN_IF_ERROR(area.Put(pos, SampleValue(field, i)));
      if (field.type == FieldType::kMemo && i % 3 == 0) {
        TILLORA_RETURN_IF_ERROR(area.Put(pos, Value::Memo("written again " + std::to_string(i))));
      }
    }
    if (i % 5 == 0) TILLORA_RETURN_IF_ERROR(area.Delete());
  }
  return Status::OK();
}

// A table made by the engine with `layout`, filled, and indexed on `keys`
// (one file per key, K1.NTX ...). Returns the memory file system it lives in.
Result<std::unique_ptr<MemoryFileSystem>> MakeTable(const Layout& layout, int records,
                                                    const std::vector<std::string>& keys = {},
                                                    bool unique = false) {
  auto fs = std::make_unique<MemoryFileSystem>();
  VirtualClock clock(Today());
  TILLORA_RETURN_IF_ERROR(db::CreateTable(*fs, clock, "T.DBF", layout));
  db::Workspace ws(*fs, clock);
  WorkArea& area = ws.Select(1);
  TILLORA_RETURN_IF_ERROR(area.Use("T"));
  TILLORA_RETURN_IF_ERROR(Fill(area, records));
  for (size_t i = 0; i < keys.size(); ++i) {
    TILLORA_RETURN_IF_ERROR(area.Index("K" + std::to_string(i + 1), keys[i], unique));
  }
  TILLORA_RETURN_IF_ERROR(area.Close());
  return fs;
}

Layout ItemLayout() {
  return {{"CODE", FieldType::kCharacter, 6, 0}, {"NAME", FieldType::kCharacter, 20, 0},
          {"QTY", FieldType::kNumeric, 6, 0},    {"PRICE", FieldType::kNumeric, 7, 2},
          {"SOLD", FieldType::kDate, 8, 0},      {"TAXABLE", FieldType::kLogical, 1, 0},
          {"NOTES", FieldType::kMemo, 10, 0}};
}

Status WriteTables(SeedWriter& out) {
  for (const char* kind :
       {"INV", "TILLOC", "CFG", "CLASS", "ORDER", "YRSTRUC", "ZREPORT", "CLIENT", "HELP", "TEMP"}) {
    auto fs = MakeTable(*data::LayoutFor(kind), 6);
    if (!fs.ok()) return fs.status();
    out.Write("dbf", std::string(kind) + ".dbf", *(*fs)->FileBytes("T.DBF"));
    if (auto memo = (*fs)->FileBytes("T.DBT")) out.Write("dbt", std::string(kind) + ".dbt", *memo);
  }
  auto empty = MakeTable(ItemLayout(), 0);
  if (!empty.ok()) return empty.status();
  out.Write("dbf", "empty.dbf", *(*empty)->FileBytes("T.DBF"));
  out.Write("dbt", "empty.dbt", *(*empty)->FileBytes("T.DBT"));
  auto items = MakeTable(ItemLayout(), 40);
  if (!items.ok()) return items.status();
  out.Write("dbf", "items.dbf", *(*items)->FileBytes("T.DBF"));
  out.Write("dbt", "items.dbt", *(*items)->FileBytes("T.DBT"));
  return Status::OK();
}

Status WriteIndexes(SeedWriter& out) {
  struct Case {
    const char* name;
    Layout layout;
    int records;
    std::vector<std::string> keys;
    bool unique;
  };
  const Case cases[] = {
      {"inv", *data::LayoutFor("INV"), 8, {"PROD", "VAL(PLU)", "PLU"}, false},
      {"items",
       ItemLayout(),
       120,
       {"CODE", "UPPER(NAME)", "QTY", "PRICE", "DTOS(SOLD)+CODE", "TAXABLE", "DESCEND(QTY)",
        "SUBSTR(NAME,2,3)+STR(QTY,6)"},
       false},
      {"items-unique", ItemLayout(), 120, {"CODE"}, true},
      {"items-empty", ItemLayout(), 0, {"CODE"}, false},
  };
  for (const Case& c : cases) {
    auto fs = MakeTable(c.layout, c.records, c.keys, c.unique);
    if (!fs.ok()) return fs.status();
    const std::string table = *(*fs)->FileBytes("T.DBF");
    for (size_t i = 0; i < c.keys.size(); ++i) {
      out.Write("ntx", std::string(c.name) + "-" + std::to_string(i + 1) + ".pair",
                JoinFilePair(table, *(*fs)->FileBytes("K" + std::to_string(i + 1) + ".NTX")));
    }
  }
  return Status::OK();
}

// The expressions of the program's indexes and lists and the functions they
// use, each over one record of the harness's layout.
void WriteExpressions(SeedWriter& out) {
  const db::RecordFormat format(ExpressionLayout());
  std::string record = format.blank_record();
  const Value values[] = {Value::Char("Widget, large"), Value::Char("00123A"),
                          Value::Char("HARDWARE"),      Value::Number(12.5),
                          Value::Number(-17),           Value::Number(123456.789),
                          Value::FromDate(Today()),     Value::Logical(true)};
  for (int pos = 1; pos <= static_cast<int>(std::size(values)); ++pos) {
    (void)db::EncodeField(format.field(pos), values[pos - 1], record.data() + format.offset(pos));
  }
  const char* expressions[] = {
      "PLU",
      "VAL(PLU)",
      "PROD",
      "UPPER(PROD)",
      "CLASS+PLU",
      "CLASS+UPPER(PROD)",
      "DTOS(LASTUPD)+PLU",
      "STR(UNITPRICE,9,2)",
      "STR(ONHAND)",
      "DESCEND(UNITPRICE)",
      "DESCEND(LASTUPD)",
      "DESCEND(PLU)",
      "DESCEND(PRTFLAG)",
      "SUBSTR(PROD,2,5)",
      "SUBSTR(PROD,-3)",
      "TRIM(PROD)+'|'",
      "ALLTRIM(LTRIM(RTRIM(PROD)))",
      "inv->PLU",
      "-UNITPRICE+ONHAND-TOTAL",
      "LASTUPD-LASTUPD",
      "LASTUPD+7",
      "7+LASTUPD",
      "PROD-CLASS",
      ".T.",
      "\"text\"+'text'",
      "(((PLU)))",
      "STR(VAL(PLU)*1)",
      "VAL(\"  -12.5e3\")",
      "VAL(SUBSTR(PROD,1,3))",
      "NOTES",
      "UPPER(ONHAND)",
  };
  int n = 0;
  for (const char* e : expressions) {
    out.Write("expression", "expr-" + std::to_string(++n) + ".txt", std::string(e) + "\n" + record);
  }
}

void WriteSettings(SeedWriter& out, const std::string& installed) {
  out.Write("settings", "installed.ini", installed);
  out.Write("settings", "shop.ini",
            "[shop]\r\nPrinter_Port = /dev/usb/lp0\r\n# a comment\r\nbogus = 1\r\nnonsense\r\n"
            "default_login =   \r\ndefault_login = owner of the shop\r\ndrive_b=\r\n");
  out.Write("settings", "binary.ini", std::string("drive_a = \x01\xff\x00/x\n=\n==\n;", 19));
}

// Register reports: read before, with a lead-in and separators, with a
// report type other than "5", one cut off inside an item and one with
// trailing bytes.
void WriteRegisterReports(SeedWriter& out) {
  using testing::ItemBytes;
  using testing::RegisterHead;
  using testing::SeparatorBytes;
  const std::string items = ItemBytes("00000101", 3, 0, 450) + ItemBytes("00004711", 12, 50, 1875) +
                            ItemBytes("00000102", 0, 0, 999) + ItemBytes("00000007", 10001, 0, 1);
  out.Write("register", "report", RegisterHead() + items);
  out.Write("register", "read-before", "<26.12.01" + RegisterHead().substr(9) + items);
  out.Write("register", "lead-in-and-separators",
            RegisterHead("991231", '5', "Z1", "\x02RS") + SeparatorBytes() + items +
                SeparatorBytes() + ItemBytes("00000000", 1, 0, 1));
  out.Write("register", "other-type", RegisterHead("261220", '4') + items);
  out.Write("register", "cut-in-an-item", RegisterHead() + items.substr(0, 100));
  out.Write("register", "trailing-bytes", RegisterHead() + items + "\r\n\x1a");
}

}  // namespace
}  // namespace tillora::fuzz

int main(int argc, char** argv) {
  using namespace tillora;
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
    return 2;
  }
  fuzz::SeedWriter out(argv[1]);
  const std::string fixtures = std::string(TILLORA_FIXTURES) + "/xbase/";
  out.Write("dbf", "fixture-test.dbf", fuzz::ReadFile(fixtures + "test.dbf"));
  out.Write("dbf", "fixture-ntx-char.dbf", fuzz::ReadFile(fixtures + "ntx-char.dbf"));
  out.Write("dbt", "fixture-test.dbt", fuzz::ReadFile(fixtures + "test.dbt"));
  out.Write("ntx", "fixture-ntx-char.pair",
            fuzz::JoinFilePair(fuzz::ReadFile(fixtures + "ntx-char.dbf"),
                               fuzz::ReadFile(fixtures + "ntx-char.ntx")));
  Status st = fuzz::WriteTables(out);
  if (st.ok()) st = fuzz::WriteIndexes(out);
  fuzz::WriteExpressions(out);
  fuzz::WriteSettings(out, fuzz::ReadFile(TILLORA_SETTINGS));
  fuzz::WriteRegisterReports(out);
  if (!st.ok() || !out.ok()) {
    std::fprintf(stderr, "make_fuzz_seeds: %s\n",
                 st.ok() ? "a seed could not be written" : st.ToString().c_str());
    return 1;
  }
  return 0;
}
