/*
 * Runs the start of the labels dialog: a reminder, the choice of printer, then either the laser
 * dialog or the dot-matrix loop. The loop asks for the kind of label and the copies, lets
 * ReadyAndTested check the printer, and prints. Answers come back as return values, but Escape is
 * known only from the console's last key, so Escaped is called right after the prompt it belongs
 * to.
 */
#include "labels/lab.h"

#include "labels/copies_question.h"
#include "labels/dot_matrix_labels.h"
#include "labels/dot_matrix_layout.h"
#include "labels/label_printout.h"
#include "labels/laser_labels.h"
#include "platform/cp437.h"
#include "screen/console/key.h"
#include "screen/menu_v.h"
#include "screen/message.h"
#include "screen/question.h"
#include "screen/report_frame.h"
#include "shell/app.h"
#include "shell/failure_box.h"

namespace tillora::labels {
namespace {

// The values number the lines of the menu in DotMatrixLabels, whose result is cast to Kind, so the
// two must be kept in the same order.
enum Kind { kPriceTags = 1, kBinLabels = 2, kQuit = 3 };

bool Escaped(shell::App& app) {
  return app.con.LastKey() == con::keys::kEscape;
}

// The printer check and the position tests, while the answers are yes. False
// when the user declined or a test could not be printed.
bool ReadyAndTested(shell::App& app, Kind kind) {
  // With output redirected, the ready check and the position tests are both skipped.
  if (app.printer.redirected()) return true;
  if (!ui::PrinterReady(app.kit, app.printer, kLabelPrinterNotReady)) return false;
  bool test = ui::MSG_YN(app.kit, "  Do You Want To Test The Label Position In The Printer ?");
  if (Escaped(app)) return false;
  // Each yes prints one more frame as a print job of its own, so the user can shift the stock and
  // try again before any label is printed.
  while (test) {
    Status printed = PrintAlone(app.printer, kind == kBinLabels ? BinTestBlock() : TagTestBlock());
    if (!printed.ok()) {
      shell::ShowFailure(app, printed);
      return false;
    }
    test = ui::MSG_YN(app.kit, "  Do You Want To Test The Label Position Again ?");
    if (Escaped(app)) return false;
  }
  return true;
}

// The dot-matrix dialog, until the user quits or price tags were printed.
void DotMatrixLabels(shell::App& app) {
  for (;;) {
    int kind =
        ui::MENU_V(app.kit, Cp437("┤ SELECT ├"), {" Price Tags ", " Bin Labels ", " Quit       "});
    // 0 means the menu was left without a choice and is treated like Quit.
    if (kind == 0 || kind == kQuit) return;
    std::optional<Copies> copies = AskCopies(app.kit, "XCOPIES");
    // The copies are asked first; declining them skips the printer check. Backing out of either
    // ends the dialog instead of returning to the menu.
    if (!copies || !ReadyAndTested(app, static_cast<Kind>(kind))) return;

    Result<RunEnd> end =
        kind == kBinLabels ? PrintBinLabels(app, *copies) : PrintPriceTags(app, *copies);
    if (!end.ok()) return shell::ShowFailure(app, end.status());
    if (*end == RunEnd::kStopped) return;
    if (*end == RunEnd::kPrinted) {
      // Price tags end the dialog, while bin labels clear rows 4 to 21 and offer the menu again. A
      // run that found nothing marked also goes back to the menu, without clearing.
      if (kind == kPriceTags) return;
      app.con.Clear(4, 0, 21, 79);
    }
  }
}

}  // namespace

void LAB(shell::App& app) {
  con::Console::RoutineScope scope(app.con, "LAB");
  app.con.Clear(4, 0, 24, 79);
  app.con.Say(3, 1, shell::BOXLINE2);
  ui::MSG(app.kit, {"              REMINDER", " ", "Only Items Which Have Been Marked",
                    "Will Be Included In The Printing", "Of Labels And Price Tags. Press",
                    "ESCAPE If You Want To Return To", "The Main Menu."});
  if (Escaped(app)) return;
  bool dot_matrix = ui::MSG_YN(app.kit, "Which Kind Of Printer Are You Using To Print Labels ?",
                               " DOT MATRIX ", " LASERJET ");
  // True stands for the first button, so false is the laser printer.
  if (!dot_matrix) return LASERLABEL(app);
  DotMatrixLabels(app);
}

}  // namespace tillora::labels
