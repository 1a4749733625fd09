// The accelerator template: what a program registers as an accelerators resource (an array
// of ACCEL records; see resources.h), and LoadAccelerators reads.
//
// A record with FVIRTKEY matches a key press (WM_KEYDOWN / WM_SYSKEYDOWN) of the virtual key
// `key`, with exactly the Shift, Ctrl and Alt keys that its flags name held down. A record
// without FVIRTKEY matches the character `key` (WM_CHAR, or WM_SYSCHAR when FALT is set), as
// typed: Alt with the character "/" is { FALT, '/', id }.
#pragma once

#include "platform/types.h"

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fFlags = 0;
  WORD key = 0;
  WORD cmd = 0;
};
