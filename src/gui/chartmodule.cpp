#include "gui/chartmodule.h"

#include "platform/module.h"

#include <mutex>

namespace gui {

ChartModule* chartModule()
{
    static std::once_flag opened;
    static ChartModule* module = nullptr;
    std::call_once(opened, [] {
        using Entry = ChartModule* (*)();
        if (auto entry = reinterpret_cast<Entry>(platform::moduleEntry(QStringLiteral("brannock_charts"), "brannock_chart_module")))
            module = entry();
    });
    return module;
}

ChartImage renderChart(const ui::Chart& model, QSize size)
{
    ChartModule* m = chartModule();
    return m ? m->render(model, size) : ChartImage{};
}

} // namespace gui
