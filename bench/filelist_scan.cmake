# The directory scan of a directory window against a bare readdir + fstatat + sort loop.
if(TARGET kadu_program)
  kadu_add_bench(filelist_scan ${CMAKE_CURRENT_LIST_DIR}/filelist_scan.cpp kadu_program)
endif()
