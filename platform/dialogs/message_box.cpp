// MessageBox: asks the backend for a scripted answer first; otherwise shows the box as a modal
// dialog of the dialog manager, laid out by message_box_layout. Every box, answered either way,
// goes to the trace with its answer.
#include <string>

#include "platform/backend/backend.h"
#include "platform/backend/trace.h"
#include "platform/dialogs/control_paint.h"
#include "platform/dialogs/dialogs_internal.h"
#include "platform/dialogs/message_box_layout.h"
#include "platform/dialogs/text_layout.h"
#include "platform/gdi/gdi.h"

namespace platform::dialogs {
namespace {

// Ids of the two statics. The dialog procedure matches ids against the style's buttons, so neither
// of these can end the box.
constexpr int kIconId = 20;
constexpr int kTextId = 0xFFFF;

// Lives on the stack of MessageBox and reaches the dialog procedure as a pointer. It must outlast
// the modal loop, as WM_COMMAND reads its style again each time.
struct MessageBoxContent {
  std::string caption;
  std::string text;
  UINT style = 0;
  std::vector<MessageBoxButton> buttons;
};

// Null means no icon. Build asks here both for the space to reserve and for whether to make the
// icon control, so the two agree.
LPCSTR IconFor(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
  }
}

// Puts the wrapped lines back into one string, so the static breaks them where the layout did:
// {"a", "b"} gives "a\nb", with no newline at the end.
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += '\n';
    text += lines[i];
  }
  return text;
}

// Makes the box's controls in pixels from the layout, sizes the box and centres it.
void Build(HWND hDlg, const MessageBoxContent& box) {
  HFONT font = GetStockFont(SYSTEM_FONT);
  HDC hdc = GetDC(hDlg);
  MessageBoxMetrics metrics;
  MessageBoxLayout layout;
  std::vector<int> widths;
  {
    // The controls get this same font below, so the measured widths hold for what they draw. The
    // block ends the selection before ReleaseDC gives the DC back.
    SelectedFont selected(hdc, font);
    auto measure = [hdc](std::string_view s) {
      return TextWidthOf(hdc, s.data(), static_cast<int>(s.size()));
    };
    TEXTMETRIC tm;
    // If the call fails, the defaults of MessageBoxMetrics stay. At least 1 keeps the margins and
    // button sizes derived from them above zero.
    if (GetTextMetrics(hdc, &tm)) {
      metrics.charWidth = std::max(1, tm.tmAveCharWidth);
      metrics.lineHeight = std::max(1, tm.tmHeight);
    }
    // Size 0 tells the layout to leave no room for an icon.
    metrics.iconSize = IconFor(box.style) ? GetSystemMetrics(SM_CXICON) : 0;
    metrics.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    metrics.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    metrics.captionWidth = measure(box.caption);
    for (const MessageBoxButton& b : box.buttons) {
      std::string shown = StripMnemonic(b.text, nullptr);
      widths.push_back(measure(shown));
    }
    layout =
        LayoutMessageBox(box.text, static_cast<int>(box.buttons.size()), widths, metrics, measure);
  }
  ReleaseDC(hDlg, hdc);

  HINSTANCE instance{};
  if (LPCSTR icon = IconFor(box.style)) {
    HWND hIcon = CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_ICON, layout.icon.left,
                                layout.icon.top, metrics.iconSize, metrics.iconSize, hDlg,
                                static_cast<HMENU>(kIconId), instance, nullptr);
    // STM_SETICON stores the icon without resizing the static, so the control keeps the rectangle
    // the layout gave it.
    KeepCreationOrder(hIcon);
    SendMessage(hIcon, STM_SETICON, static_cast<WPARAM>(LoadIcon(HINSTANCE{}, icon)), 0);
  }
  std::string text = Join(layout.lines);
  // The static wraps SS_LEFT text itself, so it must not be narrower than the widest measured
  // line, or lines would break anew; it gets one pixel more. SS_NOPREFIX shows an "&" in the
  // message as it is.
  HWND hText = CreateWindowEx(
      0, "STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, layout.text.left,
      layout.text.top, layout.text.right - layout.text.left + 1,
      layout.text.bottom - layout.text.top, hDlg, static_cast<HMENU>(kTextId), instance, nullptr);
  KeepCreationOrder(hText);
  SendMessage(hText, WM_SETFONT, static_cast<WPARAM>(font), FALSE);

  // MessageBoxButtons gives at least one button and the index is clamped to them, so indexing with
  // defIndex is valid here and for DM_SETDEFID.
  int defIndex = MessageBoxDefaultIndex(box.style, static_cast<int>(box.buttons.size()));
  HWND defButton{};
  for (size_t i = 0; i < box.buttons.size(); ++i) {
    const RECT& b = layout.buttons[i];
    bool isDefault = static_cast<int>(i) == defIndex;
    // WS_GROUP on the first button alone makes all of them one group for the arrow keys.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                  (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    HWND button = CreateWindowEx(
        0, "BUTTON", box.buttons[i].text, style, b.left, b.top, b.right - b.left, b.bottom - b.top,
        hDlg, static_cast<HMENU>(static_cast<WORD>(box.buttons[i].id)), instance, nullptr);
    KeepCreationOrder(button);
    SendMessage(button, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    if (isDefault) defButton = button;
  }
  SendMessage(hDlg, DM_SETDEFID, static_cast<WPARAM>(box.buttons[defIndex].id), 0);

  RECT window, client;
  GetWindowRect(hDlg, &window);
  GetClientRect(hDlg, &client);
  // Window size less client size is what frame and caption take. With a window 206 wide and a
  // client area 200 wide, 6 is added to the layout's width.
  int w = layout.client.cx + (window.right - window.left) - client.right;
  int h = layout.client.cy + (window.bottom - window.top) - client.bottom;
  // On a screen 640 wide a box of 300 starts at 170; a box larger than the screen starts at 0, so
  // its top left corner stays visible.
  int x = std::max(0, (metrics.screenWidth - w) / 2);
  int y = std::max(0, (metrics.screenHeight - h) / 2);
  SetWindowPos(hDlg, HWND{}, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  if (defButton != HWND{}) FocusDialogControl(defButton);
}

// WM_INITDIALOG brings the content in lParam; later messages find the same pointer in the dialog's
// record.
BOOL MessageBoxProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      Build(hDlg, *reinterpret_cast<const MessageBoxContent*>(lParam));
      return FALSE;  // the default button has the focus already
    }
    case WM_COMMAND: {
      int id = static_cast<int>(wParam);
      auto record = State().Find<DialogRecord>(hDlg);
      if (!record) return FALSE;
      UINT style = reinterpret_cast<const MessageBoxContent*>(record->initParam)->style;
      // Esc and Close arrive as IDCANCEL even when the box has no Cancel button. An OK box then
      // answers IDOK, while a Yes/No box gets 0 and stays open.
      if (id == IDCANCEL) {
        int answer = MessageBoxEscapeAnswer(style);
        if (answer != 0) EndDialog(hDlg, answer);
        return TRUE;
      }
      // Just the ids of the style's own buttons end the box; others are taken as handled and
      // change nothing.
      for (const MessageBoxButton& b : MessageBoxButtons(style)) {
        if (b.id == id) EndDialog(hDlg, id);
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

// The template has no items and its size is provisional: Build makes the controls, then sizes and
// places the window during WM_INITDIALOG.
int RunMessageBox(HWND owner, const MessageBoxContent& box) {
  DialogTemplate tmpl{box.caption.c_str(),
                      WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                      0,
                      0,
                      160,
                      60,
                      nullptr,
                      0,
                      {}};
  int result = DialogBoxIndirectParam(HINSTANCE{}, &tmpl, owner, MessageBoxProc,
                                      reinterpret_cast<LPARAM>(&box));
  // A negative result means the dialog could not be made; callers of MessageBox see that as 0.
  return result < 0 ? 0 : result;
}

}  // namespace
}  // namespace platform::dialogs

int MessageBox(HWND hwndOwner, LPCSTR lpText, LPCSTR lpCaption, UINT style) {
  using namespace platform::dialogs;
  MessageBoxContent box;
  box.caption = MessageBoxCaption(lpCaption);
  box.text = lpText ? lpText : "";
  box.style = style;
  box.buttons = MessageBoxButtons(style);

  // Empty means the backend leaves the answer to the user, which differs from a scripted answer of
  // 0.
  std::optional<int> answer;
  if (platform::HasActiveBackend()) {
    platform::MessageBoxRequest request{box.caption, box.text, style};
    answer = platform::ActiveBackend().AnswerMessageBox(request);
  }
  // Without a display the box cannot be shown: 0, as for a box that cannot be made.
  int result = answer ? *answer : platform::HasActiveBackend() ? RunMessageBox(hwndOwner, box) : 0;
  // Traced once the answer is known, so a box opened while this one is up comes first in the
  // trace.
  platform::TraceMessageBox(box.caption, box.text, style, result);
  return result;
}
