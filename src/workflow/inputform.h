#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

class FormModel;

// Names of the input controls, as the pages call them.
namespace Field {
// Step 1: project and customer.
inline const QString ProjectName = QStringLiteral("ProjectName");
inline const QString ContactFor = QStringLiteral("ContactFor");
inline const QString Titlefor = QStringLiteral("Titlefor");
inline const QString Companyfor = QStringLiteral("Companyfor");
inline const QString AddressFor = QStringLiteral("AddressFor");
inline const QString CityFor = QStringLiteral("CityFor");
inline const QString StateFor = QStringLiteral("StateFor");
inline const QString ZipFor = QStringLiteral("ZipFor");
inline const QString CountryFor = QStringLiteral("CountryFor");
inline const QString AreaCodeFor = QStringLiteral("AreaCodeFor");
inline const QString TelFor = QStringLiteral("TelFor");
inline const QString FaxFor = QStringLiteral("FaxFor");
inline const QString EmailFor = QStringLiteral("EmailFor");
// The visible notes of the project (several lines, "\n" between them).
inline const QString ProjectNotes = QStringLiteral("ProjectNotes");

// Step 2: supply.
inline const QString UtilityName = QStringLiteral("UtilityName");
inline const QString A111D = QStringLiteral("A111D");     // source frequency list
inline const QString KVA_ISC = QStringLiteral("KVA_ISC"); // transformer data mode list
inline const QString A106D = QStringLiteral("A106D");     // PCC2 secondary voltage list
inline const QString PCC1_ENABLE = QStringLiteral("PCC1_ENABLE");
inline const QString cbMinUserTransformerLoad = QStringLiteral("cbMinUserTransformerLoad");
inline const QString pnlStep2HidePcc1 = QStringLiteral("pnlStep2HidePcc1");
inline const QString BitBtn9 = QStringLiteral("BitBtn9"); // "Restore"

// The numeric fields, named after their parameters (there is no A113).
inline const QString A101 = QStringLiteral("A101");
inline const QString A102 = QStringLiteral("A102");
inline const QString A103 = QStringLiteral("A103");
inline const QString A104 = QStringLiteral("A104");
inline const QString A105 = QStringLiteral("A105");
inline const QString A106 = QStringLiteral("A106");
inline const QString A107 = QStringLiteral("A107");
inline const QString A108 = QStringLiteral("A108");
inline const QString A109 = QStringLiteral("A109");
inline const QString A110 = QStringLiteral("A110");
inline const QString A111 = QStringLiteral("A111");
inline const QString A112 = QStringLiteral("A112");
inline const QString A114 = QStringLiteral("A114");
inline const QString A115 = QStringLiteral("A115");
inline const QString A116 = QStringLiteral("A116");
inline const QString A117 = QStringLiteral("A117");
inline const QString A118 = QStringLiteral("A118");
inline const QString A119 = QStringLiteral("A119");
inline const QString A120 = QStringLiteral("A120");

// The numeric field bound to parameter `number` (1 -> "A101" ... 20 -> "A120").
QString numericFieldName(int number);
} // namespace Field

// Entries of the supply page's lists.
QStringList sourceFrequencyItems();     // "60", "50"
QStringList serviceVoltageItems();      // "200" ... "575"
QStringList transformerDataModeItems(); // kVA based, short-circuit based

// The numeric fields bound to parameters, in the order the form is loaded
// and stored (A101 ... A112, A114 ... A120; there is no A113).
QStringList boundNumericFields();

// Creates the input controls of Steps 1, 2 and 5 and the system fields, in
// their start-up state: texts empty, lists on their first or default entry,
// check boxes clear, the short-circuit fields hidden (kVA mode), the hidden
// fields A106 and A111 invisible. Numeric fields take KEYLOCK, text fields
// drop "=", "[" and "]".
void AddInputControls(FormModel& form);

} // namespace quillon
