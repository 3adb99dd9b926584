/*
 * Builds the product literature panel: a large bold title, a three-column grid of push-button
 * cards made from productFlyers(), and a right-aligned Close button. A card's click emits
 * flyerClicked with that flyer's file name; Close emits closeClicked.
 */
#include "ui/documentationpanel.h"

#include "ui/documents.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon {

DocumentationPanel::DocumentationPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DocumentationPanel"));
    // WA_StyledBackground lets a style sheet rule on this object name paint the panel's
    // background.
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);

    auto* title = new QLabel(QStringLiteral("Product Literature"), this);
    title->setObjectName(QStringLiteral("DocumentationTitle"));
    QFont font = title->font();
    // 1.6 times the base size, so a 9-point font becomes 14.4 points.
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setSpacing(16);
    int index = 0;
    for (const Flyer& flyer : productFlyers()) {
        auto* card = new QPushButton(this);
        card->setObjectName(QStringLiteral("FlyerCard"));
        card->setText(flyer.series + QStringLiteral("\n") + flyer.caption +
                      QStringLiteral("\nClick document to view"));
        card->setToolTip(flyer.caption);
        card->setMinimumSize(200, 110);
        // Copied by value into the lambda, so each card keeps its own file name after the loop
        // moves on.
        const QString file = flyer.fileName;
        connect(card, &QPushButton::clicked, this, [this, file] { Q_EMIT flyerClicked(file); });
        // Three cards per row: the fifth card (index 4) goes to row 1, column 1.
        grid->addWidget(card, index / 3, index % 3);
        ++index;
    }
    layout->addLayout(grid);
    layout->addStretch(1);

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("DocumentationClose"));
    connect(close, &QPushButton::clicked, this, &DocumentationPanel::closeClicked);
    layout->addWidget(close, 0, Qt::AlignRight);
}

} // namespace quillon
