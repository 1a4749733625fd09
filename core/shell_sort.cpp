// The shell sort with the gaps 1, 4, 13, 40, 121, ... and one spare record from global memory.
//
// The insertions move positions, not records: the same comparisons are asked of the records
// the positions name, and each record is then moved once to where it ends, around the cycles
// of the order with the spare record, instead of once for every step of every insertion.
#include "core/shell_sort.h"

#include <cstring>
#include <vector>

void shellSort(void* lpArray, int count, DWORD recordSize, RecordComparator comparator) {
  if (lpArray == nullptr || count < 2 || recordSize == 0) return;
  HGLOBAL hSpare = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, recordSize);
  if (hSpare == HGLOBAL{}) return;
  void* spare = GlobalLock(hSpare);
  if (spare == nullptr) {
    GlobalFree(hSpare);
    return;
  }
  auto* base = static_cast<BYTE*>(lpArray);
  auto record = [&](long index) { return base + static_cast<size_t>(index) * recordSize; };
  // order[k]: the record that stands at position k.
  std::vector<long> order(static_cast<size_t>(count));
  for (long k = 0; k < count; ++k) order[static_cast<size_t>(k)] = k;
  auto at = [&](long position) -> long& { return order[static_cast<size_t>(position)]; };
  long h = 1;
  while (h <= count) h = 3 * h + 1;
  h /= 3;
  while (h > 0) {
    for (long i = h; i < count; ++i) {
      if (comparator(record(at(i - h)), record(at(i))) == 0) continue;
      long inserted = at(i);
      long j = i - h;
      do {
        at(j + h) = at(j);
        j -= h;
      } while (j >= 0 && comparator(record(at(j)), record(inserted)) != 0);
      at(j + h) = inserted;
    }
    h /= 3;
  }
  for (long start = 0; start < count; ++start) {
    if (at(start) == start) continue;  // in place, or already moved
    std::memcpy(spare, record(start), recordSize);
    long k = start;
    while (at(k) != start) {
      long from = at(k);
      std::memcpy(record(k), record(from), recordSize);
      at(k) = k;
      k = from;
    }
    std::memcpy(record(k), spare, recordSize);
    at(k) = k;
  }
  GlobalUnlock(hSpare);
  GlobalFree(hSpare);
}
