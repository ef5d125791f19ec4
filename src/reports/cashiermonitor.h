#pragma once

#include "ui/controls.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace data {
class Connection;
}

namespace shell {
class TForm1;
}

namespace reports {

class ReportScreen;

/** The rights position "Monitor Cashiers", which enables the Monitor tab. */
inline constexpr int MonitorCashiersRight = 47;

/**
 * The amount typed into "Remove money from register :": its digits in order
 * up to the first "," or ".", every other character passed over ("R 1 500,00"
 * is 1500, "1.500" is 1); none when no digit comes before the stop.
 */
std::optional<qint64> RemovedAmount(const QString& typed);

/**
 * Adds the money taken out of a cashier's register, in one statement on the
 * server: `regremove` becomes the stored amount while `regremdate` is later
 * than dayStart, else 0, plus the amount; `regremdate` the server's time. Two
 * workstations recording at once both count. Returns the rows changed.
 */
qint64 RecordRegisterRemoval(data::Connection& db, const QString& cashier, qint64 amount, const QDateTime& dayStart);

/**
 * The Monitor tab `TabMon`: the cashiers watched in `Mongrid`, their cash-up
 * receipt number and the money taken out of their registers. The screen's
 * own `CashMon`, `ComboBox17`, `Mongrid`, `Edit401`, `Edit69` and `Label722`
 * (which login, the opener and the two-minute tick reach) are laid out here
 * with the tab's buttons. The list lives only on the screen. Every handler
 * sets `Nowlogged` to 0; all but "Close" then test right 47, which login
 * otherwise applies only by enabling the tab.
 */
class CashierMonitor
{
public:
    CashierMonitor(shell::TForm1& form, ReportScreen& screen, ui::TabSheet& tab);

    ui::Button AddGrid;
    ui::Label Label723; ///< "Cashed up until receipt nr :", before `Edit69`
    ui::Button Button27;
    ui::Label Label724; ///< "Remove money from register :", before `Edit401`
    ui::Button Button198;
    ui::Button Button47;
    /** "Access Denied": shown in front when a branch-tied operator adds a cashier of another branch. */
    ui::Panel Panel11;
    ui::Label Label725;
    ui::Label Label726;
    ui::Label Label727;
    ui::Button CashDen;

    /** "ADD": the chosen cashier into the lowest row whose Branch is empty, or a new last row. */
    void AddGridClick();
    /** "OK" beside `Edit69`: the cashier's `cashup` set to the text as typed. */
    void Button27Click();
    /** "OK" beside `Edit401`: the money taken out of the chosen cashier's register today. */
    void Button198Click();
    /** "ReLoad": each listed cashier's `LoggedOn` again; an unknown name empties its cell. */
    void Button47Click();
    /** A cell of a cashier's row chosen: that row leaves the list, the rows below move up. */
    void MongridSelectCell(int col, int row);
    /** "Close" on `Panel11`: hides it, the cashier box takes the focus. */
    void CashDenClick();

private:
    bool mayMonitor();
    void layOut();
    shell::TForm1& m_form;
    ReportScreen& m_screen;
};

} // namespace reports
