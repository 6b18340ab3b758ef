// The files of one store location, all named after its three-character code:
// the inventory XLOC + "INV" (.DBF, .DBT) and its three index files.
#pragma once

#include <string>
#include <string_view>

#include "platform/status.h"

namespace tillora::data {

// Keys of the three inventory indexes.
inline constexpr std::string_view kNameKey = "PROD";      // product name order
inline constexpr std::string_view kCodeKey = "VAL(PLU)";  // numeric code order
inline constexpr std::string_view kAlphaKey = "PLU";      // alpha code order

struct LocationFiles {
  // InvalidArgument for a code that would reach outside the program's
  // directory (a '/' or NUL in it) or is empty.
  static Result<LocationFiles> For(std::string_view xloc);

  std::string code;         // "SL1"
  std::string table;        // "SL1INV": LISTFL
  std::string name_index;   // "SL1NAME": NAMEINDX
  std::string code_index;   // "SL1CODE": CODEINDX
  std::string alpha_index;  // "SL1ALPHA": ALPHAINDX

  // The names on disk, with their extensions.
  std::string TableFile() const { return table + ".DBF"; }
  std::string MemoFile() const { return table + ".DBT"; }
  std::string NameIndexFile() const { return name_index + ".NTX"; }
  std::string CodeIndexFile() const { return code_index + ".NTX"; }
  std::string AlphaIndexFile() const { return alpha_index + ".NTX"; }
};

}  // namespace tillora::data
