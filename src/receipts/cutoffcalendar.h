#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

namespace data {
class Connection;
}

#include <QDate>
#include <QString>

#include <array>

namespace shell {
class TForm1;
}

namespace receipts {

/** One debit date of the calendar and the cut-off it has until one is saved. */
struct DebitCutoffPeriod
{
    /** The debit date as stored in `debitdate` and shown in the row's label ("2018/3/15"). */
    QString debitDate;
    /** The 9th of the month before the debit date's month. */
    QDate defaultCutoff;
};

/** One month of stop-order deductions: its label, its days and the cut-off it has until one is saved. */
struct StopCutoffPeriod
{
    /** Year and month ("2018/3"). */
    QString month;
    /** The month's first and last day: a "Stop" row belongs to the month its cut-off lies in. */
    QDate firstDay, lastDay;
    /** The 9th of the month. */
    QDate defaultCutoff;
};

/**
 * The debit dates the calendar keeps on `today`: the 1st, 15th and 25th of
 * this month and of the next two, in that order (nine rows).
 */
std::array<DebitCutoffPeriod, 9> DebitCutoffPeriods(const QDate& today);

/** The stop-order months the calendar keeps on `today`: this month and the next four. */
std::array<StopCutoffPeriod, 5> StopCutoffPeriods(const QDate& today);

/**
 * Saves the cut-off of one debit date: its row updated, or a new one. Two
 * workstations saving one period at once leave one row, with the cut-off
 * saved last.
 */
void SaveDebitCutoff(data::Connection& db, const QString& debitDate, const QDate& cutoff, const QString& user);

/** Saves the cut-off of one stop-order month, as SaveDebitCutoff does. */
void SaveStopCutoff(data::Connection& db, const StopCutoffPeriod& month, const QDate& cutoff, const QString& user);

/**
 * The panel `bankdates` (Settings > "Stop / Debit order dates"): the
 * debit-order and stop-order cut-off dates of the coming months, kept in
 * `cutdate`. Opening reads every period's row again; each Update writes
 * every row of its section, inserting the rows that are missing.
 */
class CutoffCalendar
{
private:
    shell::TForm1& m_form;

public:
    explicit CutoffCalendar(shell::TForm1& form);

    shell::ScreenPanel bankdates;

    // "Debit Order": the label names the debit date, the picker holds its cut-off.
    ui::Label Label2815, Label2816, Label2817, Label2818, Label2819, Label2840, Label2841, Label2842, Label2843;
    ui::DateTimePicker dt401, dt402, dt403, dt404, dt405, dt411, dt412, dt413, dt414;
    ui::Button Button652; ///< "Update" of the debit rows

    // "Stop Order": the label names the month, the picker holds its cut-off.
    ui::Label Label2820, Label2821, Label2822, Label2823, Label2824;
    ui::DateTimePicker dt406, dt407, dt408, dt409, dt410;
    ui::Button Button653; ///< "Update" of the stop rows
    ui::Button Button654; ///< "Close"

    void Stopdebitorderdates1Click();
    void Button652Click();
    void Button653Click();
    void Button654Click();

private:
    struct Row
    {
        ui::Label& label;
        ui::DateTimePicker& picker;
    };
    std::array<Row, 9> debitRows();
    std::array<Row, 5> stopRows();
    bool mayKeepDates() const;
};

} // namespace receipts
