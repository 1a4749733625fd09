// Drawing a popup menu in the Windows 3.1 manner: the menu colour behind black text, the
// highlighted item in the highlight colours (a bitmap item inverted), grayed text in the gray
// text colour, separators as a line, a check mark in the left margin, an arrow for popup items
// and a black frame whose right and bottom edges carry a shadow.
#pragma once

#include "platform/menus/menu_layout.h"
#include "platform/menus/menu_store.h"
#include "platform/types.h"

namespace platform::menus {

struct MenuColors {
  COLORREF menu = 0;
  COLORREF text = 0;
  COLORREF highlight = 0;
  COLORREF highlightText = 0;
  COLORREF grayText = 0;
  COLORREF frame = 0;
};

// The system colours of the moment (COLOR_MENU, COLOR_MENUTEXT, COLOR_HIGHLIGHT,
// COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT, COLOR_WINDOWFRAME).
MenuColors SystemMenuColors();

// The system font's metrics, measured through GDI.
MenuMetrics SystemMenuMetrics();

// Draws the popup into hdc, whose (0,0) is the popup's top left corner. Items whose flags
// carry MF_HILITE are drawn highlighted. The two corner pixels the shadow leaves out are not
// touched.
void PaintPopup(HDC hdc, const Menu& menu, const PopupLayout& layout, const MenuColors& colors);
// Draws one item again (after its highlight changed).
void PaintItem(HDC hdc, const Menu& menu, const PopupLayout& layout, size_t index,
               const MenuColors& colors);

}  // namespace platform::menus
