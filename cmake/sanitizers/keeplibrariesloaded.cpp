// Linked into every program of the sanitizer build, and only there: the libraries that a
// process opens while it runs stay loaded until it ends.
//
// LeakSanitizer looks for leaks once main has returned, when the libraries the process
// has closed are gone. Memory that such a library still held through its globals then has
// no reference left and is reported as a direct leak, allocated from "<unknown module>": a
// frame that no suppression can name. Mesa's graphics driver does so on processors whose
// L3 caches it can read (AMD Zen): it keeps the 128-byte affinity mask of each L3 cache in
// a global for the life of the process, and Qt's Wayland client closes the driver when the
// program ends (eglTerminate). Kept loaded, the driver's globals still reference that
// memory, and a leak that is a leak names its library.
//
// The program's own dlclose, exported (-Wl,--export-dynamic-symbol=dlclose), comes before
// the C library's, and before the sanitizer's, for every library of the process.
extern "C" int dlclose(void * /*handle*/)
{
    return 0;
}
