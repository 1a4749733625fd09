// What the files of the dialogs module share behind its API: the module's one state object,
// which keeps a record per dialog and per control window, and the helpers the controls and
// the dialog manager call of each other, and the reset tests use.
//
// Records are held by shared_ptr: a procedure keeps its record alive while it runs, because a
// notification it sends may end in its own window being destroyed (a click that closes the
// dialog). After every message sent out, a procedure checks `alive` before it goes on.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dialogs/dialogs.h"
#include "platform/types.h"

namespace platform::dialogs {

struct WindowRecord {
  virtual ~WindowRecord() = default;
  bool alive = true;  // cleared at WM_NCDESTROY
  HFONT font{};       // WM_SETFONT; 0 means the system font
};

struct DialogRecord : WindowRecord {
  DLGPROC proc = nullptr;
  LPARAM initParam = 0;
  bool ownsFont = false;
  int baseX = 8, baseY = 16;  // the font's base units
  bool modal = false;
  bool ended = false;
  int result = 0;
  int defId = 0;  // DM_SETDEFID; 0 for none
  HWND lastFocus{};
  HWND owner{};
};

class DialogsState {
 public:
  template <class T>
  std::shared_ptr<T> Find(HWND hwnd) const {
    auto it = records_.find(static_cast<WORD>(hwnd));
    if (it == records_.end()) return nullptr;
    return std::dynamic_pointer_cast<T>(it->second);
  }
  void Attach(HWND hwnd, std::shared_ptr<WindowRecord> record) {
    records_[static_cast<WORD>(hwnd)] = std::move(record);
  }
  void Detach(HWND hwnd) {
    auto it = records_.find(static_cast<WORD>(hwnd));
    if (it == records_.end()) return;
    it->second->alive = false;
    records_.erase(it);
  }
  void Clear() {
    records_.clear();
    templateFonts.clear();
  }

  bool classesRegistered = false;

  // The font of a template's face and size, made and measured by the first dialog that names
  // it and shared by every later one, for the whole run.
  struct TemplateFont {
    std::string face;
    int pointSize;
    HFONT font;
    int baseX, baseY;
  };
  std::vector<TemplateFont> templateFonts;

 private:
  std::unordered_map<WORD, std::shared_ptr<WindowRecord>> records_;
};

DialogsState& State();

// ---- Shared between the controls and the dialog manager -----------------------------------

// The window procedures of the classes (registered by RegisterDialogClasses).
LRESULT DialogWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The class name of the list that drops down below a combo box.
inline constexpr char kComboListClassName[] = "ComboLBox";

// WM_COMMAND to the control's parent: wParam its id, lParam MAKELONG(hwnd, code).
void NotifyParent(HWND hwnd, WORD code);
// The font a control draws with: its WM_SETFONT font, else the system font.
HFONT ControlFont(const WindowRecord& record);
// The dialog a control belongs to (its nearest dialog ancestor), 0 when none.
HWND DialogOf(HWND hwnd);
// A push button took or lost the focus: the dialog shows the thick border on the button that
// Enter would press (the focused push button, else the default one).
void PushButtonFocusChanged(HWND hDlg, HWND hwndButton, bool gotFocus);
// The dialog's base units (the system font's outside dialogs).
void DialogBaseUnits(HWND hDlg, int* baseX, int* baseY);
// The button type (BS_ low four bits) of a BUTTON window, -1 for other windows.
int ButtonType(HWND hwnd);
// The class name of a window, upper case, for telling controls apart.
std::string ClassNameOf(HWND hwnd);
// Clicks an auto radio button: checks it and clears the other auto radio buttons of its group.
void CheckAutoRadio(HWND hwndButton);
// Makes a list box report to hwndTarget with the given id, never take the focus and notify
// whatever its style (the list of a combo box).
void SetListNotifyTarget(HWND hwndList, HWND hwndTarget, WORD id);

// The dialog manager's own entries, for the message box and the open-file dialog.
HWND CreateDialogFromTemplate(HINSTANCE hInstance, const DialogTemplate* tmpl, HWND hwndOwner,
                              DLGPROC proc, LPARAM param, bool modal);
int RunModalDialog(HWND hDlg);
const DialogTemplate* FindDialogTemplate(HINSTANCE hInstance, LPCSTR name);
// Moves a new control behind its siblings, so the z-order (and with it the tab order) is the
// order of creation.
void KeepCreationOrder(HWND hwndCtl);
// Focus as the dialog manager gives it: an edit control gets its whole text selected.
void FocusDialogControl(HWND hwndCtl);

// A private BUTTON message: act as clicked (auto buttons change state, BN_CLICKED goes out).
constexpr UINT kButtonClickMessage = WM_USER + 100;

// A combo box's drop-down list tells its combo box that the mouse let go over it: the item
// under the pointer is picked.
constexpr WORD kComboListPicked = 0x7001;

// The list box of a combo box reports the item under a point without notifying (tracking).
int ListItemFromPoint(HWND hwndList, POINT ptClient);
// Lays out the text, mnemonic underlined, in rect; returns the height drawn.
int DrawControlText(HDC hdc, LPCSTR text, const RECT& rect, DWORD align, bool prefix, bool wrap,
                    bool grayed);

}  // namespace platform::dialogs

namespace platform {

// Forgets every dialog and control record (tests, after USER forgot the windows).
void ResetDialogsForTests();

}  // namespace platform
