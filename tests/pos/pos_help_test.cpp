// F1 at every menu, question and field of point-of-sale mode shows a help
// text of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pos_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;
using db::Value;

// A key of a script: a code, or a navigation key.
struct K {
  int code;
  // Decides between term_.Nav and term_.Key when the test queues the script. The default lets a
  // one-value initializer such as {keys::kF4} stand for a plain key.
  bool nav = false;
};

const K kF10{keys::kF10}, kEsc{keys::kEscape}, kEnter{keys::kEnter}, kUp{keys::kUp, true},
    kDown{keys::kDown, true};

struct HelpCase {
  std::string context;
  std::vector<K> reach;  // from the mode menu to the place F1 is pressed
  std::string text;      // a part of its help
  std::vector<K> leave;  // from there (help closed) out of the mode
};

std::vector<K> Keys(std::initializer_list<std::vector<K>> parts) {
  std::vector<K> all;
  for (const std::vector<K>& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

std::vector<K> Typed(const std::string& text) {
  std::vector<K> all;
  // Going through unsigned char keeps a character above 127 from becoming a negative key code
  // where char is signed.
  for (char c : text) all.push_back({static_cast<unsigned char>(c)});
  return all;
}

std::vector<K> Enters(int n) {
  return std::vector<K>(static_cast<size_t>(n), kEnter);
}

// Each case is a complete visit to the mode: reach plus leave must use up exactly the keys the
// mode asks for, because RunPos fails on leftovers. A new prompt on the way to a place means a
// change in both lists.
std::vector<HelpCase> Cases() {
  const std::vector<K> sales = {kEnter, kEnter};
  // One line of item 101: the first Enter ends the code, the second takes the offered quantity of
  // 1, and Escape ends the adding.
  const std::vector<K> line = Keys({{{keys::kF4}}, Typed("101"), Enters(2), {kEsc}});
  // Works only while the sale has no lines: F10 then goes straight to the mode menu, where Escape
  // quits.
  const std::vector<K> off_form = {kF10, kEsc};
  // With a line in the sale F10 asks first, so an Enter for Yes stands between it and the Escape.
  const std::vector<K> drop_sale = {kF10, kEnter, kEsc};
  std::vector<HelpCase> cases = {
      {"POS CHOICE", {}, "Setup P.O.S.  - the taxes", {kEsc}},
      {"POS PLDATE", {kEnter}, "booked under the week (Monday to Sunday)", {kEsc}},
      {"POS XPLU", Keys({sales, {{keys::kF4}}}), "pick the item from the list", {kEsc, kF10, kEsc}},
      {"POS XTAXABLE",
       Keys({sales, {{keys::kF4}}, Typed("101"), {kEnter, kUp, kUp}}),
       "taxes of the sale are charged on this item",
       {kEsc, kEsc, kF10, kEsc}},
      {"POS XPRICE",
       Keys({sales, {{keys::kF4}}, Typed("101"), {kEnter, kUp}}),
       "price each piece is sold for",
       {kEsc, kEsc, kF10, kEsc}},
      {"POS XQTY",
       Keys({sales, {{keys::kF4}}, Typed("101"), {kEnter}}),
       "ENTER adds the line",
       {kEsc, kEsc, kF10, kEsc}},
      {"POS XNSICODE", Keys({sales, {{keys::kF6}}}), "not kept in stock", {kEsc, kF10, kEsc}},
      {"POS XNSINAME",
       Keys({sales, {{keys::kF6}}, Enters(1)}),
       "The name printed",
       {kEsc, kF10, kEsc}},
      {"POS XNSITAX",
       Keys({sales, {{keys::kF6}}, Enters(2)}),
       "less than 0.01 is never taxed",
       {kEsc, kF10, kEsc}},
      {"POS XNSIQTY",
       Keys({sales, {{keys::kF6}}, Enters(3)}),
       "ESCAPE drops the item.",
       {kEsc, kF10, kEsc}},
      {"POS XNSIPRICE",
       Keys({sales, {{keys::kF6}}, Enters(4)}),
       "a million or more",
       {kEsc, kF10, kEsc}},
      {"POS SOLDBY", Keys({sales, Typed("s")}), "The name of the seller",
       Keys({{kEnter}, off_form})},
      {"POS ACTNO", Keys({sales, Typed("a")}), "account or card number",
       Keys({{kEnter}, off_form})},
      {"POS XTC", Keys({sales, Typed("t")}), "0 cannot stand with others",
       Keys({{kEsc}, off_form})},
      {"POS XTENDERED", Keys({sales, line, {{keys::kF7}}}), "the change to give back",
       Keys({{kEsc}, drop_sale})},
      {"POS SALEMEMO", Keys({sales, line, {{keys::kF5}}}), "DELETING SALE LINES",
       Keys({{kEsc}, drop_sale})},
      {"POS YESNO", Keys({sales, line, {kEsc}}), "YES drops the lines typed",
       Keys({{kEnter}, off_form})},
      {"SETUP CHOICE", {kDown, kEnter}, "PRINTED OUTPUT OF SALES", {kEsc, kEsc}},
  };
  // Rows are in the order of the fields on the client form, because the row index is also the
  // number of Enters pressed to get there: XADDR is row 3 and is reached after three Enters.
  const char* const client[][2] = {{"XFNAME", "THE CLIENT"},
                                   {"XLNAME", "no client is written"},
                                   {"XCOMPANY", "as the business phone"},
                                   {"XADDR", "The street address"},
                                   {"XCITY", "The city, printed"},
                                   {"XPROV", "state or province"},
                                   {"XPCODE", "zip or postal code"},
                                   {"XCO", "The country"},
                                   {"XPHONE", "ten digits"},
                                   {"XUDF", "A note of your own"}};
  // The bound is the number of rows in the table above; a row added there is tested only when the
  // bound grows with it.
  for (int i = 0; i < 10; ++i) {
    cases.push_back({std::string("CUSTOMER ") + client[i][0],
                     Keys({sales, {{keys::kF2}}, Enters(i)}), client[i][1],
                     Keys({{kEsc}, off_form})});
  }
  // The same rule of order holds for the setup form. Down and Enter pick Setup, one more Enter
  // opens its first form field, and row i needs i further Enters: XINVOICE is row 9, so nine.
  const char* const setup[][2] = {{"XTAX1NAME", "name of the first tax"},
                                  {"XTAX1", "The first tax in percent"},
                                  {"XTAX2NAME", "name of the second tax"},
                                  {"XTAX2", "The second tax in percent"},
                                  {"XCHARGE1NA", "name of the first charge"},
                                  {"XCHARGE1", "amount of the first charge"},
                                  {"XCHARGE2NA", "name of the second charge"},
                                  {"XCHARGE2", "second charge in percent"},
                                  {"XOPTIONAL", "with the T key"},
                                  {"XINVOICE", "number of the next invoice"},
                                  {"XLOCLINE1", "The first line of the header"},
                                  {"XLOCLINE2", "The second header line"},
                                  {"XLOCLINE3", "The third header line"},
                                  {"XLOCLINE4", "The fourth header line"},
                                  {"XLOCLINE5", "The fifth header line"},
                                  {"XLOCMSG", "at the foot of every invoice"},
                                  {"XSTARTLINE", "empty lines printed before"},
                                  {"XLOCLINEPO", "centres the header"},
                                  {"XCOPIES", "number of copies"},
                                  {"XEXITOT", "the day's totals of all sales"},
                                  {"PAGE_EJECT", "ejects the page"},
                                  {"XCDATA", "keeps clients at the point of sale"}};
  for (int i = 0; i < 22; ++i) {
    cases.push_back({std::string("SETUP ") + setup[i][0],
                     Keys({{kDown, kEnter, kEnter}, Enters(i)}),
                     setup[i][1],
                     {kEsc, kEsc}});
  }
  return cases;
}

class PosHelpTest : public PosTest {};

TEST_F(PosHelpTest, F1ShowsTheTextOfEveryPlaceOfPointOfSale) {
  // The settings open the places the cases visit: OPTIONAL lets the T key ask for the selection,
  // and CDATA gives the form its F2 client fields. They are written once, as no case saves a sale
  // or a setting that the next would trip over.
  SetLocation({{"OPTIONAL", Value::Logical(true)},
               {"TC", Text("12")},
               {"CDATA", Value::Logical(true)},
               {"PRTYPE", Num(4)}});
  for (const HelpCase& c : Cases()) {
    SCOPED_TRACE(c.context);
    for (const K& k : c.reach) k.nav ? term_.Nav(k.code) : term_.Key(k.code);
    // Snapshots pile up over the runs of one test, so the count before this run is the index its
    // first snapshot will get.
    size_t snap = term_.snapshots().size();
    // The Enter closes the help, so that the keys in leave start from the place where F1 was
    // pressed.
    term_.Key(keys::kF1).Snap().Key(keys::kEnter);
    for (const K& k : c.leave) k.nav ? term_.Nav(k.code) : term_.Key(k.code);
    RunPos();
    // Without a new snapshot the checks below would read an index that does not exist, so the test
    // stops here and leaves out the remaining cases.
    ASSERT_GT(term_.snapshots().size(), snap);
    EXPECT_TRUE(SnapHas(snap, c.text));
    EXPECT_FALSE(SnapHas(snap, "No More Help Information"));
  }
}

}  // namespace
}  // namespace tillora::testing
