# Warnings are errors everywhere in our own code.
add_compile_options(-Wall -Wextra -Werror -Wno-unused-parameter)
# GCC 12 at -O3 reports overlapping memcpy inside libstdc++'s own string code (a known false
# positive of -Wrestrict); it would stop the Release build of the benchmarks.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-restrict)
endif()
