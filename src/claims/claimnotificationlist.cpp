/*
 * Keeps a grid of claim notifications as plain text and uses it as an index to the notification
 * form. Filling reads rows from the database and turns them into cells. Choosing a row takes just
 * the key back out of the grid and reads that notification afresh, so the form is not loaded from
 * what the grid happens to show. The form belongs to another object, held by reference, which must
 * outlive this one. What the operator may do on the opened form is set here from the login's
 * rights string.
 */
#include "claims/claimnotificationlist.h"

#include "app/rights.h"
#include "claims/claimnotifications.h"
#include "claims/claimnotificationscreen.h"
#include "claims/gridrows.h"
#include "members/memberrecords.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/layout.h"

namespace claims {

namespace {

// The Tasks-menu opening leaves one data row at least, "Show All" eleven.
constexpr int OpeningRows = 1, ShowAllRows = 11;

struct ListColumn
{
    const char* heading;
    int width;
};

// "Branch Claim" is wider than its first 57 pixels, so that the heading and
// a branch's claim number are read whole.
constexpr ListColumn ListColumns[ClaimNotificationList::ColumnCount] = {
    {"Ref", 43},         {"Member", 64},   {"Branch Claim", 84}, {"Date Death", 70},
    {"Cause Death", 106}, {"Deceased", 154}, {"Operator", 95},    {"Date Done", 127}};

QStringList headings()
{
    QStringList h;
    for (const ListColumn& c : ListColumns)
        h << QString::fromLatin1(c.heading);
    return h;
}

// The cells follow the order of ListColumns, with the key at RefColumn, where St6SelectCell looks
// for it. A new column needs its place in both lists and in ColumnCount. A notification without a
// `datedone` gets an empty last cell.
QStringList cellsOf(const NotificationRow& n)
{
    const QString done = n.datedone.isValid() ? members::dateText(n.datedone.date()) + QLatin1Char(' ')
                                                    + n.datedone.time().toString(QStringLiteral("hh:mm:ss"))
                                              : QString();
    return {QString::number(n.tranid), n.lidno, n.branchClaim, members::dateText(n.dateDeath),
            n.causeDeath, n.deceased, n.user, done};
}

} // namespace

ClaimNotificationList::ClaimNotificationList(shell::TForm1& form, ClaimNotificationScreen& notification)
    : m_form(form)
    , m_notification(notification)
    , claimnotif(form, QStringLiteral("claimnotif"))
    , St6(claimnotif, QStringLiteral("St6"))
    , CheckBox521(claimnotif, QStringLiteral("CheckBox521"))
    , CloseClNote(claimnotif, QStringLiteral("CloseClNote"))
{
    place();
    claimnotif.hide();
    // The handlers are attached after the layout, so nothing that place() sets can run them.
    CheckBox521.onClick = [this] { CheckBox521Click(); };
    St6.onSelectCell = [this](int, int row, bool&) { St6SelectCell(row); };
    CloseClNote.onClick = [this] { CloseClNoteClick(); };
}

ClaimNotificationList::~ClaimNotificationList() = default;

ClaimNotificationScreen& ClaimNotificationList::form() const
{
    return m_notification;
}

void ClaimNotificationList::place()
{
    using ui::layout::ButtonHeight;
    using ui::layout::RowHeight;
    constexpr int Margin = 8;
    namespace top = shell::toplevel;
    claimnotif.setBounds(top::ScreenLeft, top::ScreenTop, top::ScreenWidth, top::ScreenHeight);
    m_title = std::make_unique<ui::Label>(claimnotif, QString());
    m_title->setCaption(QStringLiteral("Claim Notification"));
    m_title->setBold(true);
    m_title->setBounds(Margin, Margin, 300, RowHeight);

    St6.setColCount(ColumnCount);
    St6.setFixedRows(1);
    St6.setFixedCols(0);
    St6.setRowCount(1 + ShowAllRows);
    for (int c = 0; c < ColumnCount; ++c)
        St6.setColWidth(c, ListColumns[c].width);
    // The button row is measured up from the panel's foot first, because the grid takes the height
    // left between it and the title.
    const int buttonTop = claimnotif.height() - Margin - ButtonHeight;
    const int gridTop = Margin + RowHeight + 8;
    St6.setBounds(Margin, gridTop, claimnotif.width() - 2 * Margin, buttonTop - Margin - gridTop);

    CheckBox521.setCaption(QStringLiteral("Show All"));
    CheckBox521.setBounds(Margin, buttonTop + 2, 100, RowHeight);
    CloseClNote.setCaption(QStringLiteral("Close"));
    CloseClNote.setBounds(claimnotif.width() - Margin - 80, buttonTop, 80, ButtonHeight);
}

// Each of the three click handlers calls this first, so that work in the list restarts the idle
// counter.
void ClaimNotificationList::touch()
{
    m_form.login.Nowlogged = 0;
}

// The rows are emptied before they are filled, or a shorter result would leave notifications of
// the previous filling beneath it. With "Show All" and three notifications, three of the eleven
// rows are filled and eight stay blank.
void ClaimNotificationList::fill(bool all, int emptyRows)
{
    St6.setRowCells(0, headings());
    resetGridRows(St6, emptyRows);
    int row = 1;
    for (const NotificationRow& n : ListedNotifications(m_form.db(), all))
        putGridRow(St6, row, cellsOf(n));
}

// Leaves the idle counter alone: ClaimNotification1Click, which opens the list, has reset it
// already.
void ClaimNotificationList::ShowOpen()
{
    claimnotif.show();
    claimnotif.bringToFront();
    fill(false, OpeningRows);
}

void ClaimNotificationList::CheckBox521Click()
{
    touch();
    claimnotif.show();
    claimnotif.bringToFront();
    fill(CheckBox521.checked(), ShowAllRows);
}

void ClaimNotificationList::St6SelectCell(int row)
{
    touch();
    ClaimNotificationScreen& f = form();
    const QString& rights = m_form.login.SecureString;
    f.Edit636.setEnabled(shell::SecurePosition(rights, AuthCashClaim));
    f.ClaimNot.show();
    f.ClaimNot.bringToFront();
    const QString ref = St6.cell(RefColumn, row);
    // The blank filler rows have no key. Choosing one still brings the form to the front, but with
    // whatever it held before.
    if (!ref.isEmpty()) {
        if (const std::optional<NotificationRow> n = ReadNotification(m_form.db(), ref.toLongLong())) {
            f.ShowNotification(*n);
            // ShowNotification loads values without deciding who may save them, so the right to
            // accept is applied after it.
            const bool accepts = shell::SecurePosition(rights, AcceptClaimNote);
            f.Accepted.setEnabled(accepts);
            f.SaveNot.setEnabled(accepts);
        }
    }
    f.fillBranches();
}

void ClaimNotificationList::CloseClNoteClick()
{
    touch();
    claimnotif.hide();
}

} // namespace claims
