/*
 * Turns a stored application type into its display text, and gives the default text of the
 * efficiency field for a motor power.
 */
#include "calc/systemtype.h"

#include "core/numberformat.h"
#include "core/units.h"

#include <array>
#include <charconv>

namespace quillon {

QString SystemTypeText(std::int32_t applicationType, bool integratedDcLinkChoke)
{
    struct TypeText
    {
        const char* text;
        bool chokeSuffix; // types without an external DC-link choke name an integrated one
    };
    // The table is indexed by the application type itself, so the row order is the numbering of
    // the types. The flag marks the rows whose text may gain the integrated-choke suffix.
    static constexpr std::array<TypeText, 14> kTexts{{
        {"Linear System", false},
        {"6 Pulse System", true},
        {"6 Pulse System with 3% DC-Link Choke", false},
        {"6 Pulse System with 5% DC-Link Choke", false},
        {"6 Pulse System with 3% AC-Line Reactor", true},
        {"6 Pulse System with 3% DC-Link Choke and 3% AC-Line Reactor", false},
        {"6 Pulse System with 5% DC-Link Choke and 3% AC-Line Reactor", false},
        {"6 Pulse System with 5% AC-Line Reactor", true},
        {"6 Pulse System with 3% DC-Link Choke and 5% AC-Line Reactor", false},
        {"6 Pulse System with 5% DC-Link Choke and 5% AC-Line Reactor", false},
        {"12 Pulse System with 3% AC-Line Reactor", true},
        {"18 Pulse System", true},
        {"12 Pulse System", true},
        {"Matrix System", false},
    }};
    // A type outside 0..13 shows N/A instead of indexing past the table.
    if (applicationType < 0 || applicationType >= std::int32_t(kTexts.size()))
        return QStringLiteral("N/A");
    const TypeText& type = kTexts[std::size_t(applicationType)];
    QString text = QString::fromLatin1(type.text);
    if (type.chokeSuffix && integratedDcLinkChoke)
        text += QStringLiteral(" (Int. DC-Link Choke)");
    return text;
}

QString EstimateEfficiency(bool linearLoad, double motorPowerHp)
{
    if (linearLoad)
        return QStringLiteral("0.88");
    // Round the table's decimal value (0.945 gives 0.95), not the binary
    // single just below it.
    const float efficiency = DefaultMotorEfficiency(motorPowerHp);
    // to_chars of a float writes the shortest text that reads back to the same float. Parsing that
    // text as a double gives the short decimal, not the float's exact binary value widened.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, efficiency);
    double decimalValue = double(efficiency);
    // If parsing fails, from_chars leaves decimalValue unchanged, so it keeps the widened float.
    std::from_chars(buffer, written.ptr, decimalValue);
    return formatPlain(decimalValue, 2);
}

} // namespace quillon
