// The timing loop the paint benchmarks share: seconds per call of f, the best of three runs of
// at least 0.3 s each, so one slow run (another process, a cold cache) does not decide.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

inline double SecondsPer(const std::function<void()>& f) {
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    auto start = std::chrono::steady_clock::now();
    int calls = 0;
    double elapsed = 0;
    do {
      f();
      ++calls;
      elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (elapsed < 0.3);
    best = std::min(best, elapsed / calls);
  }
  return best;
}
