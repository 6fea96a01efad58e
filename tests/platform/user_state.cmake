# The tests lock the profile as another program would.
find_package(SQLite3 REQUIRED)
target_link_libraries(test_platform PRIVATE SQLite::SQLite3)
