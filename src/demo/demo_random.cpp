/*
 * Adds a constant to a 64-bit state and mixes the result for each draw; the other methods draw
 * through Next, so the order of calls decides every later value.
 */
#include "demo/demo_random.h"

namespace tillora::demo {

uint64_t DemoRandom::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

double DemoRandom::Unit() {
  // The top 53 bits, scaled by 2^-53, fit a double exactly and stay below 1.
  return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

int DemoRandom::Below(int n) {
  if (n <= 0) return 0;
  return static_cast<int>(Next() % static_cast<uint64_t>(n));
}

int DemoRandom::Count(double mean) {
  if (mean <= 0) return 0;
  const double spread = mean * (Unit() + Unit());
  const int whole = static_cast<int>(spread);
  return whole + (Unit() < spread - whole ? 1 : 0);
}

}  // namespace tillora::demo
