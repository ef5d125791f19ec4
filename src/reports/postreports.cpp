/*
 * Writes four reports on the items of post registered in `postsend`, each as a comma-separated
 * file under a heading line. Each run notes itself in the audit, opens its file, then walks the
 * items in key order, looking up the owning member through ReadPostMember and adding dates, names
 * or receipts. The two branch reports differ in their selection and two columns, so they share
 * PostByBranch; the period report and the receipts report have loops of their own. Lookups run on
 * separate queries beside the open list of items and are closed before the next item.
 */
#include "reports/postreports.h"

#include "shell/loginstate.h"
#include "data/query.h"
#include "data/reportfile.h"
#include "reports/reportformats.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace reports {

namespace {

/** The payment word of a policy's `betmet` ("Pol MOP"); other codes have none. */
QString PostPaymentWord(const QString& betmet)
{
    // Codes are compared as whole text, so "1" does not match "10". A code outside the table
    // leaves the column empty, unlike PostStatusWord, which has a word for that case.
    static const std::pair<const char*, const char*> words[] = {
        {"1", "Cash"}, {"3", "Debit Order"}, {"6", "Stop Order"}, {"10", "Pensioners"}};
    for (const auto& [code, word] : words)
        if (betmet == QLatin1String(code))
            return QString::fromLatin1(word);
    return {};
}

/** The status word of the post reports: "4" (fully paid up) and every other code read "Unknown". */
QString PostStatusWord(const QString& status)
{
    static const std::pair<const char*, const char*> words[] = {
        {"3", "Active"}, {"6", "Cancelled"}, {"7", "Deceased"}, {"8", "Re-Joined"}, {"9", "Suspended"}};
    for (const auto& [code, word] : words)
        if (status == QLatin1String(code))
            return QString::fromLatin1(word);
    return QStringLiteral("Unknown");
}

/** The fields of an item's member the post reports show; all empty without a `lededata` row. */
struct PostMember
{
    // The branch is what PostByBranch compares with the operator's choice; the two codes are kept
    // raw and put into words when the line is written.
    QString branch;
    QString status;
    QString betmet;
};

/** Reads a member on the query given, its own, so that the list of items stays open. */
PostMember ReadPostMember(data::Query& query, const QString& lidno)
{
    // The statement is set on first use and kept for later items. The caller therefore has to hand
    // in a query used for nothing else: one that already has a text would run that text instead.
    if (query.sql().isEmpty())
        query.setSql(QStringLiteral(
            "SELECT branch, `status`, betmet FROM lededata WHERE lidno = :lidno ORDER BY tranid LIMIT 1"));
    query.bind("lidno", lidno);
    query.open();
    PostMember member;
    // Without a row the fields stay empty, so the item is still reported, with an empty branch and
    // the status "Unknown" where that column is shown.
    if (!query.eof())
        member = {query.field("branch").asString(), query.field("status").asString(), query.field("betmet").asString()};
    // Closed before returning, so the next item can bind and open the same query again.
    query.close();
    return member;
}

/** "dd/mm/yyyy hh:mm:ss"; an empty value is the zero date at 00:00:00. */
QString PostDateTime(const shell::FormatSettings& format, const QDateTime& at)
{
    return ReportDate(format, at.date()) + QLatin1Char(' ') + ReportTime(at.time());
}

/** Who delivered the item, who took its form back, who scanned it: shown with a date from six characters on. */
bool PostNameSigned(const QString& name)
{
    // Counts characters and nothing else: a name of five gives no date, a name of six does.
    return name.size() >= 6;
}

/**
 * The two branch reports: the items of the selection by reference, the
 * branch filter of `ComboBox78`, the member's latest receipt and words;
 * the report back at head office adds who took the form back and when.
 */
void PostByBranch(ReportRun& run, RunFile& file, const QString& where, bool backAtHeadOffice)
{
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    const shell::FormatSettings& format = form.login.aformat;
    // Read once before the loop, so a change of the box during the run does not mix two branches
    // in one file.
    const QString chosenBranch = run.screen.ComboBox78.text();

    // The condition is pasted into the statement, so it has to be fixed text of the callers. No
    // period is applied: the selection covers the whole register.
    data::Query items(db, QStringLiteral("SELECT tranid, lidno, datesend, whatsend, recdate, recby, formback, "
                                         "formbackdate FROM postsend WHERE ")
                              + where + QStringLiteral(" ORDER BY tranid"));
    // The flag and the condition belong together: the condition passed with `false` has to contain
    // :nobody, the other has no such parameter.
    if (!backAtHeadOffice)
        items.bind("nobody", "Nobody");
    items.open();

    data::Query member(db);
    data::Query latest(db, QStringLiteral("SELECT `Operator`, DATUM FROM lidkwit WHERE LIDNO = :lidno "
                                          "ORDER BY DATUM DESC, tranid DESC LIMIT 1"));
    const QLatin1Char comma(',');
    for (; !items.eof(); items.next()) {
        run.countRead();
        const QString lidno = items.field("lidno").asString();
        const PostMember owner = ReadPostMember(member, lidno);
        // An empty box lets each item through. Otherwise the branch has to match exactly, letter
        // case included, and an item whose member is not found has an empty branch and drops out.
        if (!chosenBranch.isEmpty() && chosenBranch != owner.branch) {
            run.repaint();
            continue;
        }
        // Of several receipts with the same latest DATUM, the one with the highest tranid is
        // taken.
        latest.bind("lidno", lidno);
        latest.open();
        // No receipt: no operator, and the date of no value.
        const QString receiptOperator = latest.eof() ? QString() : latest.field("Operator").asString();
        const QDate receiptDay = latest.eof() ? QDate() : latest.field("DATUM").asDate();
        latest.close();

        QString line = data::ReportValue(items.field("tranid").asString()) + comma + data::ReportValue(lidno) + comma
                       + ReportDate(format, items.field("datesend").asDate()) + comma
                       + data::ReportValue(items.field("whatsend").asString()) + comma
                       + ReportDate(format, items.field("recdate").asDate()) + comma
                       + data::ReportValue(items.field("recby").asString());
        // The two extra columns stand between `recby` and the latest receipt, where the heading of
        // PostBackAtHeadOffice has them; moving them means changing that heading too.
        if (backAtHeadOffice)
            line += comma + data::ReportValue(items.field("formback").asString()) + QStringLiteral(" , ")
                    + ReportDate(format, items.field("formbackdate").asDate());
        line += comma + data::ReportValue(receiptOperator) + comma + ReportDate(format, receiptDay) + comma
                + PostPaymentWord(owner.betmet) + comma + PostStatusWord(owner.status);
        file.line(line);
        run.repaint();
    }
}

} // namespace

// Lists each item sent in the period chosen on the screen, with the stages it has passed:
// delivery, return of the form and scan. A stage not yet reached leaves its date empty, so open
// items can be picked out.
void PostOfPeriod(ReportRun& run)
{
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    const shell::FormatSettings& format = form.login.aformat;
    run.audit(QStringLiteral("Report, Policies : post gen, new "));
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("post_send_"), data::Stamp::MinuteSecond));
    file.line(QStringLiteral("Date, Ref Nr, Policy, Branch, , Slip Signed, Sign Date, Received HO, Date Rec HO, Scan, "
                             "Date Scan"));

    // The period opens at 06:00 on its first day, not at midnight.
    data::Query items(db, QStringLiteral("SELECT tranid, lidno, datesend, recby, recdate, formback, formbackdate, "
                                         "scanby, scandate FROM postsend WHERE datesend > :from AND datesend < :to "
                                         "ORDER BY tranid"));
    items.bind("from", PeriodBound(run.screen.dt3.date(), 6, 0));
    // Both comparisons in the statement are strict, so an item stamped exactly at either bound is
    // left out.
    items.bind("to", PeriodBound(run.screen.dt4.date(), 23, 59));
    items.open();

    data::Query member(db);
    const QLatin1Char comma(',');
    for (; !items.eof(); items.next()) {
        run.countRead();
        const QString lidno = items.field("lidno").asString();
        const QString branch = ReadPostMember(member, lidno).branch;

        const QString recby = items.field("recby").asString();
        // Put in upper case before comparing, so "nobody" in whatever letter case means not
        // delivered, and both the name and the date stay empty.
        const bool delivered = recby.toUpper() != QLatin1String("NOBODY");
        const QString deliveredBy = delivered ? recby : QString();
        const QString deliveredAt = delivered ? PostDateTime(format, items.field("recdate").asDateTime()) : QString();
        const QString formback = items.field("formback").asString();
        // The length test governs the date alone; the name is written even when it is short. The
        // scan below follows the same rule.
        const QString backDay =
            PostNameSigned(formback) ? ReportDate(format, items.field("formbackdate").asDate()) : QString();
        const QString scanby = items.field("scanby").asString();
        const QString scannedAt =
            PostNameSigned(scanby) ? PostDateTime(format, items.field("scandate").asDateTime()) : QString();

        // The text ", , " after the branch makes an empty fifth column, matching the blank title
        // in the heading. Without it the six columns that follow would each stand one title too
        // far left.
        file.line(PostDateTime(format, items.field("datesend").asDateTime()) + comma
                  + data::ReportValue(items.field("tranid").asString()) + comma + data::ReportValue(lidno) + comma
                  + data::ReportValue(branch) + QStringLiteral(", , ") + data::ReportValue(deliveredBy) + comma
                  + deliveredAt + comma + data::ReportValue(formback) + comma + backDay + comma
                  + data::ReportValue(scanby) + comma + scannedAt);
    }
    file.close();
}

// Covers the items nobody has received yet, for one branch or for all, depending on the screen's
// branch box.
void PostAtBranch(ReportRun& run)
{
    shell::TForm1& form = run.form;
    run.audit(QStringLiteral("Report, Policies : Post at branch "));
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("Mail_Branch_"),
                                           data::Stamp::HourMinuteSecond));
    file.line(QStringLiteral("Ref, Member, Date Send, What, To Client, To Client Date, Last Rec, Rec Date, Pol MOP, "
                             "Status"));
    // The server's comparison ignores case: "nobody", "NOBODY" and "Nobody" are all still waiting.
    PostByBranch(run, file, QStringLiteral("recby = :nobody"), false);
    file.close();
}

void PostBackAtHeadOffice(ReportRun& run)
{
    shell::TForm1& form = run.form;
    run.audit(QStringLiteral("Report, Policies : Post not at branch"));
    // Shares its prefix and kind of stamp with PostAtBranch; the "_HO.csv" ending keeps the two
    // files apart even when both start in the same second.
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("Mail_Branch_"),
                                           data::Stamp::HourMinuteSecond, QStringLiteral("_HO.csv")));
    file.line(QStringLiteral("Ref, Member, Date Send, What, To Client, To Client Date, Back To HO, BackDate, Last Rec, "
                             "Rec Date, Pol MOP, Status"));
    // The register stores an empty name until the form is back; null is never written but means the same.
    PostByBranch(run, file, QStringLiteral("formback IS NOT NULL AND formback <> ''"), true);
    file.close();
}

// Finds items still waiting although their member has had a receipt since they were sent, and
// shows up to three of those receipts with the operator and the operator's branch. An item without
// such a receipt gives no line.
void PostWithReceipts(ReportRun& run)
{
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    const shell::FormatSettings& format = form.login.aformat;
    const QDate today = form.desktop().clock().now().date();
    run.audit(QStringLiteral("Report, Policies : All post with rec"));
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("Post_Except_"),
                                           data::Stamp::HourMinuteSecond));
    file.line(QStringLiteral("Member , Branch, Send By , Date Send , What Send , Received by , Rec Operator 1, Rec Date "
                             "1, Rec Amount 1, Branch 1, Rec Operator 2 , Rec Date 2 , Rec Amount 2 , Branch 2, Rec "
                             "Operator 3, Rec date 3, Rec Amount3, Branch 3"));

    data::Query items(db, QStringLiteral("SELECT lidno, sendby, datesend, whatsend, recby FROM postsend "
                                         "WHERE datesend > :from ORDER BY tranid"));
    // The start is counted back from today's date, not taken from the screen, and there is no
    // upper bound.
    items.bind("from", PeriodBound(MonthsBefore(today, 2), 0, 0));
    items.open();

    data::Query member(db);
    data::Query receipts(db, QStringLiteral("SELECT `Operator`, datemod, BEDRAG FROM lidkwit "
                                            "WHERE LIDNO = :lidno AND datemod > :since ORDER BY tranid"));
    data::Query operatorBranch(db, QStringLiteral("SELECT Branch FROM users WHERE `Name` = :name "
                                                  "ORDER BY tranid LIMIT 1"));
    const QLatin1Char comma(',');
    for (; !items.eof(); items.next()) {
        run.countRead();
        const QString lidno = items.field("lidno").asString();
        const QString branch = ReadPostMember(member, lidno).branch;
        // Exactly the register's own "nobody": an item marked otherwise is not this report's.
        const QString recby = items.field("recby").asString();
        // This comparison is made here, not by the server, so letter case counts: "Nobody" is
        // skipped, although PostAtBranch would list it. Testing it before the receipts are opened
        // spares their lookups for skipped items.
        if (recby != QLatin1String("nobody"))
            continue;
        const QDateTime sent = items.field("datesend").asDateTime();

        receipts.bind("lidno", lidno);
        // Counts from the start of the day the item was sent, not from the hour: for an item sent
        // at 14:00, a receipt recorded at 09:00 that day is included.
        receipts.bind("since", PeriodBound(sent.date(), 0, 0));
        receipts.open();
        QStringList groups;
        // Receipts come in key order, so these are the first three after sending, not the latest.
        // The loop ends at the third and the rest stay unread.
        for (; !receipts.eof() && groups.size() < 3; receipts.next()) {
            const QString op = receipts.field("Operator").asString();
            operatorBranch.bind("name", op);
            operatorBranch.open();
            // An operator without a row in `users` leaves the branch empty; the receipt is still
            // shown.
            const QString opBranch = operatorBranch.eof() ? QString() : operatorBranch.field("Branch").asString();
            operatorBranch.close();
            // Each group fills four columns: operator, date, amount and the operator's branch, in
            // the order of the heading.
            groups << data::ReportValue(op) + comma + ReportDate(format, receipts.field("datemod").asDate()) + comma
                          + data::ReportValue(receipts.field("BEDRAG").asString()) + QStringLiteral(" , ")
                          + data::ReportValue(opBranch);
        }
        receipts.close();
        if (groups.isEmpty())
            continue;
        // Six columns come before the groups and missing groups are not padded: one receipt gives
        // 10 columns, two give 14, and three give the heading's full 18.
        file.line(data::ReportValue(lidno) + comma + data::ReportValue(branch) + QStringLiteral(" , ")
                  + data::ReportValue(items.field("sendby").asString()) + comma + ReportDate(format, sent.date())
                  + comma + data::ReportValue(items.field("whatsend").asString()) + comma + data::ReportValue(recby)
                  + comma + groups.join(comma));
    }
    file.close();
}

} // namespace reports
