#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace quillon {

// The configuration radio buttons of the Add System view (one group).
enum class ConfigurationRadio : std::uint8_t {
    None,
    LinearLoad,
    Pulse06,
    Pulse12,
    Pulse18,
    Matrix
};

// States of the configuration controls that the application type is read
// from. List indices: DC-link and AC-link lists 0 "No", 1 "3%", 2 "5%";
// the 12-pulse reactor list 0 "No", 1 "3%"; -1 when nothing is selected.
struct ConfigurationControls
{
    ConfigurationRadio radio = ConfigurationRadio::None;
    int dcLinkIndex = 0;   // DCLINKBOX
    int acLinkIndex = 0;   // ACLINKBOX
    int acLink12Index = 0; // ACLINKBOX_12P

    bool operator==(const ConfigurationControls&) const = default;
};

// ATP of the controls.
std::int32_t GetApplicationType(const ConfigurationControls& controls);

// The controls showing `applicationType`: the three lists back to their first
// item, then the radio button and list items of the type. A code outside
// 0..13 leaves the radio button as it was.
ConfigurationControls Set_Application_Type(ConfigurationControls controls,
                                           std::int32_t applicationType);

// Configuration class for the 30 HP rule: 0 linear, 1 six-, 2 twelve-,
// 3 eighteen-pulse, 4 matrix; -1 when no radio button is checked.
int ConfigurationClass(ConfigurationRadio radio);

// Caption of the efficiency field: "Power Factor:" for a linear load,
// "Motor Efficiency:" otherwise.
QString EfficiencyCaption(ConfigurationRadio radio);

// Items of the drive series list, in list order.
QStringList DriveSeriesItems();

// IID of a series list item; an index outside 0..5 reads as 0.
std::int32_t GetSeriesCode(int seriesItemIndex);

// The series list item of an IID; empty for a code outside 0..5 (the list
// stays as it was).
std::optional<int> SeriestoVFDSystem(std::int32_t seriesCode);

} // namespace quillon
