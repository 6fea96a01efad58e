# A library that leaves state of a thread for its end, and a host that links nothing of the project
# and closes that library while the thread lives.
qelutils_add_plugin(test_platform thread_state fixtures/threads/thread_state.cpp)
add_executable(unloading_host fixtures/threads/unloading_host.cpp)
target_include_directories(unloading_host PRIVATE "${PROJECT_SOURCE_DIR}/tests")
target_link_libraries(unloading_host PRIVATE ${CMAKE_DL_LIBS})
add_dependencies(test_platform unloading_host)
