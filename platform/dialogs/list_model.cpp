/*
 * Keeps the items, the selected index and the first visible index consistent while items come and
 * go. Add picks the position, by binary search when sorted, and leaves the insertion to Insert;
 * Insert and Remove shift the selection so that it keeps naming the same item. Both searches walk
 * the items once in a ring. The caller passes the number of visible rows, since the model knows no
 * window size.
 */
#include "platform/dialogs/list_model.h"

#include <algorithm>

#include "platform/dialogs/dialogs.h"
#include "platform/kernel/kernel.h"

namespace platform::dialogs {
namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (AnsiUpper(text[i]) != AnsiUpper(prefix[i])) return false;
  }
  return true;
}

std::string WithoutZero(std::string_view text) {
  size_t zero = text.find('\0');
  return std::string(zero == std::string_view::npos ? text : text.substr(0, zero));
}

}  // namespace

int ListModel::Add(std::string_view text, bool sorted) {
  if (Count() >= kListBoxMaxItems) return static_cast<int>(LB_ERRSPACE);
  std::string item = WithoutZero(text);
  int index = Count();
  if (sorted) {
    // The search relies on the items already being in lstrcmpi order. It finds the first item
    // greater than the new one, so adding B to A, B, C gives index 2.
    auto at = std::upper_bound(items_.begin(), items_.end(), item,
                               [](const std::string& a, const Item& b) {
                                 return lstrcmpi(a.c_str(), b.text.c_str()) < 0;
                               });
    index = static_cast<int>(at - items_.begin());
  }
  return Insert(index, item);
}

int ListModel::Insert(int index, std::string_view text) {
  if (Count() >= kListBoxMaxItems) return static_cast<int>(LB_ERRSPACE);
  if (index == -1) index = Count();
  if (index < 0 || index > Count()) return static_cast<int>(LB_ERR);
  items_.insert(items_.begin() + index, Item{WithoutZero(text), 0});
  // With item 3 selected, an insertion at 3 pushes it to 4. No selection (-1) is below every
  // accepted index and stays.
  if (selection_ >= index) ++selection_;
  return index;
}

int ListModel::Remove(int index) {
  if (!Valid(index)) return static_cast<int>(LB_ERR);
  items_.erase(items_.begin() + index);
  if (selection_ == index) {
    selection_ = -1;
  } else if (selection_ > index) {
    --selection_;
  }
  if (top_ >= Count()) top_ = std::max(0, Count() - 1);
  return Count();
}

void ListModel::Clear() {
  items_.clear();
  selection_ = -1;
  top_ = 0;
}

int ListModel::FindPrefix(int after, std::string_view prefix) const {
  int n = Count();
  if (n == 0) return -1;
  // The item at after is tried last: with 5 items and after 3 the order is 4, 0, 1, 2, 3.
  int start = (after < 0 || after >= n) ? 0 : after + 1;
  for (int k = 0; k < n; ++k) {
    int i = (start + k) % n;
    if (StartsWithNoCase(items_[i].text, prefix)) return i;
  }
  return -1;
}

int ListModel::FindExact(int after, std::string_view text) const {
  int n = Count();
  if (n == 0) return -1;
  std::string wanted = WithoutZero(text);
  int start = (after < 0 || after >= n) ? 0 : after + 1;
  for (int k = 0; k < n; ++k) {
    int i = (start + k) % n;
    if (lstrcmpi(items_[i].text.c_str(), wanted.c_str()) == 0) return i;
  }
  return -1;
}

bool ListModel::Select(int index) {
  if (!Valid(index)) {
    selection_ = -1;
    return false;
  }
  selection_ = index;
  return true;
}

void ListModel::SetTop(int top, int visible) {
  // With 10 items and 4 rows the last top is 6, so the final page is full; a list shorter than the
  // window gives 0.
  int last = std::max(0, Count() - std::max(1, visible));
  top_ = std::clamp(top, 0, last);
}

void ListModel::ShowIndex(int index, int visible) {
  if (!Valid(index)) return;
  visible = std::max(1, visible);
  if (index < top_) {
    top_ = index;
  } else if (index >= top_ + visible) {
    top_ = index - visible + 1;
  }
}

}  // namespace platform::dialogs
