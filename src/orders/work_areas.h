// The work areas the order module keeps its tables in.
#pragma once

namespace tillora::orders {

inline constexpr int kOrderArea = 1;      // the order file
inline constexpr int kInventoryArea = 2;  // the location's inventory
inline constexpr int kClassArea = 3;      // the class table

}  // namespace tillora::orders
