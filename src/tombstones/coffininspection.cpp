/*
 * Lists the coffins a branch should hold and records the condition each was found in. Coffin1Click
 * opens the screen, and Button571Click fills the grid `sg105` from CoffinsToInspect. The grid is
 * then the working copy: the condition dialog and the "Add Item" dialog write only to its cells,
 * and nothing reaches `coffininsp` until Button572Click finds a condition on every listed item and
 * inserts the rows. Numbered units saved that way are left out when the same branch is loaded
 * again that day.
 */
#include "tombstones/coffininspection.h"

#include "app/branches.h"
#include "app/rights.h"
#include "data/data.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <algorithm>

namespace tombstones {

namespace {

// The position in the login's SecureString that Coffin1Click tests before it shows the screen.
constexpr int CoffinInspRight = 125; // "Coffin inspect"
constexpr int CoffinInspWidth = 787, CoffinInspHeight = 495;
constexpr int CoffinInspRow = ui::layout::RowHeight, CoffinInspButton = ui::layout::ButtonHeight;

// This text does duty as a marker: CoffinsToInspect puts it in the item column for a coffin with
// no numbered unit, and sg105SelectCell recognises such a row by it.
const QString CoffinInspUnknown = QStringLiteral("Unknown");
// The dialog compares the chosen text with this constant to decide whether an IR number is asked
// for, and the same text is stored in `cond`, so a new wording would differ from the rows already
// saved.
const QString CoffinInspGood = QStringLiteral("Coffin is at branch and in good condition");
const QString CoffinInspProblem = QStringLiteral("There is a problem with this coffin");

// Grid columns.
constexpr int CoffinColItem = 0, CoffinColDescription = 2, CoffinColCondition = 3,
              CoffinColNewItem = 4, CoffinColIr = 5, CoffinColCount = 6;

/** The branch towns, whose operators inspect their own branch only. */
bool coffinInspTownBranch(const QString& branch)
{
    // An exact match, case included. Coffin1Click locks the branch box for these branches and
    // leaves it open for others.
    for (const char* town : {"Korvash", "Dravell", "Fenrock", "Saltrey", "Brimhollow"})
        if (branch == QLatin1String(town))
            return true;
    return false;
}

/** A caption with its box on a dialog, one row at `top`. */
void coffinInspField(ui::Label& caption, const char* text, ui::Control& box, int top, int boxWidth = 260)
{
    caption.setCaption(QString::fromUtf8(text));
    caption.setBounds(16, top + 3, 100, CoffinInspRow - 3);
    box.setBounds(120, top, boxWidth, CoffinInspRow);
}

/** A dialog's bold title at its top left. */
void coffinInspTitle(ui::Label& title, const char* text)
{
    title.setCaption(QString::fromUtf8(text));
    title.setBold(true);
    title.setBounds(16, 10, 300, CoffinInspRow);
}

/** Whether a unit was inspected at the branch today, between 00:01 and 23:59. */
bool coffinInspectedToday(data::Connection& db, const QString& itemnr, const QString& branch, const QDate& today)
{
    // One matching row settles the question, hence the limit. Both bounds are exclusive, and the
    // branch is part of the match, so an inspection of the same number at another branch does not
    // count.
    data::Query q(db, QStringLiteral("SELECT tranid FROM coffininsp WHERE stockitem = :item AND branch = :branch "
                                     "AND datedone > :from AND datedone < :to LIMIT 1"));
    q.bind("item", itemnr)
        .bind("branch", branch)
        .bind("from", QDateTime(today, QTime(0, 1)))
        .bind("to", QDateTime(today, QTime(23, 59)))
        .open();
    return !q.eof();
}

} // namespace

// Built on the first call and shared by reference; both dialogs fill their condition boxes from
// it, so they offer the same texts in the same order.
const QStringList& CoffinConditions()
{
    static const QStringList Conditions = {CoffinInspGood, QStringLiteral("Coffin is at branch and needs repair"),
                                           QStringLiteral("Coffin is not at branch"), CoffinInspProblem};
    return Conditions;
}

// The number of coffins on hand that no free unit accounts for, held between 0 and 4. With 7 on
// hand and 2 units the shortfall of 5 is cut to 4; with 3 on hand and 5 units the difference of -2
// becomes 0.
int UnknownCoffinRows(qint64 onhand, int freeUnits)
{
    return int(std::clamp<qint64>(onhand - freeUnits, 0, 4));
}

// Builds the grid rows for one branch, with the cells in the order of the grid columns. For a code
// with 5 on hand and free units A, B and C, of which B was inspected today, the result is a row
// for A, a row for C and two unknown rows, since 5 - 3 = 2.
std::vector<QStringList> CoffinsToInspect(data::Connection& db, const QString& branch, const QDate& today)
{
    struct CoffinCode
    {
        QString code, description, onhand;
    };
    // The codes are collected first and their query goes out of scope before the queries for each
    // code begin.
    std::vector<CoffinCode> codes;
    {
        data::Query q(db, QStringLiteral("SELECT stockcode, description, onhand FROM stock "
                                         "WHERE branch = :branch AND stockcode LIKE 'CF%' ORDER BY stockcode"));
        q.bind("branch", branch).open();
        // On hand is text; an empty or unreadable count is none.
        for (data::Query& r : q.rows())
            if (r.field("onhand").asString().trimmed().toLongLong() > 0)
                codes.push_back({r.field("stockcode").asString(), r.field("description").asString(),
                                 r.field("onhand").asString().trimmed()});
    }
    std::vector<QStringList> rows;
    for (const CoffinCode& c : codes) {
        // Units are read in full before any is checked, as the check runs a query of its own and
        // the shortfall below needs their total number.
        QStringList units;
        {
            data::Query q(db, QStringLiteral("SELECT itemnr FROM stockitem WHERE stockcode = :code AND branch = :branch "
                                             "AND used IS NULL ORDER BY tranid"));
            q.bind("code", c.code).bind("branch", branch).open();
            for (data::Query& r : q.rows())
                units << r.field("itemnr").asString();
        }
        for (const QString& unit : units)
            if (!coffinInspectedToday(db, unit, branch, today))
                rows.push_back({unit, c.onhand, c.description, QString(), QString(), QString()});
        // Units inspected today still count as found: only the shortfall is unknown.
        for (int k = UnknownCoffinRows(c.onhand.toLongLong(), int(units.size())); k > 0; --k)
            rows.push_back({CoffinInspUnknown, c.onhand, c.description, QString(), QString(), QString()});
    }
    return rows;
}

CoffinInspectionScreen::CoffinInspectionScreen(shell::TForm1& form)
    : coffininsp(form, QStringLiteral("coffininsp"))
    , m_form(form)
{
    namespace layout = ui::layout;
    // The constructor lays out the screen and its two dialogs, both hidden, and attaches the
    // handlers last, after every list and text is set.
    coffininsp.setCaptionApart(QStringLiteral("Coffin Inspection"));
    CoffinTitle.setCaption(QStringLiteral("Coffin Inspection"));
    CoffinTitle.setBold(true);
    CoffinTitle.setFontSize(12);
    CoffinTitle.setBounds(16, 10, 300, 24);
    BranchCaption.setCaption(QStringLiteral("Select branch"));
    BranchCaption.setBounds(16, 47, 90, CoffinInspRow - 3);
    ComboBox257.setBounds(110, 44, 200, CoffinInspRow);
    Button571.setCaption(QStringLiteral("Load Items"));
    Button571.setBounds(320, 42, 100, CoffinInspButton);

    sg105.setBounds(8, 78, CoffinInspWidth - 16, 330);
    sg105.setColCount(CoffinColCount);
    sg105.setFixedCols(0);
    sg105.setRowCount(2);
    // The widths add up to 760, which fits the grid's 787 - 16 = 771. There must be one width for
    // each column.
    const int widths[CoffinColCount] = {100, 60, 230, 250, 60, 60};
    for (int c = 0; c < CoffinColCount; ++c)
        sg105.setColWidth(c, widths[c]);

    Label2646.setFontColour(ui::colour::Red);
    Label2646.setBold(true);
    Label2646.setBounds(16, 418, 420, CoffinInspRow);
    const int buttonsTop = CoffinInspHeight - CoffinInspButton - 14;
    Button573.setCaption(QStringLiteral("Add"));
    Button572.setCaption(QStringLiteral("Update"));
    Button570.setCaption(QStringLiteral("Close"));
    // The three buttons stand 106 apart, 100 wide with a gap of 6, counted back from the right
    // edge: their left edges are 459, 565 and 671.
    Button573.setBounds(CoffinInspWidth - 3 * 106 - 10, buttonsTop, 100, CoffinInspButton);
    Button572.setBounds(CoffinInspWidth - 2 * 106 - 10, buttonsTop, 100, CoffinInspButton);
    Button570.setBounds(CoffinInspWidth - 106 - 10, buttonsTop, 100, CoffinInspButton);

    // The dialogs lie over the middle of the list, closed.
    constexpr int DialogWidth = 440, ConditionHeight = 236, AddHeight = 240;
    // Both dialogs share the left edge (787 - 440) / 2 = 173 and the same top, so they cover each
    // other when both are open; whichever opens later is brought to the front.
    Panel170.setBounds((CoffinInspWidth - DialogWidth) / 2, 100, DialogWidth, ConditionHeight);
    coffinInspTitle(ConditionTitle, "Item Condition");
    Label2616.setBold(true);
    Label2616.setBounds(16, 40, DialogWidth - 32, CoffinInspRow);
    coffinInspField(ConditionCaption, "Item Condition", ComboBox258, 72, 300);
    // With a drop-down list the operator can only pick one of the given conditions, which the
    // exact comparison in ComboBox258Change relies on.
    ComboBox258.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox258.setItems(CoffinConditions());
    coffinInspField(IrCaption, "IR Nr", Edit758, 104, 160);
    Edit754.setBounds(120, 136, 160, CoffinInspRow);
    Edit754.hide();
    const int conditionButtons = ConditionHeight - CoffinInspButton - 14;
    Label2631.setBounds(16, conditionButtons + 2, 40, CoffinInspRow);
    // Never shown: its caption carries the number of the grid row being edited from
    // sg105SelectCell to Button576Click.
    Label2631.hide();
    Button576.setCaption(QStringLiteral("Update"));
    Button577.setCaption(QStringLiteral("Cancel"));
    Button576.setBounds(DialogWidth - 2 * 96 - 10, conditionButtons, 90, CoffinInspButton);
    Button577.setBounds(DialogWidth - 96 - 10, conditionButtons, 90, CoffinInspButton);
    Panel170.hide();

    Panel174.setBounds((CoffinInspWidth - DialogWidth) / 2, 100, DialogWidth, AddHeight);
    coffinInspTitle(AddTitle, "Add Item");
    coffinInspField(AddCaptions[0], "Select Item", ComboBox272, 44, 300);
    ComboBox272.setStyle(ui::ComboBox::Style::DropDownList);
    coffinInspField(AddCaptions[1], "Item Nr", Edit762, 76, 160);
    coffinInspField(AddCaptions[2], "Condition", ComboBox273, 108, 300);
    ComboBox273.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox273.setItems(CoffinConditions());
    coffinInspField(AddCaptions[3], "Ir Nr", Edit763, 140, 160);
    Button594.setCaption(QStringLiteral("Add"));
    Button593.setCaption(QStringLiteral("Cancel"));
    Button594.setBounds(DialogWidth - 2 * 96 - 10, AddHeight - CoffinInspButton - 14, 90, CoffinInspButton);
    Button593.setBounds(DialogWidth - 96 - 10, AddHeight - CoffinInspButton - 14, 90, CoffinInspButton);
    Panel174.hide();

    ComboBox257.onChange = [this] { ComboBox257Change(); };
    Button571.onClick = [this] { Button571Click(); };
    sg105.onSelectCell = [this](int col, int row, bool&) { sg105SelectCell(col, row); };
    ComboBox258.onChange = [this] { ComboBox258Change(); };
    Button576.onClick = [this] { Button576Click(); };
    Button577.onClick = [this] { Button577Click(); };
    Button573.onClick = [this] { Button573Click(); };
    Button594.onClick = [this] { Button594Click(); };
    Button593.onClick = [this] { Button593Click(); };
    Button572.onClick = [this] { Button572Click(); };
    Button570.onClick = [this] { Button570Click(); };
}

// Empties the grid down to the header and one blank row. `spelled` picks between the two header
// texts of the description column; Button572Click reads that header back to keep whichever is in
// use.
void CoffinInspectionScreen::resetCoffinGrid(bool spelled)
{
    sg105.setRowCells(0, {QStringLiteral("Item Nr"), QStringLiteral("On Hand"),
                          spelled ? QStringLiteral("Description") : QStringLiteral("Decription"),
                          QStringLiteral("Condition"), QStringLiteral("New Item"), QStringLiteral("IR Nr")});
    sg105.setRowCount(2);
    // The remaining row is blanked as well, because cutting the row count leaves it in place. An
    // empty item cell is what the other methods take as "no item here".
    sg105.setRowCells(1, QStringList(CoffinColCount, QString()));
}

void CoffinInspectionScreen::Coffin1Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    // Without the right the screen is neither shown nor changed here, though the branch list below
    // may still be filled.
    if (shell::SecurePosition(login.SecureString, CoffinInspRight)) {
        ComboBox257.setText(login.UserBranch);
        ComboBox257.setEnabled(!coffinInspTownBranch(login.UserBranch));
        coffininsp.show();
        Panel174.hide();
        Label2646.setCaption(QStringLiteral("You must complete all items."));
        coffininsp.bringToFront();
        resetCoffinGrid(false);
        Panel170.hide();
    }
    if (ComboBox257.count() < 2) {
        // The branch shown is saved and put back around the filling of the list, so the operator's
        // own branch stays in the box.
        const QString shown = ComboBox257.text();
        ComboBox257.setItems(app::FuneralBranchNames(m_form.db()));
        ComboBox257.setText(shown);
    }
}

void CoffinInspectionScreen::ComboBox257Change()
{
    // Rows loaded for one branch must not be saved under another: Button572Click takes the branch
    // from this box, so a change of branch discards them.
    resetCoffinGrid(true);
    sg105.setColWidth(CoffinColNewItem, -1);
}

void CoffinInspectionScreen::Button571Click()
{
    // The grid is cleared before the branch is checked, so a name of five characters or fewer
    // leaves an empty list.
    resetCoffinGrid(true);
    const QString branch = ComboBox257.text();
    if (branch.size() <= 5)
        return;
    const std::vector<QStringList> rows = CoffinsToInspect(m_form.db(), branch, m_form.desktop().clock().now().date());
    int row = 1;
    for (const QStringList& cells : rows) {
        // The first row goes into the blank one left by the reset and the grid grows by one for
        // each further row: three rows take the count from 2 to 3 and then 4.
        if (row >= sg105.rowCount())
            sg105.setRowCount(row + 1);
        sg105.setRowCells(row++, cells);
    }
}

void CoffinInspectionScreen::sg105SelectCell(int /*col*/, int row)
{
    // The header, a row outside the grid and the blank row of an empty list open no dialog.
    if (row < 1 || row >= sg105.rowCount() || sg105.cell(CoffinColItem, row).isEmpty())
        return;
    // Remembered for Button576Click, which has no other way to know which row the dialog belongs
    // to.
    Label2631.setCaption(QString::number(row));
    Label2616.setCaption(sg105.cell(CoffinColItem, row) + QLatin1Char(' ') + sg105.cell(CoffinColDescription, row));
    ComboBox258.setItemIndex(-1);
    // The dialog is reused for every row, so what was entered for the row before is wiped.
    Edit754.setText(QString());
    Edit758.setText(QString());
    Edit758.hide();
    IrCaption.hide();
    if (sg105.cell(CoffinColItem, row) == CoffinInspUnknown) {
        // A coffin without a numbered unit is a problem by definition.
        ComboBox258.setText(CoffinInspProblem);
        // The condition is fixed for such a row, so the box is locked and the IR number asked for
        // at once.
        ComboBox258.setEnabled(false);
        Edit758.show();
        IrCaption.show();
    } else {
        ComboBox258.setEnabled(true);
    }
    Panel170.show();
    Panel170.bringToFront();
}

void CoffinInspectionScreen::ComboBox258Change()
{
    // No choice yet counts as good, so the IR number appears only once a condition other than the
    // good one is picked.
    const bool good = ComboBox258.text().isEmpty() || ComboBox258.text() == CoffinInspGood;
    Edit758.setVisible(!good);
    IrCaption.setVisible(!good);
}

// Rows without an item are passed over, so a grid holding only its blank row returns true.
bool CoffinInspectionScreen::everyCoffinHasCondition() const
{
    for (int row = 1; row < sg105.rowCount(); ++row)
        if (!sg105.cell(CoffinColItem, row).isEmpty() && sg105.cell(CoffinColCondition, row).isEmpty())
            return false;
    return true;
}

void CoffinInspectionScreen::Button576Click()
{
    if (ComboBox258.text().isEmpty()) {
        ComboBox258.setFocus();
        return;
    }
    // An IR number of at least four characters is required, but only while its box is visible,
    // that is, for a condition other than good.
    if (Edit758.visible() && Edit758.text().size() <= 3) {
        Edit758.setFocus();
        return;
    }
    const int row = Label2631.caption().toInt();
    // toInt gives 0 for a caption that is no number, which falls below the first row; a row beyond
    // the present grid is skipped too.
    if (row >= 1 && row < sg105.rowCount()) {
        sg105.setCell(CoffinColCondition, row, ComboBox258.text());
        sg105.setCell(CoffinColIr, row, Edit758.text());
    }
    Panel170.hide();
    // Checked after the cell is written, so completing the last open row changes the message at
    // once.
    Label2646.setCaption(everyCoffinHasCondition() ? QStringLiteral("All done, click update to continue")
                                                   : QStringLiteral("There are more items to do."));
}

void CoffinInspectionScreen::Button577Click() { Panel170.hide(); }

void CoffinInspectionScreen::Button573Click()
{
    // The count includes the header: with two rows below it the count is 3 and the press does
    // nothing, with three it is 4 and the dialog opens.
    if (sg105.rowCount() <= 3)
        return;
    ComboBox272.setItemIndex(-1);
    Edit762.setText(QString());
    ComboBox273.setItemIndex(-1);
    Edit763.setText(QString());
    if (ComboBox272.count() < 5) {
        data::Query q(m_form.db(), QStringLiteral("SELECT description FROM stock WHERE branch = :branch "
                                                  "AND stockcode LIKE 'CF%' ORDER BY stockcode"));
        q.bind("branch", ComboBox257.text()).open();
        QStringList coffins;
        for (data::Query& r : q.rows())
            coffins << r.field("description").asString();
        ComboBox272.setItems(coffins);
    }
    Panel174.show();
    Panel174.bringToFront();
}

void CoffinInspectionScreen::Button594Click()
{
    // All four entries are needed, the IR number whatever the condition. Both numbers take at
    // least three characters: "AB1" passes, "12" does not.
    const bool itemOk = ComboBox272.itemIndex() >= 0, conditionOk = ComboBox273.itemIndex() >= 0;
    const bool numberOk = Edit762.text().size() > 2, irOk = Edit763.text().size() > 2;
    if (itemOk && conditionOk && numberOk && irOk) {
        // Rows count from 0, so the old row count is the index of the new last row: a grid of 5
        // rows ends at 4 and gains row 5. The new row stands for one coffin, hence "1" on hand.
        const int row = sg105.rowCount();
        sg105.setRowCount(row + 1);
        sg105.setRowCells(row, {Edit762.text(), QStringLiteral("1"), ComboBox272.text(), ComboBox273.text(),
                                QString(), Edit763.text()});
        Panel174.hide();
        return;
    }
    // Each missing entry takes the focus in turn: it rests on the last of them.
    const std::pair<bool, ui::Control*> entries[] = {
        {itemOk, &ComboBox272}, {conditionOk, &ComboBox273}, {numberOk, &Edit762}, {irOk, &Edit763}};
    for (const auto& [ok, box] : entries)
        if (!ok)
            box->setFocus();
}

void CoffinInspectionScreen::Button593Click() { Panel174.hide(); }

void CoffinInspectionScreen::Button572Click()
{
    Label2646.setCaption(QString());
    // Checked over the whole grid before the first insert, so an incomplete list stores nothing.
    if (!everyCoffinHasCondition()) {
        Label2646.setCaption(QStringLiteral("Not saved, you must complete all items !"));
        return;
    }
    for (int row = 1; row < sg105.rowCount(); ++row) {
        if (sg105.cell(CoffinColItem, row).isEmpty())
            continue;
        // One row is stored for each listed item, dated by the database server.
        // coffinInspectedToday looks for these rows by unit number and branch.
        data::Query q(m_form.db(),
                      QStringLiteral("INSERT INTO coffininsp (`user`, branch, stockitem, description, datedone, cond, "
                                     "newstocknr, irnr) VALUES (:user, :branch, :item, :description, CURRENT_TIMESTAMP, "
                                     ":cond, :newnr, :irnr)"));
        q.bind("user", m_form.login.UserName)
            .bind("branch", ComboBox257.text())
            .bind("item", sg105.cell(CoffinColItem, row))
            .bind("description", sg105.cell(CoffinColDescription, row))
            .bind("cond", sg105.cell(CoffinColCondition, row))
            .bind("newnr", sg105.cell(CoffinColNewItem, row))
            .bind("irnr", sg105.cell(CoffinColIr, row))
            .execSql();
    }
    // The header is read before the reset overwrites it, so its text stays as it was. Emptying the
    // grid also keeps a second press from storing the same rows again.
    resetCoffinGrid(sg105.cell(CoffinColDescription, 0) == QLatin1String("Description"));
    Label2646.setCaption(QStringLiteral("Done."));
}

void CoffinInspectionScreen::Button570Click() { coffininsp.hide(); }

} // namespace tombstones
