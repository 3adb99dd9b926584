/*
 * Formats doubles as fixed-point text and reads number text back. FormatNumber first rounds to 10
 * significant digits with snprintf. It then rounds half up on that digit string at the requested
 * decimals, and splits the result into grouped integer digits and fraction digits. parseReal on
 * byte text first tries the one-pass parsePlainDecimal. Any other text goes to parseRealImpl,
 * which checks sign, digits, point and exponent, then divides exactly for up to 15 digits or calls
 * std::from_chars. ParseNumberText maps locale separators to "." and parses the UTF-16 path.
 * RoundToDecimals and NormalizeNumberText chain formatting and parsing.
 */
#include "core/numberformat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

namespace quillon {

namespace {

// Decimal digits of |value| rounded to 10 significant digits: the digit
// string and the position of the decimal point (digits before it).
struct DecimalDigits
{
    std::string digits; // exactly 10 digits, first non-zero unless the value is 0
    // Examples: 1234.5 gives "1234500000" with point position 4, and 0.00123 gives "1230000000"
    // with point position -2.
    int pointPosition = 0;
};

DecimalDigits tenSignificantDigits(double value)
{
    DecimalDigits result;
    // Zero, including -0.0, gives ten zeros with the point after the first digit.
    if (value == 0.0) {
        result.digits = "0000000000";
        result.pointPosition = 1;
        return result;
    }
    char buffer[64];
    // One digit before the point and nine after it make ten significant digits; for example 1234.5
    // prints as "1.234500000e+03".
    std::snprintf(buffer, sizeof buffer, "%.9e", std::fabs(value));
    // d.ddddddddde[+-]xx
    std::string text(buffer);
    const auto ePos = text.find('e');
    // Joins the leading digit with the nine digits after the point, which skips the point at index
    // 1.
    result.digits = text.substr(0, 1) + text.substr(2, ePos - 2);
    // An exponent of e+03 means four digits stand before the point.
    result.pointPosition = std::stoi(text.substr(ePos + 1)) + 1;
    return result;
}

QString groupDigits(const std::string& integerDigits, QChar separator)
{
    QString out;
    const int n = int(integerDigits.size());
    out.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        // A separator goes before each digit whose count of remaining digits is a multiple of
        // three, so "1234567" becomes "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            out.append(separator);
        out.append(QLatin1Char(integerDigits[std::size_t(i)]));
    }
    return out;
}

// 10^0 .. 10^15, all exact in a double.
constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Converts checked number text with std::from_chars; std::errc() only when
// all of it converted. Byte text without an exponent is converted in place,
// anything else is copied to ASCII first, so the common case allocates nothing.
template <typename Char>
std::errc convertAscii(const Char* text, std::size_t mantissaBegin, std::size_t mantissaEnd,
                       const std::string& exponent, double& value)
{
    // std::from_chars takes only char text, so only byte text without an exponent can be read
    // where it lies.
    if constexpr (std::is_same_v<Char, char>) {
        if (exponent.empty()) {
            const char* end = text + mantissaEnd;
            const auto [ptr, ec] = std::from_chars(text + mantissaBegin, end, value);
            // A partial conversion counts as invalid_argument, so success means that every
            // character converted.
            return ec == std::errc() && ptr != end ? std::errc::invalid_argument : ec;
        }
    }
    // UTF-16 units are narrowed one by one; the mantissa range holds only checked digits and a
    // point, and the sign is applied by the caller.
    std::string ascii;
    ascii.reserve(mantissaEnd - mantissaBegin + exponent.size());
    for (std::size_t k = mantissaBegin; k < mantissaEnd; ++k)
        ascii.push_back(char(text[k]));
    ascii += exponent;
    const char* end = ascii.data() + ascii.size();
    const auto [ptr, ec] = std::from_chars(ascii.data(), end, value);
    return ec == std::errc() && ptr != end ? std::errc::invalid_argument : ec;
}

template <typename Char>
ParsedNumber parseRealImpl(const Char* text, std::size_t length)
{
    ParsedNumber result;
    std::size_t i = 0;
    // Only spaces (code 32) are skipped, not tabs.
    while (i < length && text[i] == Char(' '))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == Char('+') || text[i] == Char('-'))) {
        negative = text[i] == Char('-');
        ++i;
    }
    const auto isDigit = [](Char c) { return c >= Char('0') && c <= Char('9'); };
    // The mantissa starts after the sign, so the converter never sees the sign.
    const std::size_t mantissaBegin = i;
    bool anyDigit = false;
    // The digits as an integer while it stays exact (at most 15 digits).
    std::uint64_t digitValue = 0;
    int digitCount = 0;
    int fractionDigits = 0;
    // Digits after the fifteenth are counted but not added, so a count above 15 forces the
    // std::from_chars path.
    const auto addDigit = [&](Char c) {
        if (++digitCount <= 15)
            digitValue = digitValue * 10 + std::uint64_t(c - Char('0'));
    };
    while (i < length && isDigit(text[i])) {
        anyDigit = true;
        addDigit(text[i]);
        ++i;
    }
    // A point with digits on only one side, as in ".5" or "5.", is accepted, because anyDigit
    // covers both sides.
    if (i < length && text[i] == Char('.')) {
        ++i;
        while (i < length && isDigit(text[i])) {
            anyDigit = true;
            addDigit(text[i]);
            ++fractionDigits;
            ++i;
        }
    }
    const std::size_t mantissaEnd = i;
    if (!anyDigit) {
        // The position is 1-based and clamped to the int range; for example "  -x" fails at
        // position 4.
        result.errorPosition = int(std::min<std::size_t>(i, 0x7fffffff)) + 1;
        return result;
    }
    std::string exponent;
    if (i < length && (text[i] == Char('e') || text[i] == Char('E'))) {
        std::size_t j = i + 1;
        exponent = "e";
        if (j < length && (text[j] == Char('+') || text[j] == Char('-'))) {
            exponent.push_back(char(text[j]));
            ++j;
        }
        const std::size_t firstExponentDigit = j;
        while (j < length && isDigit(text[j])) {
            // At most eight exponent characters are kept, counting "e" and the sign; further
            // digits are consumed but not kept.
            if (exponent.size() < 8)
                exponent.push_back(char(text[j]));
            ++j;
        }
        // "1e" and "1e+" fail at the character after the "e" or the sign.
        if (j == firstExponentDigit) {
            result.errorPosition = int(std::min<std::size_t>(j, 0x7fffffff)) + 1;
            return result;
        }
        i = j;
    }
    // Any trailing character, including a trailing blank, makes the whole text fail.
    if (i != length) {
        result.errorPosition = int(std::min<std::size_t>(i, 0x7fffffff)) + 1;
        return result;
    }
    double value = 0.0;
    // Example: "82.16" gives digitValue 8216 and two fraction digits, so 8216 / 100.
    if (exponent.empty() && digitCount <= 15) {
        // Both operands are exact doubles and the division rounds correctly,
        // so this is the correctly rounded value, as std::from_chars gives.
        result.value = double(digitValue) / kExactPowersOfTen[std::size_t(fractionDigits)];
        if (negative)
            result.value = -result.value;
        return result;
    }
    const std::errc ec = convertAscii(text, mantissaBegin, mantissaEnd, exponent, value);
    // On out_of_range std::from_chars leaves the value untouched, so it is set here: "1e-400"
    // becomes 0, and "1e400" becomes infinity and is then rejected below.
    if (ec == std::errc::result_out_of_range) {
        // Overflow gives infinity, underflow zero.
        value = exponent.find("e-") != std::string::npos ? 0.0 : HUGE_VAL;
    } else if (ec != std::errc()) {
        // Any other conversion error is reported at position 1.
        result.errorPosition = 1;
        return result;
    }
    if (!std::isfinite(value)) {
        // Overflow is reported at the last character.
        result.errorPosition = int(std::min<std::size_t>(length, 0x7fffffff));
        return result;
    }
    result.value = negative ? -value : value;
    return result;
}

template <typename Char>
std::optional<std::int32_t> parseInt32Impl(const Char* text, std::size_t length)
{
    std::size_t i = 0;
    while (i < length && text[i] == Char(' '))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == Char('+') || text[i] == Char('-'))) {
        negative = text[i] == Char('-');
        ++i;
    }
    // Empty text, blanks only, or a sign alone has no digits and is rejected.
    if (i == length)
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < length; ++i) {
        if (text[i] < Char('0') || text[i] > Char('9'))
            return std::nullopt;
        value = value * 10 + (std::int64_t(text[i]) - '0');
        // The loop stops once the value passes INT32_MAX + 1, so the int64 cannot overflow and
        // -2147483648 stays reachable.
        if (value > std::int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // "+2147483648" is rejected here, while "-2147483648" passes.
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return std::int32_t(value);
}

// A whole number as int64, clamped to its range (the plain conversion is
// undefined beyond it).
std::int64_t toInt64Saturated(double wholeValue)
{
    // 9.2233720368547758e18 is 2^63; INT64_MAX itself cannot be held exactly in a double, hence
    // the >= test.
    if (wholeValue >= 9.2233720368547758e18)
        return INT64_MAX;
    if (wholeValue <= -9.2233720368547758e18)
        return INT64_MIN;
    return std::int64_t(wholeValue);
}

QString cleanNumberText(const QString& text, const NumberFormat& format)
{
    QString cleaned;
    cleaned.reserve(text.size());
    for (const QChar c : text) {
        // Thousands separators are dropped wherever they stand, so "1,2,3" reads as 123.
        if (c == format.thousandSeparator)
            continue;
        cleaned.append(c == format.decimalSeparator ? QChar(u'.') : c);
    }
    return cleaned;
}

} // namespace

QString FormatNumber(double value, int decimals, const NumberFormat& format)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Decimals outside 0..18 are clamped to that range.
    decimals = std::clamp(decimals, 0, 18);

    DecimalDigits d = tenSignificantDigits(value);
    // Keep the digits up to `decimals` places after the point; round half up
    // on the 10-digit string.
    const int keep = d.pointPosition + decimals;
    // Example: 1234.5678 at 2 decimals gives digits "1234567800", point 4 and keep 6, so "123456";
    // the next digit '7' rounds this to "123457", which prints as "1,234.57".
    std::string kept;
    if (keep <= 0) {
        // With keep 0, only the first digit decides: 0.006 at 2 decimals has point -2 and digit
        // '6', so it becomes "1" with point -1, which prints as "0.01". With keep below 0 the
        // value rounds to nothing.
        const bool roundsUp = keep == 0 && d.digits[0] >= '5';
        kept = roundsUp ? "1" : "";
        if (roundsUp)
            d.pointPosition += 1;
    } else if (keep >= int(d.digits.size())) {
        // More places than digits are filled with zeros: 1.5 at 12 decimals keeps 13 digits, three
        // of them added zeros.
        kept = d.digits + std::string(std::size_t(keep) - d.digits.size(), '0');
    } else {
        kept = d.digits.substr(0, std::size_t(keep));
        if (d.digits[std::size_t(keep)] >= '5') {
            int k = keep - 1;
            // The carry runs through the nines: 9.995 at 2 decimals turns "999" into "000", then a
            // '1' is put in front and the point moves to 2, giving "10.00".
            while (k >= 0 && kept[std::size_t(k)] == '9') {
                kept[std::size_t(k)] = '0';
                --k;
            }
            if (k >= 0) {
                kept[std::size_t(k)] += 1;
            } else {
                kept.insert(kept.begin(), '1');
                d.pointPosition += 1;
            }
        }
    }
    // `kept` holds the digits from the first significant one down to the last
    // decimal; the point sits `pointPosition` digits in.
    std::string integerDigits;
    std::string fractionDigits;
    const int totalDigits = d.pointPosition + decimals;
    std::string all = kept;
    // Zeros are put in front when fewer digits were kept than the point position and decimals
    // need.
    if (int(all.size()) < totalDigits)
        all.insert(all.begin(), std::size_t(totalDigits - int(all.size())), '0');
    if (d.pointPosition > 0) {
        integerDigits = all.substr(0, std::size_t(d.pointPosition));
        fractionDigits = all.substr(std::size_t(d.pointPosition));
    } else {
        integerDigits = "0";
        // For values below 1, zeros fill the gap between the point and the first kept digit; for
        // example 0.0001 at 2 decimals gives "000", cut to "00".
        fractionDigits = std::string(std::size_t(-d.pointPosition), '0') + all;
        fractionDigits.resize(std::size_t(decimals), '0');
    }
    const auto firstNonZero = integerDigits.find_first_not_of('0');
    // Leading zeros are stripped, but at least "0" always remains.
    integerDigits = firstNonZero == std::string::npos ? "0" : integerDigits.substr(firstNonZero);

    // A negative value that rounds to zero, such as -0.001 at 2 decimals, prints without a minus
    // sign.
    const bool isZero = integerDigits == "0" && fractionDigits.find_first_not_of('0') == std::string::npos;
    QString out;
    if (value < 0 && !isZero)
        out.append(u'-');
    out.append(groupDigits(integerDigits, format.thousandSeparator));
    if (decimals > 0) {
        out.append(format.decimalSeparator);
        out.append(QLatin1String(fractionDigits.data(), qsizetype(fractionDigits.size())));
    }
    return out;
}

ParsedNumber ParseNumberText(const QString& text, const NumberFormat& format)
{
    // This is the UTF-16 path, so the byte-text fast path of parsePlainDecimal is not used here.
    return parseReal(QStringView(cleanNumberText(text, format)));
}

QString NormalizeNumberText(const QString& text, int decimals, const NumberFormat& format)
{
    const ParsedNumber parsed = ParseNumberText(text, format);
    // Text that fails to parse comes out as zero with the requested decimals, for example "0.00".
    return formatPlain(parsed.errorPosition == 0 ? parsed.value : 0.0, decimals);
}

double RoundToDecimals(int decimals, double value, const NumberFormat& format)
{
    // Going through the display text gives the value as shown: 2.675 prints from "2675000000" and
    // rounds half up to "2.68", then parses back as 2.68.
    const ParsedNumber parsed = ParseNumberText(FormatNumber(value, decimals, format), format);
    return parsed.errorPosition == 0 ? parsed.value : 0.0;
}

std::int64_t RoundHalfUp(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double integerPart = std::trunc(value);
    // The fraction keeps the sign of the value, so -2.5 gives -3.
    const double fraction = value - integerPart;
    auto result = toInt64Saturated(integerPart);
    // Saturated values are returned without the half adjustment.
    if (result == INT64_MAX || result == INT64_MIN)
        return result;
    if (fraction >= 0.5)
        ++result;
    else if (fraction <= -0.5)
        --result;
    return result;
}

std::int64_t RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    // nearbyint rounds in the current floating-point rounding mode, which is to-nearest-even by
    // default.
    return toInt64Saturated(std::nearbyint(value));
}

bool parsePlainDecimal(std::string_view text, double& value)
{
    // More than 16 characters cannot be at most 15 digits plus one point.
    if (text.empty() || text.size() > 16)
        return false;
    std::uint64_t digitValue = 0;
    int digitCount = 0;
    int fractionDigits = -1;
    for (const char c : text) {
        // Characters below '0' wrap around in the unsigned subtraction, so one comparison checks
        // the whole digit range.
        const auto digit = unsigned(c) - unsigned('0');
        if (digit < 10) {
            digitValue = digitValue * 10 + digit;
            ++digitCount;
            if (fractionDigits >= 0)
                ++fractionDigits;
        } else if (c == '.' && fractionDigits < 0) {
            fractionDigits = 0;
        } else {
            return false;
        }
    }
    // Text of a point alone, or with more than 15 digits, fails here.
    if (digitCount == 0 || digitCount > 15)
        return false;
    // Both operands are exact doubles, so the quotient is correctly rounded.
    value = double(digitValue) /
            kExactPowersOfTen[std::size_t(fractionDigits < 0 ? 0 : fractionDigits)];
    return true;
}

ParsedNumber parseReal(std::string_view text)
{
    // Most numbers in the program's files are short plain decimals such as
    // "82.16": read those in one pass, everything else takes the general parser.
    ParsedNumber result;
    // result.value is written only when the fast path succeeds, and errorPosition stays 0.
    if (parsePlainDecimal(text, result.value))
        return result;
    return parseRealImpl(text.data(), text.size());
}

ParsedNumber parseReal(QStringView text)
{
    return parseRealImpl(text.utf16(), std::size_t(text.size()));
}

std::optional<std::int32_t> parseInt32(std::string_view text)
{
    return parseInt32Impl(text.data(), text.size());
}

std::optional<std::int32_t> parseInt32(QStringView text)
{
    return parseInt32Impl(text.utf16(), std::size_t(text.size()));
}

QString formatPlain(double value, int decimals)
{
    NumberFormat plain;
    plain.decimalSeparator = u'.';
    // A null QChar stands in as the grouping separator and is removed on the next lines, so the
    // text has no grouping.
    plain.thousandSeparator = QChar();
    QString text = FormatNumber(value, decimals, plain);
    text.remove(QChar());
    return text;
}

} // namespace quillon
