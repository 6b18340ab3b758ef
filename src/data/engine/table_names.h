// File names around a table: default extensions, the memo file beside a
// table, the temporary files of a rewrite, aliases.
#pragma once

#include <string>
#include <string_view>

namespace tillora::db {

// `name` with `ext` (".DBF", ".NTX") added when its last component has no
// extension.
std::string WithDefaultExtension(std::string_view name, std::string_view ext);
// The memo file of `table`: its extension replaced by ".DBT" (".dbt" when the
// table's extension is lower case), or ".DBT" added.
std::string MemoNameFor(std::string_view table);
// Where a rewrite of `file` is built before it is renamed into place.
std::string TempNameFor(std::string_view file);
// Upper-case last component without its extension: "data/sl1inv.dbf" ->
// "SL1INV".
std::string AliasOf(std::string_view file);

}  // namespace tillora::db
