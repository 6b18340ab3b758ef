#include "data/file_swap.h"

#include <optional>
#include <utility>

#include "data/ascii_case.h"
#include "data/durable_file.h"
#include "data/engine/table_names.h"
#include "data/engine/table_writer.h"

namespace tillora::data {
namespace {

constexpr std::string_view kHeader = "TILLORA FILE SWAP 1";
constexpr std::string_view kMove = "MOVE ";
constexpr std::string_view kTo = "TO ";
constexpr std::string_view kEnd = "END";

// A file of the data folder itself, on one line of the plan.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || byte < 32 || byte == 127) return false;
  }
  return true;
}

std::string EncodePlan(const std::vector<FileMove>& moves) {
  std::string plan(kHeader);
  plan += '\n';
  for (const FileMove& move : moves) {
    plan.append(kMove).append(move.from).append("\n");
    plan.append(kTo).append(move.to).append("\n");
  }
  plan.append(kEnd).append("\n");
  return plan;
}

// The moves of a plan read from disk; nullopt when the bytes are not a whole
// plan (a write cut short, or bytes that do not follow the layout).
std::optional<std::vector<FileMove>> DecodePlan(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    size_t end = bytes.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    lines.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end + 1);
  }
  if (lines.size() < 2 || lines.front() != kHeader || lines.back() != kEnd ||
      lines.size() % 2 != 0) {
    return std::nullopt;
  }
  std::vector<FileMove> moves;
  for (size_t i = 1; i + 1 < lines.size(); i += 2) {
    std::string_view from = lines[i], to = lines[i + 1];
    if (!from.starts_with(kMove) || !to.starts_with(kTo)) return std::nullopt;
    from.remove_prefix(kMove.size());
    to.remove_prefix(kTo.size());
    if (!IsPlainName(from) || !IsPlainName(to)) return std::nullopt;
    moves.push_back({std::string(from), std::string(to)});
  }
  return moves;
}

bool IsTable(std::string_view name) {
  return name.size() >= 4 && UpperAscii(name.substr(name.size() - 4)) == ".DBF";
}

// Erases the work files of a swap that is not made. Of a work table also
// what a cut-off rewrite of it left, and its memo file.
Status EraseWorkFiles(FileSystem& fs, const std::vector<FileMove>& moves) {
  for (const FileMove& move : moves) {
    if (IsTable(move.from)) {
      TILLORA_RETURN_IF_ERROR(db::FinishInterruptedRewrite(fs, move.from));
      const std::string memo = db::MemoNameFor(move.from);
      if (fs.Exists(memo)) TILLORA_RETURN_IF_ERROR(fs.Erase(memo));
    }
    if (fs.Exists(move.from)) TILLORA_RETURN_IF_ERROR(fs.Erase(move.from));
  }
  return Status::OK();
}

// Moves every work file still there into place, then the plan goes. A work
// file already gone was moved before the stop.
Status FinishMoves(FileSystem& fs, const std::vector<FileMove>& moves) {
  for (const FileMove& move : moves) {
    if (fs.Exists(move.from)) TILLORA_RETURN_IF_ERROR(fs.Rename(move.from, move.to));
  }
  return EmptyAndErase(fs, kFileSwapMade);
}

}  // namespace

FileSwap::FileSwap(FileSystem& fs, std::vector<FileMove> moves)
    : fs_(fs), moves_(std::move(moves)) {}

FileSwap::~FileSwap() {
  if (stage_ == Stage::kBegun) (void)Abandon();  // else the next start rolls it back
}

Status FileSwap::Begin() {
  for (const FileMove& move : moves_) {
    if (!IsPlainName(move.from) || !IsPlainName(move.to)) {
      return Status::InvalidArgument(
          "a file swap names a file outside the data folder: " + move.from + " -> " + move.to);
    }
  }
  TILLORA_RETURN_IF_ERROR(RecoverFileSwap(fs_));
  Status s = WriteDurably(fs_, kFileSwapPlan, EncodePlan(moves_));
  if (!s.ok()) {
    (void)EmptyAndErase(fs_, kFileSwapPlan);  // the failure above is what counts
    return s;
  }
  stage_ = Stage::kBegun;
  return Status::OK();
}

Status FileSwap::Commit() {
  if (stage_ != Stage::kBegun) return Status::InvalidArgument("a file swap committed unbegun");
  for (const FileMove& move : moves_) {
    if (!fs_.Exists(move.from)) {
      return Status::NotFound(move.from + ": a work file of the swap is missing");
    }
  }
  TILLORA_RETURN_IF_ERROR(fs_.Rename(kFileSwapPlan, kFileSwapMade));
  stage_ = Stage::kDone;
  pending_ = true;
  TILLORA_RETURN_IF_ERROR(FinishMoves(fs_, moves_));
  pending_ = false;
  return Status::OK();
}

Status FileSwap::Abandon() {
  if (stage_ != Stage::kBegun) return Status::OK();
  stage_ = Stage::kDone;
  TILLORA_RETURN_IF_ERROR(EraseWorkFiles(fs_, moves_));
  return EmptyAndErase(fs_, kFileSwapPlan);
}

Status RecoverFileSwap(FileSystem& fs) {
  if (fs.Exists(kFileSwapMade)) {
    Result<std::string> bytes = ReadWhole(fs, kFileSwapMade);
    if (!bytes.ok()) return bytes.status();
    // An empty plan was emptied on its way out, every move made.
    std::optional<std::vector<FileMove>> moves = DecodePlan(*bytes);
    if (!bytes->empty() && !moves) {
      return Status::Corruption(std::string(kFileSwapMade) +
                                ": the plan of a file swap under way is not complete");
    }
    TILLORA_RETURN_IF_ERROR(FinishMoves(fs, moves ? *moves : std::vector<FileMove>()));
  }
  if (!fs.Exists(kFileSwapPlan)) return Status::OK();
  Result<std::string> bytes = ReadWhole(fs, kFileSwapPlan);
  if (!bytes.ok()) return bytes.status();
  // Only planned. A plan that is not whole was cut off before any work file
  // was written.
  if (std::optional<std::vector<FileMove>> moves = DecodePlan(*bytes)) {
    TILLORA_RETURN_IF_ERROR(EraseWorkFiles(fs, *moves));
  }
  return EmptyAndErase(fs, kFileSwapPlan);
}

}  // namespace tillora::data
