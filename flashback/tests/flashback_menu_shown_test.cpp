// The FlashBack menu as a person opens it from a system menu: its groups and "By Time" read
// from the desktop dump, its items opening what they show, and the history file written at the
// close in the order the menu last left the list.
#include <cstring>

#include "core/program.h"
#include "core/state_block.h"
#include "dirwin/dirwin.h"
#include "flashback/flashback.h"
#include "options/tests/menu_walk.h"
#include "platform/shellapi/spawn.h"
#include "platform/shellapi/tests/exe_builder.h"
#include "shell/shell.h"
#include "shell/tests/program_fixture.h"

namespace {

using namespace kadu_run;
using namespace menu_walk;

std::vector<TraceRecord> DeepestItems(TestDesktop& desktop) {
  std::vector<TraceRecord> menus = OpenMenus(desktop);
  return ItemsAtLevel(menus, OpenLevels(menus) - 1);
}

std::vector<std::string> Texts(const std::vector<TraceRecord>& items) {
  std::vector<std::string> texts;
  for (const TraceRecord& item : items) texts.push_back(item.Get("text"));
  return texts;
}

// The keys of the history file in their order.
std::vector<std::string> SavedKeys(TestDesktop& desktop) {
  std::vector<std::string> keys;
  std::istringstream in(ReadHostFile(desktop.WindowsDirectory() / "kaduflsh.ini"));
  for (std::string line; std::getline(in, line);) {
    size_t equals = line.find('=');
    if (equals != std::string::npos) keys.push_back(line.substr(0, equals));
  }
  return keys;
}

constexpr const char* kTextMenus = "[DefFonts]\nWYSIWYGflash=N\n";

TEST(FlashBackMenuShown, AnEmptyHistoryShowsOnlyAnEmptyByTimeMenu) {
  TestDesktop desktop;
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", kTextMenus);
  Then(desktop, [&desktop] {
    ChooseFromSystemMenu(desktop, hwndMain, {"&FlashBack"}, [&desktop] {
      EXPECT_EQ(Texts(DeepestItems(desktop)), std::vector<std::string>{"By Time"});
      ClickItems(desktop, {"By Time"}, [&desktop] {
        std::vector<TraceRecord> menus = OpenMenus(desktop);
        ASSERT_EQ(OpenLevels(menus), 3);
        EXPECT_TRUE(ItemsAtLevel(menus, 2).empty());
        CloseMenus(desktop, [] {});
      });
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// 100 places on a 480-pixel screen (27 rows a column): "By Time" lists the 54 newest, newest
// first, in two columns; the Places group holds all 100 in two columns, the second growing past
// the screen. Every opening shows the same and leaves no menu or picture behind, pictures
// drawn or not.
TEST(FlashBackMenuShown, AHundredEntriesShowTheFiftyFourNewestByTime) {
  for (bool pictures : {false, true}) {
    SCOPED_TRACE(pictures ? "drawn entries" : "text entries");
    TestDesktop desktop(640, 480);
    if (!pictures) WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", kTextMenus);
    std::string file = "[FlashBack]\n";
    for (int i = 0; i < 100; ++i)
      file += "c:\\p" + std::to_string(i) + "=" + std::to_string(0x100 + i) + " 0\n";
    WriteHostFile(desktop.WindowsDirectory() / "kaduflsh.ini", file);
    static size_t menus, objects;
    static std::function<void(int)> open;
    open = [&desktop, pictures](int opening) {
      ChooseFromSystemMenu(desktop, hwndMain, {"&FlashBack"}, [&desktop, pictures, opening] {
        std::vector<TraceRecord> groups = DeepestItems(desktop);
        ASSERT_EQ(groups.size(), 2u);
        EXPECT_EQ(groups[0].Get("kind").rfind("popup", 0), 0u);
        EXPECT_EQ(groups[1].Get("text"), "By Time");
        if (!pictures) {
          EXPECT_EQ(groups[0].Get("text"), " Places");
        }
        ClickItems(desktop, {"By Time"}, [&desktop, pictures, opening] {
          std::vector<TraceRecord> items = DeepestItems(desktop);
          ASSERT_EQ(items.size(), 54u);
          for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].Get("id"), std::to_string(kSysFirstTimeItem + i));
            EXPECT_EQ(items[i].Get("break"), i == 27 ? "column" : "none") << i;
            EXPECT_EQ(items[i].Get("kind"), pictures ? "bitmap" : "string");
            if (!pictures) {
              EXPECT_EQ(items[i].Get("text"), "Dir c:\\p" + std::to_string(99 - i));
            }
          }
          CloseMenus(desktop, [opening] {
            if (opening == 0) {
              menus = LiveHandles("menu");
              objects = LiveHandles("GDI objects");
              open(1);
            } else {
              EXPECT_EQ(LiveHandles("menu"), menus);
              EXPECT_EQ(LiveHandles("GDI objects"), objects);
            }
          });
        });
      });
    };
    Then(desktop, [] { open(0); });
    EXPECT_EQ(desktop.Run(&WinMain), 0);
  }
}

// A group of more entries than two columns hold breaks once and grows past the screen.
TEST(FlashBackMenuShown, AGroupPastTwoColumnsBreaksOnlyOnce) {
  TestDesktop desktop(640, 480);
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", kTextMenus);
  std::string file = "[FlashBack]\n";
  for (int i = 0; i < 60; ++i)
    file += "c:\\p" + std::to_string(i) + "=" + std::to_string(0x100 + i) + " 0\n";
  WriteHostFile(desktop.WindowsDirectory() / "kaduflsh.ini", file);
  Then(desktop, [&desktop] {
    ChooseFromSystemMenu(desktop, hwndMain, {"&FlashBack", " Places"}, [&desktop] {
      std::vector<TraceRecord> items = DeepestItems(desktop);
      ASSERT_EQ(items.size(), 60u);
      for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].Get("break"), i == 27 ? "column" : "none") << i;
        EXPECT_EQ(items[i].Get("id"), std::to_string(kSysFirstGroupItem + i));
        EXPECT_EQ(items[i].Get("text"), "c:\\p" + std::to_string(59 - i));
      }
      CloseMenus(desktop, [] {});
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// Entries used at the same second: each item, group or "By Time", still names the entry it
// showed when its command comes, though the menu sorted the list by time after numbering the
// groups, and the sort moves entries that compare equal.
TEST(FlashBackMenuShown, EntriesOfOneSecondEachMapBackToTheItemThatShowedThem) {
  TestDesktop desktop;
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", kTextMenus);
  WriteHostFile(desktop.WindowsDirectory() / "kaduflsh.ini",
                "[FlashBack]\nc:\\p0=2 0\nc:\\p1=2 0\nc:\\p2.exe=3 1\nc:\\p3.txt=1 1\n"
                "c:\\p4.txt=2 1\nc:\\p5.txt=3 1\nc:\\p6.exe=3 1\nc:\\p7=3 0\nc:\\p8=2 0\n");
  Then(desktop, [&desktop] {
    ChooseFromSystemMenu(desktop, hwndMain, {"&FlashBack"}, [&desktop] {
      // What each item shows, by its command.
      HMENU hMenu = static_cast<HMENU>(GetStateField(hwndMain, hbkmenu));
      std::vector<std::string> groups, byTime;
      for (int i = 0; i < runfileCount; ++i) {
        char text[256] = "";
        GetMenuString(hMenu, kSysFirstGroupItem + i, text, sizeof text, MF_BYCOMMAND);
        groups.push_back(text);
        GetMenuString(hMenu, kSysFirstTimeItem + i, text, sizeof text, MF_BYCOMMAND);
        byTime.push_back(text);
      }
      CloseMenus(desktop, [groups, byTime] {
        ASSERT_EQ(groups.size(), 9u);
        for (int pass = 0; pass < 2; ++pass) {
          for (size_t i = 0; i < groups.size(); ++i) {
            char path[256];
            int kind = -1;
            ASSERT_TRUE(flashBackItem(static_cast<int>(i), TRUE, path, sizeof path, &kind));
            EXPECT_EQ(path, groups[i]) << "group item " << i;
            ASSERT_TRUE(flashBackItem(static_cast<int>(i), FALSE, path, sizeof path, &kind));
            EXPECT_EQ((kind == kFlashBackPlace ? "Dir " : " ") + std::string(path), byTime[i])
                << "by time item " << i;
          }
        }
      });
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// 130 keys load the first 125. Opening the menu leaves the list in time order, so the close
// writes the 125 newest first and the five past the limit are gone.
TEST(FlashBackMenuShown, AfterTheMenuTheCloseWritesTheNewestFirst) {
  TestDesktop desktop;
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", kTextMenus);
  std::string file = "[FlashBack]\n";
  for (int i = 0; i < 130; ++i)
    file += "c:\\p" + std::to_string(i) + "=" + std::to_string(i + 1) + " 0\n";
  WriteHostFile(desktop.WindowsDirectory() / "kaduflsh.ini", file);
  Then(desktop, [&desktop] {
    EXPECT_EQ(runfileCount, 125);
    ChooseFromSystemMenu(desktop, hwndMain, {"&FlashBack"},
                         [&desktop] { CloseMenus(desktop, [] {}); });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  std::vector<std::string> expected;
  for (int i = 124; i >= 0; --i) expected.push_back("c:\\p" + std::to_string(i));
  EXPECT_EQ(SavedKeys(desktop), expected);
}

// A place chosen from its group opens its window and is recorded again, with the time of now.
// Choosing sorts the list in group order (places first, newest first, then the groups by their
// names), and the close writes the order of the last choice. A place that is gone opens nothing
// and keeps its time. The key spelled C:\DOS in the file is
// the place c:\dos.
TEST(FlashBackMenuShown, APlaceChosenFromItsGroupOpensAndTheCloseWritesGroupOrder) {
  TestDesktop desktop;
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", kTextMenus);
  std::filesystem::create_directories(desktop.DriveRoot('C') / "DOS");
  std::filesystem::create_directories(desktop.DriveRoot('C') / "WORK");
  WriteHostFile(desktop.WindowsDirectory() / "kaduflsh.ini",
                "[FlashBack]\nc:\\tools\\run.bat=50 1\nc:\\work=40 0\nc:\\notes.txt=60 1\n"
                "C:\\DOS=10 0\nc:\\win\\calc.exe=30 1\nc:\\gone=5 0\n");
  const LONG before = static_cast<LONG>(std::time(nullptr));
  Then(desktop, [&desktop] {
    ChooseFromSystemMenu(desktop, hwndMain, {"&FlashBack"}, [&desktop] {
      std::vector<std::string> groups = Texts(DeepestItems(desktop));
      EXPECT_EQ(groups, (std::vector<std::string>{" Places", " DOS Programs", " Other", "Programs",
                                                  "By Time"}));
      ClickItems(desktop, {" Places"}, [&desktop] {
        EXPECT_EQ(Texts(DeepestItems(desktop)),
                  (std::vector<std::string>{"c:\\work", "c:\\dos", "c:\\gone"}));
        ClickItems(desktop, {"c:\\dos"}, [&desktop] {
          EXPECT_NE(FindWindow(kDirectoryClass, "c:\\dos [SYSTEM]"), HWND{});
          // A place that is gone opens nothing and keeps its time.
          ChooseFromSystemMenu(desktop, hwndMain, {"&FlashBack", " Places", "c:\\gone"},
                               [] { EXPECT_EQ(WindowsOfClass(kDirectoryClass).size(), 1u); });
        });
      });
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(SavedKeys(desktop),
            (std::vector<std::string>{"c:\\dos", "c:\\work", "c:\\gone", "c:\\tools\\run.bat",
                                      "c:\\notes.txt", "c:\\win\\calc.exe"}));
  std::string saved = ReadHostFile(desktop.WindowsDirectory() / "kaduflsh.ini");
  LONG renewed = 0;
  ASSERT_EQ(std::sscanf(saved.c_str() + saved.find("c:\\dos=") + 7, "%x", &renewed), 1);
  EXPECT_GE(renewed, before);
  EXPECT_NE(saved.find("c:\\gone=5 0"), std::string::npos);
}

// A name that holds "&" (a DOS name may) is shown whole in the text menus, not with its next
// letter underlined in place of the "&", and its item still opens that place.
TEST(FlashBackMenuShown, ANameWithAnAmpersandIsShownWholeAndOpens) {
  TestDesktop desktop;
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", kTextMenus);
  std::filesystem::create_directories(desktop.DriveRoot('C') / "R&D");
  WriteHostFile(desktop.WindowsDirectory() / "kaduflsh.ini",
                "[FlashBack]\nc:\\r&d=20 0\nc:\\r&d\\plan.txt=10 1\n");
  Then(desktop, [&desktop] {
    ChooseFromSystemMenu(desktop, hwndMain, {"&FlashBack", " Places"}, [&desktop] {
      EXPECT_EQ(Texts(DeepestItems(desktop)), std::vector<std::string>{"c:\\r&&d"});
      CloseMenus(desktop, [&desktop] {
        ChooseFromSystemMenu(desktop, hwndMain, {"&FlashBack", "By Time"}, [&desktop] {
          EXPECT_EQ(Texts(DeepestItems(desktop)),
                    (std::vector<std::string>{"Dir c:\\r&&d", " c:\\r&&d\\plan.txt"}));
          ClickItems(desktop, {"Dir c:\\r&&d"},
                     [] { EXPECT_NE(FindWindow(kDirectoryClass, "c:\\r&d [SYSTEM]"), HWND{}); });
        });
      });
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// A program chosen from "By Time" is launched again through the launcher, in the directory
// of the window whose menu it was chosen from, and its time renewed; an item that is a place
// opens its window.
TEST(FlashBackMenuShown, AProgramChosenByTimeIsLaunchedAgain) {
  TestDesktop desktop;
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", kTextMenus);
  const std::filesystem::path notepad = desktop.WindowsDirectory() / "NOTEPAD.EXE";
  WriteHostFile(notepad, "#!/bin/sh\nexit 0\n");
  std::filesystem::permissions(notepad, std::filesystem::perms::owner_all);
  std::filesystem::create_directories(desktop.DriveRoot('C') / "WORK");
  WriteHostFile(desktop.WindowsDirectory() / "kaduflsh.ini",
                "[FlashBack]\nc:\\work=20 0\nc:\\windows\\notepad.exe=10 1\n");
  platform::shell::SetDryLaunch(true);
  Then(desktop, [&desktop] {
    HWND hwndWork = openDirectoryWindow("C:\\WORK", HWND{});
    ASSERT_NE(hwndWork, HWND{});
    ChooseFromSystemMenu(desktop, hwndWork, {"&FlashBack", "By Time"}, [&desktop, hwndWork] {
      EXPECT_EQ(Texts(DeepestItems(desktop)),
                (std::vector<std::string>{"Dir c:\\work", " c:\\windows\\notepad.exe"}));
      ClickItems(desktop, {" c:\\windows\\notepad.exe"}, [] {
        std::vector<TraceRecord> launches =
            platform::testing::RecordsOf(platform::CapturedTraceLines(), "shellexecute");
        ASSERT_EQ(launches.size(), 1u);
        EXPECT_EQ(launches[0].Get("program"), "C:\\WINDOWS\\NOTEPAD.EXE");
        EXPECT_EQ(launches[0].Get("directory"), "C:\\WORK");
        auto* entries = static_cast<FlashBackEntry*>(GlobalLock(runfiles));
        ASSERT_EQ(runfileCount, 2);
        EXPECT_GT(entries[1].lastUsed, 0x10);  // renewed: "By Time" sorted it second
        EXPECT_EQ(entries[1].kind, kFlashBackLaunch);
        GlobalUnlock(runfiles);
      });
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  platform::shell::SetDryLaunch(false);
}

// The picture of the FlashBack menu in the README: a history of places, programs and
// documents drawn in the FlashBack font, opened "By Time" from a directory window's system menu.
// KADU_FLASHBACK_PNG names the file to write (docs/flashback.png); by default a temporary one.
TEST(FlashBackMenuShown, TheDrawnMenuAsThePictureShowsIt) {
  TestDesktop desktop(800, 600);
  const std::filesystem::path c = desktop.DriveRoot('C');
  const char* named = std::getenv("KADU_FLASHBACK_PNG");
  const std::filesystem::path picture =
      named != nullptr && named[0] != '\0' ? named : desktop.TempRoot() / "flashback.png";
  auto writeBytes = [](const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    WriteHostFile(path, std::string(bytes.begin(), bytes.end()));
  };
  for (const char* folder : {"WORK", "GAMES", "DOCS", "TOOLS"})
    std::filesystem::create_directories(c / folder);
  writeBytes(c / "TOOLS" / "CLOCK.EXE", platform::testing::BuildNe({}, "Clock Of The Desk"));
  writeBytes(c / "TOOLS" / "PAINT.EXE", platform::testing::BuildNe({}, "Paintbrush"));
  WriteHostFile(c / "TOOLS" / "BACKUP.BAT", "@echo off\r\n");
  WriteHostFile(c / "DOCS" / "LETTER.WRI", "Dear...");
  WriteHostFile(desktop.WindowsDirectory() / "REGDB.TXT",
                "REGEDIT\nHKEY_CLASSES_ROOT\\.wri = wrifile\n"
                "HKEY_CLASSES_ROOT\\wrifile = Write Document\n");
  WriteHostFile(desktop.WindowsDirectory() / "kaduflsh.ini",
                "[FlashBack]\nc:\\work=2f5a1c3e 0\nc:\\games=2f5a1c30 0\nc:\\docs=2f5a1c20 0\n"
                "c:\\tools\\clock.exe=2f5a1c3a 1\nc:\\tools\\paint.exe=2f5a1c10 1\n"
                "c:\\tools\\backup.bat=2f5a1c28 1\nc:\\docs\\letter.wri=2f5a1c36 1\n");
  Then(desktop, [&desktop, picture] {
    HWND hwnd = openDirectoryWindow("C:\\WORK", HWND{});
    ASSERT_NE(hwnd, HWND{});
    MoveWindow(hwnd, 40, 30, 420, 300, TRUE);
    ChooseFromSystemMenu(desktop, hwnd, {"&FlashBack", "By Time"}, [&desktop, picture] {
      std::vector<TraceRecord> items = DeepestItems(desktop);
      ASSERT_EQ(items.size(), 7u);
      for (const TraceRecord& item : items) EXPECT_EQ(item.Get("kind"), "bitmap");
      // The groups: places, DOS programs, Windows programs, the documents' type, and By Time.
      std::vector<TraceRecord> groups = ItemsAtLevel(OpenMenus(desktop), 1);
      ASSERT_EQ(groups.size(), 5u);
      EXPECT_EQ(groups[2].Get("text"), "Programs");
      EXPECT_EQ(groups[4].Get("text"), "By Time");
      desktop.Snapshot(picture.string());
      CloseMenus(desktop, [] {});
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_GT(std::filesystem::file_size(picture), 0u);
}

}  // namespace
