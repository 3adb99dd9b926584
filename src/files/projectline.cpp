/*
 * Maps one line of a project file to the marker kind it names, or to Value when it names none, and
 * tells whether a path carries the older project file extension. A marker counts only when the
 * whole line equals its text, so the caller has to remove padding first; the project file writer
 * trims blanks, not tabs, before asking, which is how a tab-led note line stays a value.
 */
#include "files/projectfile.h"

#include <array>
#include <utility>

namespace quillon {

namespace {

using Marker = std::pair<QStringView, ProjectLine>;

// Each entry pairs the exact marker text with its kind, and the lookup scans them in turn, so
// order matters only if a text appeared twice.
constexpr std::array<Marker, 35> kMarkers = {{
    {u"[PROJECT]", ProjectLine::Project},
    {u"[PROJECT-TYPE]", ProjectLine::ProjectType},
    {u"[COMPANY]", ProjectLine::Company},
    {u"[CONTACT]", ProjectLine::Contact},
    {u"[TITLE]", ProjectLine::Title},
    {u"[ADDRESS]", ProjectLine::Address},
    {u"[CITY]", ProjectLine::City},
    {u"[STATE]", ProjectLine::State},
    {u"[ZIP]", ProjectLine::Zip},
    {u"[COUNTRY]", ProjectLine::Country},
    {u"[EMAIL]", ProjectLine::Email},
    {u"[TEL-AREA]", ProjectLine::TelArea},
    {u"[TELNUM]", ProjectLine::TelNum},
    {u"[FAXNUM]", ProjectLine::FaxNum},
    {u"[XFMR]", ProjectLine::Xfmr},
    {u"[XK1]", ProjectLine::XK1},
    {u"[XV1]", ProjectLine::XV1},
    {u"[XZ1]", ProjectLine::XZ1},
    {u"[XS1]", ProjectLine::XS1},
    {u"[XK2]", ProjectLine::XK2},
    {u"[XV2]", ProjectLine::XV2},
    {u"[XZ2]", ProjectLine::XZ2},
    {u"[XS2]", ProjectLine::XS2},
    {u"[FBS]", ProjectLine::Fbs},
    {u"[VTHD]", ProjectLine::Vthd},
    {u"[ITHD]", ProjectLine::Ithd},
    {u"[XLDI]", ProjectLine::Xldi},
    {u"[NOTES]", ProjectLine::Notes},
    {u"[UTL]", ProjectLine::Utl},
    {u"[AUTOLOAD]", ProjectLine::AutoLoad},
    {u"[AUTOLOAD_LEVEL]", ProjectLine::AutoLoadLevel},
    {u"[PCC1]", ProjectLine::Pcc1},
    {u"[POWER]", ProjectLine::Power},
    {u"[SYSTEM ITEM START]", ProjectLine::ItemStart},
    {u"[SYSTEM ITEM END]", ProjectLine::ItemEnd},
}};

} // namespace

ProjectLine ClassifyProjectLine(QStringView line)
{
    // A quick reject: anything not opening with '[' is a value, for example "XK1" or " [XK1]" with
    // its blank left on.
    if (line.isEmpty() || line.front() != u'[')
        return ProjectLine::Value;
    for (const auto& [marker, kind] : kMarkers) {
        // The comparison is whole and case-sensitive, so "[xk1]" and "[XK1] " both stay values.
        if (line == marker)
            return kind;
    }
    return ProjectLine::Value;
}

bool IsOlderProjectFile(const QString& path)
{
    // The dot is added here, so a name that only ends in the same letters without a dot does not
    // count; case is ignored, so an upper-case extension matches.
    const QString suffix = QStringLiteral(".") + QString::fromUtf16(kOlderProjectFileExtension);
    return path.endsWith(suffix, Qt::CaseInsensitive);
}

} // namespace quillon
