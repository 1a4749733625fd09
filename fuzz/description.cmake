# Arbitrary bytes as the file a program description is read from, through the program's own
# reader (compiled into the target, so that libFuzzer sees its coverage) and the DOS file calls
# it uses.
kadu_add_fuzzer(description description_fuzzer.cpp kadu_program)
target_sources(fuzz_description PRIVATE ${CMAKE_SOURCE_DIR}/filelist/program_description.cpp)
