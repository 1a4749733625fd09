// The command dialogs as the resource compiler would have made them: Arial 9, at 57,62, popups
// with a caption, a system menu and a modal frame; sizes in dialog units. Every edit control has
// a border, a tab stop and scrolls with its text; field 101 (the destination, the name to delete,
// the new directory) turns what is typed into lower case, the source field 201 keeps its case.
#include "resources/command_dialogs.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kEditStyle = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kTextStyle = SS_LEFT | WS_GROUP;

// Copy and ReName: the source, "to", the destination.
const DialogItemTemplate kTwoNameItems[] = {
    {"EDIT", kDialogSourceEdit, "", 7, 12, 157, 12, kEditStyle},
    {"STATIC", kDialogToText, "to", 8, 26, 20, 8, kTextStyle},
    {"EDIT", kDialogDestinationEdit, "", 7, 37, 157, 12, kEditStyle | ES_LOWERCASE},
    {"BUTTON", IDOK, "&Ok", 172, 10, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", IDCANCEL, "E&xit", 172, 36, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

const DialogItemTemplate kDeleteItems[] = {
    {"STATIC", -1, "Enter Name For Deletion:", 7, 7, 150, 8, kTextStyle},
    {"EDIT", kDialogDestinationEdit, "", 7, 25, 157, 12, kEditStyle | ES_LOWERCASE},
    {"BUTTON", IDOK, "&Ok", 172, 4, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", IDCANCEL, "E&xit", 172, 24, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

const DialogItemTemplate kNewDirectoryItems[] = {
    {"STATIC", -1, "Enter Name For New Directory:", 7, 7, 150, 8, kTextStyle},
    {"EDIT", kDialogDestinationEdit, "", 7, 25, 157, 12, kEditStyle | ES_LOWERCASE},
    {"BUTTON", IDOK, "&Ok", 172, 4, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", IDCANCEL, "E&xit", 172, 24, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

const DialogTemplate kCopyMenu = {"Copy", kDialogStyle, 57, 62, 217, 59, "Arial", 9, kTwoNameItems};
const DialogTemplate kDeleteMenu = {"Delete", kDialogStyle, 57, 62,          217,
                                    45,       "Arial",      9,  kDeleteItems};
const DialogTemplate kRenameMenu = {"ReName", kDialogStyle, 57, 62,           217,
                                    59,       "Arial",      9,  kTwoNameItems};
const DialogTemplate kNewDirMenu = {"New Directory",   kDialogStyle, 57, 62, 217, 45, "Arial", 9,
                                    kNewDirectoryItems};

const platform::ResourceEntry kDialogs[] = {
    {platform::ResourceType::kDialog, "COPYMENU", &kCopyMenu, sizeof kCopyMenu},
    {platform::ResourceType::kDialog, "DELETEMENU", &kDeleteMenu, sizeof kDeleteMenu},
    {platform::ResourceType::kDialog, "RENAMEMENU", &kRenameMenu, sizeof kRenameMenu},
    {platform::ResourceType::kDialog, "NEWDIRMENU", &kNewDirMenu, sizeof kNewDirMenu},
};

}  // namespace

std::span<const platform::ResourceEntry> commandDialogResources() {
  return kDialogs;
}
