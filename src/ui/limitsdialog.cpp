/*
 * Shows the current and voltage distortion limits in two read-only tables, with notes and Print
 * and Close buttons. limitsTable turns a list of band and limit text pairs into a table sized to
 * show every row. bold builds the emphasised headings. Printing sends an image of the whole dialog
 * to the printer, either through a print dialog or, in printTo, straight to a printer the caller
 * supplies.
 */
#include "ui/limitsdialog.h"

#include "ui/printimage.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace quillon {

namespace {

using Rows = std::vector<std::pair<const char*, const char*>>;

// IEEE 519-2014, Table 2 (TDD by Isc/IL band, 120 V through 69 kV) and
// Table 1 (voltage THD by bus voltage).
const Rows kCurrentLimits{{"<20", "5.0 %"},
                          {"20 - 50", "8.0 %"},
                          {"50 - 100", "12.0 %"},
                          {"100 - 1000", "15.0 %"},
                          {"> 1000", "20.0 %"}};
// Each pair is band text and limit text, shown exactly as written.
const Rows kVoltageLimits{{"V <= 1.0 kV", "8.0 %"},
                          {"1 kV < V <= 69 kV", "5.0 %"},
                          {"69 kV < V <= 161 kV", "2.5 %"},
                          {"161 kV < V", "1.5 %"}};

// Builds a two-column table that shows all its rows without scrolling and takes no input.
QTableWidget* limitsTable(const QString& first, const QString& second, const Rows& rows,
                          QWidget* parent)
{
    // One table row per pair; an empty list gives a table with only a header.
    auto* table = new QTableWidget(int(rows.size()), 2, parent);
    table->setHorizontalHeaderLabels({first, second});
    // The row header is hidden, and editing, selection and focus are all switched off, so the
    // table is for display only.
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    // Both columns stretch to share the table's width.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int row = 0; row < int(rows.size()); ++row) {
        const auto& [band, limit] = rows[std::size_t(row)];
        table->setItem(row, 0, new QTableWidgetItem(QString::fromLatin1(band)));
        auto* value = new QTableWidgetItem(QString::fromLatin1(limit));
        // The limit column is right-aligned so its figures line up.
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, 1, value);
    }
    // Tall enough for every row, no scrolling.
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    table->setFixedHeight(height);
    return table;
}

// A bold label whose font size is multiplied by scale; the default of 1.0 keeps the normal size.
QLabel* bold(const QString& text, QWidget* parent, qreal scale = 1.0)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    return label;
}

} // namespace

LimitsDialog::LimitsDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("IEEE-519 Information"));
    auto* layout = new QVBoxLayout(this);
    // The dialog's title heading is bold and 1.3 times the normal size.
    layout->addWidget(bold(QStringLiteral("IEEE-519 (2014)"), this, 1.3));

    layout->addWidget(bold(QStringLiteral("Current Distortion Limits"), this));
    auto* scope = new QLabel(QStringLiteral("Harmonic Current Distortion Limits for general "
                                            "distribution systems (120V through 69kV)"),
                             this);
    scope->setWordWrap(true);
    layout->addWidget(scope);
    auto* current =
        limitsTable(QStringLiteral("Isc/IL"), QStringLiteral("TDD"), kCurrentLimits, this);
    current->setObjectName(QStringLiteral("CurrentLimits"));
    layout->addWidget(current);

    layout->addWidget(bold(QStringLiteral("Voltage Distortion Limits"), this));
    auto* voltage = limitsTable(QStringLiteral("Bus voltage V at PCC"), QStringLiteral("THD"),
                                kVoltageLimits, this);
    voltage->setObjectName(QStringLiteral("VoltageLimits"));
    layout->addWidget(voltage);

    // Three explanatory notes, word-wrapped and drawn in a muted colour.
    for (const char* note : {"TDD = Total Demand Distortion, in percent of IL",
                             "Isc = Maximum short circuit current at PCC (Point of Common "
                             "Coupling)",
                             "IL = Maximum demand load current at PCC (Point of Common "
                             "Coupling)"}) {
        auto* label = new QLabel(QString::fromLatin1(note), this);
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("color: #4a5568;"));
        layout->addWidget(label);
    }

    auto* buttons = new QDialogButtonBox(this);
    // ActionRole keeps the dialog open after printing.
    QPushButton* print = buttons->addButton(QStringLiteral("&Print"), QDialogButtonBox::ActionRole);
    print->setObjectName(QStringLiteral("Print"));
    QPushButton* close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("Close"));
    // Enter closes the dialog.
    close->setDefault(true);
    // Print asks for a printer before printing the dialog's image.
    connect(print, &QPushButton::clicked, this, [this] { PrintWidgetImageWithDialog(*this); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(440);
}

void LimitsDialog::printTo(QPrinter& printer)
{
    // Prints to the caller's printer without asking.
    PrintWidgetImage(*this, printer);
}

} // namespace quillon
