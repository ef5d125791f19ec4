#pragma once

#include "ui/chart.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>

class QWidget;

namespace gui {

/** A chart as drawn at a size, with the middle of each bar, for tests and screenshots. */
struct ChartImage
{
    QImage image;
    QRectF plotArea;
    QList<QPointF> barMiddles;
};

/**
 * The charts' module (libbrannock_charts, chartview.h on QtCharts): QtCharts
 * and the OpenGL libraries it brings are opened with it when the first
 * chart is shown, not at start.
 */
class ChartModule
{
public:
    virtual ~ChartModule() = default;
    /** A view of the model, drawn as it is now. */
    virtual QWidget* makeView(const ui::Chart& model, QWidget* parent) = 0;
    /** Draws a view made by makeView again from its model. */
    virtual void refresh(QWidget* view) = 0;
    /** Draws the chart into an image of this size, without showing a window (the offscreen platform serves). */
    virtual ChartImage render(const ui::Chart& model, QSize size) = 0;
};

/** The module, opened on the first call; null when it is missing beside the program. */
ChartModule* chartModule();

/** chartModule()->render(); an empty image without the module. */
ChartImage renderChart(const ui::Chart& model, QSize size);

} // namespace gui

/** The module's one entry point. */
extern "C" gui::ChartModule* brannock_chart_module();
