# Drop blocks on arbitrary contents: the parser directly, and DragQueryFile / DragQueryPoint on
# a global block holding the bytes. The parser is compiled into the target for its coverage.
kadu_add_fuzzer(dropblock dropblock_fuzzer.cpp kadu_kernel kadu_dos)
target_sources(fuzz_dropblock PRIVATE
  ${CMAKE_SOURCE_DIR}/platform/shellapi/drop_block.cpp
  ${CMAKE_SOURCE_DIR}/platform/shellapi/drop_block_format.cpp)
