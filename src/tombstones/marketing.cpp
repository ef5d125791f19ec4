/*
 * Lists funerals whose death lies 6 to 18 months back and that have no tombstone yet, and keeps a
 * log of the follow-ups on them. Opening tests a right, writes an audit row and fills the grid;
 * choosing a row loads its follow-up record, or makes one; updating stores the note and the
 * do-not-contact mark, then opens the list again. The record keys travel through the controls
 * themselves: two key columns in the grid, and a hidden label that names the record on show. The
 * controls sit on a panel of the tombstone screen, whose button starts it.
 */
#include "tombstones/marketing.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/data.h"
#include "data/uniquekey.h"
#include "shell/tform1.h"
#include "tombstones/tombstonescreen.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace tombstones {

namespace {

constexpr int MarketingRight = 102;
// Grid columns that carry keys, with width -1 and an empty heading: the follow-up's `tranid` ("0"
// while there is none) and the funeral's `tranid`.
constexpr int MarkKeyCol = 0, FuneralKeyCol = 7;

} // namespace

// On 15/07/2024 this gives 15/01/2023 and 15/01/2024. QDate::addMonths falls back to the last day
// of a shorter month: 6 months before 31/08/2024 is 29/02/2024. The list's query compares
// strictly, so a death on either limit date is left out.
MarketingWindow MarketingWindowFor(const QDate& today) { return {today.addMonths(-18), today.addMonths(-6)}; }

QString MarketingHeading(const QString& who, const QDateTime& now)
{
    return who + QLatin1Char(' ') + now.date().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')
           + now.time().toString(QStringLiteral("hh:mm:ss"));
}

MarketingPanel::MarketingPanel(shell::TForm1& form, TombstoneScreen& screen)
    : Title(screen.Panel120, QString())
    , sg31(screen.Panel120, QStringLiteral("sg31"))
    , Button292(screen.Panel120, QStringLiteral("Button292"))
    , Panel121(screen.Panel120, QStringLiteral("Panel121"))
    , DetailsTitle(Panel121, QString())
    , RichEdit32(Panel121, QStringLiteral("RichEdit32"))
    , Edit510Caption(Panel121, QString())
    , Edit510(Panel121, QStringLiteral("Edit510"))
    , CheckBox429(Panel121, QStringLiteral("CheckBox429"))
    , Button293(Panel121, QStringLiteral("Button293"))
    , Label1837(Panel121, QStringLiteral("Label1837"))
    , m_form(form)
    , m_screen(screen)
{
    namespace layout = ui::layout;
    // The list across the top of the screen, the details of the chosen
    // funeral under it (the log left, the new note right), "Close" at the
    // bottom right.
    const int width = screen.TombPan.width(), height = screen.TombPan.height();
    constexpr int Margin = 8, TitleHeight = layout::RowHeight;
    ui::Panel& panel = screen.Panel120;
    panel.setBounds(0, 0, width, height);
    panel.hide();

    Title.setCaption(QStringLiteral("Tombstone Marketing"));
    Title.setBold(true);
    Title.setBounds(Margin + 4, Margin, 300, TitleHeight);
    sg31.setBounds(Margin, Margin + TitleHeight + 6, width - 2 * Margin, 196);
    sg31.setColCount(8);
    sg31.setFixedCols(0);
    sg31.setRowCount(2);
    int col = 0;
    for (int w : {-1, 150, 90, 80, 170, 100, 110, -1})
        sg31.setColWidth(col++, w);

    // Positions from here on are worked out from bounds already set: the details panel gets the
    // height left between the grid and "Close". The grid therefore has to be placed first, and
    // `TombPan` must have its size before this constructor runs.
    const int detailsTop = sg31.top() + sg31.height() + 8;
    const int closeTop = height - layout::ButtonHeight - 10;
    Panel121.setBounds(Margin, detailsTop, width - 2 * Margin, closeTop - 8 - detailsTop);
    DetailsTitle.setCaption(QStringLiteral("Marketing Details"));
    DetailsTitle.setBold(true);
    DetailsTitle.setBounds(Margin + 4, Margin, 300, TitleHeight);
    const int logTop = Margin + TitleHeight + 6, logWidth = 430;
    RichEdit32.setBounds(Margin, logTop, logWidth, Panel121.height() - logTop - Margin);
    RichEdit32.setReadOnly(true);
    const int noteLeft = Margin + logWidth + 12, noteWidth = Panel121.width() - noteLeft - Margin;
    Edit510Caption.setCaption(QStringLiteral("Add new marketing info :"));
    Edit510Caption.setBounds(noteLeft, logTop + 3, noteWidth, layout::RowHeight - 3);
    Edit510.setBounds(noteLeft, logTop + layout::RowHeight + 2, noteWidth, layout::RowHeight);
    CheckBox429.setCaption(QStringLiteral("Do not contact again !"));
    CheckBox429.setBounds(noteLeft, Edit510.top() + layout::RowHeight + 10, noteWidth, layout::RowHeight);
    Button293.setCaption(QStringLiteral("Update"));
    Button293.setBounds(noteLeft, CheckBox429.top() + layout::RowHeight + 10, 90, layout::ButtonHeight);
    // Hidden below, as it serves only to carry the `tranid` of the follow-up on show from
    // sg31SelectCell to Button293Click; empty when no record is loaded.
    Label1837.setBounds(noteLeft + 100, Button293.top() + 3, 80, layout::RowHeight - 3);
    Label1837.hide();
    Panel121.hide();

    Button292.setCaption(QStringLiteral("Close"));
    Button292.setBounds(width - Margin - 90, closeTop, 90, layout::ButtonHeight);

    screen.Button291.onClick = [this] { Button291Click(); };
    sg31.onSelectCell = [this](int col, int row, bool&) { sg31SelectCell(col, row); };
    Button293.onClick = [this] { Button293Click(); };
    Button292.onClick = [this] { Button292Click(); };
}

// Runs for the screen's button and again at the end of Button293Click, so an update also tests the
// right anew and writes another audit row.
void MarketingPanel::Button291Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    if (!shell::SecurePosition(login.SecureString, MarketingRight))
        return;
    data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, QString()},
                        QStringLiteral("Tombstone marketing open"));
    fillList();
}

void MarketingPanel::fillList()
{
    // Cut down to the heading and one blanked row, so that no funeral of an earlier fill stays
    // listed. If the query finds nothing the blank row remains, and its empty key tells
    // sg31SelectCell that there is nothing to load.
    sg31.setRowCount(2);
    sg31.setRowCells(1, QStringList(sg31.colCount(), QString()));
    sg31.setColWidth(MarkKeyCol, -1);
    sg31.setColWidth(FuneralKeyCol, -1);
    sg31.setRowCells(0, {QString(), QStringLiteral("Report"), QStringLiteral("Relation"), QStringLiteral("Death Date"),
                         QStringLiteral("Deceased"), QStringLiteral("Branch"), QStringLiteral("Tel"), QString()});
    m_screen.Panel120.show();
    m_screen.Panel120.bringToFront();
    Panel121.hide();
    m_screen.Label1689.hide();

    // A tombstone chosen in the arrangement, a blank included, or an order for
    // the deceased takes the funeral off the list; so does a first
    // follow-up marked not to be contacted again.
    const MarketingWindow window = MarketingWindowFor(m_form.desktop().clock().now().date());
    // Both subqueries take the follow-up with the lowest `tranid`, so `markid` and `dontphone`
    // come from the same row; their order and limit must change together. A null `StoneDesc` makes
    // the length test null and leaves the funeral out.
    data::Query q(m_form.db(),
                  QStringLiteral("SELECT f.tranid, f.ReportName, f.ReportRel, f.DeathDate, f.DecName, f.Branch, "
                                 "f.ReportPhone, "
                                 "(SELECT m.tranid FROM tombmark m WHERE m.funid = f.tranid ORDER BY m.tranid LIMIT 1) "
                                 "AS markid, "
                                 "(SELECT m.dontphone FROM tombmark m WHERE m.funid = f.tranid ORDER BY m.tranid "
                                 "LIMIT 1) AS dontphone "
                                 "FROM funeral f WHERE CHAR_LENGTH(f.StoneDesc) = 0 AND f.DeathDate > :after "
                                 "AND f.DeathDate < :before "
                                 "AND NOT EXISTS (SELECT 1 FROM tombstone t WHERE t.decid = f.DecId) "
                                 "ORDER BY f.tranid"));
    q.bind("after", window.after).bind("before", window.before).open();
    int row = 1;
    for (data::Query& r : q.rows()) {
        // Skipped before `row` moves on, so the grid gets no gap.
        if (r.field("dontphone").asString() == QLatin1String("1"))
            continue;
        // The grid starts with room for one funeral. The third one listed finds row 3 outside a
        // grid of 3 rows and makes it 4.
        if (row >= sg31.rowCount())
            sg31.setRowCount(row + 1);
        // The "0" is what makes sg31SelectCell create the follow-up.
        const QString mark = r.field("markid").isNull() ? QStringLiteral("0") : r.field("markid").asString();
        sg31.setRowCells(row++, {mark, r.field("ReportName").asString(), r.field("ReportRel").asString(),
                                 r.field("DeathDate").asDate().toString(QStringLiteral("dd/MM/yyyy")),
                                 r.field("DecName").asString(), r.field("Branch").asString(),
                                 r.field("ReportPhone").asString(), r.field("tranid").asString()});
    }
}

// Gives the key of the funeral's first follow-up, making the row if needed. It relies on
// `firstfor` being unique in the table: of two workstations that insert for one funeral, one gets
// the row, and the other is refused and reads that same row. The one bound value fills both
// `funid` and `firstfor`.
qint64 FirstFollowUp(data::Connection& db, qint64 funeral)
{
    // The row is known by the key this insert made, never read back by the funeral, where another row may stand.
    data::Query add(db, QStringLiteral("INSERT INTO tombmark (funid, dontphone, firstfor) "
                                       "VALUES (:funid, '0', :funid)"));
    if (data::ExecUnlessKeyTaken(add.bind("funid", funeral)))
        return add.lastInsertId();
    // Another workstation made it a moment ago.
    data::Query first(db, QStringLiteral("SELECT tranid FROM tombmark WHERE firstfor = :funid"));
    first.bind("funid", funeral).open();
    return first.field("tranid").asInt64();
}

// Choosing a funeral without a follow-up inserts one at once, before any note is typed.
void MarketingPanel::sg31SelectCell(int /*col*/, int row)
{
    if (row < 1 || row >= sg31.rowCount())
        return;
    Panel121.show();
    Panel121.bringToFront();
    // Emptied before anything is loaded, so that the early returns below leave an empty panel and
    // an empty Label1837, with which Button293Click stores nothing.
    Edit510.setText(QString());
    RichEdit32.clear();
    CheckBox429.setChecked(false);
    Label1837.setCaption(QString());

    data::Connection& db = m_form.db();
    QString mark = sg31.cell(MarkKeyCol, row);
    if (mark == QLatin1String("0")) {
        // Made here, or a moment ago by another workstation, whose log is then shown.
        mark = QString::number(FirstFollowUp(db, sg31.cell(FuneralKeyCol, row).toLongLong()));
        // Kept in the grid, so that choosing the row again loads the record by its key and does
        // not go through the insert.
        sg31.setCell(MarkKeyCol, row, mark);
    }
    bool isNumber = false;
    const qint64 tranid = mark.toLongLong(&isNumber);
    if (!isNumber)
        return; // the empty row of an empty list: an empty panel
    data::Query q(db, QStringLiteral("SELECT tranid, trancomm FROM tombmark WHERE tranid = :id"));
    q.bind("id", tranid).open();
    if (q.eof())
        return;
    Label1837.setCaption(q.field("tranid").asString());
    RichEdit32.setText(q.field("trancomm").asString());
}

void MarketingPanel::Button293Click()
{
    m_form.login.Nowlogged = 0;
    data::Connection& db = m_form.db();
    bool isNumber = false;
    const qint64 tranid = Label1837.caption().toLongLong(&isNumber);
    // An empty caption is no number, so without a loaded record both updates are skipped and only
    // the list is filled again.
    if (isNumber && !Edit510.text().isEmpty()) {
        // The newest entry goes on top: "Clerk 05/03/2024 14:07:09", a line break, the note, then
        // the older log.
        const QString entry = MarketingHeading(m_form.login.UserName, m_form.desktop().clock().now())
                              + QStringLiteral("\r\n") + Edit510.text();
        RichEdit32.setText(RichEdit32.lines().isEmpty() ? entry : entry + QStringLiteral("\r\n") + RichEdit32.text());
        // Put at the head of the stored log, so that a note written meanwhile at another workstation stays.
        data::Query q(db, QStringLiteral("UPDATE tombmark SET trancomm = CASE WHEN CHAR_LENGTH(trancomm) > 0 "
                                         "THEN CONCAT(:entry, :eol, trancomm) ELSE :entry END WHERE tranid = :id"));
        q.bind("entry", entry).bind("eol", QStringLiteral("\r\n")).bind("id", tranid).execSql();
    }
    // Does not depend on the note, so the mark can be set without any text. An unticked box leaves
    // the stored value as it is.
    if (isNumber && CheckBox429.checked()) {
        data::Query q(db, QStringLiteral("UPDATE tombmark SET dontphone = '1' WHERE tranid = :id"));
        q.bind("id", tranid).execSql();
    }
    Panel121.hide();
    // Reads the list anew, which drops a funeral just marked.
    Button291Click();
}

void MarketingPanel::Button292Click()
{
    // Turns back both switches of fillList, which hides Label1689 as it shows the panel.
    m_screen.Panel120.hide();
    m_screen.Label1689.show();
}

} // namespace tombstones
