/*
 * Builds the fixed table of program parameters and answers questions about its values.
 * DefineParameter checks one definition's range, resolution, default and edit type, then stores it
 * in the next 1-based slot. On any failed check it shows an error, calls terminateProgram, and
 * returns false if the sink returns. DefineParameterTable defines each row once, guarded by
 * tableDefined, and stops at the first failure. The remaining helpers map a resolution to a count
 * of decimals and test whether pre-existing system values were given.
 */
#include "core/parameterlist.h"

#include "core/numberformat.h"
#include "core/textcodec.h"

namespace quillon {

namespace {

QString listNumber(int number)
{
    // The parameter number in messages is cut to its first three characters.
    return QString::number(number).left(3);
}

bool fail(MessageSink& sink, const QString& message)
{
    sink.showMessage(MessageKind::Error, message);
    // A test sink returns from terminateProgram, so false is returned and the caller has to stop.
    sink.terminateProgram();
    return false;
}

} // namespace

bool DefineParameter(ParameterList& list, MessageSink& sink, int number, char letter,
                     char group, int linkNumber, const QString& firstText,
                     const QString& secondText, double defaultValue, double minimum,
                     double maximum, double resolution, int editType, int flag)
{
    // Capacity is checked before the count is raised, so an error never uses a slot.
    if (list.definedCount >= ParameterList::kCapacity)
        return fail(sink, QStringLiteral("Maximum number of parameters exceeded !"));
    // Every check runs on the single-precision values that are stored, so a range that collapses
    // in float precision is rejected.
    const auto minF = float(minimum);
    const auto maxF = float(maximum);
    const auto resF = float(resolution);
    const auto defF = float(defaultValue);
    // Written as a negation, so a NaN bound also fails.
    if (!(maxF > minF))
        return fail(sink, QStringLiteral("PARAMETER LIST ERROR MIN>=MAX LIST NO. :") + listNumber(number));
    if (resF == 0.0f)
        return fail(sink, QStringLiteral("RANGE STEP LIST ERROR LIST NO. :") + listNumber(number));
    // The resolution counts steps per unit, as fieldDecimals reads it: 100 means hundredths, so
    // values below 1 are rejected.
    if (resF < 1.0f)
        return fail(sink, QStringLiteral("RANGE STEP LIST ERROR LIST < 1 NO. :") + listNumber(number));
    if (!(defF >= minF && defF <= maxF))
        return fail(sink, QStringLiteral("DEFAULT VALUE VF not in Range LIST NO :") + listNumber(number));
    if (editType < 0 || editType > 2)
        return fail(sink, QStringLiteral("EDIT TYPE is not 0/1 LIST NO :") + listNumber(number));

    // Pre-increment puts the first definition in slot 1 and leaves slot 0 unused.
    ParameterDefinition& entry = list.entries[std::size_t(++list.definedCount)];
    entry.number = std::uint16_t(number);
    entry.fieldLetter = letter;
    entry.fieldGroup = group;
    entry.linkNumber = std::uint16_t(linkNumber);
    entry.firstText = cutText(firstText, 38);
    entry.secondText = cutText(secondText, 10);
    entry.value = defF;
    entry.minimum = minF;
    entry.maximum = maxF;
    entry.resolution = resF;
    entry.editType = std::uint8_t(editType);
    entry.flag = std::uint8_t(flag);
    return true;
}

void DefineParameterTable(ParameterList& list, MessageSink& sink, double defaultAutoLoadLevel)
{
    if (list.tableDefined)
        return;
    // The flag is set before any row is defined, so a failed table is not defined again on a later
    // call.
    list.tableDefined = true;

    struct Row
    {
        double minimum, maximum, defaultValue, resolution;
    };
    // Range, default and resolution of each parameter, in definition order.
    const Row rows[Param::Count] = {
        {50, 100000, 50000, 1},     // 1  utility transformer kVA
        {100, 20000, 13800, 1},     // 2  utility secondary voltage, V
        {0.01, 30, 8, 100},         // 3  utility impedance, %Z
        {100, 100000, 10000, 1},    // 4  utility short-circuit rating
        {50, 100000, 1500, 1},      // 5  facility/service transformer kVA
        {100, 20000, 575, 1},       // 6  facility/service secondary voltage, V
        {0.01, 30, 5.75, 100},      // 7  facility/service impedance, %Z
        {100, 100000, 10000, 1},    // 8  facility/service short-circuit rating
        {0.1, 2000, 25, 10},        // 9  motor power, project unit
        {0, 100, 1, 1},             // 10 number of identical systems
        {45, 65, 60, 1},            // 11 source frequency, Hz
        {0.5, 1, 0.92, 100},        // 12 motor efficiency / power factor
        {0.5, 1, 0.97, 100},        // 13 bound to nothing
        {0, 80, 0, 10},             // 14 pre-existing system: voltage THD, %
        {0, 80, 0, 10},             // 15 pre-existing system: current THD, %
        {0, 10000, 0, 1},           // 16 pre-existing system: RMS current, A
        {0, 80, 0, 10},             // 17 as 14, single-system page
        {0, 80, 0, 10},             // 18 as 15, single-system page
        {0, 10000, 0, 1},           // 19 as 16, single-system page
        {10, 100, defaultAutoLoadLevel, 10}, // 20 automatic load level, %
    };
    for (int n = 1; n <= Param::Count; ++n) {
        // ParameterCount is set just before the last row is defined.
        if (n == Param::Count)
            list.ParameterCount = Param::Count;
        const Row& r = rows[n - 1];
        // Each row gets its own number as link number, field letter 'A', group '1', empty texts,
        // edit type 0 and flag 1.
        if (!DefineParameter(list, sink, n, 'A', '1', n, QString(), QString(), r.defaultValue,
                             r.minimum, r.maximum, r.resolution, 0, 1))
            return;
    }
}

// Upper bounds decide the decimals, so 10 gives 1 and both 25 and 100 give 2.
int fieldDecimals(float resolution)
{
    if (resolution <= 1.0f)
        return 0;
    if (resolution <= 10.0f)
        return 1;
    if (resolution <= 100.0f)
        return 2;
    if (resolution <= 1000.0f)
        return 3;
    return 4;
}

// Only exact powers of ten are recognized here: 25 gives 0 decimals, while fieldDecimals gives 2.
int rangeCheckDecimals(float resolution)
{
    if (resolution == 10000.0f)
        return 4;
    if (resolution == 1000.0f)
        return 3;
    if (resolution == 100.0f)
        return 2;
    if (resolution == 10.0f)
        return 1;
    return 0;
}

bool PreExistingSystemGiven(const ParameterList& list)
{
    // Rounding is half to even, so exactly 0.5 counts as not given, while 0.51 or -0.6 counts as
    // given.
    return RoundHalfEven(list.value(Param::PreExistingRmsCurrent)) != 0
        || RoundHalfEven(list.value(Param::PreExistingVthd)) != 0
        || RoundHalfEven(list.value(Param::PreExistingIthd)) != 0;
}

} // namespace quillon
