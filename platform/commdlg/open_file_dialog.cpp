// GetOpenFileName: the Windows 3.1 open-file dialog over the DOS drives, as a dialog of the
// dialog manager made from the template below. The procedure keeps the dialog's own current
// directory and pattern; the process's current directory is never changed.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/commdlg/commdlg.h"
#include "platform/commdlg/dos_listing.h"
#include "platform/commdlg/file_paths.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dos/dos.h"
#include "platform/kernel/kernel.h"

namespace platform::commdlg {
namespace {

constexpr DWORD kStaticStyle = SS_LEFT;
// LBS_NOTIFY makes the lists report selections and double clicks, which OnCommand acts on.
// LBS_SORT is added for the file list alone: the directory rows must stay in the order of
// dirPaths, since a row's index is used to look up its path.
constexpr DWORD kListStyle = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;
// Without CBS_SORT the entries keep the order they were added in, so a combo index is also an
// index into filters or drives.
constexpr DWORD kComboStyle = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// In tab order: each label before the control it names.
const DialogItemTemplate kItems[] = {
    {"STATIC", -1, "File &Name:", 6, 6, 90, 9, kStaticStyle},
    {"EDIT", kOfnFileNameEdit, "", 6, 16, 90, 12,
     WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL | ES_LOWERCASE},
    {"LISTBOX", kOfnFileList, "", 6, 32, 90, 68, kListStyle | LBS_SORT},
    {"STATIC", -1, "List Files of &Type:", 6, 104, 90, 9, kStaticStyle | WS_GROUP},
    {"COMBOBOX", kOfnFilterCombo, "", 6, 114, 90, 36, kComboStyle},
    {"STATIC", -1, "&Directories:", 110, 6, 92, 9, kStaticStyle | WS_GROUP},
    {"STATIC", kOfnDirText, "", 110, 18, 92, 9, kStaticStyle | SS_NOPREFIX},
    {"LISTBOX", kOfnDirList, "", 110, 32, 92, 68, kListStyle},
    {"STATIC", -1, "Dri&ves:", 110, 104, 92, 9, kStaticStyle | WS_GROUP},
    {"COMBOBOX", kOfnDriveCombo, "", 110, 114, 92, 68, kComboStyle},
    {"BUTTON", IDOK, "OK", 208, 6, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", IDCANCEL, "Cancel", 208, 24, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", kOfnHelpButton, "&Help", 208, 46, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", kOfnReadOnlyCheck, "&Read Only", 208, 68, 50, 12,
     BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
};

const DialogTemplate kTemplate = {"Open",
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                  36,
                                  24,
                                  264,
                                  134,
                                  "MS Sans Serif",
                                  8,
                                  kItems};

// One error value shared by every call, held behind a function that returns a reference so callers
// can both read and assign it. GetOpenFileName clears it on entry, and ReturnFile sets it when the
// buffer is too small.
DWORD& LastError() {
  static DWORD error = 0;
  return error;
}

// Everything one open dialog knows. It lives on the stack of the GetOpenFileName call that made
// it, and the dialog procedure reaches it through OpenDialogs until the window is gone.
struct DialogState {
  OPENFILENAME* ofn = nullptr;
  std::vector<FilterPair> filters;
  std::string directory;              // "C:\\WINDOWS"
  std::string pattern;                // as the name field shows it, "*.exe" or "*.txt;*.doc"
  std::vector<std::string> dirPaths;  // the full path behind each row of the directory list
  std::vector<DriveEntry> drives;
  std::string title;
};

void Warn(HWND hDlg, const DialogState& s, const std::string& text) {
  MessageBox(hDlg, text.c_str(), s.title.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

std::string DriveText(const DriveEntry& d) {
  std::string text = ToLower(std::string(1, d.letter) + ":");
  if (!d.label.empty()) text += " [" + ToLower(d.label) + "]";
  return text;
}

// Rebuilds the list and dirPaths together, one push for each row added, so that row n of the list
// stands for dirPaths[n]. For C:\WINDOWS\SYSTEM the first rows are c:\, windows and system,
// indented by 0, 2 and 4 blanks, and the subdirectories follow at 6.
void FillDirectoryList(HWND hDlg, DialogState& s, const std::vector<std::string>& subdirs) {
  HWND list = GetDlgItem(hDlg, kOfnDirList);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  s.dirPaths.clear();
  // The path from the root, one row per level, each indented under the one before.
  std::string path = s.directory.substr(0, 2) + "\\";
  std::vector<std::string> levels{path};
  std::string rest = s.directory.size() > 3 ? s.directory.substr(3) : std::string();
  size_t start = 0;
  while (start < rest.size()) {
    size_t end = rest.find('\\', start);
    if (end == std::string::npos) end = rest.size();
    levels.push_back(JoinPath(levels.back(), rest.substr(start, end - start)));
    start = end + 1;
  }
  for (size_t i = 0; i < levels.size(); ++i) {
    std::string row = std::string(i * 2, ' ') + ToLower(i == 0 ? levels[i] : NameOf(levels[i]));
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    s.dirPaths.push_back(levels[i]);
  }
  std::string indent(levels.size() * 2, ' ');
  for (const std::string& name : subdirs) {
    std::string row = indent + ToLower(name);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    s.dirPaths.push_back(JoinPath(s.directory, name));
  }
  // The last level is the current directory itself, so its row is the one selected.
  SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(levels.size() - 1), 0);
}

// Uses the directory and pattern as they stand in the state, so both must be set before the call.
// Rows are later read back by their text, not looked up by index, which lets the list box do its
// own sorting.
void FillFileList(HWND hDlg, const DialogState& s) {
  HWND list = GetDlgItem(hDlg, kOfnFileList);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  std::vector<std::string> names;
  ListFiles(s.directory, SplitPatterns(s.pattern), names);
  for (const std::string& name : names) {
    std::string row = ToLower(name);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  }
}

void SelectDrive(HWND hDlg, const DialogState& s) {
  char letter = static_cast<char>(AnsiUpper(s.directory[0]));
  for (size_t i = 0; i < s.drives.size(); ++i) {
    if (s.drives[i].letter == letter) {
      SendDlgItemMessage(hDlg, kOfnDriveCombo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
  }
}

// Makes dir the dialog's directory and shows it; false (nothing changed) when it cannot be
// read.
bool ChangeDirectory(HWND hDlg, DialogState& s, const std::string& dir) {
  std::vector<std::string> subdirs;
  // Both checks run before the state or a control is touched, which is what leaves the old
  // directory in place on failure.
  if (Probe(dir) != PathKind::kDirectory || !ListSubdirectories(dir, subdirs)) return false;
  s.directory = dir;
  SetDlgItemText(hDlg, kOfnDirText, ToLower(dir).c_str());
  FillDirectoryList(hDlg, s, subdirs);
  FillFileList(hDlg, s);
  SelectDrive(hDlg, s);
  return true;
}

void ShowPattern(HWND hDlg, const DialogState& s) {
  SetDlgItemText(hDlg, kOfnFileNameEdit, ToLower(s.pattern).c_str());
  // The 16-bit message packs the start and end into lParam; 0 to 0xFFFF selects the whole text, so
  // the next key typed replaces the pattern.
  SendDlgItemMessage(hDlg, kOfnFileNameEdit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

std::string DialogItemString(HWND hDlg, int id) {
  char text[260] = {};
  GetDlgItemText(hDlg, id, text, sizeof text);
  return text;
}

// Writes the chosen file into the record; false when the buffer cannot hold it.
bool ReturnFile(HWND hDlg, DialogState& s, const std::string& fullPath) {
  OPENFILENAME& ofn = *s.ofn;
  std::string path = ToLower(fullPath);
  size_t needed = path.size() + 1;
  // needed counts the closing zero. A path of 20 characters needs 21 bytes, so a smaller buffer
  // gets 0x15 and 0x00, low byte first, provided it has room for the two.
  if (ofn.nMaxFile < needed) {
    if (ofn.nMaxFile >= 2) {
      ofn.lpstrFile[0] = static_cast<char>(needed & 0xFF);
      ofn.lpstrFile[1] = static_cast<char>((needed >> 8) & 0xFF);
    }
    LastError() = FNERR_BUFFERTOOSMALL;
    return false;
  }
  std::copy(path.begin(), path.end(), ofn.lpstrFile);
  ofn.lpstrFile[path.size()] = '\0';
  size_t slash = path.rfind('\\');
  ofn.nFileOffset = static_cast<UINT>(slash == std::string::npos ? 0 : slash + 1);
  size_t dot = path.rfind('.');
  // For c:\docs\a.txt the name starts at 8 and the extension at 10. A dot before the name belongs
  // to a directory and is ignored, and without a dot in the name the offset points at the closing
  // zero.
  ofn.nFileExtension =
      static_cast<UINT>(dot != std::string::npos && dot >= ofn.nFileOffset ? dot + 1 : path.size());
  if (ofn.lpstrFileTitle != nullptr && ofn.nMaxFileTitle > 0) {
    lstrcpyn(ofn.lpstrFileTitle, path.c_str() + ofn.nFileOffset,
             static_cast<int>(std::min<DWORD>(ofn.nMaxFileTitle, 0x7FFF)));
  }
  auto filter = SendDlgItemMessage(hDlg, kOfnFilterCombo, CB_GETCURSEL, 0, 0);
  if (filter >= 0) ofn.nFilterIndex = static_cast<DWORD>(filter + 1);
  if (IsDlgButtonChecked(hDlg, kOfnReadOnlyCheck)) {
    ofn.Flags |= OFN_READONLY;
  } else {
    ofn.Flags &= ~OFN_READONLY;
  }
  LastError() = 0;
  return true;
}

// OK, Enter or a double click on a file: what the name field says decides.
void Accept(HWND hDlg, DialogState& s) {
  std::string typed = DialogItemString(hDlg, kOfnFileNameEdit);
  while (!typed.empty() && typed.back() == ' ') typed.pop_back();
  while (!typed.empty() && typed.front() == ' ') typed.erase(0, 1);
  if (typed.empty()) return;
  std::optional<std::string> full = AbsolutePath(s.directory, typed);
  if (!full) {
    Warn(hDlg, s, typed + "\nThe filename is not valid.");
    return;
  }
  std::string name = NameOf(*full);
  // AbsolutePath has refused wildcards in the directory part of its result, so that part can be
  // handed to ChangeDirectory as it is.
  if (HasWildcards(typed)) {
    // A pattern, perhaps with a directory in front: change there and filter by it.
    std::string dir = DirectoryOf(*full);
    // Names differ in case between the DOS listing and typed text, so the comparison ignores it.
    // When the directory is unchanged its list is not rebuilt.
    if (ToLower(dir) != ToLower(s.directory) && !ChangeDirectory(hDlg, s, dir)) {
      Warn(hDlg, s,
           ToLower(dir) + "\nPath does not exist.\nPlease verify the correct path was given.");
      return;
    }
    // Set after the directory change, so a failed change keeps the old pattern. ChangeDirectory
    // has filled the files by that old pattern, hence the second fill.
    s.pattern = name;
    FillFileList(hDlg, s);
    ShowPattern(hDlg, s);
    return;
  }
  PathKind kind = Probe(*full);
  if (kind == PathKind::kBadDrive) {
    Warn(hDlg, s, ToLower(typed) + "\nThe drive is not valid.");
    return;
  }
  if (kind == PathKind::kDirectory) {
    if (!ChangeDirectory(hDlg, s, *full)) {
      Warn(hDlg, s, ToLower(*full) + "\nThe directory cannot be read.");
      return;
    }
    ShowPattern(hDlg, s);
    return;
  }
  DWORD flags = s.ofn->Flags;
  // The default extension is tried for a name without a dot and taken only if that file exists:
  // "readme" with "txt" becomes readme.txt when there is one, and otherwise goes on as typed.
  if (kind == PathKind::kMissing && s.ofn->lpstrDefExt && s.ofn->lpstrDefExt[0] &&
      name.find('.') == std::string::npos) {
    std::string withExt = *full + "." + s.ofn->lpstrDefExt;
    if (Probe(withExt) == PathKind::kFile) {
      full = withExt;
      kind = PathKind::kFile;
    }
  }
  if (kind == PathKind::kMissing) {
    // The directory is checked first so that the message names the right cause; OFN_FILEMUSTEXIST
    // implies the check, as no file can exist without its directory. With neither flag set a
    // missing file is returned like any other.
    bool pathExists = Probe(DirectoryOf(*full)) == PathKind::kDirectory;
    if (!pathExists && (flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST))) {
      Warn(hDlg, s,
           ToLower(*full) + "\nPath does not exist.\nPlease verify the correct path was given.");
      return;
    }
    if (flags & OFN_FILEMUSTEXIST) {
      Warn(hDlg, s,
           ToLower(name) + "\nFile not found.\nPlease verify the correct filename was given.");
      return;
    }
  }
  if (!ReturnFile(hDlg, s, *full)) {
    // Ends with IDABORT rather than IDCANCEL so that GetOpenFileName leaves the error from
    // ReturnFile in place.
    EndDialog(hDlg, IDABORT);
    return;
  }
  EndDialog(hDlg, IDOK);
}

// The order matters: the pattern and the drives have to be ready before the first ChangeDirectory,
// which fills the file list by one and selects the drive from the other.
void Initialize(HWND hDlg, DialogState& s) {
  OPENFILENAME& ofn = *s.ofn;
  s.title = ofn.lpstrTitle && ofn.lpstrTitle[0] ? ofn.lpstrTitle : "Open";
  SetWindowText(hDlg, s.title.c_str());
  SendDlgItemMessage(hDlg, kOfnFileNameEdit, EM_LIMITTEXT, 255, 0);

  s.filters = ParseFilter(ofn.lpstrFilter);
  for (const FilterPair& f : s.filters) {
    SendDlgItemMessage(hDlg, kOfnFilterCombo, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(f.description.c_str()));
  }
  // nFilterIndex counts from 1. Zero, or a number past the last pair, falls back to the first
  // pair.
  size_t filterIndex = ofn.nFilterIndex > 0 ? ofn.nFilterIndex - 1 : 0;
  if (filterIndex >= s.filters.size()) filterIndex = 0;
  if (!s.filters.empty()) {
    SendDlgItemMessage(hDlg, kOfnFilterCombo, CB_SETCURSEL, static_cast<WPARAM>(filterIndex), 0);
    s.pattern = s.filters[filterIndex].pattern;
  } else {
    s.pattern = "*.*";
  }

  s.drives = ListDrives();
  for (const DriveEntry& d : s.drives) {
    std::string text = DriveText(d);
    SendDlgItemMessage(hDlg, kOfnDriveCombo, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(text.c_str()));
  }

  if (!(ofn.Flags & OFN_SHOWHELP)) ShowWindow(GetDlgItem(hDlg, kOfnHelpButton), SW_HIDE);
  if (ofn.Flags & OFN_HIDEREADONLY) ShowWindow(GetDlgItem(hDlg, kOfnReadOnlyCheck), SW_HIDE);
  CheckDlgButton(hDlg, kOfnReadOnlyCheck, (ofn.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);

  // Where to start: the initial directory, else the directory of the initial name, else the
  // current directory.
  // The initial name may fill the buffer without its zero: never read past nMaxFile.
  std::string initialName(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile));
  std::string current = CurrentDirectory();
  // Tried in this order until one can be read, so a bad initial directory does not stop the dialog
  // from opening.
  std::vector<std::string> candidates;
  if (ofn.lpstrInitialDir && ofn.lpstrInitialDir[0]) {
    if (auto dir = AbsolutePath(current, ofn.lpstrInitialDir)) candidates.push_back(*dir);
  }
  // A bare name such as a.txt says nothing about the directory. D:\WORK\A.TXT adds D:\WORK as a
  // candidate and leaves A.TXT for the name field.
  if (!initialName.empty() && initialName.find_first_of("\\:") != std::string::npos) {
    if (auto full = AbsolutePath(current, initialName)) {
      candidates.push_back(DirectoryOf(*full));
      initialName = NameOf(*full);
    }
  }
  candidates.push_back(current);
  candidates.push_back("C:\\");
  for (const std::string& dir : candidates) {
    if (ChangeDirectory(hDlg, s, dir)) break;
  }
  // A pattern as the initial name overrides the filter's; the files listed by ChangeDirectory used
  // the filter, so they are listed again.
  if (!initialName.empty() && HasWildcards(initialName)) {
    s.pattern = initialName;
    FillFileList(hDlg, s);
    initialName.clear();
  }
  if (initialName.empty()) {
    ShowPattern(hDlg, s);
  } else {
    SetDlgItemText(hDlg, kOfnFileNameEdit, ToLower(initialName).c_str());
  }
}

void OnCommand(HWND hDlg, DialogState& s, int id, WORD code) {
  switch (id) {
    case IDOK: Accept(hDlg, s); break;
    case IDCANCEL:
      LastError() = 0;
      EndDialog(hDlg, IDCANCEL);
      break;
    case kOfnHelpButton:
      if (s.ofn->hwndOwner != HWND{}) {
        SendMessage(s.ofn->hwndOwner, RegisterWindowMessage(HELPMSGSTRING),
                    static_cast<WPARAM>(hDlg), reinterpret_cast<LPARAM>(s.ofn));
      }
      break;
    case kOfnFileList:
      if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
        auto index = SendDlgItemMessage(hDlg, kOfnFileList, LB_GETCURSEL, 0, 0);
        if (index < 0) break;
        char name[260] = {};
        SendDlgItemMessage(hDlg, kOfnFileList, LB_GETTEXT, static_cast<WPARAM>(index),
                           reinterpret_cast<LPARAM>(name));
        SetDlgItemText(hDlg, kOfnFileNameEdit, name);
        // Accept reads the name field again, so the text must be set first.
        if (code == LBN_DBLCLK) Accept(hDlg, s);
      }
      break;
    case kOfnDirList:
      if (code == LBN_DBLCLK) {
        auto index = SendDlgItemMessage(hDlg, kOfnDirList, LB_GETCURSEL, 0, 0);
        if (index < 0 || static_cast<size_t>(index) >= s.dirPaths.size()) break;
        // A copy, since ChangeDirectory rebuilds dirPaths while it holds a reference to this
        // string.
        std::string target = s.dirPaths[static_cast<size_t>(index)];
        if (!ChangeDirectory(hDlg, s, target)) {
          Warn(hDlg, s, ToLower(target) + "\nThe directory cannot be read.");
        }
        ShowPattern(hDlg, s);
      }
      break;
    case kOfnDriveCombo:
      if (code == CBN_SELCHANGE) {
        auto index = SendDlgItemMessage(hDlg, kOfnDriveCombo, CB_GETCURSEL, 0, 0);
        if (index < 0 || static_cast<size_t>(index) >= s.drives.size()) break;
        char letter = s.drives[static_cast<size_t>(index)].letter;
        std::string root = std::string(1, letter) + ":\\";
        // Goes to the drive's current directory and, if that cannot be read, to its root. When
        // both fail the combo already shows the new drive, so SelectDrive puts back the one still
        // in use.
        if (!ChangeDirectory(hDlg, s, DriveDirectory(letter)) && !ChangeDirectory(hDlg, s, root)) {
          Warn(hDlg, s, ToLower(root.substr(0, 2)) + "\nThe drive cannot be read.");
          SelectDrive(hDlg, s);
        }
      }
      break;
    case kOfnFilterCombo:
      if (code == CBN_SELCHANGE) {
        auto index = SendDlgItemMessage(hDlg, kOfnFilterCombo, CB_GETCURSEL, 0, 0);
        if (index < 0 || static_cast<size_t>(index) >= s.filters.size()) break;
        s.pattern = s.filters[static_cast<size_t>(index)].pattern;
        FillFileList(hDlg, s);
        ShowPattern(hDlg, s);
      }
      break;
    default: break;
  }
}

// The open dialogs by window, each with the state its GetOpenFileName call owns.
std::map<WORD, DialogState*>& OpenDialogs() {
  // The procedure is given just a window handle, so the map leads from it to the state; dialogs
  // open at the same time each find their own.
  static std::map<WORD, DialogState*> dialogs;
  return dialogs;
}

BOOL OpenFileProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto key = static_cast<WORD>(hDlg);
  switch (msg) {
    case WM_INITDIALOG: {
      auto* state = reinterpret_cast<DialogState*>(lParam);
      OpenDialogs()[key] = state;
      Initialize(hDlg, *state);
      return TRUE;
    }
    case WM_COMMAND: {
      auto it = OpenDialogs().find(key);
      if (it != OpenDialogs().end()) {
        // In the 16-bit layout wParam is the control id and the high word of lParam is the
        // notification code.
        OnCommand(hDlg, *it->second, static_cast<int>(wParam), HIWORD(static_cast<DWORD>(lParam)));
      }
      return TRUE;
    }
    // The last message a window gets. Removing the entry matters because the state dies with the
    // call and the handle may be used again.
    case WM_NCDESTROY: OpenDialogs().erase(key); return FALSE;
    default: return FALSE;
  }
}

}  // namespace
}  // namespace platform::commdlg

BOOL GetOpenFileName(OPENFILENAME* lpofn) {
  using namespace platform::commdlg;
  LastError() = 0;
  if (lpofn == nullptr || lpofn->lStructSize != sizeof(OPENFILENAME)) {
    LastError() = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (lpofn->lpstrFile == nullptr || lpofn->nMaxFile == 0) {
    LastError() = CDERR_INITIALIZATION;
    return FALSE;
  }
  DialogState state;
  state.ofn = lpofn;
  // Runs the dialog until EndDialog, so state outlives every use the procedure makes of it.
  int result = DialogBoxIndirectParam(HINSTANCE{}, &kTemplate, lpofn->hwndOwner, OpenFileProc,
                                      reinterpret_cast<LPARAM>(&state));
  if (result == IDOK) return TRUE;
  // IDABORT: the path did not fit and LastError says so; -1: no dialog; else cancelled.
  if (result < 0) LastError() = CDERR_DIALOGFAILURE;
  // Runs last so that a cancel reports no error, while IDABORT and a failed creation keep theirs.
  if (result != IDABORT && result >= 0) LastError() = 0;
  return FALSE;
}

// Reading does not clear the value; it stays until the next GetOpenFileName.
DWORD CommDlgExtendedError() {
  return platform::commdlg::LastError();
}
