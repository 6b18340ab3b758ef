// Looking at a text file (Utility " View File ").
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::utilities {

// FLBROWSE: asks for .TXT or .DOC files, lets the user choose one with the
// file chooser and shows it in the viewer (KFREAD), then offers to print it
// unchanged while the printer is ready and printer output is not redirected.
// Choosing the file printer output is redirected to ends the redirection
// first, so the file is complete when shown.
void FLBROWSE(shell::App& app);

}  // namespace tillora::utilities
