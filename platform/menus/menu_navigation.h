// Keyboard movement within an open popup: up and down in item order, left and right across
// columns, and the items a typed character names. Separators are never landed on; grayed items
// are, as Windows highlights them, but they cannot be chosen.
#pragma once

#include <vector>

#include "platform/menus/menu_layout.h"
#include "platform/menus/menu_store.h"

namespace platform::menus {

// The next item from `from` in item order (step +1 or -1), wrapping round, skipping
// separators; from -1 starts before the first (step +1) or after the last (step -1). -1 when
// the menu has no item but separators.
int NextItem(const Menu& menu, int from, int step);

// The item in the next column to the right (direction +1) or left (-1) nearest in height to
// `from`; -1 when there is no such column.
int ColumnNeighbour(const Menu& menu, const PopupLayout& layout, int from, int direction);

// The items whose mnemonic is the character (any case), in item order.
std::vector<int> ItemsWithMnemonic(const Menu& menu, char c);

}  // namespace platform::menus
