/*
 * Looks the charts' module up by library and function name, so callers here need no QtCharts
 * header.
 */
#include "gui/chartmodule.h"

#include "platform/module.h"

namespace gui {

ChartModule* chartModule()
{
    return platform::moduleObject<ChartModule>("brannock_charts", "brannock_chart_module");
}

ChartImage renderChart(const ui::Chart& model, QSize size)
{
    ChartModule* m = chartModule();
    return m ? m->render(model, size) : ChartImage{};
}

} // namespace gui
