# Opening a directory window on 1,000, 10,000 and 32,767 files, to the end of its first paint,
# against a bare readdir + fstatat + sort of the same directory.
if(TARGET kadu_program)
  kadu_add_bench(dirwin_open ${CMAKE_CURRENT_LIST_DIR}/dirwin_open.cpp kadu_program kadu_runtime_core)
endif()
