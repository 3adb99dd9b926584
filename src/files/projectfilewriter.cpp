#include "files/projectfile.h"

#include "core/globalstate.h"
#include "core/messagesink.h"
#include "core/numberformat.h"
#include "core/textcodec.h"
#include "files/oserrortext.h"

#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace quillon {

namespace {

// Collects the lines of the file, each ended by CR LF.
class LineWriter
{
public:
    void line(const QString& text = {})
    {
        m_bytes += encodeWindows1252(text);
        m_bytes += "\r\n";
    }
    void section(const char* marker, const QString& value)
    {
        line(QString::fromLatin1(marker));
        line(value);
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Leading and trailing blanks go, as the reader drops them before it looks
// for a marker; tabs stay.
QStringView trimBlanks(QStringView line)
{
    while (!line.isEmpty() && line.front() == u' ')
        line = line.sliced(1);
    while (!line.isEmpty() && line.back() == u' ')
        line.chop(1);
    return line;
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("YES") : QStringLiteral("NO");
}

void writeSystem(LineWriter& out, const SystemRecord& system)
{
    out.line(QStringLiteral("[SYSTEM ITEM START]"));
    out.line(QStringLiteral("IID=") + QString::number(system.IID));
    out.line(QStringLiteral("APP=") + system.APP);
    out.line(QStringLiteral("ATP=") + QString::number(system.ATP));
    // A system read from a file without a motor power has none: "MHP=0.00"
    // would be refused on opening, so the line stays out, as it was.
    if (system.MHP > 0.0f)
        out.line(QStringLiteral("MHP=") + formatPlain(system.MHP, 2));
    out.line(QStringLiteral("MEF=") + formatPlain(system.MEF, 3));
    out.line(QStringLiteral("NSY=") + QString::number(system.NSY));
    for (int order = 1; order <= kMaxOrder; ++order) {
        out.line(QStringLiteral("H%1=").arg(order, 2, 10, QLatin1Char('0')) +
                 formatPlain(system.Spectrum[std::size_t(order)], 2));
    }
    out.line(QStringLiteral("[SYSTEM ITEM END]"));
    out.line();
}

} // namespace

QByteArray FormatProjectFile(const GlobalState& state, const ProjectFileFields& fields,
                             const QDate& today)
{
    const ProjectHeader& header = state.Header;
    LineWriter out;
    out.line(QStringLiteral("[FILE INFO]"));
    out.line(QStringLiteral("FILE TYPE  : ") + state.FileTypeText + u' ' +
             QString::fromUtf16(kProgramVersion));
    out.line(QStringLiteral("DATE       : ") +
             today.toString(state.FormatSettings.shortDateFormat));
    out.line();
    out.section("[PROJECT]", header.projectName);
    out.section("[POWER]", fields.powerUnitKw ? QStringLiteral("KW") : QStringLiteral("HP"));
    out.section("[PROJECT-TYPE]",
                state.IsSingleSystemProject() ? QStringLiteral("0") : QStringLiteral("1"));
    out.section("[CONTACT]", header.contact);
    out.section("[COMPANY]", header.company);
    out.section("[TITLE]", header.title);
    out.section("[ADDRESS]", header.address);
    out.section("[CITY]", header.city);
    out.section("[STATE]", header.state);
    out.section("[ZIP]", header.zip);
    out.section("[COUNTRY]", header.country);
    out.section("[TEL-AREA]", header.telArea);
    out.section("[TELNUM]", header.telNumber);
    out.section("[FAXNUM]", header.faxNumber);
    out.section("[EMAIL]", header.email);
    out.section("[UTL]", header.utilityName);
    out.section("[XFMR]", QString::number(fields.transformerDataMode));
    out.section("[XK1]", fields.utilityKva);
    out.section("[XV1]", fields.utilitySecondaryV);
    out.section("[XZ1]", fields.utilityImpedance);
    out.section("[XS1]", fields.utilityShortCircuit);
    out.section("[XK2]", fields.serviceKva);
    out.section("[XV2]", fields.serviceSecondaryV);
    out.section("[XZ2]", fields.serviceImpedance);
    out.section("[XS2]", fields.serviceShortCircuit);
    out.section("[FBS]", fields.sourceFrequency);
    out.section("[AUTOLOAD]", yesNo(fields.autoLoadChecked));
    out.section("[PCC1]", yesNo(fields.pcc1Enabled));
    out.section("[AUTOLOAD_LEVEL]", fields.autoLoadLevel);
    out.section("[VTHD]", fields.preExistingVthd);
    out.section("[ITHD]", fields.preExistingIthd);
    out.section("[XLDI]", fields.preExistingRmsCurrent);

    // The notes, one line each, then a line break. A note line that the
    // reader would take for a marker ("[XV1]", "[SYSTEM ITEM START]") would
    // end the notes and turn the lines after it into supply values or
    // systems; a leading tab keeps it a note (the reader trims blanks only).
    out.line(QStringLiteral("[NOTES]"));
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& noteLine : fields.notes.split(lineBreak)) {
        const bool looksLikeMarker =
            ClassifyProjectLine(trimBlanks(noteLine)) != ProjectLine::Value;
        out.line(looksLikeMarker ? QLatin1Char('\t') + noteLine : noteLine);
    }

    // The systems in tree order; the automatic load system is rebuilt when
    // the project is opened, so it is not stored while loading is checked.
    const bool skipAutoLoad = state.AutoLoadSystem != 0 && fields.autoLoadChecked;
    const int count = std::clamp(state.SystemCount, 0, kMaxSystems);
    for (int position = 0; position < count; ++position) {
        const std::int32_t index = state.SystemOrder[std::size_t(position)];
        if (index < 1 || index > count || (skipAutoLoad && index == state.AutoLoadSystem))
            continue;
        writeSystem(out, state.SystemTable[std::size_t(index)]);
    }
    return out.bytes();
}

bool WriteProjectFile(const GlobalState& state, const ProjectFileFields& fields, MessageSink& sink,
                      const QString& path, const QDate& today)
{
    const QByteArray bytes = FormatProjectFile(state, fields, today);
    QSaveFile file(path);
    const auto fail = [&] {
        ReportOsError(sink, std::max(1, int(file.error())), osErrorText(path, file.errorString()));
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    file.write(bytes);
    // commit() does not notice a failed final flush (Qt 6.4), and a short
    // write leaves no system reason: flush here, where a second attempt
    // reports the reason, and check the size before the new file replaces
    // the previous one.
    const bool flushed = file.flush() || file.flush();
    if (!flushed || file.size() != bytes.size()) {
        fail();
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return fail();
    return true;
}

} // namespace quillon
