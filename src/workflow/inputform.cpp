/*
 * Builds the headless input form of the first two steps and the parameter fields. Small helpers
 * supply the list entries and field names. AddInputControls adds each control to the FormModel
 * with its length limit and keystroke filter, then sets the start-up selections and hides four
 * numeric fields. Numeric field names are derived from parameter numbers, so the loop here and the
 * form's load and store share one order.
 */
#include "workflow/inputform.h"

#include "core/parameterlist.h"
#include "core/projectheader.h"
#include "workflow/formmodel.h"
#include "workflow/keyfilters.h"

namespace quillon {

QString Field::numericFieldName(int number)
{
    // Pads the number to two digits after "A1": 7 gives "A107" and 20 gives "A120". The width only
    // pads and never cuts, so 100 would give "A1100".
    return QStringLiteral("A1%1").arg(number, 2, 10, QLatin1Char('0'));
}

QStringList sourceFrequencyItems()
{
    return {QStringLiteral("60"), QStringLiteral("50")};
}

QStringList serviceVoltageItems()
{
    return {QStringLiteral("200"), QStringLiteral("208"), QStringLiteral("230"),
            QStringLiteral("240"), QStringLiteral("380"), QStringLiteral("415"),
            QStringLiteral("460"), QStringLiteral("480"), QStringLiteral("575")};
}

QStringList transformerDataModeItems()
{
    return {QStringLiteral("kVA, Vsec and Impedance (%Z)"),
            QStringLiteral("Vsec, Impedance (%Z) and Isc")};
}

QStringList boundNumericFields()
{
    QStringList names;
    // Parameter numbers run from 1 through Param::Count in order, and Param::Unused13 gets no
    // field.
    for (int n = 1; n <= Param::Count; ++n) {
        if (n != Param::Unused13)
            names.append(Field::numericFieldName(n));
    }
    return names;
}

namespace {

void addFreeText(FormModel& form, const QString& name, int maxLength)
{
    // Every free-text field gets the same filter, so "=", "[" and "]" cannot be typed into any of
    // them.
    form.addText(name, maxLength).keyFilter = textKeyAllowed;
}

} // namespace

void AddInputControls(FormModel& form)
{
    // Step 1 (lengths of the page's fields).
    addFreeText(form, Field::ProjectName, HeaderLength::ProjectName);
    addFreeText(form, Field::ContactFor, HeaderLength::Contact);
    addFreeText(form, Field::Titlefor, HeaderLength::Title);
    addFreeText(form, Field::Companyfor, HeaderLength::Company);
    addFreeText(form, Field::AddressFor, HeaderLength::Address);
    addFreeText(form, Field::CityFor, HeaderLength::City);
    addFreeText(form, Field::StateFor, HeaderLength::State);
    // The ZIP code is limited to five characters, and only digits and backspace pass.
    form.addText(Field::ZipFor, 5).keyFilter = digitKeyAllowed;
    addFreeText(form, Field::CountryFor, HeaderLength::Country);
    addFreeText(form, Field::AreaCodeFor, HeaderLength::TelArea);
    addFreeText(form, Field::TelFor, HeaderLength::TelNumber);
    addFreeText(form, Field::FaxFor, HeaderLength::FaxNumber);
    addFreeText(form, Field::EmailFor, HeaderLength::Email);
    // The notes take neither a length limit nor a key filter.
    form.addText(Field::ProjectNotes);

    // Step 2.
    addFreeText(form, Field::UtilityName, HeaderLength::UtilityName);
    // An editable list: a typed frequency takes the numeric keys only.
    form.addList(Field::A111D, sourceFrequencyItems(), true).keyFilter = KEYLOCK;
    // Index 0 is "60", the first frequency entry.
    form.setSelectedIndex(Field::A111D, 0);
    form.addList(Field::KVA_ISC, transformerDataModeItems(), false);
    form.setSelectedIndex(Field::KVA_ISC, 0);
    form.addList(Field::A106D, serviceVoltageItems(), false);
    // The voltage default is chosen by its text, not by its index, so it must match an entry of
    // serviceVoltageItems.
    form.setText(Field::A106D, QStringLiteral("480"));
    form.addCheck(Field::PCC1_ENABLE, QStringLiteral("Use dedicated facilty transformer"));
    form.addCheck(Field::cbMinUserTransformerLoad);
    form.addPanel(Field::pnlStep2HidePcc1);
    form.addButton(Field::BitBtn9, QStringLiteral("Restore"));

    // The numeric fields of the parameter table.
    for (const QString& name : boundNumericFields())
        form.addText(name).keyFilter = KEYLOCK;
    // These four are hidden only after the loop above has created them.
    form.setVisible(Field::A106, false);
    form.setVisible(Field::A111, false);
    form.setVisible(Field::A104, false);
    form.setVisible(Field::A108, false);
}

} // namespace quillon
