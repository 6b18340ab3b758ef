// The crash sweep: a workload on an inventory with its three indexes attached
// (appends with memo text, changes of key fields, one alone and several in
// one write, deletes, a pack, a re-index) runs in a child process that is
// killed (SIGKILL) just before its k-th change to the disk, for every k in
// turn. After each stop the folder is opened as start-up opens it, and it
// must hold:
// - a table the engine and python3-dbfread read, holding every acknowledged
//   step (a step is one engine call: acknowledged once it returned), and the
//   step that was under way either whole or not at all;
// - for each index, either a file that start-up accepts and that is exactly
//   what a fresh build over the table gives, or one it refuses, and after
//   start-up's rebuild three exact indexes, the same live records and a
//   folder the folder check finds sound.
// The states are shared out over shards that ctest runs side by side.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/engine/ntx_index.h"
#include "data/engine/workspace.h"
#include "data/folder_check.h"
#include "data/location_files.h"
#include "data/mkdbf.h"
#include "data/reindex.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "support/child_process.h"
#include "support/kill_file_system.h"
#include "support/temp_dir.h"

namespace tillora::data {
namespace {

using std::string;
using std::vector;

constexpr int kShards = 6;
constexpr char kTable[] = "SL1INV.DBF";
const string kDbfTool = string(TILLORA_ENGINE_SCRIPTS) + "/dbf_tool.py";

struct Index {
  const char* file;
  std::string_view key;
};
const Index kIndexes[] = {
    {"SL1NAME.NTX", kNameKey}, {"SL1CODE.NTX", kCodeKey}, {"SL1ALPHA.NTX", kAlphaKey}};

// A table as the engine reads it: each record's deletion mark and fields.
struct Record {
  bool deleted = false;
  vector<db::Value> fields;
  bool operator==(const Record&) const = default;
};
using Table = vector<Record>;

VirtualClock& Clock() {
  static VirtualClock clock(Date::FromYmd(2026, 3, 15));
  return clock;
}

string Trim(const string& s) {
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

// One engine call on area 1; the workload is a list of them.
using Step = std::function<Status(db::Workspace&)>;

vector<Step> Workload() {
  vector<Step> steps;
  auto area = [](db::Workspace& ws) -> db::WorkArea& { return ws.area(1); };
  auto use = [&](vector<string> indexes) {
    steps.push_back([=](db::Workspace& ws) { return area(ws).Use("SL1INV", indexes); });
  };
  auto put = [&](const char* field, db::Value v) {
    steps.push_back([=](db::Workspace& ws) { return area(ws).Put(field, v); });
  };
  auto put_fields = [&](vector<db::WorkArea::FieldWrite> fields) {
    steps.push_back([=](db::Workspace& ws) { return area(ws).Put(fields); });
  };
  auto go_to = [&](uint32_t recno) {
    steps.push_back([=](db::Workspace& ws) { return area(ws).GoTo(recno); });
  };
  auto call = [&](Status (db::WorkArea::*op)()) {
    steps.push_back([=](db::Workspace& ws) { return (area(ws).*op)(); });
  };

  use({"SL1NAME", "SL1CODE", "SL1ALPHA"});
  const char* names[] = {"Hinge brass 40", "Bolt zinc 6", "Washer steel 10"};
  const char* codes[] = {"2001", "A2002", "150"};
  for (int i = 0; i < 3; ++i) {
    call(&db::WorkArea::AppendBlank);
    put("PROD", db::Value::Char(names[i]));
    put("PLU", db::Value::Char(codes[i]));
    if (i != 1) put("NOTES", db::Value::Memo(i == 0 ? string(700, 'n') : "order by the box"));
    put("ONHAND", db::Value::Number(10 + i));
  }
  go_to(2);
  put("PROD", db::Value::Char("Anchor plug renamed"));
  go_to(5);
  put("PLU", db::Value::Char("9999"));
  put("NOTES", db::Value::Memo("a new note for item 5"));
  go_to(7);
  put_fields({{"PROD", db::Value::Char("Hook brass, code and note in one write")},
              {"PLU", db::Value::Char("X7")},
              {"NOTES", db::Value::Memo("a new note beside a new code")},
              {"ONHAND", db::Value::Number(70)}});
  go_to(3);
  call(&db::WorkArea::Delete);
  go_to(13);
  call(&db::WorkArea::Delete);
  call(&db::WorkArea::Close);

  use({"SL1CODE", "SL1ALPHA", "SL1NAME"});
  call(&db::WorkArea::AppendBlank);
  put("PLU", db::Value::Char("77"));
  put("PROD", db::Value::Char("Late arrival"));
  go_to(1);
  call(&db::WorkArea::Delete);
  call(&db::WorkArea::Pack);
  put("PROD", db::Value::Char("First after the pack"));
  go_to(4);
  call(&db::WorkArea::Delete);
  call(&db::WorkArea::Close);

  steps.push_back([](db::Workspace& ws) { return RebuildLocationIndexes(ws, "SL1"); });
  return steps;
}

// The shop before the workload, in the current folder: twelve items, some
// with notes, and the three indexes.
Status MakeShop() {
  auto fs = NewPosixFileSystem();
  db::Workspace ws(*fs, Clock());
  TILLORA_RETURN_IF_ERROR(MKDBF(ws, "INV", "SL1INV"));
  db::WorkArea& area = ws.Select(1);
  TILLORA_RETURN_IF_ERROR(area.Use("SL1INV"));
  for (int i = 1; i <= 12; ++i) {
    TILLORA_RETURN_IF_ERROR(area.AppendBlank());
    TILLORA_RETURN_IF_ERROR(area.Put("PROD", db::Value::Char("Item " + string(1, 'A' + i % 7))));
    TILLORA_RETURN_IF_ERROR(area.Put(
        "PLU", db::Value::Char(i % 4 == 0 ? "X" + std::to_string(i) : std::to_string(i * 37))));
    TILLORA_RETURN_IF_ERROR(area.Put("ONHAND", db::Value::Number(i)));
    if (i % 3 == 0) {
      TILLORA_RETURN_IF_ERROR(
          area.Put("NOTES", db::Value::Memo("note of item " + std::to_string(i))));
    }
  }
  TILLORA_RETURN_IF_ERROR(area.Close());
  return RebuildLocationIndexes(ws, "SL1");
}

// The table in the current folder as the engine reads it (finishing a cut-off
// rewrite first, as every open does).
Result<Table> ReadTable(db::Workspace& ws) {
  db::WorkArea& area = ws.Select(2);
  TILLORA_RETURN_IF_ERROR(area.Use(kTable));
  Table table;
  for (uint32_t r = 1; r <= area.RecCount(); ++r) {
    TILLORA_RETURN_IF_ERROR(area.GoTo(r));
    Record record{area.Deleted(), {}};
    for (int pos = 1; pos <= area.FieldCount(); ++pos) record.fields.push_back(area.Get(pos));
    table.push_back(std::move(record));
  }
  TILLORA_RETURN_IF_ERROR(area.Close());
  return table;
}

// The table of `dir` read from copies of its files, so that it can be read
// while the workload holds it open.
Table ReadCopy(const string& dir, const string& scratch) {
  for (const char* file : {"SL1INV.DBF", "SL1INV.DBT"}) {
    std::filesystem::copy_file(dir + "/" + file, scratch + "/" + file,
                               std::filesystem::copy_options::overwrite_existing);
  }
  testing::ScopedChdir cd(scratch);
  auto fs = NewPosixFileSystem();
  db::Workspace ws(*fs, Clock());
  Result<Table> table = ReadTable(ws);
  EXPECT_TRUE(table.ok()) << table.status().ToString();
  return table.ok() ? *table : Table();
}

// A table's records as dbf_tool.py prints the fields PLU, PROD and NOTES:
// live records first, then those marked deleted.
string AsDbfToolLines(const Table& table) {
  string out;
  for (bool deleted : {false, true}) {
    for (const Record& r : table) {
      if (r.deleted != deleted) continue;
      out += string(deleted ? "*" : " ") + "|" + Trim(r.fields[1].text()) + "|" +
             Trim(r.fields[0].text()) + "|" + r.fields[63].text() + "\n";
    }
  }
  return out;
}

// Where two texts of lines first differ, both lines cut to 80 characters.
string FirstDifference(const string& got, const string& want) {
  size_t line = 1, a = 0, b = 0;
  for (;; ++line) {
    const size_t ea = got.find('\n', a), eb = want.find('\n', b);
    const string la = got.substr(a, ea - a), lb = want.substr(b, eb - b);
    if (la != lb || ea == string::npos || eb == string::npos) {
      if (la == lb) return "";
      return "line " + std::to_string(line) + ": \"" + la.substr(0, 80) + "\", expected \"" +
             lb.substr(0, 80) + "\"";
    }
    a = ea + 1;
    b = eb + 1;
  }
}

// The entries of an index file in order.
vector<std::pair<string, uint32_t>> Entries(FileSystem& fs, const string& file) {
  vector<std::pair<string, uint32_t>> entries;
  auto index = db::NtxIndex::Open(fs, file);
  EXPECT_TRUE(index.ok()) << index.status().ToString();
  if (!index.ok()) return entries;
  EXPECT_TRUE((*index)->First().ok());
  while ((*index)->valid()) {
    entries.emplace_back(string((*index)->key()), (*index)->recno());
    EXPECT_TRUE((*index)->Next().ok());
  }
  return entries;
}

// Whether `index` holds exactly what a fresh build over the table gives.
bool SameAsFreshBuild(db::Workspace& ws, const Index& index, const string& scratch) {
  const string fresh = scratch + "/FRESH.NTX";
  db::WorkArea& area = ws.Select(2);
  Status st = area.Use(kTable);
  if (st.ok()) st = area.Index(fresh, index.key);
  Status closed = area.Close();
  EXPECT_TRUE(st.ok() && closed.ok()) << st.ToString() << closed.ToString();
  return Entries(ws.fs(), index.file) == Entries(ws.fs(), fresh);
}

// Runs the workload in the current folder through `fs`; writes one byte to
// `acks` after each step that returned. 0 when every step succeeded.
int RunWorkload(FileSystem& fs, int acks) {
  db::Workspace ws(fs, Clock());
  for (const Step& step : Workload()) {
    Status st = step(ws);
    if (!st.ok()) {
      std::fprintf(stderr, "step failed: %s\n", st.ToString().c_str());
      return 2;
    }
    if (write(acks, "+", 1) != 1) return 3;
  }
  return 0;
}

class CrashSweep : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    template_ = root_.path() + "/template";
    std::filesystem::create_directory(template_);
    std::filesystem::create_directory(scratch_);
    std::filesystem::create_directory(tables_);
    {
      testing::ScopedChdir cd(template_);
      Status st = MakeShop();
      ASSERT_TRUE(st.ok()) << st.ToString();
    }
    Reference();
  }

  // Runs the workload to the end once, noting the table after each step and
  // how many changes it makes in all.
  void Reference() {
    const string dir = NewState("reference");
    testing::ScopedChdir cd(dir);
    auto real = NewPosixFileSystem();
    testing::KillFileSystem counting(*real);
    db::Workspace ws(counting, Clock());
    after_.push_back(ReadCopy(dir, scratch_));
    for (const Step& step : Workload()) {
      Status st = step(ws);
      ASSERT_TRUE(st.ok()) << st.ToString();
      after_.push_back(ReadCopy(dir, scratch_));
    }
    changes_ = counting.changes();
  }

  // A copy of the shop before the workload.
  string NewState(const string& name) {
    const string dir = root_.path() + "/" + name;
    std::filesystem::copy(template_, dir);
    return dir;
  }

  // Kills the workload before change k and checks what it left.
  void Sweep(uint64_t k) {
    SCOPED_TRACE("stopped before change " + std::to_string(k) + " of " + std::to_string(changes_));
    const string dir = NewState("state" + std::to_string(k));
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const testing::ChildOutcome outcome = testing::RunInChild(
        [&] {
          if (chdir(dir.c_str()) != 0) return 4;
          auto real = NewPosixFileSystem();
          testing::KillFileSystem fs(*real, k);
          return RunWorkload(fs, acks[1]);
        },
        60);
    close(acks[1]);
    size_t acknowledged = 0;
    char buf[256];
    for (ssize_t n; (n = read(acks[0], buf, sizeof buf)) > 0;)
      acknowledged += static_cast<size_t>(n);
    close(acks[0]);
    if (k <= changes_) {
      ASSERT_EQ(outcome.signal, SIGKILL) << outcome.ToString();
    } else {
      ASSERT_TRUE(outcome.exited && outcome.code == 0) << outcome.ToString();
    }
    Check(dir, acknowledged, k);
    std::filesystem::remove_all(dir);
  }

  void Check(const string& dir, size_t acknowledged, uint64_t k) {
    testing::ScopedChdir cd(dir);
    auto real = NewPosixFileSystem();
    testing::KillFileSystem fs(*real);  // never stops; spares the syncs
    db::Workspace ws(fs, Clock());
    Result<Table> table = ReadTable(ws);
    ASSERT_TRUE(table.ok()) << table.status().ToString();
    const bool whole_or_not =
        *table == after_[acknowledged] ||
        (acknowledged + 1 < after_.size() && *table == after_[acknowledged + 1]);
    EXPECT_TRUE(whole_or_not) << "after " << acknowledged << " acknowledged steps: "
                              << FirstDifference(AsDbfToolLines(*table),
                                                 AsDbfToolLines(after_[acknowledged]));
    const string copy = tables_ + "/state" + std::to_string(k);
    std::filesystem::copy_file(kTable, copy + ".dbf");
    std::filesystem::copy_file("SL1INV.DBT", copy + ".dbt");
    dbf_files_ += " " + copy + ".dbf";
    dbf_expected_ += "== " + copy + ".dbf\n" + AsDbfToolLines(*table);

    // Start-up's test, index by index: what it accepts must be exact.
    for (const Index& index : kIndexes) {
      Result<bool> fits = IndexFitsTable(ws, kTable, index.file, index.key);
      ASSERT_TRUE(fits.ok()) << fits.status().ToString();
      if (!*fits) {
        ++refused_;
        continue;
      }
      EXPECT_TRUE(SameAsFreshBuild(ws, index, scratch_)) << index.file << " is accepted and wrong";
    }
    Result<bool> usable = LocationIndexesUsable(ws, "SL1");
    ASSERT_TRUE(usable.ok()) << usable.status().ToString();
    if (!*usable) {
      ++rebuilt_;
      Status st = RebuildLocationIndexes(ws, "SL1");
      ASSERT_TRUE(st.ok()) << st.ToString();
    }
    for (const Index& index : kIndexes) {
      Result<bool> fits = IndexFitsTable(ws, kTable, index.file, index.key);
      EXPECT_TRUE(fits.ok() && *fits) << index.file << " after start-up";
      EXPECT_TRUE(SameAsFreshBuild(ws, index, scratch_)) << index.file << " after start-up";
    }
    Result<Table> after = ReadTable(ws);
    ASSERT_TRUE(after.ok()) << after.status().ToString();
    Table live;
    for (const Record& r : *table) {
      if (!r.deleted || *usable) live.push_back(r);
    }
    EXPECT_EQ(*after, live) << "start-up lost or changed records";
    Result<FolderReport> report = CheckFolder(fs, ".");
    ASSERT_TRUE(report.ok()) << report.status().ToString();
    EXPECT_TRUE(report->sound()) << FormatFolderReport(*report);
  }

  // python3-dbfread reads every table the sweep left, as the engine did.
  void ReadWithDbfread() {
    if (dbf_files_.empty()) return;
    string out;
    FILE* pipe = popen(
        ("/usr/bin/python3 " + kDbfTool + " fields PLU,PROD,NOTES" + dbf_files_ + " 2>&1").c_str(),
        "r");
    ASSERT_NE(pipe, nullptr);
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    EXPECT_EQ(pclose(pipe), 0) << out.substr(0, 2000);
    EXPECT_EQ(FirstDifference(out, dbf_expected_), "") << "python3-dbfread reads another table";
  }

  testing::TempDir root_;
  string template_;
  string scratch_ = root_.path() + "/scratch";
  string tables_ = root_.path() + "/tables";
  vector<Table> after_;  // the table after each step; [0] before the first
  uint64_t changes_ = 0;
  int refused_ = 0;  // indexes start-up refused, over all states
  int rebuilt_ = 0;  // states in which start-up rebuilt the indexes
  string dbf_files_, dbf_expected_;
};

TEST_P(CrashSweep, EveryStopLeavesTheDataAndNoWrongIndex) {
  const int shard = GetParam();
  int states = 0;
  // The last state is the run that was not stopped at all.
  for (uint64_t k = 1 + static_cast<uint64_t>(shard); k <= changes_ + 1; k += kShards) {
    Sweep(k);
    ++states;
    if (HasFatalFailure()) return;
  }
  ReadWithDbfread();
  std::printf("shard %d: %d of %llu states, %d indexes refused, %d rebuilds\n", shard, states,
              static_cast<unsigned long long>(changes_ + 1), refused_, rebuilt_);
  EXPECT_GT(refused_, 0) << "no state left an index to rebuild: the sweep proves nothing";
}

INSTANTIATE_TEST_SUITE_P(Shards, CrashSweep, ::testing::Range(0, kShards));

}  // namespace
}  // namespace tillora::data
