// What a message box shows and where, apart from its window: the buttons of its style, the
// lines of its text and the rectangles of icon, text and buttons in its client area. The box
// itself (message_box.cpp) makes a dialog of exactly this.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/text_layout.h"
#include "platform/types.h"

namespace platform::dialogs {

struct MessageBoxButton {
  int id;       // IDOK, IDCANCEL...
  LPCSTR text;  // "OK", "&Yes"...
};

// The buttons of the style's MB_TYPEMASK part, in their order on the box; unknown types show
// OK alone.
std::vector<MessageBoxButton> MessageBoxButtons(UINT style);
// The index of the default button among them (MB_DEFBUTTON1..3, kept within the buttons).
int MessageBoxDefaultIndex(UINT style, int buttonCount);
// What Esc and the system menu's Close give: IDCANCEL when there is a Cancel button, IDOK for
// an OK box, 0 when the box offers neither (the user must choose).
int MessageBoxEscapeAnswer(UINT style);
// "Error" for a NULL caption; an empty one stays empty.
std::string MessageBoxCaption(LPCSTR caption);

struct MessageBoxMetrics {
  int charWidth = 8;    // average character width of the box's font
  int lineHeight = 16;  // height of one text line
  int iconSize = 32;    // 0 when the box has no icon
  int screenWidth = 640;
  int screenHeight = 480;
  int captionWidth = 0;  // width the caption text needs, so it is not cut
};

struct MessageBoxLayout {
  std::vector<std::string> lines;
  RECT icon{};  // empty without icon
  RECT text{};
  std::vector<RECT> buttons;
  SIZE client{};  // the client area that holds all of it
};

MessageBoxLayout LayoutMessageBox(std::string_view text, int buttonCount,
                                  const std::vector<int>& buttonTextWidths,
                                  const MessageBoxMetrics& metrics, const MeasureText& measure);

}  // namespace platform::dialogs
