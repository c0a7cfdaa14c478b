# Cross-building for 64-bit Windows with Debian's mingw-w64 (package
# g++-mingw-w64-x86-64): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The -posix compilers, because the -win32 ones of GCC 12 have no std::thread
# or std::mutex. Linked statically, so that an .exe needs no DLL beyond the
# system's own (KERNEL32, USER32, msvcrt and the like). Programs built here
# run on this machine through Wine, which is also how CTest runs the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

# Libraries and headers come only from the mingw-w64 tree, programs that run
# during the build only from this machine.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# zlib's static library, not the import library of zlib1.dll beside it.
set(ZLIB_USE_STATIC_LIBS ON)

# Wine's loader runs the built tests: add_test and try_run go through it.
find_program(BINGO_WINE wine)
if(BINGO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${BINGO_WINE})
endif()
