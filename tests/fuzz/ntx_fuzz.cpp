// The .NTX index reader and writer: an input carries a table and an index
// over it (a FilePair). The index is opened on its own, checked, walked both
// ways, searched, changed, written and opened again; then it is attached to
// the table, which is walked both ways, searched, changed, appended to and
// packed, and opened again with it.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/engine/ntx_index.h"
#include "data/engine/workspace.h"
#include "fuzz_support.h"
#include "memory_file_system.h"

namespace tillora::fuzz {
namespace {

using db::NtxIndex;
using db::WorkArea;

struct Entry {
  std::string key;
  uint32_t recno;
  bool operator==(const Entry&) const = default;
};

// Every entry in index order, from First to the end by Next; then the same
// backwards from Last by Prev, which must give the same entries.
Result<std::vector<Entry>> AllEntries(NtxIndex& ntx) {
  const uint64_t count = ntx.Stats().entries;
  std::vector<Entry> forward;
  TILLORA_RETURN_IF_ERROR(ntx.First());
  while (ntx.valid()) {
    TILLORA_FUZZ_CHECK(forward.size() < count, "a walk passes the index's entry count");
    forward.push_back({std::string(ntx.key()), ntx.recno()});
    TILLORA_RETURN_IF_ERROR(ntx.Next());
  }
  TILLORA_FUZZ_CHECK(forward.size() == count, "a walk misses entries of the index");
  std::vector<Entry> backward;
  TILLORA_RETURN_IF_ERROR(ntx.Last());
  while (ntx.valid()) {
    TILLORA_FUZZ_CHECK(backward.size() < count, "a walk back passes the index's entry count");
    backward.push_back({std::string(ntx.key()), ntx.recno()});
    TILLORA_RETURN_IF_ERROR(ntx.Prev());
  }
  std::reverse(backward.begin(), backward.end());
  TILLORA_FUZZ_CHECK(backward == forward, "walks forward and back disagree");
  return forward;
}

// The first of three record numbers in a row that no entry has.
uint32_t UnusedRecords(const std::vector<Entry>& entries) {
  std::set<uint32_t> used;
  for (const Entry& e : entries) used.insert(e.recno);
  uint32_t first = 1;
  while (used.count(first) + used.count(first + 1) + used.count(first + 2) > 0) ++first;
  return first;
}

// A seek for an entry's key rests on the first entry with that key, and the
// entry itself is found.
void ExpectSeeks(NtxIndex& ntx, const std::vector<Entry>& entries) {
  if (entries.empty()) return;
  for (size_t i : {size_t{0}, entries.size() / 2, entries.size() - 1}) {
    const Entry& e = entries[i];
    TILLORA_FUZZ_CHECK(ntx.SeekFirst(e.key).ok() && ntx.valid() && ntx.key() == e.key,
                       "a seek for the key of entry " + std::to_string(i) + " misses it");
    TILLORA_FUZZ_CHECK(ntx.Find(e.key, e.recno).ok() && ntx.recno() == e.recno,
                       "entry " + std::to_string(i) + " is not found");
    (void)ntx.SeekFirst(e.key.substr(0, 1));
  }
}

void ExpectSound(NtxIndex& ntx, const char* after) {
  Status st = ntx.CheckIntegrity();
  TILLORA_FUZZ_CHECK(st.ok(),
                     std::string("the index is not sound after ") + after + ": " + st.ToString());
}

// The index S.NTX on its own. Returns its entries as first read.
Result<std::vector<Entry>> ExerciseIndex(FileSystem& fs, bool* unique) {
  std::vector<Entry> original;
  std::vector<Entry> changed;
  {
    auto opened = NtxIndex::Open(fs, "S.NTX");
    if (!opened.ok()) return opened.status();
    NtxIndex& ntx = **opened;
    *unique = ntx.info().unique;
    ExpectSound(ntx, "opening");
    auto entries = AllEntries(ntx);
    if (!entries.ok()) return entries.status();
    original = *entries;
    ExpectSeeks(ntx, original);

    // Two new entries (one with a key already there), one removed, one
    // removed that is not there.
    const uint32_t fresh = UnusedRecords(original);
    const std::string new_key(static_cast<size_t>(ntx.info().key_size), '\x7F');
    const std::string old_key = original.empty() ? new_key : original.front().key;
    TILLORA_RETURN_IF_ERROR(ntx.Insert(new_key, fresh));
    TILLORA_RETURN_IF_ERROR(ntx.Insert(old_key, fresh + 1));
    ExpectSound(ntx, "inserts");
    if (!original.empty()) {
      const Entry& last = original.back();
      TILLORA_FUZZ_CHECK(ntx.Remove(last.key, last.recno).ok(), "an entry cannot be removed");
      TILLORA_FUZZ_CHECK(ntx.Find(last.key, last.recno).IsNotFound(), "a removed entry is found");
      ExpectSound(ntx, "a removal");
    }
    TILLORA_FUZZ_CHECK(ntx.Remove(new_key, fresh + 2).IsNotFound(),
                       "an entry that is not there is removed");
    TILLORA_FUZZ_CHECK(ntx.Find(new_key, fresh).ok() || *unique, "an inserted entry is missing");
    auto after = AllEntries(ntx);
    if (!after.ok()) return after.status();
    changed = *after;
    ExpectSeeks(ntx, changed);
    TILLORA_RETURN_IF_ERROR(ntx.Flush());
  }
  auto reopened = NtxIndex::Open(fs, "S.NTX");
  TILLORA_FUZZ_CHECK(reopened.ok(), "the index no longer opens after it was written: " +
                                        reopened.status().ToString());
  auto read_back = AllEntries(**reopened);
  TILLORA_FUZZ_CHECK(read_back.ok() && *read_back == changed,
                     "the index reads other entries than were written");
  return original;
}

// The index T.NTX attached to the table T.DBF.
Status ExerciseTable(db::Workspace& ws, uint64_t entries, bool unique) {
  WorkArea& area = ws.Select(1);
  TILLORA_RETURN_IF_ERROR(area.Use("T", {"T"}));
  const uint64_t bound = entries + area.RecCount() + 1;
  auto walked = WalkForward(area, bound);
  if (!walked.ok()) return walked.status();
  walked = WalkBackward(area, bound);
  if (!walked.ok()) return walked.status();

  for (uint32_t r : {1u, area.RecCount() / 2 + 1, area.RecCount()}) {
    TILLORA_RETURN_IF_ERROR(area.GoTo(r));
    TILLORA_RETURN_IF_ERROR(area.Seek(area.ControllingKey()->Evaluate(area.CurrentRecord())));
  }
  // A key change, an appended record and a pack, which rebuilds the index.
  TILLORA_RETURN_IF_ERROR(area.GoBottom());
  const db::Value last = area.Get(1);
  TILLORA_RETURN_IF_ERROR(area.GoTop());
  if (!area.Eof()) TILLORA_RETURN_IF_ERROR(area.Put(1, last));
  TILLORA_RETURN_IF_ERROR(area.AppendBlank());
  TILLORA_RETURN_IF_ERROR(area.Put(1, last));
  TILLORA_RETURN_IF_ERROR(area.GoTop());
  TILLORA_RETURN_IF_ERROR(area.Delete());
  TILLORA_RETURN_IF_ERROR(area.Pack());
  const uint32_t count = area.RecCount();
  walked = WalkForward(area, count);
  if (!walked.ok()) return walked.status();
  TILLORA_FUZZ_CHECK(unique || *walked == count, "a rebuilt index misses records");
  TILLORA_RETURN_IF_ERROR(area.Close());

  Status st = area.Use("T", {"T"});
  TILLORA_FUZZ_CHECK(st.ok(), "the rebuilt index no longer opens: " + st.ToString());
  walked = WalkForward(area, count);
  TILLORA_FUZZ_CHECK(walked.ok() && (unique || *walked == count),
                     "the rebuilt index reads other records after opening again");
  return area.Close();
}

}  // namespace
}  // namespace tillora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tillora;
  const fuzz::FilePair files = fuzz::SplitFilePair(fuzz::AsText(data, size));
  fuzz::MemoryFileSystem fs;
  fs.SetFile("T.DBF", std::string(files.first));
  fs.SetFile("T.DBT", fuzz::SampleMemoFile());
  fs.SetFile("T.NTX", std::string(files.second));
  fs.SetFile("S.NTX", std::string(files.second));
  VirtualClock clock(fuzz::Today());
  db::Workspace ws(fs, clock);

  bool unique = false;
  auto entries = fuzz::ExerciseIndex(fs, &unique);
  if (!entries.ok()) return 0;
  (void)fuzz::ExerciseTable(ws, entries->size(), unique);
  return 0;
}
