// The shell sort with the gaps 1, 4, 13, 40, 121, ... and one spare record from global memory.
#include "filelist/shell_sort.h"

#include <cstring>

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
  long h = 1;
  while (h <= count) h = 3 * h + 1;
  h /= 3;
  while (h > 0) {
    for (long i = h; i < count; ++i) {
      // A record that already stands after its neighbour stays where it is: the question the
      // insertion would ask of the spare copy is asked of the record itself, which spares two
      // whole-record copies for every record in order.
      if (comparator(record(i - h), record(i)) == 0) continue;
      std::memcpy(spare, record(i), recordSize);
      long j = i - h;
      do {
        std::memcpy(record(j + h), record(j), recordSize);
        j -= h;
      } while (j >= 0 && comparator(record(j), spare) != 0);
      std::memcpy(record(j + h), spare, recordSize);
    }
    h /= 3;
  }
  GlobalUnlock(hSpare);
  GlobalFree(hSpare);
}
