// The DOS layer's few threads for reading many entries of one directory at once: status,
// birth times and attribute bits are independent system calls, and on a large directory they
// are most of what a first search waits for. The caller waits for every chunk; the program
// above sees one thread calling as before.
#pragma once

#include <cstddef>
#include <functional>

namespace platform::dos {

// Whether large reads use threads (the default) or the caller's thread alone.
bool ScanThreadsOn();

// Calls work(begin, end) for chunks of `chunk` positions covering [0, n), on up to four
// threads (the caller's among them), each chunk once. Work on distinct chunks must not touch
// the same data.
void ForEachChunk(size_t n, size_t chunk, const std::function<void(size_t, size_t)>& work);

}  // namespace platform::dos
