// The demo shop's source of chance: a small generator of its own (splitmix64),
// so that the same seed gives the same shop with every compiler and library.
// Only integer arithmetic and IEEE multiplications and additions are used.
#pragma once

#include <cstdint>

namespace tillora::demo {

class DemoRandom {
 public:
  explicit DemoRandom(uint64_t seed) : state_(seed) {}

  uint64_t Next();
  // A number in [0, 1).
  double Unit();
  // A whole number in [0, n); 0 for n <= 0.
  int Below(int n);
  // A whole number in [lo, hi].
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  // True with probability p.
  bool Chance(double p) { return Unit() < p; }
  // A whole count whose mean is `mean` (>= 0), spread between 0 and about
  // twice the mean: the mean times the sum of two units, rounded up or down
  // at random in proportion to its fraction.
  int Count(double mean);

 private:
  uint64_t state_;
};

}  // namespace tillora::demo
