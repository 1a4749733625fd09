// The menu template of the resource table: what a resource compiler makes of a MENU statement,
// as plain records in the order of the Windows menu template.
//
// Each level lists its items in order; an item with MF_POPUP is followed at once by the items
// of its popup, and the last item of every level carries MF_END. The other flags are those of
// the items (MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_MENUBREAK, MF_MENUBARBREAK, MF_HELP,
// MF_SEPARATOR); an item with id 0, no text and no popup is a separator too, as the resource
// compiler writes MENUITEM SEPARATOR. The resource entry's data points at the first record and
// its size is the size of the array in bytes.
//
//   const MenuTemplateItem kRightMenu[] = {
//       {MF_POPUP | MF_END, 0, "Entry"},
//       {MF_SEPARATOR, 0, nullptr},
//       {0, 2363, "Run..."},
//       {MF_END, 2352, "Update Window"},
//   };
#pragma once

#include "platform/menus/menus.h"
#include "platform/types.h"

struct MenuTemplateItem {
  UINT flags;
  UINT id;      // command id; unused for popups and separators
  LPCSTR text;  // Windows-1252; nullptr for a separator
};
