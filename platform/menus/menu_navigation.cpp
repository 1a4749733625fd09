// Keyboard movement within a popup.
#include "platform/menus/menu_navigation.h"

#include <cstdlib>

#include "platform/kernel/ansi.h"

namespace platform::menus {

// Finds where the keyboard goes next in a popup, as item indexes, with -1 or an empty list when
// there is nowhere to go. NextItem and ItemsWithMnemonic need only the menu, while ColumnNeighbour
// also needs a layout built from that same menu, because it uses one index for both.
int NextItem(const Menu& menu, int from, int step) {
  const int count = static_cast<int>(menu.items.size());
  if (count == 0) return -1;
  int i = from;
  if (i < 0) i = step > 0 ? -1 : count;
  for (int tries = 0; tries < count; ++tries) {
    // Adding count keeps the remainder from being negative: from 0 with step -1 and 5 items, -1
    // becomes 4.
    i = ((i + step) % count + count) % count;
    if (!menu.items[static_cast<size_t>(i)].IsSeparator()) return i;
  }
  return -1;
}

int ColumnNeighbour(const Menu& menu, const PopupLayout& layout, int from, int direction) {
  if (from < 0 || static_cast<size_t>(from) >= layout.items.size()) return -1;
  const int column = layout.columnOf[static_cast<size_t>(from)] + direction;
  if (column < 0 || static_cast<size_t>(column) >= layout.columns.size()) return -1;
  const RECT& origin = layout.items[static_cast<size_t>(from)];
  const int middle = (origin.top + origin.bottom) / 2;
  int best = -1;
  int bestDistance = 0;
  for (size_t i = 0; i < layout.items.size(); ++i) {
    if (layout.columnOf[i] != column || menu.items[i].IsSeparator()) continue;
    const RECT& r = layout.items[i];
    int distance =
        middle < r.top ? r.top - middle : (middle >= r.bottom ? middle - r.bottom + 1 : 0);
    // The strict comparison lets the upper item win a tie.
    if (best < 0 || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}

std::vector<int> ItemsWithMnemonic(const Menu& menu, char c) {
  std::vector<int> found;
  const char wanted = AnsiToUpperChar(c);
  for (size_t i = 0; i < menu.items.size(); ++i) {
    const MenuItem& item = menu.items[i];
    if (item.IsSeparator() || item.IsBitmap()) continue;
    char mnemonic = MnemonicOf(item.text);
    // The test for 0 keeps items without a mnemonic from matching a zero character.
    if (mnemonic != 0 && mnemonic == wanted) found.push_back(static_cast<int>(i));
  }
  return found;
}

}  // namespace platform::menus
