/*
 * Separates describing a top-level panel from laying it out. The constructors only store a row
 * with kind, size and start visibility; toplevel::place later finds the panels among the form's
 * children and applies each row.
 */
#include "shell/toplevelpanels.h"

#include "ui/form.h"
#include "ui/layout.h"

namespace shell {

TopLevelPanel::TopLevelPanel(ui::Form& form, QString name, toplevel::PanelInfo row)
    : ui::Panel(form, std::move(name))
    , m_row(row)
{
}

ScreenPanel::ScreenPanel(ui::Form& form, QString name, AtStart atStart, Enlarged enlarged)
    : TopLevelPanel(form, std::move(name),
                    {toplevel::Kind::Screen, 0, 0, atStart == AtStart::Shown, enlarged == Enlarged::Yes})
{
}

DialogPanel::DialogPanel(ui::Form& form, QString name, int width, int height, Enlarged enlarged)
    : TopLevelPanel(form, std::move(name), {toplevel::Kind::Dialog, width, height, false, enlarged == Enlarged::Yes})
{
}

namespace toplevel {

std::vector<TopLevelPanel*> panels(const ui::Form& form)
{
    std::vector<TopLevelPanel*> all;
    // Children of other types fail the cast and are left out.
    for (ui::Control* c : form.children())
        if (auto* p = dynamic_cast<TopLevelPanel*>(c))
            all.push_back(p);
    return all;
}

void place(ui::Form& form)
{
    form.setWidth(ClientWidth);
    form.setHeight(ClientHeight);
    for (TopLevelPanel* panel : panels(form)) {
        const PanelInfo& p = panel->row();
        // A dialog is centred on the screen area, not on the window: one of 417 by 257 gets left 4
        // + 370 / 2 = 189 and top 8 + 238 / 2 = 127.
        if (p.kind == Kind::Screen)
            panel->setBounds(ScreenLeft, ScreenTop, ScreenWidth, ScreenHeight);
        else
            panel->setBounds(ScreenLeft + (ScreenWidth - p.width) / 2, ScreenTop + (ScreenHeight - p.height) / 2,
                             p.width, p.height);
        // This overrides any earlier show or hide, so a panel opened before this pass would be
        // reset to its start state.
        panel->setVisible(p.visibleAtStart);
        // Controls that their screen gives no place (none does today) are
        // set out on the panel where the operator reaches them.
        ui::layout::flow(*panel, panel->width());
    }
}

} // namespace toplevel
} // namespace shell
