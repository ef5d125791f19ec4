#pragma once

#include "reports/cashiermonitor.h"
#include "reports/pensionertab.h"
#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QTime>

#include <span>
#include <vector>

namespace shell {
class TForm1;
}

namespace reports {

enum class OverAgeList;
enum class RunKind;
struct RunRow;

/** The cashier monitor's time label: hour, minute and second joined by ":" without leading zeros ("9:5:7"). */
QString MonitorTime(const QTime& t);

/**
 * The report screen `Report`: the Policies, Financial, Other and Branch tabs
 * with their report boxes and the inputs their reports read, each tab's Run
 * button running its ticked reports one after another (the run frame of
 * reportrun.h, the tables of runtables.h), the cashier monitor and the
 * pensioner tools. Login, the launcher `openReports` and the two-minute tick
 * reach its controls.
 */
class ReportScreen
{
public:
    explicit ReportScreen(shell::TForm1& form);

    shell::ScreenPanel Report;
    ui::Label Label154{Report, "Label154"};
    /** The progress of a run, in its colour. */
    ui::Label Label364{Report, "Label364"};
    /** The report running and its lines so far; empty between runs, kept after a failure. */
    ui::Label RepProgress{Report, "RepProgress"};
    ui::Button CloseRep{Report, "CloseRep"};
    ui::PageControl PageControl1{Report, "PageControl1"};
    ui::TabSheet TabPol{PageControl1, "TabPol"};
    ui::TabSheet TabFin{PageControl1, "TabFin"};
    ui::TabSheet TabOther{PageControl1, "TabOther"};
    ui::TabSheet TabBranch{PageControl1, "TabBranch"};
    ui::TabSheet TabMon{PageControl1, "TabMon"};
    ui::TabSheet TabSheet6{PageControl1, "TabSheet6"};

    ui::Button RunRep{TabPol, "RunRep"};
    ui::Button Button138{TabFin, "Button138"};
    ui::Button Button197{TabOther, "Button197"};
    ui::Button Button156{TabBranch, "Button156"};
    // The over-21 checks, run at once outside the Run.
    ui::Button Button76{TabPol, "Button76"};
    ui::Button Button83{TabPol, "Button83"};
    ui::Button Button84{TabPol, "Button84"};
    /** Created disabled; nothing enables it. */
    ui::Button Button11{TabPol, "Button11"};

    // The Policies run's report boxes, in run order.
    ui::CheckBox CheckBox599{TabPol, "CheckBox599"};
    ui::CheckBox CheckBox545{TabPol, "CheckBox545"};
    ui::CheckBox CheckBox543{TabPol, "CheckBox543"};
    ui::CheckBox CheckBox464{TabPol, "CheckBox464"};
    ui::CheckBox CheckBox446{TabPol, "CheckBox446"};
    ui::CheckBox CheckBox438{TabPol, "CheckBox438"};
    ui::CheckBox CheckBox349{TabPol, "CheckBox349"};
    ui::CheckBox CheckBox350{TabPol, "CheckBox350"};
    ui::CheckBox CheckBox343{TabPol, "CheckBox343"};
    ui::CheckBox CheckBox211{TabPol, "CheckBox211"};
    ui::CheckBox CheckBox67{TabPol, "CheckBox67"};
    ui::CheckBox CheckBox64{TabPol, "CheckBox64"};
    ui::CheckBox CheckBox58{TabPol, "CheckBox58"};
    ui::CheckBox CheckBox41{TabPol, "CheckBox41"};
    ui::CheckBox PolNotPaid{TabPol, "PolNotPaid"};
    ui::CheckBox CheckBox21{TabBranch, "CheckBox21"};
    ui::CheckBox ActivePol{TabPol, "ActivePol"};
    ui::CheckBox Debit30{TabPol, "Debit30"};
    ui::CheckBox AllAdds{TabPol, "AllAdds"};
    ui::CheckBox NewMem{TabPol, "NewMem"};
    ui::CheckBox PolChange{TabPol, "PolChange"};
    ui::CheckBox StatChange{TabPol, "StatChange"};
    // The Financial run's report boxes, in run order.
    ui::CheckBox CheckBox559{TabFin, "CheckBox559"};
    ui::CheckBox CheckBox540{TabFin, "CheckBox540"};
    ui::CheckBox CheckBox494{TabFin, "CheckBox494"};
    ui::CheckBox OtherPaym{TabFin, "OtherPaym"};
    ui::CheckBox CheckBox279{TabFin, "CheckBox279"};
    ui::CheckBox TombPay{TabFin, "TombPay"};
    ui::CheckBox MonthIns{TabFin, "MonthIns"};
    ui::CheckBox InsContru{TabFin, "InsContru"};
    ui::CheckBox AccessLog{TabFin, "AccessLog"};
    ui::CheckBox CashBranch{TabFin, "CashBranch"};
    ui::CheckBox CheckBox15{TabFin, "CheckBox15"};
    ui::CheckBox CheckBox16{TabFin, "CheckBox16"};
    ui::CheckBox CheckBox17{TabFin, "CheckBox17"};
    ui::CheckBox CheckBox31{TabFin, "CheckBox31"};
    ui::CheckBox CheckBox32{TabFin, "CheckBox32"};
    // The Other run's report boxes, in run order.
    ui::CheckBox CheckBox604{TabOther, "CheckBox604"};
    ui::CheckBox CheckBox600{TabOther, "CheckBox600"};
    ui::CheckBox CheckBox550{TabOther, "CheckBox550"};
    ui::CheckBox CheckBox492{TabOther, "CheckBox492"};
    ui::CheckBox CheckBox489{TabOther, "CheckBox489"};
    ui::CheckBox CheckBox466{TabOther, "CheckBox466"};
    ui::CheckBox FunPast{TabOther, "FunPast"};
    ui::CheckBox FunFuture{TabOther, "FunFuture"};
    ui::CheckBox FunNextWeek{TabOther, "FunNextWeek"};
    ui::CheckBox FunNotAuth{TabOther, "FunNotAuth"};
    ui::CheckBox CheckBox351{TabOther, "CheckBox351"};
    ui::CheckBox StockOnHand{TabOther, "StockOnHand"};
    ui::CheckBox StockMovement{TabOther, "StockMovement"};
    ui::CheckBox VehSche{TabOther, "VehSche"};
    ui::CheckBox AllVeh{TabOther, "AllVeh"};
    ui::CheckBox CheckBox291{TabOther, "CheckBox291"};
    // The Branch run's report boxes, in run order.
    ui::CheckBox CheckBox469{TabBranch, "CheckBox469"};
    ui::CheckBox FunLastWeek{TabBranch, "FunLastWeek"};
    ui::CheckBox CashierFunds{TabBranch, "CashierFunds"};
    ui::CheckBox CheckBox33{TabBranch, "CheckBox33"};
    ui::CheckBox CheckBox40{TabBranch, "CheckBox40"};
    ui::CheckBox CheckBox35{TabBranch, "CheckBox35"};
    ui::CheckBox CheckBox63{TabBranch, "CheckBox63"};

    // The inputs the reports read, on their reports' tabs.
    ui::DateTimePicker Bankdate{TabPol, "Bankdate"};
    ui::DateTimePicker dt259{TabPol, "dt259"};
    ui::DateTimePicker dt256{TabPol, "dt256"};
    ui::DateTimePicker dt257{TabPol, "dt257"};
    ui::DateTimePicker dt241{TabPol, "dt241"};
    ui::DateTimePicker dt242{TabPol, "dt242"};
    ui::DateTimePicker dt3{TabPol, "dt3"};
    ui::DateTimePicker dt4{TabPol, "dt4"};
    ui::DateTimePicker dt150{TabPol, "dt150"};
    ui::DateTimePicker dt151{TabPol, "dt151"};
    ui::ComboBox ComboBox78{TabPol, "ComboBox78"};
    ui::Edit Edit326{TabPol, "Edit326"};
    ui::DateTimePicker dt41{TabPol, "dt41"};
    ui::DateTimePicker dt42{TabPol, "dt42"};
    ui::DateTimePicker dt115{TabPol, "dt115"};
    ui::DateTimePicker dt111{TabPol, "dt111"};
    ui::Edit Edit235{TabPol, "Edit235"};
    ui::Edit Edit236{TabPol, "Edit236"};
    /** The month of the month's commission, "January" to "December"; none chosen at first. */
    ui::ComboBox ComboBox30{TabPol, "ComboBox30"};
    /** The month of the not-paid-until report, as ComboBox30. */
    ui::ComboBox dbmonth{TabPol, "dbmonth"};
    ui::DateTimePicker ActiveFrom{TabPol, "ActiveFrom"};
    ui::DateTimePicker ActiveTo{TabPol, "ActiveTo"};
    ui::DateTimePicker NewMemFrom{TabPol, "NewMemFrom"};
    ui::DateTimePicker NewMemTo{TabPol, "NewMemTo"};
    ui::DateTimePicker PolChangeFrom{TabPol, "PolChangeFrom"};
    ui::DateTimePicker PolChangeTo{TabPol, "PolChangeTo"};
    ui::DateTimePicker StatDateFrom{TabPol, "StatDateFrom"};
    ui::DateTimePicker StatDateTo{TabPol, "StatDateTo"};
    ui::ComboBox ComboBox312{TabFin, "ComboBox312"};
    ui::DateTimePicker dt300{TabFin, "dt300"};
    ui::DateTimePicker dt171{TabFin, "dt171"};
    ui::DateTimePicker dt172{TabFin, "dt172"};
    ui::DateTimePicker OtherPay1{TabFin, "OtherPay1"};
    ui::DateTimePicker OtherPay2{TabFin, "OtherPay2"};
    ui::DateTimePicker dt65{TabFin, "dt65"};
    ui::DateTimePicker TombPayFrom{TabFin, "TombPayFrom"};
    ui::DateTimePicker TombPayTo{TabFin, "TombPayTo"};
    ui::DateTimePicker MonthInsFrom{TabFin, "MonthInsFrom"};
    ui::DateTimePicker MonthInsTo{TabFin, "MonthInsTo"};
    ui::DateTimePicker InsDat1{TabFin, "InsDat1"};
    ui::DateTimePicker InsDat2{TabFin, "InsDat2"};
    ui::DateTimePicker Log1{TabFin, "Log1"};
    ui::DateTimePicker Log2{TabFin, "Log2"};
    /** The member number of the member access report (the month's commission writes it into its audit row). */
    ui::Edit Edit166{TabFin, "Edit166"};
    ui::ComboBox WhatBranch{TabFin, "WhatBranch"};
    ui::DateTimePicker CashDate1{TabFin, "CashDate1"};
    ui::DateTimePicker CashDate2{TabFin, "CashDate2"};
    ui::DateTimePicker candate{TabFin, "candate"};
    ui::DateTimePicker dt78{TabFin, "dt78"};
    ui::ComboBox ComboBox190{TabOther, "ComboBox190"};
    ui::DateTimePicker dt80{TabOther, "dt80"};
    ui::DateTimePicker dt240{TabOther, "dt240"};
    ui::DateTimePicker dt243{TabOther, "dt243"};
    ui::ComboBox ComboBox192{TabOther, "ComboBox192"};
    ui::DateTimePicker dt81{TabOther, "dt81"};
    ui::DateTimePicker dt140{TabOther, "dt140"};
    ui::DateTimePicker dt141{TabOther, "dt141"};
    ui::DateTimePicker dt63{TabOther, "dt63"};
    ui::DateTimePicker dt62{TabOther, "dt62"};
    ui::DateTimePicker StockMov1{TabOther, "StockMov1"};
    ui::DateTimePicker StockMov2{TabOther, "StockMov2"};
    ui::DateTimePicker dt45{TabOther, "dt45"};
    ui::DateTimePicker dt44{TabOther, "dt44"};
    ui::DateTimePicker FunDay3{TabOther, "FunDay3"};
    ui::DateTimePicker rdt1{TabOther, "rdt1"};
    ui::DateTimePicker dt77{TabBranch, "dt77"};
    ui::ComboBox ComboBox158{TabBranch, "ComboBox158"};
    ui::DateTimePicker FunDay2{TabBranch, "FunDay2"};
    ui::ComboBox CashierName{TabBranch, "CashierName"};
    ui::DateTimePicker CashDateFrom{TabBranch, "CashDateFrom"};
    ui::DateTimePicker CashDateTo{TabBranch, "CashDateTo"};
    ui::DateTimePicker Candate2{TabBranch, "Candate2"};
    ui::DateTimePicker CanDate3{TabBranch, "CanDate3"};
    ui::DateTimePicker Dr1{TabBranch, "Dr1"};
    ui::DateTimePicker Dr2{TabBranch, "Dr2"};
    ui::ComboBox ComboBox24{TabBranch, "ComboBox24"};
    ui::DateTimePicker OthPay1{TabBranch, "OthPay1"};
    ui::DateTimePicker OthPay2{TabBranch, "OthPay2"};
    ui::DateTimePicker FunPayFrom{TabBranch, "FunPayFrom"};
    ui::DateTimePicker FunPayTo{TabBranch, "FunPayTo"};
    ui::DateTimePicker rdt2{TabBranch, "rdt2"};

    // The cashier monitor, where the two-minute tick finds it.
    ui::ComboBox ComboBox17{TabMon, "ComboBox17"};
    ui::Edit Edit401{TabMon, "Edit401"};
    ui::CheckBox CashMon{TabMon, "CashMon"};
    ui::StringGrid Mongrid{TabMon, "Mongrid"};
    ui::Label Label722{TabMon, "Label722"};
    ui::Edit Edit69{TabMon, "Edit69"};
    /** The Monitor tab's buttons, its refusal panel and its handlers. */
    CashierMonitor Monitor;

    /** The Pensioners tab's labels and tools. */
    PensionerTab Pensioners;

    /** The date fields set to today at every opening (the others keep their values). */
    std::vector<ui::DateTimePicker*> datesToToday()
    {
        return {&candate, &Candate2, &CanDate3, &Dr1, &Dr2, &FunDay2, &dt77, &dt80, &dt81, &dt150, &dt151, &dt44, &dt45, &dt41, &dt42, &dt115, &dt111, &StockMov1, &StockMov2, &PolChangeFrom, &PolChangeTo, &NewMemFrom, &NewMemTo, &StatDateFrom, &StatDateTo, &ActiveFrom, &ActiveTo, &dt241, &dt242, &OtherPay1, &OtherPay2, &TombPayFrom, &TombPayTo, &OthPay1, &OthPay2, &MonthInsFrom, &MonthInsTo, &InsDat1, &InsDat2, &Log1, &Log2, &CashDate1, &CashDate2, &CashDateFrom, &CashDateTo, &FunPayFrom, &FunPayTo};
    }

    /** "Close": hides the screen; nothing else is reset. */
    void CloseRepClick();
    /** A tab became current; the Monitor tab starts with the monitor off. */
    void PageControl1Change();
    /** The Policies run. */
    void RunRepClick();
    /** The Financial run. */
    void Button138Click();
    /** The Other run. */
    void Button197Click();
    /** The Branch run. */
    void Button156Click();
    /** "Child Over 21", "Student Over 21", "Child Almost 21": each list at once, under the Policies tab's right. */
    void Button83Click();
    void Button76Click();
    void Button84Click();
    /** "Cashier Times" ticked or unticked: the operators join the towns of `ComboBox312`, while it holds fewer than 9. */
    void CheckBox559Click();

    /**
     * The run frame under each Run button: its rights gate, the progress
     * label, then each row's report in order when its box is ticked and its
     * own position granted, and the end. The handlers give it their tab's
     * table; tests give rows of their own.
     */
    void runReports(RunKind kind, std::span<const RunRow> rows);

private:
    void layOut();
    void runOverAge(const ui::Button& button, OverAgeList list);
    shell::TForm1& m_form;
};

} // namespace reports
