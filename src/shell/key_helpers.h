// Hot-key routines that other screens bind; each pushes keys into the
// keyboard buffer for the form or editor that is reading.
#pragma once

namespace tillora::shell {

class App;

void RDEXIT2(App& app);  // PgDn (Ctrl-C): ends the entry form (F10 on forms)
// Removes the Up and Down hot keys, then pushes Enter and the Down or Up key
// that was pressed (Up and Down while a grid cell is edited).
void RDEXIT(App& app);
int TOG_INSERT(App& app);  // flips insert mode, shows "Ins" at row 0, column 60; returns 0
void KEYS1(App& app);      // Ctrl-A (Home)
void CTRL_W(App& app);     // Ctrl-W: save and leave the text editor
void CTRL_B(App& app);     // Ctrl-B: reformat the paragraph
void CTRL_Y(App& app);     // Ctrl-Y, then Ctrl-A: delete the line, go to its start

}  // namespace tillora::shell
