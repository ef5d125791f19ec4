#pragma once

#include "ui/controls.h"

#include <QDate>
#include <QDateTime>

#include <optional>
#include <span>

namespace shell {
class TForm1;
}

namespace funerals {

/** The branches that see every branch's arrangements and plan for them. */
bool seesEveryBranch(const QString& branch);

/**
 * One read of the branch planner: the arrangements with a leg of this kind
 * and, for each, the columns its grid row takes the leg's start and distance
 * from. The condition compares the estimates as whole numbers, empty as 0.
 */
struct PlannerRead
{
    const char* shift;     ///< the "Shift" cell
    const char* start;     ///< the column of the leg's start
    const char* distance;  ///< the column of the leg's distance estimate
    const char* condition; ///< SQL on the estimate columns; fixed text, no values
    /** Driver and assistant joined by " / " (else by a blank). */
    bool slashedCrew;
    /** The arrangements without any estimate: the period's lower bound is exclusive and lies later (see plannerPeriod). */
    bool noInfo;
};

/** The four reads, in the order the grid lists them. */
std::span<const PlannerRead> plannerReads();

/** The lowering dates a planner read takes. */
struct PlannerPeriod
{
    QDateTime from;
    /** `lowerdate` may equal `from` (else it must lie after it). */
    bool fromIncluded = true;
    /** `lowerdate` lies before this; none: no end. */
    std::optional<QDateTime> before;
};

/**
 * The period of one read as seen on the day today. "Next Week": from
 * today's midnight on; otherwise from 04:00 seven days ago up to, not
 * including, 23:59 yesterday. The read without estimates starts after
 * 05:00 today, or after 04:00 seven days ago.
 */
PlannerPeriod plannerPeriod(bool nextWeek, bool noInfo, const QDate& today);

/**
 * The branch planner `Panel132` over the arrangements list: a branch, "Next
 * Week" or "Last Week", and the grid `sg101` of the legs of that branch's
 * arrangements.
 */
class BranchPlannerPanel
{
public:
    BranchPlannerPanel(ui::Control& parent, shell::TForm1& form);

    ui::Panel Panel132;
    ui::ComboBox ComboBox148{Panel132, "ComboBox148"};
    ui::CheckBox CheckBox450{Panel132, "CheckBox450"};
    ui::CheckBox CheckBox451{Panel132, "CheckBox451"};
    ui::StringGrid sg101{Panel132, "sg101"};
    ui::Button Button331{Panel132, "Button331"};

    /** The grid's handlers and column widths. */
    void bind();
    /**
     * "Arrangements", a branch chosen, "Next Week" or "Last Week" ticked: the
     * planner in front, for the chosen branch one row per transport leg of
     * the arrangements lowered from today on ("Next Week") or in the past
     * week. Only for "Head Office", "Finance" and "Workshop".
     */
    void showPlanner();
    /** The planner's "Close". */
    void Button331Click();
    /** A planner row is red while its arrangement has no authorisation number; the headings black. */
    void sg101DrawCell(int col, int row, ui::CellStyle& style);
    void sg101SelectCell(int col, int row, bool& canSelect);
    // "Next Week" and "Last Week".
    void CheckBox450Click();
    void CheckBox451Click();

private:
    shell::TForm1& m_form;
};

} // namespace funerals
