// The dialog template of the resource table: what a resource compiler makes of a DIALOG
// statement, as plain records. The resource entry (ResourceType::kDialog) points at one
// DialogTemplate; its controls are an array the template spans.
//
// Positions and sizes are in dialog units of the dialog's font: a horizontal unit is a quarter
// of the font's average character width, a vertical unit an eighth of its height. The dialog's
// x and y place its window relative to the owner's client area (DS_ABSALIGN: the screen); cx
// and cy are the size of its client area.
//
//   const DialogItemTemplate kRunItems[] = {
//       {"STATIC", -1, "Enter &Command Line To Execute:", 7, 9, 150, 8, SS_LEFT},
//       {"EDIT", 101, "", 7, 25, 157, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
//       {"BUTTON", IDOK, "&Ok", 172, 6, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
//   };
//   const DialogTemplate kRun = {"Run", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
//                                57, 62, 217, 62, "Arial", 9, kRunItems};
//
// Every control is made a visible child (WS_CHILD | WS_VISIBLE are added); give WS_DISABLED
// to make it disabled. An id of -1 is the "no id" of static texts.
#pragma once

#include <span>

#include "platform/types.h"

struct DialogItemTemplate {
  LPCSTR className;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX", "SCROLLBAR", or any
                     // registered class
  int id;
  LPCSTR text;  // Windows-1252; nullptr for none. SS_ICON statics: the icon's resource name.
  int x, y, cx, cy;
  DWORD style;
};

struct DialogTemplate {
  LPCSTR caption;  // nullptr for none
  DWORD style;     // WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME and the like
  int x, y, cx, cy;
  LPCSTR fontName;  // nullptr: the system font
  int pointSize;
  std::span<const DialogItemTemplate> items;
};
