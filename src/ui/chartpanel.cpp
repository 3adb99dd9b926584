/*
 * Puts a spectrum bar chart on screen. ChartWidget keeps a BarChart and its NumberFormat and hands
 * both to the shared PaintBarChart on every repaint. ChartPanel stacks a bold caption, an optional
 * None/Values list, the chart and a fundamental-text label. The list's index 1 turns value marks
 * on; it is read when a new chart arrives and again whenever the user changes it, so a replaced
 * chart keeps the user's choice.
 */
#include "ui/chartpanel.h"

#include "report/barchartpainter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quillon {

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent)
{
    // Expanding both ways lets the chart take the room the caption and the fundamental text leave.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChartWidget::setChart(const BarChart& chart, const NumberFormat& format)
{
    m_chart = chart;
    m_format = format;
    update();
}

void ChartWidget::setMarksShown(bool shown)
{
    m_chart.showMarks = shown;
    update();
}

void ChartWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The chart's quantity picks the style, but the background is always forced to white.
    BarChartStyle style = ChartStyleFor(m_chart.quantity);
    style.background = Qt::white;
    PaintBarChart(painter, QRectF(rect()), m_chart, m_format, style);
}

ChartPanel::ChartPanel(const QString& caption, bool withValueList, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* head = new QHBoxLayout;
    auto* title = new QLabel(caption, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    head->addWidget(title, 1);
    if (withValueList) {
        m_values = new QComboBox(this);
        m_values->addItems({QStringLiteral("None"), QStringLiteral("Values")});
        m_values->setToolTip(QStringLiteral("Show the value of every bar"));
        head->addWidget(m_values);
    }
    layout->addLayout(head);
    m_chart = new ChartWidget(this);
    m_chart->setAccessibleName(caption);
    layout->addWidget(m_chart, 1);
    m_fundamental = new QLabel(this);
    m_fundamental->setStyleSheet(QStringLiteral("color: #4a5568;"));
    layout->addWidget(m_fundamental);
    if (m_values) {
        connect(m_values, &QComboBox::currentIndexChanged, m_chart,
                [this](int index) { m_chart->setMarksShown(index == 1); });
    }
}

void ChartPanel::setChart(BarChart chart, int resolutionIndex, const NumberFormat& format)
{
    // With no value list (a mini chart) marks stay off; with one, only index 1 ("Values") turns
    // them on, so a new chart keeps what the list shows.
    chart.showMarks = m_values && m_values->currentIndex() == 1;
    chart.markDecimals = MarkDecimals(resolutionIndex);
    m_chart->setChart(chart, format);
}

void ChartPanel::setFundamentalText(const QString& text)
{
    m_fundamental->setText(text);
    // An empty text hides the label, so it takes no row under the chart.
    m_fundamental->setVisible(!text.isEmpty());
}

} // namespace quillon
