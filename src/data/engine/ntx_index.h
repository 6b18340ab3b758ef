// Index files in the classic .NTX layout, which other xBase software reads and
// writes: a 1024-byte header page, then B-tree pages of page_size bytes (1024
// in real files, smaller in tests to force deep trees). The byte layout is
// documented in ntx_format.h.
//
// Keys are fixed-size byte strings compared with memcmp; entries with equal keys
// are ordered by record number. See MakeIndexKey for how values become keys.
//
// The whole index is read and checked from end to end when it is opened, so
// that every later operation works on a tree known to be sound. Its pages are
// then held in a cache of fixed size (PagePool, ntx_pages.h), which the
// indexes of one work area share, and read again when needed, so that an open
// index costs the same memory whatever its size. Changes are made in the
// cache; changed pages reach the file when the cache needs their room (only
// ever after the mark below) and on Flush.
//
// Writing, and what a failure or a crash leaves: the first change after the
// file was last complete (MarkChanging, Insert, Remove, Build) first
// overwrites the signature on disk with 0, which no xBase reader accepts, and
// syncs; if that fails the call fails and changes nothing. Flush then writes
// the changed pages, then the rest of the header, and the signature last,
// syncing in between so that the disk sees them in that order (a file that
// was only marked gets its signature back alone). Until a Flush succeeds, the
// file on disk is refused as an unfinished update (Corruption), so after a
// failed write or a crash the index is rebuilt instead of being trusted. A
// failed Flush leaves the changes in memory; a later Flush writes them all
// again. A file being created or rebuilt is refused the same way until it is
// complete: a build writes its pages as it lays them out, in large blocks,
// then the header, syncs once and writes the signature, which it does not
// sync again (a stop before the signature reaches the disk only leaves the
// index refused, to be rebuilt).
//
// A page that cannot be read again (a failing disk) fails the call that
// needed it; when that call was changing the index, the index is given up as
// Abandon gives it up, and every later call fails with the same Status.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/index_keys.h"
#include "data/engine/value.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace tillora::db {

class PagePool;

struct NtxInfo {
  std::string key_expr;  // as written in the header, e.g. "VAL(PLU)"
  // 'C', 'N', 'D' or 'L': the type of the key expression. The file does not
  // record it: after Open and ReadInfo it is 'C', and the caller, which
  // compiles key_expr against the table, knows the real type.
  char key_type = 'C';
  int key_size = 0;      // bytes per key, 1 ... 256
  int key_decimals = 0;  // decimals of a numeric key
  bool unique = false;   // only the first record of each key enters
  // Keys run from the highest to the lowest; equal keys stay in record-number
  // order, as other xBase software keeps them.
  bool descending = false;
};

struct IndexEntry {
  std::string key;
  uint32_t recno = 0;
};

// Shape of the tree, for tests and diagnostics.
struct NtxStats {
  int height = 0;           // levels; 1 when the root is a leaf
  uint32_t pages = 0;       // pages in the tree
  uint32_t free_pages = 0;  // pages on the free list
  uint64_t entries = 0;
  int min_keys = 0;        // fewest keys in a page other than the root
  uint64_t file_size = 0;  // bytes of the file once flushed
};

// The key bytes of `v` for an index whose keys are `key_size` long, as other
// xBase software makes them:
// - text is blank-padded or cut;
// - a number is STR(v, key_size, key_decimals) with its leading blanks made
//   '0'; a negative number has its '-' made '0' too and then every digit d
//   replaced by the byte '0' - d - 4 (',' for 0 ... '#' for 9), which sorts
//   below every digit, and larger magnitudes lower: "-5" in 4 bytes is ",,,'"
//   and 5 is "0005"; a number too wide for the key is all '*';
// - a date is "YYYYMMDD", blanks for the empty date;
// - a logical is "T" or "F";
// dates and logicals shorter than the key are padded with NUL bytes.
std::string MakeIndexKey(const Value& v, int key_size, int key_decimals);

class NtxIndex {
 public:
  static constexpr int kPageSize = 1024;

  // Creates (replacing) an empty index file and keeps it open exclusively.
  // InvalidArgument when the key size is out of range or a key does not fit a
  // page at least twice over, or the key expression is empty or longer than 255
  // characters.
  static Result<std::unique_ptr<NtxIndex>> Create(FileSystem& fs, std::string_view file,
                                                  const NtxInfo& info, int page_size = kPageSize);
  // The same, holding `entries` as Build takes them. The file is refused by
  // Open from the moment it is emptied until all of it is written, so an
  // index cut off while it is made is never taken for a complete one.
  // InvalidArgument, before the file is touched, for a key of the wrong size
  // or record number 0.
  static Result<std::unique_ptr<NtxIndex>> Create(FileSystem& fs, std::string_view file,
                                                  const NtxInfo& info,
                                                  std::vector<IndexEntry> entries,
                                                  int page_size = kPageSize);
  // The same from an IndexKeys (sorted here unless it is sorted already),
  // which takes far less memory for a large index. The index's pages are held
  // in `pool` (nullptr: a pool of its own).
  static Result<std::unique_ptr<NtxIndex>> Create(FileSystem& fs, std::string_view file,
                                                  const NtxInfo& info, IndexKeys keys,
                                                  int page_size = kPageSize,
                                                  std::shared_ptr<PagePool> pool = nullptr);
  // Opens an existing file exclusively: NotFound when missing, Corruption
  // (naming the file) when it is not a valid .NTX index: a wrong signature or an
  // unfinished update, impossible sizes, offsets beyond the file, a page whose
  // count or item offsets are impossible, a page reached twice (a cycle), leaves
  // on different levels, keys out of order (also equal keys out of record-number
  // order), an entry with record number 0, a free list that runs in a circle
  // or into the tree. A conditional (FOR) index, which cannot be kept up to
  // date here, is refused the same way.
  // The index's pages are held in `pool` (nullptr: a pool of its own).
  static Result<std::unique_ptr<NtxIndex>> Open(FileSystem& fs, std::string_view file,
                                                int page_size = kPageSize,
                                                std::shared_ptr<PagePool> pool = nullptr);
  // Opens and checks the file as Open does, but shared and read-only, to
  // examine it: nothing is ever written, and every change fails.
  static Result<std::unique_ptr<NtxIndex>> OpenToRead(FileSystem& fs, std::string_view file);
  // Reads only the header, to decide whether a rebuild is due. The file is
  // opened shared, so this fails (Busy) while the index is open.
  static Result<NtxInfo> ReadInfo(FileSystem& fs, std::string_view file);

  // Flushes what is not yet written (unless abandoned); a failure then leaves
  // the file refused on the next Open (see above), so callers that must know
  // call Flush first.
  virtual ~NtxIndex() = default;
  virtual const NtxInfo& info() const = 0;
  virtual const std::string& file_name() const = 0;

  // Replaces the whole content with `entries` (any order; sorted here) and
  // writes the file: the pages in file order, then the header. With the unique
  // flag only the first record of each key is kept. InvalidArgument, changing
  // nothing, for a key of the wrong size or record number 0.
  virtual Status Build(std::vector<IndexEntry> entries) = 0;
  // The same from an IndexKeys (sorted here unless it is sorted already).
  virtual Status Build(IndexKeys keys) = 0;
  // Adds one entry. With the unique flag a key already present is not added;
  // an entry already present is not added twice. InvalidArgument for a key of
  // the wrong size or record number 0.
  virtual Status Insert(std::string_view key, uint32_t recno) = 0;
  // Removes the entry (key, recno); NotFound when it is not in the index.
  virtual Status Remove(std::string_view key, uint32_t recno) = 0;
  // Writes every change since the last Flush (see above) and syncs the file.
  // Nothing to do when nothing changed.
  virtual Status Flush() = 0;
  // Makes the file on disk refused as an unfinished update, durably, until
  // the next Flush completes: whoever changes what the index describes (its
  // table) calls this before the first such change, so that a crash in
  // between leaves no index that opens and is wrong. Nothing to do when the
  // file is marked already.
  virtual Status MarkChanging() = 0;
  // Gives up on completing the file, because it can no longer be known to
  // match its table (a write to the table failed): the file stays refused
  // (it is marked now if it was not), and Flush and the destructor write
  // nothing more. The entries in memory stay readable and changeable.
  virtual void Abandon() = 0;

  // The cursor. After every positioning call valid() tells whether it rests on
  // an entry; moving past either end leaves it invalid, and Next and Prev on an
  // invalid cursor do nothing. Insert and Remove keep the cursor's entry: Next
  // and Prev move on from it even when it was the one removed. Build leaves the
  // cursor invalid.
  virtual Status First() = 0;
  virtual Status Last() = 0;
  // First entry (in index order) whose key is >= `prefix`, comparing only the
  // prefix's length (at most the key size): a seek for "AB" rests on the first
  // key beginning "AB", or on the next higher key when there is none. In a
  // descending index "next higher" is the next in index order: the first key
  // whose beginning is <= `prefix`.
  virtual Status SeekFirst(std::string_view prefix) = 0;
  // Rests on exactly (key, recno); NotFound when absent.
  virtual Status Find(std::string_view key, uint32_t recno) = 0;
  virtual Status Next() = 0;
  virtual Status Prev() = 0;
  virtual bool valid() const = 0;
  // The entry the cursor rests on ("" and 0 when it is invalid).
  virtual std::string_view key() const = 0;
  virtual uint32_t recno() const = 0;

  // The highest record number of any entry, 0 when there is none: exact after
  // Open, Create and Build; Insert raises it, Remove leaves it.
  virtual uint32_t highest_recno() const = 0;

  // Walks the whole tree checking page structure, key order and counts.
  virtual Status CheckIntegrity() = 0;
  // Walks the tree; pages that cannot be read are left out of the figures.
  virtual NtxStats Stats() const = 0;
};

}  // namespace tillora::db
