// The program's dialog templates, written as the resource compiler would have written them.
#include "resources/dialogs.h"

namespace {

// Lays out the Associate dialog and the copy progress dialog as constant data and offers both as
// named resource entries. Each template ties a caption, style, position, size and font to an item
// array, and the table at the end of the namespace points to the templates. DialogResources hands
// out that table for the program's resource table.
constexpr DWORD kModalDialog = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Item order is also the tab order: command line, extension, description, then the buttons. Labels
// that use -1 share it, so they cannot be addressed by id.
const DialogItemTemplate kAssocMenuItems[] = {
    {"STATIC", -1, "Enter Command Line To Associate:", 7, 8, 150, 8, SS_LEFT},
    {"EDIT", kAssocCommandLine, "", 7, 25, 157, 12,
     WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_LOWERCASE},
    {"STATIC", kAssocWith, "With", 7, 46, 20, 8, SS_LEFT},
    {"EDIT", kAssocExtension, "", 30, 44, 32, 12,
     WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_UPPERCASE},
    {"STATIC", -1, "Description", 7, 72, 150, 8, SS_LEFT},
    {"EDIT", kAssocDescription, "", 7, 83, 157, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"BUTTON", IDOK, "&Ok", 172, 6, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", kAssocBrowse, "&Browse", 172, 24, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", IDCANCEL, "E&xit", 172, 43, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

// Modeless, at the top left corner of the screen; the procedure empties the texts at the start.
const DialogItemTemplate kCopyAbortItems[] = {
    {"STATIC", kCopyIcon, "", 8, 8, 20, 20, SS_ICON},
    {"STATIC", kCopySourceText, "", 36, 8, 146, 8, SS_LEFT | SS_NOPREFIX},
    {"STATIC", -1, "To", 36, 20, 146, 8, SS_LEFT},
    {"STATIC", kCopyTargetText, "", 36, 32, 146, 8, SS_LEFT | SS_NOPREFIX},
    {"STATIC", kCopyPercentText, "", 36, 48, 70, 8, SS_LEFT | SS_NOPREFIX},
    {"STATIC", kCopyStateText, "", 112, 48, 70, 8, SS_LEFT | SS_NOPREFIX},
    {"BUTTON", kCopyStopButton, "&Stop This Copying ", 30, 68, 128, 14,
     BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", kCopyCancelButton, "&Cancel Copying", 30, 90, 128, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

// The templates are defined further down; their extern declarations in dialogs.h allow their
// addresses here and give the const objects external linkage. sizeof measures the DialogTemplate
// record, not its item array.
const platform::ResourceEntry kDialogTable[] = {
    {platform::ResourceType::kDialog, "ASSOCMENU", &kAssocMenuTemplate, sizeof kAssocMenuTemplate},
    {platform::ResourceType::kDialog, "COPYABORT", &kCopyAbortTemplate, sizeof kCopyAbortTemplate},
};

}  // namespace

// The items must fit 216 by 104 units: the buttons end at 172 + 40 = 212, the description field at
// 83 + 12 = 95.
const DialogTemplate kAssocMenuTemplate = {"Associate", kModalDialog,   57, 62, 216, 104, "Arial",
                                           9,           kAssocMenuItems};

// Without WS_VISIBLE the dialog is not shown by its style alone. DS_ABSALIGN makes 0,0 a screen
// position instead of one relative to the owner.
const DialogTemplate kCopyAbortTemplate = {
    "Copy Progress",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN,
    0,
    0,
    188,
    114,
    "MS Sans Serif",
    8,
    kCopyAbortItems};

// The span views a static array, so it stays valid while the program runs.
std::span<const platform::ResourceEntry> DialogResources() {
  return kDialogTable;
}
