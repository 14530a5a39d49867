// A repeatable stream of pseudo-random 47-bit numbers for tests that sweep
// many values (Knuth's 64-bit linear congruential step, top bits kept).
#pragma once

#include <cstdint>

struct Lcg {
  uint64_t state;
  explicit Lcg(uint64_t seed) : state(seed) {}
  uint64_t operator()() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 17;
  }
};
