# BoomerAMG, the multigrid row's peer, runs in a program of its own (see processes/boomeramg.cpp).
add_executable(bench_boomeramg processes/boomeramg.cpp)
target_include_directories(bench_boomeramg PRIVATE "${PROJECT_SOURCE_DIR}/tests"
                                                   "${PROJECT_SOURCE_DIR}/include")
target_link_libraries(bench_boomeramg PRIVATE peer_hypre)
# hypre speaks to MPI through its C interface; the C++ one would need a library of its own.
target_compile_definitions(bench_boomeramg PRIVATE OMPI_SKIP_MPICXX=1)
add_dependencies(bench bench_boomeramg)
target_compile_definitions(bench PRIVATE
                           QELUTILS_BOOMERAMG_PROGRAM="$<TARGET_FILE:bench_boomeramg>")
