#include "data/engine/ntx_index.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "data/engine/ntx_build.h"
#include "data/engine/ntx_format.h"
#include "data/engine/ntx_pages.h"
#include "data/engine/ntx_tree.h"

namespace tillora::db {
namespace {

constexpr int kMinPageSize = 32;
constexpr int kMaxPageSize = 65535;  // item offsets are 16-bit
constexpr char kZeros[ntx::kSignatureSize] = {};

Status CheckPageSize(int page_size) {
  if (page_size < kMinPageSize || page_size > kMaxPageSize) {
    return Status::InvalidArgument("index page size " + std::to_string(page_size) +
                                   " is out of range");
  }
  return Status::OK();
}

NtxInfo InfoOf(const ntx::Header& h) {
  NtxInfo info;
  info.key_expr = h.key_expr;
  info.key_size = h.key_size;
  info.key_decimals = h.key_decimals;
  info.unique = h.unique;
  info.descending = h.descending;
  return info;
}

Status CheckIndexEntry(const std::string& file, const NtxInfo& info, std::string_view key,
                       uint32_t recno) {
  if (key.size() != static_cast<size_t>(info.key_size)) {
    return Status::InvalidArgument(file + ": a key of " + std::to_string(key.size()) +
                                   " bytes for keys of " + std::to_string(info.key_size));
  }
  if (recno == 0) return Status::InvalidArgument(file + ": record number 0");
  return Status::OK();
}

Status ReadExactly(File& file, uint64_t offset, size_t n, char* buf, std::string_view name) {
  size_t got = 0;
  TILLORA_RETURN_IF_ERROR(file.ReadAt(offset, n, buf, &got));
  if (got != n) {
    return Status::Corruption(std::string(name) + ": the file ends at byte " +
                              std::to_string(offset + got) + " while it is being read");
  }
  return Status::OK();
}

class NtxFile final : public NtxIndex {
 public:
  NtxFile(std::unique_ptr<File> file, std::string name, const ntx::Header& header,
          const ntx::PageGeometry& g, uint32_t pages_on_disk, std::shared_ptr<PagePool> pool)
      : file_(std::move(file)),
        name_(std::move(name)),
        info_(InfoOf(header)),
        header_(header),
        pages_(*file_, name_, g, pool ? std::move(pool) : std::make_shared<PagePool>()),
        tree_(g, header.unique, header.descending, pages_),
        pages_on_disk_(pages_on_disk) {}

  ~NtxFile() override {
    if (changing_ && !abandoned_) (void)Flush();
  }

  NtxPages& pages() { return pages_; }
  NtxTree& tree() { return tree_; }
  // The file on disk is not a complete index: it was just emptied to be made.
  void set_created() {
    changing_ = true;
    SetMarked(true);
  }
  // Checks and sorts `keys` and writes them as the whole tree, pages only.
  Status Lay(IndexKeys& keys);
  // Flush; a build's signature is not synced after it is written.
  Status Complete(bool sync_signature);

  const NtxInfo& info() const override { return info_; }
  const std::string& file_name() const override { return name_; }

  Status Build(std::vector<IndexEntry> entries) override;
  Status Build(IndexKeys keys) override;
  Status Insert(std::string_view key, uint32_t recno) override;
  Status Remove(std::string_view key, uint32_t recno) override;
  Status Flush() override { return Complete(/*sync_signature=*/true); }
  Status MarkChanging() override;
  void Abandon() override;

  Status First() override {
    return Search([&](bool* found) { return tree_.First(&path_, found); });
  }
  Status Last() override {
    return Search([&](bool* found) { return tree_.Last(&path_, found); });
  }
  Status SeekFirst(std::string_view prefix) override {
    return Search([&](bool* found) { return tree_.SeekPrefix(prefix, &path_, found); });
  }
  Status Find(std::string_view key, uint32_t recno) override;
  Status Next() override;
  Status Prev() override;
  bool valid() const override { return valid_; }
  std::string_view key() const override { return valid_ ? std::string_view(key_) : ""; }
  uint32_t recno() const override { return valid_ ? recno_ : 0; }
  uint32_t highest_recno() const override { return tree_.max_recno(); }

  Status CheckIntegrity() override {
    if (!broken_.ok()) return broken_;
    pages_.Trim();
    return tree_.Verify(name_);
  }
  NtxStats Stats() const override { return tree_.Stats(); }

 private:
  Status CheckEntry(std::string_view key, uint32_t recno) const {
    return CheckIndexEntry(name_, info_, key, recno);
  }
  void SetMarked(bool marked) {
    marked_ = marked;
    // Changed pages may go to the file ahead of Flush only while it is marked.
    pages_.AllowWriteBack(marked);
  }
  // A change of the tree that failed half way (a page could not be read):
  // the tree in memory can no longer be trusted.
  Status Break(Status st);
  // Runs a positioning of the cursor: makes room in the cache first, then
  // sets the cursor from path_ (or invalid) and copies its entry.
  template <typename Op>
  Status Search(Op op);
  void Land(bool found);
  // After a change, finds path_ again from the remembered entry: *on is true
  // when path_ rests on that entry; false when it rests on the first one
  // after it, or on none (depth 0).
  Status Relocate(bool* on);

  std::unique_ptr<File> file_;
  std::string name_;
  NtxInfo info_;
  ntx::Header header_;
  NtxPages pages_;
  NtxTree tree_;
  uint32_t pages_on_disk_;
  // The file on disk may differ from the tree: only a complete Flush makes it
  // acceptable again.
  bool changing_ = false;
  // The updating signature is surely on disk (written and synced), or the
  // file has none yet.
  bool marked_ = false;
  bool abandoned_ = false;  // never to be completed (see Abandon)
  Status broken_;           // why the tree in memory is given up, when it is

  NtxTree::Path path_;
  bool valid_ = false;
  bool moved_ = false;  // the tree changed since path_ was set
  std::string key_;
  uint32_t recno_ = 0;
};

Status NtxFile::MarkChanging() {
  if (marked_ || abandoned_) return Status::OK();
  // Even a failed write may have reached the disk in part: from here on only a
  // complete Flush makes the file acceptable again.
  changing_ = true;
  TILLORA_RETURN_IF_ERROR(file_->WriteAt(0, std::string_view(kZeros, sizeof kZeros)));
  TILLORA_RETURN_IF_ERROR(file_->Sync());
  SetMarked(true);
  return Status::OK();
}

void NtxFile::Abandon() {
  // Best effort: when even the mark cannot be written, nothing else can be.
  (void)MarkChanging();
  abandoned_ = true;
}

Status NtxFile::Break(Status st) {
  broken_ = st;
  Abandon();
  valid_ = false;
  // What the cache holds of the tree is of no use any more, changed or not.
  pages_.DropChanges();
  return st;
}

Status NtxFile::Lay(IndexKeys& keys) {
  if (keys.key_size() != info_.key_size) {
    return Status::InvalidArgument(name_ + ": keys of " + std::to_string(keys.key_size()) +
                                   " bytes for keys of " + std::to_string(info_.key_size));
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys.recno(i) == 0) return Status::InvalidArgument(name_ + ": record number 0");
  }
  if (!keys.sorted()) keys.Sort(info_.unique);
  const ntx::PageGeometry& g = tree_.geometry();
  // Leaves hold at least half a page each; the levels above add less than
  // half as many pages again.
  const uint64_t pages_needed =
      keys.size() / (static_cast<uint64_t>(tree_.half_keys()) + 1) * 2 + NtxTree::kMaxHeight;
  if (pages_needed > std::numeric_limits<uint32_t>::max() ||
      ntx::kHeaderSize + pages_needed * static_cast<uint64_t>(g.page_size) >
          std::numeric_limits<uint32_t>::max()) {
    return Status::NoSpace(name_ + ": the index would outgrow the file format");
  }
  if (!broken_.ok()) return broken_;
  TILLORA_RETURN_IF_ERROR(MarkChanging());
  valid_ = false;
  // The new tree replaces every page, so what the cache holds goes first.
  pages_.Reset(0);
  NtxBuilder builder(g, keys.size(), [&](uint32_t first, std::string_view pages) {
    return file_->WriteAt(pages_.OffsetOf(first), pages);
  });
  for (size_t i = 0; i < keys.size(); ++i) {
    Status st = builder.Add(keys.key(i), keys.recno(i));
    if (!st.ok()) return Break(st);
  }
  BuiltTree built;
  Status st = builder.Finish(&built);
  if (!st.ok()) return Break(st);
  tree_.TakeBuilt(built);
  pages_.NoteChange();
  pages_on_disk_ = std::max(pages_on_disk_, built.pages);
  return Status::OK();
}

Status NtxFile::Build(std::vector<IndexEntry> entries) {
  for (const IndexEntry& e : entries) TILLORA_RETURN_IF_ERROR(CheckEntry(e.key, e.recno));
  IndexKeys keys(info_.key_size, info_.descending);
  keys.Resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) keys.Set(i, entries[i].key, entries[i].recno);
  entries = {};
  return Build(std::move(keys));
}

Status NtxFile::Build(IndexKeys keys) {
  TILLORA_RETURN_IF_ERROR(Lay(keys));
  return Complete(/*sync_signature=*/false);
}

Status NtxFile::Insert(std::string_view key, uint32_t recno) {
  if (!broken_.ok()) return broken_;
  TILLORA_RETURN_IF_ERROR(CheckEntry(key, recno));
  // A split adds at most one page per level and a new root.
  const uint32_t worst = tree_.page_count() + static_cast<uint32_t>(tree_.height()) + 1;
  if (tree_.OffsetOf(worst) > std::numeric_limits<uint32_t>::max()) {
    return Status::NoSpace(name_ + ": the index has reached the size limit of the file format");
  }
  TILLORA_RETURN_IF_ERROR(MarkChanging());
  pages_.Trim();
  bool added = false;
  Status st = tree_.Insert(key.data(), recno, &added);
  if (!st.ok()) return Break(st);
  if (added) moved_ = true;
  return Status::OK();
}

Status NtxFile::Remove(std::string_view key, uint32_t recno) {
  if (!broken_.ok()) return broken_;
  TILLORA_RETURN_IF_ERROR(CheckEntry(key, recno));
  pages_.Trim();
  // A clean file is only marked for an entry that is really there.
  if (!marked_) {
    bool there = false;
    TILLORA_RETURN_IF_ERROR(tree_.Contains(key.data(), recno, &there));
    if (there) TILLORA_RETURN_IF_ERROR(MarkChanging());
  }
  bool removed = false;
  Status st = tree_.Remove(key.data(), recno, &removed);
  if (!st.ok()) return Break(st);
  if (!removed) {
    return Status::NotFound(name_ + ": no entry for record " + std::to_string(recno) +
                            " with that key");
  }
  moved_ = true;
  return Status::OK();
}

Status NtxFile::Complete(bool sync_signature) {
  if (!broken_.ok()) return broken_;
  if (!changing_ || abandoned_) return Status::OK();
  // The updating signature reaches the disk before any page does.
  TILLORA_RETURN_IF_ERROR(MarkChanging());
  if (!pages_.modified() && tree_.root_offset() == header_.root &&
      tree_.free_offset() == header_.free_page) {
    // Marked but not changed (its table changed elsewhere): the rest of the
    // file is as it was, so the signature alone makes it whole again.
    const std::string bytes = ntx::EncodeHeader(header_);
    TILLORA_RETURN_IF_ERROR(
        file_->WriteAt(0, std::string_view(bytes).substr(0, ntx::kSignatureSize)));
    TILLORA_RETURN_IF_ERROR(file_->Sync());
    changing_ = false;
    SetMarked(false);
    return Status::OK();
  }
  TILLORA_RETURN_IF_ERROR(pages_.WriteDirty());
  if (tree_.page_count() < pages_on_disk_) {
    TILLORA_RETURN_IF_ERROR(file_->Truncate(tree_.OffsetOf(tree_.page_count())));
  }
  pages_on_disk_ = tree_.page_count();
  ntx::Header h = header_;
  h.version = static_cast<uint16_t>(header_.version + 1);
  h.root = tree_.root_offset();
  h.free_page = tree_.free_offset();
  const std::string bytes = ntx::EncodeHeader(h);
  const std::string_view all(bytes);
  TILLORA_RETURN_IF_ERROR(file_->WriteAt(ntx::kSignatureSize, all.substr(ntx::kSignatureSize)));
  TILLORA_RETURN_IF_ERROR(file_->Sync());
  // Only now does the file become acceptable again.
  TILLORA_RETURN_IF_ERROR(file_->WriteAt(0, all.substr(0, ntx::kSignatureSize)));
  if (sync_signature) TILLORA_RETURN_IF_ERROR(file_->Sync());
  header_ = h;
  changing_ = false;
  SetMarked(false);
  pages_.ClearModified();
  return Status::OK();
}

template <typename Op>
Status NtxFile::Search(Op op) {
  valid_ = false;
  if (!broken_.ok()) return broken_;
  pages_.Trim();
  bool found = false;
  TILLORA_RETURN_IF_ERROR(op(&found));
  Land(found);
  return Status::OK();
}

void NtxFile::Land(bool found) {
  valid_ = found;
  moved_ = false;
  if (found) {
    key_.assign(tree_.KeyAt(path_), static_cast<size_t>(info_.key_size));
    recno_ = tree_.RecnoAt(path_);
  }
}

Status NtxFile::Find(std::string_view key, uint32_t recno) {
  TILLORA_RETURN_IF_ERROR(CheckEntry(key, recno));
  bool hit = false;
  TILLORA_RETURN_IF_ERROR(Search([&](bool* found) {
    TILLORA_RETURN_IF_ERROR(tree_.LowerBound(key.data(), recno, &path_, found));
    *found =
        *found && tree_.Compare(tree_.KeyAt(path_), tree_.RecnoAt(path_), key.data(), recno) == 0;
    hit = *found;
    return Status::OK();
  }));
  if (!hit) return Status::NotFound(name_ + ": no entry for record " + std::to_string(recno));
  return Status::OK();
}

Status NtxFile::Relocate(bool* on) {
  moved_ = false;
  TILLORA_RETURN_IF_ERROR(tree_.LowerBound(key_.data(), recno_, &path_, on));
  *on = *on && tree_.Compare(tree_.KeyAt(path_), tree_.RecnoAt(path_), key_.data(), recno_) == 0;
  return Status::OK();
}

Status NtxFile::Next() {
  if (!valid_) return Status::OK();
  return Search([&](bool* found) {
    // When the entry is gone, the one after it (if any) is where Next leads.
    if (moved_) {
      bool on = false;
      TILLORA_RETURN_IF_ERROR(Relocate(&on));
      if (!on) {
        *found = path_.depth > 0;
        return Status::OK();
      }
    }
    return tree_.Next(&path_, found);
  });
}

Status NtxFile::Prev() {
  if (!valid_) return Status::OK();
  return Search([&](bool* found) {
    // When the entry is gone, Prev leads to the one before the next one, or to
    // the last entry when none comes after it.
    if (moved_) {
      bool on = false;
      TILLORA_RETURN_IF_ERROR(Relocate(&on));
      if (!on && path_.depth == 0) return tree_.Last(&path_, found);
    }
    return tree_.Prev(&path_, found);
  });
}

// Opens an existing index file with `mode` and checks all of it.
Result<std::unique_ptr<NtxIndex>> OpenFile(FileSystem& fs, std::string_view file, OpenMode mode,
                                           bool exclusive, int page_size,
                                           std::shared_ptr<PagePool> pool) {
  TILLORA_RETURN_IF_ERROR(CheckPageSize(page_size));
  const std::string name(file);
  if (!fs.Exists(file)) return Status::NotFound(name + ": no such index file");
  auto opened = fs.Open(file, mode, exclusive);
  if (!opened.ok()) return opened.status();
  File& f = *opened.value();
  auto size = f.Size();
  if (!size.ok()) return size.status();

  std::string head(ntx::kHeaderSize, '\0');
  const size_t head_len =
      static_cast<size_t>(std::min<uint64_t>(*size, static_cast<uint64_t>(ntx::kHeaderSize)));
  TILLORA_RETURN_IF_ERROR(ReadExactly(f, 0, head_len, head.data(), name));
  auto header = ntx::DecodeHeader(std::string_view(head.data(), head_len), name);
  if (!header.ok()) return header.status();
  const ntx::PageGeometry g{page_size, header->key_size, header->max_keys};
  if (!g.Fits()) {
    return Status::Corruption(name + ": " + std::to_string(header->max_keys) + " keys of " +
                              std::to_string(header->key_size) + " bytes do not fit a page of " +
                              std::to_string(page_size) + " bytes");
  }
  const uint64_t pages64 = (*size - ntx::kHeaderSize) / static_cast<uint64_t>(page_size);
  if (pages64 > std::numeric_limits<uint32_t>::max()) {
    return Status::Corruption(name + ": the file is too large for an .NTX index");
  }
  const uint32_t pages = static_cast<uint32_t>(pages64);

  auto index = std::make_unique<NtxFile>(std::move(opened.value()), name, *header, g, pages,
                                         std::move(pool));
  index->pages().Reset(pages);
  TILLORA_RETURN_IF_ERROR(index->tree().Adopt(header->root, header->free_page, name));
  return std::unique_ptr<NtxIndex>(std::move(index));
}

}  // namespace

Result<std::unique_ptr<NtxIndex>> NtxIndex::Create(FileSystem& fs, std::string_view file,
                                                   const NtxInfo& info, int page_size) {
  return Create(fs, file, info, IndexKeys(info.key_size, info.descending), page_size);
}

Result<std::unique_ptr<NtxIndex>> NtxIndex::Create(FileSystem& fs, std::string_view file,
                                                   const NtxInfo& info,
                                                   std::vector<IndexEntry> entries, int page_size) {
  for (const IndexEntry& e : entries) {
    TILLORA_RETURN_IF_ERROR(CheckIndexEntry(std::string(file), info, e.key, e.recno));
  }
  IndexKeys keys(info.key_size, info.descending);
  keys.Resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) keys.Set(i, entries[i].key, entries[i].recno);
  entries = {};
  return Create(fs, file, info, std::move(keys), page_size);
}

Result<std::unique_ptr<NtxIndex>> NtxIndex::Create(FileSystem& fs, std::string_view file,
                                                   const NtxInfo& info, IndexKeys keys,
                                                   int page_size, std::shared_ptr<PagePool> pool) {
  TILLORA_RETURN_IF_ERROR(CheckPageSize(page_size));
  const std::string name(file);
  if (info.key_size < 1 || info.key_size > ntx::kMaxKeySize) {
    return Status::InvalidArgument(name + ": key size " + std::to_string(info.key_size) +
                                   " is out of range");
  }
  if (info.key_decimals < 0 || (info.key_decimals > 0 && info.key_decimals >= info.key_size)) {
    return Status::InvalidArgument(name + ": key decimals " + std::to_string(info.key_decimals) +
                                   " do not fit the key");
  }
  if (info.key_expr.empty() || info.key_expr.size() >= static_cast<size_t>(ntx::kExprField) ||
      info.key_expr.find('\0') != std::string::npos ||
      static_cast<unsigned char>(info.key_expr[0]) < 0x20) {
    return Status::InvalidArgument(name + ": key expression \"" + info.key_expr +
                                   "\" cannot be stored");
  }
  const ntx::PageGeometry g{page_size, info.key_size,
                            ntx::DefaultMaxKeys(info.key_size, page_size)};
  if (!g.Fits()) {
    return Status::InvalidArgument(name + ": keys of " + std::to_string(info.key_size) +
                                   " bytes do not fit pages of " + std::to_string(page_size));
  }
  if (keys.key_size() != info.key_size) {
    return Status::InvalidArgument(name + ": keys of " + std::to_string(keys.key_size()) +
                                   " bytes for keys of " + std::to_string(info.key_size));
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys.recno(i) == 0) return Status::InvalidArgument(name + ": record number 0");
  }
  auto opened = fs.Open(file, OpenMode::kCreate, /*exclusive=*/true);
  if (!opened.ok()) return opened.status();

  ntx::Header h;
  h.key_size = info.key_size;
  h.key_decimals = info.key_decimals;
  h.max_keys = g.max_keys;
  h.key_expr = info.key_expr;
  h.unique = info.unique;
  h.descending = info.descending;
  auto index = std::make_unique<NtxFile>(std::move(opened.value()), name, h, g, 0, std::move(pool));
  // The emptied file has no signature until the build writes it last.
  index->set_created();
  Status st = index->Lay(keys);
  if (st.ok()) st = index->Complete(/*sync_signature=*/false);
  if (!st.ok()) {
    index->Abandon();  // what is on disk stays refused
    return st;
  }
  return std::unique_ptr<NtxIndex>(std::move(index));
}

Result<std::unique_ptr<NtxIndex>> NtxIndex::Open(FileSystem& fs, std::string_view file,
                                                 int page_size, std::shared_ptr<PagePool> pool) {
  return OpenFile(fs, file, OpenMode::kReadWrite, /*exclusive=*/true, page_size, std::move(pool));
}

Result<std::unique_ptr<NtxIndex>> NtxIndex::OpenToRead(FileSystem& fs, std::string_view file) {
  return OpenFile(fs, file, OpenMode::kRead, /*exclusive=*/false, kPageSize, nullptr);
}

Result<NtxInfo> NtxIndex::ReadInfo(FileSystem& fs, std::string_view file) {
  const std::string name(file);
  if (!fs.Exists(file)) return Status::NotFound(name + ": no such index file");
  auto opened = fs.Open(file, OpenMode::kRead, /*exclusive=*/false);
  if (!opened.ok()) return opened.status();
  std::string head(ntx::kHeaderSize, '\0');
  size_t got = 0;
  TILLORA_RETURN_IF_ERROR(opened.value()->ReadAt(0, head.size(), head.data(), &got));
  auto header = ntx::DecodeHeader(std::string_view(head.data(), got), name);
  if (!header.ok()) return header.status();
  return InfoOf(*header);
}

}  // namespace tillora::db
