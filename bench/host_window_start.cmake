# Start to the first complete frame of a 1,000-file directory window and peak memory, SDL under
# Xvfb with each host renderer beside the headless backend.
if(TARGET kadu_program)
  kadu_add_bench(host_window_start ${CMAKE_CURRENT_LIST_DIR}/host_window_start.cpp kadu_program kadu_runtime_core)
endif()
