/*
 * Fills the application's routine table with the four stock movements, pairing each name with the
 * function to run for it.
 */
#include "stock/stock_routines.h"

#include "shell/app.h"
#include "stock/adjustment.h"
#include "stock/customer_return.h"
#include "stock/shipment.h"
#include "stock/transfer.h"

namespace tillora::stock {

void AddStockRoutines(shell::App& app) {
  app.routines.Add("SHIPMENT", SHIPMENT);
  app.routines.Add("INVREAD", INVREAD);
  app.routines.Add("TRANS", TRANS);
  app.routines.Add("STOCKRETUR", STOCKRETUR);
}

}  // namespace tillora::stock
