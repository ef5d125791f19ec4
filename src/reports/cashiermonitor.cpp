#include "reports/cashiermonitor.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/query.h"
#include "reports/reportscreen.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <algorithm>
#include <tuple>

namespace reports {

namespace {

const QStringList Headings = {QStringLiteral("Cashier"), QStringLiteral("Branch"), QStringLiteral("Cash"),
                              QStringLiteral("Logged On")};
const QStringList EmptyRow = {QString(), QString(), QString(), QString()};

/** The grid's rows at the start and its least: the heading row and seven cashier rows. */
constexpr int LeastRows = 8;
constexpr int CashierCol = 0, BranchCol = 1, CashCol = 2, LoggedOnCol = 3;

/** The most a register can be said to have given up in one entry; more is a typing slip. */
constexpr qint64 LargestRemoval = 999'999'999;

/** Enables a button again however its handler ends. */
class EnabledAgain
{
public:
    explicit EnabledAgain(ui::Button& button) : m_button(button) { m_button.setEnabled(false); }
    ~EnabledAgain() { m_button.setEnabled(true); }
    EnabledAgain(const EnabledAgain&) = delete;
    EnabledAgain& operator=(const EnabledAgain&) = delete;

private:
    ui::Button& m_button;
};

} // namespace

std::optional<qint64> RemovedAmount(const QString& typed)
{
    std::optional<qint64> amount;
    for (const QChar c : typed) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            break;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        amount = amount.value_or(0) * 10 + (c.unicode() - u'0');
        if (*amount > LargestRemoval)
            return std::nullopt;
    }
    return amount;
}

qint64 RecordRegisterRemoval(data::Connection& db, const QString& cashier, qint64 amount, const QDateTime& dayStart)
{
    // The assignments run left to right: regremove reads the old regremdate.
    data::Query q(db, QStringLiteral("UPDATE users SET regremove = IF(regremdate > :dayStart, regremove, 0) + :amount, "
                                     "regremdate = NOW() WHERE `Name` = :name"));
    q.bind("dayStart", dayStart);
    q.bind("amount", amount);
    q.bind("name", cashier);
    return q.execSql();
}

CashierMonitor::CashierMonitor(shell::TForm1& form, ReportScreen& screen, ui::TabSheet& tab)
    : AddGrid(tab, QStringLiteral("AddGrid"))
    , Label723(tab, QStringLiteral("Label723"))
    , Button27(tab, QStringLiteral("Button27"))
    , Label724(tab, QStringLiteral("Label724"))
    , Button198(tab, QStringLiteral("Button198"))
    , Button47(tab, QStringLiteral("Button47"))
    , Panel11(tab, QStringLiteral("Panel11"))
    , Label725(Panel11, QStringLiteral("Label725"))
    , Label726(Panel11, QStringLiteral("Label726"))
    , Label727(Panel11, QStringLiteral("Label727"))
    , CashDen(Panel11, QStringLiteral("CashDen"))
    , m_form(form)
    , m_screen(screen)
{
    screen.CashMon.setCaption(QStringLiteral("Cashier Monitor"));
    screen.Label722.setCaption(QStringLiteral("Time"));
    AddGrid.setCaption(QStringLiteral("ADD"));
    Label723.setCaption(QStringLiteral("Cashed up until receipt nr :"));
    Button27.setCaption(QStringLiteral("OK"));
    Label724.setCaption(QStringLiteral("Remove money from register :"));
    Button198.setCaption(QStringLiteral("OK"));
    Button47.setCaption(QStringLiteral("ReLoad"));
    Panel11.setCaptionDrawn(false);
    Label725.setCaption(QStringLiteral("Access Denied"));
    Label725.setBold(true);
    Label725.setFontColour(ui::colour::Red);
    Label726.setCaption(QStringLiteral("You may not add this cashier !"));
    Label727.setCaption(
        QStringLiteral("Contact your head of department, if you think you have received this message in error."));
    CashDen.setCaption(QStringLiteral("Close"));
    Panel11.hide();

    ui::StringGrid& grid = screen.Mongrid;
    grid.setColCount(int(Headings.size()));
    grid.setRowCount(LeastRows);
    grid.setFixedCols(0); // the Cashier cell is chosen like the others
    grid.setRowCells(0, Headings);
    // The stored cash-up number is 20 characters at most.
    screen.Edit69.setMaxLength(20);

    AddGrid.onClick = [this] { AddGridClick(); };
    Button27.onClick = [this] { Button27Click(); };
    Button198.onClick = [this] { Button198Click(); };
    Button47.onClick = [this] { Button47Click(); };
    grid.onSelectCell = [this](int col, int row, bool&) { MongridSelectCell(col, row); };
    CashDen.onClick = [this] { CashDenClick(); };
    layOut();
}

bool CashierMonitor::mayMonitor()
{
    m_form.login.Nowlogged = 0;
    return shell::SecurePosition(m_form.login.SecureString, MonitorCashiersRight);
}

void CashierMonitor::AddGridClick()
{
    if (!mayMonitor())
        return;
    const EnabledAgain again(AddGrid);
    ui::StringGrid& grid = m_screen.Mongrid;
    grid.setRowCells(0, Headings);
    const ui::ComboBox& box = m_screen.ComboBox17;
    if (box.itemIndex() < 0)
        return;
    const QString name = box.text();
    data::Query user(m_form.db(), QStringLiteral("SELECT Branch, LoggedOn FROM users WHERE `Name` = :name "
                                                 "ORDER BY tranid LIMIT 1"));
    user.bind("name", name);
    user.open();
    if (user.eof())
        return;
    const QString branch = user.field("Branch").asString();
    const QString loggedOn = user.field("LoggedOn").asString();
    user.close();

    const shell::LoginState& login = m_form.login;
    if (login.UserLock.size() > 2 && branch != login.UserLock) {
        Panel11.show();
        Panel11.bringToFront();
        CashDen.setFocus();
        data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, m_form.member.CurrentMem},
                            QStringLiteral("Access Denied : Cashier add : ") + name + QLatin1Char(' '));
        return;
    }

    // The lowest row without a branch; else a new last row (the grid never
    // has a free last row then, every cashier row holding its name).
    int row = 1;
    while (row < grid.rowCount() && !grid.cell(BranchCol, row).isEmpty())
        ++row;
    if (row == grid.rowCount()) {
        row = grid.rowCount() - 1;
        if (!grid.cell(CashierCol, row).isEmpty()) {
            grid.setRowCount(grid.rowCount() + 1);
            ++row;
        }
    }
    // The Cash cell waits for the next tick: none of a cashier this row held before.
    grid.setRowCells(row, {name, branch, QString(), loggedOn});
}

void CashierMonitor::Button27Click()
{
    if (!mayMonitor())
        return;
    {
        const EnabledAgain again(Button27);
        const QString cashup = m_screen.Edit69.text();
        const ui::ComboBox& box = m_screen.ComboBox17;
        if (!cashup.isEmpty() && box.itemIndex() >= 0) {
            data::Query q(m_form.db(), QStringLiteral("UPDATE users SET cashup = :cashup WHERE `Name` = :name"));
            q.bind("cashup", cashup);
            q.bind("name", box.text());
            q.execSql();
        }
    }
    m_screen.Edit69.setText(QString());
    m_screen.ComboBox17.setText(QString());
}

void CashierMonitor::Button198Click()
{
    if (!mayMonitor())
        return;
    ui::ComboBox& box = m_screen.ComboBox17;
    if (box.itemIndex() < 0)
        return;
    const std::optional<qint64> amount = RemovedAmount(m_screen.Edit401.text());
    if (!amount) {
        m_form.desktop().information(QStringLiteral("Enter the amount removed !"));
        return;
    }
    RecordRegisterRemoval(m_form.db(), box.text(), *amount, m_form.desktop().clock().now().date().startOfDay());
    box.setText(QString());
    m_screen.Edit401.setText(QString());
}

void CashierMonitor::Button47Click()
{
    if (!mayMonitor())
        return;
    ui::StringGrid& grid = m_screen.Mongrid;
    data::Query user(m_form.db(), QStringLiteral("SELECT LoggedOn FROM users WHERE `Name` = :name "
                                                 "ORDER BY tranid LIMIT 1"));
    for (int row = 1; row < grid.rowCount(); ++row) {
        const QString name = grid.cell(CashierCol, row);
        if (name.isEmpty())
            continue;
        user.bind("name", name);
        user.open();
        grid.setCell(LoggedOnCol, row, user.eof() ? QString() : user.field("LoggedOn").asString());
        user.close();
    }
}

void CashierMonitor::MongridSelectCell(int col, int row)
{
    (void)col;
    if (!mayMonitor())
        return;
    ui::StringGrid& grid = m_screen.Mongrid;
    // The heading row is no cashier's.
    if (row < 1 || row >= grid.rowCount() || grid.cell(CashierCol, row).isEmpty())
        return;
    const int last = grid.rowCount() - 1;
    for (int r = row; r < last; ++r)
        grid.setRowCells(r, grid.rowCells(r + 1));
    if (grid.rowCount() == LeastRows && !grid.cell(CashierCol, last).isEmpty()) {
        grid.setRowCells(last, EmptyRow);
    } else if (grid.rowCount() > LeastRows) {
        grid.setRowCells(last, EmptyRow); // a row added again later starts empty
        grid.setRowCount(last);
    }
}

void CashierMonitor::CashDenClick()
{
    // No right is tested: the panel only opens for an operator who holds it, and always closes.
    m_form.login.Nowlogged = 0;
    Panel11.hide();
    m_screen.ComboBox17.setFocus();
}

void CashierMonitor::layOut()
{
    using ui::layout::ButtonHeight;
    using ui::layout::Gap;
    using ui::layout::Margin;
    using ui::layout::RowHeight;
    using ui::layout::textWidth;
    ReportScreen& s = m_screen;

    // The cashier to add and the switch of the monitor above the list, the
    // time of its last refresh beside them.
    s.ComboBox17.setBounds(Margin, Margin + 2, 176, RowHeight);
    AddGrid.setBounds(s.ComboBox17.left() + s.ComboBox17.width() + Gap, Margin, 60, ButtonHeight);
    s.CashMon.setBounds(AddGrid.left() + AddGrid.width() + 3 * Gap, Margin + 4,
                        textWidth(s.CashMon.caption()) + 24, 17);
    s.Label722.setBounds(s.CashMon.left() + s.CashMon.width() + Gap, Margin + 4, 120, 16);

    // The list: eight rows in view, a scroll bar once it grows.
    constexpr int ColWidth = 150;
    ui::StringGrid& grid = s.Mongrid;
    for (int c = 0; c < grid.colCount(); ++c)
        grid.setColWidth(c, ColWidth);
    const int gridTop = Margin + ButtonHeight + 2 * Gap;
    grid.setBounds(Margin, gridTop, grid.colCount() * (ColWidth + 1) + 24,
                   LeastRows * (grid.defaultRowHeight() + 1) + 4);
    const int gridRight = grid.left() + grid.width();

    // The two facts recorded per cashier under it, each caption before its
    // box and button; ReLoad under the list's right edge.
    const int captionWidth = std::max(textWidth(Label723.caption()), textWidth(Label724.caption()));
    const int boxLeft = Margin + captionWidth + Gap;
    int top = grid.top() + grid.height() + 2 * Gap;
    for (auto [label, box, ok] : {std::tuple{&Label723, static_cast<ui::Control*>(&s.Edit69), &Button27},
                                  std::tuple{&Label724, static_cast<ui::Control*>(&s.Edit401), &Button198}}) {
        label->setBounds(Margin, top + 4, captionWidth, 16);
        box->setBounds(boxLeft, top + 2, 120, RowHeight);
        ok->setBounds(boxLeft + 120 + Gap, top, 50, ButtonHeight);
        top += ButtonHeight + Gap;
    }
    Button47.setBounds(gridRight - 75, grid.top() + grid.height() + 2 * Gap, 75, ButtonHeight);

    // The refusal, over the list while it shows.
    const int panelWidth = textWidth(Label727.caption()) + 2 * 16;
    Panel11.setBounds(Margin + 16, gridTop + 24, panelWidth, 130);
    Label725.setBounds(16, 12, panelWidth - 32, 18);
    Label726.setBounds(16, 40, panelWidth - 32, 16);
    Label727.setBounds(16, 62, panelWidth - 32, 16);
    CashDen.setBounds((panelWidth - 75) / 2, 92, 75, ButtonHeight);
}

} // namespace reports
