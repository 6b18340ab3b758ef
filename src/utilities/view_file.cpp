/*
 * Lets the user pick a text file, shows it and can send it to the printer. FLBROWSE controls the
 * order: it makes sure that matching files exist, gets a name from ChooseFile, ends a redirection
 * into that same file, runs the viewer and only then offers PrintFile. Leaving at the type
 * question, finding no files or picking none ends the routine before the viewer opens.
 */
#include "utilities/view_file.h"

#include <string>

#include "data/ascii_case.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/file_chooser.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/question.h"
#include "screen/report_frame.h"
#include "screen/wait_box.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/menus.h"
#include "utilities/text_viewer.h"
#include "utilities/work_screen.h"

namespace tillora::utilities {
namespace {

constexpr size_t kPrintPiece = 64 * 1024;

// The file's bytes, unchanged, as one print job.
Status PrintFile(shell::App& app, const std::string& file) {
  auto opened = app.fs.Open(file, OpenMode::kRead, /*exclusive=*/false);
  if (!opened.ok()) return opened.status();
  std::string piece(kPrintPiece, '\0');
  Status sent;
  {
    // The inner block makes `printing` go out of scope before EndJob is called.
    ui::PrintedLines printing(app.printer);
    for (uint64_t offset = 0; sent.ok();) {
      size_t got = 0;
      sent = (*opened)->ReadAt(offset, kPrintPiece, piece.data(), &got);
      // Zero bytes read marks the end of the file. A file of 150000 bytes is sent as pieces of
      // 65536, 65536 and 18928 bytes, and the fourth read gets 0.
      if (!sent.ok() || got == 0) break;
      sent = app.printer.Text(std::string_view(piece.data(), got));
      offset += got;
    }
  }
  // The job is ended even when a read or a send failed; the earlier failure is then the one
  // returned, as it is the cause.
  Status ended = app.printer.EndJob();
  return sent.ok() ? ended : sent;
}

// The file picked in the chooser with its explaining box, "" for none.
Result<std::string> ChooseFile(shell::App& app, const std::string& pattern) {
  ClearWorkArea(app, 21);
  std::string box = ui::MAKEBOX(app.kit, 8, 1, 18, 25, app.kit.v.C_POPCOL, 3);
  app.con.Say(9, 2, " VIEW A TEXT FILE");
  app.con.Say(11, 2, " Select A File To");
  app.con.Say(12, 2, " View Then Press");
  app.con.Say(13, 2, " ENTER Or ESCAPE");
  app.con.Say(14, 2, " To Cancel.");
  app.con.Say(7, 31, "FILE NAME         SIZE    DATE      TIME");
  auto picked = ui::CHOOSEFL(app.kit, pattern, 8, 30, 22);
  ui::UNBOX(app.kit, box);
  app.con.Clear(7, 0, 7, 79);
  return picked;
}

}  // namespace

void FLBROWSE(shell::App& app) {
  con::Console::RoutineScope scope(app.con, "FLBROWSE");
  bool txt = ui::MSG_YN(app.kit, " Look For Files Ending with .TXT  Or .DOC ?", " TXT ", " DOC ");
  // MSG_YN gives only a yes or no, so Escape has to be recognised from the last key before `txt`
  // is used.
  if (app.con.LastKey() == con::keys::kEscape) return;
  const std::string pattern = txt ? "*.TXT" : "*.DOC";
  auto listed = app.fs.List(pattern);
  if (!listed.ok() || listed->empty()) {
    ui::MSG(app.kit, {"No Files Of That Type Found"});
    return;
  }
  auto picked = ChooseFile(app, pattern);
  if (!picked.ok()) return shell::ShowFailure(app, picked.status());
  const std::string brwsfl = *picked;
  // The shortest name with an extension, such as "A.TXT", has 5 characters, so this catches the ""
  // of a cancelled choice.
  if (brwsfl.size() < 5) {
    app.con.Clear(4, 0, 21, 79);
    return;
  }
  // Both names are resolved and put in upper case, so two spellings of the same path still match.
  if (app.printer.redirected() && data::UpperAscii(app.fs.Resolve(app.printer.redirect_file())) ==
                                      data::UpperAscii(app.fs.Resolve(brwsfl))) {
    shell::EndPrintToFile(app);
    Status closed = app.db.CloseAll();
    if (!closed.ok()) shell::ShowFailure(app, closed, "A Table Could Not Be Closed");
    ui::MSG(app.kit, {"Print Re-direction To " + brwsfl, "Has Been Turned Off."});
  }
  KFREAD(app, brwsfl);
  // While output is redirected, a printout would land in the redirection file instead of on paper,
  // so the offer is not made.
  if (app.printer.redirected() || !app.printer.Ready()) return;
  if (!ui::MSG_YN(app.kit, " Print The File " + brwsfl + " ?", " YES ", " NO ")) return;
  shell::RunUnderWaitBox(
      app, " Printing...", [&] { return PrintFile(app, brwsfl); }, "The File Was Not Printed");
}

}  // namespace tillora::utilities
