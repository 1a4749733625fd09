// The MS-DOS file services as a 16-bit Windows program calls them: drives, find-first and
// find-next, attributes, dates, free space, current drive and directory, directories, rename
// and delete, the DOS environment, and the KERNEL file calls (_lopen, _lread, OpenFile...).
//
// Every path is a DOS path in Windows-1252: "C:\\WINDOWS\\WIN.INI", "..\\DATA", "*.TXT".
// Names come back in upper case and 8.3 form; a host name that has no 8.3 form shows as a
// short alias made from the long name alone (prefix, '~' and characters of a hash of the long
// name: LONGN~FX.BAT), which stays with its file (dos_names.h). Lower-case paths are accepted:
// every component matches without regard to case. A path longer than 255 characters fails
// with error 3. Failures are DOS error numbers (below), returned by the _dos_ calls, kept for
// GetLastDosError by all of them.
//
// The drive table (which letters exist, their host directories, types and labels) comes from
// the host settings file named by the environment variable KADU_DRIVES, else
// $XDG_CONFIG_HOME/kadu/drives.ini (~/.config/kadu/drives.ini). Its format:
//
//   ; comments start with ';' or '#'
//   [C]                          a drive section: the letter, "[C:]" works as well
//   root = ~/dos/c               host directory; absolute, or "~/" for the home directory
//   type = fixed                 removable, fixed or remote (cdrom reads as removable);
//                                without it the file system decides (network -> remote)
//   label = SYSTEM               volume label, up to 11 characters ("DATA.001" form too)
//   folder-settings = hidden     where directories keep their settings files: hidden (a hidden
//                                host file, the default), visible or store (the per-user
//                                store; see platform/kernel/profile_places.h)
//
//   [settings]
//   windows = C:\WINDOWS         the Windows directory (made when missing)
//   path = C:\WINDOWS;C:\BIN     the DOS PATH of the environment (default: the Windows dir)
//
// Values may be written in double quotes to keep blanks at their ends. A line that cannot be
// used is skipped with one message on standard error. Without the file: C: is the system
// drive $XDG_DATA_HOME/kadu/c (~/.local/share/kadu/c, made with its WINDOWS directory on
// first use), D: the home directory, E: the root file system, and F: onward the mounted
// removable media and network file systems, in the order of their mount points.
//
// What is reachable: only the drives' directories. ".." stops at a drive's root. A symbolic
// link is followed when its target lies inside the same drive; a link that leads outside the
// drive, or nowhere, is not listed and does not resolve. Only directories and regular files
// are listed (no devices, pipes or sockets, so opening a name never blocks).
//
// Tests point KADU_DRIVES at a drive table of temporary directories and start DOS afresh
// (dos_reset.h).
#pragma once

#include <string_view>

#include "platform/types.h"

// ---- DOS error numbers ---------------------------------------------------------------------

constexpr UINT DOSERR_NONE = 0;
constexpr UINT DOSERR_FILE_NOT_FOUND = 2;
constexpr UINT DOSERR_PATH_NOT_FOUND = 3;
constexpr UINT DOSERR_TOO_MANY_OPEN_FILES = 4;
constexpr UINT DOSERR_ACCESS_DENIED = 5;
constexpr UINT DOSERR_INVALID_HANDLE = 6;
constexpr UINT DOSERR_INVALID_DRIVE = 15;
constexpr UINT DOSERR_CURRENT_DIRECTORY = 16;  // removing a drive's current directory
constexpr UINT DOSERR_NOT_SAME_DEVICE = 17;
constexpr UINT DOSERR_NO_MORE_FILES = 18;
constexpr UINT DOSERR_GENERAL_FAILURE = 31;
constexpr UINT DOSERR_FILE_EXISTS = 80;
constexpr UINT DOSERR_INVALID_PARAMETER = 87;

// The DOS error of the last call of this header, 0 when it succeeded.
UINT GetLastDosError();

// ---- Drives --------------------------------------------------------------------------------

constexpr UINT DRIVE_REMOVABLE = 2;
constexpr UINT DRIVE_FIXED = 3;
constexpr UINT DRIVE_REMOTE = 4;

// nDrive 0 is A:. 0 when the drive does not exist.
UINT GetDriveType(int nDrive);

// Drive numbers here are 1 for A:, 0 for the current drive where a call accepts it.
void _dos_getdrive(UINT* drive);
void _dos_setdrive(UINT drive, UINT* numDrives);  // numDrives: 26, the last drive letter Z:
int _getdrive();
int _chdrive(int drive);  // 0, or -1 for a drive that does not exist

struct diskfree_t {
  UINT total_clusters;
  UINT avail_clusters;
  UINT sectors_per_cluster;
  UINT bytes_per_sector;
};
// Every field fits 16 bits, and clusters x sectors x bytes is the size in bytes, rounded down
// to a cluster. Sectors per cluster grow first, then bytes per sector (powers of two up to
// 32768); a disk beyond 65535 x 32768 x 32768 bytes (64 TiB) shows as that size. "Available"
// is what an ordinary user may still write.
UINT _dos_getdiskfree(UINT drive, diskfree_t* diskspace);

// ---- Current directory ---------------------------------------------------------------------

// _chdir sets the current directory of the drive the path names, not the current drive.
// _getcwd gives the current drive's, _getdcwd a drive's ("C:\\" or "C:\\WINDOWS"); both need a
// buffer and return NULL when it is too small or the drive does not exist.
int _chdir(LPCSTR path);  // 0 or -1
LPSTR _getcwd(LPSTR buffer, int maxLen);
LPSTR _getdcwd(int drive, LPSTR buffer, int maxLen);
// The absolute form of a path, one spelling per place: the drive and the current directory
// filled in, '/' read as '\\', "." and ".." taken out (".." stops at the root), every name in
// its upper-case 8.3 form ("d:/sub/./x/.." gives "D:\\SUB"; a root is "D:\\"). Nothing on the
// disk is looked at. NULL for a name that is not a DOS name, a drive that does not exist or a
// result that does not fit maxLength (with its zero, at most 256).
LPSTR _fullpath(LPSTR absPath, LPCSTR relPath, size_t maxLength);

// ---- Directories, rename, delete -----------------------------------------------------------

// 0 or -1 with GetLastDosError: an existing name 5, a missing parent 3, a directory that is
// not empty 5, the current directory of its drive 16. _rmdir of a link to a directory removes
// the link alone; the directory it leads to and what that holds stay.
int _mkdir(LPCSTR path);
int _rmdir(LPCSTR path);
// Delete a file: a read-only file gives 5, whatever the host permissions. A directory's
// settings file that the profile calls keep hidden (KADU.INI as ".kadu.ini") is deleted by its
// DOS name although no listing shows it; where a visible file of that name stands beside the
// hidden one, both go.
int _unlink(LPCSTR path);
// DOS rename: within one drive (17 across drives), never over an existing name (5); renames
// read-only files too. New names are made in lower case on the host, but a file moved under its
// own DOS name keeps its host name (its long name), as for _dos_creatfrom.
int _rename(LPCSTR oldName, LPCSTR newName);
// Like _rename, but a file of the new name that is neither read-only nor a directory is
// replaced in the same step: there is no moment without one of the two.
int _renameover(LPCSTR oldName, LPCSTR newName);

// ---- Find first and next -------------------------------------------------------------------

constexpr UINT _A_NORMAL = 0x00;
constexpr UINT _A_RDONLY = 0x01;
constexpr UINT _A_HIDDEN = 0x02;
constexpr UINT _A_SYSTEM = 0x04;
constexpr UINT _A_VOLID = 0x08;
constexpr UINT _A_SUBDIR = 0x10;
constexpr UINT _A_ARCH = 0x20;

// The DOS disk transfer area of a search, with the fields of the MS C record in their order
// (naturally aligned, so that references to them are safe). The search position lives in
// `reserved`, so a copy of the record goes on from the same place independently.
struct find_t {
  char reserved[21];
  char attrib;
  WORD wr_time;
  WORD wr_date;
  DWORD size;  // files beyond 4 GB show as 0xFFFFFFFF bytes
  char name[13];
};

// The mask picks what is found besides ordinary and read-only files: 0x10 directories (with
// "." and ".." in every directory but a root), 0x02 hidden, 0x04 system. 0x08 alone finds the
// volume label only, at the root of the drive; 0x08 with other bits puts the label first.
// Wildcards as DOS has them: "*" fills the rest of the name or the extension with "?", and
// "?" also matches the end of a part, so "*" finds names without an extension, "*.*" all.
// Errors: 3 path not found, 15 invalid drive, 18 nothing (more) found, 2 when a pattern
// without wildcards finds nothing or the pattern cannot match any DOS name ("A.B.C").
UINT _dos_findfirst(LPCSTR path, UINT attrib, find_t* fileinfo);
UINT _dos_findnext(find_t* fileinfo);
// DOS has no end of search; a search that is left unfinished is forgotten after 64 newer
// ones. This frees it at once. Always 0.
UINT _dos_findclose(find_t* fileinfo);

// ---- Attributes ----------------------------------------------------------------------------

// Read-only is the absence of the owner's write permission; hidden, system and archive live in
// the user.DOSATTRIB extended attribute (the hex form "0x22" that Samba reads). A name that
// starts with a dot reads as hidden. Without extended attributes on the file system, setting
// hidden, system or archive fails with 5 and reading shows them clear.
UINT _dos_getfileattr(LPCSTR path, UINT* attrib);
UINT _dos_setfileattr(LPCSTR path, UINT attrib);

// ---- Dates and times -----------------------------------------------------------------------

// Words as DOS keeps them: date (year - 1980) << 9 | month << 5 | day, time hour << 11 |
// minute << 5 | seconds / 2, in local time; years clamp to 1980..2107. Invalid words give 87.
UINT _dos_getftime(HFILE handle, UINT* date, UINT* time);
UINT _dos_setftime(HFILE handle, UINT date, UINT time);

struct dosdate_t {
  BYTE day;
  BYTE month;
  WORD year;
  BYTE dayofweek;  // 0 is Sunday
};
struct dostime_t {
  BYTE hour;
  BYTE minute;
  BYTE second;
  BYTE hsecond;
};
void _dos_getdate(dosdate_t* date);
void _dos_gettime(dostime_t* time);

// ---- The DOS environment -------------------------------------------------------------------

// The environment block of the program: "PATH=...\0windir=...\0\0". PATH is the drive table's
// path setting, the Windows directory by default.
LPSTR GetDOSEnvironment();
// One variable of that block, any case of its name ("PATH"); NULL when it is not set.
LPCSTR _dos_getenv(LPCSTR name);

// ---- Files ---------------------------------------------------------------------------------

constexpr int OF_READ = 0x0000;
constexpr int OF_WRITE = 0x0001;
constexpr int OF_READWRITE = 0x0002;
constexpr int OF_SHARE_COMPAT = 0x0000;
constexpr int OF_SHARE_EXCLUSIVE = 0x0010;
constexpr int OF_SHARE_DENY_WRITE = 0x0020;
constexpr int OF_SHARE_DENY_READ = 0x0030;
constexpr int OF_SHARE_DENY_NONE = 0x0040;
constexpr UINT OF_PARSE = 0x0100;
constexpr UINT OF_DELETE = 0x0200;
constexpr UINT OF_VERIFY = 0x0400;
constexpr UINT OF_CANCEL = 0x0800;
constexpr UINT OF_CREATE = 0x1000;
constexpr UINT OF_PROMPT = 0x2000;
constexpr UINT OF_EXIST = 0x4000;
constexpr UINT OF_REOPEN = 0x8000;

// Longer than the 128 of old, so that every DOS path of up to 255 characters fits.
constexpr int OFS_MAXPATHNAME = 256;
struct OFSTRUCT {
  BYTE cBytes;
  BYTE fFixedDisk;
  UINT nErrCode;
  BYTE reserved[4];
  char szPathName[OFS_MAXPATHNAME];
};
using LPOFSTRUCT = OFSTRUCT*;

// The share flags are accepted and ignored. Opening a read-only file for writing fails with 5.
HFILE _lopen(LPCSTR path, int mode);
// Makes the file or empties it, open for reading and writing; attribute bits 1 read-only,
// 2 hidden, 4 system (the archive bit is set, as DOS does). A read-only file is not emptied (5).
HFILE _lcreat(LPCSTR path, int attribute);
// Like _lcreat but fails with 80 when the name exists; returns 0 or the DOS error.
UINT _dos_creatnew(LPCSTR path, UINT attrib, HFILE* handle);
// Counts read or written; HFILE_ERROR as UINT (0xFFFF) or as LONG (-1) on failure. A full disk
// writes less than asked (0 when nothing fits). Writing 0 bytes cuts the file at the current
// position, as DOS does.
UINT _lread(HFILE handle, void* buffer, UINT count);
UINT _lwrite(HFILE handle, const void* buffer, UINT count);
LONG _hread(HFILE handle, void* buffer, LONG count);
LONG _hwrite(HFILE handle, const void* buffer, LONG count);
// origin 0 start, 1 current position, 2 end; the new position or HFILE_ERROR.
LONG _llseek(HFILE handle, LONG offset, int origin);
HFILE _lclose(HFILE handle);  // 0, or HFILE_ERROR for a handle that is not open

// ---- Copies and moves ----------------------------------------------------------------------

// A file's identity. Two names of one file (a linked folder, drives whose roots overlap, a
// hard link) give equal identities; compare all fields. A file (not a folder, whose time moves
// with what it holds) is known by its last write too, to the nanosecond where the host keeps
// it: a file made anew or written again, even within the two seconds a DOS time holds and under
// an inode the host gave out again, is another.
struct FILEID {
  DWORD volumeHigh;
  DWORD volumeLow;
  DWORD indexHigh;
  DWORD indexLow;
  DWORD writtenHigh;  // nanoseconds since 1970; 0 for a folder
  DWORD writtenLow;
  bool operator==(const FILEID&) const = default;
};
UINT _dos_getfileid(HFILE handle, FILEID* id);
UINT _dos_getpathid(LPCSTR path, FILEID* id);  // links inside the drive followed
// The identity of the entry the search's last find-first or find-next gave (a link's target),
// the same as _dos_getpathid of its path at that moment; 6 when the search has ended (the
// find-next that found nothing more ends it). A list of found entries that keeps these can
// tell later whether a name still holds the file that was listed, or another put in its place.
UINT _dos_findfileid(const find_t* fileinfo, FILEID* id);

// Long names are data: a file copied under its source's DOS name gets the source's host name.
// When the last name of `path` is the DOS name the open file `source` was opened by, the
// destination is the entry of the source's own host name in that directory: an alias that
// another long name holds there is not it, and a new file gets the source's host name, whose
// alias then is the name asked for ("Report Final.docx", not "report~1.doc").
// _dos_destination: 0 and the DOS path of the existing file a copy to `path` would replace,
// 2 when it would replace none, or another DOS error.
UINT _dos_destination(HFILE source, LPCSTR path, LPSTR existing, UINT size);
// Like _dos_creatnew, named as _dos_destination tells; the new file has the source's read and
// run permission bits (an executable stays executable) and a new file's write bits.
UINT _dos_creatfrom(HFILE source, LPCSTR path, UINT attrib, HFILE* handle);

// A copy that takes its name only when it is complete. _dos_creatunnamed makes the new file
// for `path` (named as _dos_destination tells, with the source's read and run bits) without a
// name: whatever `path` names meanwhile stays as it was, and a handle closed before
// _dos_namefile leaves nothing behind, nor does a program killed meanwhile where the file
// system holds files without names (else a hidden temporary name is left).
UINT _dos_creatunnamed(HFILE source, LPCSTR path, HFILE* handle);
// 0 when the name a file of _dos_creatunnamed is to take was free when it was made, 80 when
// something held it (_dos_destination then tells what).
UINT _dos_namefree(HFILE handle);
// Gives a file of _dos_creatunnamed the attributes `attrib` (read-only, hidden, system,
// archive) and its name, and it stays open. With `replace` an existing file of that name is
// replaced in the same step, never one that is read-only or a directory (5); without it the
// name must be free (80). On failure the file keeps no name.
UINT _dos_namefile(HFILE handle, UINT attrib, BOOL replace);
// Writes what the open file holds through to the disk (DOS's commit).
UINT _dos_commit(HFILE handle);

// Between _dos_keepwalks(TRUE) and as many _dos_keepwalks(FALSE), the descriptors of drive
// roots and directories that paths were walked through stay open from one call to the next
// while nothing changes there, so that an operation on many files in one directory does not
// walk to it afresh for each. Once every keep has ended they are closed: nothing of a drive
// stays open between operations (a removable disk can be taken away).
void _dos_keepwalks(BOOL keep);

// OF_EXIST opens and closes again (the result is positive); OF_PARSE only fills the record;
// OF_DELETE deletes; OF_CREATE makes or empties; OF_REOPEN takes the path from the record.
// A bare file name (no drive, no backslash) is looked for in the current directory, the
// Windows directory and the PATH directories unless OF_CREATE is given. The record receives
// the full DOS path, the error (nErrCode) and whether the drive is fixed.
HFILE OpenFile(LPCSTR fileName, LPOFSTRUCT reOpenBuff, UINT style);

namespace platform::dos {

// The DOS PATH setting: directories separated by ';'.
std::string_view DosPath();

}  // namespace platform::dos
