// Starting the DOS services afresh, for tests and benchmarks that point KADU_DRIVES at a drive
// table of temporary directories. The program never includes this header.
#pragma once

namespace platform::dos {

// Forgets every DOS state (open files, searches, current drive and directories, cached
// listings, the last error) and reads the drive table again: KADU_DRIVES, else the default
// settings file, else the default table. The first DOS call reads the table by itself.
void ResetForTests();

}  // namespace platform::dos
