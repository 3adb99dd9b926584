#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

namespace quillon {

// One object of the report's fixed layout, in millimetres on the page. A
// text may hold field expressions: [ArrayDS."Name"] for the data source's
// value callback, [Page#], [TotalPages#] and [Date].
struct LayoutObject
{
    enum class Kind { Text, Line, Picture };
    Kind kind = Kind::Text;
    QString name;
    QRectF mm; // a line runs from the top left to the bottom right corner
    QString text;
    double pointSize = 10.0;
    bool bold = false;
    bool underline = false;
    QColor color = Qt::black;
    QColor fill = Qt::transparent;
    int align = 0x21; // Qt::AlignLeft | Qt::AlignTop
    bool visible = true;
    QImage image;
    QString table; // the table a heading or cell belongs to; empty for none
};

struct LayoutPage
{
    QString name;                      // "Page1" ... "Page5"
    std::vector<LayoutObject> objects; // in print order
};

// The five pages in their design state: letter paper, 10 mm margins.
std::vector<LayoutPage> EnergyReportLayout();

} // namespace quillon
