# The sibling libraries that the facades load by name, built into a folder of their own: a test
# adds that folder to the loader's when the libraries should be found.
function(automation_fixture name)
  qelutils_add_plugin(test_automation ${name} ${ARGN})
  set_target_properties(plugin_${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/automation_fixtures")
  target_include_directories(plugin_${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
endfunction()

# A fixture built as the library `library` in the subfolder `folder`, for a test that adds that
# folder to the loader's to find this build in place of, or beside, the usual ones.
function(automation_fixture_in folder library name)
  automation_fixture(${name} ${ARGN})
  set_target_properties(plugin_${name} PROPERTIES OUTPUT_NAME ${library}
    LIBRARY_OUTPUT_DIRECTORY "${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/automation_fixtures/${folder}")
endfunction()

automation_fixture(sorrant fixtures/automation/sorrant.cpp)
automation_fixture(quarnel fixtures/automation/quarnel.cpp)
automation_fixture(lumbraservices fixtures/automation/family_services.cpp)
target_compile_definitions(plugin_lumbraservices PRIVATE QEL_FIXTURE_LUMBRA)
automation_fixture(jwzservices fixtures/automation/family_services.cpp)
# A JWZ service library without its init entry, beside the partial kernel.
automation_fixture_in(partial jwzservices jwzservices_partial
  fixtures/automation/family_services.cpp)
target_compile_definitions(plugin_jwzservices_partial PRIVATE QEL_FIXTURE_NO_ENTRY)
automation_fixture(qelmr fixtures/automation/qelmr.cpp)
automation_fixture(tessvar fixtures/automation/tessvar.cpp)
automation_fixture(vostrel fixtures/automation/vostrel.cpp)
automation_fixture(pellow fixtures/automation/pellow.cpp)
automation_fixture(qeltcl fixtures/automation/qeltcl.cpp)
automation_fixture(mtlskernel fixtures/automation/mtlskernel.cpp)
target_compile_definitions(plugin_mtlskernel PRIVATE QEL_FIXTURE_WITH_ACTIVATION)
# A kernel without its activation, in a folder of its own.
automation_fixture_in(partial mtlskernel mtlskernel_partial fixtures/automation/mtlskernel.cpp)
# A Tcl 8.4 that lacks most names, beside the partial kernel.
automation_fixture_in(partial tcl84 tcl84 fixtures/automation/tcl84.cpp)
if(WIN32)
  # No Tcl 8.6 is installed for Windows here: a stand-in that keeps what the binding tells it, in a
  # folder of its own that the Tcl tests add to the loader's.
  automation_fixture_in(tcl86 tcl tcl86 fixtures/automation/tcl86.cpp)
endif()
automation_fixture(varnitt fixtures/automation/varnitt.cpp)
automation_fixture(qvm3 fixtures/automation/qvm3.cpp)
automation_fixture(vevevidozirozovi fixtures/automation/vevevidozirozovi.cpp)
# A polygon container that lacks a name, beside the partial kernel.
automation_fixture_in(partial vevevidozirozovi vevevidozirozovi_partial
  fixtures/automation/vevevidozirozovi.cpp)
target_compile_definitions(plugin_vevevidozirozovi_partial PRIVATE QEL_FIXTURE_POLY_PARTIAL)
automation_fixture(autoprog fixtures/automation/autoprog.cpp)
# A data-management library that serves items from a folder, in a folder of its own.
automation_fixture_in(managed qelmr qelmr_managed fixtures/automation/managed_qelmr.cpp)
