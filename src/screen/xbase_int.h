// xBase INT(): the whole part of a number, cut toward zero, as the screen
// layouts are computed ("left column INT((79 - w) / 2 - 1)").
#pragma once

namespace tillora::ui {

inline int INT(double x) {
  return static_cast<int>(x);
}

}  // namespace tillora::ui
