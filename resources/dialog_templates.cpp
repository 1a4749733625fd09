// The program's dialog templates, written as the resource compiler would have written them.
#include "resources/dialogs.h"

namespace {

constexpr DWORD kModalDialog = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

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

const platform::ResourceEntry kDialogTable[] = {
    {platform::ResourceType::kDialog, "ASSOCMENU", &kAssocMenuTemplate, sizeof kAssocMenuTemplate},
};

}  // namespace

const DialogTemplate kAssocMenuTemplate = {"Associate", kModalDialog,   57, 62, 216, 104, "Arial",
                                           9,           kAssocMenuItems};

std::span<const platform::ResourceEntry> DialogResources() {
  return kDialogTable;
}
