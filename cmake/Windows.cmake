# What a Windows build needs beyond the Linux one. A Windows program finds the DLLs it loads in its
# own folder, so those of the libraries the project links, and the compiler's run-time DLLs, are
# copied beside the project's programs and DLLs, and installed beside them too.

file(GLOB QELUTILS_THIRD_PARTY_DLLS "${QELUTILS_WINDOWS_DEPS}/bin/*.dll")
foreach(runtime IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${runtime}
                  OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${dll}" OR NOT EXISTS "${dll}")
    message(FATAL_ERROR "The compiler's run-time library ${runtime} is missing")
  endif()
  list(APPEND QELUTILS_THIRD_PARTY_DLLS "${dll}")
endforeach()
file(COPY ${QELUTILS_THIRD_PARTY_DLLS} DESTINATION "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
install(FILES ${QELUTILS_THIRD_PARTY_DLLS} DESTINATION bin)
