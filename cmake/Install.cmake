# What `cmake --install` lays out: the shared libraries with their versioned names, the exported
# headers, the files that the library reads at run time, the documents and a CMake package, so that a program
# says `find_package(qelutils)` and links `qelutils::qelutils`, or `qelutils::host` for parts with
# units and the attribute service. Every path is relative to the prefix: the installed folder may
# be moved as a whole.

# The library seeks its data in share/qelutils beside the folder that holds it, so that folder lies
# directly below the prefix unless the builder says otherwise.
set(CMAKE_INSTALL_LIBDIR lib CACHE PATH "Where the libraries and the CMake package are installed")
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QELUTILS_INSTALLED_LIBRARIES korv kog yoxt qelmath tavdef qelutils qelhost)
set_target_properties(qelhost PROPERTIES EXPORT_NAME host)
# The libraries find one another in their own folder, wherever it has been moved. They are built
# so: a path rewritten at install would be padded in the build with empty entries, which mean the
# working directory.
set_target_properties(${QELUTILS_INSTALLED_LIBRARIES} PROPERTIES INSTALL_RPATH "$ORIGIN"
                                                                 BUILD_WITH_INSTALL_RPATH ON)

install(TARGETS ${QELUTILS_INSTALLED_LIBRARIES} EXPORT qelutilsTargets
        LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
        INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")

foreach(folder IN ITEMS include platform/korv/include platform/kog/include platform/yoxt/include
                        platform/qelmath/include platform/tavdef/include host/include)
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/${folder}/" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}" FILES_MATCHING PATTERN "*.h" PATTERN "*.inc")
endforeach()

# Configuration files are sought below "rized/" of each configuration folder.
cmake_path(GET CMAKE_INSTALL_LIBDIR PARENT_PATH QELUTILS_LIBDIR_PARENT)
cmake_path(APPEND QELUTILS_LIBDIR_PARENT share qelutils rized OUTPUT_VARIABLE QELUTILS_INSTALL_DATADIR)
file(GLOB QELUTILS_DATA_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/data/*")
install(FILES ${QELUTILS_DATA_FILES} DESTINATION "${QELUTILS_INSTALL_DATADIR}")

# The headers refer readers to the area pages, so those go with them, beside the README.
install(FILES "${PROJECT_SOURCE_DIR}/README.md" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/docs/" DESTINATION "${CMAKE_INSTALL_DOCDIR}/docs"
        FILES_MATCHING PATTERN "*.md")

set(QELUTILS_PACKAGE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/qelutils")
install(EXPORT qelutilsTargets NAMESPACE qelutils:: DESTINATION "${QELUTILS_PACKAGE_DIR}")
configure_package_config_file(cmake/qelutilsConfig.cmake.in
                              "${PROJECT_BINARY_DIR}/package/qelutilsConfig.cmake"
                              INSTALL_DESTINATION "${QELUTILS_PACKAGE_DIR}")
write_basic_package_version_file("${PROJECT_BINARY_DIR}/package/qelutilsConfigVersion.cmake"
                                 COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/package/qelutilsConfig.cmake"
              "${PROJECT_BINARY_DIR}/package/qelutilsConfigVersion.cmake"
        DESTINATION "${QELUTILS_PACKAGE_DIR}")

# A pkg-config file for each library, for builds that do not use CMake. Each names the libraries
# beneath it that its headers use, and finds the prefix from its own place.
set(QELUTILS_PC_DIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
file(RELATIVE_PATH QELUTILS_PC_TO_PREFIX "/prefix/${QELUTILS_PC_DIR}" "/prefix")
string(REGEX REPLACE "/$" "" QELUTILS_PC_TO_PREFIX "${QELUTILS_PC_TO_PREFIX}")
set(korv_description
    "System services: storage areas, errors, text, files, XML, the loader, threads, the profile")
set(kog_description "Journaling of automation calls")
set(yoxt_description "Customer defaults and preferences")
set(qelmath_description "Solvers, tolerances and vector routines")
set(tavdef_description "Formatting of real numbers for listings, and tool defaults")
set(qelutils_description "${PROJECT_DESCRIPTION}")
set(qelhost_description "Parts with units and the attribute service, for a host program")
foreach(library IN LISTS QELUTILS_INSTALLED_LIBRARIES)
  set(QELUTILS_PC_DESCRIPTION "${${library}_description}")
  get_target_property(used ${library} INTERFACE_LINK_LIBRARIES)
  set(QELUTILS_PC_REQUIRES "")
  foreach(other IN LISTS QELUTILS_INSTALLED_LIBRARIES)
    if(other IN_LIST used)
      string(APPEND QELUTILS_PC_REQUIRES " ${other}")
    endif()
  endforeach()
  string(STRIP "${QELUTILS_PC_REQUIRES}" QELUTILS_PC_REQUIRES)
  # The host library installs its services as it loads, so it stays linked though no symbol of it
  # is used: its link options say how.
  set(QELUTILS_PC_LINK_OPTIONS "")
  get_target_property(link_options ${library} INTERFACE_LINK_OPTIONS)
  if(link_options)
    foreach(option IN LISTS link_options)
      string(REPLACE "LINKER:" "-Wl," option "${option}")
      string(APPEND QELUTILS_PC_LINK_OPTIONS "${option} ")
    endforeach()
  endif()
  configure_file(cmake/library.pc.in "${PROJECT_BINARY_DIR}/package/${library}.pc" @ONLY)
  install(FILES "${PROJECT_BINARY_DIR}/package/${library}.pc" DESTINATION "${QELUTILS_PC_DIR}")
endforeach()
