# The requests a second instance sends the running one over the Windows directory's socket.
# The parser is compiled into the target for its coverage.
kadu_add_fuzzer(instance_request instance_request_fuzzer.cpp)
target_sources(fuzz_instance_request PRIVATE
  ${CMAKE_SOURCE_DIR}/platform/runtime/instance_protocol.cpp)
