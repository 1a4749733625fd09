// Window words: the extra bytes a class reserves for each window, and the window's own fields
// reached through negative indexes. A window procedure does not fit in 32 bits here, so
// GWL_WNDPROC exchanges a token that stands for it (SubclassWindow exchanges the procedure).
#include <vector>

#include "platform/user/nonclient.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_tree.h"

namespace platform::user {

namespace {

// Tokens start at 0x10000, so the first procedure stored gets 0x10000 and the third 0x10002. Zero
// stays free to mean no procedure.
constexpr LONG kProcTokenBase = 0x00010000;

// A token is the base plus an index into this list. Entries are therefore appended and never
// removed or reordered, or a token that a program has saved would come to name another procedure.
std::vector<WNDPROC>& ProcTokens() {
  static std::vector<WNDPROC> tokens;
  return tokens;
}

// The search comes before the append so that one procedure keeps one token, however often it is
// asked for.
LONG TokenOf(WNDPROC proc) {
  if (!proc) return 0;
  auto& tokens = ProcTokens();
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i] == proc) return kProcTokenBase + static_cast<LONG>(i);
  }
  tokens.push_back(proc);
  return kProcTokenBase + static_cast<LONG>(tokens.size() - 1);
}

// With five procedures stored, 0x10004 gives the last one, while 0x10005 gives index 5, past the
// end, and so nullptr.
WNDPROC ProcOf(LONG token) {
  auto& tokens = ProcTokens();
  LONG i = token - kProcTokenBase;
  if (i < 0 || static_cast<size_t>(i) >= tokens.size()) return nullptr;
  return tokens[static_cast<size_t>(i)];
}

// With four extra bytes a word fits at 0, 1 or 2 and a long only at 0; alignment is not asked for.
// The sign test must stay: -2 as a size_t plus 4 would wrap round to 2 and seem to fit.
bool ExtraFits(const Window& w, int index, int bytes) {
  return index >= 0 && static_cast<size_t>(index) + static_cast<size_t>(bytes) <= w.extra.size();
}

// A style change that alters the frame or the scroll bars relays out the window.
void ApplyStyle(HWND hwnd, DWORD style) {
  Window* w = Find(hwnd);
  if (!w) return;
  DWORD changed = w->style ^ style;
  PlaceChange c;
  c.style = style;
  c.redraw =
      (changed & (WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME | WS_VSCROLL | WS_HSCROLL |
                  WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE)) != 0;
  // The scroll bar records are set before ChangePlace so that they agree with the new style while
  // it runs. A bar whose style bit did not change keeps its state.
  if (changed & WS_VSCROLL) w->vscroll.shown = (style & WS_VSCROLL) != 0;
  if (changed & WS_HSCROLL) w->hscroll.shown = (style & WS_HSCROLL) != 0;
  ChangePlace(hwnd, c);
}

}  // namespace

}  // namespace platform::user

using namespace platform::user;

WORD GetWindowWord(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  if (index >= 0) {
    if (!ExtraFits(*w, index, 2)) return 0;
    // The low byte comes first: extra bytes 0x34, 0x12 read as 0x1234.
    return static_cast<WORD>(w->extra[index] | (w->extra[index + 1] << 8));
  }
  switch (index) {
    case GWW_HINSTANCE: return static_cast<WORD>(w->instance);
    case GWW_HWNDPARENT: return static_cast<WORD>(IsTopLevel(*w) ? w->owner : w->parent);
    case GWW_ID: return w->id;
    default: return 0;
  }
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  WORD old = GetWindowWord(hwnd, index);
  if (index >= 0) {
    if (!ExtraFits(*w, index, 2)) return 0;
    w->extra[index] = LOBYTE(value);
    w->extra[index + 1] = HIBYTE(value);
    return old;
  }
  switch (index) {
    case GWW_HINSTANCE: w->instance = static_cast<HINSTANCE>(value); return old;
    case GWW_ID: w->id = value; return old;
    case GWW_HWNDPARENT:
      // Only a top-level window takes a new owner here, and a child's handle given as owner is
      // replaced by its top-level window. For a child the call changes nothing and returns 0.
      if (IsTopLevel(*w) && Find(static_cast<HWND>(value)) != w) {
        w->owner = TopLevelOf(static_cast<HWND>(value));
        return old;
      }
      return 0;
    default: return 0;
  }
}

LONG GetWindowLong(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  if (index >= 0) {
    if (!ExtraFits(*w, index, 4)) return 0;
    // Each byte is widened to DWORD before its shift, so that a top byte of 0x80 or more does not
    // run into the sign bit of an int.
    return static_cast<LONG>(static_cast<DWORD>(w->extra[index]) |
                             (static_cast<DWORD>(w->extra[index + 1]) << 8) |
                             (static_cast<DWORD>(w->extra[index + 2]) << 16) |
                             (static_cast<DWORD>(w->extra[index + 3]) << 24));
  }
  switch (index) {
    case GWL_WNDPROC: return TokenOf(w->proc);
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    default: return static_cast<LONG>(GetWindowWord(hwnd, index));
  }
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  // For GWL_WNDPROC this read also gives the current procedure a token, so the returned value can
  // be passed back later to restore it.
  LONG old = GetWindowLong(hwnd, index);
  if (index >= 0) {
    if (!ExtraFits(*w, index, 4)) return 0;
    DWORD v = static_cast<DWORD>(value);
    for (int i = 0; i < 4; ++i) w->extra[index + i] = static_cast<BYTE>(v >> (8 * i));
    return old;
  }
  switch (index) {
    case GWL_WNDPROC: {
      // A number that names no stored procedure leaves the window's procedure in place and returns
      // 0.
      WNDPROC proc = ProcOf(value);
      if (!proc) return 0;
      w->proc = proc;
      return old;
    }
    case GWL_STYLE: ApplyStyle(hwnd, static_cast<DWORD>(value)); return old;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); return old;
    default:
      // The remaining fields are words, so just the low 16 bits of the value are stored.
      return static_cast<LONG>(SetWindowWord(hwnd, index, LOWORD(static_cast<DWORD>(value))));
  }
}

WNDPROC GetWindowProc(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->proc : nullptr;
}

WNDPROC SubclassWindow(HWND hwnd, WNDPROC proc) {
  Window* w = Find(hwnd);
  if (!w || !proc) return nullptr;
  WNDPROC old = w->proc;
  w->proc = proc;
  return old;
}
