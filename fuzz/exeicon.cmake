# The readers of executables, icons, bitmaps and version information on arbitrary file
# contents. Their sources are compiled into the target so that libFuzzer sees their coverage;
# nothing here touches the disk.
kadu_add_fuzzer(exeicon exeicon_fuzzer.cpp)
target_sources(fuzz_exeicon PRIVATE
  ${CMAKE_SOURCE_DIR}/platform/image/dib.cpp
  ${CMAKE_SOURCE_DIR}/platform/image/ico.cpp
  ${CMAKE_SOURCE_DIR}/platform/shellapi/exe_classify.cpp
  ${CMAKE_SOURCE_DIR}/platform/shellapi/exe_icon.cpp
  ${CMAKE_SOURCE_DIR}/platform/shellapi/exe_ne.cpp
  ${CMAKE_SOURCE_DIR}/platform/shellapi/exe_pe.cpp
  ${CMAKE_SOURCE_DIR}/platform/ver/elf_version.cpp
  ${CMAKE_SOURCE_DIR}/platform/ver/version_resource.cpp)
