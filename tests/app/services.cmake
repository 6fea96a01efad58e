# The data-management libraries that the run-time answers consult, in a folder of their own, which
# a test adds to the loader's when it wants them.
foreach(fixture IN ITEMS "sorrant;automation/sorrant.cpp" "quarnel;app/routing_services.cpp")
  list(GET fixture 0 name)
  list(GET fixture 1 source)
  qelutils_add_plugin(test_app app_${name} fixtures/${source})
  set_target_properties(plugin_app_${name} PROPERTIES OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY "${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/app_fixtures")
endforeach()

qelutils_add_plugin(test_app greeter_actors fixtures/app/greeter_actors.cpp)
target_include_directories(plugin_greeter_actors PRIVATE "${PROJECT_SOURCE_DIR}/tests")

# Two libraries that start-up may load, apart from the others.
foreach(name IN ITEMS listed unlisted)
  qelutils_add_plugin(test_app startup_${name} fixtures/app/startup_library.cpp)
  set_target_properties(plugin_startup_${name} PROPERTIES OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY "${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/startup_fixtures")
endforeach()
