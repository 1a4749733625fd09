// The menus and accelerators of the program, written as the resource compiler would have
// written them, and the registration of the whole resource table.
#include "resources/program_resources.h"

#include <vector>

#include "platform/win16.h"
#include "resources/command_dialogs.h"
#include "resources/dialogs.h"
#include "resources/pictures.h"

namespace {

// The context menu of an entry. The three empty lines at the end are filled with the entry's
// size and dates each time the menu is shown.
const MenuTemplateItem kRightMenu[] = {
    {MF_POPUP | MF_END, 0, "Entry"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kCmdRun, "Run..."},
    {MF_STRING, kCmdRename, "Rename..."},
    {MF_STRING, kCmdAssociate, "Associate..."},
    {MF_STRING, kCmdCopy, "Copy..."},
    {MF_STRING, kCmdDelete, "Delete..."},
    {MF_STRING, kCmdDeleteMarked, "Delete Marked"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kCmdUpdateWindow, "Update Window"},
    {MF_STRING, kCmdCreateDirectory, "Create Directory..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kCmdMarkAll, "Mark All"},
    {MF_STRING, kCmdUnmarkAll, "Un-Mark All"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kCmdArchive, "Archive"},
    {MF_STRING, kCmdReadOnly, "Read Only"},
    {MF_STRING, kCmdHidden, "Hidden"},
    {MF_STRING, kCmdSystem, "System"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kCmdSizeLine, ""},
    {MF_STRING, kCmdCreatedOnLine, ""},
    {MF_STRING | MF_END, kCmdDateLine, ""},
};

// The context menu of a window where no entry was hit.
const MenuTemplateItem kRightMenu2[] = {
    {MF_POPUP | MF_END, 0, "Window"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kCmdRun, "Run..."},
    {MF_STRING, kCmdAssociate, "Associate..."},
    {MF_STRING, kCmdCopy, "Copy..."},
    {MF_STRING, kCmdDelete, "Delete..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kCmdUpdateWindow, "Update Window"},
    {MF_STRING, kCmdCreateDirectory, "Create Directory..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kCmdMarkAll, "Mark All"},
    {MF_STRING | MF_END, kCmdUnmarkAll, "Un-Mark All"},
};

// The Run dialog: the command line, run or print, and a browse for the program.
const DialogItemTemplate kRunMenuItems[] = {
    {"STATIC", -1, "Enter &Command Line To Execute:", 7, 9, 157, 8, SS_LEFT},
    {"EDIT", kRunCommandLine, "", 7, 25, 157, 12,
     WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_LOWERCASE},
    {"BUTTON", kRunRun, "&Run", 12, 44, 35, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"BUTTON", kRunPrint, "&Print", 83, 44, 35, 10, BS_AUTORADIOBUTTON},
    {"BUTTON", IDOK, "&Ok", 172, 6, 40, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {"BUTTON", kRunBrowse, "&Browse", 172, 24, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", IDCANCEL, "E&xit", 172, 43, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogTemplate kRunMenu = {
    "Run",        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 57, 62, 217, 62, "Arial", 9,
    kRunMenuItems};

// MyAcc. The slash and backslash come both as typed characters with Alt and as the keys of a
// US keyboard with Ctrl; none of them highlights a menu item.
constexpr BYTE kKey = FVIRTKEY | FNOINVERT;
const ACCEL kMyAcc[] = {
    {FALT | FNOINVERT, '/', kCmdMarkAll},     {FALT | FNOINVERT, '\\', kCmdUnmarkAll},
    {kKey | FCONTROL, 0xBF, kCmdMarkAll},     {kKey | FCONTROL, 0xDC, kCmdUnmarkAll},
    {kKey | FCONTROL, 'C', kCmdCopy},         {kKey | FALT, 'M', kCmdMarkAll},
    {kKey | FALT, 'U', kCmdUnmarkAll},        {kKey, VK_DELETE, kCmdDeleteMarked},
    {kKey | FCONTROL, 'X', kCmdDeleteMarked}, {kKey, VK_ESCAPE, kCmdCloseEditor},
    {kKey, VK_RETURN, kCmdFinishRename},      {kKey, VK_F1, kCmdHelp},
    {kKey, VK_F5, kCmdUpdateWindow},
};

std::vector<platform::ResourceEntry> MakeTable() {
  std::span<const platform::ResourceEntry> pictures = PictureResources();
  std::vector<platform::ResourceEntry> table(pictures.begin(), pictures.end());
  table.push_back({platform::ResourceType::kMenu, "RIGHTMENU", kRightMenu, sizeof kRightMenu});
  table.push_back({platform::ResourceType::kMenu, "RIGHTMENU2", kRightMenu2, sizeof kRightMenu2});
  table.push_back({platform::ResourceType::kAccelerators, "MyAcc", kMyAcc, sizeof kMyAcc});
  table.push_back({platform::ResourceType::kDialog, "RUNMENU", &kRunMenu, sizeof kRunMenu});
  std::span<const platform::ResourceEntry> dialogs = DialogResources();
  table.insert(table.end(), dialogs.begin(), dialogs.end());
  for (const platform::ResourceEntry& dialog : commandDialogResources()) table.push_back(dialog);
  return table;
}

}  // namespace

std::span<const platform::ResourceEntry> ProgramResources() {
  static const std::vector<platform::ResourceEntry> table = MakeTable();
  return table;
}

void registerProgramResources(HINSTANCE instance) {
  RegisterResources(instance, ProgramResources());
}
