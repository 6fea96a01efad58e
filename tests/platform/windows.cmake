# On Windows the tests of the Windows services ask the system's own libraries as well.
if(WIN32)
  target_link_libraries(test_platform PRIVATE advapi32 user32 gdi32 msi)
endif()
