/*
 * Factors a small dense row-major matrix in place as PA = LU with partial pivoting, then solves
 * against the factors. factorize must return true before solve is used, and one factorisation
 * serves any number of right-hand sides. m_lu holds the multipliers of a unit-diagonal L below the
 * diagonal and U on and above it. m_pivot records the row swapped in at each step.
 */
#include "densesolver.h"

#include <cmath>
#include <utility>

namespace quillon::drivedb {

bool DenseSolver::factorize(std::vector<double> matrix, int n)
{
    m_n = n;
    m_lu = std::move(matrix);
    m_pivot.assign(std::size_t(n), 0);
    auto at = [this](int r, int c) -> double& { return m_lu[std::size_t(r * m_n + c)]; };
    for (int k = 0; k < n; ++k) {
        int best = k;
        double bestAbs = std::fabs(at(k, k));
        for (int r = k + 1; r < n; ++r) {
            const double a = std::fabs(at(r, k));
            if (a > bestAbs) {
                bestAbs = a;
                best = r;
            }
        }
        // The negated test also fails on NaN. On failure m_lu is left partly factored.
        if (!(bestAbs > 0.0))
            return false;
        m_pivot[std::size_t(k)] = best;
        if (best != k) {
            // The whole row is swapped, including multipliers already stored, so solve can replay
            // the swaps on the right-hand side in step order.
            for (int c = 0; c < n; ++c)
                std::swap(at(k, c), at(best, c));
        }
        const double inv = 1.0 / at(k, k);
        for (int r = k + 1; r < n; ++r) {
            double& f = at(r, k);
            // A zero multiplier would change nothing in the row, so the row update is skipped.
            if (f == 0.0)
                continue;
            f *= inv;
            for (int c = k + 1; c < n; ++c)
                at(r, c) -= f * at(k, c);
        }
    }
    return true;
}

void DenseSolver::solve(std::vector<double>& rhs) const
{
    const int n = m_n;
    auto at = [this](int r, int c) { return m_lu[std::size_t(r * m_n + c)]; };
    // Applies the swaps in the order factorize made them.
    for (int k = 0; k < n; ++k) {
        const int p = m_pivot[std::size_t(k)];
        if (p != k)
            std::swap(rhs[std::size_t(k)], rhs[std::size_t(p)]);
    }
    // Forward substitution with L's implicit unit diagonal; row 0 needs no change. Back
    // substitution then divides by U's diagonal.
    for (int r = 1; r < n; ++r) {
        double s = rhs[std::size_t(r)];
        for (int c = 0; c < r; ++c)
            s -= at(r, c) * rhs[std::size_t(c)];
        rhs[std::size_t(r)] = s;
    }
    for (int r = n - 1; r >= 0; --r) {
        double s = rhs[std::size_t(r)];
        for (int c = r + 1; c < n; ++c)
            s -= at(r, c) * rhs[std::size_t(c)];
        rhs[std::size_t(r)] = s / at(r, r);
    }
}

} // namespace quillon::drivedb
