// The orders of a file list. Each comparator answers shellSort's one question: must the entry
// already in place come after the entry being inserted?
#include <cstring>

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

void sortFileList(FileEntry* lpList, int count, int viewType, int sortBy) {
  RecordComparator comparator = fileListComparator(viewType, sortBy);
  if (comparator == nullptr) return;
  shellSort(lpList, count, sizeof(FileEntry), comparator);
}
