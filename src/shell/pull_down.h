// The pull-down menus of the bar, which all follow one pattern.
#pragma once

#include <string>
#include <vector>

namespace tillora::shell {

class App;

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

struct PullDownPrompt {
  int row = 0;
  std::string text;     // code page 437
  std::string message;  // shown on the message row while highlighted
};

struct PullDownFrame {
  int depth = 0;
  int width = 0;
  int left = 0;                // PULL_DOWN's arguments; prompts at left + 1
  std::vector<int> rule_rows;  // rows with a separator rule instead of a prompt
  int rule_width = 11;
};

// Draws the rules and the frame, runs the light bar on ANS1 from 1, and
// returns the chosen prompt's number (1-based in `prompts`), 0 on Escape. On a
// choice the bar's arrow hot keys are removed and TOOK is set.
int PullDown(App& app, const PullDownFrame& frame, const std::vector<PullDownPrompt>& prompts);

}  // namespace tillora::shell
