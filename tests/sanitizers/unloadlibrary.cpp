// Opens a library, has it take memory that it keeps in its globals, and closes it, as the
// program does with the graphics driver on a Wayland desktop. Under LeakSanitizer the run
// must end without a report: the memory is the library's, held until the process ends.
//
//   unloadlibrary LIBRARY            the library's memory: no report
//   unloadlibrary LIBRARY --leak     and 64 bytes of the program's own, lost: reported
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace {
// Written through a volatile pointer, so that the compiler keeps the allocation.
void loseMemory()
{
    auto *volatile lost = static_cast<char *>(std::malloc(64));
    lost[0] = 1;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: unloadlibrary LIBRARY [--leak]\n");
        return 2;
    }
    void *library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "unloadlibrary: %s\n", dlerror());
        return 1;
    }
    auto holdMemory = reinterpret_cast<void (*)()>(dlsym(library, "holdMemory"));
    if (holdMemory == nullptr) {
        std::fprintf(stderr, "unloadlibrary: no holdMemory in %s\n", argv[1]);
        return 1;
    }
    holdMemory();
    if (dlclose(library) != 0) {
        std::fprintf(stderr, "unloadlibrary: %s\n", dlerror());
        return 1;
    }
    if (argc > 2 && std::strcmp(argv[2], "--leak") == 0)
        loseMemory();
    return 0;
}
