// Free space in the 16-bit fields of diskfree_t.
#pragma once

#include <cstdint>

#include "platform/dos/dos.h"

namespace platform::dos {

// Clusters x sectors per cluster x bytes per sector equals each size rounded down to a
// cluster; every field fits 16 bits. Sectors per cluster grow first (powers of two up to
// 32768), then bytes per sector from 512 up to 32768; past 64 TiB the counts stay at 65535.
void ScaleDiskFree(uint64_t totalBytes, uint64_t freeBytes, diskfree_t& out);

}  // namespace platform::dos
