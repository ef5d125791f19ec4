#pragma once

#include "gui/chartmodule.h"

#include <QChartView>
#include <QList>
#include <QPointF>

class QBarCategoryAxis;
class QGraphicsSimpleTextItem;
class QStackedBarSeries;
class QValueAxis;

namespace gui {

/**
 * A ui::Chart drawn on QtCharts: one stacked bar series with a bar set per
 * colour, so each bar has its own colour (QtCharts colours a set, not a
 * bar) and stands alone in its category; the value of every bar that has
 * a colour written above it, below it when negative; the title, the left
 * axis title and the back wall as the model has them. Built into the
 * charts' module only (chartmodule.h).
 */
class ChartView : public QChartView
{
public:
    ChartView(const ui::Chart& model, QWidget* parent = nullptr);

    /** Draws the model again. */
    void refresh();
    /** Where bar i is drawn, in the view: the middle of the bar between its value and 0. */
    QPointF barMiddle(int i) const;

private:
    void placeValues();

    const ui::Chart& m_model;
    QStackedBarSeries* m_series;
    QBarCategoryAxis* m_x;
    QValueAxis* m_y;
    QList<QGraphicsSimpleTextItem*> m_values;
};

} // namespace gui
