// What the tests of the file commands share beside directory_run.h: steps taken in turn, each
// when the screen shows what the one before made (a context menu item chosen with a right click
// on the entry and a click on the item where the screen shows it), and the beeps of a run.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "dirwin/tests/directory_run.h"
#include "platform/testing/trace_records.h"
#include "platform/user/user_internal.h"

namespace command_test {

using namespace directory_run;
using platform::testing::RecordsOf;
using platform::testing::TraceRecord;

// A point of the window where no entry is.
inline POINT EmptySpotOf(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  POINT pt{client.right - 20, client.bottom - statusBarHeight - 10};
  ClientToScreen(hwnd, &pt);
  return pt;
}

// Steps that depend on what the screen shows after the steps before them: each action runs when
// everything the previous one queued is done (a step queued by a running step goes to the end of
// the script). The object lives until the run ends.
class InTurn {
 public:
  explicit InTurn(TestDesktop& desktop) : desktop_(desktop) {}
  InTurn& Do(std::function<void()> action) {
    actions_.push_back(std::move(action));
    return *this;
  }
  // Keys and typed text, queued when their turn comes.
  InTurn& Keys(std::vector<std::string> chords) {
    return Do([this, chords] {
      for (const std::string& chord : chords) desktop_.Key(chord);
    });
  }
  InTurn& Type(std::string text) {
    return Do([this, text] { desktop_.Type(text); });
  }
  InTurn& Answer(int answer) {
    return Do([this, answer] { desktop_.Answer(answer); });
  }
  // A move of the pointer: the program handles what it posted itself, paints included, first.
  InTurn& Settle() {
    return Do([this] { desktop_.Move(1, 1); });
  }
  // A right click on an entry's label where it is painted, then a click on the context menu's
  // item with that id.
  InTurn& ChooseFromEntryMenu(const HWND& hwnd, std::string label, UINT id) {
    Settle();
    Do([this, &hwnd, label] {
      const POINT at = LabelOf(hwnd, label);
      desktop_.Click(at.x, at.y, 2);
    });
    return ClickMenuItem(id);
  }
  // The same where no entry is.
  InTurn& ChooseFromWindowMenu(const HWND& hwnd, UINT id) {
    Settle();
    Do([this, &hwnd] {
      const POINT at = EmptySpotOf(hwnd);
      desktop_.Click(at.x, at.y, 2);
    });
    return ClickMenuItem(id);
  }
  InTurn& ClickMenuItem(UINT id) {
    return Do([this, id] {
      const std::vector<std::string> dump = platform::user::DumpDesktop();
      for (const TraceRecord& item : RecordsOf(dump, "menu-item")) {
        if (item.Get("id") != std::to_string(id)) continue;
        RECT r{};
        std::sscanf(item.Get("rect").c_str(), "%d,%d,%d,%d", &r.left, &r.top, &r.right, &r.bottom);
        desktop_.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        return;
      }
      ADD_FAILURE() << "no menu item " << id << " on the screen";
    });
  }
  // Queued after every action of the test.
  void Start() {
    desktop_.Check([this] { Next(); });
  }

 private:
  void Next() {
    if (next_ >= actions_.size()) return;
    actions_[next_++]();
    desktop_.Check([this] { Next(); });
  }
  TestDesktop& desktop_;
  std::vector<std::function<void()>> actions_;
  size_t next_ = 0;
};

inline size_t BeepsOf(const TestDesktop& desktop, UINT kind) {
  size_t count = 0;
  for (UINT beep : desktop.Beeps()) count += beep == kind;
  return count;
}

// A list of one entry per row with the small pictures, every file shown.
inline void WriteListDefaults(TestDesktop& desktop, int view = 0) {
  WriteHostFile(
      desktop.WindowsDirectory() / "kadu.ini",
      "[DefDisplay]\nType=" + std::to_string(view) + "\nIcon=0\nSHOWassoc=1\nSHOWdll=1\n");
}

inline HWND OpenAt(LPCSTR path, int x, int y) {
  HWND hwnd = openDirectoryWindow(path, HWND{});
  if (hwnd != HWND{}) MoveWindow(hwnd, x, y, 460, 320, TRUE);
  return hwnd;
}

}  // namespace command_test
