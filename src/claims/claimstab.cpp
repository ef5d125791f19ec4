/*
 * Fills two grids with claims, one for the member on screen and one for the whole company, opens
 * the chosen row in the shared claim details and records payments. The constructor hooks its
 * handlers into controls of the member screen and the details, so control arrives through their
 * events. A chosen claim goes through open, which reads the stored row, has the details load it
 * and sets the paid marks; markPaid later writes those marks. m_loading separates ticks set by
 * loading from ticks made by the operator. The member's grid is kept until ClaimsLoaded is
 * cleared, while the company list is queried again for each filter click.
 */
#include "claims/claimstab.h"

#include "app/rights.h"
#include "claims/claimdetails.h"
#include "claims/claimrecords.h"
#include "claims/claimoverviewscreen.h"
#include "claims/gridrows.h"
#include "claims/repatclaimpanel.h"
#include "data/auditrow.h"
#include "data/query.h"
#include "members/memberrecords.h"
#include "members/memberscreen.h"
#include "platform/paths.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/form.h"

namespace claims {

namespace {

// Rights of the claims tab and list.
constexpr int TabViewRight = 6, TabUpdateRight = 7, TabAmendRight = 120;

// ClaimGrid: claim number, claim date, initials, surname, death date, status, and the hidden id.
constexpr int TabIdColumn = 6, TabEmptyRows = 5;
// ClaimsGrid: claim number, member number, deceased, date of death, status, and the claim's key.
constexpr int ListIdColumn = 5, ListEmptyRows = 7;

// Stands in the hidden id column of a repatriation row, where a claim row holds its numeric
// tranid, so a selection can tell the two kinds apart. The repatriation key is then in column 0.
const QString RepatMarker = QStringLiteral("R");

/** The item for a stored one-based code, or empty when the code is not in the list. */
QString codeItem(const ui::ComboBox& box, const QString& code)
{
    // Text that is not a number leaves ok false, and the range check keeps the index inside the
    // list: with four items "4" gives the last one, while "0", "5" and an empty code give an empty
    // string.
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= box.items().size() ? box.items().at(n - 1) : QString();
}

} // namespace

bool TombstoneReferenceShown(const QString& claimType, const QString& planName, const QString& tombstone,
                             const QString& deceasedKind, const QString& relationship)
{
    // Plans are matched by their full displayed name, so a renamed item in the policy type list
    // must be renamed here too or the field stays hidden for that plan.
    static const QStringList plans{QStringLiteral("AA Plan A Economy"), QStringLiteral("BB Plan B Luxury"),
                                   QStringLiteral("EE Plan E Executive"), QStringLiteral("GG Plan G Golden"),
                                   QStringLiteral("Express Plan")};
    static const QStringList spouses{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")};
    if (claimType != QLatin1String("Funeral") || !plans.contains(planName) || tombstone != QLatin1String("None"))
        return false;
    if (deceasedKind == QLatin1String("0"))
        return true;
    if (deceasedKind == QLatin1String("1"))
        return false;
    // Any other kind is decided by the relationship code alone: " 3 " is trimmed and shows the
    // field, while "2" does not, nor does the empty code passed when no dependant row was found.
    return spouses.contains(relationship.trimmed());
}

QString PaidMark(const QString& mark, const QString& who, const QDateTime& when)
{
    // An empty mark or a small "y" counts as unpaid, and who and when are then ignored.
    if (mark != QLatin1String("Y"))
        return QStringLiteral("Not Paid");
    // The hours run to 23: "OP1" on 5 March 2024 at seven past two in the afternoon gives "OP1
    // 05/03/2024 14:07:00".
    return who + QLatin1Char(' ') + when.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')
           + when.toString(QStringLiteral("hh:mm:ss"));
}

// The class declares m_members ahead of the controls, so it is already bound when they are built
// on its ClaimPan. Moving it below them would break that.
ClaimsTab::ClaimsTab(shell::TForm1& form, members::MemberScreen& members, ClaimDetails& details,
                     RepatClaimPanel& repat, ClaimOverviewScreen& overview)
    : m_form(form)
    , m_members(members)
    , m_details(details)
    , m_repat(repat)
    , m_overview(overview)
    , ClaimAcc(m_members.ClaimPan, QStringLiteral("ClaimAcc"))
    , ClaimWait(m_members.ClaimPan, QStringLiteral("ClaimWait"))
    , ClaimComp(m_members.ClaimPan, QStringLiteral("ClaimComp"))
    , ClaimSett(m_members.ClaimPan, QStringLiteral("ClaimSett"))
    , ClaimAll(m_members.ClaimPan, QStringLiteral("ClaimAll"))
    , ClaimsGrid(m_members.ClaimPan, QStringLiteral("ClaimsGrid"))
    , CloseClSum(m_members.ClaimPan, QStringLiteral("CloseClSum"))
{
    place();
    m_members.ClaimPan.hide();

    // These handlers sit in controls that belong to other objects and hold a bare this, so the tab
    // has to live for as long as those controls can raise events.
    m_members.ClaimsEnter = [this] { ClaimsEnter(); };
    m_members.ClaimGrid.onSelectCell = [this](int, int row, bool&) { ClaimGridSelectCell(row); };
    m_details.PayTipe.onChange = [this] { PayTipeChange(); };
    m_details.ComboBox193.onChange = [this] { ComboBox193Change(); };
    m_details.Button363.onClick = [this] { Button363Click(); };
    m_details.Button364.onClick = [this] { Button364Click(); };
    m_details.claimpaid.onClick = [this] { claimpaidClick(); };
    m_details.CheckBox467.onClick = [this] { CheckBox467Click(); };

    form.get<ui::MenuItem>(QStringLiteral("Claims1")).onClick = [this] { Claims1Click(); };
    ClaimAcc.onClick = [this] { ClaimAccClick(); };
    ClaimWait.onClick = [this] { ClaimWaitClick(); };
    ClaimComp.onClick = [this] { ClaimCompClick(); };
    ClaimSett.onClick = [this] { ClaimSettClick(); };
    ClaimAll.onClick = [this] { ClaimAllClick(); };
    ClaimsGrid.onSelectCell = [this](int, int row, bool&) { ClaimsGridSelectCell(row); };
    CloseClSum.onClick = [this] { CloseClSumClick(); };
}

ClaimsTab::~ClaimsTab() = default;

void ClaimsTab::place()
{
    ui::Panel& pan = m_members.ClaimPan;
    // At the screen's left edge, which the enlarged layouts keep while they make it as wide as the screen.
    pan.setBounds(0, 40, 700, 400);
    constexpr int Margin = 10, RowHeight = 21, RadioWidth = 100;
    int left = Margin;
    const std::pair<ui::RadioButton*, const char*> radios[] = {
        {&ClaimAcc, "Accepted"}, {&ClaimWait, "Waiting"}, {&ClaimComp, "Completed"}, {&ClaimSett, "Settled"},
        {&ClaimAll, "All"}};
    // The left edges come out at 10, 120, 230, 340 and 450, so the last button ends at 550, inside
    // the 700 wide panel.
    for (const auto& [radio, caption] : radios) {
        radio->setCaption(QString::fromLatin1(caption));
        radio->setBounds(left, Margin, RadioWidth, RowHeight);
        left += RadioWidth + Margin;
    }
    ClaimsGrid.setColCount(6);
    ClaimsGrid.setFixedRows(1);
    ClaimsGrid.setFixedCols(0);
    // Covers y 39 to 339 and is 680 wide, which holds the 650 of the column widths below and stays
    // clear of the Close button at y 365.
    ClaimsGrid.setBounds(Margin, Margin + RowHeight + 8, pan.width() - 2 * Margin, 300);
    const int widths[] = {90, 100, 200, 100, 100, 60};
    for (int c = 0; c < 6; ++c)
        ClaimsGrid.setColWidth(c, widths[c]);
    CloseClSum.setCaption(QStringLiteral("Close"));
    CloseClSum.setBounds(pan.width() - Margin - 80, pan.height() - Margin - 25, 80, 25);
}

// The handlers call this first, except the two paid ticks, which call it after their loading check
// so that a tick set by loading a claim leaves Nowlogged as it was.
void ClaimsTab::touch()
{
    m_form.login.Nowlogged = 0;
}

// The row names the member on screen, so it is written from the member's own tab; the company
// list, whose claims may be another member's, does not call it.
void ClaimsTab::audit(const QString& description)
{
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, m_form.member.CurrentMem},
                        description);
}

void ClaimsTab::ClaimsEnter()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, TabViewRight))
        return;
    shell::CurrentMember& cm = m_form.member;
    // The flag is in the shared member record, so leaving and re-entering the tab costs no query.
    // Code that changes the member's claims must clear it for this method to read them again.
    if (!cm.ClaimsLoaded) {
        data::Connection& db = m_form.db();
        ui::StringGrid& grid = m_members.ClaimGrid;
        resetGridRows(grid, TabEmptyRows);
        // One counter runs through both loops, which puts the repatriation rows straight after the
        // claims: three claims and one repatriation fill rows 1 to 4 and leave row 5 blank. From
        // the sixth entry on, putGridRow lengthens the grid.
        int row = 1;
        data::Query q(db, QStringLiteral("SELECT tranid, ClaimNr, ClaimDate, DeceasedIni, DeceasedSur, DateOfDeath, "
                                         "ClaimStatus FROM claims WHERE LidNo = :lidno"));
        q.bind("lidno", cm.CurrentMem);
        q.open();
        for (; !q.eof(); q.next())
            putGridRow(grid, row,
                   {q.field("ClaimNr").asString(), members::dateText(q.field("ClaimDate").asDate()),
                    q.field("DeceasedIni").asString(), q.field("DeceasedSur").asString(),
                    members::dateText(q.field("DateOfDeath").asDate()), q.field("ClaimStatus").asString(),
                    q.field("tranid").asString()});
        data::Query r(db, QStringLiteral("SELECT tranid, DateReceived, DecName, DateDeath, ClaimStatus FROM claimsrepat "
                                         "WHERE LidNo = :lidno"));
        r.bind("lidno", cm.CurrentMem);
        r.open();
        for (; !r.eof(); r.next())
            putGridRow(grid, row,
                   {r.field("tranid").asString(), members::dateText(r.field("DateReceived").asDate()),
                    r.field("DecName").asString(), QString(), members::dateText(r.field("DateDeath").asDate()),
                    r.field("ClaimStatus").asString(), RepatMarker});
        // Set after both reads, so that an entry cut short before this point is read again next
        // time.
        cm.ClaimsLoaded = true;
    }
    audit(QStringLiteral("Claims Viewed."));
}

std::optional<ClaimRow> ClaimsTab::open(qint64 tranid, const QString& from, int row)
{
    // A blank grid row has an empty id, which converts to 0, so it ends here without a query and
    // the details keep what they show.
    const std::optional<ClaimRow> claim = tranid > 0 ? ReadClaim(m_form.db(), tranid) : std::nullopt;
    if (!claim)
        return std::nullopt;
    // Must be set before the details load: changing a tick box can run its click handler, which
    // would otherwise store a fresh payment under the current operator.
    m_loading = true;
    const bool opened = m_details.openStored(tranid, from, row);
    if (opened)
        showMarks(*claim);
    m_loading = false;
    return opened ? claim : std::nullopt;
}

// A mark goes one way here: once paid, the box is ticked and disabled, so the operator cannot
// untick it or overwrite who paid and when.
void ClaimsTab::showMarks(const ClaimRow& claim)
{
    ClaimDetails& d = m_details;
    // The earlier value is put back at the end instead of false, so a call made from inside open
    // does not end the loading state too early.
    const bool loading = m_loading;
    m_loading = true;
    const bool paid = claim.values.paid == QLatin1String("Y");
    d.claimpaid.setChecked(paid);
    d.claimpaid.setEnabled(!paid);
    d.PaidLabel.setCaption(PaidMark(claim.values.paid, claim.paidwho, claim.paidwhen));
    const bool grocery = claim.grocpaid == QLatin1String("Y");
    d.CheckBox467.setChecked(grocery);
    d.CheckBox467.setEnabled(!grocery);
    d.GrocPaidLabel.setCaption(PaidMark(claim.grocpaid, claim.grocwho, claim.grocwhen));
    m_loading = loading;
}

void ClaimsTab::showPolicyOf(const QString& lidno)
{
    // Should a member number occur in several rows, the one with the lowest tranid is used.
    data::Query q(m_form.db(), QStringLiteral("SELECT status, datadr, lidtipe FROM lededata WHERE lidno = :lidno "
                                              "ORDER BY tranid LIMIT 1"));
    q.bind("lidno", lidno);
    q.open();
    const bool found = !q.eof();
    // When no member row is found, all three fields are emptied, so the policy of the claim shown
    // before does not linger beside this one.
    m_details.ClStatus.setText(found ? codeItem(m_members.Status, q.field("status").asString()) : QString());
    m_details.ClStatusDate.setText(found ? members::dateText(q.field("datadr").asDate()) : QString());
    m_details.ClPolType.setText(found ? codeItem(m_members.PolType, q.field("lidtipe").asString()) : QString());
}

void ClaimsTab::ClaimGridSelectCell(int row)
{
    touch();
    ui::StringGrid& grid = m_members.ClaimGrid;
    // A repatriation row is handed to its own panel by the key in column 0 and leaves the claim
    // details, the overview and the audit untouched.
    if (grid.cell(TabIdColumn, row) == RepatMarker) {
        m_repat.openStored(grid.cell(0, row));
        return;
    }
    ClaimDetails& d = m_details;
    // The tab lists claims of the member on screen, so the policy fields can be copied from that
    // screen without a query; ClaimsGridSelectCell has to look them up instead.
    d.ClStatusDate.setText(members::dateText(m_members.StatusDay.date()));
    d.ClPolType.setText(m_members.PolType.text());
    d.ClaimFrom = QStringLiteral("M");
    d.applyEditRights();
    // Without the update right the claim still opens from this tab, but cannot be saved. The
    // company list is stricter and does not open it at all.
    m_members.ClaimSave.setEnabled(shell::SecurePosition(m_form.login.SecureString, TabUpdateRight));
    d.NewClaimed = false;
    d.cclaimnr = grid.cell(0, row);
    open(grid.cell(TabIdColumn, row).toLongLong(), QStringLiteral("M"), row);
    audit(QStringLiteral("Claim view details."));
    m_overview.open(grid.cell(TabIdColumn, row).toLongLong());
}

void ClaimsTab::PayTipeChange()
{
    touch();
    // With no claim type selected there is nothing to judge, and the reference field keeps its
    // text and visibility.
    if (m_details.PayTipe.itemIndex() >= 0)
        ComboBox193Change();
}

void ClaimsTab::ComboBox193Change()
{
    touch();
    ClaimDetails& d = m_details;
    const QString kind = d.DecKind.caption();
    QString relationship;
    // Apart from "0" and "1", the hidden caption holds the key of a dependant's row: "57" reads
    // the relationship of row 57. An empty caption skips the query, and the empty relationship
    // then hides the field.
    if (kind != QLatin1String("0") && kind != QLatin1String("1") && !kind.isEmpty()) {
        data::Query q(m_form.db(), QStringLiteral("SELECT verwskap FROM afhank WHERE tranid = :id"));
        q.bind("id", kind.toLongLong());
        q.open();
        if (!q.eof())
            relationship = q.field("verwskap").asString();
    }
    const bool shown =
        TombstoneReferenceShown(d.PayTipe.text(), d.ClPolType.text(), d.ComboBox193.text(), kind, relationship);
    d.StoneIr.setText(QString());
    d.StoneIr.setVisible(shown);
    d.StoneIrLabel.setVisible(shown);
}

void ClaimsTab::Button363Click()
{
    touch();
    m_details.CheckBox467.show();
    m_details.ClaimFin.show();
    m_details.ClaimFin.bringToFront();
}

void ClaimsTab::Button364Click()
{
    touch();
    m_details.ClaimFin.hide();
}

// The two payments differ only in their columns, label and tick box, which grocery selects
// throughout. The box is disabled at the end, so the same payment is not written twice from it.
void ClaimsTab::markPaid(bool grocery)
{
    ClaimDetails& d = m_details;
    // A claim that has not been stored yet has no row to update.
    if (d.StoredClaimKey <= 0)
        return;
    data::Query st(m_form.db(), grocery ? QStringLiteral("UPDATE claims SET grocpaid = 'Y', grocwho = :who, "
                                                         "grocwhen = NOW() WHERE tranid = :id")
                                        : QStringLiteral("UPDATE claims SET paid = 'Y', paidwho = :who, "
                                                         "paidwhen = NOW() WHERE tranid = :id"));
    st.bind("who", m_form.login.UserName).bind("id", d.StoredClaimKey);
    st.execSql();
    // The label shows the server's time, as stored.
    if (const std::optional<ClaimRow> claim = ReadClaim(m_form.db(), d.StoredClaimKey)) {
        if (grocery)
            d.GrocPaidLabel.setCaption(PaidMark(claim->grocpaid, claim->grocwho, claim->grocwhen));
        else
            d.PaidLabel.setCaption(PaidMark(claim->values.paid, claim->paidwho, claim->paidwhen));
    }
    (grocery ? d.CheckBox467 : d.claimpaid).setEnabled(false);
}

void ClaimsTab::claimpaidClick()
{
    // Here the tick comes from showMarks reflecting a stored payment, not from the operator.
    if (m_loading)
        return;
    touch();
    // Unticking also raises the click but writes nothing.
    if (m_details.claimpaid.checked())
        markPaid(false);
}

void ClaimsTab::CheckBox467Click()
{
    if (m_loading)
        return;
    touch();
    if (m_details.CheckBox467.checked())
        markPaid(true);
}

void ClaimsTab::Claims1Click()
{
    touch();
    const platform::Paths& paths = m_form.paths();
    m_members.Members.show();
    m_members.Members.bringToFront();
    m_members.Button529.setVisible(shell::SecurePosition(m_form.login.SecureString, TabAmendRight));
    // The picture is optional: without the file the button keeps what it has and the screen still
    // opens.
    const QString glyph = paths.inProgramFolder(QStringLiteral("binoc.bmp"));
    if (paths.exists(glyph))
        m_members.SearchMem.loadGlyph(paths.toLocal(glyph));
    m_members.ClaimPan.show();
    m_members.ClaimPan.bringToFront();
    // Written here because resetGridRows clears from row 1 down and never touches the headings.
    ClaimsGrid.setRowCells(0, {QStringLiteral("Claim Nr."), QStringLiteral("MemBer Nr."), QStringLiteral("Deceased"),
                               QStringLiteral("Date Of Death"), QStringLiteral("Claim Status"), QStringLiteral("ID")});
    // Ticking runs its click only when it was not ticked: the list is always read afresh.
    ClaimWait.setChecked(false);
    ClaimWait.setChecked(true);
}

void ClaimsTab::ClaimAccClick()
{
    touch();
    ShowClaims(Filter::Accepted);
}

void ClaimsTab::ClaimWaitClick()
{
    touch();
    ShowClaims(Filter::Waiting);
}

void ClaimsTab::ClaimCompClick()
{
    touch();
    ShowClaims(Filter::Completed);
}

void ClaimsTab::ClaimSettClick()
{
    touch();
    ShowClaims(Filter::Settled);
}

void ClaimsTab::ClaimAllClick()
{
    touch();
    ShowClaims(Filter::All);
}

// Lists the claims table alone, so repatriation claims do not appear even under All. Three filters
// compare the status text and share one bound parameter; the other two need none.
void ClaimsTab::ShowClaims(Filter filter)
{
    QString where;
    QString status;
    switch (filter) {
    case Filter::Accepted: status = QStringLiteral("Accepted"); break;
    case Filter::Waiting: status = QStringLiteral("Waiting"); break;
    case Filter::Completed: status = QStringLiteral("Completed"); break;
    // Settled is a flag of its own beside the status, so a claim with status "Completed" and
    // ClaimSettled 1 is listed under both filters.
    case Filter::Settled: where = QStringLiteral(" WHERE ClaimSettled = 1"); break;
    case Filter::All: break;
    }
    if (!status.isEmpty())
        where = QStringLiteral(" WHERE ClaimStatus = :status");
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, ClaimNr, LidNo, DeceasedIni, DeceasedSur, DateOfDeath, "
                                              "ClaimStatus FROM claims")
                                   + where);
    // Bound under the same condition that added the placeholder to the query; the two tests have
    // to stay alike.
    if (!status.isEmpty())
        q.bind("status", status);
    q.open();
    resetGridRows(ClaimsGrid, ListEmptyRows);
    int row = 1;
    for (; !q.eof(); q.next())
        putGridRow(ClaimsGrid, row,
               {q.field("ClaimNr").asString(), q.field("LidNo").asString(),
                q.field("DeceasedIni").asString() + q.field("DeceasedSur").asString(),
                members::dateText(q.field("DateOfDeath").asDate()), q.field("ClaimStatus").asString(),
                q.field("tranid").asString()});
}

void ClaimsTab::ClaimsGridSelectCell(int row)
{
    touch();
    ClaimDetails& d = m_details;
    d.applyEditRights();
    // Editing rights are applied to the details even when this check then refuses to open the
    // claim.
    if (!shell::SecurePosition(m_form.login.SecureString, TabUpdateRight))
        return;
    d.ClaimFrom = QStringLiteral("S");
    d.NewClaimed = false;
    // The "S" marks a claim opened from this list, as against "M" from the member's tab. A blank
    // row yields no claim, and the policy fields are then left alone.
    const std::optional<ClaimRow> claim = open(ClaimsGrid.cell(ListIdColumn, row).toLongLong(), QStringLiteral("S"), row);
    if (!claim)
        return;
    // The claim may be another member's: its own policy, not the one on screen.
    showPolicyOf(claim->lidno);
}

void ClaimsTab::CloseClSumClick()
{
    touch();
    m_members.ClaimPan.hide();
}

} // namespace claims
