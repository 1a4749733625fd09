// Walking the system menu as a person does, for tests of the running program: a click on the
// window's system box (or on its icon), then a click on each item named, each found where the
// desktop dump shows it at that moment; what the open menus show is read back from the dump.
//
// The steps a check queues run after every step queued before, so a walk is a chain: each click
// is queued by the check that found its item, and the walk's continuation runs once the last
// click was handled. Queue nothing else behind a walk at the same time.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/trace.h"
#include "platform/kernel/handle_table.h"
#include "platform/testing/test_desktop.h"
#include "platform/testing/trace_records.h"
#include "platform/win16.h"

namespace menu_walk {

using platform::testing::TestDesktop;
using platform::testing::TraceRecord;

// The menus open now, root first: each menu-popup record followed by its menu-item records.
inline std::vector<TraceRecord> OpenMenus(TestDesktop& desktop) {
  const std::filesystem::path dump = desktop.TempRoot() / "menus.dump";
  std::string error;
  EXPECT_TRUE(platform::WriteDesktopDump(dump.string(), error)) << error;
  std::vector<TraceRecord> records;
  std::ifstream in(dump);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("menu-", 0) == 0) records.push_back(platform::testing::ParseTraceLine(line));
  }
  return records;
}

// The items of the open popup at that level (0 the system menu), in order.
inline std::vector<TraceRecord> ItemsAtLevel(const std::vector<TraceRecord>& menus, int level) {
  std::vector<TraceRecord> items;
  std::string popup;
  for (const TraceRecord& r : menus) {
    if (r.kind == "menu-popup" && r.Get("level") == std::to_string(level)) popup = r.handle;
    if (r.kind == "menu-item" && !popup.empty() && r.handle == popup) items.push_back(r);
  }
  return items;
}

// The number of popups open now.
inline int OpenLevels(const std::vector<TraceRecord>& menus) {
  int levels = 0;
  for (const TraceRecord& r : menus) levels += r.kind == "menu-popup";
  return levels;
}

inline POINT MiddleOf(const std::string& rect) {
  int l = 0, t = 0, r = 0, b = 0;
  std::sscanf(rect.c_str(), "%d,%d,%d,%d", &l, &t, &r, &b);
  return POINT{(l + r) / 2, (t + b) / 2};
}

// A point of the window's system box, found by asking the window where its parts are; the
// middle of the icon for a minimised window.
inline POINT SystemBoxOf(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  if (IsIconic(hwnd)) return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  for (int y = r.top; y < r.top + 40; ++y) {
    for (int x = r.left; x < r.left + 40; ++x) {
      if (SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTSYSMENU)
        return POINT{x + 3, y + 3};
    }
  }
  ADD_FAILURE() << "no system box on the window";
  return POINT{r.left + 2, r.top + 2};
}

// Clicks each item in turn, each in the deepest open popup that holds an item of that text (the
// popup the click before opened, or one of those it hangs from); then runs `then`. An item is named
// by its text as the menu shows it, "&" included.
inline void ClickItems(TestDesktop& desktop, std::vector<std::string> texts,
                       std::function<void()> then) {
  if (texts.empty()) {
    desktop.Check(std::move(then), "after the menu walk");
    return;
  }
  std::string text = texts.front();
  texts.erase(texts.begin());
  desktop.Check(
      [&desktop, text, texts = std::move(texts), then = std::move(then)]() mutable {
        std::vector<TraceRecord> menus = OpenMenus(desktop);
        for (int level = OpenLevels(menus) - 1; level >= 0; --level) {
          for (const TraceRecord& item : ItemsAtLevel(menus, level)) {
            if (item.Get("text") != text) continue;
            POINT p = MiddleOf(item.Get("rect"));
            desktop.Click(p.x, p.y);
            ClickItems(desktop, std::move(texts), std::move(then));
            return;
          }
        }
        ADD_FAILURE() << "no item \"" << text << "\" in the " << OpenLevels(menus)
                      << " open menu(s)";
      },
      "find " + text);
}

// Opens the window's system menu with a click on its box, then clicks the items named.
inline void ChooseFromSystemMenu(TestDesktop& desktop, HWND hwnd, std::vector<std::string> texts,
                                 std::function<void()> then) {
  POINT box = SystemBoxOf(hwnd);
  desktop.Click(box.x, box.y);
  ClickItems(desktop, std::move(texts), std::move(then));
}

// Closes every open menu as a person does, with Escape until none is left, then runs `then`.
inline void CloseMenus(TestDesktop& desktop, std::function<void()> then) {
  desktop.Check(
      [&desktop, then = std::move(then)]() mutable {
        if (OpenLevels(OpenMenus(desktop)) == 0) {
          desktop.Check(std::move(then), "after the menus closed");
          return;
        }
        desktop.Key("Esc");
        CloseMenus(desktop, std::move(then));
      },
      "close the menus");
}

// The live handles of one kind of the platform's tables ("menus", "GDI objects"...).
inline size_t LiveHandles(std::string_view kind) {
  size_t used = 0;
  for (const platform::HandleTableBase* table : platform::HandleTableBase::All()) {
    if (table->Kind() == kind) used += table->Used();
  }
  return used;
}

}  // namespace menu_walk
