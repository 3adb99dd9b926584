/*
 * Converts between the Add System view's configuration controls and the stored codes: the
 * application type from the radio button and reactor lists and back again, and the series code
 * from a list item and back again. The two six-pulse lists pack into one type as 1 + DC index + 3
 * × AC index. Set_Application_Type unpacks it with % 3 and / 3, so the two directions round-trip
 * for every six-pulse type. The class, caption and series helpers are fixed lookups in radio and
 * list order.
 */
#include "calc/configurationcodes.h"

#include "core/systemrecord.h"

#include <array>

namespace quillon {

namespace {

bool isReactorIndex(int index)
{
    // Only the three items of a reactor list are valid; -1 (nothing selected) fails.
    return index >= 0 && index <= 2;
}

// Series list items and their IID, in list order.
constexpr std::array<std::int32_t, 6> kSeriesCodeOfItem{
    kSeriesLinearLoad, kSeriesDunmar, kSeriesHolvek, kSeriesTalven, kSeriesMorvik, kSeriesSerrin};

} // namespace

std::int32_t GetApplicationType(const ConfigurationControls& controls)
{
    switch (controls.radio) {
    case ConfigurationRadio::LinearLoad:
        return kAtpLinearLoad;
    case ConfigurationRadio::Pulse06:
        // 1 + DC-link index + 3 * AC-link index; 1 when a list has no valid item.
        if (!isReactorIndex(controls.dcLinkIndex) || !isReactorIndex(controls.acLinkIndex))
            return kAtp6PulseNoReactor;
        // DC index 2 ("5%") with AC index 1 ("3%") gives 1 + 2 + 3 = 6.
        return 1 + controls.dcLinkIndex + 3 * controls.acLinkIndex;
    case ConfigurationRadio::Pulse12:
        // Any index other than 1, including -1, gives the 12-pulse type without a reactor.
        return controls.acLink12Index == 1 ? kAtp12PulseAc3 : kAtp12Pulse;
    case ConfigurationRadio::Pulse18:
        return kAtp18Pulse;
    case ConfigurationRadio::Matrix:
        return kAtpMatrix;
    case ConfigurationRadio::None:
        break;
    }
    // No checked radio button reads as a linear load.
    return kAtpLinearLoad;
}

ConfigurationControls Set_Application_Type(ConfigurationControls controls,
                                           std::int32_t applicationType)
{
    // The lists are reset first, so a type that uses fewer lists keeps no indices from the
    // controls passed in.
    controls.dcLinkIndex = 0;
    controls.acLinkIndex = 0;
    controls.acLink12Index = 0;
    if (applicationType == kAtpLinearLoad) {
        controls.radio = ConfigurationRadio::LinearLoad;
    } else if (applicationType >= kAtp6PulseNoReactor && applicationType <= kAtp6PulseDc5Ac5) {
        controls.radio = ConfigurationRadio::Pulse06;
        // Type 6 gives (6 - 1) % 3 = 2 and (6 - 1) / 3 = 1, the indices that produced it.
        controls.dcLinkIndex = (applicationType - 1) % 3;
        controls.acLinkIndex = (applicationType - 1) / 3;
    } else if (applicationType == kAtp12PulseAc3) {
        controls.radio = ConfigurationRadio::Pulse12;
        controls.acLink12Index = 1;
    } else if (applicationType == kAtp12Pulse) {
        controls.radio = ConfigurationRadio::Pulse12;
    } else if (applicationType == kAtp18Pulse) {
        controls.radio = ConfigurationRadio::Pulse18;
    } else if (applicationType == kAtpMatrix) {
        controls.radio = ConfigurationRadio::Matrix;
    }
    // For an unknown code, only the list reset takes effect.
    return controls;
}

int ConfigurationClass(ConfigurationRadio radio)
{
    switch (radio) {
    case ConfigurationRadio::LinearLoad:
        return 0;
    case ConfigurationRadio::Pulse06:
        return 1;
    case ConfigurationRadio::Pulse12:
        return 2;
    case ConfigurationRadio::Pulse18:
        return 3;
    case ConfigurationRadio::Matrix:
        return 4;
    case ConfigurationRadio::None:
        break;
    }
    return -1;
}

QString EfficiencyCaption(ConfigurationRadio radio)
{
    return radio == ConfigurationRadio::LinearLoad ? QStringLiteral("Power Factor:")
                                                   : QStringLiteral("Motor Efficiency:");
}

QStringList DriveSeriesItems()
{
    return {QStringLiteral("Linear Load"), QStringLiteral("Dunmar"), QStringLiteral("Holvek"),
            QStringLiteral("Talven"),      QStringLiteral("Morvik"), QStringLiteral("Serrin")};
}

std::int32_t GetSeriesCode(int seriesItemIndex)
{
    // An out-of-range item falls back to the linear load code rather than failing.
    if (seriesItemIndex < 0 || seriesItemIndex >= int(kSeriesCodeOfItem.size()))
        return kSeriesLinearLoad;
    return kSeriesCodeOfItem[std::size_t(seriesItemIndex)];
}

std::optional<int> SeriestoVFDSystem(std::int32_t seriesCode)
{
    // This is a linear scan that returns the first item carrying the code; when none matches, the
    // caller gets no item.
    for (std::size_t item = 0; item < kSeriesCodeOfItem.size(); ++item) {
        if (kSeriesCodeOfItem[item] == seriesCode)
            return int(item);
    }
    return std::nullopt;
}

} // namespace quillon
