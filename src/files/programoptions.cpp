/*
 * Moves the options dialog's values between a settings store and a ProgramOptions, and converts
 * memo texts between edit-control and stored line breaks. Loading and saving each bracket their
 * work between Open() and Close(), with one value per option under sections such as "PROGRAM",
 * "LIMITS" and "GRAPHS". Both return options whose voltage limits are reset to fixed values, whose
 * resolutions lie in range and whose auto-load level is the number read from the store.
 */
#include "files/programoptions.h"

#include "files/settingsstore.h"

namespace quillon {

namespace {

const QString kProgram = QStringLiteral("PROGRAM");
const QString kUser = QStringLiteral("USER");
const QString kCustomReport = QStringLiteral("CUSTOMREP");
const QString kLimits = QStringLiteral("LIMITS");
const QString kGraphs = QStringLiteral("GRAPHS");
const QString kPrepared = QStringLiteral("PREP");
const QString kCompany = QStringLiteral("CPINFO");
const QString kLogo = QStringLiteral("LOGOFN");
const QString kLevel = QStringLiteral("ATR_LOAD_PCC2");
const QString kDefaultLevelText = QStringLiteral("80");
constexpr double kDefaultLevelPct = 80.0;

// The three voltage THD limits are not settings: every load and save puts
// them back to IEEE 519-2014 Table 1.
void setVoltageLimits(ProgramOptions& o)
{
    o.specialVoltageLimitPct = 8.0;
    o.generalVoltageLimitPct = 5.0;
    o.dedicatedVoltageLimitPct = 2.5;
}

// The stored level when it is a number, else 80.
double readLevel(SettingsStore& settings)
{
    // Only an error position of 0 from parseReal takes the parsed value; any other result reads as
    // 80.
    const QString text = settings.ReadString(kLimits, kLevel, kDefaultLevelText);
    const ParsedNumber parsed = parseReal(QStringView(text));
    return parsed.errorPosition == 0 ? parsed.value : kDefaultLevelPct;
}

// A list index beyond the four resolutions is taken as "None".
int readResolution(SettingsStore& settings, const QString& name)
{
    // For example, a stored 7 or -1 becomes 0, while 3 stays 3.
    const int index = settings.ReadInteger(kGraphs, name, 0);
    return index >= 0 && index < kResolutionCount ? index : 0;
}

} // namespace

ProgramOptions LoadProgramOptions(SettingsStore& settings)
{
    ProgramOptions o;
    settings.Open();
    // Of these three reads, only the logo name survives; the other two are overwritten below.
    o.preparedBy = settings.ReadString(kCustomReport, kPrepared, QString());
    o.companyInfo = settings.ReadString(kCustomReport, kCompany, QString());
    o.logoFileName = settings.ReadString(kCustomReport, kLogo, QString());

    // Each flag is a boolean under "PROGRAM", keyed by its control's name, with the given default
    // when the value is absent.
    const auto flag = [&settings](const char* name, bool defaultValue) {
        return settings.ReadBoolean(kProgram, QString::fromLatin1(name), defaultValue);
    };
    o.welcomeMessage = flag("L1", true);
    o.showIntroduction = flag("L2", true);
    o.realValueCharts = flag("L3", false);
    o.fundamentalInScaling = flag("L4", false);
    o.summaryReportOnly = flag("L6", false);
    o.showTransformerLoad = flag("L7", true);
    o.showSystemCompliance = flag("L8", false);
    o.showAutoLoadSystem = flag("L9", false);
    o.autoLoadTransformer = flag("L10", true);
    o.showUtilityTransformer = flag("L11", true);
    // The update flag is read from its own section, not from "PROGRAM" "L50", although saving
    // writes both.
    o.checkForUpdates = ReadUpdateNotification(settings);

    // The "USER" texts replace the older "CUSTOMREP" ones.
    ReloadPreparerTexts(settings, o);

    o.powerUnitKw = flag("PS", false);
    setVoltageLimits(o);
    o.defaultAutoLoadLevelPct = readLevel(settings);
    o.pcc1Resolution = readResolution(settings, QStringLiteral("PCC1RES"));
    o.pcc2Resolution = readResolution(settings, QStringLiteral("PCC2RES"));
    settings.Close();
    return o;
}

ProgramOptions SaveProgramOptions(SettingsStore& settings, const ProgramOptions& options,
                                  const QString& autoLoadLevelText, const NumberFormat& format)
{
    // Works on a copy, so the caller's options stay unchanged; the copy is returned as the options
    // now in force.
    ProgramOptions o = options;
    settings.Open();
    // Unlike the logo name, the two preparer texts are written to "USER" only, which is where
    // loading takes them from.
    settings.WriteString(kCustomReport, kLogo, o.logoFileName);
    settings.WriteString(kUser, kPrepared, o.preparedBy);
    settings.WriteString(kUser, kCompany, o.companyInfo);

    const auto flag = [&settings](const char* name, bool value) {
        settings.WriteBoolean(kProgram, QString::fromLatin1(name), value);
    };
    flag("L1", o.welcomeMessage);
    flag("L2", o.showIntroduction);
    flag("L3", o.realValueCharts);
    flag("L4", o.fundamentalInScaling);
    flag("L51", o.specifyUtilityTransformer);
    flag("L6", o.summaryReportOnly);
    flag("L7", o.showTransformerLoad);
    flag("L8", o.showSystemCompliance);
    flag("L9", o.showAutoLoadSystem);
    flag("L10", o.autoLoadTransformer);
    flag("L11", o.showUtilityTransformer);
    flag("L50", o.checkForUpdates);
    WriteUpdateNotification(settings, o.checkForUpdates);

    // Grouping dropped, the decimal separator made a point, one decimal;
    // a text that is no number is stored as 0.0.
    settings.WriteString(kLimits, kLevel, NormalizeNumberText(autoLoadLevelText, 1, format));
    // An out-of-range index is stored and returned as 0, which is also what loading would make of
    // it.
    o.pcc1Resolution = o.pcc1Resolution >= 0 && o.pcc1Resolution < kResolutionCount
                           ? o.pcc1Resolution
                           : 0;
    o.pcc2Resolution = o.pcc2Resolution >= 0 && o.pcc2Resolution < kResolutionCount
                           ? o.pcc2Resolution
                           : 0;
    settings.WriteInteger(kGraphs, QStringLiteral("PCC1RES"), o.pcc1Resolution);
    settings.WriteInteger(kGraphs, QStringLiteral("PCC2RES"), o.pcc2Resolution);
    setVoltageLimits(o);
    // The level is read back from the value just written while the store is still open, so the
    // returned level is the normalized stored number, not the typed text.
    o.defaultAutoLoadLevelPct = readLevel(settings);
    flag("PS", o.powerUnitKw);
    settings.Close();
    return o;
}

void ReloadPreparerTexts(SettingsStore& settings, ProgramOptions& options)
{
    options.preparedBy = settings.ReadString(kUser, kPrepared, QString());
    options.companyInfo = settings.ReadString(kUser, kCompany, QString());
}

bool ReadUpdateNotification(SettingsStore& settings)
{
    return settings.ReadBoolean(QStringLiteral("AutomaticUpdate\\UpdateNotification"),
                                QStringLiteral("UpdateNotification"), true);
}

void WriteUpdateNotification(SettingsStore& settings, bool enabled)
{
    settings.WriteBoolean(QStringLiteral("AutomaticUpdate\\UpdateNotification"),
                          QStringLiteral("UpdateNotification"), enabled);
}

// Every break form (CR LF, lone CR, LF) is first made LF and then CR LF, so each break counts as
// two characters toward the limit. For example, "a\rb" becomes "a\r\nb", 4 characters.
QString memoToStored(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    QString stored = lines.replace(u'\n', QStringLiteral("\r\n"));
    if (stored.size() > kMemoMaxLength) {
        stored.truncate(kMemoMaxLength);
        // A cut between CR and LF would leave a lone CR. For example, 239 characters followed by
        // CR LF cut to 240 end in CR; chopping gives 239.
        if (stored.endsWith(u'\r'))
            stored.chop(1);
    }
    return stored;
}

QString storedToMemo(const QString& stored)
{
    QString text = stored;
    // CR LF is replaced before lone CRs, so a pair becomes one "\n" rather than two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace quillon
