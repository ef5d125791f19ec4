#pragma once

#include "ui/controls.h"
#include "ui/form.h"

#include <vector>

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
        layOut();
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
    ui::ComboBox ComboBox312{TabFin, "ComboBox312"};
    ui::ComboBox ComboBox158{TabBranch, "ComboBox158"};
    ui::ComboBox CashierName{TabBranch, "CashierName"};
    ui::ComboBox ComboBox24{TabBranch, "ComboBox24"};
    ui::Edit Edit326{TabPol, "Edit326"};
    ui::Edit Edit235{TabPol, "Edit235"};
    ui::Edit Edit236{TabPol, "Edit236"};
    ui::Edit Edit401{TabMon, "Edit401"};
    ui::ComboBox ComboBox17{TabMon, "ComboBox17"};
    ui::CheckBox CashMon{TabMon, "CashMon"};
    ui::StringGrid Mongrid{TabMon, "Mongrid"};
    ui::Label Label722{TabMon, "Label722"};
    // The date fields the launcher sets to today when the screen opens.
    ui::DateTimePicker candate{TabPol, "candate"};
    ui::DateTimePicker Candate2{TabFin, "Candate2"};
    ui::DateTimePicker CanDate3{TabOther, "CanDate3"};
    ui::DateTimePicker Dr1{TabBranch, "Dr1"};
    ui::DateTimePicker Dr2{TabPol, "Dr2"};
    ui::DateTimePicker FunDay2{TabFin, "FunDay2"};
    ui::DateTimePicker dt77{TabOther, "dt77"};
    ui::DateTimePicker dt80{TabBranch, "dt80"};
    ui::DateTimePicker dt81{TabPol, "dt81"};
    ui::DateTimePicker dt150{TabFin, "dt150"};
    ui::DateTimePicker dt151{TabOther, "dt151"};
    ui::DateTimePicker dt44{TabBranch, "dt44"};
    ui::DateTimePicker dt45{TabPol, "dt45"};
    ui::DateTimePicker dt41{TabFin, "dt41"};
    ui::DateTimePicker dt42{TabOther, "dt42"};
    ui::DateTimePicker dt115{TabBranch, "dt115"};
    ui::DateTimePicker dt111{TabPol, "dt111"};
    ui::DateTimePicker StockMov1{TabFin, "StockMov1"};
    ui::DateTimePicker StockMov2{TabOther, "StockMov2"};
    ui::DateTimePicker PolChangeFrom{TabBranch, "PolChangeFrom"};
    ui::DateTimePicker PolChangeTo{TabPol, "PolChangeTo"};
    ui::DateTimePicker NewMemFrom{TabFin, "NewMemFrom"};
    ui::DateTimePicker NewMemTo{TabOther, "NewMemTo"};
    ui::DateTimePicker StatDateFrom{TabBranch, "StatDateFrom"};
    ui::DateTimePicker StatDateTo{TabPol, "StatDateTo"};
    ui::DateTimePicker ActiveFrom{TabFin, "ActiveFrom"};
    ui::DateTimePicker ActiveTo{TabOther, "ActiveTo"};
    ui::DateTimePicker dt241{TabBranch, "dt241"};
    ui::DateTimePicker dt242{TabPol, "dt242"};
    ui::DateTimePicker OtherPay1{TabFin, "OtherPay1"};
    ui::DateTimePicker OtherPay2{TabOther, "OtherPay2"};
    ui::DateTimePicker TombPayFrom{TabBranch, "TombPayFrom"};
    ui::DateTimePicker TombPayTo{TabPol, "TombPayTo"};
    ui::DateTimePicker OthPay1{TabFin, "OthPay1"};
    ui::DateTimePicker OthPay2{TabOther, "OthPay2"};
    ui::DateTimePicker MonthInsFrom{TabBranch, "MonthInsFrom"};
    ui::DateTimePicker MonthInsTo{TabPol, "MonthInsTo"};
    ui::DateTimePicker InsDat1{TabFin, "InsDat1"};
    ui::DateTimePicker InsDat2{TabOther, "InsDat2"};
    ui::DateTimePicker Log1{TabBranch, "Log1"};
    ui::DateTimePicker Log2{TabPol, "Log2"};
    ui::DateTimePicker CashDate1{TabFin, "CashDate1"};
    ui::DateTimePicker CashDate2{TabOther, "CashDate2"};
    ui::DateTimePicker CashDateFrom{TabBranch, "CashDateFrom"};
    ui::DateTimePicker CashDateTo{TabPol, "CashDateTo"};
    ui::DateTimePicker FunPayFrom{TabFin, "FunPayFrom"};
    ui::DateTimePicker FunPayTo{TabOther, "FunPayTo"};
    // The date fields that keep their values from one opening to the next.
    ui::DateTimePicker Bankdate{TabPol, "Bankdate"};
    ui::DateTimePicker dt3{TabFin, "dt3"};
    ui::DateTimePicker dt4{TabOther, "dt4"};
    ui::DateTimePicker dt256{TabBranch, "dt256"};
    ui::DateTimePicker dt257{TabPol, "dt257"};
    ui::DateTimePicker dt259{TabFin, "dt259"};
    ui::DateTimePicker dt65{TabOther, "dt65"};
    ui::DateTimePicker dt171{TabBranch, "dt171"};
    ui::DateTimePicker dt172{TabPol, "dt172"};
    ui::DateTimePicker dt300{TabFin, "dt300"};
    ui::DateTimePicker FunDay3{TabOther, "FunDay3"};
    ui::DateTimePicker dt62{TabBranch, "dt62"};
    ui::DateTimePicker dt63{TabPol, "dt63"};
    ui::DateTimePicker dt140{TabFin, "dt140"};
    ui::DateTimePicker dt141{TabOther, "dt141"};
    ui::DateTimePicker dt240{TabBranch, "dt240"};
    ui::DateTimePicker dt243{TabPol, "dt243"};
    ui::DateTimePicker dt78{TabFin, "dt78"};
    ui::DateTimePicker rdt1{TabOther, "rdt1"};
    ui::DateTimePicker rdt2{TabBranch, "rdt2"};

    /** The date fields set to today at every opening (the others keep their values). */
    std::vector<ui::DateTimePicker*> datesToToday()
    {
        return {&candate, &Candate2, &CanDate3, &Dr1, &Dr2, &FunDay2, &dt77, &dt80, &dt81, &dt150, &dt151, &dt44, &dt45, &dt41, &dt42, &dt115, &dt111, &StockMov1, &StockMov2, &PolChangeFrom, &PolChangeTo, &NewMemFrom, &NewMemTo, &StatDateFrom, &StatDateTo, &ActiveFrom, &ActiveTo, &dt241, &dt242, &OtherPay1, &OtherPay2, &TombPayFrom, &TombPayTo, &OthPay1, &OthPay2, &MonthInsFrom, &MonthInsTo, &InsDat1, &InsDat2, &Log1, &Log2, &CashDate1, &CashDate2, &CashDateFrom, &CashDateTo, &FunPayFrom, &FunPayTo};
    }

private:
    void layOut();
};

} // namespace reports
