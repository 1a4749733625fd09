// The text of a single-line edit control apart from its window: the characters, the
// selection (an anchor and the caret), the length limit and the case conversion of typed text.
// Nothing here draws or sends messages, so every editing rule is testable as plain logic; the
// edit control's procedure (edit_control.cpp) turns keys and mouse clicks into these calls.
//
// Positions are character indexes 0..length. The selection runs between the anchor and the
// caret, in either order; an empty selection is just the caret.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace platform::dialogs {

enum class EditCase { kKeep, kLower, kUpper };

class EditModel {
 public:
  const std::string& Text() const { return text_; }
  size_t Length() const { return text_.size(); }
  size_t Caret() const { return caret_; }
  size_t Anchor() const { return anchor_; }
  size_t SelStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  size_t SelEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
  bool HasSelection() const { return anchor_ != caret_; }

  size_t Limit() const { return limit_; }
  // 0 gives the largest limit. Text already longer stays; only typing is stopped.
  void SetLimit(size_t limit);
  void SetCase(EditCase c) { case_ = c; }
  EditCase Case() const { return case_; }

  // Replaces the whole text as WM_SETTEXT does: no limit, no case conversion, the caret at
  // the start.
  void SetText(std::string_view text);

  // Replaces the selection with the text as typed: converted to the control's case and cut at
  // the limit. Returns false when something had to be cut (the control beeps). A zero byte
  // ends the text.
  bool ReplaceSelection(std::string_view text);
  // One typed character; false (and no change) when the limit is reached.
  bool TypeChar(char c);
  // Backspace: the selection, else the character before the caret. False when nothing went.
  bool Backspace();
  // Delete: the selection, else the character after the caret.
  bool DeleteForward();

  // Selection as EM_SETSEL gives it: positions past the end mean the end; a start of -1
  // removes the selection and leaves the caret where it is.
  void SetSelection(long start, long end);
  // Caret moves. With extend the anchor stays (Shift held), otherwise the selection collapses.
  void MoveTo(size_t position, bool extend);
  void MoveLeft(bool extend);
  void MoveRight(bool extend);
  void MoveWordLeft(bool extend);
  void MoveWordRight(bool extend);
  void Home(bool extend) { MoveTo(0, extend); }
  void End(bool extend) { MoveTo(text_.size(), extend); }

  std::string SelectedText() const { return text_.substr(SelStart(), SelEnd() - SelStart()); }

 private:
  char Convert(char c) const;

  std::string text_;
  size_t caret_ = 0;
  size_t anchor_ = 0;
  size_t limit_ = 30000;
  EditCase case_ = EditCase::kKeep;
};

}  // namespace platform::dialogs
