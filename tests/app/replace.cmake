qelutils_add_plugin(test_app site_rules fixtures/app/site_rules.cpp)
