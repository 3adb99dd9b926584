#pragma once

#include <cfloat>
#include <cmath>

namespace quillon {

// Arithmetic of one calculation step with its failures made explicit: a
// division by zero, the root of a negative number and a value that is not
// finite or too large for single precision fail the step. After the first
// failure every operation yields 0, so the caller finishes its arithmetic,
// asks ok() once and writes nothing when it is false.
class NumericGuard
{
public:
    bool ok() const { return m_ok; }
    void fail() { m_ok = false; }

    double divide(double numerator, double denominator)
    {
        if (denominator == 0.0 || !std::isfinite(denominator) || !std::isfinite(numerator))
            m_ok = false;
        return m_ok ? check(numerator / denominator) : 0.0;
    }

    double squareRoot(double value)
    {
        if (!(value >= 0.0))
            m_ok = false;
        return m_ok ? check(std::sqrt(value)) : 0.0;
    }

    double check(double value)
    {
        if (!std::isfinite(value))
            m_ok = false;
        return m_ok ? value : 0.0;
    }

    // A value stored into a single-precision field.
    float single(double value)
    {
        if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX))
            m_ok = false;
        return m_ok ? float(value) : 0.0f;
    }

private:
    bool m_ok = true;
};

} // namespace quillon
