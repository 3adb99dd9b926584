#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace quillon {

// A prepared report: pages of positioned texts, rules and pictures, in
// millimetres from the top left corner of the paper. One renderer draws it
// for the preview, the printer and every export format.

struct ReportText
{
    QRectF mm;
    QString text; // "\n" separates lines (a two-row cell has two)
    double pointSize = 10.0;
    bool bold = false;
    bool underline = false;
    QColor color = Qt::black;
    QColor fill = Qt::transparent; // a coloured box behind the text
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    QString name; // the layout object it came from, for tests and tools
    // The table of the layout this text is a heading or cell of: its row of
    // headings and the cells below (a two-row cell gives two rows).
    QString table;
};

struct ReportLine
{
    QLineF mm;
    double widthMm = 0.3;
    QColor color = Qt::black;
    QString name; // the layout object it came from; empty for a plain rule
};

struct ReportPicture
{
    QRectF mm;
    QImage image; // drawn stretched to fill `mm`
    QString name;
};

struct ReportPage
{
    QString name; // "Page1" ... "Page5"
    std::vector<ReportText> texts;
    std::vector<ReportLine> lines;
    std::vector<ReportPicture> pictures;
};

struct ReportDocument
{
    // Letter paper, portrait; margins are part of the positions.
    QSizeF paperMm{215.9, 279.4};
    std::vector<ReportPage> pages;
};

} // namespace quillon
