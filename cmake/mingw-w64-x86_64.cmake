# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (POSIX threads, so
# std::thread and std::mutex work). Tarvik's Windows libraries (Qt, gumbo,
# QtKeychain) come from the cache scripts/windows-toolchain fills; point
# TARVIK_WINDOWS_PREFIX (or CMAKE_PREFIX_PATH) at it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TARVIK_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARVIK_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVIK_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVIK_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TARVIK_MINGW_TRIPLET})
if(DEFINED ENV{TARVIK_WINDOWS_PREFIX})
    set(TARVIK_WINDOWS_PREFIX "$ENV{TARVIK_WINDOWS_PREFIX}" CACHE PATH "Windows libraries")
endif()
if(TARVIK_WINDOWS_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH ${TARVIK_WINDOWS_PREFIX})
    list(APPEND CMAKE_PREFIX_PATH ${TARVIK_WINDOWS_PREFIX})
    # gumbo's .pc file, and none of the machine's own.
    set(ENV{PKG_CONFIG_LIBDIR} ${TARVIK_WINDOWS_PREFIX}/lib/pkgconfig)
    set(ENV{PKG_CONFIG_PATH} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The tests run under Wine (support/with-wine finds the libraries).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/support/with-wine)
# Qt's host tools (moc, uic, rcc, lrelease) are the system's Linux ones.
if(NOT QT_HOST_PATH)
    set(QT_HOST_PATH /usr CACHE PATH "Qt host tools")
endif()
