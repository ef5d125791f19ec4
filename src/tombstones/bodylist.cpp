// The body register's list: its fill with each body's receipt, arrangement
// and policy marks, "Check Data", which links the listed bodies by ID
// number, and the search panel.

#include "tombstones/bodyregisterscreen.h"

#include "data/query.h"
#include "members/membersearch.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <optional>

namespace tombstones {

namespace {

/** "N" and empty both mean no link. */
bool linked(const QString& value)
{
    return !value.isEmpty() && value != QLatin1String("N");
}

// An invalid moment gives an empty text, which openDetails relies on to tell whether the body has
// a first scan.
QString listMoment(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

/** Bodies admitted after this day are listed under "Not In Mortuary". */
const QDate NotInMortuaryFrom(2015, 1, 2);

/**
 * The first arrangement of the deceased with this ID number, cancelled or
 * not unless only uncancelled ones count: (`tranid`, `authno`). A body
 * without ID number has none: an empty ID number would match every
 * arrangement captured without one.
 */
std::optional<std::pair<QString, QString>> firstArrangement(data::Connection& db, const QString& idno,
                                                            bool uncancelledOnly)
{
    // A number of spaces alone counts as empty too. Otherwise the number is searched for as given,
    // untrimmed.
    if (idno.trimmed().isEmpty())
        return std::nullopt;
    data::Query q(db, QStringLiteral("SELECT tranid, authno FROM funeral WHERE decid = :id")
                          + (uncancelledOnly ? QStringLiteral(" AND authcanwho IS NULL") : QString())
                          + QStringLiteral(" ORDER BY tranid LIMIT 1"));
    q.bind("id", idno).open();
    if (q.eof())
        return std::nullopt;
    return std::pair{q.field("tranid").asString(), q.field("authno").asString()};
}

/** The member number of the first policy holder, else of the first dependant, with this ID number. */
std::optional<QString> policyOfIdNumber(data::Connection& db, const QString& idno)
{
    // As above, an empty number would match a policy recorded without one.
    if (idno.trimmed().isEmpty())
        return std::nullopt;
    // The order decides: a person who is both a policy holder and a dependant gets the number of
    // the policy they hold. The table name is put into the text because SQL can't bind one as a
    // parameter; both names are fixed here.
    for (const char* table : {"lededata", "afhank"}) {
        data::Query q(db, QStringLiteral("SELECT lidno FROM %1 WHERE idno = :id ORDER BY tranid LIMIT 1")
                              .arg(QLatin1String(table)));
        q.bind("id", idno).open();
        if (!q.eof())
            return q.field("lidno").asString();
    }
    return std::nullopt;
}

} // namespace

// An empty key cell gives 0, so a blank row doesn't match the key of a listed body.
qint64 BodyRegisterScreen::rowBody(int row) const
{
    return BG1.cell(bodycol::Id, row).toLongLong();
}

// Leaves the header and 14 blank rows, whatever the length of the list before. Key cells are
// cleared too, so no old key stays behind on a blank row.
void BodyRegisterScreen::resetList()
{
    BG1.setRowCount(15);
    for (int row = 1; row < 15; ++row)
        BG1.setRowCells(row, QStringList(BG1.colCount(), QString()));
}

// One query picks the bodies, and fillRow then runs up to four more for each: receipt,
// arrangement, member and dependant. The list is cleared first because fillRow leaves cells
// without a value untouched.
void BodyRegisterScreen::fillList(const BodyListScope& scope)
{
    ui::Desktop& desktop = m_form.desktop();
    resetList();
    desktop.processMessages();

    QString sql = QStringLiteral("SELECT tranid, bodytag, `name`, idno, branch, inmort, overs, taskid, scan1, receiptnr, "
                                 "havefun, ismember FROM body WHERE ");
    // "O" is listed together with "Y". The other list takes bodies from midnight at the start of 2
    // January 2015, that moment included; a body with no scan1 at all fails the comparison and is
    // left out.
    sql += scope.inMortuary ? QStringLiteral("inmort IN ('Y', 'O')")
                            : QStringLiteral("inmort = 'N' AND scan1 >= :from");
    if (!scope.branch.isEmpty())
        sql += QStringLiteral(" AND branch = :branch");
    // A single branch's list of bodies not in the mortuary runs by newest record; the other lists
    // run by tag, descending.
    sql += !scope.inMortuary && !scope.branch.isEmpty() ? QStringLiteral(" ORDER BY tranid DESC")
                                                         : QStringLiteral(" ORDER BY bodytag DESC");
    data::Query bodies(m_form.db(), sql);
    // Each placeholder is in the text only under the same condition, so these tests must stay in
    // step with those that build the SQL.
    if (!scope.inMortuary)
        bodies.bind("from", QDateTime(NotInMortuaryFrom, QTime(0, 0)));
    if (!scope.branch.isEmpty())
        bodies.bind("branch", scope.branch);
    bodies.open();

    // Worked out once, so that all rows of one fill use the same start even if midnight passes
    // meanwhile.
    const QDate windowStart = BodyReceiptWindowStart(desktop.clock().now().date());
    int row = 0;
    for (; !bodies.eof(); bodies.next()) {
        ++row;
        // The cleared list has rows 0 to 14. The 15th body needs row 15, so the count grows to 16,
        // and then by one for each further body.
        if (row >= BG1.rowCount())
            BG1.setRowCount(row + 1);
        fillRow(row, bodies, scope, windowStart);
        desktop.processMessages();
    }
    // Bodies start at row 1, so the last row used is also their number; an empty result shows 0.
    Label1078.setCaption(QString::number(row));
}

// The Rec cell is settled by rank: a receipt number first, then "T" for a transferred body, then
// "M" for a linked one. The opening fill sets neither mark.
void BodyRegisterScreen::fillRow(int row, const data::Query& body, const BodyListScope& scope,
                                 const QDate& windowStart)
{
    data::Connection& db = m_form.db();
    const QString tag = body.field("bodytag").asString(), idno = body.field("idno").asString();
    const auto set = [&](int col, const QString& text) { BG1.setCell(col, row, text); };
    set(bodycol::Tag, tag);
    set(bodycol::Id, body.field("tranid").asString());
    set(bodycol::Name, body.field("name").asString());
    set(bodycol::IdNo, idno);
    set(bodycol::Branch, body.field("branch").asString());
    set(bodycol::Mortuary, body.field("inmort").asString());
    set(bodycol::Oversize, body.field("overs").asString());
    set(bodycol::Task, body.field("taskid").asString());

    // A funeral receipt for the body since the window start.
    data::Query receipt(db, QStringLiteral("SELECT RecNr, Amount, DateMod FROM funrec WHERE MortNo = :tag "
                                           "AND RecDate > :start ORDER BY tranid LIMIT 1"));
    // Receipts are matched by the tag, not the body's key. The window keeps out older receipts
    // under the same tag, and one dated exactly at its start doesn't count.
    receipt.bind("tag", tag).bind("start", windowStart).open();
    // "99999" is the number Button381Click stores when a body leaves on a transfer. A real receipt
    // in the window is shown in preference to it.
    if (!receipt.eof()) {
        set(bodycol::Amount, receipt.field("Amount").asString());
        set(bodycol::Rec, receipt.field("RecNr").asString());
        set(bodycol::ReceiptDate, listMoment(receipt.field("DateMod").asDateTime()));
    } else if (!scope.opening && body.field("receiptnr").asString() == QLatin1String("99999")) {
        set(bodycol::Rec, QStringLiteral("T"));
    }
    // Reads the cell back, so it must run after the receipt step. A transferred body with a linked
    // policy keeps its "T".
    const auto markLinked = [&] {
        if (!scope.opening && BG1.cell(bodycol::Rec, row).isEmpty())
            set(bodycol::Rec, QStringLiteral("M"));
    };

    set(bodycol::LastScan, listMoment(body.field("scan1").asDateTime()));

    // Looked up afresh by ID number and independent of the stored havefun link, so the Funeral
    // cell can say "Y" while the link cell is still empty.
    const auto arrangement = firstArrangement(db, idno, true);
    set(bodycol::Funeral, arrangement ? QStringLiteral("Y") : QStringLiteral("N"));
    set(bodycol::AuthNo, arrangement ? arrangement->second : QString());

    const QString havefun = body.field("havefun").asString();
    if (linked(havefun)) {
        markLinked();
        set(bodycol::FuneralLink, havefun);
    }

    const QString ismember = body.field("ismember").asString();
    // The "N" set here is what lets BG1SelectCell offer the membership panel and SomethingClick
    // look for a policy. The member number cell stays empty.
    if (!linked(ismember)) {
        set(bodycol::MemberState, QStringLiteral("N"));
        return;
    }
    set(bodycol::MemberState, QStringLiteral("Y"));
    set(bodycol::Member, ismember);
    data::Query member(db, QStringLiteral("SELECT `status`, idno FROM lededata WHERE lidno = :lidno"));
    member.bind("lidno", ismember).open();
    // A linked number that isn't among the policy holders leaves the plain "Y", and the policy
    // adds no "M".
    if (member.eof())
        return;
    QString state = BodyMemberState(member.field("status").asString());
    markLinked();
    // A different ID number means the body isn't the policy holder, so the first letter of the
    // dependant's status is added. If the holder's state is "A" and the dependant's status begins
    // with "L", the cell shows "AL". Without a matching dependant the holder's state stands alone.
    if (!scope.opening && member.field("idno").asString() != idno) {
        data::Query dependant(db, QStringLiteral("SELECT `status` FROM afhank WHERE lidno = :lidno AND idno = :id "
                                                 "ORDER BY tranid LIMIT 1"));
        dependant.bind("lidno", ismember).bind("id", idno).open();
        if (!dependant.eof())
            state += dependant.field("status").asString().left(1);
    }
    set(bodycol::MemberState, state);
}

// Works on the rows now listed and fills only links that are missing, so a second run leaves
// existing ones as they are. Each link found is written to the body's record by key and then to
// the row, which saves a refill.
void BodyRegisterScreen::SomethingClick()
{
    m_form.login.Nowlogged = 0;
    data::Connection& db = m_form.db();
    for (int row = 1; row < BG1.rowCount(); ++row) {
        const QString tag = BG1.cell(bodycol::Tag, row), idno = BG1.cell(bodycol::IdNo, row);
        if (tag.isEmpty())
            continue;
        if (!linked(BG1.cell(bodycol::FuneralLink, row))) {
            // Cancelled arrangements count here, unlike in fillRow, so a body can be linked to one
            // while its Funeral cell says "N".
            if (const auto arrangement = firstArrangement(db, idno, false)) {
                data::Query q(db, QStringLiteral("UPDATE body SET havefun = :tranid WHERE tranid = :id"));
                q.bind("tranid", arrangement->first).bind("id", rowBody(row)).execSql();
                BG1.setCell(bodycol::FuneralLink, row, arrangement->first);
            }
        }
        // The cell becomes a plain "Y"; the member's state replaces it at the next fillList, which
        // reads the status.
        if (BG1.cell(bodycol::MemberState, row) == QLatin1String("N")) {
            if (const auto lidno = policyOfIdNumber(db, idno)) {
                data::Query q(db, QStringLiteral("UPDATE body SET ismember = :lidno WHERE tranid = :id"));
                q.bind("lidno", *lidno).bind("id", rowBody(row)).execSql();
                BG1.setCell(bodycol::MemberState, row, QStringLiteral("Y"));
                BG1.setCell(bodycol::Member, row, *lidno);
            }
        }
        m_form.desktop().processMessages();
    }
}

// Only the first filled box counts, in the order tag, name, ID number. The tag must match exactly,
// the other two by their beginning. The first match is shown in full and up to two more by tag
// alone.
void BodyRegisterScreen::Button158Click()
{
    m_form.login.Nowlogged = 0;
    // Hidden before anything else, so that tags from an earlier search don't stay beside a new
    // result.
    Label1665.hide();
    Label1666.hide();
    QString sql = QStringLiteral("SELECT bodytag, `name`, idno, branch, receiptnr, ismember, scan1, scan2, scan3, "
                                 "scan4, scan5 FROM body WHERE ");
    QString value;
    if (!Edit331.text().isEmpty()) {
        sql += QStringLiteral("bodytag = :v");
        value = Edit331.text();
    } else if (!Edit332.text().isEmpty()) {
        sql += QStringLiteral("`name` LIKE :v ESCAPE '!'");
        value = members::search::beginsWithPattern(Edit332.text());
    } else if (!Edit333.text().isEmpty()) {
        sql += QStringLiteral("idno LIKE :v ESCAPE '!'");
        value = members::search::beginsWithPattern(Edit333.text());
    } else {
        return;
    }
    // Three rows are enough: one for the details and one for each of the two extra tag labels.
    data::Query q(m_form.db(), sql + QStringLiteral(" ORDER BY tranid LIMIT 3"));
    q.bind("v", value).open();

    // The order must follow the two column loops below: six text columns, then five scans, which
    // makes eleven labels.
    ui::Label* values[] = {&Label1481, &Label1482, &Label1483, &Label1484, &Label1485, &Label1486,
                           &Label1487, &Label1488, &Label1489, &Label1490, &Label1491};
    if (q.eof()) {
        Label1492.show();
        for (ui::Label* l : values)
            l->setCaption(QString());
        return;
    }
    Label1492.hide();
    int i = 0;
    for (const char* column : {"name", "idno", "bodytag", "branch", "receiptnr", "ismember"})
        values[i++]->setCaption(q.field(column).asString());
    for (const char* column : {"scan1", "scan2", "scan3", "scan4", "scan5"}) {
        const QDateTime slot = q.field(column).asDateTime();
        // A slot dated in 1899 counts as empty. Its label is cleared rather than skipped, or the
        // scan of an earlier search would remain.
        values[i++]->setCaption(slot.date().year() != 1899 ? ScanSlotText(slot) : QString());
    }
    // Each pass moves on one match. With two matches in all, Label1665 shows the second tag and
    // Label1666 stays hidden.
    for (ui::Label* other : {&Label1665, &Label1666}) {
        q.next();
        if (q.eof())
            break;
        other->setCaption(q.field("bodytag").asString());
        other->show();
    }
}

} // namespace tombstones
