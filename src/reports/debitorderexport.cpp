#include "reports/debitorderexport.h"

#include "data/query.h"
#include "data/reportfile.h"
#include "platform/editionsettings.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "reports/reportformats.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/wholenumber.h"

#include <QFile>

#include <stdexcept>

namespace reports {

namespace {

/** The work file: the records without the header, kept on disk after the run. */
constexpr char DebitWorkFile[] = "c:\\reports\\temp-debit.csv";

/** The additional-policy slots the export adds. */
constexpr int DebitSecondarySlots = 8;

/** A member number of an additional policy is exactly this long; other values are ignored. */
constexpr qsizetype DebitMemberNumberLength = 8;

/** The lines of the work file as it lies on the disk. */
QStringList DebitWorkLines(const platform::Paths& paths)
{
    const QString name = QString::fromLatin1(DebitWorkFile);
    QFile file(paths.toLocal(name));
    if (!file.open(QIODevice::ReadOnly))
        throw platform::FileError(name, QStringLiteral("Cannot read file"), file.errorString());
    QStringList lines = data::FromWindows1252(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // after the last line's CR LF
    return lines;
}

} // namespace

QString DebitActionDate(const QDate& day)
{
    return QStringLiteral("%1%2%3")
        .arg(day.year() - 2000, 2, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

QString DebitAccountType(const QString& accountType)
{
    const QString upper = accountType.toUpper();
    if (upper == QLatin1String("CHEQUE"))
        return QStringLiteral("1");
    if (upper == QLatin1String("SAVINGS"))
        return QStringLiteral("2");
    if (upper == QLatin1String("TRANSMISSION"))
        return QStringLiteral("3");
    return QStringLiteral("?????");
}

QString DebitHeaderRecord(const QString& userCode, int count, const QString& actionDate)
{
    return QStringLiteral("H,%1,%2,%3,%3").arg(userCode).arg(count).arg(actionDate);
}

QString DebitTransactionRecord(const DebitTransaction& t, const QString& actionDate)
{
    // Fields 11 and 12 are a single blank each; field 2 starts with one.
    // The bank's format has no quoting: a stored comma or line break would move the fields after it.
    const QString memberNumber = data::PeerValue(t.memberNumber);
    return QStringLiteral("T, ") + QString::number(t.sequence) + QLatin1Char(',') + data::PeerValue(t.branchCode)
           + QLatin1Char(',') + t.accountType + QLatin1Char(',') + data::PeerValue(t.accountNumber) + QLatin1Char(',')
           + QString::number(t.amount) + QLatin1Char(',') + actionDate + QStringLiteral(",36,") + memberNumber
           + QLatin1Char(',') + data::PeerValue(t.holder) + QStringLiteral(", , ,") + memberNumber;
}

QString DebitTrailerRecord(int count, const QString& actionDate, qint64 total)
{
    return QStringLiteral("F,%1,%2,%2,%3").arg(count).arg(actionDate).arg(total);
}

void DebitOrderExport(ReportRun& run)
{
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    run.audit(QStringLiteral("Report, Policies : debit order export "));
    // The bank refuses a file without the company's code, and a header with
    // an empty field would go out unnoticed.
    const QString userCode = form.settings().value(platform::EditionKey::BankUserCode);
    if (userCode.isEmpty())
        throw std::runtime_error("BankUserCode is not set in edition.ini");
    int count = 0;
    qint64 total = 0;

    const QDate day = run.screen.dt259.date();
    const QString actionDate = DebitActionDate(day);
    const QDate monthAgo = MonthsBefore(form.desktop().clock().now().date(), 1);

    // The bank file stays empty until the work file is complete.
    data::ReportFile bank(form.paths(),
                          data::ReportFileName(form.desktop().clock(), QStringLiteral("debir_export-"),
                                               data::Stamp::HourMinuteSecondDash));
    run.wrote(bank.windowsName());
    RunFile work(run, QString::fromLatin1(DebitWorkFile));

    data::Query policies(db, QStringLiteral("SELECT lidno, initialpayment, bettot FROM lededata "
                                            "WHERE status IN (:active, :rejoined) AND betmet = :debit ORDER BY lidno"));
    policies.bind("active", "3").bind("rejoined", "8").bind("debit", "3");
    policies.open();
    const QString dayPlain = QString::number(day.day());
    const QString dayTwoDigits = QStringLiteral("%1").arg(day.day(), 2, 10, QLatin1Char('0'));

    data::Query account(db, QStringLiteral("SELECT lidno, kere, takkode, tipe_rek, rek_no, rek_naam FROM tbldebitorder "
                                           "WHERE lidno = :lidno ORDER BY tranid LIMIT 1"));
    QString secondaryColumns;
    for (int slot = 1; slot <= DebitSecondarySlots; ++slot)
        secondaryColumns += QStringLiteral(", secpol%1").arg(slot);
    data::Query additional(db, QStringLiteral("SELECT mainpol%1 FROM extrapol WHERE mainpol = :lidno ORDER BY tranid LIMIT 1")
                                   .arg(secondaryColumns));
    data::Query premium(db, QStringLiteral("SELECT initialpayment FROM lededata WHERE lidno = :lidno ORDER BY tranid LIMIT 1"));

    for (; !policies.eof(); policies.next()) {
        run.countRead();
        const QString lidno = policies.field("lidno").asString();
        account.bind("lidno", lidno);
        account.open();
        // No row reads as an empty day, which no chosen day equals. The day
        // is compared as stored: "5 " is not the 5th.
        const QString kere = account.field("kere").asString();
        if (kere != dayPlain && kere != dayTwoDigits)
            continue;

        additional.bind("lidno", lidno);
        additional.open();
        qint64 amount = ui::wholeNumber(policies.field("initialpayment").asString());
        bool skipped = false;
        if (!additional.eof()) {
            const QString mainpol = additional.field("mainpol").asString();
            for (int slot = 1; slot <= DebitSecondarySlots; ++slot) {
                const QString secondary = additional.field(QStringLiteral("secpol%1").arg(slot)).asString();
                if (secondary.size() != DebitMemberNumberLength)
                    continue;
                // A policy listed as another's additional one is collected
                // with the lowest number of its group.
                if (secondary < mainpol)
                    skipped = true;
                premium.bind("lidno", secondary);
                premium.open();
                // A number without a policy reads as an empty premium, which fails.
                amount += ui::wholeNumber(premium.field("initialpayment").asString());
            }
        }
        if (skipped)
            continue;

        // No paid-until date reads as 30/12/1899: in arrears.
        if (policies.field("bettot").asDate() < monthAgo)
            amount *= 2;
        ++count;
        total += amount;
        DebitTransaction t;
        t.sequence = count;
        t.branchCode = account.field("takkode").asString();
        t.accountType = DebitAccountType(account.field("tipe_rek").asString());
        t.accountNumber = account.field("rek_no").asString();
        t.amount = amount;
        t.memberNumber = account.field("lidno").asString();
        t.holder = account.field("rek_naam").asString();
        work.line(DebitTransactionRecord(t, actionDate));
    }
    work.line(DebitTrailerRecord(count, actionDate, total));
    work.close();

    run.pause(2000);

    bank.line(DebitHeaderRecord(userCode, count, actionDate));
    for (const QString& line : DebitWorkLines(form.paths()))
        bank.line(line);
    bank.close();
}

} // namespace reports
