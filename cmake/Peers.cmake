# The libraries that tests, benchmarks and fuzz targets compare the product with, all in the one
# target `peers`.

find_package(PkgConfig REQUIRED)
find_package(Eigen3 REQUIRED NO_MODULE)
pkg_check_modules(QELUTILS_PEERS REQUIRED IMPORTED_TARGET
  apr-1 talloc libpcre2-8 nanoflann udunits re2 absl_btree)

add_library(peers INTERFACE)
target_link_libraries(peers INTERFACE PkgConfig::QELUTILS_PEERS Eigen3::Eigen)

# hypre's algebraic multigrid, built for MPI. It replaces the allocator's hooks when it starts, so
# only a benchmark that runs it in a process of its own links it.
pkg_check_modules(QELUTILS_MPI REQUIRED IMPORTED_TARGET mpi-c)
find_path(QELUTILS_HYPRE_INCLUDE HYPRE.h PATH_SUFFIXES hypre REQUIRED)
find_library(QELUTILS_HYPRE_LIBRARY HYPRE REQUIRED)
add_library(peer_hypre INTERFACE)
target_include_directories(peer_hypre INTERFACE "${QELUTILS_HYPRE_INCLUDE}")
target_link_libraries(peer_hypre INTERFACE "${QELUTILS_HYPRE_LIBRARY}" PkgConfig::QELUTILS_MPI)
