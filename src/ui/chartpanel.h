#pragma once

#include "core/numberformat.h"
#include "report/spectrumchart.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace quillon {

// One spectrum chart on screen, drawn by the shared bar-chart painter.
class ChartWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ChartWidget(QWidget* parent = nullptr);

    void setChart(const BarChart& chart, const NumberFormat& format);
    const BarChart& chart() const { return m_chart; }
    void setMarksShown(bool shown);

    QSize sizeHint() const override { return {480, 260}; }
    QSize minimumSizeHint() const override { return {240, 140}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BarChart m_chart;
    NumberFormat m_format;
};

// A chart with its caption, its value list ("None" / "Values": the value
// of every bar as a mark) and the fundamental text under it.
class ChartPanel : public QWidget
{
    Q_OBJECT

public:
    // `withValueList` false: a mini chart without the list.
    ChartPanel(const QString& caption, bool withValueList, QWidget* parent = nullptr);

    // The chart keeps the marks the list shows.
    void setChart(BarChart chart, int resolutionIndex, const NumberFormat& format);
    void setFundamentalText(const QString& text);

    ChartWidget* chartWidget() const { return m_chart; }
    QComboBox* valueList() const { return m_values; }

private:
    ChartWidget* m_chart = nullptr;
    QComboBox* m_values = nullptr;
    QLabel* m_fundamental = nullptr;
};

} // namespace quillon
