// MenuTracker: the manager of open menus. It owns the stack of open popups (the root and the
// submenus opened from it), runs the modal loop that takes host input before anything else
// while a menu is open, sends the owner WM_INITMENU, WM_INITMENUPOPUP and WM_MENUSELECT, and
// posts the chosen command when the loop ends.
//
// The loop reads host input through USER (NextHostEvent), not messages: mouse and keys go to
// the menu, and a double click on the box that opened a system menu, the end of the session or
// a change of the host window ends the menu and is handed back to USER. Messages the owner is
// sent may change the open menus (a popup filled in WM_INITMENUPOPUP); every open popup is laid
// out again when any menu changed, and the highlighted item (MF_HILITE) stays the selection.
#pragma once

#include <functional>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/menus/menu_layout.h"
#include "platform/menus/menu_paint.h"
#include "platform/menus/menus_internal.h"
#include "platform/menus/popup_surface.h"
#include "platform/types.h"

namespace platform::menus {

struct TrackRequest {
  HMENU menu{};
  HWND owner{};
  bool systemMenu = false;          // WM_SYSCOMMAND, MF_SYSMENU, WM_INITMENUPOPUP's system flag
  bool rightButton = false;         // the right button chooses as well as the left
  bool keyboard = false;            // opened from the keyboard: the first item is selected
  std::function<RECT(SIZE)> place;  // the root popup's place on the screen for its size
  RECT doubleClickBox{};  // system menus: a double click here ends the menu and goes to USER
  RECT keepOpen{};        // a press here, outside the popups, does not dismiss the menu
};

class MenuTracker {
 public:
  bool Active() const { return active_; }
  // Runs the loop until a command is chosen or the menu is dismissed, then posts the command
  // to the owner. False (and nothing sent) when a menu is already open or the request is bad.
  bool Run(const TrackRequest& request);
  // Ends the loop at its next turn; nothing happens when no menu is open.
  void End() {
    if (active_) ending_ = true;
  }
  std::vector<OpenMenuView> OpenPopups() const;
  HWND Owner() const { return request_.owner; }
  bool SystemMenu() const { return request_.systemMenu; }

 private:
  struct Level {
    HMENU menu{};
    unsigned version = 0;  // the menu's version when it was laid out
    PopupLayout layout;
    int selected = -1;  // the item with MF_HILITE
    PopupSurface surface;
  };
  struct Hit {
    int level = -1;
    int item = -1;
  };

  bool OpenRoot();
  bool OpenSubmenu(int level);
  void CloseAbove(int level);
  void Select(int level, int item, bool byMouse);
  void Choose(int level, int item, POINT pt, bool byMouse);
  void Enter(int level, bool selectFirst);
  void Activate(int level, int item);
  void ShowLevel(size_t index, const RECT& place);
  void RepaintItem(size_t index, int item);
  Region CoveredAbove(size_t index) const;
  // After anything the owner may have done: stop when it or the root menu went away, and lay
  // the changed popups out again.
  void AfterSend();
  void Rebuild();
  SIZE ScreenSize() const;

  void OnEvent(const InputEvent& ev);
  void OnMouseMove(POINT pt);
  void OnButtonDown(const InputEvent& ev);
  void OnButtonUp(const InputEvent& ev);
  void OnKeyDown(WORD vk, WORD modifiers);
  void OnChar(char c);
  Hit HitTest(POINT pt) const;
  int KeyLevel() const;
  bool TracksButton(int button) const;
  void Finish();

  TrackRequest request_;
  std::vector<Level> levels_;
  bool active_ = false;
  bool ending_ = false;
  bool overItem_ = false;  // the pointer has been over an item since the menu opened
  unsigned generation_ = 0;
  MenuColors colors_;
  MenuMetrics metrics_;
  UINT command_ = 0;
  bool chosen_ = false;
  LPARAM commandPoint_ = 0;
};

// The one tracker of the desktop (menus_module.cpp).
MenuTracker& Tracker();

}  // namespace platform::menus
