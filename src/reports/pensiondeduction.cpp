#include "reports/pensiondeduction.h"

#include "data/query.h"
#include "data/reportfile.h"
#include "platform/editionsettings.h"
#include "platform/oneline.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/wholenumber.h"

#include <QSet>

#include <stdexcept>

namespace reports {

namespace {

/** The institution codes are read by position: exactly this long. */
constexpr qsizetype PensionCodeLength = 7;
constexpr qsizetype PensionMemberLength = 8;
constexpr qsizetype PensionIdLength = 13;
constexpr int PensionPauseMs = 1000;

/** Stored start dates before this year are taken as none. */
constexpr int PensionFirstKeptYear = 2007;

QString PensionDay(const QDate& day)
{
    return day.toString(QStringLiteral("yyyyMMdd"));
}

QString PensionZeroFilled(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

/** A member row as both passes read it. */
struct Pensioner
{
    QString memberNumber, status, paymentMethod, premium, idNumber, surname, initials;
    QDate firstDate;
};

const QString PensionerColumns = QStringLiteral("lidno, `status`, betmet, initialpayment, firstdate, idno, sur, ini");

Pensioner ReadPensioner(const data::Query& q)
{
    return {q.field("lidno").asString(), q.field("status").asString(),        q.field("betmet").asString(),
            q.field("initialpayment").asString(), q.field("idno").asString(), q.field("sur").asString(),
            q.field("ini").asString(),           q.field("firstdate").asDate()};
}

/** In force for the paymaster: status 3, 8 or 9 read as a whole number (other text is none of them). */
bool DeductedStatus(const QString& status)
{
    bool ok = false;
    const int code = status.trimmed().toInt(&ok);
    return ok && (code == 3 || code == 8 || code == 9);
}

/** One run over the pensioners: the four files, the counts and the members already given a record. */
class PensionWriter
{
public:
    PensionWriter(ReportRun& run, PensionRun kind, const QString& code)
        : m_run(run)
        , m_db(run.form.db())
        , m_exporting(kind == PensionRun::Export)
        , m_today(run.form.desktop().clock().now().date())
        , m_out(run, QString::fromLatin1(PensionFolder) + QStringLiteral("Pens_Out.Txt"))
        , m_failed(run.form.paths(), QString::fromLatin1(PensionFolder) + QStringLiteral("Pens_Failed.Txt"))
        , m_new(run.form.paths(), QString::fromLatin1(PensionFolder) + QStringLiteral("Pens_New.Txt"))
        , m_errors(run.form.paths(), QString::fromLatin1(PensionFolder) + QStringLiteral("pen_err.Txt"))
    {
        for (const data::ReportFile* f : {&m_failed, &m_new, &m_errors})
            m_run.wrote(f->windowsName());
        m_out.line(PensionHeaderRecord(code, m_today));
        m_run.repaint();
    }

    void firstPass()
    {
        data::Query notes(m_db, QStringLiteral("SELECT LidNo FROM tblcomments WHERE (TranDescr LIKE :auth OR TranDescr "
                                               "LIKE :pens) AND LidNo < :below ORDER BY LidNo"));
        notes.bind("auth", "Auth%").bind("pens", "Pens%").bind("below", "5000000");
        notes.open();
        data::Query member(m_db, QStringLiteral("SELECT %1 FROM lededata WHERE lidno = :lidno ORDER BY tranid LIMIT 1")
                                     .arg(PensionerColumns));
        for (; !notes.eof(); notes.next()) {
            if (m_pauses.noteStarts())
                m_run.pause(PensionPauseMs);
            m_run.countRead();
            member.bind("lidno", notes.field("LidNo").asString());
            member.open();
            if (member.eof())
                continue;
            const Pensioner p = ReadPensioner(member);
            if (!DeductedStatus(p.status) || !firstRecordOf(p))
                continue;
            const std::optional<int> read = centsOf(p);
            if (!read)
                continue;
            const int cents = *read;
            if (cents > PensionLimitCents) {
                // Failed without touching the member: the start it would get.
                m_failed.line(PensionFailedRecord(lineOf(p, cents, KeptPensionStart(p.firstDate).value_or(NewPensionStart(m_today)))));
                continue;
            }
            if (p.paymentMethod != QLatin1String("1"))
                m_errors.line(data::ReportJoin({p.memberNumber, p.paymentMethod}, u" , "));
            deducted(lineOf(p, cents, startOf(p)), cents);
        }
    }

    void secondPass()
    {
        data::Query rows(m_db, QStringLiteral("SELECT %1 FROM lededata WHERE lidno > :above AND betmet = :pension "
                                              "ORDER BY lidno")
                                   .arg(PensionerColumns));
        rows.bind("above", "05000000").bind("pension", "10");
        rows.open();
        data::Query failedNote(m_db, QStringLiteral("SELECT Tranid FROM tblcomments WHERE LidNo = :lidno AND TranDescr "
                                                    "LIKE :failed LIMIT 1"));
        failedNote.bind("failed", "Failed%");
        for (; !rows.eof(); rows.next()) {
            if (m_pauses.step())
                m_run.pause(PensionPauseMs);
            m_run.countRead();
            const Pensioner p = ReadPensioner(rows);
            if (!DeductedStatus(p.status) || !firstRecordOf(p))
                continue;
            // Here the start date is stored before the amount is tested.
            const QDate start = startOf(p);
            const std::optional<int> read = centsOf(p);
            if (!read)
                continue;
            const int cents = *read;
            if (cents > PensionLimitCents) {
                m_failed.line(PensionFailedRecord(lineOf(p, cents, start)));
                continue;
            }
            if (m_pauses.step())
                m_run.pause(PensionPauseMs);
            failedNote.bind("lidno", p.memberNumber);
            failedNote.open();
            if (!failedNote.eof())
                continue;
            deducted(lineOf(p, cents, start), cents);
        }
    }

    void finish()
    {
        if (m_exporting)
            m_out.line(PensionTrailerRecord(m_total, m_count));
        m_out.close();
        m_failed.close();
        m_new.close();
        m_errors.close();
    }

private:
    /**
     * Whether the member gets its record here: each record is one more
     * deduction from the pension, so a member of both passes or of several
     * notes gets one a run. A member whose number or ID would shift the
     * fields after it gets none, and a line in the error list.
     */
    bool firstRecordOf(const Pensioner& p)
    {
        if (m_done.contains(p.memberNumber))
            return false;
        m_done.insert(p.memberNumber);
        if (FitsPensionRecord(p.memberNumber, p.idNumber))
            return true;
        m_errors.line(data::ReportJoin({p.memberNumber, QStringLiteral("record width")}, u" , "));
        return false;
    }

    /**
     * The member's deduction in cents; a premium that is no whole number
     * ends the run (the files are not to be used). A negative one gets no
     * record, where it would write "00-1000" in the seven digits the
     * paymaster reads, and a line in the error list instead.
     */
    std::optional<int> centsOf(const Pensioner& p)
    {
        const int cents = PensionCents(p.premium);
        if (cents >= 0)
            return cents;
        m_errors.line(
            data::ReportJoin({p.memberNumber, QStringLiteral("negative premium ") + p.premium.trimmed()}, u" , "));
        return std::nullopt;
    }

    /** The member's start date; a missing one is formed, stored by the export, and listed as new. */
    QDate startOf(const Pensioner& p)
    {
        if (const std::optional<QDate> kept = KeptPensionStart(p.firstDate))
            return *kept;
        if (m_pauses.step())
            m_run.pause(PensionPauseMs);
        QDate start = NewPensionStart(m_today);
        bool setHere = true;
        if (m_exporting) {
            setHere = SetPensionStart(m_db, p.memberNumber, start);
            if (!setHere)
                start = storedStart(p.memberNumber).value_or(start); // another workstation was first
        }
        if (setHere)
            m_new.line(data::ReportJoin({p.memberNumber, p.idNumber, PensionDay(start)}, u" , "));
        m_run.repaint();
        return start;
    }

    std::optional<QDate> storedStart(const QString& memberNumber)
    {
        data::Query q(m_db, QStringLiteral("SELECT firstdate FROM lededata WHERE lidno = :lidno ORDER BY tranid LIMIT 1"));
        q.bind("lidno", memberNumber);
        q.open();
        return q.eof() ? std::nullopt : KeptPensionStart(q.field("firstdate").asDate());
    }

    PensionLine lineOf(const Pensioner& p, int cents, const QDate& start) const
    {
        return {p.memberNumber, p.idNumber, p.surname, p.initials, PensionAmount(cents), start};
    }

    void deducted(const PensionLine& line, int cents)
    {
        m_out.line(m_exporting ? PensionDetailRecord(line, m_today) : PensionListingLine(line));
        ++m_count;
        m_total += cents;
    }

    ReportRun& m_run;
    data::Connection& m_db;
    const bool m_exporting;
    const QDate m_today;
    RunFile m_out;
    data::ReportFile m_failed, m_new, m_errors;
    PensionPauses m_pauses;
    QSet<QString> m_done;
    int m_count = 0;
    qint64 m_total = 0;
};

} // namespace

int PensionCents(const QString& initialPayment)
{
    int rands = ui::wholeNumber(initialPayment);
    if (initialPayment.trimmed().endsWith(QLatin1Char('5')))
        rands -= 5;
    return rands * 100;
}

QString PensionAmount(int cents)
{
    return PensionZeroFilled(cents, 7);
}

namespace {

/**
 * A value of the paymaster's file made plain (data::PeerValue), each control
 * character (a tab, 0x01) a blank in its place: its length kept.
 */
QString PlainValue(const QString& value)
{
    return platform::OneLine(data::PeerValue(value));
}

/** A value of a record as the file carries it: its length the bytes the code page writes. */
QString RecordValue(const QString& value)
{
    return data::InCodePage(PlainValue(value));
}

} // namespace

QString PensionIdField(const QString& idNumber)
{
    return RecordValue(idNumber).leftJustified(PensionIdLength, QLatin1Char('0'));
}

bool FitsPensionRecord(const QString& memberNumber, const QString& idNumber)
{
    // Counted as written: a character beyond the code page is one "?" however many UTF-16 units it takes.
    return RecordValue(memberNumber).size() == PensionMemberLength && RecordValue(idNumber).size() <= PensionIdLength;
}

std::optional<QDate> KeptPensionStart(const QDate& firstDate)
{
    if (!firstDate.isValid() || firstDate.year() < PensionFirstKeptYear)
        return std::nullopt;
    return QDate(firstDate.year(), firstDate.month(), 1);
}

QDate NewPensionStart(const QDate& runDate)
{
    return QDate(runDate.year(), runDate.month(), 1).addMonths(1);
}

QString PensionHeaderRecord(const QString& institutionCode, const QDate& runDate)
{
    return QStringLiteral("H") + institutionCode + QStringLiteral("D8") + PensionDay(runDate)
           + QStringLiteral("VOSKARA LIFE").leftJustified(23) + QString(20, QLatin1Char(' '));
}

QString PensionDetailRecord(const PensionLine& line, const QDate& runDate)
{
    const QDate month = NewPensionStart(runDate);
    const QString member = RecordValue(line.memberNumber);
    return QStringLiteral("D") + member + PensionIdField(line.idNumber) + line.amount + PensionDay(line.start)
           + QStringLiteral("VLM   ") + month.toString(QStringLiteral("yyMM")) + member + QString(6, QLatin1Char(' '));
}

QString PensionTrailerRecord(qint64 totalCents, int count)
{
    return QStringLiteral("T") + PensionZeroFilled(totalCents, 15) + PensionZeroFilled(count, 10) + QString(15, QLatin1Char('0'))
           + QString(20, QLatin1Char(' '));
}

QString PensionFailedRecord(const PensionLine& line)
{
    return QStringLiteral("D") + RecordValue(line.memberNumber) + PensionIdField(line.idNumber) + line.amount
           + PensionDay(line.start) + QStringLiteral("0000");
}

QString PensionListingLine(const PensionLine& line)
{
    // Written after the paymaster's header, in a file with no quoting.
    return QStringList{PlainValue(line.idNumber), PlainValue(line.surname), PlainValue(line.initials),
                       PlainValue(line.memberNumber), PensionDay(line.start), line.amount.mid(3, 2)}
        .join(QLatin1Char(','));
}

bool SetPensionStart(data::Connection& db, const QString& memberNumber, const QDate& start)
{
    data::Query q(db, QStringLiteral("UPDATE lededata SET firstdate = :start WHERE lidno = :lidno "
                                     "AND (firstdate IS NULL OR firstdate < :kept)"));
    q.bind("start", start).bind("lidno", memberNumber).bind("kept", QDate(PensionFirstKeptYear, 1, 1));
    return q.execSql() > 0;
}

void WritePensionFile(ReportRun& run, PensionRun kind)
{
    const platform::EditionKey key =
        kind == PensionRun::Export ? platform::EditionKey::PensInstCode : platform::EditionKey::PensAllInstCode;
    // A shorter or longer code shifts every field of the header the paymaster reads by position.
    const QString code = run.form.settings().value(key);
    if (code.size() != PensionCodeLength)
        throw std::runtime_error(
            (platform::EditionSettings::keyName(key) + QStringLiteral(" must be 7 characters")).toStdString());
    PensionWriter writer(run, kind, code);
    writer.firstPass();
    writer.secondPass();
    writer.finish();
}

} // namespace reports
