#pragma once

#include <vector>

namespace quillon::drivedb {

// LU factors of a small dense square matrix (row-major), with partial
// pivoting. The circuits of the rectifier models have at most about twenty
// nodes, so a dense factorisation is both the simplest and the fastest choice.
class DenseSolver
{
public:
    // Factorises `matrix` (n x n, row-major). Returns false when a pivot is
    // zero, i.e. the circuit has a floating node.
    bool factorize(std::vector<double> matrix, int n);

    // Solves A x = b in place.
    void solve(std::vector<double>& rhs) const;

    int size() const { return m_n; }

private:
    int m_n = 0;
    std::vector<double> m_lu;
    std::vector<int> m_pivot;
};

} // namespace quillon::drivedb
