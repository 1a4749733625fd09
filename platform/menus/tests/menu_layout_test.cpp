// Popup geometry over fixed-width metrics: columns from menu breaks, item sizes, placement.
#include "platform/menus/menu_layout.h"

#include <gtest/gtest.h>

namespace platform::menus {
namespace {

// Eight pixels per byte make the expected positions easy to work out by hand: "Exit" measures 32.
// Only bitmap handle 7 has a size; other handles give an empty SIZE.
MenuMetrics FixedMetrics() {
  MenuMetrics m;
  m.textHeight = 16;
  m.aveCharWidth = 8;
  m.textWidth = [](std::string_view s) { return static_cast<int>(s.size()) * 8; };
  m.bitmapSize = [](HBITMAP h) { return static_cast<WORD>(h) == 7 ? SIZE{40, 24} : SIZE{}; };
  return m;
}

MenuItem Text(UINT id, const char* text, UINT flags = 0) {
  MenuItem item;
  item.flags = flags;
  item.id = id;
  item.text = text;
  return item;
}

MenuItem Separator() {
  MenuItem item;
  item.flags = MF_SEPARATOR;
  return item;
}

TEST(MenuLayout, OneColumnStacksItemsInsideTheFrame) {
  Menu menu;
  menu.items = {Text(1, "&Open"), Separator(), Text(2, "E&xit\tAlt+F4")};
  PopupLayout layout = LayoutPopup(menu, FixedMetrics());
  ASSERT_EQ(layout.items.size(), 3u);
  ASSERT_EQ(layout.columns.size(), 1u);
  EXPECT_EQ(layout.items[0].top, kFrameTop);
  // A text row is the text height of 16 plus one pixel.
  EXPECT_EQ(layout.items[0].bottom - layout.items[0].top, 17);
  EXPECT_EQ(layout.items[1].bottom - layout.items[1].top, 8);  // a separator is half a row
  EXPECT_EQ(layout.items[2].top, layout.items[1].bottom);
  // Every item spans the column; the accelerator column follows the widest text ("Exit").
  EXPECT_EQ(layout.items[0].left, kFrameLeft);
  EXPECT_EQ(layout.items[0].right, layout.items[2].right);
  // Neither the ampersand nor the accelerator counts towards the text width: "E&xit" has five
  // characters but measures 4 * 8 = 32. A further 16 separates the text from the accelerators.
  EXPECT_EQ(layout.columns[0].accelX, kFrameLeft + layout.checkMargin + 4 * 8 + 16);
  EXPECT_EQ(layout.width, layout.items[0].right + kFrameRight);
  EXPECT_EQ(layout.height, layout.items[2].bottom + kFrameBottom);
}

TEST(MenuLayout, MenuBreakStartsAColumnToTheRightAtTheTop) {
  Menu menu;
  menu.items = {Text(1, "One"), Text(2, "Two"), Text(3, "Three", MF_MENUBREAK), Text(4, "Four"),
                Text(5, "Five", MF_MENUBARBREAK)};
  PopupLayout layout = LayoutPopup(menu, FixedMetrics());
  ASSERT_EQ(layout.columns.size(), 3u);
  // columnOf runs parallel to items. The flags on items 2 and 4 open columns 1 and 2, and an item
  // without a flag stays in the column of the one before it.
  EXPECT_EQ(layout.columnOf, (std::vector<int>{0, 0, 1, 1, 2}));
  // The broken item heads the second column, level with the first item, right of column one.
  EXPECT_EQ(layout.items[2].top, layout.items[0].top);
  EXPECT_GE(layout.items[2].left, layout.items[0].right);
  EXPECT_EQ(layout.items[3].top, layout.items[2].bottom);
  // A bar break leaves room for its line.
  EXPECT_FALSE(layout.columns[1].barBreak);
  EXPECT_TRUE(layout.columns[2].barBreak);
  EXPECT_EQ(layout.columns[2].left, layout.items[3].right + kBarBreakWidth);
  EXPECT_EQ(layout.items[4].top, kFrameTop);
  // The popup is as tall as its tallest column.
  EXPECT_EQ(layout.height, layout.items[1].bottom + kFrameBottom);
  // The point in the second column finds the broken item.
  EXPECT_EQ(ItemAt(layout, {layout.items[2].left + 1, layout.items[2].top + 1}), 2);
  // The origin lies in the popup's frame, outside the items, which gives -1.
  EXPECT_EQ(ItemAt(layout, {0, 0}), -1);
}

// Two break flags give two columns here, not three, because a break on item 0 has no earlier
// column to end. An empty column there would also push the first item away from kFrameLeft.
TEST(MenuLayout, BreakOnTheFirstItemMakesNoEmptyColumn) {
  Menu menu;
  menu.items = {Text(1, "A", MF_MENUBREAK), Text(2, "B"), Text(3, "C", MF_MENUBREAK)};
  PopupLayout layout = LayoutPopup(menu, FixedMetrics());
  EXPECT_EQ(layout.columns.size(), 2u);
  EXPECT_EQ(layout.items[0].left, kFrameLeft);
}

TEST(MenuLayout, BitmapItemTakesTheBitmapsSize) {
  Menu menu;
  MenuItem picture;
  picture.flags = MF_BITMAP;
  picture.bitmap = static_cast<HBITMAP>(7);
  menu.items = {picture, Text(1, "x")};
  PopupLayout layout = LayoutPopup(menu, FixedMetrics());
  // A bitmap row is exactly as high as its bitmap, without the extra pixel of a text row.
  EXPECT_EQ(layout.items[0].bottom - layout.items[0].top, 24);
  // The widest content sets the column width: 40 from the bitmap beats 8 from "x".
  EXPECT_EQ(layout.columns[0].width, layout.checkMargin + 40 + layout.rightMargin);
}

TEST(MenuLayout, MnemonicsAndTabs) {
  EXPECT_EQ(MnemonicOf("E&xit\tAlt+X"), 'X');
  // A doubled ampersand is a literal one, so the search passes over the pair and takes the letter
  // after the next single ampersand, in upper case.
  EXPECT_EQ(MnemonicOf("Save && &quit"), 'Q');
  EXPECT_EQ(MnemonicOf("No mnemonic&"), 0);
  EXPECT_EQ(MnemonicOf("&\xe9t\xe9"), '\xc9');  // Windows-1252 letters upper-case too
  DrawnText drawn = StripMnemonic("Save && &quit");
  EXPECT_EQ(drawn.text, "Save & quit");
  // The index counts in the stripped text: "Save & " is seven characters, so the q is at 7,
  // although it is at 9 in the source string.
  EXPECT_EQ(drawn.mnemonicIndex, 7);
  ItemTexts texts = SplitItemText("&Close\tAlt+F4");
  EXPECT_EQ(texts.text, "&Close");
  EXPECT_EQ(texts.accel, "Alt+F4");
}

TEST(MenuLayout, PlacementKeepsPopupsOnTheScreen) {
  const SIZE screen{640, 480};
  struct Case {
    const char* name;
    RECT got;
    RECT want;
  };
  // Each want is left, top, right, bottom. Pushed left: 600 + 80 passes 640, so left becomes 640 -
  // 80 = 560. A popup taller than the screen keeps its top at 0 and runs off the bottom. Above an
  // icon: 462 + 60 passes 480, so the popup ends at the icon's top, 430. A submenu starts one
  // pixel above its item and overlaps the parent by two: left 98 against the parent's right edge
  // of 100, or right 502 against its left edge of 500.
  const Case cases[] = {
      {"left aligned",
       PlaceAtPoint({100, 50}, Align::kLeft, {80, 60}, screen),
       {100, 50, 180, 110}},
      {"right aligned",
       PlaceAtPoint({100, 50}, Align::kRight, {80, 60}, screen),
       {20, 50, 100, 110}},
      {"centred", PlaceAtPoint({100, 50}, Align::kCenter, {80, 60}, screen), {60, 50, 140, 110}},
      {"pushed left", PlaceAtPoint({600, 50}, Align::kLeft, {80, 60}, screen), {560, 50, 640, 110}},
      {"pushed up", PlaceAtPoint({10, 450}, Align::kLeft, {80, 60}, screen), {10, 420, 90, 480}},
      {"taller than the screen",
       PlaceAtPoint({10, 300}, Align::kLeft, {80, 900}, screen),
       {10, 0, 90, 900}},
      {"below the box", PlaceByAnchor({10, 10, 30, 28}, {80, 60}, screen), {10, 28, 90, 88}},
      {"above an icon",
       PlaceByAnchor({300, 430, 332, 462}, {80, 60}, screen),
       {300, 370, 380, 430}},
      {"submenu on the right",
       PlaceSubmenu({10, 10, 100, 200}, {11, 50, 98, 67}, {80, 60}, screen),
       {98, 49, 178, 109}},
      {"submenu on the left",
       PlaceSubmenu({500, 10, 600, 200}, {501, 50, 598, 67}, {80, 60}, screen),
       {422, 49, 502, 109}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got.left, c.want.left);
    EXPECT_EQ(c.got.top, c.want.top);
    EXPECT_EQ(c.got.right, c.want.right);
    EXPECT_EQ(c.got.bottom, c.want.bottom);
  }
}

}  // namespace
}  // namespace platform::menus
