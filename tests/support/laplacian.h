// Sparse systems with a known solution, for the multigrid solver's tests and benchmark.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "qelutils/core/amg.h"

namespace test {

struct SparseMatrix {
  std::vector<AMG_pair> pairs;
  std::vector<int> row_lengths;

  int size() const { return static_cast<int>(row_lengths.size()); }

  /// The product with `m` vectors, stored point by point.
  std::vector<double> Times(const std::vector<double>& x, int m) const {
    std::vector<double> product(x.size());
    const AMG_pair* pair = pairs.data();
    for (int row = 0; row < size(); ++row) {
      for (const AMG_pair* end = pair + row_lengths[row]; pair != end; ++pair) {
        for (int k = 0; k < m; ++k) product[row * m + k] += pair->value * x[pair->column * m + k];
      }
    }
    return product;
  }
};

/// The Laplacian of a grid with `side` points along each of its dimensions, held at 0 all round.
inline SparseMatrix Laplacian(int side, int dimensions) {
  const int count = static_cast<int>(std::lround(std::pow(side, dimensions)));
  SparseMatrix matrix;
  for (int point = 0; point < count; ++point) {
    const std::size_t start = matrix.pairs.size();
    matrix.pairs.push_back({2.0 * dimensions, point});
    for (int stride = 1, d = 0; d < dimensions; stride *= side, ++d) {
      if (point / stride % side > 0) matrix.pairs.push_back({-1, point - stride});
      if (point / stride % side < side - 1) matrix.pairs.push_back({-1, point + stride});
    }
    matrix.row_lengths.push_back(static_cast<int>(matrix.pairs.size() - start));
  }
  return matrix;
}

/// Values in [0, 1).
inline std::vector<double> RandomValues(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<double> values(count);
  for (double& value : values) value = std::uniform_real_distribution()(random);
  return values;
}

/// NaN when a value is.
inline double LargestDifference(const std::vector<double>& a, const std::vector<double>& b) {
  double largest = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::isnan(a[i] - b[i])) return NAN;
    largest = std::max(largest, std::fabs(a[i] - b[i]));
  }
  return largest;
}

}  // namespace test
