# Painting a directory window's list of 1,000 and 32,767 entries against drawing the same visible
# rows with bare TextOut calls.
if(TARGET kadu_program)
  kadu_add_bench(file_list_paint ${CMAKE_CURRENT_LIST_DIR}/file_list_paint.cpp kadu_program)
endif()
