# Cross-builds for 64-bit Windows with MinGW-w64's posix-threads compilers. The libraries that the
# project links (ICU, libxml2, SQLite, GoogleTest), built by scripts/windows-deps, are sought in
# the prefix below, the default one beside this checkout's build folders; nothing is taken from the
# build machine's own libraries.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QELUTILS_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${QELUTILS_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QELUTILS_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QELUTILS_MINGW_TRIPLE}-windres)

if(NOT QELUTILS_WINDOWS_DEPS)
  if(DEFINED ENV{QELUTILS_WINDOWS_DEPS})
    set(QELUTILS_WINDOWS_DEPS "$ENV{QELUTILS_WINDOWS_DEPS}")
  else()
    get_filename_component(QELUTILS_WINDOWS_DEPS
                           "${CMAKE_CURRENT_LIST_DIR}/../build/windows-deps/prefix" ABSOLUTE)
  endif()
endif()
set(QELUTILS_WINDOWS_DEPS "${QELUTILS_WINDOWS_DEPS}" CACHE PATH
    "The prefix that holds the Windows builds of the libraries the project uses")

set(CMAKE_FIND_ROOT_PATH "/usr/${QELUTILS_MINGW_TRIPLE}" "${QELUTILS_WINDOWS_DEPS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# A program built against an installed copy names its folder in CMAKE_PREFIX_PATH.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# The header-only libraries (Boost, Eigen) are in the prefix's include folder, as they are in the
# compiler's own on Linux.
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES "${QELUTILS_WINDOWS_DEPS}/include")

# Programs built here run under Wine, each in the Wine prefix of the build folder that runs them.
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine" "${CMAKE_BINARY_DIR}/wine")
