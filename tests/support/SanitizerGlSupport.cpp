// Sanitizer builds of the tests that open OpenGL contexts. The GL driver (Mesa's llvmpipe with
// its LLVM) keeps caches in its own globals; when SDL unloads it on shutting the window down,
// those blocks lose their last pointer and LeakSanitizer reports them as leaks of the test. Never
// unloading a library keeps them reachable, so leaks of our own code still show. SDL's D-Bus
// connection on X11 is never freed by libdbus itself.
#if defined(__SANITIZE_ADDRESS__)

extern "C" int dlclose(void* /*library*/) {
    return 0;
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

#endif
