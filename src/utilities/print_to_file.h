// Printer output redirected to a text file (Utility " Text File ").
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::utilities {

// Ends a redirection that is on, then asks for the name of the text file
// (REPORTS.TXT by default; an existing one is replaced only after a yes).
// From then on every printout goes to that file, created empty now, until
// Utility " Printer   " (ENDPRTFILE), the export or viewing the file ends it.
// A cancelled name or a refused overwrite leaves output going to the printer.
void PRTFILE(shell::App& app);

}  // namespace tillora::utilities
