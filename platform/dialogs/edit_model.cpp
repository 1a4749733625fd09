/*
 * Edits one line of text in text_ while keeping caret_ and anchor_ inside it. Typed characters,
 * and Backspace or DeleteForward over a selection, go through ReplaceSelection, which cuts,
 * converts and splices the text and then collapses the selection. The relative moves work out a
 * target and hand it to MoveTo, which clamps it to the length and decides whether the anchor
 * follows.
 */
#include "platform/dialogs/edit_model.h"

#include <algorithm>

#include "platform/dialogs/dialogs.h"
#include "platform/kernel/kernel.h"

namespace platform::dialogs {
namespace {

bool IsWordChar(char c) {
  return c != ' ' && c != '\t' && c != '\\' && c != '.' && c != ',' && c != ';' && c != ':';
}

}  // namespace

void EditModel::SetLimit(size_t limit) {
  limit_ = (limit == 0 || limit > kEditMaxLimit) ? static_cast<size_t>(kEditMaxLimit) : limit;
}

void EditModel::SetText(std::string_view text) {
  size_t zero = text.find('\0');
  if (zero != std::string_view::npos) text = text.substr(0, zero);
  text_.assign(text);
  // The old positions could lie past the end of a shorter text.
  caret_ = anchor_ = 0;
}

char EditModel::Convert(char c) const {
  switch (case_) {
    case EditCase::kLower: return AnsiLower(c);
    case EditCase::kUpper: return AnsiUpper(c);
    case EditCase::kKeep: break;
  }
  return c;
}

bool EditModel::ReplaceSelection(std::string_view text) {
  size_t zero = text.find('\0');
  if (zero != std::string_view::npos) text = text.substr(0, zero);
  size_t start = SelStart();
  // The selected text frees its own room: with 10 characters, 4 of them selected and a limit of 8,
  // kept is 6 and 2 more may enter. Text already over the limit gives room 0 instead of an
  // unsigned wrap.
  size_t kept = text_.size() - (SelEnd() - start);
  size_t room = kept < limit_ ? limit_ - kept : 0;
  bool fits = text.size() <= room;
  std::string inserted(text.substr(0, fits ? text.size() : room));
  for (char& c : inserted) c = Convert(c);
  // Must run before the caret moves, since SelEnd() is derived from the old caret and anchor.
  text_.replace(start, SelEnd() - start, inserted);
  caret_ = anchor_ = start + inserted.size();
  return fits;
}

bool EditModel::TypeChar(char c) {
  if (!HasSelection() && text_.size() >= limit_) return false;
  char one[1] = {c};
  return ReplaceSelection(std::string_view(one, 1));
}

bool EditModel::Backspace() {
  if (HasSelection()) {
    ReplaceSelection({});
    return true;
  }
  if (caret_ == 0) return false;
  text_.erase(caret_ - 1, 1);
  caret_ = anchor_ = caret_ - 1;
  return true;
}

bool EditModel::DeleteForward() {
  if (HasSelection()) {
    ReplaceSelection({});
    return true;
  }
  if (caret_ >= text_.size()) return false;
  text_.erase(caret_, 1);
  return true;
}

void EditModel::SetSelection(long start, long end) {
  long length = static_cast<long>(text_.size());
  if (start < 0) {
    anchor_ = caret_;
    return;
  }
  // A start of 0 with an end of -1 therefore selects everything, with the caret at the end.
  if (end < 0 || end > length) end = length;
  if (start > length) start = length;
  anchor_ = static_cast<size_t>(start);
  caret_ = static_cast<size_t>(end);
}

void EditModel::MoveTo(size_t position, bool extend) {
  caret_ = std::min(position, text_.size());
  if (!extend) anchor_ = caret_;
}

void EditModel::MoveLeft(bool extend) {
  if (!extend && HasSelection()) return MoveTo(SelStart(), false);
  MoveTo(caret_ > 0 ? caret_ - 1 : 0, extend);
}

void EditModel::MoveRight(bool extend) {
  if (!extend && HasSelection()) return MoveTo(SelEnd(), false);
  MoveTo(caret_ + 1, extend);
}

void EditModel::MoveWordLeft(bool extend) {
  // Separators go first, then the word: in "ab, cd" the caret moves from 6 to 4, then to 0.
  size_t p = caret_;
  while (p > 0 && !IsWordChar(text_[p - 1])) --p;
  while (p > 0 && IsWordChar(text_[p - 1])) --p;
  MoveTo(p, extend);
}

void EditModel::MoveWordRight(bool extend) {
  size_t p = caret_;
  while (p < text_.size() && IsWordChar(text_[p])) ++p;
  while (p < text_.size() && !IsWordChar(text_[p])) ++p;
  MoveTo(p, extend);
}

}  // namespace platform::dialogs
