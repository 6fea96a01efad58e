# In managed mode the attributes reach the data-management fixture of the automation tests.
add_dependencies(test_attributes plugin_sorrant plugin_quarnel)
