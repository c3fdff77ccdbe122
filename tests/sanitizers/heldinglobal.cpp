// A library built without the sanitizers, as the system's are, that holds memory through
// a global for as long as it is loaded, as Mesa's driver holds the affinity masks of the
// L3 caches it found: 128 bytes, grown with realloc, never freed.
#include <cstdlib>

namespace {
void *heldMemory = nullptr;
}

extern "C" __attribute__((visibility("default"))) void holdMemory()
{
    heldMemory = std::realloc(heldMemory, 128);
    static_cast<volatile char *>(heldMemory)[0] = 1;
}
