# The libraries that tests, benchmarks and fuzz targets compare the product with, all in the one
# target `peers`.

find_package(PkgConfig REQUIRED)
find_package(Eigen3 REQUIRED NO_MODULE)
pkg_check_modules(QELUTILS_PEERS REQUIRED IMPORTED_TARGET apr-1 talloc libpcre2-8 nanoflann udunits)

add_library(peers INTERFACE)
target_link_libraries(peers INTERFACE PkgConfig::QELUTILS_PEERS Eigen3::Eigen)
