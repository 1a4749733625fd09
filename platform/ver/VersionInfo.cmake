# kadu_add_version_info(<target> <version>): gives an executable its version information.
# The version ("1.2.3" or "1.2.3.4") is written into a note section of the program file, which
# GetFileVersionInfo reads back. The program calls it once for its executable:
#
#   kadu_add_version_info(kadu ${PROJECT_VERSION})
#
# (platform/ver/CMakeLists.txt includes this file, and CMake functions are global, so any
# folder added after the platform can call it.)
function(kadu_add_version_info target version)
  string(REPLACE "." ";" parts "${version}")
  list(APPEND parts 0 0 0 0)
  list(GET parts 0 VER_MAJOR)
  list(GET parts 1 VER_MINOR)
  list(GET parts 2 VER_PATCH)
  list(GET parts 3 VER_BUILD)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_note.cpp)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version_note.cpp.in ${out} @ONLY)
  target_sources(${target} PRIVATE ${out})
endfunction()
