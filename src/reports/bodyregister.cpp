/*
 * Writes the lists of the body register and checks recent bodies against their receipts. The three
 * lists share one writer that copies whatever columns a statement returns, so each header text has
 * to be kept in step with its SELECT by hand. The receipt check goes through the same query of
 * recent bodies twice: the first pass writes a line per body, the second adds the shared receipt
 * numbers below them. Both of its date windows count back from one reading of the clock.
 */
#include "reports/bodyregister.h"

#include "data/query.h"
#include "data/reportfile.h"
#include "reports/reportformats.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <QStringList>

namespace reports {

namespace {

/** One line per row of the statement, every column as its text joined by " , ". */
void WriteBodyList(ReportRun& run, const char* prefix, const char* header, const QString& sql,
                   const QString& inMortuary = {})
{
    shell::TForm1& form = run.form;
    data::Query rows(form.db(), sql);
    // An empty value means the statement has no :y placeholder, so there is nothing to bind.
    if (!inMortuary.isEmpty())
        rows.bind("y", inMortuary);
    // Opened before the file is made, so a statement that throws here leaves no file begun.
    rows.open();
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QString::fromLatin1(prefix),
                                           data::Stamp::MonthDayHourMinuteSecond));
    // Written before the loop, so a list without rows still has its header.
    file.line(QString::fromLatin1(header));
    const QString sep = QStringLiteral(" , ");
    QStringList values;
    for (; !rows.eof(); rows.next()) {
        run.countRead();
        values.clear();
        // The number and order of the values come from the result itself; a column added to a
        // SELECT appears here without any change to the header.
        for (int i = 0; i < rows.fieldCount(); ++i)
            values << data::ReportValue(rows.field(i).asString());
        file.line(values.join(sep));
    }
    rows.close();
    file.close();
}

// Eleven columns in the order of the headers of the two lists that use them. AllBodies puts InMort
// after them as the twelfth, so a column added here shifts both lists.
const QString BodyColumns = QStringLiteral("`Name`, IdNo, BodyTag, Scan1, Scan2, Scan3, Scan4, Scan5, Scan6, "
                                           "Branch, ReceiptNr");

/** The date and time of a scan or a receipt as the check writes them. */
QString CheckMoment(const shell::FormatSettings& format, const data::Field& field)
{
    const QDateTime moment = field.asDateTime();
    return ReportDate(format, moment.date()) + QLatin1Char(' ') + ReportTime(moment.time());
}

// "None" and "99999" are marks rather than receipt numbers: the check writes them as "No Receipt"
// and "Transfer". Many bodies can carry the same mark, so it is not counted as sharing.
bool SharedNumber(const QString& receiptNr)
{
    return receiptNr != QLatin1String("None") && receiptNr != QLatin1String("99999");
}

} // namespace

void BodiesInMortuary(ReportRun& run)
{
    WriteBodyList(run, "InMort_",
                  "Name , Idno , Tag , Scan1 , Scan2 , Scan3 , Scan4 , Scan5 , Scan6 , Branch ,  Receipt Nr",
                  QStringLiteral("SELECT %1 FROM body WHERE inmort = :y ORDER BY tranid").arg(BodyColumns),
                  QStringLiteral("Y"));
}

void BodyInventory(ReportRun& run)
{
    WriteBodyList(run, "Body_Inv_",
                  "Branch , User , Date , Body1 , Body2 , Body3 , Body4 , Body5 , Body6 , Body7 , Body8",
                  QStringLiteral("SELECT Branch, `User`, `Date`, Bod1, Bod2, Bod3, Bod4, Bod5, Bod6, Bod7, Bod8 "
                                 "FROM bodyinv ORDER BY tranid"));
}

void AllBodies(ReportRun& run)
{
    WriteBodyList(run, "All_Body_",
                  "Name , Idno , Tag , Scan1 , Scan2 , Scan3 , Scan4 , Scan5 , Scan6 , Branch ,  Receipt Nr, In Mortuary",
                  QStringLiteral("SELECT %1, InMort FROM body ORDER BY tranid").arg(BodyColumns));
}

void CheckBodyReceipts(ReportRun& run)
{
    shell::TForm1& form = run.form;
    run.keepAwake();
    RunFile file(run, QLatin1String(data::ReportsFolder) + QStringLiteral("Ch_Rec.csv"));
    const QDate today = form.desktop().clock().now().date();
    // The first day of each window, bound as a day: what falls on it after midnight counts.
    const QDate bodiesFrom = today.addDays(-BodyWindowDays);
    // Run on 30 June 2023, the bodies are those scanned after the start of 9 June, and the
    // receipts those dated after the start of 21 January. The longer window lets a body match a
    // receipt dated well before its scan.
    const QDate receiptsFrom = today.addDays(-ReceiptWindowDays);
    const shell::FormatSettings& format = form.login.aformat;
    const QLatin1Char comma(',');

    data::Query bodies(form.db(), QStringLiteral("SELECT tranid, bodytag, idno, `name`, branch, scan1, receiptnr, "
                                                 "ismember FROM body WHERE scan1 > :from ORDER BY tranid"));
    bodies.bind("from", bodiesFrom);
    data::Query receipt(form.db(), QStringLiteral("SELECT recnr, amount, recdate FROM funrec WHERE mortno = :tag "
                                                  "AND recdate > :from ORDER BY tranid LIMIT 1"));
    // Bound once for the whole loop; only the tag changes from body to body.
    receipt.bind("from", receiptsFrom);

    run.setStep(QStringLiteral("receipts"));
    bodies.open();
    for (; !bodies.eof(); bodies.next()) {
        run.countRead();
        QString line = data::ReportValue(bodies.field("bodytag").asString()) + comma
                       + data::ReportValue(bodies.field("idno").asString()) + comma
                       + data::ReportValue(bodies.field("name").asString()) + comma
                       + data::ReportValue(bodies.field("branch").asString()) + comma
                       + CheckMoment(format, bodies.field("scan1"));
        receipt.bind("tag", bodies.field("bodytag").asString());
        receipt.open();
        const QString receiptNr = bodies.field("receiptnr").asString();
        const QString member = bodies.field("ismember").asString();
        // The order of the cases decides the line. A receipt found by tag wins over everything on
        // the body's own row, then a member number of six characters or more, then the two marks.
        // A body with `ismember` "12345" and `receiptnr` "None" fails the length test and so gets
        // "No Receipt". What is left holds a receipt number, yet no receipt in the window carries
        // its tag.
        if (!receipt.eof())
            line += comma + data::ReportValue(receipt.field("recnr").asString()) + comma
                    + data::ReportValue(receipt.field("amount").asString()) + comma
                    + CheckMoment(format, receipt.field("recdate"));
        else if (member.size() >= 6)
            line += comma + data::ReportValue(QStringLiteral("Member : ") + member) + comma
                    + data::ReportValue(receiptNr);
        else if (receiptNr == QLatin1String("99999"))
            line += QStringLiteral(",Transfer");
        else if (receiptNr == QLatin1String("None"))
            line += QStringLiteral(", No Receipt");
        else
            line += comma + data::ReportValue(QStringLiteral(" Wrong Receipt : ") + receiptNr);
        receipt.close();
        file.line(line);
        run.repaint();
    }

    run.setStep(QStringLiteral("shared numbers"));
    data::Query sharing(form.db(), QStringLiteral("SELECT tranid, bodytag, receiptnr FROM body WHERE receiptnr = :nr "
                                                  "AND scan1 > :from ORDER BY tranid"));
    // The longer receipt window applies here, so a recent body is also compared with bodies the
    // first pass no longer lists.
    sharing.bind("from", receiptsFrom);
    // Opening the query again runs it from its first row with the same start day, so all problem
    // lines come after the body lines.
    bodies.open();
    for (; !bodies.eof(); bodies.next()) {
        // The second pass counts the bodies again, so a recent body adds two to the run's count.
        run.countRead();
        const qint64 own = bodies.field("tranid").asInt64();
        sharing.bind("nr", bodies.field("receiptnr").asString());
        sharing.open();
        bool problem = false;
        QString tags;
        for (; !sharing.eof(); sharing.next()) {
            // The result holds the body's own row too, which must not make a problem by itself. If
            // bodies 40 and 57 share number 1234, the row of 57 raises the problem for 40, and the
            // line lists both tags. When both are recent, each gets such a line.
            if (sharing.field("tranid").asInt64() != own && SharedNumber(sharing.field("receiptnr").asString()))
                problem = true;
            tags += comma + data::ReportValue(sharing.field("bodytag").asString());
        }
        sharing.close();
        if (problem)
            file.line(data::ReportValue(QStringLiteral("Receipt Problem : ") + bodies.field("receiptnr").asString())
                      + tags);
        run.repaint();
    }
    bodies.close();
    file.close();
}

} // namespace reports
