// The .DBT memo file reader and writer: an input is the bytes of a memo file.
// It is read block by block and appended to on its own, then through a table
// whose records point at each of its blocks (and past its end), whose texts
// are changed and packed. Texts once read never change: not by an append, not
// by a pack, not by closing and opening again.
#include <algorithm>
#include <string>
#include <vector>

#include "data/engine/dbf_header.h"
#include "data/engine/memo_file.h"
#include "data/engine/record_format.h"
#include "data/engine/workspace.h"
#include "fuzz_support.h"
#include "memory_file_system.h"

namespace tillora::fuzz {
namespace {

using db::MemoFile;
using db::Value;
using db::WorkArea;

constexpr uint32_t kMaxPointers = 64;
const std::string kNewText = "a text appended to the fuzzed file";

// The blocks the table's records point at: each block of the file (up to a
// limit), the one past its end, and the largest block number.
std::vector<uint32_t> BlocksToRead(size_t file_size) {
  const uint32_t blocks = static_cast<uint32_t>(std::min<size_t>(
      (file_size + MemoFile::kBlockSize - 1) / MemoFile::kBlockSize, kMaxPointers));
  std::vector<uint32_t> out;
  for (uint32_t b = 1; b <= blocks; ++b) out.push_back(b);
  out.push_back(UINT32_MAX);
  return out;
}

// M.DBF: record i has ID i and points at blocks[i - 1].
std::string PointerTable(const std::vector<uint32_t>& blocks) {
  const db::Layout layout = {{"ID", db::FieldType::kNumeric, 4, 0},
                             {"NOTE", db::FieldType::kMemo, 10, 0}};
  std::string table = db::EncodeDbfHeader(layout, Today(), static_cast<uint32_t>(blocks.size()));
  for (size_t i = 0; i < blocks.size(); ++i) {
    table +=
        ' ' + db::FormatNumber(static_cast<double>(i + 1), 4, 0) + db::EncodeMemoBlock(blocks[i]);
  }
  table += db::kEndOfFile;
  return table;
}

// Reads `blocks` from the memo file `name` on its own.
Result<std::vector<std::string>> ReadTexts(FileSystem& fs, const std::vector<uint32_t>& blocks,
                                           const std::string& name) {
  auto memo = MemoFile::Open(fs, name);
  if (!memo.ok()) return memo.status();
  std::vector<std::string> texts;
  for (uint32_t block : blocks) {
    auto text = (*memo)->Read(block);
    if (!text.ok()) return text.status();
    TILLORA_FUZZ_CHECK(text->find(db::kEndOfFile) == std::string::npos,
                       "the text of block " + std::to_string(block) + " holds its end mark");
    texts.push_back(std::move(text).value());
  }
  return texts;
}

// The memo file on its own: texts read, a text appended, read back at once
// and after opening the file again, with every text in the file before as it
// was.
Status ExerciseMemoFile(FileSystem& fs, const std::vector<uint32_t>& blocks,
                        std::vector<std::string>* texts) {
  auto before = ReadTexts(fs, blocks, "S.DBT");
  if (!before.ok()) return before.status();
  *texts = *before;
  uint32_t block = 0;
  uint32_t blocks_before = 0;
  {
    auto memo = MemoFile::Open(fs, "S.DBT");
    if (!memo.ok()) return memo.status();
    MemoFile& m = **memo;
    TILLORA_FUZZ_CHECK(m.Read(0).ok() && m.Read(0).value().empty(), "block 0 holds a text");
    TILLORA_FUZZ_CHECK(m.Append("").ok() && m.Append("").value() == 0,
                       "an empty text takes a block");
    TILLORA_FUZZ_CHECK(!m.Append("an end mark \x1A inside").ok(),
                       "a text holding the end mark is stored");
    blocks_before = m.block_count();
    auto appended = m.Append(kNewText);
    if (!appended.ok()) return appended.status();
    block = *appended;
    TILLORA_FUZZ_CHECK(block >= blocks_before && block > 0, "a text was appended at block " +
                                                                std::to_string(block) + " of " +
                                                                std::to_string(blocks_before));
    auto back = m.Read(block);
    TILLORA_FUZZ_CHECK(back.ok() && *back == kNewText, "an appended text does not read back");
    TILLORA_RETURN_IF_ERROR(m.Sync());
  }
  std::vector<uint32_t> again = blocks;
  again.push_back(block);
  auto after = ReadTexts(fs, again, "S.DBT");
  if (!after.ok()) return after.status();
  for (size_t i = 0; i < blocks.size() && blocks[i] < blocks_before; ++i) {
    TILLORA_FUZZ_CHECK((*after)[i] == (*before)[i],
                       "the text of block " + std::to_string(blocks[i]) + " changed on an append");
  }
  TILLORA_FUZZ_CHECK(after->back() == kNewText, "an appended text is lost on opening again");
  return Status::OK();
}

// Each record's text, in record order.
std::vector<std::string> TableTexts(WorkArea& area) {
  std::vector<std::string> texts;
  for (uint32_t r = 1; r <= area.RecCount(); ++r) {
    if (!area.GoTo(r).ok()) break;
    texts.push_back(area.Get("NOTE").text());
  }
  return texts;
}

// Through the table: the texts are those read on their own; one is changed,
// one record deleted, the table packed, and the other texts stay.
Status ExerciseTable(db::Workspace& ws, const std::vector<std::string>& texts) {
  WorkArea& area = ws.Select(1);
  TILLORA_RETURN_IF_ERROR(area.Use("M"));
  TILLORA_FUZZ_CHECK(TableTexts(area) == texts, "the table reads other texts than the memo file");

  TILLORA_RETURN_IF_ERROR(area.GoTo(1));
  TILLORA_RETURN_IF_ERROR(area.Put("NOTE", Value::Memo(kNewText)));
  TILLORA_FUZZ_CHECK(area.Get("NOTE").text() == kNewText, "a changed text does not read back");
  std::vector<std::string> expected = TableTexts(area);
  if (area.RecCount() > 1) {
    TILLORA_RETURN_IF_ERROR(area.GoTo(2));
    TILLORA_RETURN_IF_ERROR(area.Delete());
    expected.erase(expected.begin() + 1);
  }
  TILLORA_RETURN_IF_ERROR(area.Pack());
  TILLORA_FUZZ_CHECK(TableTexts(area) == expected, "a pack changed the texts it kept");
  TILLORA_RETURN_IF_ERROR(area.Close());
  TILLORA_RETURN_IF_ERROR(area.Use("M"));
  TILLORA_FUZZ_CHECK(TableTexts(area) == expected, "packed texts changed on opening again");
  return area.Close();
}

}  // namespace
}  // namespace tillora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tillora;
  const std::string memo(fuzz::AsText(data, size));
  const std::vector<uint32_t> blocks = fuzz::BlocksToRead(memo.size());
  fuzz::MemoryFileSystem fs;
  fs.SetFile("S.DBT", memo);
  fs.SetFile("M.DBT", memo);
  fs.SetFile("M.DBF", fuzz::PointerTable(blocks));
  VirtualClock clock(fuzz::Today());
  db::Workspace ws(fs, clock);

  std::vector<std::string> texts;
  if (!fuzz::ExerciseMemoFile(fs, blocks, &texts).ok()) return 0;
  (void)fuzz::ExerciseTable(ws, texts);
  return 0;
}
