# The kinds of target that the project is made of. Sources are found by folder, so a new file
# needs no edit here or elsewhere.

# Sets `result` to the sources in and below `folder`. Of the system's calls in an `os` folder only
# those of the platform being built for are taken: `os/windows` or `os/posix`.
function(qelutils_find_sources result folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "/os/posix/")
  else()
    list(FILTER sources EXCLUDE REGEX "/os/windows/")
  endif()
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# A shared library with exported headers in `include_folder`.
function(qelutils_add_shared_library name include_folder)
  add_library(${name} SHARED ${ARGN})
  target_include_directories(${name} PUBLIC "$<BUILD_INTERFACE:${include_folder}>")
  target_compile_features(${name} PUBLIC cxx_std_20)
  set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  # clang leaves its sanitizer run-time to the program, so a library cannot resolve it.
  if(NOT (QELUTILS_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
  endif()
  if(NOT WIN32)
    target_link_options(${name} PRIVATE
                        "LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/elf-exports.map")
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/cmake/elf-exports.map")
  endif()
endfunction()

# The library laid out as `folder`/include and `folder`/src.
function(qelutils_add_library name folder)
  cmake_path(ABSOLUTE_PATH folder NORMALIZE)
  qelutils_find_sources(sources "${folder}/src")
  qelutils_add_shared_library(${name} "${folder}/include" ${sources})
  target_include_directories(${name} PRIVATE "${folder}/src")
endfunction()

# The current folder as one area of libqelutils.so. Its private headers are on its own include
# path only; areas share what is in include/ and src/internal/.
function(qelutils_add_area name)
  qelutils_find_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}")
  if(NOT sources)
    return()
  endif()
  # Static objects are made from the last object file linked to the first on Windows: reversed, the
  # files initialise in the order of their names there too.
  if(WIN32)
    list(REVERSE sources)
  endif()
  add_library(area_${name} OBJECT ${sources})
  target_include_directories(area_${name} PRIVATE
    "${CMAKE_CURRENT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/include" "${PROJECT_SOURCE_DIR}/src/internal")
  target_link_libraries(area_${name} PRIVATE ${QELUTILS_PLATFORM_LIBRARIES} ${ARGN})
  # What the library's own sources are marked with, as CMake marks those of a shared library: the
  # export headers export on Windows where they would otherwise import.
  target_compile_definitions(area_${name} PRIVATE qelutils_EXPORTS)
  target_sources(qelutils PRIVATE $<TARGET_OBJECTS:area_${name}>)
endfunction()
