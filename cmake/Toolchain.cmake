# Compiler and linker settings that every target shares.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/lib")
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/lib")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

add_compile_options(
  -Wall -Wextra -Wnon-virtual-dtor
  -Wno-missing-field-initializers  # designated initialisers leave fields out on purpose
  -ffp-contract=off                # several results are fixed to the bit
  $<$<NOT:$<BOOL:${WIN32}>>:-fno-semantic-interposition>  # DLLs bind their own symbols anyway
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>  # g++ 12 misjudges std::string concatenation
  $<$<BOOL:${QELUTILS_WERROR}>:-Werror>)

# A thread's storage in a shared library is reached through descriptors, which resolve to a fixed
# offset with one short call while the library is loaded with the program, and still work when it
# is loaded later. The few variables that a conversion reads on every call are reached at a fixed
# offset with no call (KORV_FIXED_THREAD_STORAGE in korv/thread_storage.h).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT WIN32 AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  add_compile_options(-mtls-dialect=gnu2)
endif()

if(QELUTILS_SANITIZE)
  add_compile_options(-fsanitize=${QELUTILS_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${QELUTILS_SANITIZE})
endif()

find_program(QELUTILS_CCACHE ccache)
if(QELUTILS_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  # Paths relative to the checkout let several checkouts share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 "${QELUTILS_CCACHE}")
endif()

# mold links ELF only.
find_program(QELUTILS_MOLD mold)
if(QELUTILS_MOLD AND NOT WIN32)
  add_link_options(-fuse-ld=mold)
endif()
