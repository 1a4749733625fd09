// Pictures of a hand-made list with a marked entry in the three views and four icon sizes, painted
// by paintFileList in a framed window on the headless desktop and written as PNG files into the
// test's temporary tree. Every combination must give a picture of its own. (The pictures of the
// documentation come from the real program: window_snapshots_test.cpp.)
#include <filesystem>
#include <set>

#include "dirwin/tests/paint_fixture.h"
#include "platform/backend/png_file.h"

namespace {

using namespace paint_test;

WORD Date(int year, int month, int day) {
  return static_cast<WORD>(((year - 1980) << 9) | (month << 5) | day);
}
WORD Time(int hour, int minute) {
  return static_cast<WORD>((hour << 11) | (minute << 5));
}

TestEntry Dated(TestEntry item, WORD date, WORD time, WORD extraAttributes = 0) {
  item.date = date;
  item.time = time;
  item.attributes |= extraAttributes;
  return item;
}

// The fixture directory C:\DEMO as the scan lists it in each view: the parent entry in the list and
// icon views, the games folder expanded with its contents below it in Full Display.
std::vector<TestEntry> FixtureList(int view) {
  std::vector<TestEntry> list;
  if (view != kFullView) list.push_back(Dated(Folder(".."), Date(1994, 2, 1), Time(9, 12)));
  list.push_back(Dated(Folder("docs"), Date(1994, 2, 1), Time(9, 12)));
  list.push_back(Dated(Folder("games", view == kFullView), Date(1993, 11, 20), Time(18, 40)));
  if (view == kFullView) {
    TestEntry chess = Dated(File("chess.exe", 286720, 3), Date(1992, 3, 10), Time(3, 10), _A_ARCH);
    chess.path = "C:\\DEMO\\games\\chess.exe";
    TestEntry rules = Dated(File("rules.txt", 4096, 1), Date(1992, 3, 10), Time(3, 10));
    rules.path = "C:\\DEMO\\games\\rules.txt";
    list.push_back(chess);
    list.push_back(rules);
  }
  list.push_back(Dated(File("autoexec.bat", 412, 3), Date(1994, 3, 5), Time(14, 7), _A_ARCH));
  list.push_back(Dated(File("config.sys", 999, 2), Date(1994, 3, 5), Time(14, 8),
                       _A_HIDDEN | _A_SYSTEM | _A_RDONLY));
  list.push_back(Dated(File("letter.doc", 65536, 1), Date(1994, 1, 17), Time(0, 30), _A_ARCH));
  list.push_back(Dated(File("readme.txt", 3500, 1, true), Date(1993, 12, 24), Time(12, 0)));
  list.push_back(Dated(File("setup.exe", 1000000, 3), Date(1993, 7, 1), Time(8, 45)));
  return list;
}

TEST(ViewSnapshots, EachViewAndIconSizeGivesItsOwnPicture) {
  TestDesktop desktop(800, 600);
  const std::filesystem::path out = desktop.TempRoot() / "views";
  std::filesystem::create_directories(out);
  const struct {
    int view;
    const char* name;
  } views[] = {{kIconView, "icon"}, {kListView, "list"}, {kFullView, "full"}};
  const char* sizes[4] = {"internal", "actual", "small", "large"};

  desktop.Check([] { StartProgramValues(); });
  std::set<std::vector<uint32_t>> pictures;
  std::vector<std::string> written;
  HWND hwnd{};
  for (const auto& view : views) {
    for (int kind = 0; kind < 4; ++kind) {
      const std::string file =
          (out / (std::string(view.name) + "-" + sizes[kind] + ".png")).string();
      desktop.Check([&hwnd, view = view.view, kind] {
        ListOptions options;
        options.view = view;
        options.kind = kind;
        hwnd = CreateListWindow("C:\\DEMO [FIXTURE]", 560, 400, options,
                                WS_OVERLAPPEDWINDOW | WS_VSCROLL);
        MoveWindow(hwnd, 20, 20, 560, 400, TRUE);
        SetList(hwnd, FixtureList(view));
        SetScrollRange(hwnd, SB_VERT, 0, 0,
                       TRUE);  // everything fits, as the relayout finds
        SetActiveWindow(hwnd);
        ShowAndPaint(hwnd);
      });
      // The desktop is presented when the program waits for input, so the picture is taken after a
      // step that makes some.
      desktop.Move(799, 599);
      desktop.Check([&, file] {
        RECT r;
        GetWindowRect(hwnd, &r);
        const platform::Surface& screen = desktop.Screen();
        platform::Surface picture(r.right - r.left, r.bottom - r.top);
        for (int y = 0; y < picture.Height(); ++y) {
          for (int x = 0; x < picture.Width(); ++x)
            picture.SetPixel(x, y, screen.Pixel(r.left + x, r.top + y));
        }
        std::string error;
        EXPECT_TRUE(platform::backend::WritePng(picture, file, error)) << error;
        pictures.insert(std::vector<uint32_t>(picture.Data(),
                                              picture.Data() + picture.Width() * picture.Height()));
        written.push_back(file);
        DestroyWindow(hwnd);
      });
    }
  }
  EXPECT_EQ(desktop.Run(&LoopMain), 0);
  ASSERT_EQ(written.size(), 12u);
  EXPECT_EQ(pictures.size(), 12u);
  for (const std::string& file : written)
    EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
}

}  // namespace
