// The published codes of message boxes and beeps, with the names the trace and the headless
// script use for them: button sets, icons, answers (IDOK...), and MessageBeep kinds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace platform::backend {

// Answers, as MessageBox returns them.
enum : int { kIdOk = 1, kIdCancel, kIdAbort, kIdRetry, kIdIgnore, kIdYes, kIdNo };

// Beep kinds, as MessageBeep takes them (the icon flags, 0 for the default, 0xFFFF the speaker).
enum : UINT {
  kBeepDefault = 0,
  kBeepStop = 0x10,
  kBeepQuestion = 0x20,
  kBeepExclamation = 0x30,
  kBeepInformation = 0x40,
  kBeepSpeaker = 0xFFFF
};

std::string_view ButtonsName(UINT style);                   // "ok", "ok-cancel", "yes-no"...
std::string_view IconName(UINT style);                      // "none", "stop", "question"...
std::string AnswerName(int answer);                         // "OK", "Yes"...; a number when unknown
std::optional<int> ParseAnswerName(std::string_view name);  // case-insensitive
std::string BeepName(UINT type);  // "stop", "speaker"...; hex when unknown

// Whether a box of this style has a button that gives the answer.
bool BoxOffersAnswer(UINT style, int answer);
// What Esc, or the most cautious button, gives: Cancel, else No, else Abort, else OK.
int CautiousAnswer(UINT style);

}  // namespace platform::backend
