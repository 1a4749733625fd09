// The items of a list box apart from its window: texts with their item data, the sorted
// insertion of LBS_SORT, the searches, the one selection and the first visible item. The list
// box and the combo box (listbox_control.cpp, combobox_control.cpp) answer their messages from
// this; nothing here draws.
//
// Indexes are ints as the messages carry them; -1 is "none" (LB_ERR).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform::dialogs {

class ListModel {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  const std::string& Text(int index) const { return items_[index].text; }
  LPARAM Data(int index) const { return items_[index].data; }
  void SetData(int index, LPARAM data) { items_[index].data = data; }

  // The index of the new item, or -2 (LB_ERRSPACE) when the list is full. Sorted lists place
  // the text by lstrcmpi order, after equal texts.
  int Add(std::string_view text, bool sorted);
  // At index, -1 for the end; -1 for an index past the end, -2 when the list is full.
  int Insert(int index, std::string_view text);
  // The count left, or -1 for a bad index. The selection follows the items it names.
  int Remove(int index);
  void Clear();

  // Searches after `after` (-1: from the start) and wraps round; -1 when none matches.
  int FindPrefix(int after, std::string_view prefix) const;
  int FindExact(int after, std::string_view text) const;

  int Selection() const { return selection_; }
  // Returns false for an index out of range (the selection is then removed), as LB_SETCURSEL.
  bool Select(int index);

  int Top() const { return top_; }
  // Keeps the top within 0..count-visible.
  void SetTop(int top, int visible);
  // Scrolls the least needed so that index shows in `visible` rows.
  void ShowIndex(int index, int visible);

 private:
  struct Item {
    std::string text;
    LPARAM data = 0;
  };
  std::vector<Item> items_;
  int selection_ = -1;
  int top_ = 0;
};

}  // namespace platform::dialogs
