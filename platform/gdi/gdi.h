// GDI as a 16-bit Windows program calls it: device contexts, pens, brushes, fonts, bitmaps and
// regions, lines and fills, blits, icons and text.
//
// The display is a true-colour device: GetDeviceCaps reports 32 bits per pixel in 1 plane, so
// a bitmap made with the display's planes and bits per pixel keeps every colour exactly.
// Monochrome bitmaps (1 plane, 1 bit) are real two-colour bitmaps and convert the way Windows
// converts them in blits (text and background colours). Only MM_TEXT mapping draws; the other
// modes are stored and reported by SetMapMode and GetMapMode but change nothing else.
//
// Text is Windows-1252, one glyph per byte, drawn from scalable fonts (FreeType) found through
// fontconfig. Glyphs are anti-aliased on colour surfaces and black-or-white on monochrome
// bitmaps. Escapement and orientation are kept in the LOGFONT but text is always horizontal;
// every character set is drawn as Windows-1252.
//
// Results are those of the API: 0 / NULL / FALSE on failure, never an exception.
#pragma once

#include <cstdint>

#include "platform/types.h"

// --- Stock objects (GetStockObject) ---
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int SYSTEM_FIXED_FONT = 16;

// --- GetDeviceCaps indexes ---
constexpr int DRIVERVERSION = 0;
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMBRUSHES = 16;
constexpr int NUMPENS = 18;
constexpr int NUMFONTS = 22;
constexpr int NUMCOLORS = 24;
constexpr int CURVECAPS = 28;
constexpr int LINECAPS = 30;
constexpr int POLYGONALCAPS = 32;
constexpr int TEXTCAPS = 34;
constexpr int CLIPCAPS = 36;
constexpr int RASTERCAPS = 38;
constexpr int ASPECTX = 40;
constexpr int ASPECTY = 42;
constexpr int ASPECTXY = 44;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int SIZEPALETTE = 104;
constexpr int NUMRESERVED = 106;
constexpr int COLORRES = 108;

constexpr int DT_RASDISPLAY = 1;
constexpr int RC_BITBLT = 0x0001;
constexpr int RC_BITMAP64 = 0x0008;
constexpr int RC_GDI20_OUTPUT = 0x0010;
constexpr int RC_BIGFONT = 0x0400;
constexpr int RC_STRETCHBLT = 0x0800;

// --- Raster operations (BitBlt, StretchBlt, PatBlt) ---
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Stretch modes: how StretchBlt combines the source pixels that a shrink drops.
constexpr int BLACKONWHITE = 1;  // AND them (black lines survive), the default
constexpr int WHITEONBLACK = 2;  // OR them
constexpr int COLORONCOLOR = 3;  // drop them
constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
constexpr int STRETCH_ORSCANS = WHITEONBLACK;
constexpr int STRETCH_DELETESCANS = COLORONCOLOR;

// --- Pens and binary raster operations ---
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

constexpr int R2_BLACK = 1;
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

// --- Text ---
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_TWIPS = 6;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_TABSTOP = 0x0080;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_EXTERNALLEADING = 0x0200;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_INTERNAL = 0x1000;
constexpr UINT DT_END_ELLIPSIS = 0x8000;

// --- Fonts ---
constexpr int LF_FACESIZE = 32;
constexpr int LF_FULLFACESIZE = 64;

constexpr int FW_DONTCARE = 0;
constexpr int FW_THIN = 100;
constexpr int FW_EXTRALIGHT = 200;
constexpr int FW_LIGHT = 300;
constexpr int FW_NORMAL = 400;
constexpr int FW_MEDIUM = 500;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;
constexpr int FW_EXTRABOLD = 800;
constexpr int FW_HEAVY = 900;

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE OEM_CHARSET = 255;

constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;

constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;

// tmPitchAndFamily bits. TMPF_FIXED_PITCH set means a variable-pitch font, as in Windows.
constexpr BYTE TMPF_FIXED_PITCH = 0x01;
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;
constexpr BYTE TMPF_DEVICE = 0x08;

constexpr int RASTER_FONTTYPE = 0x0001;
constexpr int DEVICE_FONTTYPE = 0x0002;
constexpr int TRUETYPE_FONTTYPE = 0x0004;

constexpr DWORD NTM_ITALIC = 0x00000001;
constexpr DWORD NTM_BOLD = 0x00000020;
constexpr DWORD NTM_REGULAR = 0x00000040;

struct LOGFONT {
  int lfHeight = 0;  // > 0 cell height, < 0 character (em) height, 0 a 16-pixel cell
  int lfWidth = 0;   // average character width, 0 for the face's own
  int lfEscapement = 0;
  int lfOrientation = 0;
  int lfWeight = 0;  // 0 default (normal), 400 normal, 700 bold
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  char lfFaceName[LF_FACESIZE] = {};
};
using LPLOGFONT = LOGFONT*;

struct TEXTMETRIC {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmWeight = 0;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmFirstChar = 0;
  BYTE tmLastChar = 0;
  BYTE tmDefaultChar = 0;
  BYTE tmBreakChar = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
  int tmOverhang = 0;
  int tmDigitizedAspectX = 0;
  int tmDigitizedAspectY = 0;
};
using LPTEXTMETRIC = TEXTMETRIC*;

struct NEWTEXTMETRIC : TEXTMETRIC {
  DWORD ntmFlags = 0;
  UINT ntmSizeEM = 0;
  UINT ntmCellHeight = 0;
  UINT ntmAvgWidth = 0;
};

struct ENUMLOGFONT {
  LOGFONT elfLogFont;
  char elfFullName[LF_FULLFACESIZE] = {};
  char elfStyle[LF_FACESIZE] = {};
};

// Called once per family; a return of 0 stops the enumeration.
using FONTENUMPROC = int (*)(const ENUMLOGFONT* lpelf, const NEWTEXTMETRIC* lpntm, int fontType,
                             LPARAM lParam);

struct BITMAP {
  int bmType = 0;
  int bmWidth = 0;
  int bmHeight = 0;
  int bmWidthBytes = 0;  // bytes per row, rounded up to a 16-bit word
  BYTE bmPlanes = 0;
  BYTE bmBitsPixel = 0;
  void* bmBits = nullptr;
};

struct LOGPEN {
  UINT lopnStyle = 0;
  POINT lopnWidth;
  COLORREF lopnColor = 0;
};

constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;

struct LOGBRUSH {
  UINT lbStyle = 0;
  COLORREF lbColor = 0;
  int lbHatch = 0;
};

// --- Regions ---
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// --- Objects ---
// Stock objects are never freed: DeleteObject on one returns TRUE and changes nothing, as in
// Windows. DeleteObject fails (FALSE) for unknown or freed handles, for a handle of another
// kind than the overload names, and for an object still selected in a device context.
HGDIOBJ GetStockObject(int object);
// Typed forms of GetStockObject (the stock object must be of that kind, else 0).
HBRUSH GetStockBrush(int object);
HPEN GetStockPen(int object);
HFONT GetStockFont(int object);

// Each returns the object of that kind that was selected before, or 0 on failure. A bitmap can
// be selected only into a memory DC and only into one DC at a time.
HPEN SelectObject(HDC hdc, HPEN hPen);
HBRUSH SelectObject(HDC hdc, HBRUSH hBrush);
HFONT SelectObject(HDC hdc, HFONT hFont);
HBITMAP SelectObject(HDC hdc, HBITMAP hBitmap);
int SelectObject(HDC hdc, HRGN hRgn);  // as SelectClipRgn: the region type, ERROR on failure
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hObject);

BOOL DeleteObject(HGDIOBJ hObject);
BOOL DeleteObject(HPEN hPen);
BOOL DeleteObject(HBRUSH hBrush);
BOOL DeleteObject(HFONT hFont);
BOOL DeleteObject(HBITMAP hBitmap);
BOOL DeleteObject(HRGN hRgn);

// Copies the object's record (BITMAP, LOGPEN, LOGBRUSH, LOGFONT) into lpObject, at most
// cbBuffer bytes; returns the bytes copied, 0 on failure. lpObject nullptr: the size needed.
int GetObject(HGDIOBJ hObject, int cbBuffer, void* lpObject);
int GetObject(HBITMAP hBitmap, int cbBuffer, void* lpObject);
int GetObject(HPEN hPen, int cbBuffer, void* lpObject);
int GetObject(HBRUSH hBrush, int cbBuffer, void* lpObject);
int GetObject(HFONT hFont, int cbBuffer, void* lpObject);

HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* lpLogPen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lpLogBrush);

// --- Device contexts ---
// Only the display exists: driver "DISPLAY" (any case), or a null driver with device "DISPLAY".
HDC CreateDC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void* lpInitData);
HDC CreateIC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void* lpInitData);
// A memory DC with a 1x1 monochrome bitmap selected, as Windows makes one. hdc may be 0.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);  // fails for DCs that USER hands out (GetDC, BeginPaint)
int GetDeviceCaps(HDC hdc, int index);
int SaveDC(HDC hdc);                   // the new save level, 0 on failure
BOOL RestoreDC(HDC hdc, int savedDC);  // a level, or -1 for the latest
int SetMapMode(HDC hdc, int mode);     // the previous mode; only MM_TEXT draws
int GetMapMode(HDC hdc);
DWORD SetWindowOrg(HDC hdc, int x, int y);  // previous origin as MAKELONG(x, y)
DWORD GetWindowOrg(HDC hdc);
DWORD SetViewportOrg(HDC hdc, int x, int y);
DWORD GetViewportOrg(HDC hdc);
DWORD GetDCOrg(HDC hdc);  // the DC's (0,0) in screen coordinates
BOOL DPtoLP(HDC hdc, POINT* lpPoints, int count);
BOOL LPtoDP(HDC hdc, POINT* lpPoints, int count);

// --- Bitmaps and blits ---
// planes x bitsPerPixel must be 1 (monochrome), 4, 8, 24 or 32; bits (rows top down, each
// rounded up to a 16-bit word) may be given for 1, 24 and 32 bits per pixel. Colour bitmaps
// keep 32-bit pixels whatever depth they report.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* lpBits);
HBITMAP CreateBitmapIndirect(const BITMAP* lpBitmap);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);  // the format of hdc's bitmap
LONG SetBitmapBits(HBITMAP hBitmap, DWORD cbBits, const void* lpBits);
LONG GetBitmapBits(HBITMAP hBitmap, LONG cbBuffer, void* lpBits);

BOOL BitBlt(HDC hdcDest, int x, int y, int width, int height, HDC hdcSrc, int xSrc, int ySrc,
            DWORD rop);
BOOL StretchBlt(HDC hdcDest, int x, int y, int width, int height, HDC hdcSrc, int xSrc, int ySrc,
                int widthSrc, int heightSrc, DWORD rop);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);

// --- Pixels, lines and shapes ---
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);  // the colour set, CLR_INVALID outside
COLORREF GetPixel(HDC hdc, int x, int y);                  // CLR_INVALID outside the clip
DWORD MoveTo(HDC hdc, int x, int y);                       // previous position MAKELONG(x, y)
BOOL MoveToEx(HDC hdc, int x, int y, POINT* lpPrevious);
DWORD GetCurrentPosition(HDC hdc);
// Draws from the current position up to, not including, (x, y), and moves there.
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* lpPoints, int count);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
int SetROP2(HDC hdc, int mode);  // the previous mode, 0 on failure
int GetROP2(HDC hdc);

int FillRect(HDC hdc, const RECT* lpRect, HBRUSH hBrush);
int FrameRect(HDC hdc, const RECT* lpRect, HBRUSH hBrush);
void InvertRect(HDC hdc, const RECT* lpRect);

// Draws the icon at its own size with its mask (transparent and inverting pixels).
BOOL DrawIcon(HDC hdc, int x, int y, HICON hIcon);

// --- Regions and clipping ---
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* lpRect);
void SetRectRgn(HRGN hRgn, int left, int top, int right, int bottom);
int CombineRgn(HRGN hDest, HRGN hSrc1, HRGN hSrc2, int mode);  // the result's type or ERROR
int OffsetRgn(HRGN hRgn, int dx, int dy);
BOOL EqualRgn(HRGN hRgn1, HRGN hRgn2);
BOOL PtInRegion(HRGN hRgn, int x, int y);
BOOL RectInRegion(HRGN hRgn, const RECT* lpRect);
int GetRgnBox(HRGN hRgn, RECT* lpRect);
BOOL FillRgn(HDC hdc, HRGN hRgn, HBRUSH hBrush);
BOOL PaintRgn(HDC hdc, HRGN hRgn);  // with the selected brush
// The DC's own clip region, in logical coordinates, always within what USER lets it draw on.
int SelectClipRgn(HDC hdc, HRGN hRgn);  // hRgn 0 removes it
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int GetClipBox(HDC hdc, RECT* lpRect);  // logical coordinates
BOOL PtVisible(HDC hdc, int x, int y);
BOOL RectVisible(HDC hdc, const RECT* lpRect);

// --- Text ---
COLORREF SetTextColor(HDC hdc, COLORREF color);  // previous colour, CLR_INVALID on failure
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);  // previous mode, 0 on failure
int GetBkMode(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);

// Text is Windows-1252; count -1 (where allowed) means up to the terminating zero.
BOOL TextOut(HDC hdc, int x, int y, LPCSTR lpString, int count);
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* lpRect, LPCSTR lpString,
                UINT count, const int* lpDx);
// Returns the height of the text drawn (or measured with DT_CALCRECT, which sets the rectangle's
// right and bottom and draws nothing); 0 on failure. DT_VCENTER and DT_BOTTOM apply to
// DT_SINGLELINE text; the DC's text alignment does not apply.
int DrawText(HDC hdc, LPCSTR lpString, int count, RECT* lpRect, UINT format);
DWORD GetTextExtent(HDC hdc, LPCSTR lpString, int count);  // MAKELONG(width, height)
BOOL GetTextExtentPoint(HDC hdc, LPCSTR lpString, int count, SIZE* lpSize);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* lpMetrics);
int GetTextFace(HDC hdc, int count, LPSTR lpFaceName);  // characters copied, 0 on failure
BOOL GetCharWidth(HDC hdc, UINT firstChar, UINT lastChar, int* lpBuffer);

// --- Fonts ---
// Any face name gives a font: one that is not installed resolves to the installed face that
// matches it best ("Arial" to its metric-compatible face). Bold and italic are synthesised when
// the family has no such face.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outputPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR lpszFace);
HFONT CreateFontIndirect(const LOGFONT* lpLogFont);
// Calls proc once per installed scalable family (lpszFamily nullptr), or once per style of
// the named family; returns the last value proc returned (0 when it stopped the enumeration,
// and 1 when there was nothing to enumerate).
int EnumFontFamilies(HDC hdc, LPCSTR lpszFamily, FONTENUMPROC proc, LPARAM lParam);
