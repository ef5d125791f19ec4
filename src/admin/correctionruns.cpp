/*
 * Holds three separate runs on receipts and members. The first lists receipts paid beyond October
 * 2017 with the part of each that belongs after September, the second copies a pay point file with
 * the member's age added to each line, and the third moves members whose newest receipts are all
 * manual to the pensioners' branch. Only the third changes the database, one AdminRun::Change for
 * each member moved. The arithmetic and the decisions sit in small functions without database
 * access, which the runs call for each row.
 */
#include "admin/correctionruns.h"

#include "admin/adminrun.h"
#include "admin/bordereau.h"
#include "admin/systemadminscreen.h"
#include "admin/tasknotefile.h"
#include "data/codegroup.h"
#include "data/query.h"
#include "data/reportfile.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/wholenumber.h"

#include <QFile>

namespace admin {

namespace correction {

// The receipts reported: taken before October 2017, paying beyond its second
// day, among the newer rows of the table.
const QDateTime PaidBefore(QDate(2017, 10, 1), QTime(1, 0)), PaidBeyond(QDate(2017, 10, 2), QTime(1, 0));
// An exclusive bound on `tranid`: row 1800000 itself is not reported.
constexpr qint64 ReceiptsAfter = 1800000;
const QDate OctoberStart(2017, 10, 1);

// The members looked at: a receipt described "Man..." since this day.
const QDateTime ManualSince(QDate(2015, 11, 1), QTime(0, 0));
// Serves both as the LIMIT of the query for the newest receipts and as the bound in PaysByHand, so
// the two always agree.
constexpr int NewestLookedAt = 3;

} // namespace correction

// Counts the whole months from 1 October to the paid-until date, adds one for October itself,
// multiplies by the premium and caps the result at the amount. With amount 600, premium 100 and
// paid until 31 December 2017, 91 days give 91 * 16 / 487 = 2 months, so 3 * 100 = 300 falls after
// September.
qint64 PaidAheadAfterSeptember(qint64 amount, qint64 premium, const QDate& paidUntil)
{
    // With no premium the amount stands in for it, the quotient below becomes 1 and the whole
    // amount is returned. The division drops the remainder, so 199 against a premium of 100 also
    // counts as one premium and is returned whole.
    if (premium == 0)
        premium = amount;
    // Nothing to divide by (an amount of "00"): the whole amount, which is nothing.
    if (premium == 0 || amount / premium == 1)
        return amount;
    // Whole days (the paid-until date is a day, counted from midnight) over
    // 30.4375 = 487 / 16, truncated: exact in whole numbers.
    const qint64 months = correction::OctoberStart.daysTo(paidUntil) * 16 / 487;
    const qint64 after = (months + 1) * premium;
    return amount < after ? amount : after;
}

// Reads the receipts with one query, writes a line for each and ends with the total. It changes no
// records.
void RunPaidAhead(AdminRun& run)
{
    using namespace correction;
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    const shell::FormatSettings& format = form.login.aformat;
    const BordereauCodes methods(data::LoadCodeGroup(db, {3}, data::CodeOrder::TableOrder), 3);

    data::ReportFile file(form.paths(), QString::fromLatin1(PaidAheadFile), data::ReportFile::Replace);
    file.line(QString::fromLatin1(PaidAheadHeading));

    // One read: each receipt with its member's payment method (the member's
    // first record) and whether a reversal carries its number.
    data::Query receipts(db, QStringLiteral(
        "SELECT k.LIDNO, k.KWITNO, k.DATUM, k.BEDRAG, k.Premium, k.Bettot, "
        "(SELECT l.betmet FROM lededata l WHERE l.lidno = k.LIDNO ORDER BY l.tranid LIMIT 1) AS method, "
        "EXISTS (SELECT 1 FROM lidkwit r WHERE r.KWITNO = k.KWITNO AND r.DESCR LIKE :reversal) AS reversed "
        "FROM lidkwit k WHERE k.DATUM < :before AND k.Bettot > :beyond AND k.tranid > :after "
        "ORDER BY k.LIDNO, k.tranid"));
    // The pattern marks a receipt as reversed when any receipt with the same number has a
    // description starting with a minus sign.
    receipts.bind("reversal", "-%").bind("before", PaidBefore).bind("beyond", PaidBeyond).bind("after", ReceiptsAfter);
    receipts.open();
    qint64 total = 0;
    for (; !receipts.eof(); receipts.next()) {
        const QString lidno = receipts.field("LIDNO").asString(), kwitno = receipts.field("KWITNO").asString();
        const QString amountText = receipts.field("BEDRAG").asString();
        run.at(QStringLiteral("receipt %1 of member %2").arg(kwitno, lidno));
        run.screen.Edit6.setText(lidno);
        run.step();
        // Only the exact text "0" is skipped. An amount of "00" goes on and gets a line with 0
        // after September.
        if (amountText == QLatin1String("0"))
            continue;
        const qint64 amount = ui::wholeNumber(amountText);
        const qint64 premium = ui::wholeNumber(receipts.field("Premium").asString());
        const QDate paidUntil = receipts.field("Bettot").asDate();
        const qint64 after = PaidAheadAfterSeptember(amount, premium, paidUntil);
        // No member record: no code, an empty field.
        const QString method = methods.find(receipts.field("method").asString()).value_or(QString());
        // Adds the same figure that the line shows, so the closing total equals the sum of that
        // column.
        total += after;
        file.line(data::ReportJoin({lidno, kwitno, format.dateTimeText(receipts.field("DATUM")),
                                    amountText, format.dateText(paidUntil), QString::number(after), method,
                                    receipts.field("reversed").asInt() ? QStringLiteral("Y") : QString()}));
    }
    run.at({});
    file.line(QStringLiteral("Total , ") + QString::number(total));
    file.close();
}

// Multiplies before dividing so that no fraction is lost. After 365 days 1460 / 1461 gives 0,
// after 366 days 1464 / 1461 gives 1, so following a 365-day year the age rises the day after the
// birthday.
int AgeInYears(const QDate& born, const QDate& today)
{
    // 365.25 days a year: four years are 1461 days, so whole numbers divide exactly.
    return int(born.daysTo(today) * 4 / 1461);
}

// "6001234,ABC" gives "06001234". Longer numbers are not cut and blanks are not trimmed; a line
// without a comma has no member.
std::optional<QString> PayPointMember(const QString& line)
{
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    return line.left(comma).rightJustified(8, QLatin1Char('0'));
}

// Reads the whole input before the output is opened, so a missing folder or unreadable file leaves
// an earlier output as it was.
void RunAddAge(AdminRun& run)
{
    using namespace correction;
    shell::TForm1& form = run.form;
    const platform::Paths& paths = form.paths();
    // The folder test below drops the last character, so PayPointFolder must end with a separator.
    const QString folder = QString::fromLatin1(PayPointFolder), input = QString::fromLatin1(PayPointFile);
    // The folder is the operator's to make: a missing one is named, and nothing is written.
    if (!paths.exists(folder.chopped(1)))
        throw platform::FileError(folder, QStringLiteral("Folder not found"));
    QFile in(paths.toLocal(input));
    if (!in.open(QIODevice::ReadOnly))
        throw platform::FileError(input, QStringLiteral("Cannot read file"), in.errorString());
    const QByteArray bytes = in.readAll();
    in.close();

    const QDate today = form.desktop().clock().now().date();
    data::Query member(form.db(),
                       QStringLiteral("SELECT gebdat FROM lededata WHERE lidno = :lidno ORDER BY tranid LIMIT 1"));
    data::ReportFile out(paths, QString::fromLatin1(PayPointAgesFile), data::ReportFile::Replace);
    const QList<QByteArray> lines = TextFileLines(bytes);
    // Starts at 1: the first line is neither looked up nor copied, so the output begins with the
    // input's second line.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The line is copied byte for byte; its number read in the workstations' code page.
        const std::optional<QString> lidno = PayPointMember(data::FromWindows1252(lines[i]));
        // Stays empty when the line has no comma, the member is not found or no birth date is
        // stored. The line is still written, with nothing after its added comma.
        QString age;
        if (lidno) {
            run.screen.Edit6.setText(*lidno);
            member.bind("lidno", *lidno).open();
            if (!member.eof() && !member.field("gebdat").asString().isEmpty())
                age = QString::number(AgeInYears(member.field("gebdat").asDate(), today));
        }
        out.lineBytes(lines[i] + ',' + age.toLatin1());
        run.step();
    }
    out.close();
}

// True when each of the newest descriptions, up to three, starts with "man" in any case. Fewer
// than three are judged on what there is, and an empty list passes, so the caller must supply
// members known to have receipts.
bool PaysByHand(const QStringList& newestDescriptions)
{
    for (qsizetype i = 0; i < newestDescriptions.size() && i < correction::NewestLookedAt; ++i)
        if (newestDescriptions[i].size() < 3 || newestDescriptions[i].left(3).toUpper() != QLatin1String("MAN"))
            return false;
    return true;
}

// Finds candidates by any manual receipt since the start date, then lets PaysByHand decide on the
// newest ones. One later receipt of another kind is enough to leave the member alone.
void RunFixPensionersBranch(AdminRun& run)
{
    using namespace correction;
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    const QString branch = QString::fromLatin1(PensionersBranch);

    data::Query found(db, QStringLiteral("SELECT LIDNO FROM lidkwit WHERE DESCR LIKE :manual AND DATUM > :since "
                                         "GROUP BY LIDNO ORDER BY LIDNO"));
    found.bind("manual", "Man%").bind("since", ManualSince).open();
    data::ReportFile file(form.paths(), QString::fromLatin1(PensionersMovedFile), data::ReportFile::Replace);

    data::Query newest(db,
                       QStringLiteral("SELECT DESCR FROM lidkwit WHERE LIDNO = :lidno ORDER BY tranid DESC LIMIT :n"));
    // Bound once before the loop; only the member number is bound again for each candidate.
    newest.bind("n", NewestLookedAt);
    // FOR UPDATE holds the row only within a transaction, which is why the Change below is opened
    // before this query.
    data::Query record(db, QStringLiteral("SELECT tranid, branch FROM lededata WHERE lidno = :lidno "
                                          "ORDER BY tranid LIMIT 1 FOR UPDATE"));
    data::Query move(db, QStringLiteral("UPDATE lededata SET branch = :branch WHERE tranid = :id"));
    for (; !found.eof(); found.next()) {
        const QString lidno = found.field("LIDNO").asString();
        run.at(QStringLiteral("member %1").arg(lidno));
        run.screen.Edit6.setText(lidno);
        run.step();
        QStringList descriptions;
        for (newest.bind("lidno", lidno).open(); !newest.eof(); newest.next())
            descriptions << newest.field("DESCR").asString();
        if (!PaysByHand(descriptions))
            continue;
        // Opened only for a member who qualifies. The two `continue` exits below leave it
        // uncommitted with nothing written.
        AdminRun::Change change(run);
        record.bind("lidno", lidno).open();
        if (record.eof())
            continue;
        // Read under the lock, so the former branch that is recorded is the one being overwritten.
        // A member already in the branch is passed over, so repeating the run neither moves nor
        // lists them again.
        const QString former = record.field("branch").asString();
        if (former == branch)
            continue;
        const qint64 id = record.field("tranid").asInt64();
        // Updates by `tranid`, so only the member's first record moves; any other record with the
        // same number keeps its branch.
        move.bind("branch", branch).bind("id", id).execSql();
        change.record(QStringLiteral("lededata"), id, QStringLiteral("branch"), former, branch);
        change.commit();
        // Listed once moved: the list names exactly the members the record does.
        file.line(data::ReportJoin({lidno, former}));
    }
    run.at({});
    file.close();
}

void SystemAdminScreen::Button724Click()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    AdminRun::execute(m_form, *this, QStringLiteral("Paid Ahead 10"), [](AdminRun& run) { RunPaidAhead(run); });
}

void SystemAdminScreen::Button725Click()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    AdminRun::execute(m_form, *this, QStringLiteral("add age"), [](AdminRun& run) { RunAddAge(run); });
}

void SystemAdminScreen::Button659Click()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    AdminRun::execute(m_form, *this, QStringLiteral("Fix Pens Branch"),
                      [](AdminRun& run) { RunFixPensionersBranch(run); });
}

} // namespace admin
