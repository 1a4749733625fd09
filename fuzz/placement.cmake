# Placement records and settings numbers as a hand-edited or damaged settings file gives them.
kadu_add_fuzzer(placement placement_fuzzer.cpp kadu_program)
