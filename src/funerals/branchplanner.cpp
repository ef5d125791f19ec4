// The branch planner on the arrangements list: for one branch, the transport
// legs of the arrangements lowered in the past week or from today on, one
// row per leg with its vehicle, lowering device, driver and assistant; rows
// of arrangements not yet authorised are red.

#include "funerals/branchplanner.h"

#include "data/data.h"
#include "funerals/arrangementsscreen.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace funerals {

namespace {

/** An estimate column read as a whole number: empty (or null) counts as 0. */
#define WHOLE(column) "COALESCE(CAST(NULLIF(TRIM(" column "), '') AS SIGNED), 0)"

constexpr PlannerRead Reads[] = {
    {"To Home", "morttohome", "tohomeest", WHOLE("tohomeest") " > 0", true, false},
    {"To church", "hometochurch", "toshuest", WHOLE("toshuest") " > 0", false, false},
    {"To grave", "churchtograve", "tograest", WHOLE("tograest") " > 0", false, false},
    {"No Info !", "churchtograve", "tograest",
     WHOLE("tohomeest") " < 1 AND " WHOLE("toshuest") " < 1 AND " WHOLE("tograest") " < 1", false, true},
};

#undef WHOLE

const QStringList& plannerHeadings()
{
    static const QStringList h = {"ID",      "Branch", "Auth", "Body",   "Deceased",        "Coffin",
                                  "Vehicle", "Shift",  "Time", "Device", "Driver / Assist", "Distance"};
    return h;
}

/** The leg's start as the planner shows it: the date, two blanks, the time; a text that is no moment as stored. */
QString legStart(const data::Field& f)
{
    try {
        const QDateTime at = f.asDateTime();
        return at.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ") + at.toString(QStringLiteral("hh:mm:ss"));
    } catch (const data::DatabaseError&) {
        return f.asString();
    }
}

} // namespace

std::span<const PlannerRead> plannerReads() { return Reads; }

PlannerPeriod plannerPeriod(bool nextWeek, bool noInfo, const QDate& today)
{
    PlannerPeriod p;
    p.fromIncluded = !noInfo;
    if (nextWeek) {
        p.from = QDateTime(today, noInfo ? QTime(5, 0) : QTime(0, 0));
    } else {
        p.from = QDateTime(today.addDays(-7), QTime(4, 0));
        p.before = QDateTime(today.addDays(-1), QTime(23, 59));
    }
    return p;
}

bool seesEveryBranch(const QString& branch)
{
    return branch == QLatin1String("Head Office") || branch == QLatin1String("Workshop") ||
           branch == QLatin1String("Finance");
}

BranchPlannerPanel::BranchPlannerPanel(ui::Control& parent, shell::TForm1& form)
    : Panel132(parent, QStringLiteral("Panel132"))
    , m_form(form)
{
}

void BranchPlannerPanel::bind()
{
    CheckBox450.onClick = [this] { CheckBox450Click(); };
    CheckBox451.onClick = [this] { CheckBox451Click(); };
    Button331.onClick = [this] { Button331Click(); };
    ComboBox148.onChange = [this] { showPlanner(); };
    sg101.onDrawCell = [this](int col, int row, ui::CellStyle& style) { sg101DrawCell(col, row, style); };
    sg101.onSelectCell = [this](int col, int row, bool& canSelect) { sg101SelectCell(col, row, canSelect); };
    // A name, a coffin and a date with its time whole; the rest as narrow as
    // their contents, so that a row fits the panel.
    int col = 0;
    for (int width : {-1, 56, 40, 64, 88, 88, 56, 58, 118, 42, 88, 52})
        sg101.setColWidth(col++, width);
}

void BranchPlannerPanel::showPlanner()
{
    m_form.login.Nowlogged = 0;
    // The button stays shown for the next operator until the list opens again.
    if (!seesEveryBranch(m_form.login.UserBranch))
        return;
    if (!Panel132.visible())
        ComboBox148.setText(QString());
    showInFront(Panel132);

    sg101.setRowCount(2);
    sg101.setRowCells(0, plannerHeadings());
    sg101.setColWidth(0, -1);
    sg101.setRowCells(1, QStringList(sg101.colCount(), QString()));
    if (ComboBox148.itemIndex() < 0)
        return;

    const QDate today = m_form.desktop().clock().now().date();
    int row = 1;
    for (const PlannerRead& read : plannerReads()) {
        const PlannerPeriod period = plannerPeriod(CheckBox450.checked(), read.noInfo, today);
        QString sql = QStringLiteral("SELECT tranid, branch, authno, bodytag, decname, cofupname, coffin, vehreg, "
                                     "lowerplace, fundrv, funass, %1 AS legstart, %2 AS distance FROM funeral "
                                     "WHERE branch = :branch AND lowerdate %3 :from")
                          .arg(QLatin1String(read.start), QLatin1String(read.distance),
                               period.fromIncluded ? QLatin1String(">=") : QLatin1String(">"));
        if (period.before)
            sql += QStringLiteral(" AND lowerdate < :before");
        sql += QStringLiteral(" AND ") + QLatin1String(read.condition);
        data::Query q(m_form.db(), sql);
        q.bind("branch", ComboBox148.text()).bind("from", period.from);
        if (period.before)
            q.bind("before", *period.before);
        q.open();
        for (data::Query& a : q.rows()) {
            if (row >= sg101.rowCount())
                sg101.setRowCount(row + 1);
            const QString upgrade = a.field("cofupname").asString();
            const QString crew = a.field("fundrv").asString()
                                 + (read.slashedCrew ? QStringLiteral(" / ") : QStringLiteral(" "))
                                 + a.field("funass").asString();
            sg101.setRowCells(row++, {a.field("tranid").asString(), a.field("branch").asString(),
                                      a.field("authno").asString(), a.field("bodytag").asString(),
                                      a.field("decname").asString(),
                                      upgrade.size() > 3 ? upgrade : a.field("coffin").asString(),
                                      a.field("vehreg").asString(), QString::fromLatin1(read.shift),
                                      legStart(a.field("legstart")), a.field("lowerplace").asString(), crew,
                                      a.field("distance").asString()});
        }
    }
    m_form.desktop().processMessages();
}

void BranchPlannerPanel::Button331Click()
{
    m_form.login.Nowlogged = 0;
    Panel132.hide();
}

void BranchPlannerPanel::sg101DrawCell(int /*col*/, int row, ui::CellStyle& style)
{
    // The renderer writes every cell's text inside a margin of its own.
    style.fontColour = row > 0 && sg101.cell(2, row).isEmpty() ? ui::colour::Red : ui::colour::Black;
}

void BranchPlannerPanel::sg101SelectCell(int /*col*/, int /*row*/, bool& /*canSelect*/)
{
    m_form.login.Nowlogged = 0;
}

void BranchPlannerPanel::CheckBox450Click()
{
    m_form.login.Nowlogged = 0;
    if (!CheckBox450.checked())
        return;
    CheckBox451.setChecked(false);
    showPlanner();
}

void BranchPlannerPanel::CheckBox451Click()
{
    m_form.login.Nowlogged = 0;
    if (!CheckBox451.checked())
        return;
    CheckBox450.setChecked(false);
    showPlanner();
}

} // namespace funerals
