// The program's resource table. A 16-bit program finds its icons, cursors, bitmaps, menus,
// dialogs and accelerators in its executable; here the program registers the same table at
// start, and LoadIcon, LoadCursor, LoadBitmap, LoadMenu, DialogBox and LoadAccelerators find
// entries in it by name (case-insensitive) or by number.
#pragma once

#include <cstdint>
#include <span>

#include "platform/types.h"

namespace platform {

enum class ResourceType { kIcon, kCursor, kBitmap, kMenu, kDialog, kAccelerators };

struct ResourceEntry {
  ResourceType type;
  LPCSTR name;  // a string, or MAKEINTRESOURCE(number)
  // Icons, cursors and bitmaps: the bytes of an .ico, .cur or .bmp file. Menus, dialogs and
  // accelerators: the platform's template records (see menu.h, dialog.h, accel.h).
  const void* data;
  size_t size;
};

}  // namespace platform

// Registers the table for the instance; the entries and their data must outlive the run.
void RegisterResources(HINSTANCE hInstance, std::span<const platform::ResourceEntry> table);
