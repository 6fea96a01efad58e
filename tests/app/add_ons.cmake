qelutils_add_plugin(test_app good_add_on fixtures/add_ons/good.cpp)
qelutils_add_plugin(test_app bad_add_on fixtures/add_ons/bad.cpp)
