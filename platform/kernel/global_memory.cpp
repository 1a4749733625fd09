/*
 * Implements the global heap and the Global* functions, which forward to the one heap held in the
 * kernel state. A handle leads through the handle table to a block, whose byte vector is the
 * capacity while a separate size is what the program sees. Allocation and reallocation both go
 * through Reserve, the one place where storage changes length, and the lock count decides whether
 * a moveable block may move.
 */
#include "platform/kernel/global_memory.h"

#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/kernel/kernel.h"
#include "platform/kernel/kernel_state.h"

namespace platform {

// Leaves block.size alone; the caller sets it after success.
bool GlobalHeap::Reserve(Block& block, DWORD bytes, bool mayMove) {
  size_t capacity = block.storage.size();
  if (bytes <= capacity) {
    // Give back memory after a large shrink, but only when the block may move.
    if (mayMove && capacity > 4096 && bytes < capacity / 4) {
      // Example: 8192 bytes cut to 1000 (below 2048) are copied into new storage of 2000, which
      // changes the address.
      try {
        std::vector<uint8_t> smaller(block.storage.begin(), block.storage.begin() + bytes);
        smaller.resize(static_cast<size_t>(bytes) * 2);
        block.storage = std::move(smaller);
      } catch (const std::bad_alloc&) {
        // Keeping the larger memory is as good an answer.
      }
    }
    return true;
  }
  if (!mayMove) return false;
  // Doubling from at least 32: a capacity of 32 asked for 33 becomes 64, asked for 100 becomes
  // 100. The cap below cannot undercut the request, because both callers reject larger ones first.
  size_t grown = capacity < 32 ? 32 : capacity * 2;
  if (grown < bytes) grown = bytes;
  if (grown > kMaxBlockSize) grown = kMaxBlockSize;
  try {
    block.storage.resize(grown);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

HGLOBAL GlobalHeap::Alloc(UINT flags, DWORD bytes) {
  if (bytes > kMaxBlockSize) return HGLOBAL{0};
  Block block;
  // These two flags describe a single call, not the block, so they are not stored.
  block.flags = flags & ~(GMEM_ZEROINIT | GMEM_MODIFY);
  // Zero bytes succeed without storage: the handle is valid, but Lock returns null for it and
  // Flags reports GMEM_DISCARDED.
  if (!Reserve(block, bytes, true)) return HGLOBAL{0};
  block.size = bytes;  // fresh storage is zeroed whether or not GMEM_ZEROINIT asked for it
  try {
    return blocks_.Add(std::move(block));
  } catch (const std::bad_alloc&) {
    return HGLOBAL{0};
  }
}

HGLOBAL GlobalHeap::ReAlloc(HGLOBAL h, DWORD bytes, UINT flags) {
  Block* block = blocks_.Find(h);
  if (block == nullptr) return HGLOBAL{0};
  // In this mode the byte count is ignored.
  if (flags & GMEM_MODIFY) {
    // Only the block's kind changes: moveable and discardable.
    UINT kept = block->flags & ~(GMEM_MOVEABLE | GMEM_DISCARDABLE);
    block->flags = kept | (flags & (GMEM_MOVEABLE | GMEM_DISCARDABLE));
    return h;
  }
  if (bytes > kMaxBlockSize) return HGLOBAL{0};
  // Without permission to move, the call still succeeds within the capacity: a locked block with
  // 64 bytes of storage can grow from 40 to 60, but not to 65.
  bool mayMove = (flags & GMEM_MOVEABLE) || ((block->flags & GMEM_MOVEABLE) && block->locks == 0);
  // What lies past the storage's old end comes zeroed from growing it; only what was there
  // already may hold old bytes.
  size_t kept = block->storage.size();
  if (!Reserve(*block, bytes, mayMove)) return HGLOBAL{0};
  if ((flags & GMEM_ZEROINIT) && bytes > block->size) {
    // Example: size 10, storage 64, new size 100 clears 10..63 here. This needs the old size, so
    // block->size is updated last.
    size_t end = bytes < kept ? bytes : kept;
    if (end > block->size) std::memset(block->storage.data() + block->size, 0, end - block->size);
  }
  block->size = bytes;
  return h;
}

void* GlobalHeap::Lock(HGLOBAL h) {
  Block* block = blocks_.Find(h);
  if (block == nullptr || block->size == 0) return nullptr;
  ++block->locks;
  return block->storage.data();
}

// TRUE means still locked. FALSE covers the last unlock as well as an unknown handle or a block
// that was not locked.
BOOL GlobalHeap::Unlock(HGLOBAL h) {
  Block* block = blocks_.Find(h);
  if (block == nullptr || block->locks == 0) return FALSE;
  --block->locks;
  return block->locks > 0 ? TRUE : FALSE;
}

// Returns 0 on success, including for a null handle, and the handle itself on failure. The lock
// count is not consulted.
HGLOBAL GlobalHeap::Free(HGLOBAL h) {
  if (static_cast<WORD>(h) == 0) return HGLOBAL{0};
  return blocks_.Remove(h) ? HGLOBAL{0} : h;
}

DWORD GlobalHeap::Size(HGLOBAL h) const {
  const Block* block = blocks_.Find(h);
  return block ? block->size : 0;
}

UINT GlobalHeap::Flags(HGLOBAL h) const {
  const Block* block = blocks_.Find(h);
  if (block == nullptr) return GMEM_INVALID_HANDLE;
  // Clamped so a large count cannot spill into the flag bits.
  UINT flags = static_cast<UINT>(block->locks < GMEM_LOCKCOUNT ? block->locks : GMEM_LOCKCOUNT);
  if (block->flags & GMEM_DISCARDABLE) flags |= GMEM_DISCARDABLE;
  if (block->size == 0) flags |= GMEM_DISCARDED;
  return flags;
}

// A pointer into the middle of a block matches too, but not one in the spare capacity past its
// size. The scan visits every live block.
HGLOBAL GlobalHeap::HandleOf(const void* p) const {
  HGLOBAL found{0};
  auto* address = static_cast<const uint8_t*>(p);
  blocks_.ForEach([&](HGLOBAL h, const Block& block) {
    const uint8_t* begin = block.storage.data();
    if (block.size != 0 && address >= begin && address < begin + block.size) found = h;
  });
  return found;
}

}  // namespace platform

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
  return platform::Kernel().heap.Alloc(flags, bytes);
}
HGLOBAL GlobalReAlloc(HGLOBAL hMem, DWORD bytes, UINT flags) {
  return platform::Kernel().heap.ReAlloc(hMem, bytes, flags);
}
LPVOID GlobalLock(HGLOBAL hMem) {
  return platform::Kernel().heap.Lock(hMem);
}
BOOL GlobalUnlock(HGLOBAL hMem) {
  return platform::Kernel().heap.Unlock(hMem);
}
HGLOBAL GlobalFree(HGLOBAL hMem) {
  return platform::Kernel().heap.Free(hMem);
}
DWORD GlobalSize(HGLOBAL hMem) {
  return platform::Kernel().heap.Size(hMem);
}
UINT GlobalFlags(HGLOBAL hMem) {
  return platform::Kernel().heap.Flags(hMem);
}
HGLOBAL GlobalHandle(const void* pMem) {
  return platform::Kernel().heap.HandleOf(pMem);
}
