/*
 * Turns message box styles, answers and beep codes into names, and answer names back into codes,
 * from constant tables and switches with no state. A style is cut into fields by masks: the button
 * field picks a row of kButtonSets, from which BoxOffersAnswer checks an answer and
 * CautiousAnswer, through it, picks one. Unlisted styles, answers and beeps still get a name
 * rather than an error.
 */
#include "platform/backend/message_box_codes.h"

#include <array>
#include <cstdio>
#include <initializer_list>

namespace platform::backend {
namespace {

// Style 0x24 splits into buttons 4 (yes-no) and icon 0x20 (question); higher bits are ignored.
constexpr UINT kButtonMask = 0x000F;
constexpr UINT kIconMask = 0x00F0;

struct ButtonSet {
  std::string_view name;
  std::array<int, 3> answers;  // 0 after the last
};

// Indexed by the low four bits of the style: MB_OK, MB_OKCANCEL, MB_ABORTRETRYIGNORE,
// MB_YESNOCANCEL, MB_YESNO, MB_RETRYCANCEL.
const std::array<ButtonSet, 6> kButtonSets = {{
    {"ok", {kIdOk}},
    {"ok-cancel", {kIdOk, kIdCancel}},
    {"abort-retry-ignore", {kIdAbort, kIdRetry, kIdIgnore}},
    {"yes-no-cancel", {kIdYes, kIdNo, kIdCancel}},
    {"yes-no", {kIdYes, kIdNo}},
    {"retry-cancel", {kIdRetry, kIdCancel}},
}};

// An index past the table, such as 7, is treated as the OK box, though ButtonsName calls it
// unknown.
const ButtonSet& SetOf(UINT style) {
  UINT index = style & kButtonMask;
  return kButtonSets[index < kButtonSets.size() ? index : 0];
}

// Indexed by answer code, so the order must follow kIdOk to kIdNo; slot 0 only fills the gap, and
// ParseAnswerName starts after it.
constexpr std::array<std::string_view, 8> kAnswerNames = {"",      "OK",     "Cancel", "Abort",
                                                          "Retry", "Ignore", "Yes",    "No"};

// Folds ASCII letters only, so the locale has no effect.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string Hex(unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%04X", value);
  return buffer;
}

}  // namespace

std::string_view ButtonsName(UINT style) {
  UINT index = style & kButtonMask;
  return index < kButtonSets.size() ? kButtonSets[index].name : "unknown";
}

std::string_view IconName(UINT style) {
  switch (style & kIconMask) {
    case 0x00: return "none";
    case 0x10: return "stop";
    case 0x20: return "question";
    case 0x30: return "exclamation";
    case 0x40: return "information";
    default: return "unknown";
  }
}

std::string AnswerName(int answer) {
  if (answer >= kIdOk && answer <= kIdNo) return std::string(kAnswerNames[answer]);
  return std::to_string(answer);
}

std::optional<int> ParseAnswerName(std::string_view name) {
  for (int id = kIdOk; id <= kIdNo; ++id) {
    if (EqualNoCase(name, kAnswerNames[id])) return id;
  }
  return std::nullopt;
}

std::string BeepName(UINT type) {
  // The whole value is matched, with no mask: 0x11 is not stop but gives 0x0011.
  switch (type) {
    case kBeepDefault: return "default";
    case kBeepStop: return "stop";
    case kBeepQuestion: return "question";
    case kBeepExclamation: return "exclamation";
    case kBeepInformation: return "information";
    case kBeepSpeaker: return "speaker";
    default: return Hex(type);
  }
}

bool BoxOffersAnswer(UINT style, int answer) {
  for (int offered : SetOf(style).answers) {
    if (offered != 0 && offered == answer) return true;
  }
  return false;
}

int CautiousAnswer(UINT style) {
  // The order is the priority: yes-no-cancel gives Cancel, yes-no gives No, abort-retry-ignore
  // gives Abort.
  for (int answer : {int{kIdCancel}, int{kIdNo}, int{kIdAbort}}) {
    if (BoxOffersAnswer(style, answer)) return answer;
  }
  return kIdOk;
}

}  // namespace platform::backend
