/*
 * Puts a fixed text over the menu that is up and takes it away after one key. MAKEBOX gives back a
 * string that UNBOX needs to close the box, so the two calls enclose all the drawing.
 */
#include "orders/method_help.h"

#include <string>

#include "screen/box.h"
#include "screen/kit.h"
#include "shell/app.h"

namespace tillora::orders {

void ShowMethodHelp(shell::App& app) {
  static const char* const kLines[] = {
      "                              ORDER BASED ON",
      "> 1 Week Of Stock -  calculates an order for one week's worth of stock",
      "based on the weekly average sales over the past 3 weeks.",
      "> 2 Weeks Of Stock - the same as above but orders 2 weeks worth.",
      "> Monthly Sales - calculates orders based the same month last year",
      "plus the anticipated percent increase in sales over last year. Relies",
      "on the availability of monthly sales figures for last year.",
      "> Just-In-Time - order based on Economic Order Quantity formula.",
      "> Re-Order Points - a): when ON HAND falls to the RE-ORDER POINT this",
      "orders the RE-ORDER QUANTITY or b): if you leave the RE-ORDER QUANTITY",
      "at zero, this orders enough to bring your supply back up to the BASE",
      "STOCK QUANTITY."};
  std::string box = ui::MAKEBOX(app.kit, 3, 2, 23, 76, app.kit.v.C_POPCOL);
  int row = 4;
  // The twelve lines fill rows 4-15, clear of the prompt on row 22. From column 3, a line of up to
  // 73 characters stays left of the frame at column 76.
  for (const char* line : kLines) app.con.Say(row++, 3, line);
  app.con.Say(22, 3, "Press a key...");
  app.con.WaitKey();
  ui::UNBOX(app.kit, box);
}

}  // namespace tillora::orders
