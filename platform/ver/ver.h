// VER as a 16-bit Windows program calls it: the version information of a file. NE and PE
// programs carry it as their RT_VERSION resource; this system's own program file (an ELF
// executable) carries it in a note section that the build writes (see version_note.h).
#pragma once

#include "platform/types.h"

struct VS_FIXEDFILEINFO {
  DWORD dwSignature;  // 0xFEEF04BD
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;  // major << 16 | minor
  DWORD dwFileVersionLS;  // patch << 16 | build
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
};

constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;
constexpr DWORD VS_FFI_STRUCVERSION = 0x00010000;
constexpr DWORD VFT_APP = 1;

// The size of the file's version information, 0 when it has none or cannot be read.
// *lpdwHandle is set to 0.
DWORD GetFileVersionInfoSize(LPCSTR lpstrFilename, DWORD* lpdwHandle);

// Copies the version information (at most dwLen bytes) into lpData; FALSE when there is none.
BOOL GetFileVersionInfo(LPCSTR lpstrFilename, DWORD dwHandle, DWORD dwLen, void* lpData);

// A value of the version information that GetFileVersionInfo copied. "\\" gives the
// VS_FIXEDFILEINFO. FALSE for anything the block does not hold.
BOOL VerQueryValue(const void* pBlock, LPCSTR lpSubBlock, void** lplpBuffer, UINT* puLen);
