# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 GCC (the -posix variant: it
# has std::thread and the C++ library Qt expects). Used to build Qt for Windows and, chained
# by that Qt's own toolchain file, to build the program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VOLUTRIX_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VOLUTRIX_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VOLUTRIX_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VOLUTRIX_MINGW_TRIPLET}-windres)

# Headers and libraries come from the MinGW sysroot (and from the prefixes added to this
# list, such as Qt's); programs run during the build come from the host.
set(VOLUTRIX_MINGW_SYSROOT /usr/${VOLUTRIX_MINGW_TRIPLET})
list(APPEND CMAKE_FIND_ROOT_PATH ${VOLUTRIX_MINGW_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
