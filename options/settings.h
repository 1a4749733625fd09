// The options of windows: the two-step reading of a window's options into its Window state
// block and the program-wide settings read at start.
//
// Every option is read first from its default section in the defaults file (with the built-in
// default), then from its override section in the window's own file (core/settings_files.h;
// with the first result as the default): a key missing from the window's file falls back to the
// defaults file, and a key missing there to the built-in value.
#pragma once

#include "core/program.h"
#include "core/settings_files.h"
#include "core/state_block.h"
#include "platform/win16.h"

// ---- The option keys -----------------------------------------------------------------------

enum OptionKind { kNumberOption, kFaceOption, kFlagOption };

// One option as the settings files keep it: its key, its section in a directory window's own
// file, its section in the defaults file, the section the main window reads its overrides from
// (its own file is the defaults file), its built-in default, and where it lives while the
// program runs: a word of the window's state block (a number, or the face as fontFaceId) or a
// program-wide flag. Reading (loadWindowOptions, readStartupSettings) and writing (the system
// commands) both go through this table.
struct OptionKey {
  LPCSTR key;
  LPCSTR windowSection;
  LPCSTR defaultsSection;
  LPCSTR mainSection;
  LPCSTR builtIn;
  OptionKind kind;
  StateField field;  // kNumberOption and kFaceOption
  BOOL* flag;        // kFlagOption
};

// In the order they are read.
inline constexpr OptionKey kOptionKeys[] = {
    {"WYSIWYG", "DefFonts", "DefFonts", "DefFonts", "Y", kFlagOption, StateField{}, &wysiwygFonts},
    {"WYSIWYGflash", "DefFonts", "DefFonts", "DefFonts", "Y", kFlagOption, StateField{},
     &wysiwygFlashBack},
    {"Type", "Display", "DefDisplay", "Display", "1", kNumberOption, viewType, nullptr},
    {"Icon", "Display", "DefDisplay", "Display", "1", kNumberOption, iconKind, nullptr},
    {"SHOWdll", "Display", "DefDisplay", "Display", "0", kNumberOption, showDll, nullptr},
    {"SHOWassoc", "Display", "DefDisplay", "Display", "0", kNumberOption, showUnassoc, nullptr},
    {"SHOWlong", "Display", "DefDisplay", "Display", "0", kNumberOption, showLong, nullptr},
    {"SHOWlongexe", "Display", "DefDisplay", "Display", "0", kNumberOption, showLongExe, nullptr},
    {"SHOWby", "Display", "DefDisplay", "Display", "1", kNumberOption, sortBy, nullptr},
    {"FaceName", "Fonts", "DefFonts", "DefFonts", "Arial", kFaceOption, fontFaceId, nullptr},
    {"Size", "Fonts", "DefFonts", "DefFonts", "12", kNumberOption, fontSize, nullptr},
    {"Italic", "Fonts", "DefFonts", "DefFonts", "0", kNumberOption, fontItalic, nullptr},
    {"Underline", "Fonts", "DefFonts", "DefFonts", "0", kNumberOption, fontUnderline, nullptr},
    {"StrikeOut", "Fonts", "DefFonts", "DefFonts", "0", kNumberOption, fontStrikeout, nullptr},
    {"Weight", "Fonts", "DefFonts", "DefFonts", "400", kNumberOption, fontWeight, nullptr},
};

// The section of a directory window's own file that holds the option. The window of the Windows
// directory shares its file with the main window (the defaults file), where [Display] is the
// main window's override section; so that its view never becomes the main window's, it keeps
// its options in sections of its own, "WinDir" before the section's name ([WinDirDisplay],
// [WinDirFonts]). lpSection receives the name (kOptionSectionSize characters at least).
constexpr int kOptionSectionSize = 32;
void directoryOptionSection(const OptionKey& option, LPCSTR lpOwnFile, LPSTR lpSection,
                            int cbSection);

// The row of a state block word (kNumberOption, kFaceOption) or of a program-wide flag
// (kFlagOption); nullptr when the table has none.
const OptionKey* optionKeyFor(OptionKind kind, StateField field, const BOOL* flag = nullptr);

// ---- Program-wide settings, read once at start ---------------------------------------------

// Reads defaultFaceName, wysiwygFonts and wysiwygFlashBack from the defaults file.
void readStartupSettings();

// ---- A window's options -------------------------------------------------------------------

// Fills the window's options (font fields, view, icon kind, filters, sort order) in its state
// block from the defaults file and its own file; the main window also sets wysiwygFonts and
// wysiwygFlashBack. The font face list must be built: the face name becomes a fontFaceId that
// always names an entry of the list (a face that is not installed gets the installed face that
// the system chooses for that name).
void loadWindowOptions(HWND hwnd);
