# Find-first/next over 32,767 files against a bare readdir + fstatat loop.
if(TARGET kadu_dos)
  kadu_add_bench(dos_scan ${CMAKE_CURRENT_LIST_DIR}/dos_scan.cpp kadu_dos)
endif()
