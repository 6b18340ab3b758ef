// The pull-down menus of the bar, which all follow one pattern. Each
// pull-down's choices are a table: the pull-down draws and runs it, and a test
// checks every routine it names against the routine table.
#pragma once

#include <span>
#include <string_view>

namespace tillora::shell {

class App;

// How a choice reaches its routine.
enum class Guard {
  kNone,       // the routine runs at once
  kInventory,  // through the empty-inventory guard CHKPROC
};

// A rule a choice keeps besides its guard.
enum class ChoiceRule {
  kNone,
  kTwoLocations,  // with fewer than two locations: one bell and "You Only Have One
                  // Active Location", "At Least Two Are Needed For Transfers"
};

// When a choice is offered. Two choices may share a row, each shown in one of
// two opposite states.
enum class Shown {
  kAlways,
  kPrinterOutput,  // printer output goes to the printer
  kFileOutput,     // printer output goes to a text file
  kColourSet,      // the colour set is in use (CM)
  kMonoSet,
  kUnprotected,  // passwords are not required (XACTIVE false)
  kProtected,
};

struct MenuChoice {
  int row = 0;
  std::string_view prompt = {};   // shown at the pull-down's left + 1
  std::string_view message = {};  // shown on row 23 while highlighted; "&xloc" stands for XLOC
  // The registered routine the choice runs; empty where the pull-down carries
  // out the choice itself (Access, Exit).
  std::string_view routine = {};
  Guard guard = Guard::kNone;
  ChoiceRule rule = ChoiceRule::kNone;
  Shown shown = Shown::kAlways;
};

struct PullDownMenu {
  std::string_view routine = {};  // the pull-down's own routine, as the bar names it
  int depth = 0;                  // PULL_DOWN's arguments
  int width = 0;
  int left = 0;
  std::span<const MenuChoice> choices = {};
};

// Draws the frame of a pull-down: a box from row 3, column `left` to row
// 4 + depth, column left + width + 1, frame "┌─╖║╝═╘│" without fill, in
// "GR+/B" on the colour set, else in the normal colour; then the normal colour.
void PULL_DOWN(App& app, int depth, int width, int left);

// Removes the Left-arrow and Right-arrow hot keys of the bar.
void A_KEYS(App& app);
// Hot-key routines of an open pull-down: push Escape, then Up (or Right), then
// Enter, so the pull-down ends, the bar moves and opens its neighbour.
void LEFT_ARROW(App& app);
void RIGHT_ARRO(App& app);
// Binds LEFT_ARROW and RIGHT_ARRO to the Left and Right keys.
void BindBarArrows(App& app);

// Draws a rule of `width` × "─" (in "gr+/b" on the colour set) on each row from
// 4 to 3 + depth that no choice uses, then the frame; runs the light bar from
// the first of the choices shown now and returns the one taken, nullptr on
// Escape. On a choice the bar's arrow hot keys are removed and TOOK is set.
const MenuChoice* PullDown(App& app, const PullDownMenu& menu);

// Runs the routine of a choice once its rule and then its guard let it. A
// name with no routine registered gives "This Choice Is Not Available Yet"
// before either is checked: the shop owner learns at once that the choice
// cannot run, rather than being sent to add items or locations for it first.
void RunChoice(App& app, const MenuChoice& choice);

}  // namespace tillora::shell
