# Programs that tests run whole. The loader links only the platform, every library of it loaded
# before its main, and loads the library at run time; the example host is the one a newcomer runs.
add_executable(library_loader fixtures/app/library_loader.cpp)
target_include_directories(library_loader PRIVATE "${PROJECT_SOURCE_DIR}/tests")
if(NOT WIN32)  # A Windows program loads the libraries that it takes from: the loader takes from each.
  target_link_options(library_loader PRIVATE LINKER:--no-as-needed)
endif()
target_link_libraries(library_loader PRIVATE korv kog yoxt qelmath tavdef ${CMAKE_DL_LIBS})
add_dependencies(test_app library_loader qelutils example_host)
