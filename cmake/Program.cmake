# The program: every source of the program folders goes into one library, kadu_program, as one
# 16-bit program's modules link into one executable; which folder may call which is the
# layering that scripts/check_layers.sh holds (listed here from the bottom up). The executable
# kadu is that library with the platform's runtime. Tests live in <folder>/tests and become one
# test executable per folder, run on the headless backend through platform/testing.
set(KADU_PROGRAM_DIRS resources core filelist fileops flashback options dirwin drives shell)

add_subdirectory(resources)  # the picture packer and the packed pictures

set(program_sources "")
foreach(dir ${KADU_PROGRAM_DIRS})
  file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND program_sources ${dir_sources})
endforeach()

if(program_sources)
  add_library(kadu_program ${program_sources})
  target_link_libraries(kadu_program PUBLIC kadu_resources kadu_runtime_core)

  add_executable(kadu ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(kadu PRIVATE kadu_program kadu_runtime)
  # The version About and --version show, read back from the program file.
  kadu_add_version_info(kadu ${PROJECT_VERSION})

  foreach(dir ${KADU_PROGRAM_DIRS})
    file(GLOB dir_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/tests/*.cpp)
    if(dir_tests)
      kadu_add_test(${dir}_tests SOURCES ${dir_tests} LIBS kadu_program kadu_testing)
      # The program's tests carry the program's version, so that About finds one there too.
      kadu_add_version_info(${dir}_tests ${PROJECT_VERSION})
    endif()
  endforeach()

  # The launch tests start one real host program: the recorder of its arguments.
  if(TARGET options_tests AND TARGET shell_arg_recorder)
    target_compile_definitions(options_tests PRIVATE
      ARG_RECORDER_PATH="$<TARGET_FILE:shell_arg_recorder>")
    add_dependencies(options_tests shell_arg_recorder)
  endif()
endif()

# The rooms' layering and the border's rules (scripts/check_layers.sh), and the check's own test
# that plants each kind of broken rule in a copy of the sources.
add_test(NAME layering.TheRoomsAndTheBorderHold
         COMMAND ${CMAKE_SOURCE_DIR}/scripts/check_layers.sh ${CMAKE_SOURCE_DIR})
add_test(NAME layering.PlantedFaultsAreNamedWithFileLineAndRule
         COMMAND ${CMAKE_SOURCE_DIR}/scripts/tests/check_layers_test.sh)

# The smoke test of the real host window runs KaDu on the SDL backend under Xvfb; it is
# skipped without xvfb-run, xwd or xdotool.
if(TARGET kadu)
  add_executable(kadu_smoke_test ${CMAKE_SOURCE_DIR}/shell/tests/smoke/host_window_smoke_test.cpp
                                 ${CMAKE_SOURCE_DIR}/platform/examples/tests/xwd_image.cpp)
  target_link_libraries(kadu_smoke_test PRIVATE kadu_runtime_core kadu_isolated_home GTest::gtest)
  target_compile_definitions(kadu_smoke_test PRIVATE KADU_PATH="$<TARGET_FILE:kadu>")
  add_dependencies(kadu_smoke_test kadu)
  gtest_discover_tests(kadu_smoke_test DISCOVERY_TIMEOUT 60 PROPERTIES LABELS smoke TIMEOUT 120)

  # The real program run headless with a script, for what only the real binary shows.
  add_executable(kadu_script_test ${CMAKE_SOURCE_DIR}/shell/tests/smoke/rename_script_test.cpp)
  target_link_libraries(kadu_script_test PRIVATE kadu_isolated_home kadu_trace_records
                                                 GTest::gtest)
  target_compile_definitions(kadu_script_test PRIVATE KADU_PATH="$<TARGET_FILE:kadu>")
  add_dependencies(kadu_script_test kadu)
  gtest_discover_tests(kadu_script_test DISCOVERY_TIMEOUT 60 PROPERTIES LABELS smoke TIMEOUT 120)
endif()
