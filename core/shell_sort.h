// shellSort: the one in-place sort of the program's record arrays (file lists, the FlashBack
// list), driven by a comparator. It needs room for one spare record; without it the array is
// left as it was, which every caller accepts.
#pragma once

#include "platform/win16.h"

// Given a record already in place earlier in the array and the record being inserted: non-zero
// when the earlier one must come after the inserted one.
using RecordComparator = int (*)(const void* earlier, const void* inserted);

// Sorts `count` records of `recordSize` bytes at lpArray (a locked block). Not stable.
void shellSort(void* lpArray, int count, DWORD recordSize, RecordComparator comparator);
