qelutils_add_plugin(test_platform greeter fixtures/loader/greeter.cpp)
