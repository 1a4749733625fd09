/*
 * Splits a range of positions among a few short-lived threads that draw chunks from one shared
 * counter.
 */
#include "platform/dos/scan_threads.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/dos/dos_reset.h"

namespace platform::dos {

namespace {

constexpr unsigned kMaxThreads = 4;
std::atomic<bool> gOn{true};

}  // namespace

bool ScanThreadsOn() {
  return gOn && std::thread::hardware_concurrency() >= 2;
}

void SetParallelScansForTests(bool on) {
  gOn = on;
}

void ForEachChunk(size_t n, size_t chunk, const std::function<void(size_t, size_t)>& work) {
  std::atomic<size_t> next{0};
  auto run = [&] {
    for (;;) {
      // `chunk` must not be 0, or the counter would stand still. With n = 10 and chunk = 4 the
      // draws give 0-4, 4-8 and 8-10.
      const size_t begin = next.fetch_add(chunk);
      if (begin >= n) return;
      work(begin, std::min(n, begin + chunk));
    }
  };
  const unsigned threads =
      ScanThreadsOn() ? std::min(kMaxThreads, std::thread::hardware_concurrency()) : 1;
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads && t * chunk < n; ++t) pool.emplace_back(run);
  run();
  for (std::thread& t : pool) t.join();
}

}  // namespace platform::dos
