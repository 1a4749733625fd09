// The executable's own object: main() comes from the platform's runtime, WinMain from the
// program library.
