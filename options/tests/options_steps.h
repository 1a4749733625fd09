// What the options tests share: steps that work the system menus as a person does (a click on a
// window's system menu box, or on an icon, which opens its system menu, and clicks on the items
// of the open popups, found by their text when the step runs; each click is handed to the
// backend at once, so it comes before every step queued after it), and the text of a host file
// found by its name in any case, as the DOS layer finds it.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/state_block.h"
#include "filelist/file_entry.h"
#include "platform/menus/menus_internal.h"
#include "platform/testing/test_desktop.h"
#include "platform/user/user_internal.h"
#include "platform/win16.h"

namespace options_steps {

using platform::testing::TestDesktop;

inline POINT Centre(const RECT& r) {
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

inline void ClickNow(TestDesktop& desktop, POINT pt, int button = 1) {
  platform::InputEvent event;
  event.kind = platform::InputKind::kMouseMove;
  event.x = pt.x;
  event.y = pt.y;
  desktop.Backend().PostEvent(event);
  event.button = button;
  event.kind = platform::InputKind::kButtonDown;
  desktop.Backend().PostEvent(event);
  event.kind = platform::InputKind::kButtonUp;
  desktop.Backend().PostEvent(event);
}

// Clicks the window's system menu box; for an icon, the icon itself.
inline void ClickSystemMenu(TestDesktop& desktop, HWND* hwnd) {
  desktop.Check([&desktop, hwnd] {
    RECT r;
    if (IsIconic(*hwnd)) {
      GetWindowRect(*hwnd, &r);
    } else {
      r = platform::user::SystemMenuBoxRect(*hwnd);
    }
    ClickNow(desktop, Centre(r));
  });
}

// Clicks the label of the window's entry (as its last paint placed it) with the button: 2
// opens the entry's context menu.
inline void ClickEntry(TestDesktop& desktop, HWND* hwnd, std::string label, int button) {
  desktop.Check([&desktop, hwnd, label, button] {
    HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(*hwnd, hFileList));
    const auto* entries = static_cast<const FileEntry*>(GlobalLock(hList));
    ASSERT_NE(entries, nullptr) << "the window has no list";
    EntryRect rect{};
    for (int i = 0; i < GetStateNumber(*hwnd, fileCount); ++i)
      if (label == entries[i].label) rect = entries[i].labelRect;
    GlobalUnlock(hList);
    ASSERT_NE(rect.right, 0) << label << " was not painted";
    POINT pt{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(*hwnd, &pt);
    ClickNow(desktop, pt, button);
  });
}

// Clicks the item of the innermost open popup whose text is `text` (mnemonics included).
inline void ClickItem(TestDesktop& desktop, std::string text) {
  desktop.Check([&desktop, text] {
    std::vector<platform::menus::OpenMenuView> open = platform::menus::OpenMenus();
    ASSERT_FALSE(open.empty()) << "no menu open to choose \"" << text << "\" from";
    const platform::menus::OpenMenuView& popup = open.back();
    for (size_t i = 0; i < popup.items.size(); ++i) {
      char item[128] = "";
      GetMenuString(popup.menu, static_cast<UINT>(i), item, sizeof item, MF_BYPOSITION);
      if (text == item) {
        ClickNow(desktop, Centre(popup.items[i]));
        return;
      }
    }
    ADD_FAILURE() << "no item \"" << text << "\" in the open popup";
  });
}

// The bytes of the host file of that name in the directory, whatever the case of its letters;
// empty when there is none.
inline std::string HostFileText(const std::filesystem::path& directory, std::string name) {
  auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (lower(entry.path().filename().string()) != lower(name)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return "";
}

}  // namespace options_steps
