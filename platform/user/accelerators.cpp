// Accelerator tables: loaded from the resource table, matched against key and character
// messages with the Shift, Ctrl and Alt keys held when the message was made.
#include <cstring>
#include <vector>

#include "platform/kernel/handle_table.h"
#include "platform/user/accel.h"
#include "platform/user/user_internal.h"
#include "platform/user/user_state.h"

namespace platform::user {

namespace {

// Built on first use and shared by the functions below; a table stays here until ResetAccelerators
// clears them.
HandleTable<HACCEL, std::vector<ACCEL>>& Tables() {
  static HandleTable<HACCEL, std::vector<ACCEL>> tables{"accelerator tables"};
  return tables;
}

}  // namespace

void ResetAccelerators() {
  Tables().Clear();
}

}  // namespace platform::user

using namespace platform::user;

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name) {
  const platform::ResourceEntry* e =
      FindResourceEntry(instance, platform::ResourceType::kAccelerators, name);
  if (!e || !e->data) return HACCEL{};
  // Whole records only: with 6-byte records, 20 bytes give 3 and the last 2 are ignored.
  size_t count = e->size / sizeof(ACCEL);
  if (count == 0) return HACCEL{};
  std::vector<ACCEL> table(count);
  std::memcpy(table.data(), e->data, count * sizeof(ACCEL));
  return Tables().Add(std::move(table));
}

int TranslateAccelerator(HWND hwnd, HACCEL haccel, const MSG* msg) {
  if (!msg || !IsWindow(hwnd)) return 0;
  const std::vector<ACCEL>* table = Tables().Find(haccel);
  if (!table) return 0;
  bool key = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  bool chr = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
  if (!key && !chr) return 0;
  // GetKeyState sets the top bit of its SHORT while a key is down, so a held key reads as
  // negative.
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0,
       alt = GetKeyState(VK_MENU) < 0;
  // The first matching record wins, so order matters when two records name the same key.
  for (const ACCEL& a : *table) {
    bool virt = (a.fFlags & FVIRTKEY) != 0;
    if (virt != key || a.key != msg->wParam) continue;
    if (alt != ((a.fFlags & FALT) != 0)) continue;
    // Shift and Ctrl count for virtual keys only; a character already carries their effect.
    if (virt && (shift != ((a.fFlags & FSHIFT) != 0) || ctrl != ((a.fFlags & FCONTROL) != 0)))
      continue;
    // The 1 in the high word of lParam marks an accelerator. The table isn't touched after the
    // send, whatever the handler does to it.
    SendMessage(hwnd, WM_COMMAND, a.cmd, MAKELPARAM(0, 1));
    return 1;
  }
  return 0;
}
