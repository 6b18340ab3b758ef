// Backup and restore of store locations on removable media (Utility
// " Backup    " and " Restore   "); drives A: and B: stand for the folders of
// the settings drive_a and drive_b.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::utilities {

// Backs up one location after another to the chosen drive: the location's
// inventory (.DBF and .DBT) and the location list, under the same names
// (TILLOC.DBF in upper case). The files a backup replaces count as free
// space; when the copies still cannot fit, the user may delete files on the
// medium one by one, and a location that fits neither then nor once the
// medium is empty is reported as not backed up. Each copy is made beside its
// target, read back and compared before it replaces the earlier backup, so a
// backup that did not succeed is reported and never believed in.
void BU(shell::App& app);

// Restores one location after another from the chosen drive: the location's
// inventory (.DBF and .DBT, both required, the table readable) replaces the
// shop's files once both are copied; a location the list does not have is
// added with the start values of a new shop's first location, with a
// reminder to set up its point of sale. The location's index files are
// erased (they are rebuilt when it is chosen) and no location is current
// afterwards, so the location chooser runs next.
void RESTORE(shell::App& app);

}  // namespace tillora::utilities
