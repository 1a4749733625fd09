# Copying through copyFile with its progress dialog: one large file against a bare read/write
# loop, and 10,000 small files dropped on a directory window against cp -r.
if(TARGET kadu_program)
  kadu_add_bench(copy ${CMAKE_CURRENT_LIST_DIR}/copy.cpp kadu_program kadu_runtime_core)
endif()
