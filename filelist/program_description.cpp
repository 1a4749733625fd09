// Reading a file's description: the registration database for documents, the DOS and NE headers
// for programs. The headers are read from a file anyone may have written: every offset they hold
// is followed only as far as the file reaches, and a read that falls short ends in " Other".
#include <cstring>

#include "filelist/program_description.h"

namespace {

constexpr int kCutLength = 45;               // the longest module description shown
constexpr WORD kNewStyleRelocations = 0x40;  // the relocation offset of a new-style program
constexpr LONG kNewHeaderOffset = 60;        // where the new-style header's offset is kept
constexpr LONG kNonResidentTable = 44;       // in the NE header: the non-resident names table

void setOutput(LPSTR lpOutput, int cbOutput, LPCSTR lpText) {
  lstrcpyn(lpOutput, lpText, cbOutput);
}

bool contains(LPCSTR lpText, LPCSTR lpPart) {
  return std::strstr(lpText, lpPart) != nullptr;
}

// Text and one blank, cut to fit the output.
void withBlank(LPSTR lpOutput, int cbOutput, LPCSTR lpText) {
  lstrcpyn(lpOutput, lpText, cbOutput - 1);
  lstrcat(lpOutput, " ");
}

// ---- Documents -----------------------------------------------------------------------------

// The type name of the extension from the registration database; false when the database has
// no class for it, and the file itself is read instead.
bool documentType(LPCSTR lpExtension, LPSTR lpOutput, int cbOutput, int* lpCode) {
  // The root of the classes is always open: asking it directly spares a scan two calls a
  // document.
  HKEY hRoot = HKEY_CLASSES_ROOT;
  char key[kDescriptionSize + 1];
  wsprintf(key, ".%s", lpExtension);
  char className[kDescriptionSize] = "";
  LONG size = sizeof className;
  if (RegQueryValue(hRoot, key, className, &size) != ERROR_SUCCESS) return false;
  char typeName[kDescriptionSize] = "";
  size = sizeof typeName;
  // A class key without a value (or none at all) leaves the class name to show.
  LONG found =
      className[0] != '\0' ? RegQueryValue(hRoot, className, typeName, &size) : ERROR_BADKEY;
  LPCSTR shown = found == ERROR_SUCCESS && typeName[0] != '\0' ? typeName : className;
  withBlank(lpOutput, cbOutput, shown);
  *lpCode = shown[0] != '\0' ? kDocumentTypeDescription : kNoDescription;
  return true;
}

// ---- Programs ------------------------------------------------------------------------------

bool readAt(HFILE hFile, LONG offset, void* lpBuffer, UINT count) {
  if (offset < 0 || _llseek(hFile, offset, 0) != offset) return false;
  return _lread(hFile, lpBuffer, count) == count;
}

WORD word16(const BYTE* b) {
  return static_cast<WORD>(b[0] | (b[1] << 8));
}

DWORD word32(const BYTE* b) {
  return static_cast<DWORD>(b[0]) | (static_cast<DWORD>(b[1]) << 8) |
         (static_cast<DWORD>(b[2]) << 16) | (static_cast<DWORD>(b[3]) << 24);
}

// The module description of a new-style program, as raw bytes; false when the header is not
// an NE header or any of its offsets leads past the end of the file. Checking the "NE"
// signature keeps a 32-bit program's header from being read as a description of noise.
bool moduleDescription(HFILE hFile, LPSTR lpOutput, int cbOutput) {
  BYTE b[4];
  if (!readAt(hFile, kNewHeaderOffset, b, 4)) return false;
  DWORD header = word32(b);
  if (header > 0x7FFFFFFF - kNonResidentTable) return false;
  if (!readAt(hFile, static_cast<LONG>(header), b, 2) || b[0] != 'N' || b[1] != 'E') return false;
  if (!readAt(hFile, static_cast<LONG>(header) + kNonResidentTable, b, 4)) return false;
  DWORD table = word32(b);
  if (table > 0x7FFFFFFF) return false;
  BYTE length = 0;
  if (!readAt(hFile, static_cast<LONG>(table), &length, 1)) return false;
  char text[256];
  if (_lread(hFile, text, length) != length) return false;
  text[length] = '\0';
  lstrcpyn(lpOutput, text, cbOutput);
  return true;
}

int describeFile(LPCSTR lpPath, LPSTR lpOutput, int cbOutput) {
  setOutput(lpOutput, cbOutput, " Other");
  if (lpPath[0] == '\0') return kNoDescription;
  // A folder may open, but never reads: it is " Other" as a missing file is.
  HFILE hFile = _lopen(lpPath, OF_READ);
  if (hFile == HFILE_ERROR) return kNoDescription;
  BYTE header[26];
  int code = kNoDescription;
  if (readAt(hFile, 0, header, sizeof header) && header[0] == 'M' && header[1] == 'Z') {
    if (word16(header + 24) != kNewStyleRelocations) {
      setOutput(lpOutput, cbOutput, " DOS Programs");
      code = kProgramDescription;
    } else if (moduleDescription(hFile, lpOutput, cbOutput)) {
      code = kProgramDescription;
    }
  }
  _lclose(hFile);
  if (code != kProgramDescription || lstrcmp(lpOutput, " DOS Programs") == 0) return code;

  for (LPCSTR p = lpOutput; *p != '\0'; ++p) {
    BYTE c = static_cast<BYTE>(*p);
    if (c < 0x20 || c > 0x7F) return kNoDescription;
  }
  char cut[kCutLength + 2];
  withBlank(cut, sizeof cut, lpOutput);
  cut[kCutLength] = '\0';
  int lastBlank = -1;
  for (int i = 0; cut[i] != '\0'; ++i) {
    if (cut[i] == ' ') lastBlank = i;
  }
  if (lastBlank >= 0) cut[lastBlank + 1] = '\0';
  setOutput(lpOutput, cbOutput, cut);
  return kProgramDescription;
}

}  // namespace

int programDescription(LPCSTR lpText, LPSTR lpOutput, int cbOutput) {
  if (lpOutput == nullptr || cbOutput < 2) return kNoDescription;
  char word[kDescriptionSize] = "";
  if (lpText != nullptr) {
    LPCSTR p = lpText;
    while (*p == ' ') ++p;
    int length = 0;
    while (*p != '\0' && *p != ' ' && length < kDescriptionSize - 1) word[length++] = *p++;
    word[length] = '\0';
  }
  if (!contains(word, ".exe")) {
    LPCSTR lastDot = nullptr;
    for (LPCSTR p = word; *p != '\0'; ++p) {
      if (*p == '.') lastDot = p;
    }
    int code = kNoDescription;
    if (lastDot != nullptr && documentType(lastDot + 1, lpOutput, cbOutput, &code)) return code;
  }
  return describeFile(word, lpOutput, cbOutput);
}
