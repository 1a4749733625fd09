// The commands of the right-click popup: the demo dialog, a question in a message box, the
// open-file dialog and clearing the log. Each says in the log what came of it.
#include <string>

#include "platform/examples/demo.h"

namespace {

// Two pairs of description and pattern, as the open-file dialog lists them.
constexpr char kOpenFilter[] =
    "Text Files (*.txt)\0*.txt\0"
    "All Files (*.*)\0*.*\0";

const char* AnswerName(int answer) {
  switch (answer) {
    case IDYES: return "Yes";
    case IDNO: return "No";
    case IDCANCEL: return "Cancel";
    default: return "no answer";
  }
}

void AskQuestion(HWND hwnd) {
  int answer = MessageBox(hwnd, "Keep the lines of the log?", "Platform demo",
                          MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDNO) ClearDemoLines();
  AddDemoLine(std::string("Message box: ") + AnswerName(answer));
}

void OpenFile(HWND hwnd) {
  char path[260] = "";
  char title[16] = "";
  OPENFILENAME ofn;
  ofn.hwndOwner = hwnd;
  ofn.hInstance = hDemoInstance;
  ofn.lpstrFilter = kOpenFilter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = path;
  ofn.nMaxFile = sizeof path;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  ofn.lpstrTitle = "Open a File";
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (GetOpenFileName(&ofn)) {
    AddDemoLine(std::string("Open file: ") + path);
  } else if (DWORD error = CommDlgExtendedError()) {
    AddDemoLine("Open file failed with error " + std::to_string(error));
  } else {
    AddDemoLine("Open file: cancelled");
  }
}

}  // namespace

void OnDemoCommand(HWND hwnd, UINT id) {
  switch (id) {
    case IDM_DIALOG: RunDemoDialog(hwnd); break;
    case IDM_QUESTION: AskQuestion(hwnd); break;
    case IDM_OPEN_FILE: OpenFile(hwnd); break;
    case IDM_CLEAR: ClearDemoLines(); break;
  }
}
