/*
 * Reads a comma-separated list and turns each usable line into a policy row in `lededata`, a
 * receipt row in `lidkwit` and a new paid-until date. RunStaffImport and RunDependantImport drive
 * the loop, while Import holds the files, dates and prepared statements for the whole run. The
 * order within a line matters: split it, take a receipt number, open the change, lock or insert
 * the policy, pay, commit, and then write the results line. The dependant import needs the "01"
 * policy of the staff member to exist already. The two button handlers read the panel and start a
 * run under one shared lock name.
 */
#include "admin/staffimports.h"

#include "admin/adminrun.h"
#include "admin/systemadminscreen.h"
#include "data/branchcounter.h"
#include "data/query.h"
#include "data/reportfile.h"
#include "members/idnumber.h"
#include "platform/paths.h"
#include "receipts/moneytables.h"
#include "receipts/paiduntil.h"
#include "receipts/paymentimport.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/hourglass.h"

#include <map>
#include <optional>
#include <set>
#include <variant>

namespace admin {

namespace staffimport {

// The pauses of the two imports: every so many lines, this long.
constexpr int StaffPauseLines = 31, DependantPauseLines = 21, DisplayPauseLines = 321;
constexpr int LinePauseMs = 1000, DisplayPauseMs = 500;

// The receipt of a staff member: a fixed amount and premium, whatever the list says.
const QString StaffAmount = QStringLiteral("9");
const QString ImportedPayment = QStringLiteral("Imported Payment");

/** The prefixes of the dependants' numbers that are searched by name: every two-digit one after the staff member's. */
constexpr int FirstDependant = 2, LastSearched = 99;

// Two digits up to 99: 2 gives "02" and 99 gives "99". From 100 on the text has three characters,
// which lockDependant() relies on once the two-digit prefixes are used up.
QString prefixText(int prefix)
{
    return prefix < 10 ? QLatin1Char('0') + QString::number(prefix) : QString::number(prefix);
}

/**
 * The rows of a staff member's dependants: every number searched, named one
 * by one, so that the read (and its lock) goes by the key of `lidno`.
 */
QString dependantsSql()
{
    // Builds the 98 parameters :n2 to :n99. lockDependant() binds them with the same loop, so both
    // must keep the same bounds or a parameter is left unbound.
    QStringList numbers;
    for (int prefix = FirstDependant; prefix <= LastSearched; ++prefix)
        numbers << QStringLiteral(":n%1").arg(prefix);
    // The database compares the first name, so its collation decides what counts as equal, not Qt.
    // Rows with another name are returned too, because their prefixes must count as taken.
    return QStringLiteral("SELECT tranid, lidno, status, bettot, ini = :ini AS named FROM lededata "
                          "WHERE lidno IN (%1) ORDER BY tranid FOR UPDATE")
        .arg(numbers.join(QStringLiteral(", ")));
}

// The text form used for old values in the change record; it matches the ISO text that pay()
// writes for the new date. A null date becomes a null string.
QString dateText(const data::Field& f)
{
    return f.isNull() ? QString() : f.asDate().toString(Qt::ISODate);
}

/** A policy row found, held for the line's change. */
struct Policy
{
    qint64 id = 0;
    QString lidno, status, bettot;
};

/** What a new policy differs in between the two imports. */
struct NewPolicy
{
    // Both imports fill this struct by position, and eight members are strings, so a changed order
    // still compiles but puts values in the wrong columns.
    QString lidno, sur, ini, lidtipe, idno, sex, initialpayment, branch;
    QDate born;
};

/**
 * What both imports share: the input and results files, the month's dates,
 * and the statements of a line, each prepared once for the run.
 */
class Import
{
public:
    // The day of the chosen date is dropped: 17 March gives 1 March as m_start. That date becomes
    // the joining date and first paid-until date of a new policy, and m_end is worked out from it.
    // A new policy starts with status '3', Active.
    Import(AdminRun& run, const QDate& month)
        : m_run(run)
        , m_db(run.form.db())
        , m_input(run.form.paths().toLocal(QString::fromLatin1(StaffImportFile)), QString::fromLatin1(StaffImportFile))
        , m_results(run.newReportFile(QString::fromLatin1(StaffResultsPrefix), data::Stamp::HourMinuteSecond))
        , m_start(month.year(), month.month(), 1)
        , m_end(receipts::PaidUntilAfter(m_start, 0))
        , m_today(run.form.desktop().clock().now().date())
        , m_find(m_db, QStringLiteral("SELECT tranid, lidno, status, bettot FROM lededata WHERE lidno = :lidno "
                                      "ORDER BY tranid LIMIT 1 FOR UPDATE"))
        , m_exists(m_db, QStringLiteral("SELECT 1 AS v FROM lededata WHERE lidno = :lidno LIMIT 1"))
        , m_dependants(m_db, dependantsSql())
        , m_addPolicy(m_db, QStringLiteral(
              "INSERT INTO lededata (lidno, sur, ini, orgid, lidtipe, gebdat, idno, sex, krediet, bettot, joindat, "
              "`status`, betmet, initialpayment, Branch, cardsprinted, troustat, taal, aanstdat, datadr) "
              "VALUES (:lidno, :sur, :ini, '1', :lidtipe, :born, :idno, :sex, '0', :start, :start, '3', '1', "
              ":initial, :branch, '0', '1', '1', :start, :start)"))
        , m_rejoin(m_db, QStringLiteral("UPDATE lededata SET `status` = '8' WHERE tranid = :id"))
        , m_receipt(receipts::PaymentStatement(m_db, QStringLiteral(
              "INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, DESCR, BETMET, InitialPayment, `Operator`, Premium, "
              "OrgID, GroupID, Bettot) VALUES (:lidno, :kwitno, :datum, :amount, :descr, '1', :fixed, :op, :fixed, "
              "'1', :groupid, :end)")))
        , m_paidUntil(m_db, QStringLiteral("UPDATE lededata SET bettot = :end WHERE tranid = :id"))
    {
        run.ownCounter();
    }

    AdminRun& run() { return m_run; }
    const QDate& today() const { return m_today; }
    bool next(QString& line) { return m_input.next(line); }

    /** The line's fields; a line with fewer than seven is reported by its number. */
    std::optional<StaffFields> fields(const QString& line)
    {
        std::optional<StaffFields> f = SplitStaffLine(line);
        // Both branches number by lines read from the input file, so skipped lines count and the
        // number can be looked up in the list itself.
        if (!f)
            m_results.line(QStringLiteral("Line not read : ") + QString::number(m_input.linesRead()));
        else
            m_run.at(QStringLiteral("line %1").arg(m_input.linesRead()));
        return f;
    }

    /** A results line, written once the line's change is committed. */
    void result(const QString& line) { m_results.line(line); }

    // A plain read that locks nothing. It serves to check for the main member before a change is
    // opened, and to test prefixes beyond those that lockDependant() has read.
    bool exists(const QString& lidno)
    {
        m_exists.bind("lidno", lidno).open();
        return !m_exists.eof();
    }

    /** The first row of the number, held until the change ends. */
    std::optional<Policy> lock(const QString& lidno)
    {
        m_find.bind("lidno", lidno).open();
        if (m_find.eof())
            return std::nullopt;
        // The number comes from the row, not from the argument, so the receipt and the results
        // line carry it as stored.
        return Policy{m_find.field("tranid").asInt64(), m_find.field("lidno").asString(),
                      m_find.field("status").asString(), dateText(m_find.field("bettot"))};
    }

    /**
     * The dependant's policy among the numbers "02" upward with the stem,
     * all held until the change ends: the first prefix up to 99 whose first
     * name matches; else a new number, the first prefix from "02" not in use.
     */
    std::variant<Policy, QString> lockDependant(const QString& stem, const QString& firstName)
    {
        m_dependants.bind("ini", firstName);
        // With stem "0000012345" this binds "020000012345" up to "990000012345".
        for (int prefix = FirstDependant; prefix <= LastSearched; ++prefix)
            m_dependants.bind(QStringLiteral("n%1").arg(prefix), prefixText(prefix) + stem);
        m_dependants.open();
        // Rows arrive by `tranid`, not by prefix. The ordered map puts the lowest matching prefix
        // first: if "05" was stored before "03" and both match the name, "03" is chosen.
        std::map<int, Policy> named;
        std::set<int> taken;
        for (; !m_dependants.eof(); m_dependants.next()) {
            const QString lidno = m_dependants.field("lidno").asString();
            // toInt() alone would accept a sign, as in "+5", so both characters must also be
            // digits.
            bool digits = false;
            const int prefix = lidno.left(2).toInt(&digits);
            if (!digits || !lidno.at(0).isDigit() || !lidno.at(1).isDigit())
                continue;
            // Recorded whatever the name is, so a new dependant never gets a prefix that someone
            // else under this staff member holds.
            taken.insert(prefix);
            // When a number occurs twice, try_emplace keeps the first row, the one with the lowest
            // `tranid`. lock() chooses among duplicates in the same way.
            if (prefix >= FirstDependant && prefix <= LastSearched && m_dependants.field("named").asInt() == 1)
                named.try_emplace(prefix, Policy{m_dependants.field("tranid").asInt64(), lidno,
                                                 m_dependants.field("status").asString(),
                                                 dateText(m_dependants.field("bettot"))});
        }
        if (!named.empty())
            return named.begin()->second;
        int prefix = FirstDependant;
        // Takes the first gap: with "02", "03" and "05" in use the result is "04". The set knows
        // nothing above 99, so from there each number is looked up by exists(), starting with
        // "100" before the stem.
        while (prefix <= LastSearched ? taken.count(prefix) > 0 : exists(prefixText(prefix) + stem))
            ++prefix;
        return prefixText(prefix) + stem;
    }

    qint64 insertPolicy(AdminRun::Change& change, const NewPolicy& p)
    {
        m_addPolicy.bind("lidno", p.lidno).bind("sur", p.sur).bind("ini", p.ini).bind("lidtipe", p.lidtipe);
        m_addPolicy.bind("born", p.born).bind("idno", p.idno).bind("sex", p.sex).bind("start", m_start);
        m_addPolicy.bind("initial", p.initialpayment).bind("branch", p.branch).execSql();
        // Must be read straight after the insert, before another insert on this connection
        // replaces it.
        const qint64 id = m_addPolicy.lastInsertId();
        change.recordInsert(QStringLiteral("lededata"), id);
        return id;
    }

    /** An existing policy: kept when Active, Re-Joined or Deceased, else Re-Joined. The results line. */
    QString keepOrRejoin(AdminRun::Change& change, const Policy& p, const QString& keptText)
    {
        if (p.status == QLatin1String("3") || p.status == QLatin1String("8") || p.status == QLatin1String("7"))
            return keptText + p.lidno;
        // Only the status changes here; the caller moves the paid-until date through pay(), for
        // kept and re-joined policies alike.
        m_rejoin.bind("id", p.id).execSql();
        change.record(QStringLiteral("lededata"), p.id, QStringLiteral("status"), p.status, QStringLiteral("8"));
        return QStringLiteral("Policy updated : ") + p.lidno;
    }

    /**
     * The receipt of the line and the policy paid to the month's end; the
     * receipt as the desk keeps it in doubt while the change commits (held
     * by the policy's row, which lock() or the policy's insert holds).
     */
    receipts::ReceiptInDoubt pay(AdminRun::Change& change, qint64 policyId, const QString& lidno,
                                 const QString& oldPaidUntil, qint64 receiptNumber, const QString& amount,
                                 const QString& groupId)
    {
        QDateTime now = m_run.form.desktop().clock().now();
        // Drops the milliseconds, so 14:05:09.730 is bound as 14:05:09.
        now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
        m_receipt.bind("lidno", lidno).bind("kwitno", QString::number(receiptNumber)).bind("datum", now);
        // :fixed fills both `InitialPayment` and `Premium`. Only `BEDRAG` follows the amount
        // passed in, so a dependant's line with "24" gives a receipt of 24 with a premium of 9.
        m_receipt.bind("amount", amount).bind("descr", ImportedPayment).bind("fixed", StaffAmount);
        m_receipt.bind("op", m_run.form.login.UserName).bind("groupid", groupId).bind("end", m_end).execSql();
        const qint64 row = m_receipt.lastInsertId();
        change.recordInsert(QStringLiteral("lidkwit"), row);
        // The date is set outright, without comparing it with the one already there; the old value
        // survives in the change record below.
        m_paidUntil.bind("end", m_end).bind("id", policyId).execSql();
        change.record(QStringLiteral("lededata"), policyId, QStringLiteral("bettot"), oldPaidUntil,
                      m_end.toString(Qt::ISODate));
        const QString number = QString::number(receiptNumber);
        // Describes the receipt by its ledger, row id, number and amount. The callers hand it
        // straight to commitKeepingDoubt(), so it must be built after the insert has given the row
        // id.
        return {QString::fromLatin1(receipts::DoubtStaffImport), receipts::PolicyHolder(lidno), lidno, amount,
                {{receipts::ReceiptLedger::lidkwit, row, number, amount}}};
    }

    // The counter is that of the operator's own branch, not of the branch named on the line. Both
    // imports call this before they construct the line's Change.
    qint64 takeReceiptNumber()
    {
        return data::TakeBranchCounter(m_db, data::BranchCounter::NextRec, m_run.form.login.UserBranch);
    }

    const QDate& start() const { return m_start; }

    // Reached only when the loop ends normally. The position set by fields() is cleared first, so
    // nothing later is attributed to the last line.
    void close()
    {
        m_run.at({});
        m_results.close();
    }

private:
    AdminRun& m_run;
    data::Connection& m_db;
    data::PaymentFile m_input;
    data::ReportFile m_results;
    // Members are initialised in the order declared here, and m_end is computed from m_start, so
    // m_start must stay in front. For the same reason m_db must precede the queries.
    QDate m_start, m_end, m_today;
    data::Query m_find, m_exists, m_dependants, m_addPolicy, m_rejoin, m_receipt, m_paidUntil;
};

} // namespace staffimport

std::optional<StaffFields> SplitStaffLine(const QString& line)
{
    StaffFields f;
    qsizetype from = 0;
    // Quotation marks have no special meaning, so a comma inside quotes still ends a field.
    // "a,b,c,d,e,f," is accepted with an empty seventh field, and in "a,b,c,d,e,f,g,h" the "h" is
    // ignored.
    for (std::size_t i = 0; i < 6; ++i) {
        const qsizetype comma = line.indexOf(QLatin1Char(','), from);
        if (comma < 0)
            return std::nullopt;
        f[i] = line.mid(from, comma - from);
        from = comma + 1;
    }
    const qsizetype comma = line.indexOf(QLatin1Char(','), from);
    f[6] = comma < 0 ? line.mid(from) : line.mid(from, comma - from);
    return f;
}

QString StaffStem(const QString& staffNumber)
{
    // "12345" becomes "0000012345", so the staff member's policy is "010000012345". Spaces count
    // as characters, since the fields are not trimmed.
    return staffNumber.rightJustified(10, QLatin1Char('0'));
}

QDate StaffBirthDate(const QString& idNumber, const QDate& today)
{
    using namespace members::idnumber;
    // The length check also protects the access to the fifth character below. For example "90015"
    // is read as "900105", day 5 of month 01.
    if (idNumber.size() < 5 || !allDigits(idNumber))
        return PlaceholderBirthDate;
    // Five digits: the fifth alone is the day, read as the six-digit form with a "0" before it.
    const QString six = idNumber.size() == 5 ? idNumber.left(4) + QLatin1Char('0') + idNumber.at(4) : idNumber;
    // A day or month 0 and a day that the month lacks give no date either.
    return dependantBirthDate(six, today).value_or(PlaceholderBirthDate);
}

QString StaffSex(const QString& sexField)
{
    // An empty or unknown field therefore counts as "2".
    return sexField.toUpper() == QLatin1String("M") ? QStringLiteral("1") : QStringLiteral("2");
}

QString DependantFirstName(const QString& nameField)
{
    // "AnnaMOT1" gives "Anna". A field of four characters or fewer has no name part and gives an
    // empty name.
    return nameField.size() > 4 ? nameField.chopped(4) : QString();
}

QString DependantSex(const QString& nameField)
{
    // In "AnnaMOT1" the three characters from the fourth-last are "MOT", and the final "1" is
    // ignored. Exactly four characters are enough here, although DependantFirstName() then finds
    // no name.
    const QString code = nameField.size() >= 4 ? nameField.mid(nameField.size() - 4, 3).toUpper() : QString();
    return code == QLatin1String("MOT") || code == QLatin1String("AUN") ? QStringLiteral("2") : QStringLiteral("1");
}

QString DependantPolicyType(const QString& amountField)
{
    // A comparison of text, not of numbers: "24.00" or " 24" gives "3".
    return amountField == QLatin1String("24") ? QStringLiteral("4") : QStringLiteral("3");
}

QString StaffPolicyType(const QString& fundText)
{
    // Case matters, and any other text in the box, an empty one included, gives "1".
    return fundText == QLatin1String("Pension") ? QStringLiteral("2") : QStringLiteral("1");
}

void RunStaffImport(AdminRun& run, const QDate& month, const QString& fundText)
{
    using namespace staffimport;
    const ui::HourGlass hourGlass(run.form);
    Import in(run, month);
    const QString type = StaffPolicyType(fundText);
    QString line;
    // The counter includes lines that are skipped further down, so the pauses come at the 31st,
    // 62nd and 93rd line read, whatever those lines hold.
    for (int counter = 1; in.next(line); ++counter) {
        if (counter % StaffPauseLines == 0)
            run.pause(LinePauseMs);
        run.screen.Edit8.setText(QString::number(counter));
        run.repaint();
        run.form.login.Nowlogged = 0;
        run.step();
        if (line.size() < 2)
            continue;
        const std::optional<StaffFields> f = in.fields(line);
        // A line without enough fields was already reported by fields(). A staff number under six
        // characters is passed over with no results line and no receipt number used.
        if (!f || (*f)[0].size() < 6)
            continue;
        const QString lidno = QStringLiteral("01") + StaffStem((*f)[0]);
        const qint64 receipt = in.takeReceiptNumber();
        AdminRun::Change change(run);
        QString done;
        Policy policy;
        if (std::optional<Policy> found = in.lock(lidno)) {
            policy = *found;
            done = in.keepOrRejoin(change, policy, QStringLiteral("Policy not updated OK : "));
        } else {
            policy.lidno = lidno;
            // The same date that insertPolicy() stores, so the old paid-until value recorded by
            // pay() agrees with the new row.
            policy.bettot = in.start().toString(Qt::ISODate);
            // Staff columns by index: 0 staff number, 1 `sur`, 2 `ini`, 3 identity number, 4 sex,
            // 5 initial payment, 6 branch. The dependant list orders its columns differently.
            policy.id = in.insertPolicy(change, {lidno, (*f)[1], (*f)[2], type, (*f)[3], StaffSex((*f)[4]), (*f)[5],
                                                 (*f)[6], StaffBirthDate((*f)[3], in.today())});
            done = QStringLiteral("Policy Created : ") + lidno;
        }
        // Runs for every outcome, so a policy that was kept unchanged, a deceased one included,
        // still gets its receipt and new paid-until date.
        change.commitKeepingDoubt(in.pay(change, policy.id, policy.lidno, policy.bettot, receipt, StaffAmount, type));
        in.result(done);
    }
    in.close();
}

void RunDependantImport(AdminRun& run, const QDate& month)
{
    using namespace staffimport;
    Import in(run, month);
    QString line;
    int display = 1;
    for (int counter = 1; in.next(line); ++counter) {
        if (counter % DependantPauseLines == 0)
            run.pause(LinePauseMs);
        ++display;
        run.form.login.Nowlogged = 0;
        if (display % DisplayPauseLines == 0)
            run.pause(DisplayPauseMs);
        run.screen.Edit8.setText(QString::number(display));
        run.repaint();
        run.step();
        if (line.isEmpty())
            continue;
        const std::optional<StaffFields> f = in.fields(line);
        if (!f)
            continue;
        const QString type = DependantPolicyType((*f)[6]);
        // The placeholder number gives the placeholder date, not one of this century.
        const bool noIdNumber = (*f)[3].size() < 5;
        // Only the length decides. A number of five or more characters with a letter in it is
        // stored as it stands, and just its birth date falls back to the placeholder.
        const QString idno = noIdNumber ? QString::fromLatin1(PlaceholderIdNumber) : (*f)[3];
        const QString stem = StaffStem((*f)[0]);
        // No staff member: nothing of the line is written, no receipt number taken.
        if (!in.exists(QStringLiteral("01") + stem)) {
            in.result(QStringLiteral("Oops ! Main member not found... ") + stem);
            continue;
        }
        const QString firstName = DependantFirstName((*f)[5]);
        const qint64 receipt = in.takeReceiptNumber();
        AdminRun::Change change(run);
        QString done;
        Policy policy;
        std::variant<Policy, QString> found = in.lockDependant(stem, firstName);
        // A Policy means a dependant with this first name was found and its row is locked; a
        // string is the free number for a new policy.
        if (const Policy* p = std::get_if<Policy>(&found)) {
            policy = *p;
            done = in.keepOrRejoin(change, policy, QStringLiteral("Policy OK : "));
        } else {
            policy.lidno = std::get<QString>(found);
            policy.bettot = in.start().toString(Qt::ISODate);
            // Dependant columns by index: 0 staff number, 1 `sur`, 3 identity number, 4 branch, 5
            // first name with its code, 6 amount. Column 2 is not read, and the amount doubles as
            // the initial payment.
            policy.id = in.insertPolicy(change, {policy.lidno, (*f)[1], firstName, type, idno, DependantSex((*f)[5]),
                                                 (*f)[6], (*f)[4],
                                                 noIdNumber ? PlaceholderBirthDate : StaffBirthDate(idno, in.today())});
            done = QStringLiteral("Policy Created : ") + policy.lidno;
        }
        // Unlike the staff import, the receipt amount is the list's own text from column 6, passed
        // on without conversion.
        change.commitKeepingDoubt(in.pay(change, policy.id, policy.lidno, policy.bettot, receipt, (*f)[6], type));
        in.result(done);
    }
    in.close();
}

void SystemAdminScreen::Button111Click()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    // The panel's values are copied before the run starts, so later changes to the controls do not
    // affect it. The lambda holds the copies by reference, so it must finish before this handler
    // returns.
    const QDate month = control<ui::DateTimePicker>("Dt20").date();
    const QString fund = control<ui::ComboBox>("ComboBox64").text();
    AdminRun::execute(
        m_form, *this, QString::fromLatin1(StaffImportKind),
        [&](AdminRun& run) { RunStaffImport(run, month, fund); }, QString::fromLatin1(StaffImportsLock));
}

// Uses the same date picker and the same lock name as the staff import. No fund is read, because a
// dependant's policy type comes from the amount on each line.
void SystemAdminScreen::Button155Click()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    const QDate month = control<ui::DateTimePicker>("Dt20").date();
    AdminRun::execute(
        m_form, *this, QString::fromLatin1(DependantImportKind),
        [&](AdminRun& run) { RunDependantImport(run, month); }, QString::fromLatin1(StaffImportsLock));
}

} // namespace admin
