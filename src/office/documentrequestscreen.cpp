/*
 * Lists the requests in `docrequest` and marks a waiting one as sent. Opening the screen, clicking
 * either radio button and confirming a delivery all run DocumentRequests1Click, which reads the
 * table afresh, so the grid never has to be patched row by row. Choosing a row copies its hidden
 * id into m_chosen, and "Yes" updates the request with that id, so a selection has to come first.
 * Each handler starts by setting Nowlogged to 0, even when it then does nothing else.
 */
#include "office/documentrequestscreen.h"

#include "app/rights.h"
#include "data/query.h"
#include "shell/tform1.h"
#include "ui/layout.h"

namespace office {

namespace {

/** Right 80 "Document Requests". */
constexpr int DocumentRequestsRight = 80;

// Column positions in `sg9`; the headings, the widths array and the column count of 7 have to
// follow the same order.
constexpr int IdCol = 0, PolicyCol = 1, OperatorCol = 2, DateCol = 3, StatusCol = 4, DoneByCol = 5, DoneDateCol = 6;

// Formats on the 24-hour clock: 5 March at 2:07 in the afternoon reads 05/03 and the year, then
// 14:07:00. An invalid QDateTime gives an empty string.
QString shownTime(const data::Field& f)
{
    return f.asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

} // namespace

DocumentRequestScreen::DocumentRequestScreen(shell::TForm1& form)
    : m_form(form)
    , Panel94(form, QStringLiteral("Panel94"))
    , Heading(Panel94, QString())
    , RadioButton13(Panel94, QStringLiteral("RadioButton13"))
    , RadioButton14(Panel94, QStringLiteral("RadioButton14"))
    , sg9(Panel94, QStringLiteral("sg9"))
    , CloseList(Panel94, QString())
    , Panel95(Panel94, QStringLiteral("Panel95"))
    , DeliveryHeading(Panel95, QString())
    , DeliveryQuestion(Panel95, QString())
    , DeliveryId(Panel95, QStringLiteral("DeliveryId"))
    , DeliveryYes(Panel95, QString())
    , DeliveryNo(Panel95, QString())
{
    Heading.setCaption(QStringLiteral("Document Request"));
    Heading.setBold(true);
    RadioButton13.setCaption(QStringLiteral("Waiting"));
    RadioButton14.setCaption(QStringLiteral("Completed"));
    CloseList.setCaption(QStringLiteral("Close"));
    DeliveryHeading.setCaption(QStringLiteral("Document Delivery"));
    DeliveryHeading.setBold(true);
    DeliveryQuestion.setCaption(QStringLiteral("Has this document been send ?"));
    DeliveryYes.setCaption(QStringLiteral("Yes"));
    DeliveryNo.setCaption(QStringLiteral("No"));

    // The 787 x 495 screen: the choices on top, the list, "Close" at the
    // foot; the question over the middle of the list.
    using namespace ui::layout;
    Heading.setBounds(Margin, Margin, 300, RowHeight);
    RadioButton13.setBounds(Margin, 36, 100, RowHeight);
    RadioButton14.setBounds(Margin + 110, 36, 110, RowHeight);
    sg9.setBounds(Margin, 64, 771, 384);
    CloseList.setBounds(787 - Margin - 80, 456, 80, ButtonHeight);
    sg9.setColCount(7);
    sg9.setRowCount(2);
    // The order is that of the column constants, with -1 for the hidden id. The other six add up
    // to 760 of the grid's width of 771.
    const int widths[] = {-1, 100, 150, 140, 80, 150, 140};
    for (int c = 0; c < 7; ++c)
        sg9.setColWidth(c, widths[c]);
    Panel95.setBounds(243, 170, 300, 130);
    DeliveryHeading.setBounds(Margin + 4, 12, 270, RowHeight);
    DeliveryQuestion.setBounds(Margin + 4, 40, 270, RowHeight);
    DeliveryId.setBounds(Margin + 4, 62, 270, RowHeight);
    // Placed before "Yes", whose position is worked out from this button's left edge.
    DeliveryNo.setBounds(300 - Margin - 4 - 80, 90, 80, ButtonHeight);
    DeliveryYes.setBounds(DeliveryNo.left() - Gap - 80, 90, 80, ButtonHeight);
    Panel95.hide();

    // Both choices share one handler, which looks at the buttons itself to see which list is
    // wanted.
    RadioButton13.onClick = [this] { DocumentRequests1Click(); };
    RadioButton14.onClick = [this] { DocumentRequests1Click(); };
    sg9.onSelectCell = [this](int col, int row, bool&) { sg9SelectCell(col, row); };
    DeliveryYes.onClick = [this] { DeliveryYesClick(); };
    DeliveryNo.onClick = [this] { DeliveryNoClick(); };
    CloseList.onClick = [this] { CloseListClick(); };
}

void DocumentRequestScreen::DocumentRequests1Click()
{
    m_form.login.Nowlogged = 0;
    // Login shows the menu item only with the right; a handler reached otherwise does nothing without it.
    if (!shell::SecurePosition(m_form.login.SecureString, DocumentRequestsRight))
        return;
    Panel95.hide();
    sg9.setColWidth(IdCol, -1);
    Panel94.show();
    Panel94.bringToFront();

    // Shrinking to two rows drops the rows of the previous list, and row 1 is blanked below. An
    // empty result therefore leaves one blank row, which sg9SelectCell refuses because it has no
    // id.
    sg9.setRowCount(2);
    sg9.setRowCells(0, {QStringLiteral("id"), QStringLiteral("Policy"), QStringLiteral("Operator"),
                        QStringLiteral("Date"), QStringLiteral("Status"), QStringLiteral("Done By"),
                        QStringLiteral("Done Date")});
    sg9.setRowCells(1, QStringList(7));

    // The first opening, with neither choice marked, lists the completed requests.
    const bool waiting = RadioButton13.checked();
    const bool completed = RadioButton14.checked();
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, lidno, requser, reqdate, status, statususer, statusdate "
                                              "FROM docrequest WHERE status = :status ORDER BY tranid"));
    q.bind("status", waiting ? QStringLiteral("Waiting") : QStringLiteral("Done"));
    q.open();
    int row = 1;
    for (data::Query& r : q.rows()) {
        // Row 1 exists already, so the grid first grows at the second request: row 2 against a
        // count of 2 makes it 3.
        if (row >= sg9.rowCount())
            sg9.setRowCount(row + 1);
        sg9.setCell(IdCol, row, r.field("tranid").asString());
        sg9.setCell(PolicyCol, row, r.field("lidno").asString());
        sg9.setCell(OperatorCol, row, r.field("requser").asString());
        sg9.setCell(DateCol, row, shownTime(r.field("reqdate")));
        sg9.setCell(StatusCol, row, r.field("status").asString());
        sg9.setCell(DoneByCol, row, completed ? r.field("statususer").asString() : QString());
        sg9.setCell(DoneDateCol, row, completed ? shownTime(r.field("statusdate")) : QString());
        ++row;
    }
}

// Opens the question only for a row that holds a request. The heading's "id" and the blank row's
// empty text do not convert to a number, so both leave m_chosen as it was.
void DocumentRequestScreen::sg9SelectCell(int, int row)
{
    m_form.login.Nowlogged = 0;
    bool ok = false;
    const qint64 id = sg9.cell(IdCol, row).toLongLong(&ok);
    if (row < 1 || !ok)
        return;
    m_chosen = id;
    DeliveryId.setCaption(QString::number(id));
    Panel95.show();
    Panel95.bringToFront();
}

void DocumentRequestScreen::DeliveryYesClick()
{
    m_form.login.Nowlogged = 0;
    // Only a waiting request: confirming a completed one again would lose who sent it and when.
    data::Query done(m_form.db(), QStringLiteral("UPDATE docrequest SET status = 'Done', statususer = :user, "
                                                 "statusdate = CURRENT_TIMESTAMP WHERE tranid = :id "
                                                 "AND status = 'Waiting'"));
    done.bind("user", m_form.login.UserName).bind("id", m_chosen);
    done.execSql();
    // Whether the update matched a row is not looked at: the refill shows the request as the table
    // now has it, also when another desk confirmed it first.
    Panel95.hide();
    DocumentRequests1Click();
}

void DocumentRequestScreen::DeliveryNoClick()
{
    m_form.login.Nowlogged = 0;
    // m_chosen keeps its id; sg9SelectCell sets it anew before it shows the question again.
    Panel95.hide();
}

void DocumentRequestScreen::CloseListClick()
{
    m_form.login.Nowlogged = 0;
    // Panel95 lies on this panel and goes out of sight with it; the next opening hides it in its
    // own right.
    Panel94.hide();
}

} // namespace office
