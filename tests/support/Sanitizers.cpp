// The graphics driver, the font stack and, for a journey that opens an X display, D-Bus keep their caches to the end of
// the process.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime asks for this name
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libEGL_mesa\n"
           "leak:swrast_dri\n"
           "leak:libLLVM\n"
           "leak:libdbus\n";
}

// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime asks for this name
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime asks for this name
extern "C" __attribute__((visibility("default"))) const char* __ubsan_default_options() {
    return "print_stacktrace=1:abort_on_error=1";
}

// GCC 12's runtime guesses the bounds of a loaded library's thread-local block from the bytes in front of it. Now and
// then it guesses wrong, and its leak check crashes on them.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime asks for this name
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
