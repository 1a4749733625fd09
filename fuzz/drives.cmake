# The drive table's settings file (drives.ini) and the kernel's mount table, both read at start.
if(TARGET kadu_dos)
  kadu_add_fuzzer(drives ${CMAKE_CURRENT_LIST_DIR}/drives_fuzzer.cpp kadu_dos)
endif()
