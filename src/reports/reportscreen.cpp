/*
 * Builds the report screen, places its controls and runs the reports ticked on it. Each Run button
 * hands its tab's table to one shared frame, which tests the rights, then begins and calls the
 * reports row by row through a single ReportRun. The over-age buttons bypass the tables and use a
 * shorter frame with one list each. In both frames a failure first shows the progress reached and
 * then goes on to the caller. The close, tab-change and run handlers also set the login's
 * Nowlogged to 0.
 */
#include "reports/reportscreen.h"

#include "app/rights.h"
#include "reports/overagedependants.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/shownwhilebusy.h"

#include <algorithm>
#include <initializer_list>

namespace reports {

namespace {

const QString RunWaitText = QStringLiteral("Processing reports, please wait");

/** Restores the arrow when the Policies run ends, however it ends. */
class BusyCursor
{
public:
    // With `on` false no form is kept, so neither the constructor nor restore() touches the
    // cursor. That is how the runs of the other three tabs leave it alone.
    BusyCursor(ui::Form& form, bool on)
        : m_form(on ? &form : nullptr)
    {
        if (m_form)
            m_form->setCursor(ui::Cursor::HourGlass);
    }
    ~BusyCursor() { restore(); }
    void restore()
    {
        if (m_form)
            m_form->setCursor(ui::Cursor::Default);
        // Forgetting the form makes a second call do nothing, so the destructor may follow an
        // explicit restore().
        m_form = nullptr;
    }
    // A copy would set the arrow back at its own end, while the run it was copied from still goes
    // on.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    ui::Form* m_form;
};

} // namespace

// Members are built in the header's order: the controls first, then Monitor and Pensioners, and
// `m_form` last. The two helpers can therefore rely on the controls declared above them, but must
// not reach for `m_form` while they are being constructed; they get `form` directly.
ReportScreen::ReportScreen(shell::TForm1& form)
    : Report(form, QStringLiteral("Report"))
    , Monitor(form, *this, TabMon)
    , Pensioners(form, *this, TabSheet6)
    , m_form(form)
{
    Label154.setCaption(QStringLiteral("Select Report"));
    Label154.setBold(true);
    Label364.setCaption(QStringLiteral("Select reports, then hit run to start"));
    Label364.setFontColour(ui::colour::Green);
    CloseRep.setCaption(QStringLiteral("Close"));
    TabPol.setCaption(QStringLiteral("Policies"));
    TabFin.setCaption(QStringLiteral("Financial"));
    TabOther.setCaption(QStringLiteral("Other"));
    TabBranch.setCaption(QStringLiteral("Branch"));
    TabMon.setCaption(QStringLiteral("Monitor"));
    TabSheet6.setCaption(QStringLiteral("Pensioners"));
    for (ui::Button* run : {&RunRep, &Button138, &Button197, &Button156})
        run->setCaption(QStringLiteral("Run"));
    Button76.setCaption(QStringLiteral("Student Over 21"));
    Button83.setCaption(QStringLiteral("Child Over 21"));
    Button84.setCaption(QStringLiteral("Child Almost 21"));
    Button11.setCaption(QStringLiteral("S M S"));
    Button11.setEnabled(false);
    // The caption of a box comes from the same table row that later names the report in the run,
    // so the two cannot drift apart.
    for (RunKind kind : {RunKind::Policies, RunKind::Financial, RunKind::Other, RunKind::Branch})
        for (const RunRow& row : RunTable(kind))
            (this->*row.box).setCaption(QString::fromLatin1(row.caption));

    CloseRep.onClick = [this] { CloseRepClick(); };
    PageControl1.onChange = [this] { PageControl1Change(); };
    RunRep.onClick = [this] { RunRepClick(); };
    Button138.onClick = [this] { Button138Click(); };
    Button197.onClick = [this] { Button197Click(); };
    Button156.onClick = [this] { Button156Click(); };
    ComboBox312.setItems({QStringLiteral("Korvash"), QStringLiteral("Dravell"), QStringLiteral("Fenrock"),
                          QStringLiteral("Saltrey"), QStringLiteral("Brimhollow")});
    // The same towns as in ComboBox312 but in another order, so an index of one box does not fit
    // the other: index 2 is Fenrock there and Brimhollow here.
    ComboBox158.setItems({QStringLiteral("Korvash"), QStringLiteral("Dravell"), QStringLiteral("Brimhollow"),
                          QStringLiteral("Saltrey"), QStringLiteral("Fenrock")});
    CheckBox559.onClick = [this] { CheckBox559Click(); };
    for (ui::ComboBox* month : {&ComboBox30, &dbmonth}) {
        // A drop-down list takes no typed text, so the month is one of the twelve names or none.
        month->setStyle(ui::ComboBox::Style::DropDownList);
        month->setItems({QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                         QStringLiteral("April"), QStringLiteral("May"), QStringLiteral("June"), QStringLiteral("July"),
                         QStringLiteral("August"), QStringLiteral("September"), QStringLiteral("October"),
                         QStringLiteral("November"), QStringLiteral("December")});
    }
    Button83.onClick = [this] { Button83Click(); };
    Button76.onClick = [this] { Button76Click(); };
    Button84.onClick = [this] { Button84Click(); };
    // Has to follow the captions, because a check box is made as wide as the caption it has at
    // this moment.
    layOut();
}

// An invalid time comes out as "-1:-1:-1", the value QTime gives for each of its parts.
QString MonitorTime(const QTime& t)
{
    return QStringLiteral("%1:%2:%3").arg(t.hour()).arg(t.minute()).arg(t.second());
}

void ReportScreen::CloseRepClick()
{
    m_form.login.Nowlogged = 0;
    Report.hide();
}

void ReportScreen::PageControl1Change()
{
    // Done before the tab is tested, so a change to any tab counts, not only one to the Monitor
    // tab.
    m_form.login.Nowlogged = 0;
    if (PageControl1.activePage() != &TabMon)
        return;
    CashMon.setChecked(false);
    ComboBox17.setText(QStringLiteral("Select Cashier"));
    Edit69.setText(QString());
    // The moment the tab was opened, taken from the desktop's clock; it does not advance by
    // itself.
    Label722.setCaption(MonitorTime(m_form.desktop().clock().now().time()));
    Label722.setFontColour(ui::colour::Red);
    m_form.desktop().processMessages();
}

void ReportScreen::RunRepClick() { runReports(RunKind::Policies, RunTable(RunKind::Policies)); }
void ReportScreen::Button138Click() { runReports(RunKind::Financial, RunTable(RunKind::Financial)); }
void ReportScreen::Button197Click() { runReports(RunKind::Other, RunTable(RunKind::Other)); }
void ReportScreen::Button156Click() { runReports(RunKind::Branch, RunTable(RunKind::Branch)); }

void ReportScreen::runReports(RunKind kind, std::span<const RunRow> rows)
{
    shell::LoginState& login = m_form.login;
    ui::Desktop& desktop = m_form.desktop();
    login.Nowlogged = 0;
    const bool policies = kind == RunKind::Policies;
    // Declared outside the gate and the loop, so its destructor also brings the arrow back when a
    // report throws.
    BusyCursor busy(m_form, policies);
    // Reads the login's SecureString at each call instead of keeping a result, so a row's right is
    // tested as it stands when that row is reached.
    const auto granted = [&login](int position) { return shell::SecurePosition(login.SecureString, position); };
    // The launcher only disables a tab whose right is "0": the handler tests
    // the tab's own right too. The Policies run keeps its wider gate in front.
    const bool anyReportRight = granted(9) || granted(39) || granted(40) || granted(41);
    // For the Policies run one of the four positions and the tab's own right must both be granted.
    // For the other tabs the first half is true at once and TabRight alone decides.
    const bool gate = (!policies || anyReportRight) && granted(TabRight(kind));
    if (gate) {
        // Ends with this block, before the closing caption is set below, so nothing it does at its
        // end can overwrite that caption.
        const ui::ShownWhileBusy running(Label364, RunWaitText, ui::colour::Red);
        desktop.processMessages();
        ReportRun run(m_form, *this);
        for (const RunRow& row : rows) {
            // Tick and right are read when the row's turn comes, not at the start of the run. An
            // `ownPosition` of 0 means the row needs no right beyond the tab's, and a row without
            // a block has nothing to call. A row that fails a test is passed over without a
            // message.
            if (!(this->*row.box).checked() || (row.ownPosition != 0 && !granted(row.ownPosition)) || !row.block)
                continue;
            run.begin(QString::fromLatin1(row.caption));
            try {
                row.block(run);
            } catch (...) {
                run.showProgress(); // the failure shows how far the report got
                // Ends the whole run: the rows after this one are not started, and neither
                // showWritten() nor the closing caption is reached.
                throw;
            }
        }
        // Called once for the whole run, after the last row, and also when no row was ticked.
        run.showWritten();
    }
    // Reached with the gate closed as well; only a failure skips it.
    Label364.setCaption(policies ? QStringLiteral("Finished reports, select another report to run ?")
                                 : QStringLiteral("Done ..."));
    Label364.setFontColour(ui::colour::Green);
    // Restored by hand so that the arrow is back before the messages are processed; left to the
    // destructor, it would come after them.
    busy.restore();
    desktop.processMessages();
}

void ReportScreen::Button83Click() { runOverAge(Button83, OverAgeList::ChildOver21); }
void ReportScreen::Button76Click() { runOverAge(Button76, OverAgeList::StudentOver21); }
void ReportScreen::Button84Click() { runOverAge(Button84, OverAgeList::ChildAlmost21); }

// Unlike runReports it needs only the Policies tab's right, not one of the four positions as well,
// and it leaves Label364 and the cursor alone. A refused press returns before a ReportRun exists.
void ReportScreen::runOverAge(const ui::Button& button, OverAgeList list)
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    // The list shows ID numbers and addresses: the Policies tab's right is
    // tested here too, not left to the tab being disabled.
    if (!shell::SecurePosition(login.SecureString, TabRight(RunKind::Policies)))
        return;
    ReportRun run(m_form, *this);
    // The button's caption serves as the report's name, as a row's caption does in a run.
    run.begin(button.caption());
    try {
        OverAgeDependants(run, list);
    } catch (...) {
        run.showProgress(); // the failure shows how far the list got
        throw;
    }
    run.showWritten();
}

void ReportScreen::layOut()
{
    using ui::layout::Gap;
    using ui::layout::Margin;
    using ui::layout::RowHeight;
    Report.setBounds(4, 8, 787, 495);
    Label154.setBounds(Margin, 8, 100, 16);
    Label364.setBounds(116, 4, 480, 16);
    RepProgress.setBounds(116, 22, 576, 16); // up to "Close": the files of a run are named here
    CloseRep.setBounds(700, 6, 75, 25);
    PageControl1.setBounds(4, 42, 777, 449);

    // Each report's row: its box, then the inputs it reads, lined up in a
    // column of their own; a row too wide for its column takes its inputs to
    // the line below, indented under the box.
    using Row = std::initializer_list<ui::Control*>;
    // Places one tab's rows from the top left, filling a column before starting the next. A row
    // needs at least one control: the first goes to the column's left edge whatever its kind, so a
    // lone date field such as dt78 stands where a box would. The widths must already be set, since
    // they are read here and kept.
    const auto setOut = [](std::initializer_list<Row> rows, ui::Button& run, int columnWidth, int inputsAt) {
        constexpr int Pitch = 21, Indent = 18, Bottom = 390, First = 5;
        int left = Margin, top = First;
        for (const Row& row : rows) {
            ui::Control* box = *row.begin();
            // Starts one Gap below zero because each input adds a Gap and its width. The sum is
            // then the widths plus the gaps between them: two date fields give 184 and one Gap.
            int inputs = -Gap;
            for (auto it = row.begin() + 1; it != row.end(); ++it)
                inputs += Gap + (*it)->width();
            // A box wider than the input column pushes its own inputs to the right instead of
            // being covered by them.
            const int inLine = std::max(inputsAt, box->width() + Gap);
            // A row without inputs never wraps, however wide its box. CheckBox211 has an edit and
            // two dates: 176 + 70 + 92 + 92 is 430 before any gap, over 376, so its inputs go to a
            // second line.
            const bool wraps = row.size() > 1 && inLine + inputs > columnWidth;
            const int lines = wraps ? 2 : 1;
            // A column holds 18 lines: the last starts at 5 + 17 * 21 = 362 and ends at 383, and
            // one more would end at 404, past 390. A wrapped row counts as two lines and moves
            // whole, so a box is never parted from its inputs. The number of columns is not
            // limited here, and the page has room for two of 376.
            if (top + lines * Pitch > Bottom) {
                left += columnWidth + Margin;
                top = First;
            }
            box->setBounds(left, top, box->width(), RowHeight);
            // Wrapped inputs start 18 right of the box and ignore the input column.
            int x = left + (wraps ? Indent : inLine);
            const int y = wraps ? top + Pitch : top;
            for (auto it = row.begin() + 1; it != row.end(); ++it) {
                (*it)->setBounds(x, y, (*it)->width(), RowHeight);
                x += (*it)->width() + Gap;
            }
            top += lines * Pitch;
        }
        // Lies below the limit for rows, so it clears them however many there are.
        run.setBounds(Margin, Bottom + 6, 75, 25);
    };
    // Two columns a tab, the Branch tab's few rows in one.
    constexpr int HalfWidth = 376, WholeWidth = 757;
    // Widths first: a box as wide as its caption, the inputs by their kind.
    for (ui::TabSheet* tab : {&TabPol, &TabFin, &TabOther, &TabBranch})
        for (ui::Control* c : tab->children()) {
            // Kept by what is none of the three kinds below. The Run button's width is replaced
            // when setOut places it.
            int width = 110;
            if (dynamic_cast<ui::CheckBox*>(c))
                width = ui::layout::textWidth(c->caption()) + 20;
            else if (dynamic_cast<ui::DateTimePicker*>(c))
                width = 92;
            else if (dynamic_cast<ui::Edit*>(c))
                width = 70;
            // Only the width matters here; setOut gives the position. A new control left out of
            // the rows below would stay in the tab's top left corner.
            c->setBounds(0, 0, width, RowHeight);
        }

    // The posts of a period and the member history take the eighth to tenth
    // rows, where the enlarged layouts expect them: the period's first date
    // beside its box, the last below it.
    setOut({
               {&CheckBox545, &dt259},
               {&CheckBox543, &dt241, &dt242},
               {&CheckBox464},
               {&CheckBox438, &dt150, &dt151},
               {&CheckBox349, &ComboBox78},
               {&CheckBox350},
               {&CheckBox343},
               {&CheckBox446, &dt3},
               {&dt4},
               {&CheckBox599, &dt256, &dt257},
               {&CheckBox211, &Edit326, &dt41, &dt42},
               {&CheckBox67},
               {&CheckBox64, &dt115, &dt111},
               {&CheckBox58, &Edit235, &Edit236},
               {&CheckBox41, &ComboBox30},
               {&PolNotPaid, &dbmonth},
               {&ActivePol, &ActiveFrom, &ActiveTo},
               {&Debit30},
               {&AllAdds},
               {&NewMem, &NewMemFrom, &NewMemTo},
               {&PolChange, &PolChangeFrom, &PolChangeTo},
               {&StatChange, &StatDateFrom, &StatDateTo},
               {&Bankdate},
           },
           RunRep, HalfWidth, 176);
    // On a row of its own dt4 was placed at the left edge like a box, so it is moved under dt3
    // once both have their places. The pair lines up only while both rows fall in the same column.
    dt4.setLeft(dt3.left());
    // Needs RunRep's final top, which the setOut call above has just set.
    ui::layout::buttonRow({&Button76, &Button83, &Button84, &Button11}, 100, RunRep.top());
    // The order of these rows is that of the screen only; the reports run in the order of
    // RunTable.
    setOut({
               {&CheckBox559, &ComboBox312, &dt300},
               {&CheckBox540, &dt171, &dt172},
               {&CheckBox494},
               {&OtherPaym, &OtherPay1, &OtherPay2},
               {&CheckBox279, &dt65},
               {&TombPay, &TombPayFrom, &TombPayTo},
               {&MonthIns, &MonthInsFrom, &MonthInsTo},
               {&InsContru, &InsDat1, &InsDat2},
               {&AccessLog, &Log1, &Log2},
               {&CashBranch, &WhatBranch, &CashDate1, &CashDate2},
               {&CheckBox15},
               {&CheckBox16},
               {&CheckBox17},
               {&CheckBox31, &Edit166},
               {&CheckBox32, &candate},
               {&dt78},
           },
           Button138, HalfWidth, 176);
    setOut({
               {&CheckBox604, &ComboBox190, &dt80},
               {&CheckBox600},
               {&CheckBox550, &dt240, &dt243},
               {&CheckBox492, &ComboBox192, &dt81},
               {&CheckBox489},
               {&CheckBox466, &dt140, &dt141},
               {&FunPast},
               {&FunFuture},
               {&FunNextWeek},
               {&FunNotAuth},
               {&CheckBox351, &dt63, &dt62},
               {&StockOnHand},
               {&StockMovement, &StockMov1, &StockMov2},
               {&VehSche},
               {&AllVeh},
               {&CheckBox291, &dt45, &dt44},
               {&FunDay3, &rdt1},
           },
           Button197, HalfWidth, 176);
    // Eight rows take at most 16 lines, fewer than the 18 of a column, so this tab stays in one
    // column even if every row wraps.
    setOut({
               {&CheckBox469, &dt77, &ComboBox158},
               {&FunLastWeek, &FunDay2},
               {&CashierFunds, &CheckBox21, &CashierName, &CashDateFrom, &CashDateTo},
               {&CheckBox33, &Candate2, &CanDate3},
               {&CheckBox40, &Dr1, &Dr2},
               {&CheckBox35, &ComboBox24, &OthPay1, &OthPay2},
               {&CheckBox63, &FunPayFrom, &FunPayTo},
               {&rdt2},
           },
           Button156, WholeWidth, 230);
    // The Monitor tab is laid out by its own CashierMonitor.
}

} // namespace reports
