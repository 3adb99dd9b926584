#pragma once

namespace quillon {

// The top of a chart's value axis for the largest plotted value: the first
// of 0.1, 0.2 ... 0.9 and 1 times the value's decade that is not below it
// (37.2 gives 40, 0.42 gives 0.5, 1250 gives 2000, 96 gives 100). Zero
// gives 100, values up to 0.01 give 0.05, values above 1e7 stay as they
// are.
double NiceAxisMaximum(double largest);

// A step for the axis ticks that divides `maximum` into about five to ten
// parts: 1, 2 or 5 times a power of ten.
double NiceAxisStep(double maximum);

} // namespace quillon
