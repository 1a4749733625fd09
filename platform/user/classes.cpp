// Window classes: registration, lookup by name or atom, class words.
#include "platform/user/classes.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/kernel/ansi.h"
#include "platform/user/window_tree.h"

namespace platform::user {

namespace {

// The registered classes, and one atom table for class names and registered messages, as in
// the system.
struct ClassTable {
  // Held by pointer so that a class keeps its address when the vector grows; windows point at
  // theirs through Window::cls.
  std::vector<std::unique_ptr<WindowClass>> classes;
  std::map<std::string, ATOM> atoms;  // upper-cased name to atom
  // Names get 0xC000 to 0xFFFF, room for 16384 of them.
  ATOM nextAtom = 0xC000;
};

ClassTable& Table() {
  static ClassTable table;
  return table;
}

}  // namespace

// Frees the classes and forgets the atoms, so no window may still use its cls pointer afterwards.
void ResetClasses() {
  Table() = ClassTable{};
}

// The name is case-folded first, so "Edit" and "EDIT" share one atom.
ATOM AddAtom(std::string_view name) {
  if (name.empty()) return 0;
  ClassTable& s = Table();
  std::string key = AnsiFoldCase(name);
  auto it = s.atoms.find(key);
  if (it != s.atoms.end()) return it->second;
  // Tested after the lookup, so names already in a full table still get their atom.
  if (s.nextAtom == 0) return 0;  // wrapped past 0xFFFF: the table is full
  ATOM atom = s.nextAtom++;
  s.atoms.emplace(std::move(key), atom);
  return atom;
}

WindowClass* FindClass(LPCSTR name) {
  if (!name) return nullptr;
  for (auto& c : Table().classes) {
    // A name whose value fits in 16 bits is an atom and must not be read as a string.
    if (IS_INTRESOURCE(name)) {
      if (c->atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(name))) return c.get();
    } else if (AnsiEqualsIgnoreCase(c->name, name)) {
      return c.get();
    }
  }
  return nullptr;
}

}  // namespace platform::user

using namespace platform::user;

namespace {

// Gives nullptr for an unknown window, which the class word functions below turn into 0.
WindowClass* ClassOf(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->cls : nullptr;
}

}  // namespace

// Returns the atom, or 0 when a required field is missing, an extra size lies outside 0 to 0x7FFF,
// the name is taken or the atom table is full. The class name must be a string here, never an
// atom.
ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpfnWndProc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) ||
      !*wc->lpszClassName || wc->cbClsExtra < 0 || wc->cbWndExtra < 0 || wc->cbClsExtra > 0x7FFF ||
      wc->cbWndExtra > 0x7FFF)
    return 0;
  // The class list decides what is a duplicate, not the atom table: an atom may already exist for
  // a registered message or for a class since unregistered, and is then reused.
  if (FindClass(wc->lpszClassName)) return 0;
  ATOM atom = AddAtom(wc->lpszClassName);
  if (atom == 0) return 0;
  auto c = std::make_unique<WindowClass>();
  c->atom = atom;
  c->name = wc->lpszClassName;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->clsExtra = wc->cbClsExtra;
  c->wndExtra = wc->cbWndExtra;
  c->instance = wc->hInstance;
  c->icon = wc->hIcon;
  c->cursor = wc->hCursor;
  c->background = wc->hbrBackground;
  // The menu is kept as a number or as a string, whichever form was given; GetClassInfo turns it
  // back into the same form.
  if (wc->lpszMenuName) {
    if (IS_INTRESOURCE(wc->lpszMenuName)) {
      c->menuId = static_cast<WORD>(reinterpret_cast<uintptr_t>(wc->lpszMenuName));
    } else {
      c->menuName = wc->lpszMenuName;
    }
  }
  // The class's extra bytes start at zero and are shared by all its windows.
  c->extra.assign(static_cast<size_t>(wc->cbClsExtra), 0);
  Table().classes.push_back(std::move(c));
  return atom;
}

// Refused while windows of the class exist, since they point at it. The atom stays in the table,
// so registering the name again gives the same number.
BOOL UnregisterClass(LPCSTR name, HINSTANCE) {
  WindowClass* c = FindClass(name);
  if (!c || c->windowCount > 0) return FALSE;
  auto& list = Table().classes;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [c](const std::unique_ptr<WindowClass>& p) { return p.get() == c; }),
             list.end());
  return TRUE;
}

// The instance is ignored. The name and a string menu name point into the class itself, so they
// are good only until it is unregistered.
BOOL GetClassInfo(HINSTANCE, LPCSTR name, WNDCLASS* out) {
  WindowClass* c = FindClass(name);
  if (!c || !out) return FALSE;
  out->style = c->style;
  out->lpfnWndProc = c->proc;
  out->cbClsExtra = c->clsExtra;
  out->cbWndExtra = c->wndExtra;
  out->hInstance = c->instance;
  out->hIcon = c->icon;
  out->hCursor = c->cursor;
  out->hbrBackground = c->background;
  out->lpszMenuName = c->menuName.empty() ? (c->menuId ? MAKEINTRESOURCE(c->menuId) : nullptr)
                                          : c->menuName.c_str();
  out->lpszClassName = c->name.c_str();
  return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
  WindowClass* c = ClassOf(hwnd);
  if (!c || !buffer || size <= 0) return 0;
  // Leaves room for the terminator: "Button" into a buffer of 5 gives "Butt" and returns 4.
  int n = std::min(static_cast<int>(c->name.size()), size - 1);
  std::memcpy(buffer, c->name.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

// An index from 0 up is a byte offset into the class's extra bytes, low byte first; a negative one
// names a field of the class.
WORD GetClassWord(HWND hwnd, int index) {
  WindowClass* c = ClassOf(hwnd);
  if (!c) return 0;
  if (index >= 0) {
    // Both bytes must lie inside: with 4 extra bytes, index 2 is the last that works.
    if (static_cast<size_t>(index) + 2 > c->extra.size()) return 0;
    return static_cast<WORD>(c->extra[index] | (c->extra[index + 1] << 8));
  }
  switch (index) {
    case GCW_HBRBACKGROUND: return static_cast<WORD>(c->background);
    case GCW_HCURSOR: return static_cast<WORD>(c->cursor);
    case GCW_HICON: return static_cast<WORD>(c->icon);
    case GCW_HMODULE: return static_cast<WORD>(c->instance);
    case GCW_CBWNDEXTRA: return static_cast<WORD>(c->wndExtra);
    case GCW_CBCLSEXTRA: return static_cast<WORD>(c->clsExtra);
    case GCW_STYLE: return static_cast<WORD>(c->style);
    case GCW_ATOM: return c->atom;
    default: return 0;
  }
}

WORD SetClassWord(HWND hwnd, int index, WORD value) {
  WindowClass* c = ClassOf(hwnd);
  if (!c) return 0;
  // Read before anything is written, because the old value is the result.
  WORD old = GetClassWord(hwnd, index);
  if (index >= 0) {
    if (static_cast<size_t>(index) + 2 > c->extra.size()) return 0;
    c->extra[index] = LOBYTE(value);
    c->extra[index + 1] = HIBYTE(value);
    return old;
  }
  switch (index) {
    case GCW_HBRBACKGROUND: c->background = static_cast<HBRUSH>(value); break;
    case GCW_HCURSOR: c->cursor = static_cast<HCURSOR>(value); break;
    case GCW_HICON: c->icon = static_cast<HICON>(value); break;
    case GCW_STYLE: c->style = value; break;
    // The atom, the module and the two sizes can be read but not set: they end here with 0 and the
    // class unchanged.
    default: return 0;
  }
  return old;
}

LONG GetClassLong(HWND hwnd, int index) {
  WindowClass* c = ClassOf(hwnd);
  if (!c) return 0;
  if (index >= 0) {
    if (static_cast<size_t>(index) + 4 > c->extra.size()) return 0;
    // Joined from two words, the low one first: 0x5678 at index and 0x1234 at index + 2 give
    // 0x12345678.
    return static_cast<LONG>(GetClassWord(hwnd, index)) |
           (static_cast<LONG>(GetClassWord(hwnd, index + 2)) << 16);
  }
  // The named fields are words, so the upper half of the result is 0.
  return static_cast<LONG>(GetClassWord(hwnd, index));
}

LONG SetClassLong(HWND hwnd, int index, LONG value) {
  WindowClass* c = ClassOf(hwnd);
  if (!c) return 0;
  LONG old = GetClassLong(hwnd, index);
  if (index >= 0) {
    // All 4 bytes are checked before the first word is written, so a value that doesn't fit isn't
    // half stored.
    if (static_cast<size_t>(index) + 4 > c->extra.size()) return 0;
    SetClassWord(hwnd, index, LOWORD(static_cast<DWORD>(value)));
    SetClassWord(hwnd, index + 2, HIWORD(static_cast<DWORD>(value)));
    return old;
  }
  // Only the low word of the value reaches a named field.
  SetClassWord(hwnd, index, LOWORD(static_cast<DWORD>(value)));
  return old;
}

// The same name, in any case, gives the same number for the whole run, until ResetClasses. Nothing
// is sent or recorded besides the atom.
UINT RegisterWindowMessage(LPCSTR name) {
  if (!name || IS_INTRESOURCE(name)) return 0;
  return AddAtom(name);
}
