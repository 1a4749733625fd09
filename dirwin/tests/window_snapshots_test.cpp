// Pictures of the running program: one fixture directory in a real directory window in the three
// views and four icon sizes, chosen through the window's own system-menu commands, and the
// started desktop with directory windows open. The files go to $KADU_VIEWS_DIR
// (<view>-<iconsize>.png, docs/make_view_snapshots.sh) and $KADU_DESKTOP_PNG (docs/desktop.png)
// when these are set, else into the test's temporary tree. Every view and icon size must give a
// picture of its own, and each shows what a person must see: every painted label's text inside
// the rectangle it was painted in, the status bar's text, and a marked entry's highlight.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "core/window_classes.h"
#include "dirwin/tests/directory_run.h"
#include "drives/drives.h"
#include "options/option_menus.h"
#include "platform/backend/png_file.h"
#include "platform/shellapi/tests/exe_builder.h"

namespace {

using namespace directory_run;

std::filesystem::path OutputPath(const char* variable, const std::filesystem::path& fallback) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0' ? std::filesystem::path(value) : fallback;
}

// A 32 x 32 icon drawn by the function, which gives 0x00RRGGBB or -1 where the icon is
// transparent.
std::vector<uint8_t> DrawnIcon(int (*colour)(int x, int y)) {
  platform::testing::DibPicture s;
  s.width = s.height = 32;
  s.bpp = 24;
  s.pixel = [colour](int x, int y) { return colour(x, y) < 0 ? 0u : uint32_t(colour(x, y)); };
  s.transparent = [colour](int x, int y) { return colour(x, y) < 0; };
  return platform::testing::BuildDib(s);
}

// An NE program with the icon and description, padded to the size the listing shows.
std::string Program(int (*colour)(int x, int y), const std::string& description, size_t size) {
  std::vector<uint8_t> ne = platform::testing::BuildNe(
      colour != nullptr ? platform::testing::IconResources({DrawnIcon(colour)}, 1, 1)
                        : std::vector<platform::testing::TestResource>{},
      description);
  ne.resize(std::max(size, ne.size()), 0);
  return std::string(ne.begin(), ne.end());
}

// A chess board in a black frame.
int ChessIcon(int x, int y) {
  if (x < 2 || x > 29 || y < 2 || y > 29) return -1;
  if (x < 4 || x > 27 || y < 4 || y > 27) return 0x000000;
  return ((x - 4) / 3 + (y - 4) / 3) % 2 ? 0x804000 : 0xFFFFC0;
}

// A box with a disk going into it.
int SetupIcon(int x, int y) {
  if (x >= 4 && x <= 27 && y >= 14 && y <= 29) return x == 4 || x == 27 || y == 29 ? 0 : 0xC08040;
  if (x >= 9 && x <= 22 && y >= 1 && y <= 13)
    return y >= 3 && y <= 6 && x >= 12 ? 0xC0C0C0 : 0x0000A0;
  return -1;
}

// A page with a red pen across it.
int WriteIcon(int x, int y) {
  if (x + y >= 34 && x + y <= 37 && x >= 10 && x <= 29) return 0xC00000;
  if (x < 5 || x > 24 || y < 2 || y > 29) return -1;
  if (x == 5 || x == 24 || y == 2 || y == 29) return 0x000000;
  return y % 4 == 0 && x > 7 && x < 22 ? 0x000080 : 0xFFFFFF;
}

// C:\DEMO: two folders (games shown expanded in Full Display), programs with their own icons,
// documents of a program with an icon (.doc, WRITE.EXE), of one without (.txt, NOTEPAD.EXE)
// and without an association, a hidden system file, dated as an old disk would be.
void MakeFixture(TestDesktop& desktop) {
  const std::filesystem::path demo = desktop.DriveRoot('C') / "DEMO";
  WriteHostFile(desktop.WindowsDirectory() / "win.ini",
                "[extensions]\ntxt=notepad.exe ^.txt\ndoc=write.exe ^.doc\n");
  WriteHostFile(desktop.WindowsDirectory() / "notepad.exe", Program(nullptr, "Notepad", 0));
  WriteHostFile(desktop.WindowsDirectory() / "write.exe", Program(WriteIcon, "Write", 0));
  WriteHostFile(demo / "kadu.ini",
                "[Display]\nSHOWdll=1\nSHOWassoc=1\n[FullDisplay]\nC:\\DEMO\\games=Chip\n");
  WriteDatedFile(demo / "docs" / "plan.txt", "plan", 1994, 2, 1, 9, 12);
  WriteDatedFile(demo / "games" / "chess.exe", Program(ChessIcon, "Chess", 286720), 1992, 3, 10, 3,
                 10);
  WriteDatedFile(demo / "games" / "rules.txt", std::string(4096, 'r'), 1992, 3, 10, 3, 10);
  WriteDatedFile(demo / "autoexec.bat", std::string(412, 'a'), 1994, 3, 5, 14, 7);
  WriteDatedFile(demo / "config.sys", std::string(999, 's'), 1994, 3, 5, 14, 8);
  WriteDatedFile(demo / "letter.doc", std::string(65536, 'l'), 1994, 1, 17, 0, 30);
  WriteDatedFile(demo / "readme.txt", std::string(3500, 'm'), 1993, 12, 24, 12, 0);
  WriteDatedFile(demo / "notes.new", std::string(120, 'n'), 1993, 11, 2, 16, 45);
  WriteDatedFile(demo / "setup.exe", Program(SetupIcon, "Setup", 100000), 1993, 7, 1, 8, 45);
  // Folders carry dates of their own, so that the pictures are the same on every run.
  for (const std::filesystem::path& folder : {demo / "docs", demo / "games", demo / ".."})
    SetDate(folder, 1994, 2, 1, 9, 12);
}

void SetFixtureAttributes() {
  _dos_setfileattr("C:\\DEMO\\CONFIG.SYS", _A_HIDDEN | _A_SYSTEM | _A_RDONLY);
  _dos_setfileattr("C:\\DEMO\\AUTOEXEC.BAT", _A_ARCH);
  _dos_setfileattr("C:\\DEMO\\LETTER.DOC", _A_ARCH);
}

platform::Surface WindowPicture(const TestDesktop& desktop, HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  const platform::Surface& screen = desktop.Screen();
  platform::Surface picture(r.right - r.left, r.bottom - r.top);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x)
      picture.SetPixel(x, y, screen.Pixel(r.left + x, r.top + y));
  }
  return picture;
}

using platform::ToPixel;

int PixelsIn(const platform::Surface& screen, RECT r, uint32_t pixel) {
  int count = 0;
  for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, screen.Height()); ++y) {
    for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, screen.Width()); ++x)
      count += screen.Pixel(x, y) == pixel;
  }
  return count;
}

RECT ScreenRectOf(HWND hwnd, const EntryRect& r) {
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  return RECT{origin.x + r.left, origin.y + r.top, origin.x + r.right, origin.y + r.bottom};
}

// Every label painted shows its text inside its rectangle: ink (anything but the background, as
// the text is smoothed) on the window's background, or on the highlight when marked. Gives the
// number of labels looked at.
int ExpectLabelsShow(const platform::Surface& screen, HWND hwnd, const std::string& what) {
  HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
  auto* entries = static_cast<FileEntry*>(GlobalLock(hList));
  if (entries == nullptr) {
    ADD_FAILURE() << what << ": no list";
    return 0;
  }
  RECT client;
  GetClientRect(hwnd, &client);
  const uint32_t window = ToPixel(GetSysColor(COLOR_WINDOW));
  const uint32_t highlight = ToPixel(GetSysColor(COLOR_HIGHLIGHT));
  int seen = 0;
  for (int i = GetStateNumber(hwnd, firstVisible); i < GetStateNumber(hwnd, fileCount); ++i) {
    const FileEntry& e = entries[i];
    if (e.labelRect.right <= e.labelRect.left) continue;  // not painted: below the page
    if (e.labelRect.bottom > client.bottom - statusBarHeight) continue;  // under the status bar
    RECT r = ScreenRectOf(hwnd, e.labelRect);
    const int all = (r.right - r.left) * (r.bottom - r.top);
    if (e.selected) {
      int marked = PixelsIn(screen, r, highlight);
      EXPECT_GT(marked, 20) << what << ": " << e.label << " is marked but not highlighted";
      EXPECT_LT(marked + PixelsIn(screen, r, window), all) << what << ": no text on " << e.label;
    } else {
      int ground = PixelsIn(screen, r, window);
      EXPECT_GT(all - ground, 0) << what << ": the label of " << e.label << " shows no text";
      EXPECT_GT(ground, all - ground) << what << ": " << e.label << " on the window's background";
    }
    ++seen;
  }
  GlobalUnlock(hList);
  return seen;
}

// The status bar's text box holds text: dark pixels on its light grey.
void ExpectStatusTextShows(const platform::Surface& screen, HWND hwnd, const std::string& what) {
  RECT client;
  GetClientRect(hwnd, &client);
  POINT origin{0, client.bottom - statusBarHeight};
  ClientToScreen(hwnd, &origin);
  RECT box{origin.x + 10, origin.y + 3, origin.x + client.right - 5,
           origin.y + statusBarHeight - 2};
  int grey = PixelsIn(screen, box, ToPixel(RGB(192, 192, 192)));
  int dark = PixelsIn(screen, box, ToPixel(RGB(0, 0, 0)));
  EXPECT_GT(dark, 30) << what << ": the status bar shows no text";
  EXPECT_GT(grey, dark) << what << ": the status bar's background";
}

TEST(WindowSnapshots, EachViewAndIconSizeOfARealWindowGivesItsOwnPicture) {
  TestDesktop desktop(800, 600);
  MakeFixture(desktop);
  const std::filesystem::path out = OutputPath("KADU_VIEWS_DIR", desktop.TempRoot() / "views");
  std::filesystem::create_directories(out);
  static HWND hwnd;
  Then(desktop, [] {
    SetFixtureAttributes();
    hwnd = openDirectoryWindow("C:\\DEMO", HWND{});
    ASSERT_NE(hwnd, HWND{});
    MoveWindow(hwnd, 20, 20, 560, 400, TRUE);
  });
  const struct {
    UINT command;
    int view;
    const char* name;
  } views[] = {
      {kSysIconDisplay, 1, "icon"}, {kSysListDisplay, 0, "list"}, {kSysFullDisplay, 2, "full"}};
  const char* sizes[4] = {"internal", "actual", "small", "large"};
  std::set<std::vector<uint32_t>> pictures;
  std::vector<std::string> written;
  for (const auto& view : views) {
    for (int kind = 0; kind < 4; ++kind) {
      const std::string file =
          (out / (std::string(view.name) + "-" + sizes[kind] + ".png")).string();
      Then(desktop, [command = view.command, kind] {
        SendMessage(hwnd, WM_SYSCOMMAND, command, 0);
        SendMessage(hwnd, WM_SYSCOMMAND, kSysInternalSmall + kind, 0);
      });
      // The commands post Update Window; the desktop is presented once the program waits.
      Settle(desktop);
      Then(desktop, [&, file, view, kind] {
        EXPECT_EQ(GetStateNumber(hwnd, viewType), view.view);
        EXPECT_EQ(GetStateNumber(hwnd, iconKind), kind);
        // The parent, two folders and six files; the icon view hides the hidden system file,
        // Full Display the parent, and shows the two files of the expanded folder.
        EXPECT_EQ(GetStateNumber(hwnd, fileCount), view.view == 1   ? 8
                                                   : view.view == 0 ? 9
                                                                    : 10)
            << view.name;
        platform::Surface picture = WindowPicture(desktop, hwnd);
        std::string error;
        EXPECT_TRUE(platform::backend::WritePng(picture, file, error)) << error;
        pictures.insert(std::vector<uint32_t>(picture.Data(),
                                              picture.Data() + picture.Width() * picture.Height()));
        written.push_back(file);
        const std::string what = std::string(view.name) + "-" + sizes[kind];
        EXPECT_GE(ExpectLabelsShow(desktop.Screen(), hwnd, what), 3) << what;
        ExpectStatusTextShows(desktop.Screen(), hwnd, what);
        // A marked entry: its label in the highlight, the text in the caption colour.
        HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
        if (auto* entries = static_cast<FileEntry*>(GlobalLock(hList))) {
          entries[GetStateNumber(hwnd, firstVisible) + 1].selected = 1;
          GlobalUnlock(hList);
        }
        InvalidateRect(hwnd, nullptr, TRUE);
      });
      Settle(desktop);
      Then(desktop, [&, view, kind] {
        const std::string what = std::string(view.name) + "-" + sizes[kind] + ", one marked";
        HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
        auto* entries = static_cast<FileEntry*>(GlobalLock(hList));
        ASSERT_NE(entries, nullptr);
        const FileEntry marked = entries[GetStateNumber(hwnd, firstVisible) + 1];
        GlobalUnlock(hList);
        ASSERT_EQ(marked.selected, 1) << what;
        EXPECT_GE(ExpectLabelsShow(desktop.Screen(), hwnd, what), 3) << what;
      });
    }
  }
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  ASSERT_EQ(written.size(), 12u);
  EXPECT_EQ(pictures.size(), 12u);
}

// The desktop as the program starts it, with the root of C: opened from its drive icon and the
// fixture directory opened over it.
TEST(WindowSnapshots, TheStartedDesktopWithOpenDirectoryWindows) {
  TestDesktop desktop;
  MakeFixture(desktop);
  const std::filesystem::path file =
      OutputPath("KADU_DESKTOP_PNG", desktop.TempRoot() / "desktop.png");
  static HWND hwndDrive;
  Then(desktop, [&] {
    SetFixtureAttributes();
    hwndDrive = FindWindow(kHardDriveClass, "C [SYSTEM]");
    ASSERT_NE(hwndDrive, HWND{});
    POINT icon = Centre(hwndDrive);
    desktop.DoubleClick(icon.x, icon.y);
    Then(desktop, [&] {
      HWND hwndRoot = FindWindow(kDirectoryClass, "C: [SYSTEM]");
      ASSERT_NE(hwndRoot, HWND{});
      MoveWindow(hwndRoot, 40, 30, 420, 300, TRUE);
      HWND hwndDemo = openDirectoryWindow("C:\\DEMO", hwndRoot);
      ASSERT_NE(hwndDemo, HWND{});
      MoveWindow(hwndDemo, 300, 160, 600, 420, TRUE);
      Settle(desktop);
      desktop.Snapshot(file.string());
      // The window on top shows its labels and its status bar as a person sees them.
      Then(desktop, [&desktop, hwndDemo] {
        EXPECT_GE(ExpectLabelsShow(desktop.Screen(), hwndDemo, "C:\\DEMO on the desktop"), 6);
        ExpectStatusTextShows(desktop.Screen(), hwndDemo, "C:\\DEMO on the desktop");
      });
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_GT(std::filesystem::file_size(file), 5000u);
}

}  // namespace
