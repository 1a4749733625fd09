/*
 * Turns a message box style and text into buttons, answers and rectangles without touching a
 * window. The style functions share one button table, so the default index and the Esc answer
 * agree with the buttons shown. The layout works from given metrics and a measuring callback: it
 * wraps the text, sizes the buttons alike, places the icon beside the text and centres the button
 * row below, then reports the client size.
 */
#include "platform/dialogs/message_box_layout.h"

#include <algorithm>

#include "platform/user/user.h"

namespace platform::dialogs {

std::vector<MessageBoxButton> MessageBoxButtons(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
  }
}

int MessageBoxDefaultIndex(UINT style, int buttonCount) {
  // The default button's number sits in bits 8 and up: MB_DEFBUTTON3 gives 2, clamped to 1 on a
  // box with two buttons.
  int index = static_cast<int>((style & MB_DEFMASK) >> 8);
  return std::clamp(index, 0, std::max(0, buttonCount - 1));
}

int MessageBoxEscapeAnswer(UINT style) {
  for (const MessageBoxButton& b : MessageBoxButtons(style)) {
    if (b.id == IDCANCEL) return IDCANCEL;
  }
  UINT type = style & MB_TYPEMASK;
  // Types above MB_RETRYCANCEL show OK alone, so they answer as MB_OK does.
  return (type == MB_OK || type > MB_RETRYCANCEL) ? IDOK : 0;
}

std::string MessageBoxCaption(LPCSTR caption) {
  if (caption == nullptr) return "Error";
  return caption;
}

MessageBoxLayout LayoutMessageBox(std::string_view text, int buttonCount,
                                  const std::vector<int>& buttonTextWidths,
                                  const MessageBoxMetrics& m, const MeasureText& measure) {
  MessageBoxLayout layout;
  const int margin = m.charWidth * 2;
  const int gap = m.charWidth * 2;
  // Long lines wrap at about five eighths of the screen, as wide boxes read badly.
  const int maxTextWidth = std::max(m.charWidth * 20, m.screenWidth * 5 / 8);
  // With the default metrics the limit is max(160, 400) = 400 pixels.
  layout.lines = WrapLines(text, maxTextWidth, measure);

  int textWidth = 0;
  for (const std::string& line : layout.lines) textWidth = std::max(textWidth, measure(line));
  int textHeight = static_cast<int>(layout.lines.size()) * m.lineHeight;

  int buttonWidth = m.charWidth * 9;
  // The widest label sets the width of every button: at charWidth 8 the least is 72, and a label
  // of 60 makes it 84.
  for (int w : buttonTextWidths) buttonWidth = std::max(buttonWidth, w + m.charWidth * 3);
  int buttonHeight = m.lineHeight * 7 / 4;
  int buttonsWidth = buttonCount * buttonWidth + std::max(0, buttonCount - 1) * m.charWidth * 2;

  int left = margin;
  int contentHeight = textHeight;
  if (m.iconSize > 0) {
    layout.icon = {margin, margin, margin + m.iconSize, margin + m.iconSize};
    left = margin + m.iconSize + gap;
    contentHeight = std::max(contentHeight, m.iconSize);
  }
  int width = std::max(
      {left + textWidth + margin, buttonsWidth + 2 * margin, m.captionWidth + m.charWidth * 6});
  // Keeps the box within the screen less 8 pixels, but leaves at least four characters beside the
  // icon.
  width = std::min(width, std::max(m.screenWidth - 8, left + m.charWidth * 4));

  // The text is centred against the icon when it is lower than the icon.
  int textTop = margin + std::max(0, (contentHeight - textHeight) / 2);
  layout.text = {left, textTop, left + textWidth, textTop + textHeight};

  int buttonsTop = margin + contentHeight + gap;
  // Two buttons of 72 with a gap of 16 take 160; in a width of 300 they start at 70 and 158.
  int x = (width - buttonsWidth) / 2;
  for (int i = 0; i < buttonCount; ++i) {
    layout.buttons.push_back({x, buttonsTop, x + buttonWidth, buttonsTop + buttonHeight});
    x += buttonWidth + m.charWidth * 2;
  }
  layout.client = {width, buttonsTop + buttonHeight + margin};
  return layout;
}

}  // namespace platform::dialogs
