# The profile parser and editor on arbitrary file contents. The sources are compiled into the
# target itself so that libFuzzer sees their coverage; nothing here touches the disk.
kadu_add_fuzzer(profile profile_fuzzer.cpp)
target_sources(fuzz_profile PRIVATE
  ${CMAKE_SOURCE_DIR}/platform/kernel/profile_document.cpp
  ${CMAKE_SOURCE_DIR}/platform/kernel/ansi.cpp)
