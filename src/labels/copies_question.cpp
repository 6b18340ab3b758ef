/*
 * Turns up to three prompts into a Copies value, or nothing when the user backs out. Escape is
 * read from the console's last key, so each test has to come before the next prompt takes a key.
 */
#include "labels/copies_question.h"

#include "screen/console/key.h"
#include "screen/message.h"
#include "screen/one_read.h"
#include "screen/question.h"

namespace tillora::labels {

std::optional<Copies> AskCopies(ui::Kit& kit, const std::string& variable) {
  bool shipment =
      ui::MSG_YN(kit, " Do You Want To Print Labels For Each Item In The Last Shipment ?");
  if (kit.con.LastKey() == con::keys::kEscape) return std::nullopt;
  if (shipment) {
    ui::MSG(kit, {"This will print labels for every item in your inventory",
                  "that is Marked. The number of labels printed for each item",
                  "will be the number shown in your records as having been",
                  "received in the last shipment. It is therefore possible",
                  "that a large number of labels will be printed.", " ",
                  "Press ESCAPE if this is NOT what you wish to do. Press any",
                  "other key to proceed."});
    if (kit.con.LastKey() == con::keys::kEscape) return std::nullopt;
    // The count is only a filler here: CopiesOf ignores it when from_shipment is set.
    return Copies{true, 1};
  }
  db::Value count = db::Value::Number(1, 3, 0);
  int key = ui::ONE_READ(kit, {{"Copies Of Each Label (1-999)", variable, &count, "999", false}});
  // Typing 0 counts as declining, like Escape, so a caller that gets a value has at least one copy
  // to print.
  if (key == con::keys::kEscape || count.number() < 1) return std::nullopt;
  return Copies{false, static_cast<int>(count.number())};
}

}  // namespace tillora::labels
