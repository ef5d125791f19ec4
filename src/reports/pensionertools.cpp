/*
 * Turns lists prepared for the pensioners, or in one case a database query, into result files, and
 * along the way marks notes, moves start dates or inserts receipts. The five list runs share one
 * path: ReadListLines loads the whole list, ListField cuts out the member number by position, the
 * database is searched by that number, and a RunFile takes the output lines. Positions differ
 * between the runs, so a change in one list's layout concerns its own run. Updates of existing
 * rows repeat their test in the SQL, because other workstations may change the same rows
 * meanwhile.
 */
#include "reports/pensionertools.h"

#include "data/query.h"
#include "data/reportfile.h"
#include "data/transaction.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "receipts/moneytables.h"
#include "reports/pensiondeduction.h"
#include "reports/reportformats.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <QFile>

#include <cmath>

namespace reports {

namespace {

/** The pauses of the tools, a second each. */
constexpr int ToolPauseMs = 1000;
/** The group of `generics` holding the plans. */
constexpr int PlanGroup = 33;

// Joins folder and name as they stand, so the separator has to be part of PensionFolder or of the
// name.
QString TempFile(const char* name)
{
    return QString::fromLatin1(PensionFolder) + QLatin1String(name);
}

/** The member's row with the plan's English description as `tipe`; eof when no member has the number. */
void OpenMember(data::Query& q, const QString& columns, const QString& memberNumber)
{
    // The column list is pasted into the statement, so it has to be fixed text of the caller; the
    // number and the plan group are bound. Where several rows carry one member number, the row
    // with the lowest tranid is read.
    q.setSql(QStringLiteral("SELECT %1, %2 AS tipe FROM lededata l WHERE l.lidno = :l ORDER BY l.tranid LIMIT 1")
                 .arg(columns, CodeDescriptionSql(QStringLiteral("g"), QStringLiteral("l.lidtipe"))));
    q.bind("g", PlanGroup);
    q.bind("l", memberNumber);
    q.open();
}

/** The pension notes' patterns, matched as the server matches them (any letter case). */
void BindPensionPatterns(data::Query& q)
{
    // Both patterns are anchored at the start of the text, so a note that already reads "Failed
    // AUTH..." no longer matches. MarkPensionNotes relies on this to mark a note once.
    q.bind("auth", QStringLiteral("AUTH%"));
    q.bind("pens", QStringLiteral("PENS%"));
}

} // namespace

QStringList ReadListLines(const platform::Paths& paths, const QString& windowsName)
{
    QFile file(paths.toLocal(windowsName));
    if (!file.open(QIODevice::ReadOnly))
        throw platform::FileError(windowsName, QStringLiteral("Cannot open file"), file.errorString());
    // Two lines ending in CR LF split at LF into two texts with a CR and an empty third; the third
    // is dropped and the loop below takes off the CRs. An empty file gives an empty list. A blank
    // line inside the file stays as an empty string, so the runs still count it as read.
    QStringList lines = data::FromWindows1252(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // after the last line's ending
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

// Turns the inclusive range counted from 1 into a start and a length: 2 to 9 becomes mid(1, 8),
// eight characters. A line that ends before `from` gives an empty string, not an error.
QString ListField(const QString& line, int from, int to)
{
    return line.mid(from - 1, to < 0 ? -1 : to - from + 1);
}

QString TovanAgeText(const QDate& birth, const QDate& today)
{
    // The absolute value makes the order of the two dates irrelevant.
    const double years = std::abs(double(birth.daysTo(today))) / 365.25;
    // Sixteen characters are one digit, the point and fourteen decimals, so the cut drops the
    // exponent. 23901 days are 65.437 years, written 6.5437...e+01, and the field begins "
    // 6.5437".
    const QString field = QLatin1Char(' ') + QString::number(years, 'e', 14).left(16);
    if (years > 10) {
        // Moves the point one digit to the right, which makes up for the dropped exponent of 1: "
        // 6.543" becomes " 65.43". The digits are cut, not rounded, so 65.437 still reads 65.43.
        const QChar picked[] = {field[0], field[1], field[3], field[2], field[4], field[5]};
        return QString(picked, 6);
    }
    return field.left(6);
}

// Walks the matching notes in key order and updates each by its key. The count comes from the rows
// the update changed, not from the rows read, so a note that stopped matching between the two is
// left out of it.
int MarkPensionNotes(data::Connection& db, const QString& memberNumber)
{
    data::Query notes(db, QStringLiteral("SELECT Tranid FROM tblcomments WHERE LidNo = :l "
                                         "AND (TranDescr LIKE :auth OR TranDescr LIKE :pens) ORDER BY Tranid"));
    notes.bind("l", memberNumber);
    BindPensionPatterns(notes);
    notes.open();
    // The test again in the update: a note marked meanwhile by another workstation stays as it is.
    data::Query mark(db, QStringLiteral("UPDATE tblcomments SET TranDescr = CONCAT(:failed, TranDescr) "
                                        "WHERE Tranid = :t AND (TranDescr LIKE :auth OR TranDescr LIKE :pens)"));
    // The prefix and the patterns are the same for each note and are bound once; the loop changes
    // the key alone.
    mark.bind("failed", QStringLiteral("Failed "));
    BindPensionPatterns(mark);
    int marked = 0;
    for (; !notes.eof(); notes.next()) {
        mark.bind("t", notes.field("Tranid").asInt64());
        if (mark.execSql() > 0)
            ++marked;
    }
    return marked;
}

bool AddFailedPensionerNote(data::Connection& db, const QString& memberNumber, const QString& operatorName)
{
    // Set anew by each run of the block, so after a refusal the result is that of the run that
    // went through.
    bool added = false;
    // The insert's own read locks the member's notes: a second workstation
    // waits, or is refused and runs again, and then finds the note.
    data::RunRefusedAgain(db, [&] {
        data::Transaction t(db);
        data::Query insert(db, QStringLiteral(
                                   "INSERT INTO tblcomments (LidNo, TranDate, TranDescr, TranUserID, datemod) "
                                   "SELECT :l, CURRENT_TIMESTAMP, :text, :u, CURRENT_TIMESTAMP FROM DUAL "
                                   "WHERE NOT EXISTS (SELECT 1 FROM tblcomments c WHERE c.LidNo = :l "
                                   "AND c.TranDescr LIKE :failed)"));
        insert.bind("l", memberNumber);
        insert.bind("text", QStringLiteral("Failed Pensioner"));
        // Wider than the text being inserted: it also finds the "Failed AUTH..." and "Failed
        // PENS..." notes that MarkPensionNotes leaves behind, so a member with one of those gets
        // no further note.
        insert.bind("failed", QStringLiteral("Failed%"));
        insert.bind("u", operatorName);
        added = insert.execSql() > 0;
        t.commit();
    });
    return added;
}

// The query fetches all members of the four branches with two flags for their notes, and the loop
// does the filtering. Members it skips therefore still count as read and towards the pauses.
void ListPensionersWithoutNote(ReportRun& run)
{
    shell::TForm1& form = run.form;
    RunFile file(run, QLatin1String(data::ReportsFolder) + QStringLiteral("Pens_Check.csv"));
    file.line(QStringLiteral("Member No. , Branch , Surname , Initials, Status"));
    data::Query members(form.db(),
                        QStringLiteral("SELECT l.lidno, l.branch, l.sur, l.ini, l.status, "
                                       "EXISTS (SELECT 1 FROM tblcomments c WHERE c.LidNo = l.lidno AND "
                                       "(c.TranDescr LIKE :pens OR c.TranDescr LIKE :auth)) AS pens, "
                                       "EXISTS (SELECT 1 FROM tblcomments c WHERE c.LidNo = l.lidno AND "
                                       "c.TranDescr LIKE :failed) AS failed "
                                       "FROM lededata l WHERE l.branch IN (:b0, :b1, :b2, :b3) ORDER BY l.tranid"));
    // Fills :b0 to :b3. The 4 here, the IN list and PensionerBranches have to change together.
    for (int i = 0; i < 4; ++i)
        members.bind(QStringLiteral("b%1").arg(i), QString::fromLatin1(PensionerBranches[i]));
    BindPensionPatterns(members);
    members.bind("failed", QStringLiteral("Failed%"));
    members.open();
    const QString sep = QStringLiteral(" , ");
    for (int row = 1; !members.eof(); members.next(), ++row) {
        run.countRead();
        // Rows count from 1, so the pauses fall on rows 101, 202 and so on.
        if (row % 101 == 0)
            run.pause(ToolPauseMs);
        const QString status = members.field("status").asString();
        if (members.field("pens").asInt() != 0 || members.field("failed").asInt() != 0)
            continue;
        // The codes that PostStatusWord words as Active, Re-Joined and Suspended; cancelled and
        // deceased members are passed over.
        if (status != QLatin1String("3") && status != QLatin1String("8") && status != QLatin1String("9"))
            continue;
        file.line(data::ReportValue(members.field("lidno").asString()) + sep
                  + data::ReportValue(members.field("branch").asString()) + sep
                  + data::ReportValue(members.field("sur").asString()) + sep
                  + data::ReportValue(members.field("ini").asString()) + sep + status);
    }
    members.close();
    file.close();
}

// Handles each line in two steps whose order matters: existing pension notes are marked first, and
// a new note is considered afterwards. A note marked in the first step counts as a failed note in
// the second, so the member does not get both.
void MarkFailedPensioners(ReportRun& run)
{
    shell::TForm1& form = run.form;
    RunFile log(run, QStringLiteral("c:\\read_pens_fail.csv"));
    const QStringList lines = ReadListLines(form.paths(), QStringLiteral("c:\\fix_pens_now_fail.csv"));
    run.setReadTotal(lines.size());
    for (const QString& line : lines) {
        run.countRead();
        // Position 1 is skipped; the number is the eight characters after it.
        const QString member = ListField(line, 2, 9);
        // Writes one log line for each note marked: two marked notes give two "Update : " lines,
        // none gives no line.
        for (int marked = MarkPensionNotes(form.db(), member); marked > 0; --marked)
            log.line(data::ReportValue(QStringLiteral("Update : ") + member));
        // The prefix is tested first, so for other numbers the insert is not tried at all.
        if (member.startsWith(QLatin1String("06")) && AddFailedPensionerNote(form.db(), member, form.login.UserName))
            log.line(data::ReportValue(member));
        run.repaint();
    }
    log.close();
}

// Combines each list line with its member: number, identity field and plan come from the database,
// while the text at positions 11 to 15 is passed on from the list. A number without a member gives
// no output line.
void ListPolicyTypes(ReportRun& run)
{
    shell::TForm1& form = run.form;
    const QStringList lines = ReadListLines(form.paths(), TempFile("pol_tipe.csv"));
    RunFile file(run, TempFile("sendme.csv"));
    run.setReadTotal(lines.size());
    data::Query member(form.db());
    for (const QString& line : lines) {
        run.countRead();
        OpenMember(member, QStringLiteral("l.lidno, l.idno"), ListField(line, 2, 9));
        if (member.eof())
            continue;
        // The file goes to the paymaster, whose format knows no quoting.
        file.line(data::PeerValue(member.field("lidno").asString()) + QLatin1Char(',')
                  + data::PeerValue(member.field("idno").asString()) + QStringLiteral(" , ")
                  + data::PeerValue(ListField(line, 11, 15)) + QLatin1Char(',')
                  + data::PeerValue(member.field("tipe").asString()));
        member.close();
    }
    file.close();
}

// Looks at each listed member's first date, moves it when it lies before 2006 and writes a line
// for each member handled so. Members with a later date stay out of the result file.
void FixPensionStartDates(ReportRun& run)
{
    shell::TForm1& form = run.form;
    const QStringList lines = ReadListLines(form.paths(), TempFile("pens.txt"));
    RunFile file(run, TempFile("New.csv"));
    run.setReadTotal(lines.size());
    const shell::FormatSettings& format = form.login.aformat;
    data::Query member(form.db());
    // Only a date still before 2006 is moved, whoever fixed it meanwhile.
    data::Query fix(form.db(), QStringLiteral("UPDATE lededata SET firstdate = :d WHERE lidno = :l "
                                              "AND (firstdate IS NULL OR firstdate < :limit)"));
    const QString sep = QStringLiteral(" , ");
    int counter = 3;
    for (const QString& line : lines) {
        run.countRead();
        const QString number = ListField(line, 2, 9);
        run.repaint();
        OpenMember(member, QStringLiteral("l.Lidno, l.idno, l.firstdate, l.initialpayment, l.lidtipe, l.joindat"),
                   number);
        if (member.eof())
            continue;
        run.repaint();
        // Decides by year, in step with the update's limit of 1 January 2006: 31 December 2005 is
        // moved, 1 January 2006 stays.
        const bool toFix = member.field("firstdate").asDate().year() < 2006;
        // Counts found members, starting from 3: the first pause falls on the 58th (3 + 58 = 61),
        // the next 61 members later.
        if (++counter % 61 == 0)
            run.pause(ToolPauseMs);
        if (!toFix)
            continue;
        fix.bind("d", QDate(2010, 1, 1));
        fix.bind("l", number);
        // The statement names NULL beside this limit because a comparison with NULL is not true in
        // SQL, and a row without a date would otherwise be missed.
        fix.bind("limit", QDate(2006, 1, 1));
        fix.execSql();
        file.line(data::ReportValue(member.field("Lidno").asString()) + sep
                  + data::ReportValue(member.field("idno").asString()) + sep
                  + data::ReportValue(member.field("initialpayment").asString()) + sep
                  + ReportDate(format, member.field("joindat").asDate()) + sep + QStringLiteral("2009/02/01") + sep
                  + data::ReportValue(member.field("lidtipe").asString()));
        run.repaint();
    }
    file.close();
}

void ListTovanMembers(ReportRun& run)
{
    shell::TForm1& form = run.form;
    const QStringList lines = ReadListLines(form.paths(), TempFile("tovan.csv"));
    RunFile file(run, TempFile("tov_Out.Csv"));
    file.line(QStringLiteral("Ini , Surname, IdNo , Memb No, Memb Type, No Depen, Payment Rec , StatusDate, Age"));
    run.setReadTotal(lines.size());
    const shell::FormatSettings& format = form.login.aformat;
    // Taken once, so ages and the dependants' year limit agree over the whole run, even past
    // midnight.
    const QDate today = form.desktop().clock().now().date();
    data::Query member(form.db());
    data::Query dependants(form.db(), QStringLiteral("SELECT COUNT(*) AS n FROM afhank WHERE Lidno = :l "
                                                     "AND COALESCE(YEAR(Joindate), 1899) <= :year "
                                                     "AND UPPER(status) IN (:active, :rejoined)"));
    // A dependant without a join date is treated as joined in 1899 and so passes the year test;
    // one joining in a later year than today's does not. The status is put in upper case first,
    // hence these spellings.
    dependants.bind("active", QStringLiteral("ACTIVE"));
    dependants.bind("rejoined", QStringLiteral("RE-JOINED"));
    const QString sep = QStringLiteral(" , ");
    int counter = 1;
    for (const QString& line : lines) {
        run.countRead();
        run.repaint();
        if (++counter % 51 == 0)
            run.pause(ToolPauseMs);
        const QString number = ListField(line, 2, 9);
        // The payment is taken from the list, three characters at positions 11 to 13, and is
        // written out unchanged.
        const QString amount = ListField(line, 11, 13);
        run.keepAwake();
        run.repaint();
        OpenMember(member, QStringLiteral("l.lidno, l.idno, l.ini, l.sur, l.gebdat, l.joindat, l.datadr"), number);
        if (member.eof())
            continue;
        dependants.bind("l", number);
        dependants.bind("year", today.year());
        dependants.open();
        // COUNT without grouping gives one row even when nothing matches, so no eof test is needed
        // and a member without dependants gets 0.
        const int count = dependants.field("n").asInt();
        dependants.close();
        file.line(data::ReportValue(member.field("ini").asString()) + sep
                  + data::ReportValue(member.field("sur").asString()) + sep
                  + data::ReportValue(member.field("idno").asString()) + sep
                  + data::ReportValue(member.field("lidno").asString()) + sep
                  + data::ReportValue(member.field("tipe").asString()) + sep + QString::number(count) + sep
                  + data::ReportValue(amount)
                  + sep + ReportDate(format, member.field("datadr").asDate()) + sep
                  + TovanAgeText(member.field("gebdat").asDate(), today));
        member.close();
    }
    file.close();
}

// Logs each line of the paymaster's list, then inserts a receipt for the member it names. Lines
// are independent of each other, so a number listed twice gets two receipts.
void RecordFailedDeductions(ReportRun& run)
{
    shell::TForm1& form = run.form;
    RunFile log(run, TempFile("fail_2.txt"));
    const QStringList lines = ReadListLines(form.paths(), TempFile("fail_imp.csv"));
    run.setReadTotal(lines.size());
    const QDate today = form.desktop().clock().now().date();
    data::Query member(form.db(),
                       QStringLiteral("SELECT bettot FROM lededata WHERE lidno = :l ORDER BY tranid LIMIT 1"));
    // One receipt a line, whatever another workstation records beside it.
    data::Query receipt = receipts::NoMoneyStatement(
        form.db(), receipts::NoMoney::NoAmount,
        QStringLiteral("INSERT INTO lidkwit (BEDRAG, BETMET, Bettot, DATUM, DESCR, KWITNO, LIDNO, `Operator`, datemod) "
                       "VALUES (:amount, :method, :bettot, :today, :descr, :kwitno, :l, :op, CURRENT_TIMESTAMP)"));
    // Amount, method and receipt number are the same on each receipt and are bound once. Method 10
    // is the code PostPaymentWord words as "Pensioners" for a member's `betmet`.
    receipt.bind("amount", QStringLiteral("0"));
    receipt.bind("method", QStringLiteral("10"));
    receipt.bind("kwitno", QStringLiteral("000000"));
    int counter = 2;
    for (const QString& line : lines) {
        run.countRead();
        if (++counter % 93 == 0)
            run.pause(ToolPauseMs);
        // This list starts with the number at position 1, not 2. Position 9 is skipped and the
        // reason runs to the end: "06001234,No funds" gives "06001234" and "No funds".
        const QString number = ListField(line, 1, 8);
        const QString reason = ListField(line, 10);
        // Logged before the member is looked up, so a number nobody has still appears in the log
        // though it gets no receipt.
        log.line(data::ReportValue(number + QLatin1Char('_') + reason));
        member.bind("l", number);
        member.open();
        if (member.eof())
            continue;
        // The receipt repeats the member's `bettot` unchanged. A null is bound as null, so that
        // the receipt does not show a date the member never had.
        const data::Field paidUntil = member.field("bettot");
        if (paidUntil.isNull())
            receipt.bindNull("bettot");
        else
            receipt.bind("bettot", paidUntil.asDate());
        member.close();
        receipt.bind("today", today);
        receipt.bind("descr", QStringLiteral("CPS : ") + reason);
        receipt.bind("l", number);
        receipt.bind("op", form.login.UserName);
        receipt.execSql();
    }
    log.close();
}

} // namespace reports
