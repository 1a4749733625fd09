// The modal loop of an open menu and the stack of its popups.
#include "platform/menus/menu_tracker.h"

#include <algorithm>
#include <string>

#include "platform/gdi/gdi_internal.h"
#include "platform/kernel/ansi.h"
#include "platform/menus/menu_navigation.h"
#include "platform/menus/menu_paint.h"
#include "platform/menus/menu_store.h"
#include "platform/menus/menu_trace.h"
#include "platform/user/user.h"
#include "platform/user/user_internal.h"

namespace platform::menus {
namespace {

// What WM_MENUSELECT tells of the item besides MF_HILITE, MF_MOUSESELECT and MF_SYSMENU.
constexpr UINT kReportedFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_BITMAP |
                                MF_MENUBREAK | MF_MENUBARBREAK | MF_HELP;

WPARAM MenuWord(HMENU h) {
  return static_cast<WPARAM>(h);
}

// The highlight is stored in the items themselves and outlives the popup's surface, so it is wiped
// both before a popup is first shown and when it closes. A dead handle is ignored.
void ClearHilite(HMENU h) {
  if (Menu* menu = Store().Find(h)) {
    for (MenuItem& item : menu->items) item.flags &= ~MF_HILITE;
  }
}

// Gives the index of the first highlighted item, or -1 for none, the same value that
// Level::selected uses for "nothing selected".
int HighlightedItem(const Menu& menu) {
  for (size_t i = 0; i < menu.items.size(); ++i) {
    if (menu.items[i].flags & MF_HILITE) return static_cast<int>(i);
  }
  return -1;
}

RECT Offset(RECT r, int dx, int dy) {
  return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Left and top edges count, right and bottom do not: a box from 0 to 10 holds 9 but not 10. A box
// without width or height therefore holds no point.
bool Inside(const RECT& r, POINT pt) {
  return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

// Paints every window that waits for WM_PAINT (a window raised by the click that opens the
// menu still shows what covered it). The loop hands out no messages and a popup is drawn over
// the screen with the pixels beneath it kept, so this is done once, before the first popup
// shows: painted later, a window would draw over the popup and leave its kept pixels stale.
void PaintPendingWindows() {
  // The handles are gathered before painting because the window procedures run by UpdateWindow may
  // create, destroy or restack windows, which would upset a walk along the live chain. For the
  // same reason each handle is tested again before its turn.
  std::vector<HWND> tops;
  for (HWND h = GetTopWindow(HWND{}); h != HWND{}; h = GetNextWindow(h, GW_HWNDNEXT)) {
    tops.push_back(h);
  }
  for (HWND h : tops) {
    if (IsWindow(h)) UpdateWindow(h);
  }
}

}  // namespace

// Runs the menu from start to dismissal and returns true once it has run, whether or not a command
// was chosen; the choice reaches the owner through the message posted in Finish. False means that
// nothing was opened: a menu is already active, the menu or owner handle is dead, or the request
// has no place callback.
bool MenuTracker::Run(const TrackRequest& request) {
  if (active_ || !Store().Find(request.menu) || !IsWindow(request.owner) || !request.place) {
    return false;
  }
  request_ = request;
  levels_.clear();
  active_ = true;
  ending_ = false;
  overItem_ = false;
  chosen_ = false;
  command_ = 0;
  commandPoint_ = 0;
  colors_ = SystemMenuColors();
  metrics_ = SystemMenuMetrics();
  generation_ = Store().Generation();
  HCURSOR previousCursor = SetCursor(LoadCursor(HINSTANCE{}, IDC_ARROW));

  SendMessage(request_.owner, WM_INITMENU, MenuWord(request_.menu), 0);
  AfterSend();
  // OpenRoot sets ending_ itself when it fails, so the loop below is then skipped and Finish still
  // runs. A menu opened from the keyboard starts with an item lit; one opened by mouse starts with
  // none.
  if (!ending_ && OpenRoot() && request_.keyboard) {
    Select(0, NextItem(*Store().Find(levels_[0].menu), -1, 1), false);
  }
  while (!ending_) {
    user::PresentScreen();
    InputEvent ev;
    // The first call polls with a zero timeout. When nothing is queued, the owner gets
    // WM_ENTERIDLE before the second call blocks, so it hears of idleness once per wait and not
    // between events that are already queued.
    if (!user::NextHostEvent(ev, 0)) {
      SendMessage(request_.owner, WM_ENTERIDLE, MSGF_MENU, 0);
      AfterSend();
      if (ending_) break;
      if (!user::NextHostEvent(ev, -1)) break;  // no input will come: the menu is dismissed
    }
    if (ending_) {
      // Ended while it waited (EndMenu from a step run in the wait): the event is USER's.
      user::UngetHostEvent(ev);
      break;
    }
    OnEvent(ev);
  }
  Finish();
  SetCursor(previousCursor);
  return true;
}

// Layout rectangles are relative to their popup's corner, so they are shifted by the surface's
// position to give screen coordinates: an item at left 3 in a popup at left 100 is reported at
// 103.
std::vector<OpenMenuView> MenuTracker::OpenPopups() const {
  std::vector<OpenMenuView> views;
  for (const Level& level : levels_) {
    OpenMenuView view;
    view.menu = level.menu;
    view.screen = level.surface.Rect();
    view.selected = level.selected;
    for (const RECT& r : level.layout.items) {
      view.items.push_back(Offset(r, view.screen.left, view.screen.top));
    }
    views.push_back(std::move(view));
  }
  return views;
}

SIZE MenuTracker::ScreenSize() const {
  const Surface& screen = gdi::Screen();
  return SIZE{screen.Width(), screen.Height()};
}

// Tells the owner that the root is about to show, then lays it out, asks the caller where it goes
// for that size, and pushes it as level 0. On failure ending_ is set, which makes Run go straight
// to Finish.
bool MenuTracker::OpenRoot() {
  const HMENU root = request_.menu;
  SendMessage(request_.owner, WM_INITMENUPOPUP, MenuWord(root),
              MAKELPARAM(0, request_.systemMenu ? 1 : 0));
  AfterSend();
  const Menu* menu = Store().Find(root);
  if (ending_ || !menu) {
    ending_ = true;
    return false;
  }
  PaintPendingWindows();
  AfterSend();
  // Painting ran the windows' own code, which may have destroyed the menu or reallocated its
  // items, so the pointer from before is not reused.
  menu = Store().Find(root);
  if (ending_ || !menu) {
    ending_ = true;
    return false;
  }
  ClearHilite(root);
  Level level;
  level.menu = root;
  level.version = menu->version;
  level.layout = LayoutPopup(*menu, metrics_);
  RECT place = request_.place(SIZE{level.layout.width, level.layout.height});
  levels_.push_back(std::move(level));
  ShowLevel(levels_.size() - 1, place);
  return true;
}

// Opens the popup of the level's selected item as the next level. Returns false, leaving the menu
// open, when the item is not a selectable popup, its handle is dead, or the owner's answer to
// WM_INITMENUPOPUP changed what was being opened.
bool MenuTracker::OpenSubmenu(int level) {
  if (level < 0 || static_cast<size_t>(level) >= levels_.size()) return false;
  const HMENU parent = levels_[static_cast<size_t>(level)].menu;
  const int index = levels_[static_cast<size_t>(level)].selected;
  const Menu* parentMenu = Store().Find(parent);
  if (!parentMenu || index < 0 || static_cast<size_t>(index) >= parentMenu->items.size()) {
    return false;
  }
  const MenuItem& item = parentMenu->items[static_cast<size_t>(index)];
  if (!item.IsPopup() || !item.IsSelectable() || !Store().Find(item.popup)) return false;
  // Copied out because item refers into the parent's vector, which the owner may change while it
  // handles the message below.
  const HMENU popup = item.popup;
  // The new popup must land directly on top of this level, so whatever was open above it goes
  // first.
  CloseAbove(level);
  SendMessage(request_.owner, WM_INITMENUPOPUP, MenuWord(popup), MAKELPARAM(index, 0));
  AfterSend();
  if (ending_) return false;

  // The owner may have changed the menus: the parent must still show this popup's item lit.
  if (static_cast<size_t>(level) >= levels_.size() ||
      levels_[static_cast<size_t>(level)].menu != parent ||
      levels_.size() != static_cast<size_t>(level) + 1) {
    return false;
  }
  const Level& from = levels_[static_cast<size_t>(level)];
  parentMenu = Store().Find(parent);
  const Menu* menu = Store().Find(popup);
  // from.selected may have been renumbered by Rebuild during the send, so the test is whether the
  // item now lit still names this popup, not whether the old index does.
  if (!parentMenu || !menu || from.selected < 0 ||
      !parentMenu->items[static_cast<size_t>(from.selected)].IsPopup() ||
      parentMenu->items[static_cast<size_t>(from.selected)].popup != popup) {
    return false;
  }
  ClearHilite(popup);
  Level opened;
  opened.menu = popup;
  opened.version = menu->version;
  opened.layout = LayoutPopup(*menu, metrics_);
  const RECT& parentRect = from.surface.Rect();
  RECT itemRect = Offset(from.layout.items[static_cast<size_t>(from.selected)], parentRect.left,
                         parentRect.top);
  // Worked out before the push_back below, which may reallocate levels_ and leave from and
  // parentRect dangling.
  RECT place = PlaceSubmenu(parentRect, itemRect, SIZE{opened.layout.width, opened.layout.height},
                            ScreenSize());
  levels_.push_back(std::move(opened));
  ShowLevel(levels_.size() - 1, place);
  return true;
}

// Leaves levels 0 to level in place: with three levels open, CloseAbove(0) removes two and keeps
// the root. Popups go from the top down because each one keeps the pixels that were beneath it,
// and those may include part of the popup below. The parent's item stays highlighted.
void MenuTracker::CloseAbove(int level) {
  while (levels_.size() > static_cast<size_t>(level) + 1) {
    Level& top = levels_.back();
    ClearHilite(top.menu);
    top.surface.Hide();
    levels_.pop_back();
  }
}

// The level must already be in levels_, since painting asks which popups lie above it. Rebuild
// comes through here too, so a popup that is laid out again is traced again.
void MenuTracker::ShowLevel(size_t index, const RECT& place) {
  Level& level = levels_[index];
  level.surface.Show(place);
  if (const Menu* menu = Store().Find(level.menu)) {
    level.surface.Paint(*menu, level.layout, colors_, CoveredAbove(index));
    TracePopupShown(level.menu, request_.owner, index, request_.systemMenu, level.surface.Rect());
  }
}

Region MenuTracker::CoveredAbove(size_t index) const {
  Region covered;
  for (size_t i = index + 1; i < levels_.size(); ++i) covered.Add(levels_[i].surface.Rect());
  return covered;
}

// An index of -1 or one past the end is ignored, which lets Select pass the old and the new
// selection without testing them.
void MenuTracker::RepaintItem(size_t index, int item) {
  Level& level = levels_[index];
  const Menu* menu = Store().Find(level.menu);
  if (!menu || item < 0 || static_cast<size_t>(item) >= menu->items.size()) return;
  level.surface.PaintOneItem(*menu, level.layout, static_cast<size_t>(item), colors_,
                             CoveredAbove(index));
}

// Moves the highlight of one level and tells the owner. The selection is held twice, in
// Level::selected and as MF_HILITE on the item, and both must change together because Rebuild
// reads the index back from the flag. An item of -1 clears the highlight without a WM_MENUSELECT.
void MenuTracker::Select(int level, int item, bool byMouse) {
  if (level < 0 || static_cast<size_t>(level) >= levels_.size()) return;
  const size_t index = static_cast<size_t>(level);
  // Moving the mouse within one item ends here, so the owner is not told again and the popup
  // opened from that item stays open.
  if (levels_[index].selected == item) return;
  // An open popup above belongs to the item that is losing the highlight, so it closes before the
  // selection moves.
  CloseAbove(level);
  Level& lv = levels_[index];
  Menu* menu = Store().Find(lv.menu);
  if (!menu) return;
  const int old = lv.selected;
  if (old >= 0 && static_cast<size_t>(old) < menu->items.size()) {
    menu->items[static_cast<size_t>(old)].flags &= ~MF_HILITE;
  }
  lv.selected = item >= 0 && static_cast<size_t>(item) < menu->items.size() ? item : -1;
  if (lv.selected >= 0) menu->items[static_cast<size_t>(lv.selected)].flags |= MF_HILITE;
  RepaintItem(index, old);
  RepaintItem(index, lv.selected);
  if (lv.selected < 0) return;

  const MenuItem& chosen = menu->items[static_cast<size_t>(lv.selected)];
  UINT flags = (chosen.flags & kReportedFlags) | MF_HILITE;
  if (byMouse) flags |= MF_MOUSESELECT;
  if (request_.systemMenu) flags |= MF_SYSMENU;
  // A popup has no command, so its handle is sent in place of the id.
  WPARAM id = chosen.IsPopup() ? MenuWord(chosen.popup) : static_cast<WPARAM>(chosen.id);
  // The send comes last because the owner may change the menus in answer, and AfterSend may then
  // rebuild levels_; lv, menu and chosen must not be used after it. Callers have to check again
  // that their level and item still stand.
  SendMessage(request_.owner, WM_MENUSELECT, id, MAKELPARAM(flags, MenuWord(lv.menu)));
  AfterSend();
}

// Records the command and ends the loop; Finish does the posting. The level must be a valid index,
// which is not tested here. Popups, separators and grayed items are ignored, and the menu stays
// open.
void MenuTracker::Choose(int level, int item, POINT pt, bool byMouse) {
  const Menu* menu = Store().Find(levels_[static_cast<size_t>(level)].menu);
  if (!menu || item < 0 || static_cast<size_t>(item) >= menu->items.size()) return;
  const MenuItem& chosen = menu->items[static_cast<size_t>(item)];
  if (chosen.IsPopup() || !chosen.IsSelectable()) return;
  command_ = chosen.id;
  chosen_ = true;
  // Packs x into the low word and y into the high word: (300, 200) becomes 0x00C8012C. The casts
  // cut each coordinate to 16 bits, so a negative x cannot spill into y. A choice by keyboard has
  // no point and gives 0.
  commandPoint_ = byMouse ? MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)) : 0;
  ending_ = true;
}

// Opens the popup of the level's selected item, if it is one and not already open, and
// selects its first item when asked (the keyboard's way in).
void MenuTracker::Enter(int level, bool selectFirst) {
  if (ending_ || level < 0 || static_cast<size_t>(level) >= levels_.size()) return;
  // More levels than this one means that the popup is already open, perhaps by the mouse, and it
  // is used as it stands.
  if (levels_.size() == static_cast<size_t>(level) + 1 && !OpenSubmenu(level)) return;
  if (!selectFirst || levels_.size() <= static_cast<size_t>(level) + 1) return;
  const Menu* sub = Store().Find(levels_[static_cast<size_t>(level) + 1].menu);
  // An item already selected in the popup keeps its highlight.
  if (sub && levels_[static_cast<size_t>(level) + 1].selected < 0) {
    Select(level + 1, NextItem(*sub, -1, 1), false);
  }
}

// Acts on an item named from the keyboard (Enter, a mnemonic): a popup opens, a command is
// chosen, a grayed item only stays highlighted.
void MenuTracker::Activate(int level, int item) {
  // Select does nothing when the item is already lit, as with Enter on the current item. Otherwise
  // it sends WM_MENUSELECT, after which the level may be gone or the selection moved, hence the
  // checks that follow.
  Select(level, item, false);
  if (ending_ || static_cast<size_t>(level) >= levels_.size()) return;
  const Menu* menu = Store().Find(levels_[static_cast<size_t>(level)].menu);
  if (!menu || levels_[static_cast<size_t>(level)].selected != item) return;
  const MenuItem& target = menu->items[static_cast<size_t>(item)];
  if (!target.IsSelectable()) return;
  if (target.IsPopup()) {
    Enter(level, true);
  } else {
    Choose(level, item, POINT{}, false);
  }
}

// Has to follow each call that lets the owner's code run while the menu is open. A dead owner or
// root menu ends the loop; a changed generation means that some menu was edited and the open
// levels must be compared with the store. Pointers and references into levels_ or a Menu taken
// before the call may be stale after it.
void MenuTracker::AfterSend() {
  if (!IsWindow(request_.owner) || !Store().Find(request_.menu)) {
    ending_ = true;
    return;
  }
  if (Store().Generation() != generation_) {
    generation_ = Store().Generation();
    Rebuild();
  }
}

void MenuTracker::Rebuild() {
  // The first level that went away, changed, or is no longer opened by its parent's item.
  size_t first = levels_.size();
  for (size_t i = 0; i < levels_.size(); ++i) {
    Level& level = levels_[i];
    const Menu* menu = Store().Find(level.menu);
    // Items inserted or removed shift the index, while MF_HILITE travels with its item: if item 2
    // was lit and one is inserted at the front, selected becomes 3. If the lit item was removed,
    // it becomes -1.
    if (menu) level.selected = HighlightedItem(*menu);
    bool opened = true;
    if (i > 0) {
      // The parent's selected was refreshed in the previous pass of this loop, so it is a valid
      // index into the parent's present items.
      const Level& parent = levels_[i - 1];
      const Menu* parentMenu = Store().Find(parent.menu);
      opened = parentMenu && parent.selected >= 0 &&
               parentMenu->items[static_cast<size_t>(parent.selected)].IsPopup() &&
               parentMenu->items[static_cast<size_t>(parent.selected)].popup == level.menu;
    }
    // A changed version does not stop the walk: the levels above still need their selection
    // refreshed and their link to the parent checked. A missing menu or a broken link does stop
    // it, since nothing above can stay open.
    if (!menu || !opened || menu->version != level.version) {
      first = std::min(first, i);
      if (!menu || !opened) {
        // This popup and those above it close.
        for (size_t j = levels_.size(); j-- > i;) {
          ClearHilite(levels_[j].menu);
          levels_[j].surface.Hide();
        }
        levels_.resize(i);
        break;
      }
    }
  }
  if (levels_.empty()) {
    ending_ = true;
    return;
  }
  // True when no level changed, and also when the sole change was that upper popups closed; the
  // levels that remain need no new layout.
  if (first >= levels_.size()) return;
  // With three levels open and a change in level 1, levels 1 and 2 are both hidden and shown
  // again, because the place of 2 depends on the layout of 1. Hiding runs from the top down and
  // showing from the bottom up, so each popup keeps the right pixels from beneath it.
  for (size_t j = levels_.size(); j-- > first;) levels_[j].surface.Hide();
  for (size_t i = first; i < levels_.size(); ++i) {
    Level& level = levels_[i];
    const Menu* menu = Store().Find(level.menu);
    // The handle was found in the pass above, which dropped the levels whose menu is gone, so the
    // pointer is not tested here.
    level.version = menu->version;
    level.layout = LayoutPopup(*menu, metrics_);
    SIZE size{level.layout.width, level.layout.height};
    RECT place;
    if (i == 0) {
      // The root's size may have changed, so the caller's callback is asked again for a place that
      // suits it.
      place = request_.place(size);
    } else {
      const Level& parent = levels_[i - 1];
      const RECT& parentRect = parent.surface.Rect();
      place = PlaceSubmenu(parentRect,
                           Offset(parent.layout.items[static_cast<size_t>(parent.selected)],
                                  parentRect.left, parentRect.top),
                           size, ScreenSize());
    }
    ShowLevel(i, place);
  }
}

MenuTracker::Hit MenuTracker::HitTest(POINT pt) const {
  // Searched from the top down because a submenu may overlap its parent, and the popup in front
  // must get the point.
  for (size_t i = levels_.size(); i-- > 0;) {
    const RECT& r = levels_[i].surface.Rect();
    if (!Inside(r, pt)) continue;
    // ItemAt works in the popup's own coordinates: a point at (110, 45) over a popup at (100, 20)
    // is looked up as (10, 25).
    return Hit{static_cast<int>(i), ItemAt(levels_[i].layout, POINT{pt.x - r.left, pt.y - r.top})};
  }
  return Hit{};
}

// Keys go to the deepest level that has a selection, not simply the deepest one: a popup opened by
// hovering has nothing lit, so the arrows still move in its parent until the user enters it. With
// no selection anywhere the root gets the keys.
int MenuTracker::KeyLevel() const {
  for (size_t i = levels_.size(); i-- > 0;) {
    if (levels_[i].selected >= 0) return static_cast<int>(i);
  }
  return 0;
}

bool MenuTracker::TracksButton(int button) const {
  return button == 1 || (button == 2 && request_.rightButton);
}

void MenuTracker::OnEvent(const InputEvent& ev) {
  switch (ev.kind) {
    case InputKind::kMouseMove: OnMouseMove(POINT{ev.x, ev.y}); break;
    case InputKind::kButtonDown: OnButtonDown(ev); break;
    case InputKind::kButtonUp: OnButtonUp(ev); break;
    case InputKind::kKeyDown: OnKeyDown(ev.vk, ev.modifiers); break;
    case InputKind::kKeyUp: break;
    case InputKind::kText:
      for (char c : Utf8ToAnsi(ev.text)) {
        // One text event may carry several characters, and an earlier one may already have chosen
        // a command or closed the menu; the rest are then dropped.
        if (ending_) break;
        OnChar(c);
      }
      break;
    default:
      // Files dropped, the host window changing or closing: the menu gives way, and USER
      // handles the event as if no menu had been open.
      user::UngetHostEvent(ev);
      ending_ = true;
      break;
  }
}

void MenuTracker::OnMouseMove(POINT pt) {
  Hit hit = HitTest(pt);
  if (hit.level < 0) {
    // Outside every popup: only a highlight that opens nothing goes out.
    Select(static_cast<int>(levels_.size()) - 1, -1, true);
    return;
  }
  const Menu* menu = Store().Find(levels_[static_cast<size_t>(hit.level)].menu);
  // Clearing the selection also closes a popup that was opened from this level's lit item.
  if (!menu || hit.item < 0 || menu->items[static_cast<size_t>(hit.item)].IsSeparator()) {
    Select(hit.level, -1, true);
    return;
  }
  // Stays set for the rest of the run. OnButtonUp uses it to tell a drag through the menu that
  // ends outside from the release of the click that opened it.
  overItem_ = true;
  Select(hit.level, hit.item, true);
  // Select sent a message, so the level and its selection are checked again before a popup is
  // opened for the item.
  if (!ending_ && static_cast<size_t>(hit.level) < levels_.size() &&
      levels_[static_cast<size_t>(hit.level)].selected == hit.item) {
    menu = Store().Find(levels_[static_cast<size_t>(hit.level)].menu);
    if (menu && menu->items[static_cast<size_t>(hit.item)].IsPopup()) Enter(hit.level, false);
  }
}

void MenuTracker::OnButtonDown(const InputEvent& ev) {
  const POINT pt{ev.x, ev.y};
  if (ev.clicks >= 2 && Inside(request_.doubleClickBox, pt)) {
    // The second click on the box or icon that opened the system menu: USER makes it the
    // double click that closes the window or opens the icon.
    user::UngetHostEvent(ev);
    ending_ = true;
    return;
  }
  Hit hit = HitTest(pt);
  if (hit.level < 0) {
    // A press outside every popup dismisses the menu, except in the area the caller kept.
    if (!Inside(request_.keepOpen, pt)) ending_ = true;
    return;
  }
  // A press acts like a move onto the item: it highlights and opens popups, while a command waits
  // for the button to be released.
  if (TracksButton(ev.button)) OnMouseMove(pt);
}

void MenuTracker::OnButtonUp(const InputEvent& ev) {
  if (!TracksButton(ev.button)) return;
  const POINT pt{ev.x, ev.y};
  Hit hit = HitTest(pt);
  if (hit.level < 0) {
    // Let go outside after going through the menu: dismissed. Letting go of the click that
    // opened the menu leaves it open.
    if (overItem_) ending_ = true;
    return;
  }
  const Menu* menu = Store().Find(levels_[static_cast<size_t>(hit.level)].menu);
  if (!menu || hit.item < 0) return;
  const MenuItem& item = menu->items[static_cast<size_t>(hit.item)];
  if (item.IsPopup() || !item.IsSelectable()) return;  // grayed, separator, popup: stays open
  // Selecting first makes the highlight and WM_MENUSELECT precede the command even if no move came
  // before the release. The owner may change the menus in answer, so the item is chosen only if it
  // is still the selected one.
  Select(hit.level, hit.item, true);
  if (!ending_ && static_cast<size_t>(hit.level) < levels_.size() &&
      levels_[static_cast<size_t>(hit.level)].selected == hit.item) {
    Choose(hit.level, hit.item, pt, true);
  }
}

// lv and menu point into state that Select, Enter and Activate may change, so each case returns
// right after calling one of them.
void MenuTracker::OnKeyDown(WORD vk, WORD modifiers) {
  const int level = KeyLevel();
  const Level& lv = levels_[static_cast<size_t>(level)];
  const Menu* menu = Store().Find(lv.menu);
  if (!menu) return;
  const int selected = lv.selected;
  switch (vk) {
    case VK_ESCAPE:
      if (levels_.size() > 1) {
        // Closes just the topmost popup: with three levels open this is CloseAbove(1), which keeps
        // levels 0 and 1.
        CloseAbove(static_cast<int>(levels_.size()) - 2);
      } else {
        ending_ = true;
      }
      return;
    case VK_UP: Select(level, NextItem(*menu, selected, -1), false); return;
    case VK_DOWN: Select(level, NextItem(*menu, selected, 1), false); return;
    // Starting from -1, the search takes the first item going forward; VK_END does the same going
    // backward to reach the last.
    case VK_HOME: Select(level, NextItem(*menu, -1, 1), false); return;
    case VK_END: Select(level, NextItem(*menu, -1, -1), false); return;
    case VK_RIGHT: {
      if (selected >= 0 && menu->items[static_cast<size_t>(selected)].IsPopup() &&
          menu->items[static_cast<size_t>(selected)].IsSelectable()) {
        Enter(level, true);
        return;
      }
      int next = ColumnNeighbour(*menu, lv.layout, selected, 1);
      if (next >= 0) Select(level, next, false);
      return;
    }
    case VK_LEFT: {
      int next = ColumnNeighbour(*menu, lv.layout, selected, -1);
      if (next >= 0) {
        Select(level, next, false);
      } else if (level > 0) {
        // The parent's item is still lit, so KeyLevel gives the parent for the next key.
        CloseAbove(level - 1);
      }
      return;
    }
    case VK_RETURN:
      if (selected >= 0) Activate(level, selected);
      return;
    default: break;
  }
  // With Alt or Ctrl held a key brings no text: its letter or digit is the mnemonic.
  const bool letter = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
  // The virtual key codes of letters and digits equal their ASCII capitals and digits, so the cast
  // gives the character. Without Alt or Ctrl the key is left to its text event; handling it here
  // as well would act on it twice.
  if (letter && (modifiers & (kModAlt | kModCtrl))) OnChar(static_cast<char>(vk));
}

// Looks the character up among the mnemonics of the level that has the keys: one match is acted on
// at once, several are stepped through, and with none the owner is asked by WM_MENUCHAR what to
// do.
void MenuTracker::OnChar(char c) {
  const int level = KeyLevel();
  const Level& lv = levels_[static_cast<size_t>(level)];
  const HMENU hmenu = lv.menu;
  const Menu* menu = Store().Find(hmenu);
  if (!menu) return;
  std::vector<int> matches = ItemsWithMnemonic(*menu, c);
  if (matches.size() == 1) {
    Activate(level, matches[0]);
    return;
  }
  if (matches.size() > 1) {
    // Several items share the letter: each press moves to the next of them.
    auto next = std::upper_bound(matches.begin(), matches.end(), lv.selected);
    Select(level, next == matches.end() ? matches.front() : *next, false);
    return;
  }
  UINT flags = (menu->popup ? MF_POPUP : 0) | (request_.systemMenu ? MF_SYSMENU : 0);
  // The cast to BYTE keeps a character above 0x7F from being sign-extended into a huge WPARAM.
  LRESULT answer = SendMessage(request_.owner, WM_MENUCHAR, static_cast<BYTE>(c),
                               MAKELPARAM(flags, MenuWord(hmenu)));
  AfterSend();
  if (ending_) return;
  // The high word of the answer is the action and the low word an item position: 0x00020003
  // activates item 3. The position is used only if this level still shows the same menu and has
  // that many items. Any action other than 1 or 2 beeps.
  switch (HIWORD(static_cast<uint64_t>(answer))) {
    case 1: ending_ = true; break;  // close the menu
    case 2: {                       // the owner names the item
      if (static_cast<size_t>(level) < levels_.size() &&
          levels_[static_cast<size_t>(level)].menu == hmenu) {
        const Menu* now = Store().Find(hmenu);
        int item = LOWORD(static_cast<uint64_t>(answer));
        if (now && static_cast<size_t>(item) < now->items.size()) Activate(level, item);
      }
      break;
    }
    default: MessageBeep(0); break;
  }
}

void MenuTracker::Finish() {
  // Popups come down from the top so that each restores the pixels it kept in the right order.
  for (size_t j = levels_.size(); j-- > 0;) {
    ClearHilite(levels_[j].menu);
    levels_[j].surface.Hide();
  }
  levels_.clear();
  user::PresentScreen();
  active_ = false;
  ending_ = false;
  // request_ is reset before the owner is told, so the messages below work from this copy.
  const TrackRequest request = request_;
  request_ = TrackRequest{};
  if (!IsWindow(request.owner)) return;
  // A low word of 0xFFFF with a zero menu is how WM_MENUSELECT says that the menu has closed.
  SendMessage(request.owner, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
  // The owner may have destroyed its window while handling that message, so it is tested again.
  if (chosen_ && IsWindow(request.owner)) {
    TraceMenuCommand(request.owner, command_, request.systemMenu);
    // Posted rather than sent, so the owner handles the command from its own message queue and not
    // inside this call. WM_SYSCOMMAND carries the mouse position, or 0 for the keyboard;
    // WM_COMMAND carries 0.
    PostMessage(request.owner, request.systemMenu ? WM_SYSCOMMAND : WM_COMMAND, command_,
                request.systemMenu ? commandPoint_ : 0);
  }
}

}  // namespace platform::menus
