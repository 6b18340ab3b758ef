/*
 * Every MSG_YN overload fills in its defaults and calls Ask, which draws the box, runs a two-item
 * light bar and turns the choice into a bool. The overloads differ only in whether answers and
 * position are given, and in which order.
 */
#include "screen/question.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "screen/box.h"
#include "screen/light_bar.h"
#include "screen/xbase_int.h"

namespace tillora::ui {
namespace {

constexpr std::string_view kYes = " YES ";
constexpr std::string_view kNo = " NO ";
constexpr int kTop = 12;

bool Ask(Kit& kit, std::string_view question, std::string_view yes, std::string_view no, int top,
         std::optional<int> left_given) {
  INITSUP(kit);
  int len_q = static_cast<int>(question.size());
  int len_yes = static_cast<int>(yes.size());
  int len_no = static_cast<int>(no.size());
  int left = left_given.value_or(INT(35 - len_q / 2.0));
  int p = 2 + len_yes + 2 + len_no + 2;
  int q = 2 + len_q + 2;
  int w = std::max(p, q);

  std::string box = MAKEBOX(kit, top, left, top + 3, left + w, kit.v.C_POPCOL);
  kit.con.Say(top + 1, left + 1, question);
  // p - 4 is the width of both answers and the gap between them. For a question of 21 characters
  // with the default answers, p is 15, q and w are 25 and left is 24; the answers take 11 columns,
  // so they start at 31 and 38.
  int first = INT(left + INT((w - (p - 4)) / 2.0));
  std::vector<con::MenuPrompt> answers = {
      {top + 2, first, std::string(yes), ""},
      {top + 2, first + len_yes + 2, std::string(no), ""},
  };
  int choice = LightBar(kit.con, answers, "YESNO");
  UNBOX(kit, box);
  CURSOFF(kit);
  // Only the first answer gives true; any other result, such as leaving with Escape, counts as no.
  return choice == 1;
}

}  // namespace

bool MSG_YN(Kit& kit, std::string_view question) {
  return Ask(kit, question, kYes, kNo, kTop, std::nullopt);
}

bool MSG_YN(Kit& kit, std::string_view question, std::string_view yes, std::string_view no) {
  return Ask(kit, question, yes, no, kTop, std::nullopt);
}

bool MSG_YN(Kit& kit, std::string_view question, std::string_view yes, std::string_view no, int top,
            int left) {
  return Ask(kit, question, yes, no, top, left);
}

bool MSG_YN(Kit& kit, std::string_view question, int top, int left) {
  return Ask(kit, question, kYes, kNo, top, left);
}

bool MSG_YN(Kit& kit, std::string_view question, int top, int left, std::string_view yes,
            std::string_view no) {
  return Ask(kit, question, yes, no, top, left);
}

}  // namespace tillora::ui
