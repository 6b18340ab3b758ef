#include "labels/pcl.h"

#include "data/engine/value.h"

namespace tillora::labels::pcl {
namespace {

// A width in dots as the bar strings write it: two characters, right-aligned.
std::string Width(int dots) {
  return db::FormatNumber(dots, 2, 0);
}

}  // namespace

std::string POSITION(int row, int col) {
  return "\x1B&a" + std::to_string(row) + "R\x1B&a" + std::to_string(col) + "C";
}

std::string Bar(int width, int height) {
  return "\x1B*c" + Width(width) + "a" + std::to_string(height) + "b0P" + MoveRight(width);
}

std::string MoveRight(int width) {
  return "\x1B*p+" + Width(width) + "X";
}

}  // namespace tillora::labels::pcl
