// A fresh GDI for each test and a memory DC drawing on a colour bitmap whose pixels the test
// reads back.
#pragma once

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"

namespace platform::gdi {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGdi();
    dc = CreateCompatibleDC(HDC{});
    bitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    oldBitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, GetStockBrush(WHITE_BRUSH));
  }
  void TearDown() override { ResetGdi(); }

  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
  // How many pixels of the rectangle are not white.
  int Inked(const RECT& r) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += At(x, y) != kWhite;
    return n;
  }

  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;
  HDC dc{};
  HBITMAP bitmap{};
  HBITMAP oldBitmap{};
};

}  // namespace platform::gdi
