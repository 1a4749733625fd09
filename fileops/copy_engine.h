// What the copy engine's files share behind fileops.h: the copy with the options a move needs,
// the one-operation-at-a-time guard, and the progress dialog's life and texts.
#pragma once

#include "fileops/fileops.h"

// How a move asks for its copy: the replacement of the destination was agreed to already (Yes
// at "Move Warning"), and the copy must be on the disk before it is reported complete, as the
// source is deleted next.
// The source's directory entry, when the caller's own search found it just now, spares the
// copy a second search.
struct CopyRequest {
  bool replaceAgreed = false;
  bool commit = false;
  const find_t* lpSourceEntry = nullptr;
};
WORD copyFileAs(LPCSTR lpSource, LPCSTR lpDestination, const CopyRequest& request,
                BOOL* lpCompleted);
WORD moveFileAs(LPCSTR lpSource, LPCSTR lpDestination, const find_t* lpSourceEntry);

// Held by each file operation from its start to its end: a second one that arrives meanwhile
// (dispatched by the copy's pump or a prompt's loop) sees it and is refused.
class FileOperation {
 public:
  FileOperation();
  ~FileOperation();
  FileOperation(const FileOperation&) = delete;
  FileOperation& operator=(const FileOperation&) = delete;
};

// pumpCopyMessages without the painting: every other message waiting gets its turn (the
// dialog's Stop and Cancel among them), and what needs painting waits for the next
// pumpCopyMessages.
BOOL pumpCopyInput();

// The progress dialog of one file: made and shown (0 when it cannot be made), its texts, and
// destroyed.
HWND openCopyProgress();
void showCopyPaths(LPCSTR lpSource, LPCSTR lpDestination, BYTE attributes);
void showCopyStage(LPCSTR lpPercent, LPCSTR lpState);
void closeCopyProgress();
