/*
 * Keeps the title, wall and bars of a chart and reports changes to the observer: setters that
 * would change nothing stay silent, as does clearBars on an empty series, while addBar notifies
 * each time.
 */
#include "ui/chart.h"

namespace ui {

void Chart::setTitle(const QString& t)
{
    if (m_title == t)
        return;
    m_title = t;
    changed(Change::Text);
}

void Chart::setLeftAxisTitle(const QString& t)
{
    if (m_leftTitle == t)
        return;
    m_leftTitle = t;
    changed(Change::Text);
}

void Chart::setBackWallClear(bool clear)
{
    if (m_clearWall == clear)
        return;
    m_clearWall = clear;
    changed(Change::Style);
}

void Chart::clearBars()
{
    if (m_bars.isEmpty())
        return;
    m_bars.clear();
    changed(Change::Items);
}

void Chart::addBar(double value, const QString& label, Colour colour)
{
    m_bars.append({value, label, colour});
    changed(Change::Items);
}

} // namespace ui
