#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace quillon {

// The number and date settings of the program: a copy of the system locale's,
// with equal separators split into "." and ",".
struct NumberFormat
{
    QChar decimalSeparator = u'.';
    QChar thousandSeparator = u',';
    QString shortDateFormat = QStringLiteral("yyyy-MM-dd");
    QString shortTimeFormat = QStringLiteral("HH:mm");

    // Equal separators would make numbers unreadable: fall back to "." and ",".
    void fixEqualSeparators()
    {
        if (decimalSeparator == thousandSeparator) {
            decimalSeparator = u'.';
            thousandSeparator = u',';
        }
    }
};

// Fixed-point text with thousands separators, at most 10 significant digits
// and `decimals` digits after the decimal separator. The value is first
// rounded to 10 significant digits, then half away from zero at `decimals`.
QString FormatNumber(double value, int decimals, const NumberFormat& format);

struct ParsedNumber
{
    double value = 0.0;
    int errorPosition = 0; // 0 on success, else the 1-based position of the first bad character
};

// Drops every thousands separator and turns the decimal separator into "."
// before parsing.
ParsedNumber ParseNumberText(const QString& text, const NumberFormat& format);

// The same clean-up, then the value written back with `decimals` decimals,
// "." as separator and no grouping. Text that does not parse counts as 0.
QString NormalizeNumberText(const QString& text, int decimals, const NumberFormat& format);

// FormatNumber followed by parsing back; 0 when the text does not parse.
double RoundToDecimals(int decimals, double value, const NumberFormat& format);

// Integer part plus 1 when the fraction is at least one half (half away from zero).
std::int64_t RoundHalfUp(double value);

// Ordinary rounding, half to even (2.5 -> 2, 3.5 -> 4).
std::int64_t RoundHalfEven(double value);

// The program's real and integer parsers: leading blanks (code 32) and a sign
// are accepted, "." is the decimal separator, the whole text must be a
// number. On failure `errorPosition` names the 1-based offending character.
ParsedNumber parseReal(std::string_view text);
// Digits with at most one point, 1 to 15 digits, nothing else: the value,
// correctly rounded. False for any other text (which parseReal then reads).
bool parsePlainDecimal(std::string_view text, double& value);
ParsedNumber parseReal(QStringView text);
std::optional<std::int32_t> parseInt32(std::string_view text);
std::optional<std::int32_t> parseInt32(QStringView text);

// `value` with `decimals` decimals, "." as separator, no grouping (the text of
// an input field).
QString formatPlain(double value, int decimals);

// `value` rounded to single precision. Beyond the single range the result is
// an infinity of the same sign (a plain conversion would be undefined).
inline float toSingle(double value)
{
    constexpr double kMax = double(std::numeric_limits<float>::max());
    if (value > kMax)
        return std::numeric_limits<float>::infinity();
    if (value < -kMax)
        return -std::numeric_limits<float>::infinity();
    return float(value);
}

} // namespace quillon
