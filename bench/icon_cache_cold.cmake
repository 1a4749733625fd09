# The first paint of a directory window on 1,000 documents of 50 extensions with the icon cache
# empty, against the same paint with the cache holding every extension.
if(TARGET kadu_program)
  kadu_add_bench(icon_cache_cold ${CMAKE_CURRENT_LIST_DIR}/icon_cache_cold.cpp kadu_program kadu_runtime_core)
endif()
