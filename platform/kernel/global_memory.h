// GlobalHeap: the blocks behind HGLOBAL. A block has an exact size, which the program sees,
// and a capacity underneath that grows geometrically, so a list grown by one record per
// GlobalReAlloc costs amortised O(1) per record however large it gets. Handles stay the same
// across reallocation; the memory may move when the block is not locked (or when the caller
// allows it with GMEM_MOVEABLE), which is why no pointer may be kept past GlobalUnlock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/kernel/handle_table.h"
#include "platform/types.h"

namespace platform {

class GlobalHeap {
 public:
  // Requests above this fail like an exhausted heap instead of taking the host's memory.
  static constexpr DWORD kMaxBlockSize = 0x40000000;

  GlobalHeap() : blocks_("global memory blocks") {}

  HGLOBAL Alloc(UINT flags, DWORD bytes);
  HGLOBAL ReAlloc(HGLOBAL h, DWORD bytes, UINT flags);
  void* Lock(HGLOBAL h);
  BOOL Unlock(HGLOBAL h);
  HGLOBAL Free(HGLOBAL h);
  DWORD Size(HGLOBAL h) const;
  UINT Flags(HGLOBAL h) const;
  HGLOBAL HandleOf(const void* p) const;

  size_t Count() const { return blocks_.Used(); }
  void Clear() { blocks_.Clear(); }

 private:
  struct Block {
    std::vector<uint8_t> storage;  // storage.size() is the capacity
    DWORD size = 0;
    UINT flags = 0;
    uint32_t locks = 0;
  };

  // Makes room for `bytes`; false when the memory cannot be had or may not move.
  static bool Reserve(Block& block, DWORD bytes, bool mayMove);

  HandleTable<HGLOBAL, Block> blocks_;
};

}  // namespace platform
