/*
 * Builds the Step 1 page: heading, a Project section, a Customer grid, Notes and a button row.
 * Each line edit is made by textField for its field and registered with the area through
 * registerControl. The customer grid has four columns: captions go in column 0 and single fields
 * span columns 1–3. The city/state/zip and telephone rows split that span. The notes edit is bound
 * with bindTextEdit and is not registered.
 */
#include "ui/fieldbinding.h"
#include "ui/formbinder.h"
#include "ui/pagekit.h"
#include "ui/steppages.h"
#include "ui/wizardarea.h"
#include "workflow/inputform.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon {

// Step 1: the project name and the customer's address block.
QWidget* createStep1Page(WizardArea& area)
{
    FormBinder& binder = area.binder();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Step1"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(pageHeading(binder, WizardPage::Step1, page));

    QGroupBox* project = pageSection(QStringLiteral("Project"), page);
    auto* projectGrid = new QGridLayout(project);
    QLineEdit* name = textField(binder, Field::ProjectName, project);
    projectGrid->addWidget(fieldCaption(QStringLiteral("&Project:"), name, project), 0, 0);
    projectGrid->addWidget(name, 0, 1);
    projectGrid->setColumnStretch(1, 1);
    area.registerControl(Field::ProjectName, name);
    layout->addWidget(project);

    QGroupBox* customer = pageSection(QStringLiteral("Customer"), page);
    auto* grid = new QGridLayout(customer);
    grid->setHorizontalSpacing(10);
    int row = 0;
    // The lambda advances the shared row counter, so the call order is the row order. Example:
    // Contact through Address fill rows 0–3, the city row is 4, Country 5, Telephone 6, Fax 7 and
    // E-mail 8.
    const auto single = [&](const QString& caption, const QString& field) {
        QLineEdit* edit = textField(binder, field, customer);
        grid->addWidget(fieldCaption(caption, edit, customer), row, 0);
        grid->addWidget(edit, row, 1, 1, 3);
        area.registerControl(field, edit);
        ++row;
        return edit;
    };
    single(QStringLiteral("C&ontact:"), Field::ContactFor);
    single(QStringLiteral("&Title:"), Field::Titlefor);
    single(QStringLiteral("C&ompany:"), Field::Companyfor);
    single(QStringLiteral("&Address:"), Field::AddressFor);

    QLineEdit* city = textField(binder, Field::CityFor, customer);
    QLineEdit* state = textField(binder, Field::StateFor, customer);
    // The fixed width is three W widths plus 16 pixels for frame and margins; the zip and
    // area-code widths below follow the same rule.
    state->setFixedWidth(state->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 16);
    grid->addWidget(fieldCaption(QStringLiteral("C&ity, State:"), city, customer), row, 0);
    grid->addWidget(city, row, 1);
    grid->addWidget(state, row, 2);
    QLineEdit* zip = textField(binder, Field::ZipFor, customer);
    zip->setFixedWidth(zip->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    auto* zipRow = new QHBoxLayout;
    zipRow->addWidget(fieldCaption(QStringLiteral("&Zip:"), zip, customer));
    zipRow->addWidget(zip);
    // The zip caption and edit share one nested layout in column 3, leaving the city in the
    // stretching column 1.
    grid->addLayout(zipRow, row, 3);
    ++row;
    single(QStringLiteral("Co&untry:"), Field::CountryFor);

    QLineEdit* areaCode = textField(binder, Field::AreaCodeFor, customer);
    areaCode->setFixedWidth(areaCode->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    QLineEdit* tel = textField(binder, Field::TelFor, customer);
    auto* telRow = new QHBoxLayout;
    telRow->addWidget(new QLabel(QStringLiteral("("), customer));
    telRow->addWidget(areaCode);
    telRow->addWidget(new QLabel(QStringLiteral(")"), customer));
    telRow->addWidget(tel, 1);
    // The caption's buddy is the area code, so the mnemonic focuses that edit.
    grid->addWidget(fieldCaption(QStringLiteral("Te&lephone:"), areaCode, customer), row, 0);
    grid->addLayout(telRow, row, 1, 1, 3);
    ++row;
    single(QStringLiteral("&Fax:"), Field::FaxFor);
    single(QStringLiteral("&E-mail:"), Field::EmailFor);
    // Column 1 takes the extra width, so the city and the spanning fields widen while state and
    // zip keep their fixed sizes.
    grid->setColumnStretch(1, 1);
    layout->addWidget(customer);

    QGroupBox* notes = pageSection(QStringLiteral("Notes"), page);
    auto* notesLayout = new QVBoxLayout(notes);
    auto* notesEdit = new QPlainTextEdit(notes);
    // Tab moves focus to the next control instead of inserting a tab character.
    notesEdit->setTabChangesFocus(true);
    QFont notesFont = notesEdit->font();
    notesFont.setBold(false);
    notesEdit->setFont(notesFont);
    notesEdit->setMinimumHeight(60);
    bindTextEdit(binder, Field::ProjectNotes, notesEdit);
    notesLayout->addWidget(notesEdit);
    // Stretch 1 gives the Notes section the page's spare height.
    layout->addWidget(notes, 1);

    auto* buttons = new QHBoxLayout;
    // "Edit contact information" joins once the preparer dialog exists: no
    // button without its dialog.
    if (area.workflow().shell().EditContactInformation) {
        auto* contact = new QPushButton(page);
        contact->setToolTip(QStringLiteral("Edit \"Prepared by\" information"));
        binder.bindButton(WizardField::btnEditContactInformation, contact);
        buttons->addWidget(contact);
    }
    auto* clear = new QPushButton(page);
    clear->setToolTip(QStringLiteral("Clear project and customer information"));
    binder.bindButton(WizardField::btnClearCustomer, clear);
    buttons->addWidget(clear);
    // The trailing stretch keeps the buttons at the left.
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return page;
}

} // namespace quillon
