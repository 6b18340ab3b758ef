#include "screen/light_bar.h"

namespace tillora::ui {

int LightBar(con::Console& con, const std::vector<con::MenuPrompt>& prompts,
             std::string_view variable) {
  int& message_row = con.settings().message_row;
  int kept = message_row;
  message_row = -1;  // off the screen: no message is shown and the row is not cleared
  int choice = con::MenuTo(con, prompts, 1, variable);
  message_row = kept;
  return choice;
}

}  // namespace tillora::ui
