#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace reports {

/**
 * The report screen `Report` with its six tabs. It holds the controls that
 * login, the launchers and the two-minute tick reach; the reports' own
 * operations come with it.
 */
class ReportScreen
{
public:
    explicit ReportScreen(ui::Form& form)
        : Report(form, QStringLiteral("Report"))
    {
        TabPol.setCaption(QStringLiteral("Policies"));
        TabFin.setCaption(QStringLiteral("Financial"));
        TabOther.setCaption(QStringLiteral("Other"));
        TabBranch.setCaption(QStringLiteral("Branch"));
        TabMon.setCaption(QStringLiteral("Monitor"));
        TabSheet6.setCaption(QStringLiteral("Pensioners"));
        CashMon.setCaption(QStringLiteral("Cashier Monitor"));
        Label722.setCaption(QStringLiteral("Time"));
        Mongrid.setColCount(4);
        Mongrid.setRowCells(0, {QStringLiteral("Cashier"), QStringLiteral("Branch"), QStringLiteral("Cash"),
                                QStringLiteral("Logged On")});
    }

    ui::Panel Report;
    ui::PageControl PageControl1{Report, "PageControl1"};
    ui::TabSheet TabPol{PageControl1, "TabPol"};
    ui::TabSheet TabFin{PageControl1, "TabFin"};
    ui::TabSheet TabOther{PageControl1, "TabOther"};
    ui::TabSheet TabBranch{PageControl1, "TabBranch"};
    ui::TabSheet TabMon{PageControl1, "TabMon"};
    ui::TabSheet TabSheet6{PageControl1, "TabSheet6"};
    ui::ComboBox ComboBox78{TabPol, "ComboBox78"};
    ui::ComboBox WhatBranch{TabFin, "WhatBranch"};
    ui::ComboBox ComboBox190{TabOther, "ComboBox190"};
    ui::ComboBox ComboBox192{TabOther, "ComboBox192"};
    ui::ComboBox ComboBox312{TabOther, "ComboBox312"};
    ui::ComboBox ComboBox158{TabBranch, "ComboBox158"};
    ui::ComboBox CashierName{TabBranch, "CashierName"};
    ui::ComboBox ComboBox24{TabBranch, "ComboBox24"};
    ui::Edit Edit326{Report, "Edit326"};
    ui::Edit Edit235{Report, "Edit235"};
    ui::Edit Edit236{Report, "Edit236"};
    ui::Edit Edit401{Report, "Edit401"};
    ui::ComboBox ComboBox17{TabMon, "ComboBox17"};
    ui::CheckBox CashMon{TabMon, "CashMon"};
    ui::StringGrid Mongrid{TabMon, "Mongrid"};
    ui::Label Label722{TabMon, "Label722"};
};

} // namespace reports
