// Customers at the point of sale: the client fields, the automatic search,
// the client look-up key, and the client's record and purchase history
// written when a sale is saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/mkdbf.h"
#include "pos_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;
using db::Value;

class CustomerTest : public PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    SetLocation({{"CDATA", Value::Logical(true)}, {"PRTYPE", Num(4)}});
  }

  // The client table with these clients.
  void Clients(const std::vector<FieldValues>& clients) {
    db::Workspace ws(*fs_, clock_);
    ASSERT_TRUE(data::MKDBF(ws, "CLIENT", "CLIENT").ok());
    for (const FieldValues& c : clients) AppendRecord(ws, "CLIENT", c);
  }

  // F2 and the fields typed in order ("" leaves one as it is), then F10,
  // which ends the entry keeping them.
  void EnterClient(const std::vector<std::string>& values) {
    term_.Key(keys::kF2);
    for (const std::string& v : values) term_.Type(v).Key(keys::kEnter);
    term_.Key(keys::kF10);
  }

  // A sale of one 101 for the client typed, saved.
  void SellTo(const std::vector<std::string>& values) {
    EnterClient(values);
    AddItems({{"101", ""}});
    Save(false);
  }

  std::string ClientAt(size_t snap, int row, int col, int width) const {
    return term_.snapshots().at(snap).TextAt(row, col, width);
  }
};

const FieldValues kAnnSmith = {{"FNAME", Text("Ann")},           {"LNAME", Text("Smith")},
                               {"COMPANY", Text("Acme Ltd")},    {"ADDR", Text("1 Main St")},
                               {"CITY", Text("Springfield")},    {"PROV", Text("IL")},
                               {"PCODE", Text("62701")},         {"CO", Text("USA")},
                               {"PHONE", Text("(555)123-4567")}, {"HOME", Text("(555)999-0000")},
                               {"UDF", Text("Pays by cheque")}};

TEST_F(CustomerTest, AStoredClientIsFilledInFromTheFirstAndLastName) {
  Clients({{{"FNAME", Text("Bob")}, {"LNAME", Text("Smith")}, {"CITY", Text("Dover")}}, kAnnSmith});
  StartSales();
  EnterClient({"ann", "smith"});
  term_.Snap();
  term_.Key(keys::kF10).Key(keys::kEscape);
  RunPos();
  EXPECT_EQ(ClientAt(0, 3, 9, 9), "Ann      ");
  EXPECT_EQ(ClientAt(0, 3, 49, 8), "Acme Ltd");
  EXPECT_EQ(ClientAt(0, 4, 9, 9), "1 Main St");
  EXPECT_EQ(ClientAt(0, 4, 49, 11), "Springfield");
  EXPECT_EQ(ClientAt(0, 5, 9, 4), "IL  ");
  EXPECT_EQ(ClientAt(0, 5, 24, 5), "62701");
  EXPECT_EQ(ClientAt(0, 5, 49, 3), "USA");
  EXPECT_EQ(ClientAt(0, 6, 9, 13), "(555)123-4567");  // the business phone: a company
  EXPECT_EQ(ClientAt(0, 6, 49, 14), "Pays by cheque");
}

// The search runs once per sale: a second entry finds nothing more until the
// next sale, which searches again.
TEST_F(CustomerTest, TheAutomaticSearchRunsOncePerSale) {
  Clients({{{"FNAME", Text("Bob")}, {"LNAME", Text("Jones")}, {"CITY", Text("Dover")}}, kAnnSmith});
  StartSales();
  EnterClient({"bob", "brown"});  // no such client: the search is used up
  EnterClient({"", "jones"});
  term_.Snap();
  term_.Key(keys::kEscape);  // a new sale, no lines: no question
  EnterClient({"bob", "jones"});
  term_.Snap();
  term_.Key(keys::kF10).Key(keys::kEscape);
  RunPos();
  EXPECT_EQ(ClientAt(0, 4, 49, 5), "     ");
  EXPECT_EQ(ClientAt(1, 4, 49, 5), "Dover");
}

TEST_F(CustomerTest, ClientsWithOneLastNameStaySeparateRecords) {
  Clients({kAnnSmith});
  StartSales();
  SellTo({"ann", "smith"});
  SellTo({"bob", "smith", "", "2 Elm St"});
  SellTo({"cy", "smith", "", "3 Oak St"});
  SellTo({"bob", "smith"});
  term_.Key(keys::kF10).Key(keys::kEscape);
  RunPos();
  std::vector<TableRow> clients = Records("CLIENT");
  ASSERT_EQ(clients.size(), 3u);
  EXPECT_EQ(clients[0].fields.at("FNAME").text(), "Ann      ");
  EXPECT_EQ(clients[0].fields.at("COMPANY").text(),
            kAnnSmith[2].second.text() + "  " + std::string(20, ' '));
  EXPECT_EQ(clients[1].fields.at("FNAME").text(), "Bob      ");
  EXPECT_EQ(clients[1].fields.at("ADDR").text().substr(0, 8), "2 Elm St");
  EXPECT_EQ(clients[2].fields.at("FNAME").text(), "Cy       ");
  EXPECT_EQ(clients[2].fields.at("LNAME").text(), "Smith" + std::string(11, ' '));
}

TEST_F(CustomerTest, ThePhoneIsTheBusinessPhoneWithACompanyAndTheHomePhoneWithout) {
  StartSales();
  SellTo({"dee", "park", "park & co", "", "", "", "", "", "5550001111"});
  SellTo({"eve", "lane", "", "", "", "", "", "", "5552223333"});
  term_.Key(keys::kF10).Key(keys::kEscape);
  RunPos();
  std::vector<TableRow> clients = Records("CLIENT");
  ASSERT_EQ(clients.size(), 2u);
  EXPECT_EQ(clients[0].fields.at("PHONE").text(), "(555)000-1111");
  EXPECT_EQ(clients[0].fields.at("HOME").text(), std::string(13, ' '));
  EXPECT_EQ(clients[1].fields.at("HOME").text(), "(555)222-3333");
  EXPECT_EQ(clients[1].fields.at("PHONE").text(), std::string(13, ' '));
}

// Each sale adds an entry to the client's purchase history, with an empty
// line between two entries; a sale without a last name changes no client.
TEST_F(CustomerTest, ThePurchaseHistoryOfTwoSales) {
  StartSales();
  SellTo({"ann", "smith"});
  AddItems({{"102", "2"}});
  Save(false);
  EnterClient({"ann", "smith"});
  AddItems({{"102", "12"}, {"101", ""}});
  Save(false);
  term_.Key(keys::kF10).Key(keys::kEscape);
  RunPos();
  std::vector<TableRow> clients = Records("CLIENT");
  ASSERT_EQ(clients.size(), 1u);
  const std::string blue = "101        BLUE WIDGET                    (1)\r\n";
  const std::string red = "102        RED WIDGET                     (12)\r\n";
  EXPECT_EQ(clients[0].fields.at("NOTES").text(),
            "DECEMBER 20, 2026\r\n" + blue + "\r\nDECEMBER 20, 2026\r\n" + red + blue);
}

TEST_F(CustomerTest, F3PicksAClientFromTheClientTable) {
  Clients({kAnnSmith, {{"FNAME", Text("Al")}, {"LNAME", Text("Brown")}, {"ADDR", Text("9 Rd")}}});
  StartSales();
  term_.Key(keys::kF2).Key(keys::kF3).Snap().Key(keys::kEnter).Snap();
  term_.Key(keys::kF10).Key(keys::kEscape);
  RunPos();
  EXPECT_TRUE(SnapHas(0, "┤Name├"));
  EXPECT_TRUE(SnapHas(0, "Brown            Al         9 Rd"));
  EXPECT_EQ(ClientAt(1, 3, 24, 5), "Brown");
  EXPECT_EQ(ClientAt(1, 4, 9, 4), "9 Rd");
  EXPECT_EQ(SnapRow(1, 24).substr(0, 7), " F1Help");
}

// F3 on an empty client table says there is nobody to look up, the second
// time too, and the first client typed is then saved.
TEST_F(CustomerTest, F3OnAnEmptyClientTableSaysSoEveryTime) {
  Clients({});
  StartSales();
  term_.Key(keys::kF2).Key(keys::kF3).Snap().Key(keys::kEnter);
  term_.Key(keys::kF3).Snap().Key(keys::kEnter).Key(keys::kF10);
  term_.Key(keys::kF2).Type("al").Key(keys::kEnter).Type("brown").Key(keys::kF3).Snap();
  term_.Key(keys::kEnter).Key(keys::kF10);
  AddItems({{"101", ""}});
  Save(false);
  term_.Key(keys::kF10).Key(keys::kEscape);
  RunPos();
  for (size_t snap = 0; snap < 3; ++snap) {
    SCOPED_TRACE(snap);
    EXPECT_TRUE(SnapHas(snap, "No Names To Look Up"));
    EXPECT_FALSE(SnapHas(snap, "Not A Valid Client Data File."));
  }
  std::vector<TableRow> clients = Records("CLIENT");
  ASSERT_EQ(clients.size(), 1u);
  EXPECT_EQ(clients[0].fields.at("LNAME").text().substr(0, 6), "Brown ");
}

TEST_F(CustomerTest, APurchaseHistoryAtItsSizeLimitIsClearedAndOneNearItWarned) {
  struct Case {
    size_t size;
    const char* message;
    bool cleared;
  } cases[] = {{23001, "WARNING: Tillora+ Is Approaching The", false},
               {25000, "Clearing Old Data And Starting Over.", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    FieldValues ann = kAnnSmith;
    ann.push_back({"NOTES", Value::Memo(std::string(c.size, 'x'))});
    Clients({ann});
    size_t snap = term_.snapshots().size();
    StartSales();
    EnterClient({"ann", "smith"});
    AddItems({{"101", ""}});
    term_.Key(keys::kF9).Idle().Snap().Key(keys::kEnter);
    term_.Key(keys::kF10).Key(keys::kEscape);
    RunPos();
    EXPECT_TRUE(SnapHas(snap, c.message));
    const std::string notes = Records("CLIENT")[0].fields.at("NOTES").text();
    const std::string entry =
        "DECEMBER 20, 2026\r\n101        BLUE WIDGET                    (1)\r\n";
    EXPECT_EQ(notes, c.cleared ? entry : std::string(c.size, 'x') + "\r\n" + entry);
  }
}

}  // namespace
}  // namespace tillora::testing
