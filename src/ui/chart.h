#pragma once

#include "ui/control.h"

#include <QList>
#include <QString>

namespace ui {

namespace colour {
/** A bar "drawn" in no colour: its place on the axis stays, empty, with no value shown. */
inline constexpr Colour None = 0xFE000000u;
} // namespace colour

/** One bar of a chart's series: its value, its label on the bottom axis and its colour. */
struct ChartBar
{
    double value = 0;
    QString label;
    Colour colour = colour::Default;
    bool operator==(const ChartBar&) const = default;
};

/**
 * A bar chart with one series: a title, a title on the left (value) axis,
 * a back wall that is clear or filled, and the bars in order along the
 * bottom axis, each drawn in its own colour with its value shown above it
 * (below it when negative). The GUI draws it; tests read the bars.
 */
class Chart : public Control
{
public:
    using Control::Control;
    const char* kind() const override { return "Chart"; }

    const QString& title() const { return m_title; }
    void setTitle(const QString& t);
    const QString& leftAxisTitle() const { return m_leftTitle; }
    void setLeftAxisTitle(const QString& t);
    /** A clear back wall lets the panel show through behind the bars. */
    bool backWallClear() const { return m_clearWall; }
    void setBackWallClear(bool clear);

    const QList<ChartBar>& bars() const { return m_bars; }
    /** Empties the series. */
    void clearBars();
    void addBar(double value, const QString& label, Colour colour);

private:
    QString m_title, m_leftTitle;
    QList<ChartBar> m_bars;
    bool m_clearWall = false;
};

} // namespace ui
