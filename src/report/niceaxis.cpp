/*
 * Chooses round bounds for a chart's value axis. NiceAxisMaximum rounds the largest value up to a
 * tenth of its decade. NiceAxisStep splits such a maximum into ticks of 1, 2 or 5 times a power of
 * ten.
 */
#include "report/niceaxis.h"

#include <array>
#include <cmath>

namespace quillon {

double NiceAxisMaximum(double largest)
{
    if (largest == 0.0)
        return 100.0;
    constexpr std::array<double, 14> kDecades{1e-6, 1e-5,  1e-4, 1e-3, 1e-2, 1e-1, 1.0,
                                              10.0, 100.0, 1e3,  1e4,  1e5,  1e6,  1e7};
    if (!(largest <= kDecades.back()))
        return largest; // above 1e7 (or not a number): as it is
    // An input of exactly 10 finds decade 10, and no tenth from 1 to 9 reaches it, so 10 itself is
    // returned.
    double decade = kDecades.back();
    for (const double d : kDecades) {
        if (d >= largest) {
            decade = d;
            break;
        }
    }
    // Negative values land here too, because the first decade not below them is 1e-6.
    if (largest <= 0.01)
        return 0.05;
    for (int tenth = 1; tenth <= 9; ++tenth) {
        const double candidate = decade * tenth / 10.0;
        if (candidate >= largest)
            return candidate;
    }
    return decade;
}

double NiceAxisStep(double maximum)
{
    if (!(maximum > 0.0) || !std::isfinite(maximum))
        return 1.0;
    // For 100, rough is 20 and power is 10, so factor 2 gives a step of 20, which makes five
    // parts.
    const double rough = maximum / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= rough)
            return factor * power;
    }
    return 10.0 * power;
}

} // namespace quillon
