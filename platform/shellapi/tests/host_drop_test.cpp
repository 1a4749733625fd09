// Files dropped from the host on the running desktop: the window under the point that accepts
// files (or its nearest ancestor that does) gets WM_DROPFILES with the DOS paths; paths outside
// every drive are left out and named in a message box, and a drop that keeps none is not sent.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/trace.h"
#include "platform/shellapi/drop_block.h"
#include "platform/shellapi/shellapi.h"
#include "platform/testing/test_desktop.h"
#include "platform/testing/trace_records.h"
#include "platform/user/user.h"

namespace {

using platform::testing::RecordsOf;
using platform::testing::TestDesktop;
using platform::testing::TraceRecord;

struct Drop {
  HWND hwnd{};
  std::vector<std::string> files;
  POINT point{};
  BOOL inClient = FALSE;
};
std::vector<Drop> drops;
HWND hwndAccepting, hwndChild, hwndOther;

LRESULT DropProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DROPFILES) {
    HDROP hDrop = static_cast<HDROP>(wParam);
    Drop d;
    d.hwnd = hwnd;
    UINT count = DragQueryFile(hDrop, 0xFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      char path[256];
      DragQueryFile(hDrop, i, path, sizeof path);
      d.files.push_back(path);
    }
    d.inClient = DragQueryPoint(hDrop, &d.point);
    DragFinish(hDrop);
    drops.push_back(d);
    return 0;
  }
  if (msg == WM_DESTROY && hwnd == hwndAccepting) PostQuitMessage(0);
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

int DropMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
  WNDCLASS wc;
  wc.lpfnWndProc = DropProc;
  wc.hInstance = hInstance;
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "DropTarget";
  if (!RegisterClass(&wc)) return 1;
  hwndAccepting = CreateWindow("DropTarget", "Accepting", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                               400, 300, HWND{0}, HMENU{0}, hInstance, nullptr);
  hwndChild = CreateWindow("DropTarget", "", WS_CHILD | WS_VISIBLE, 200, 100, 100, 100,
                           hwndAccepting, static_cast<HMENU>(1), hInstance, nullptr);
  hwndOther = CreateWindow("DropTarget", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 0, 300,
                           300, HWND{0}, HMENU{0}, hInstance, nullptr);
  DragAcceptFiles(hwndAccepting, TRUE);
  MSG msg;
  while (GetMessage(&msg, HWND{0}, 0, 0)) DispatchMessage(&msg);
  return 0;
}

POINT ClientPoint(HWND hwnd, POINT screen) {
  ScreenToClient(hwnd, &screen);
  return screen;
}

// Screen points: in the accepting window's client area beside its child, in the child (which
// lies at 200,100 - 300,200 of its parent's client area), and in the other window.
constexpr POINT kOnClient{50, 80}, kOnChild{260, 170}, kOnOther{600, 150};

TEST(HostDrop, ReachesTheWindowThatAcceptsFilesWithItsDosPaths) {
  TestDesktop desktop;
  std::filesystem::path c = desktop.DriveRoot('C');
  std::ofstream(c / "notes.txt") << "x";
  std::filesystem::create_directories(c / "Long folder name");
  const std::string notes = (c / "notes.txt").string();
  const std::string outside = "/nonexistent-outside-every-drive/file.txt";
  drops.clear();
  POINT firstAt{};
  desktop.Answer(IDOK).Drop(kOnClient.x, kOnClient.y,
                            {notes, outside, (c / "Long folder name").string()});
  desktop.Check([&] {
    firstAt = ClientPoint(hwndAccepting, kOnClient);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].hwnd, hwndAccepting);
    EXPECT_EQ(drops[0].files, (std::vector<std::string>{"C:\\NOTES.TXT", "C:\\LONGF~KN"}));
    POINT expected = ClientPoint(hwndAccepting, kOnClient);
    EXPECT_EQ(drops[0].point.x, expected.x);
    EXPECT_EQ(drops[0].point.y, expected.y);
    EXPECT_TRUE(drops[0].inClient);
    drops.clear();
  });
  // Nothing with a DOS name: no drop at all. Each time the person is told what was left out.
  // One box for a drop, whatever it left out.
  desktop.Answer(IDOK).Drop(kOnClient.x, kOnClient.y, {outside});
  desktop.Answer(IDOK).Drop(kOnClient.x, kOnClient.y, {outside, "/nonexistent-too/b.txt"});
  desktop.Check([&] {
    EXPECT_TRUE(drops.empty());
    ASSERT_EQ(desktop.MessageBoxes().size(), 3u);
    const std::string one = outside + " is outside every drive, so it was not dropped.";
    EXPECT_EQ(desktop.MessageBoxes()[0].text, one);
    EXPECT_EQ(desktop.MessageBoxes()[1].text, one);
    EXPECT_EQ(desktop.MessageBoxes()[2].text,
              outside + " and 1 more are outside every drive, so they were not dropped.");
    EXPECT_EQ(desktop.MessageBoxes()[2].caption, "Error");
    ASSERT_EQ(WindowFromPoint(kOnChild), hwndChild);
  });
  // The child does not accept files: its parent does, at the point in its own client area.
  desktop.Drop(kOnChild.x, kOnChild.y, {notes});
  desktop.Check([&] {
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].hwnd, hwndAccepting);
    POINT expected = ClientPoint(hwndAccepting, kOnChild);
    EXPECT_EQ(drops[0].point.x, expected.x);
    EXPECT_EQ(drops[0].point.y, expected.y);
    drops.clear();
  });
  desktop.Drop(kOnOther.x, kOnOther.y, {notes});
  desktop.Check([&] {
    EXPECT_TRUE(drops.empty()) << "a window that does not accept files gets nothing";
    // A drag between the program's own windows ends in a drop block it posts itself.
    const std::vector<std::string> paths = {"C:\\NOTES.TXT"};
    HDROP own = platform::shell::BuildDropBlock(paths, POINT{1, 2}, true);
    ASSERT_NE(own, HDROP{});
    PostMessage(hwndAccepting, WM_DROPFILES, static_cast<WPARAM>(own), 0);
  });
  desktop.Move(1, 1);
  desktop.Check([&] {
    EXPECT_EQ(drops.size(), 1u);
    DestroyWindow(hwndAccepting);
  });
  EXPECT_EQ(desktop.Run(&DropMain), 0);

  // Each drop that reached a window is in the trace with its window, point and DOS paths.
  std::vector<TraceRecord> traced = RecordsOf(desktop.TraceLines(), "files-dropped");
  ASSERT_EQ(traced.size(), 3u);
  EXPECT_EQ(traced[0].handle, platform::TraceHandle(hwndAccepting));
  EXPECT_EQ(traced[0].All("file"), (std::vector<std::string>{"C:\\NOTES.TXT", "C:\\LONGF~KN"}));
  EXPECT_EQ(traced[0].Get("at"), std::to_string(firstAt.x) + "," + std::to_string(firstAt.y));
  EXPECT_EQ(traced[0].Get("client"), "yes");
  EXPECT_EQ(traced[2].All("file"), std::vector<std::string>{"C:\\NOTES.TXT"});
  EXPECT_EQ(traced[2].Get("at"), "1,2");
  EXPECT_EQ(traced[2].Get("client"), "no");
}

}  // namespace
