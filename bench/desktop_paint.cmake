kadu_add_bench(desktop_paint ${CMAKE_CURRENT_SOURCE_DIR}/desktop_paint.cpp kadu_runtime_core)
