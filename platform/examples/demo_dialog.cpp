// The demo dialog: a template in the resource table, DEMODLGPROC, and what OK leaves behind.
// Three edits (one that lower-cases, one that upper-cases, one that takes three characters),
// a group of radio buttons, a check box, OK as the default button and Cancel.
#include <string>

#include "platform/examples/demo.h"

// Asks for three short texts, a colour and a flag in a modal dialog, and keeps the answer in
// demoChoice. RegisterDemoResources must run before RunDemoDialog, which finds the template by
// name. WM_INITDIALOG copies demoChoice into the controls; OK copies the controls back before the
// dialog ends, so RunDemoDialog reads the new values once DialogBox returns. Cancel leaves
// demoChoice as it was.
DemoChoice demoChoice;

namespace {

constexpr DWORD kEditStyle = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

// The order matters: the tab order follows it, and the mnemonic of a label moves the focus to the
// edit after it. WS_GROUP on Red opens the radio group and WS_GROUP on the check box closes it, so
// the arrow keys stay among the three colours.
const DialogItemTemplate kDemoDialogItems[] = {
    {"STATIC", -1, "&Name (lower case):", 8, 10, 84, 8, SS_LEFT},
    {"EDIT", IDC_NAME, "", 94, 8, 98, 12, kEditStyle | ES_LOWERCASE},
    {"STATIC", -1, "&Code (upper case):", 8, 26, 84, 8, SS_LEFT},
    {"EDIT", IDC_CODE, "", 94, 24, 98, 12, kEditStyle | ES_UPPERCASE},
    {"STATIC", -1, "&Size (3 letters):", 8, 42, 84, 8, SS_LEFT},
    {"EDIT", IDC_SHORT, "", 94, 40, 30, 12, kEditStyle},
    {"BUTTON", IDC_RED, "&Red", 16, 70, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"BUTTON", IDC_GREEN, "&Green", 16, 81, 60, 10, BS_AUTORADIOBUTTON},
    {"BUTTON", IDC_BLUE, "&Blue", 16, 92, 60, 10, BS_AUTORADIOBUTTON},
    {"BUTTON", -1, "Colour", 8, 58, 96, 48, BS_GROUPBOX},
    {"BUTTON", IDC_IN_CAPTION, "Show in c&aption", 8, 112, 100, 10,
     BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {"BUTTON", IDOK, "OK", 146, 62, 46, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {"BUTTON", IDCANCEL, "Cancel", 146, 82, 46, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

const DialogTemplate kDemoDialog = {"Demo dialog",
                                    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                    24,
                                    16,
                                    200,
                                    130,
                                    nullptr,
                                    0,
                                    kDemoDialogItems};

// The name in the entry is the one RunDemoDialog passes to DialogBox; the two must stay equal.
const platform::ResourceEntry kDemoResources[] = {
    {platform::ResourceType::kDialog, "DemoDialog", &kDemoDialog, sizeof kDemoDialog},
};

const char* ColourName(int id) {
  switch (id) {
    case IDC_GREEN: return "green";
    case IDC_BLUE: return "blue";
    default: return "red";
  }
}

std::string ItemText(HWND hDlg, int id) {
  // Room for 63 characters and the ending zero; longer text is cut.
  char text[64] = "";
  GetDlgItemText(hDlg, id, text, sizeof text);
  return text;
}

void FillDialog(HWND hDlg) {
  SendDlgItemMessage(hDlg, IDC_SHORT, EM_LIMITTEXT, kDemoSizeLimit, 0);
  SetDlgItemText(hDlg, IDC_NAME, demoChoice.name.c_str());
  SetDlgItemText(hDlg, IDC_CODE, demoChoice.code.c_str());
  SetDlgItemText(hDlg, IDC_SHORT, demoChoice.size.c_str());
  // The three ids are consecutive, 211 to 213, which this range and the loop in ReadDialog both
  // rely on.
  CheckRadioButton(hDlg, IDC_RED, IDC_BLUE, demoChoice.colour);
  CheckDlgButton(hDlg, IDC_IN_CAPTION, demoChoice.inCaption ? BST_CHECKED : BST_UNCHECKED);
}

DemoChoice ReadDialog(HWND hDlg) {
  DemoChoice choice;
  choice.name = ItemText(hDlg, IDC_NAME);
  choice.code = ItemText(hDlg, IDC_CODE);
  choice.size = ItemText(hDlg, IDC_SHORT);
  for (int id = IDC_RED; id <= IDC_BLUE; ++id) {
    // With no button checked, choice keeps its default, IDC_RED.
    if (IsDlgButtonChecked(hDlg, id) == BST_CHECKED) choice.colour = id;
  }
  choice.inCaption = IsDlgButtonChecked(hDlg, IDC_IN_CAPTION) == BST_CHECKED;
  return choice;
}

std::string Describe(const DemoChoice& choice) {
  return "\"" + choice.name + "\", \"" + choice.code + "\", \"" + choice.size + "\", " +
         ColourName(choice.colour);
}

}  // namespace

void RegisterDemoResources(HINSTANCE hInstance) {
  RegisterResources(hInstance, kDemoResources);
}

BOOL DEMODLGPROC(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    // TRUE lets the dialog manager give the focus to the first control that can take it.
    case WM_INITDIALOG: FillDialog(hDlg); return TRUE;
    case WM_COMMAND:
      switch (wParam) {
        case IDOK:
          demoChoice = ReadDialog(hDlg);
          EndDialog(hDlg, IDOK);
          return TRUE;
        case IDCANCEL: EndDialog(hDlg, IDCANCEL); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

void RunDemoDialog(HWND hwnd) {
  int result = DialogBox(hDemoInstance, "DemoDialog", hwnd, DEMODLGPROC);
  if (result == IDOK) {
    AddDemoLine("Dialog: OK, " + Describe(demoChoice));
    // The caption changes only when the box was checked; otherwise an earlier caption, from here
    // or from ShowPicture, stays.
    if (demoChoice.inCaption) {
      SetWindowText(hwnd, ("Platform demo: text - " + demoChoice.name).c_str());
    }
  } else if (result == IDCANCEL) {
    AddDemoLine("Dialog: cancelled");
  } else {
    AddDemoLine("Dialog: could not be shown");
  }
}
