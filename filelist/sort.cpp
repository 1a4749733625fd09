// The orders of a file list. Each comparator answers shellSort's one question: must the entry
// already in place come after the entry being inserted?
//
// A list is sorted by keys where its order decides between every two entries (every order but
// the date's, which holds entries of one minute equal): then there is one right answer, the one
// shellSort gives too, and it is found with far fewer comparisons of short keys. Should two
// entries come out equal after all, the list is left to shellSort.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "filelist/filelist.h"

namespace {

bool isFolder(const FileEntry* lpEntry) {
  return (lpEntry->attributes & _A_SUBDIR) != 0;
}

const FileEntry* asEntry(const void* lpRecord) {
  return static_cast<const FileEntry*>(lpRecord);
}

// A text followed by a suffix, read one character at a time without copying either.
struct SuffixedText {
  const unsigned char* at;
  const unsigned char* suffix;
  bool onSuffix;

  SuffixedText(const char* lpText, const char* lpSuffix)
      : at(reinterpret_cast<const unsigned char*>(lpText)),
        suffix(reinterpret_cast<const unsigned char*>(lpSuffix)),
        onSuffix(false) {
    if (*at == 0) enterSuffix();
  }
  unsigned char current() const { return *at; }
  void advance() {
    ++at;
    if (*at == 0 && !onSuffix) enterSuffix();
  }
  void enterSuffix() {
    at = suffix;
    onSuffix = true;
  }
};

// The byte comparison of two texts each followed by the same suffix.
int compareWithSuffix(const char* lpFirst, const char* lpSecond, const char* lpSuffix) {
  SuffixedText a(lpFirst, lpSuffix), b(lpSecond, lpSuffix);
  while (a.current() != 0 && a.current() == b.current()) {
    a.advance();
    b.advance();
  }
  return a.current() - b.current();
}

// The extension key of an entry: the text after the last dot of its name followed by a blank,
// or a lone blank for a name without a dot (folders and ".." included).
void extensionKey(const FileEntry* lpEntry, char* lpKey, int cbKey) {
  const char* name = std::strrchr(lpEntry->path, '\\');
  name = name != nullptr ? name + 1 : lpEntry->path;
  const char* dot = std::strrchr(name, '.');
  const char* extension = dot != nullptr ? dot + 1 : "";
  int length = 0;
  while (extension[length] != '\0' && length < cbKey - 2) {
    lpKey[length] = extension[length];
    ++length;
  }
  lpKey[length++] = ' ';
  lpKey[length] = '\0';
}

}  // namespace

int byteCompare(LPCSTR lpFirst, LPCSTR lpSecond) {
  const auto* a = reinterpret_cast<const unsigned char*>(lpFirst);
  const auto* b = reinterpret_cast<const unsigned char*>(lpSecond);
  while (*a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  return *a - *b;
}

int nameOrder(const void* lpEarlier, const void* lpInserted) {
  const FileEntry* earlier = asEntry(lpEarlier);
  const FileEntry* inserted = asEntry(lpInserted);
  if (isFolder(earlier) != isFolder(inserted)) return isFolder(inserted) ? 1 : 0;
  return byteCompare(earlier->path, inserted->path) > 0;
}

int treeOrder(const void* lpEarlier, const void* lpInserted) {
  // With "\\." after every path a folder's key and its contents' keys agree up to the backslash
  // after the folder's name; there the folder goes on with ".", lower than every letter and
  // digit, so each folder stands right before what was listed from it.
  return compareWithSuffix(asEntry(lpEarlier)->path, asEntry(lpInserted)->path, "\\.") > 0;
}

int extensionOrder(const void* lpEarlier, const void* lpInserted) {
  // The key is taken from the entry's own name: a dot in the directory part must not make
  // every entry of the directory compare the same piece of its path.
  const FileEntry* earlier = asEntry(lpEarlier);
  const FileEntry* inserted = asEntry(lpInserted);
  char earlierKey[kEntryTextSize], insertedKey[kEntryTextSize];
  extensionKey(earlier, earlierKey, sizeof earlierKey);
  extensionKey(inserted, insertedKey, sizeof insertedKey);
  int byKey = byteCompare(earlierKey, insertedKey);
  if (byKey != 0) return byKey > 0;
  return byteCompare(earlier->path, inserted->path) > 0;
}

int dateOrder(const void* lpEarlier, const void* lpInserted) {
  const FileEntry* earlier = asEntry(lpEarlier);
  const FileEntry* inserted = asEntry(lpInserted);
  if (earlier->date != inserted->date) return earlier->date < inserted->date;
  return earlier->time < inserted->time;
}

int sizeOrder(const void* lpEarlier, const void* lpInserted) {
  const FileEntry* earlier = asEntry(lpEarlier);
  const FileEntry* inserted = asEntry(lpInserted);
  if (earlier->size != inserted->size) return earlier->size > inserted->size;
  return byteCompare(earlier->path, inserted->path) > 0;
}

RecordComparator fileListComparator(int viewType, int sortBy) {
  switch (sortBy) {
    case 1: return viewType == 2 ? treeOrder : nameOrder;
    case 2: return extensionOrder;
    case 3: return dateOrder;
    case 4: return sizeOrder;
    default: return nullptr;
  }
}

namespace {

// An entry's place in a total order: a number, then a text compared as unsigned bytes.
struct SortKey {
  uint32_t major;
  std::string_view text;
  int index;
};

bool keyBefore(const SortKey& a, const SortKey& b) {
  if (a.major != b.major) return a.major < b.major;
  return a.text < b.text;
}

// The keys of the comparator's order: the same order as the comparator's, text for text.
// FALSE for an order that has none.
bool makeKeys(const FileEntry* lpList, int count, RecordComparator comparator,
              std::vector<SortKey>& keys, std::vector<std::string>& texts) {
  keys.resize(static_cast<size_t>(count));
  if (comparator == treeOrder || comparator == extensionOrder) {
    texts.resize(static_cast<size_t>(count));
  }
  for (int i = 0; i < count; ++i) {
    const FileEntry* lpEntry = entryAt(lpList, i);
    SortKey& key = keys[static_cast<size_t>(i)];
    key.index = i;
    key.major = 0;
    if (comparator == nameOrder) {
      key.major = isFolder(lpEntry) ? 0 : 1;
      key.text = lpEntry->path;
    } else if (comparator == sizeOrder) {
      key.major = lpEntry->size;
      key.text = lpEntry->path;
    } else if (comparator == treeOrder) {
      std::string& text = texts[static_cast<size_t>(i)];
      text.assign(lpEntry->path).append("\\.");
      key.text = text;
    } else if (comparator == extensionOrder) {
      // The extension key ends with a blank and holds no zero, so the zero after it makes
      // the path decide only between equal keys, as the comparator does.
      char extension[kEntryTextSize];
      extensionKey(lpEntry, extension, sizeof extension);
      std::string& text = texts[static_cast<size_t>(i)];
      text.assign(extension).push_back('\0');
      text.append(lpEntry->path);
      key.text = text;
    } else {
      return false;
    }
  }
  return true;
}

// Sorts the list by its keys. FALSE, with the list untouched, when the order has no keys or
// holds two entries equal.
bool sortByKeys(FileEntry* lpList, int count, RecordComparator comparator) {
  std::vector<SortKey> keys;
  std::vector<std::string> texts;
  if (!makeKeys(lpList, count, comparator, keys, texts)) return false;
  std::sort(keys.begin(), keys.end(), keyBefore);
  for (size_t k = 1; k < keys.size(); ++k) {
    if (!keyBefore(keys[k - 1], keys[k])) return false;
  }
  HGLOBAL hSpare = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(FileEntry));
  auto* spare = hSpare != HGLOBAL{} ? static_cast<FileEntry*>(GlobalLock(hSpare)) : nullptr;
  if (spare != nullptr) {
    // Each record moves once, around the cycles of the order, through the spare record.
    for (int start = 0; start < count; ++start) {
      if (keys[static_cast<size_t>(start)].index == start) continue;
      std::memcpy(spare, entryAt(lpList, start), sizeof(FileEntry));
      int k = start;
      while (keys[static_cast<size_t>(k)].index != start) {
        int from = keys[static_cast<size_t>(k)].index;
        std::memcpy(entryAt(lpList, k), entryAt(lpList, from), sizeof(FileEntry));
        keys[static_cast<size_t>(k)].index = k;
        k = from;
      }
      std::memcpy(entryAt(lpList, k), spare, sizeof(FileEntry));
      keys[static_cast<size_t>(k)].index = k;
    }
    GlobalUnlock(hSpare);
  }
  if (hSpare != HGLOBAL{}) GlobalFree(hSpare);
  return true;  // without a spare record the list stays as it is, as with shellSort
}

}  // namespace

void sortFileList(FileEntry* lpList, int count, int viewType, int sortBy) {
  RecordComparator comparator = fileListComparator(viewType, sortBy);
  if (comparator == nullptr || lpList == nullptr || count < 2) return;
  if (!sortByKeys(lpList, count, comparator))
    shellSort(lpList, count, sizeof(FileEntry), comparator);
}
