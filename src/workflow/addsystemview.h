#pragma once

#include "calc/configurationcodes.h"
#include "calc/driveselection.h"

#include <QString>

#include <cstdint>

namespace quillon {

class FormModel;
struct WorkflowContext;

// Names of the Add System view's controls besides the numeric fields A109
// (motor power), A110 (number of systems) and A112 (efficiency).
namespace AddSystemField {
inline const QString SystemIndentification = QStringLiteral("SystemIndentification");
inline const QString cbDriveSeries = QStringLiteral("cbDriveSeries");
inline const QString LINEARLOAD = QStringLiteral("LINEARLOAD");
inline const QString PULSE06 = QStringLiteral("PULSE06");
inline const QString DCLINKBOX = QStringLiteral("DCLINKBOX");
inline const QString ACLINKBOX = QStringLiteral("ACLINKBOX");
inline const QString PULSE12 = QStringLiteral("PULSE12");
inline const QString ACLINKBOX_12P = QStringLiteral("ACLINKBOX_12P");
inline const QString PULSE18 = QStringLiteral("PULSE18");
inline const QString rbMatrixSystem = QStringLiteral("rbMatrixSystem");
inline const QString CatNumber = QStringLiteral("CatNumber");
inline const QString DCLINK_LABEL = QStringLiteral("DCLINK_LABEL");
inline const QString NOT_FOUND = QStringLiteral("NOT_FOUND");
inline const QString NOT_FOUND2 = QStringLiteral("NOT_FOUND2");
inline const QString Motor_Factor_Efficiency = QStringLiteral("Motor_Factor_Efficiency");
inline const QString POWER_LABEL_01 = QStringLiteral("POWER_LABEL_01");
inline const QString ConfigurationGroup = QStringLiteral("Configuration");

// The picture panel of series list item 0..5: "SYSTEM00" ... "SYSTEM05".
QString seriesPictureName(int panel);
} // namespace AddSystemField

// Creates the Add System view's controls in their start-up state: series
// "Linear Load", configuration linear load, reactor lists on "No", the
// catalog field editable, the not-found and choke labels hidden; the
// database label shown when the drive database is empty. An editable
// catalog field is an enabled one.
void AddSystemViewControls(FormModel& form, bool driveDatabaseEmpty);

// The states of the configuration controls.
ConfigurationControls ReadConfigurationControls(const FormModel& form);

// ATP of the controls; also captions the efficiency field ("Power Factor:"
// for a linear load, "Motor Efficiency:" otherwise).
std::int32_t GetApplicationType(FormModel& form);

// Shows an application type: the reactor lists back to "No", then the radio
// button of the type is checked (its click handling runs when it was not
// checked), then the lists of the type are selected (selecting from code
// runs nothing).
void Set_Application_Type(FormModel& form, std::int32_t applicationType);

// IID of the series list.
std::int32_t GetSeriesCode(const FormModel& form);

// Selects the series of an IID (a code outside 0..5 leaves the list), then
// runs the series list's change handling.
void SeriestoVFDSystem(FormModel& form, std::int32_t seriesCode);

// The drive lookup of the view: matches the view's supply voltage, series,
// configuration, motor power and efficiency field, then shows the catalog
// number, the integrated-choke label or the not-found label. Does nothing
// while the drive database is empty.
DriveMatch RunDriveLookup(WorkflowContext& ctx);

} // namespace quillon
