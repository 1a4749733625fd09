# Arbitrary bytes as the FlashBack history file, loaded, saved and loaded again through the
# program's own store (compiled into the target, so that libFuzzer sees its coverage).
kadu_add_fuzzer(flashback flashback_fuzzer.cpp kadu_program)
target_sources(fuzz_flashback PRIVATE ${CMAKE_SOURCE_DIR}/flashback/flashback.cpp)
