/*
 * Expands a built-in table of product lines into a shop's item list, one item for each size of a
 * product. DemoClasses and DemoItems both read the table from Lines in the same order, so an
 * item's class_index is also the position of its class in DemoClasses. Codes, names and prices
 * follow from the table alone, while the weekly sales, the cost and the stock levels also depend
 * on the caller's DemoRandom. Two numbers are drawn for each item, sales before cost, so adding,
 * removing or reordering items or draws changes the figures of the items after them.
 */
#include "demo/demo_catalogue.h"

#include <cmath>
#include <string_view>

namespace tillora::demo {
namespace {

// One product in several sizes: each size up costs `step` times the one
// before and sells a little less.
struct Product {
  // DemoItems compares this text to decide which items are free of tax, so renaming the seed
  // products here changes their tax as well.
  std::string_view name;
  std::string_view sizes;  // separated by '|'; empty for one size only
  double price;            // of the first size
  // Pieces in a package. Reorder quantities are rounded up to a multiple of it, so it must be at
  // least 1.
  int pkg;
  double weekly;  // pieces a week of the first size
  // A step of 1 gives every size the same price, as for colours or grits. It has no effect on a
  // product with a single size.
  double step;
};

// A class with its products. Its place in the list sets class_index and the thousand its item
// codes start from, so a class inserted in the middle renumbers the items of those after it.
struct ClassLine {
  DemoClass cls;
  std::vector<Product> products;
};

// The list is built on the first call and shared by later ones. The string views in it point at
// literals, so they stay valid for the whole run. A class can yield up to 333 items before its
// codes leave its own thousand, since codes go up in threes.
const std::vector<ClassLine>& Lines() {
  static const std::vector<ClassLine> kLines = {
      {{"FASTENERS",
        "NORTHFIELD FASTENINGS",
        3,
        {0.8, 0.8, 1.0, 1.2, 1.3, 1.2, 1.1, 1.1, 1.0, 0.9, 0.8, 0.8}},
       {{"WOOD SCREWS #8 BOX 100", "1IN|1.5IN|2IN|2.5IN|3IN", 4.49, 1, 6, 1.15},
        {"DRYWALL SCREWS BOX 200", "1IN|1.25IN|1.6IN|2IN", 5.99, 1, 5, 1.12},
        {"COMMON NAILS 1LB", "2IN|2.5IN|3IN|3.5IN", 3.29, 1, 7, 1.05},
        {"FINISHING NAILS 1LB", "1IN|1.5IN|2IN", 3.49, 1, 4, 1.05},
        {"HEX BOLT ZINC 3/8", "1IN|2IN|3IN|4IN", 0.39, 25, 30, 1.2},
        {"HEX NUT ZINC", "1/4|5/16|3/8|1/2", 0.09, 100, 60, 1.3},
        {"FLAT WASHER ZINC", "1/4|5/16|3/8|1/2", 0.07, 100, 55, 1.3},
        {"PLASTIC WALL ANCHORS 25PK", "6MM|8MM|10MM", 2.49, 1, 5, 1.15},
        {"LAG SCREW 5/16", "2IN|3IN|4IN", 0.45, 25, 14, 1.2},
        {"CARRIAGE BOLT 1/4", "2IN|3IN", 0.35, 25, 12, 1.15},
        {"DECK SCREWS STAINLESS 1KG", "50MM|65MM|75MM", 24.99, 1, 1.2, 1.15},
        {"TEK SCREWS 50PK", "12X20|12X35|14X50", 6.99, 1, 1.5, 1.2},
        {"COACH SCREW GALV 10PK", "50MM|75MM|100MM", 5.49, 1, 1.1, 1.2},
        {"CHAIN GALVANISED PER M", "3MM|5MM|8MM", 2.99, 1, 2.0, 1.6}}},
      {{"HAND TOOLS",
        "CARVER TOOL SUPPLY",
        4,
        {0.8, 0.8, 0.9, 1.0, 1.0, 1.0, 0.9, 0.9, 0.9, 0.9, 1.2, 1.7}},
       {{"CLAW HAMMER FIBREGLASS", "16OZ|20OZ", 18.99, 1, 1.2, 1.15},
        {"SCREWDRIVER SLOTTED", "3MM|5MM|6MM|8MM", 4.99, 1, 1.5, 1.1},
        {"SCREWDRIVER PHILLIPS", "#0|#1|#2|#3", 4.99, 1, 1.8, 1.1},
        {"TAPE MEASURE", "5M|8M|10M", 9.99, 1, 1.6, 1.3},
        {"ADJUSTABLE WRENCH", "6IN|8IN|10IN|12IN", 12.49, 1, 0.8, 1.2},
        {"COMBINATION PLIERS", "6IN|8IN", 11.99, 1, 0.9, 1.15},
        {"UTILITY KNIFE", "", 7.49, 1, 2.2, 1},
        {"UTILITY KNIFE BLADES 10PK", "", 3.99, 1, 3.5, 1},
        {"HAND SAW CROSSCUT", "20IN|24IN", 21.99, 1, 0.5, 1.1},
        {"WOOD CHISEL", "6MM|12MM|19MM|25MM", 9.49, 1, 0.5, 1.08},
        {"SPIRIT LEVEL ALUMINIUM", "24IN|48IN", 16.99, 1, 0.6, 1.4},
        {"HEX KEY SET METRIC", "", 8.99, 1, 1.1, 1},
        {"HACKSAW", "12IN", 14.99, 1, 0.6, 1},
        {"HACKSAW BLADES 2PK", "", 4.49, 1, 1.3, 1},
        {"PUTTY KNIFE", "38MM|50MM|75MM", 5.99, 1, 0.9, 1.15},
        {"CAULKING GUN", "", 8.99, 1, 1.0, 1},
        {"SOCKET SET 1/2 DRIVE 24PC", "", 49.99, 1, 0.3, 1},
        {"SPANNER COMBINATION", "10MM|13MM|17MM|19MM", 7.99, 1, 0.7, 1.12}}},
      {{"POWER TOOLS",
        "CARVER TOOL SUPPLY",
        6,
        {0.6, 0.6, 0.9, 1.1, 1.1, 1.0, 0.9, 0.9, 0.9, 0.9, 1.3, 1.8}},
       {{"CORDLESS DRILL 18V", "", 129.00, 1, 0.5, 1},
        {"CORDLESS IMPACT DRIVER 18V", "", 149.00, 1, 0.3, 1},
        {"BATTERY PACK 18V", "2AH|4AH", 59.00, 1, 0.4, 1.45},
        {"JIGSAW 650W", "", 89.00, 1, 0.25, 1},
        {"CIRCULAR SAW 1400W", "", 139.00, 1, 0.2, 1},
        {"RANDOM ORBIT SANDER", "", 79.00, 1, 0.3, 1},
        {"ANGLE GRINDER", "115MM|125MM", 69.00, 1, 0.3, 1.15},
        {"DRILL BIT SET HSS 13PC", "", 19.99, 1, 0.9, 1},
        {"MASONRY BIT", "5MM|6MM|8MM|10MM", 3.99, 1, 1.4, 1.12},
        {"SANDING DISCS 10PK", "60G|80G|120G|240G", 6.49, 1, 1.2, 1},
        {"JIGSAW BLADES 5PK", "WOOD|METAL", 7.99, 1, 0.9, 1.1},
        {"EXTENSION CORD", "5M|10M|20M", 14.99, 1, 0.8, 1.5},
        {"DRIVER BIT SET 32PC", "", 16.99, 1, 0.9, 1},
        {"HOLE SAW", "32MM|44MM|57MM|68MM", 12.99, 1, 0.5, 1.12},
        {"SPADE BIT", "12MM|16MM|20MM|25MM", 5.49, 1, 0.6, 1.1},
        {"HEAT GUN 2000W", "", 49.00, 1, 0.2, 1},
        {"STAPLE GUN", "", 24.99, 1, 0.4, 1},
        {"STAPLES 1000PK", "8MM|10MM|12MM", 4.99, 1, 1.0, 1.1}}},
      {{"PAINT",
        "BRIGHTWATER PAINTS",
        2,
        {0.6, 0.7, 1.0, 1.4, 1.5, 1.3, 1.1, 1.0, 1.2, 1.1, 0.6, 0.5}},
       {{"INTERIOR LATEX WHITE", "1L|4L|10L", 14.99, 1, 2.5, 2.6},
        {"INTERIOR LATEX MAGNOLIA", "1L|4L|10L", 15.49, 1, 1.5, 2.6},
        {"EXTERIOR GLOSS WHITE", "1L|4L", 19.99, 1, 1.2, 2.7},
        {"WOOD STAIN OAK", "1L|4L", 17.49, 1, 0.9, 2.7},
        {"PRIMER UNDERCOAT", "1L|4L", 13.99, 1, 1.1, 2.6},
        {"PAINT BRUSH", "25MM|50MM|75MM|100MM", 4.49, 1, 2.4, 1.3},
        {"ROLLER AND TRAY SET", "230MM", 12.99, 1, 1.3, 1},
        {"ROLLER SLEEVE", "230MM", 5.49, 1, 1.8, 1},
        {"MASKING TAPE", "24MM|36MM|48MM", 3.79, 1, 3.5, 1.3},
        {"DROP SHEET PLASTIC", "3X4M", 3.99, 1, 1.6, 1},
        {"SANDPAPER SHEETS 5PK", "80G|120G|180G", 3.49, 1, 2.2, 1},
        {"WHITE SPIRIT", "1L", 6.99, 1, 1.0, 1},
        {"INTERIOR LATEX GREY MIST", "1L|4L|10L", 15.49, 1, 0.8, 2.6},
        {"CEILING PAINT FLAT WHITE", "4L|10L", 39.99, 1, 0.9, 2.2},
        {"FLOOR PAINT GREY", "1L|4L", 21.99, 1, 0.4, 2.7},
        {"SPRAY PAINT", "BLACK|WHITE|RED", 8.99, 1, 1.4, 1},
        {"FILLER READY MIXED", "250G|1KG", 7.99, 1, 1.3, 2.4}}},
      {{"PLUMBING",
        "MERIDIAN PLUMBING",
        2,
        {1.3, 1.2, 1.0, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 1.0, 1.1, 1.0}},
       {{"PTFE THREAD TAPE", "12MM", 1.29, 1, 4, 1},
        {"COPPER PIPE PER METRE", "15MM|22MM", 7.99, 1, 2.5, 1.6},
        {"COMPRESSION ELBOW", "15MM|22MM", 3.49, 1, 2.2, 1.5},
        {"COMPRESSION TEE", "15MM|22MM", 4.29, 1, 1.6, 1.5},
        {"ISOLATING VALVE", "15MM|22MM", 5.99, 1, 1.2, 1.4},
        {"FLEXIBLE TAP CONNECTOR", "300MM|500MM", 6.49, 1, 1.3, 1.1},
        {"TAP WASHERS ASSORTED", "", 2.99, 1, 2.0, 1},
        {"SINK PLUNGER", "", 8.99, 1, 0.8, 1},
        {"PIPE WRENCH", "10IN|14IN", 19.99, 1, 0.3, 1.25},
        {"SILICONE SEALANT", "CLEAR|WHITE", 7.49, 1, 2.2, 1},
        {"PIPE INSULATION 1M", "15MM|22MM", 1.99, 1, 2.4, 1.2},
        {"TOILET FILL VALVE", "", 14.99, 1, 0.5, 1},
        {"PVC PIPE PER METRE", "20MM|25MM|40MM|50MM", 3.49, 1, 1.8, 1.3},
        {"PVC ELBOW 90", "20MM|25MM|40MM|50MM", 1.29, 1, 2.0, 1.3},
        {"PVC CEMENT", "125ML|250ML", 7.99, 1, 0.9, 1.6},
        {"HOSE CLAMP", "12MM|20MM|32MM", 1.99, 1, 2.1, 1.1},
        {"DRAIN CLEANER GEL", "1L", 9.99, 1, 1.3, 1},
        {"SHOWER HEAD CHROME", "", 29.99, 1, 0.3, 1},
        {"BASIN WASTE PLUG", "32MM|40MM", 6.99, 1, 0.6, 1.1}}},
      {{"ELECTRICAL",
        "LUMEN ELECTRIC CO",
        5,
        {1.2, 1.0, 0.9, 0.8, 0.8, 0.7, 0.7, 0.8, 0.9, 1.2, 1.4, 1.6}},
       {{"LED BULB E27 WARM", "6W|9W|12W", 3.99, 1, 5, 1.25},
        {"LED BULB GU10", "5W", 4.49, 1, 3.2, 1},
        {"FLUORESCENT TUBE", "600MM|1200MM", 6.99, 1, 1.1, 1.3},
        {"DOUBLE POWER OUTLET", "WHITE", 6.49, 1, 1.8, 1},
        {"LIGHT SWITCH 1 GANG", "WHITE", 4.99, 1, 1.6, 1},
        {"POWER BOARD 4 OUTLET", "", 19.99, 1, 1.4, 1},
        {"CABLE TIES 100PK", "150MM|300MM", 3.99, 1, 2.0, 1.5},
        {"INSULATION TAPE", "BLACK|RED|BLUE", 1.49, 1, 3.0, 1},
        {"AA BATTERIES 4PK", "", 5.99, 1, 6.0, 1},
        {"AAA BATTERIES 4PK", "", 5.99, 1, 4.5, 1},
        {"STRING LIGHTS 100 LED", "10M", 24.99, 1, 0.8, 1},
        {"TORCH LED", "", 14.99, 1, 1.0, 1},
        {"SMOKE ALARM", "", 19.99, 1, 0.7, 1},
        {"ELECTRICAL CABLE PER METRE", "1.5MM|2.5MM|4MM", 1.49, 1, 8.0, 1.5},
        {"JUNCTION BOX", "SMALL|LARGE", 3.99, 1, 1.2, 1.4},
        {"TIMER SWITCH PLUG-IN", "", 12.99, 1, 0.9, 1},
        {"DOORBELL WIRELESS", "", 34.99, 1, 0.3, 1},
        {"LED BATTEN LIGHT", "600MM|1200MM", 24.99, 1, 0.4, 1.4},
        {"9V BATTERY", "", 4.99, 1, 1.8, 1},
        {"EXTENSION LEAD REEL", "25M", 59.00, 1, 0.3, 1},
        {"FUSE WIRE CARD", "", 2.99, 1, 0.8, 1},
        {"CABLE CLIPS 20PK", "5MM|7MM|10MM", 2.49, 1, 1.6, 1.1},
        {"MULTIMETER DIGITAL", "", 29.99, 1, 0.2, 1},
        {"SENSOR LIGHT LED", "10W|20W", 34.99, 1, 0.4, 1.4}}},
      {{"GARDEN",
        "GREENACRE WHOLESALE",
        8,
        {0.2, 0.3, 0.9, 1.7, 2.1, 1.9, 1.6, 1.3, 0.9, 0.6, 0.3, 0.2}},
       {{"GARDEN HOSE", "15M|30M", 29.99, 1, 0.9, 1.6},
        {"HOSE FITTING SET", "", 9.99, 1, 1.2, 1},
        {"SPRAY NOZZLE", "", 8.49, 1, 1.0, 1},
        {"POTTING MIX", "25L|50L", 8.99, 1, 3.5, 1.7},
        {"LAWN FERTILISER", "4KG|10KG", 14.99, 1, 1.4, 2.1},
        {"LAWN SEED", "1KG|5KG", 12.99, 1, 0.9, 4},
        {"PRUNING SHEARS", "", 19.99, 1, 0.7, 1},
        {"GARDEN GLOVES", "M|L|XL", 6.99, 1, 1.5, 1},
        {"LEAF RAKE", "", 17.99, 1, 0.5, 1},
        {"ROUND POINT SHOVEL", "", 32.99, 1, 0.3, 1},
        {"WHEELBARROW 85L", "", 119.00, 1, 0.1, 1},
        {"PLANT POT TERRACOTTA", "20CM|30CM|40CM", 5.99, 1, 2.0, 1.8},
        {"HOSE REEL WALL MOUNT", "", 44.99, 1, 0.3, 1},
        {"SPRINKLER OSCILLATING", "", 24.99, 1, 0.6, 1},
        {"WEED KILLER CONCENTRATE", "500ML|1L", 14.99, 1, 1.1, 1.7},
        {"SNAIL BAIT", "500G|1KG", 7.99, 1, 0.9, 1.6},
        {"GARDEN STAKES BAMBOO 10PK", "90CM|120CM|180CM", 3.99, 1, 1.3, 1.3},
        {"GARDEN TWINE", "100M", 4.49, 1, 0.9, 1},
        {"HAND TROWEL", "", 9.99, 1, 0.8, 1},
        {"BIRD SEED", "2KG|5KG", 8.99, 1, 1.4, 2.2},
        {"GARDEN EDGING ROLL", "10M", 19.99, 1, 0.5, 1},
        {"MULCH BAG", "50L", 9.99, 1, 2.0, 1},
        {"SEED RAISING MIX", "10L|25L", 6.99, 1, 1.2, 1.8},
        {"WATERING CAN", "4.5L|9L", 9.99, 1, 0.6, 1.5}}},
      {{"HOUSEWARES",
        "GREENACRE WHOLESALE",
        3,
        {0.9, 0.9, 1.0, 1.0, 1.0, 0.9, 0.9, 0.9, 1.0, 1.0, 1.1, 1.4}},
       {{"BIN BAGS 20PK", "50L|80L", 4.99, 1, 3.5, 1.3},
        {"BROOM SOFT", "", 14.99, 1, 0.7, 1},
        {"MOP AND BUCKET SET", "", 24.99, 1, 0.4, 1},
        {"SPONGE SCOURERS 5PK", "", 2.99, 1, 3.0, 1},
        {"RUBBER GLOVES", "M|L", 2.99, 1, 2.2, 1},
        {"STEP STOOL 2 STEP", "", 34.99, 1, 0.3, 1},
        {"STORAGE BOX WITH LID", "15L|32L|60L", 8.99, 1, 1.2, 1.5},
        {"DOOR MAT COIR", "", 19.99, 1, 0.5, 1},
        {"PADLOCK BRASS", "30MM|40MM|50MM", 7.99, 1, 0.9, 1.3},
        {"KEY BLANKS", "STD", 3.50, 1, 4.0, 1},
        {"PICTURE HOOKS 10PK", "", 2.49, 1, 1.8, 1},
        {"SUPER GLUE 3G", "", 3.99, 1, 3.2, 1},
        {"LIGHT GLOBE SHADE", "", 14.99, 1, 0.3, 1},
        {"CLOTHES PEGS 24PK", "", 3.49, 1, 1.5, 1},
        {"CLOTHES LINE ROPE", "20M|30M", 7.99, 1, 0.6, 1.3},
        {"DOOR STOP RUBBER", "", 2.99, 1, 1.0, 1},
        {"CABINET HANDLE CHROME", "96MM|128MM|160MM", 3.49, 1, 1.6, 1.15},
        {"HINGE BUTT STEEL PAIR", "75MM|100MM", 4.99, 1, 1.2, 1.2},
        {"SHELF BRACKET", "150MM|200MM|250MM", 2.99, 1, 1.7, 1.2},
        {"DOUBLE SIDED TAPE", "12MM|24MM", 4.49, 1, 1.4, 1.3},
        {"FIRE EXTINGUISHER 1KG", "", 39.99, 1, 0.2, 1},
        {"TORCH HEADLAMP", "", 19.99, 1, 0.5, 1},
        {"LIGHT BULB CHANGER POLE", "", 29.99, 1, 0.1, 1}}},
  };
  return kLines;
}

// Rounds to the nearest cent: the second size of the hex bolt costs 0.39 * 1.2 = 0.468, which
// becomes 0.47.
double Cents(double amount) {
  return std::round(amount * 100) / 100;
}

// A price that ends in .49, .99 or a whole dollar as shop prices do; small
// prices keep their cents.
double ShopPrice(double amount) {
  // Small amounts must leave before the rounding below, which would turn 0.39 into 0 - 0.01, a
  // negative price.
  if (amount < 2) return Cents(amount);
  const double whole = std::floor(amount);
  // From 100 up the cents are dropped: the 10L white latex comes to 14.99 * 2.6 * 2.6, about
  // 101.33, and is priced at 101.
  if (amount >= 100) return whole;
  // Both branches land below the amount: 5.16 becomes 4.99 and 38.97 becomes 38.49. The prices in
  // the table go through this too, so a listed 4.49 is sold at 3.99.
  return amount - whole < 0.5 ? whole - 0.01 : whole + 0.49;
}

// Cuts the text at each bar and keeps the order, which DemoItems relies on to raise the price from
// size to size. The parts are views into `sizes`, so the text behind it must outlive them.
std::vector<std::string_view> Split(std::string_view sizes) {
  std::vector<std::string_view> parts;
  // One empty part rather than none, so that a product without sizes still yields one item.
  if (sizes.empty()) return {""};
  size_t start = 0;
  while (true) {
    const size_t bar = sizes.find('|', start);
    // For the last part `bar` is npos, and the length passed is then larger than what remains;
    // substr cuts it off at the end of the text.
    parts.push_back(sizes.substr(start, bar - start));
    if (bar == std::string_view::npos) return parts;
    start = bar + 1;
  }
}

// Rounds up to full packages and returns pieces, never less than one package: 120 pieces in
// packages of 25 make 4.8, so 5 packages or 125 pieces. Zero pieces still give one package.
int WholePackages(double pieces, int pkg) {
  const int packages = static_cast<int>(std::ceil(pieces / pkg));
  return (packages < 1 ? 1 : packages) * pkg;
}

}  // namespace

// Copies the class part of each line on the first call and returns the same list afterwards, so
// the reference stays valid.
const std::vector<DemoClass>& DemoClasses() {
  static const std::vector<DemoClass> kClasses = [] {
    std::vector<DemoClass> classes;
    for (const ClassLine& line : Lines()) classes.push_back(line.cls);
    return classes;
  }();
  return kClasses;
}

// Builds a new list on every call and moves `random` on by two draws for each item. A second call
// with the same generator therefore continues its sequence, and codes, names and prices come out
// the same while sales and costs may differ.
std::vector<DemoItem> DemoItems(DemoRandom& random) {
  std::vector<DemoItem> items;
  const std::vector<ClassLine>& lines = Lines();
  for (size_t c = 0; c < lines.size(); ++c) {
    // Counts the items of a class across its products and starts again with the next class.
    int number = 0;
    for (const Product& product : lines[c].products) {
      // Running values for the product, kept apart from the item's own figures: neither the price
      // rounding nor the random factor of one size carries over to the next.
      double price = product.price;
      double weekly = product.weekly;
      for (std::string_view size : Split(product.sizes)) {
        DemoItem item;
        // The first class gets 1003, 1006, 1009 and so on, the second starts at 2003. A size or
        // product added in the middle of a class shifts the codes of those after it.
        item.code = std::to_string((c + 1) * 1000 + ++number * 3);
        item.name = std::string(product.name);
        item.size = std::string(size);
        item.class_index = static_cast<int>(c);
        item.pkg = product.pkg;
        // Each item sells somewhat more or less than its product line.
        item.price = ShopPrice(price);
        // For a draw between 0 and 1 the factor runs from 0.6 to 1.4, centred on the product's own
        // figure.
        item.weekly = weekly * (0.6 + 0.8 * random.Unit());
        // Taken from the rounded shop price, so the price has to be set first. For a draw between
        // 0 and 1 the cost is 52 to 64 percent of it: at 3.99 and a draw of 0.5 it is 0.58 * 3.99,
        // or 2.31.
        item.cost = Cents(item.price * (0.52 + 0.12 * random.Unit()));
        // Seed is sold free of sales tax.
        item.taxable = item.name != "LAWN SEED" && item.name != "BIRD SEED";
        // Three weeks of sales, rounded up to whole pieces; the package size plays no part here or
        // in the reorder point.
        item.base_stock = WholePackages(3 * item.weekly, 1);
        // Half of the base stock before rounding. For slow items the two meet: at 0.1 pieces a
        // week, 0.3 and 0.15 both round up to 1.
        item.reorder_point = WholePackages(1.5 * item.weekly, 1);
        // Four weeks of sales in full packages: hex nuts at 60 a week need 240 pieces, which makes
        // 3 packages of 100, so 300.
        item.reorder_quantity = WholePackages(4 * item.weekly, item.pkg);
        items.push_back(item);
        // Steps the unrounded price, so the second size of a 4.49 product with step 1.15 starts
        // from 5.1635 and not from 3.99 * 1.15.
        price *= product.step;
        // Each further size sells a fifth less than the one before: a product at 6 a week goes on
        // with 4.8 and then 3.84, before the random factor.
        weekly *= 0.8;
      }
    }
  }
  return items;
}

}  // namespace tillora::demo
