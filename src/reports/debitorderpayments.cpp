/*
 * Writes one CSV line per debit-order receipt of roughly the last month, joined to the policy it
 * was paid on. The main query supplies the receipt, the policy's address and three code
 * descriptions found by subselects; a second query, run again for each receipt, supplies the
 * deduction day. A login locked to a branch gets only that branch's receipts, filtered while the
 * rows are read and not in the SQL. The loop pauses at intervals and reopens a closed connection
 * before it goes on.
 */
#include "reports/debitorderpayments.h"

#include "data/query.h"
#include "data/reportfile.h"
#include "reports/reportformats.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace reports {

namespace {

/** After every so many receipts read (counted from 1 before the first), the report pauses. */
constexpr int DebitPaymentsPauseEvery = 21;

/** A description of a code group for a code column of the policy, empty when there is none. */
QString DebitPaymentsCode(int group, const char* column)
{
    // Compared as text: an empty code matches no code 0.
    return QStringLiteral("(SELECT g.GenericDescriptionENG FROM generics g WHERE g.GenGroupID = %1 AND "
                          "CAST(g.GenericID AS CHAR) = l.%2 ORDER BY g.tranid LIMIT 1)")
        .arg(group)
        .arg(QLatin1String(column));
}

} // namespace

void DebitOrderPayments(ReportRun& run)
{
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    // Comes before the query, so a run that fails there has already made its audit call.
    run.audit(QStringLiteral("Report, Policies : Debit order payments received."));

    // Days by the server's own day numbers and clock; later-dated receipts pass too.
    data::Query receipts(db, QStringLiteral("SELECT k.LIDNO, l.INI, l.branch, l.shortname, l.SUR, k.KWITNO, k.DATUM, "
                                            "k.BEDRAG, %1 AS paymethod, l.bettot, %2 AS organisation, %3 AS plan, "
                                            "l.pobox, l.street, l.city, l.zip, l.opmaak "
                                            "FROM lidkwit k JOIN lededata l ON l.LIDNO = k.LIDNO "
                                            "WHERE TO_DAYS(CURDATE()) - TO_DAYS(k.DATUM) < 32 AND k.BETMET = :debit "
                                            "ORDER BY k.LIDNO")
                                 .arg(DebitPaymentsCode(3, "betmet"), DebitPaymentsCode(32, "orgid"),
                                      DebitPaymentsCode(33, "lidtipe")));
    // This filters on the receipt's own BETMET, while the paymethod column describes the policy's
    // betmet, so the two can differ on one line. The day test passes a receipt 31 days old and
    // drops one of 32 days.
    receipts.bind("debit", "3");
    receipts.open();

    // Made after the query: a query that fails leaves no file.
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("DebitOrder30_"), data::Stamp::MonthDay));
    // The headings pair by position with the values joined in the loop, so a column added or moved
    // here must change there too. By that pairing pobox goes under Care Off, street under P.O.Box
    // and opmaak under Cell Nr.
    file.line(QStringLiteral("Member Nr. , Title, Initials, Surname, Receipt Nr , Receipt Date, Amount , Member Payment "
                             "Method , Paid Until, Organization, Member tipe, Care Off, P.O.Box, City, Code, Cell Nr. , "
                             "Payment Method , Pay Date, Branch"));

    // Built once and bound anew for each receipt; where a member has several rows, the one with
    // the lowest tranid gives the day.
    data::Query deduction(db, QStringLiteral("SELECT kere FROM tbldebitorder WHERE lidno = :lidno ORDER BY tranid LIMIT 1"));
    const QString& lock = form.login.UserLock;
    // A lock of three or more characters limits the report to the branch with exactly that text; a
    // shorter or empty one lets every branch through.
    const bool locked = lock.size() >= 3;
    const shell::FormatSettings& format = form.login.aformat;
    const QString sep = QStringLiteral(" , ");
    int counter = 1;
    for (; !receipts.eof(); receipts.next()) {
        // Raised before the test at the end of the loop, so the first pause follows the 20th
        // receipt (counter 21) and the next one the 41st (counter 42).
        ++counter;
        run.countRead();
        const QString lidno = receipts.field("LIDNO").asString();
        deduction.bind("lidno", lidno);
        deduction.open();
        const QString kere = deduction.field("kere").asString();
        const QString branch = receipts.field("branch").asString();
        if (!locked || branch == lock) {
            const QString line = data::ReportValue(lidno) + sep
                                 + data::ReportValue(receipts.field("shortname").asString())
                                 + QLatin1Char(',') + data::ReportValue(receipts.field("INI").asString()) + sep
                                 + data::ReportValue(receipts.field("SUR").asString()) + sep
                                 + data::ReportValue(receipts.field("KWITNO").asString()) + sep
                                 + ReportDate(format, receipts.field("DATUM").asDate()) + sep
                                 + QString::number(receipts.field("BEDRAG").asInt()) + sep
                                 + data::ReportValue(receipts.field("paymethod").asString()) + sep
                                 + ReportDate(format, receipts.field("bettot").asDate()) + sep
                                 + data::ReportValue(receipts.field("organisation").asString()) + sep
                                 + data::ReportValue(receipts.field("plan").asString()) + sep
                                 + data::ReportValue(receipts.field("pobox").asString()) + sep
                                 + data::ReportValue(receipts.field("street").asString()) + sep
                                 + data::ReportValue(receipts.field("city").asString()) + sep
                                 + data::ReportValue(receipts.field("zip").asString()) + sep
                                 + data::ReportValue(receipts.field("opmaak").asString()) + sep
                                 + QStringLiteral("Debit Order") + sep + data::ReportValue(kere) + sep
                                 + data::ReportValue(branch);
            file.line(line);
        }
        // Rows of other branches count too: the pauses spare the server by what is read.
        if (counter % DebitPaymentsPauseEvery == 0)
            run.pause(2000);
        // Checked after the pause, so that the next deduction lookup does not start on a
        // connection closed in the meantime.
        if (!db.isOpen())
            db.open();
    }
    // With no receipts in range the file still holds its heading line.
    file.close();
}

} // namespace reports
