#include "core/product/version.h"

// VOLUTRIX_VERSION is given to this file alone (core/CMakeLists.txt), so that a new
// version rebuilds it and nothing else.
const char16_t VersionNumber[] = u"" VOLUTRIX_VERSION;
const char16_t ApplicationTitle[] = u"Volutrix v" VOLUTRIX_VERSION;
const char16_t VersionText[] = u"Version " VOLUTRIX_VERSION;
