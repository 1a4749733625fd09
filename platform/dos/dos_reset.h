// Starting the DOS services afresh, for tests and benchmarks that point KADU_DRIVES at a drive
// table of temporary directories. The program never includes this header.
#pragma once

namespace platform::dos {

// Forgets every DOS state (open files, searches, current drive and directories, cached
// listings, the last error) and reads the drive table again: KADU_DRIVES, else the default
// settings file, else the default table. The first DOS call reads the table by itself.
void ResetForTests();

// Whether a large first search reads its entries' status and attributes with a few threads
// (the default) or on the caller's thread alone; tests compare the two.
void SetParallelScansForTests(bool on);

}  // namespace platform::dos
