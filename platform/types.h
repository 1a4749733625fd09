// The basic types of the 16-bit Windows API as the program sees them: integer widths, handles,
// points and rectangles, and the packing macros for message parameters.
//
// Every handle is 16 bits wide because the program keeps handles in 16-bit words of its state
// blocks. Each kind of handle is its own type, so a window can never be passed as a menu; 0 is
// "none", and static_cast converts to and from WORD explicitly.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using UINT = uint16_t;
using BOOL = int;
using WPARAM = uint16_t;
using LPARAM = intptr_t;  // wide enough for the messages that carry a pointer
using LRESULT = intptr_t;
using COLORREF = DWORD;
using ATOM = WORD;

using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

enum class HWND : uint16_t {};
enum class HMENU : uint16_t {};
enum class HDC : uint16_t {};
enum class HGDIOBJ : uint16_t {};  // any GDI object, for DeleteObject and GetStockObject
enum class HBITMAP : uint16_t {};
enum class HPEN : uint16_t {};
enum class HBRUSH : uint16_t {};
enum class HFONT : uint16_t {};
enum class HRGN : uint16_t {};
enum class HICON : uint16_t {};
enum class HCURSOR : uint16_t {};
enum class HGLOBAL : uint16_t {};
enum class HINSTANCE : uint16_t {};
enum class HACCEL : uint16_t {};
using HMODULE = HINSTANCE;
using HDROP = HGLOBAL;  // a drop block is a global memory block the sender filled
using HFILE = int;      // a DOS file handle; HFILE_ERROR on failure
enum class HKEY : uint32_t {};

constexpr HFILE HFILE_ERROR = -1;

// Every GDI object converts to HGDIOBJ, as every one of them may be selected or deleted.
constexpr HGDIOBJ ToGdiObj(HBITMAP h) {
  return static_cast<HGDIOBJ>(static_cast<WORD>(h));
}
constexpr HGDIOBJ ToGdiObj(HPEN h) {
  return static_cast<HGDIOBJ>(static_cast<WORD>(h));
}
constexpr HGDIOBJ ToGdiObj(HBRUSH h) {
  return static_cast<HGDIOBJ>(static_cast<WORD>(h));
}
constexpr HGDIOBJ ToGdiObj(HFONT h) {
  return static_cast<HGDIOBJ>(static_cast<WORD>(h));
}
constexpr HGDIOBJ ToGdiObj(HRGN h) {
  return static_cast<HGDIOBJ>(static_cast<WORD>(h));
}

struct POINT {
  int x = 0;
  int y = 0;
};

struct RECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct SIZE {
  int cx = 0;
  int cy = 0;
};

using LPRECT = RECT*;
using LPPOINT = POINT*;

constexpr WORD LOWORD(uint64_t v) {
  return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(uint64_t v) {
  return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr BYTE LOBYTE(WORD v) {
  return static_cast<BYTE>(v & 0xFF);
}
constexpr BYTE HIBYTE(WORD v) {
  return static_cast<BYTE>(v >> 8);
}
constexpr LONG MAKELONG(WORD low, WORD high) {
  return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
  return static_cast<LPARAM>(MAKELONG(low, high));
}
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
         (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
  return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
  return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
  return static_cast<BYTE>((c >> 16) & 0xFF);
}

// A resource named by number instead of by string, as MAKEINTRESOURCE makes it.
inline LPCSTR MAKEINTRESOURCE(WORD id) {
  return reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
  return reinterpret_cast<uintptr_t>(name) <= 0xFFFF;
}

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
using FARPROC = void (*)();
