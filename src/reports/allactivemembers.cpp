/*
 * Lists the policies in force on a chosen date as CSV, rebuilding each policy's state on that date
 * from what is stored about it. AllActiveMembersInChunks supplies the screen's dates and an output
 * adapter; WriteAllActive does the work and reaches the run only through that adapter. There a
 * reader delivers the policies in chunks, RebuildOnDate works out the state of each, and those
 * that qualify become one line. Pauses follow a running counter and not the number of policies.
 */
#include "reports/allactivemembers.h"

#include "data/codegroup.h"
#include "data/reportfile.h"
#include "members/memberrules.h"
#include "members/policiesondate.h"
#include "receipts/paiduntil.h"
#include "reports/reportformats.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <QHash>

#include <cmath>

namespace reports {

namespace {

/** The pauses of the run fall where its counter reaches a multiple of these. */
constexpr int AllActivePauseEvery = 29;
constexpr int AllActiveChangedPauseEvery = 39;
constexpr int AllActivePauseMs = 1000;

/** A code group's descriptions by code as stored in the policy (the first row of a code counts). */
using CodeTexts = QHash<QString, QString>;

// Keys are the codes as text because policies are looked up by their stored text: code 5 is found
// under "5", not under "05".
CodeTexts AllActiveCodes(const std::vector<data::CodeRow>& rows, int group)
{
    CodeTexts texts;
    for (const data::CodeRow& row : rows)
        if (row.group == group && !texts.contains(QString::number(row.id)))
            texts.insert(QString::number(row.id), row.description);
    return texts;
}

/** Whole years between birth and entry: the days over 365.25, cut. */
qint64 EntryAge(const QDate& birth, const QDate& entry)
{
    // The absolute value keeps the age from going negative when entry lies before birth. If either
    // date is invalid, daysTo gives 0 and so does the age.
    const qint64 days = std::llabs(birth.daysTo(entry));
    // Multiplying by 4 and dividing by 1461 is division by 365.25 without floating point: 7305
    // days give 29220 / 1461 = 20, while 7304 days give 19.
    return days * 4 / 1461;
}

/** The report's run as the rule's output: its file counts into the progress. */
class ReportRunOutput final : public AllActiveOutput
{
public:
    // Only references are kept, so the run and the file must outlive this object.
    ReportRunOutput(ReportRun& run, RunFile& file)
        : m_run(run)
        , m_file(file)
    {
    }
    void total(qint64 policies) override { m_run.setReadTotal(policies); }
    // Progress needs the count alone, so the policy number is ignored.
    void policyRead(const QString&) override { m_run.countRead(); }
    void line(const QString& text) override { m_file.line(text); }
    void pause(int milliseconds) override { m_run.pause(milliseconds); }
    void keepAwake() override { m_run.keepAwake(); }
    void repaint() override { m_run.repaint(); }

private:
    ReportRun& m_run;
    RunFile& m_file;
};

} // namespace

void AllActiveMembers(ReportRun& run)
{
    AllActiveMembersInChunks(run, AllActiveChunk);
}

void AllActiveMembersInChunks(ReportRun& run, int chunkSize)
{
    // The branch check comes before the audit row and the file, so a run it stops leaves neither.
    shell::TForm1& form = run.form;
    // An operator tied to one branch does not see the whole book.
    if (form.login.UserLock.size() >= 3)
        return;
    run.audit(QStringLiteral("Report, Policies : All Active Members."));
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("AllActive_"),
                                           data::Stamp::MonthDayHourMinuteSecond));
    file.bufferLines(); // a line for each policy in force
    ReportRunOutput out(run, file);
    // Only the chunk size is set here; the other settings of the rule keep their defaults.
    AllActiveRule rule;
    rule.chunkSize = chunkSize;
    WriteAllActive(form.db(), form.login.aformat, run.screen.ActiveFrom.date(), run.screen.ActiveTo.dateTime(), out,
                   rule);
    file.close();
}

QString AllActiveHeader()
{
    // The 21 columns follow the order in which WriteAllActive joins its fields, 15 and then 6, so
    // a change to one needs the same change to the other. The column without a name, after Status
    // Date, holds `bettot`. The extra dependant numbers, when asked for, have no heading.
    return QStringLiteral("Member Nr. , Policy Tipe, Status , Initials, Surname, Id Nr. , Amount Dependants , "
                          "Organization, Care Of, P.O.Box , City, Code, CellPhone, Payment Method, Status Date, , "
                          "Premium, Nr Claims, Claim Amount, Dob, Entry Age");
}

void WriteAllActive(data::Connection& db, const shell::FormatSettings& format, const QDate& activeFrom,
                    const QDateTime& activeTo, AllActiveOutput& out, const AllActiveRule& rule)
{
    out.line(AllActiveHeader());

    // One load serves all three groups. The order asked for matters, since AllActiveCodes keeps
    // the first row it meets for a repeated code.
    const std::vector<data::CodeRow> codes = data::LoadCodeGroup(db, {32, 3, 33}, data::CodeOrder::TableOrder);
    const CodeTexts organisations = AllActiveCodes(codes, 32);
    const CodeTexts methods = AllActiveCodes(codes, 3);
    const CodeTexts plans = AllActiveCodes(codes, 33);

    // The comparisons keep the picker's time of day; the statements take its day.
    members::OnDateReading reading;
    reading.relations = rule.dependantTypes;
    // A column read through `col` below must be named here; `lidno` is the exception, being looked
    // up without being listed.
    reading.columns = {QStringLiteral("ini"),    QStringLiteral("sur"),    QStringLiteral("idno"),
                       QStringLiteral("orgid"),  QStringLiteral("pobox"),  QStringLiteral("street"),
                       QStringLiteral("city"),   QStringLiteral("zip"),    QStringLiteral("opmaak"),
                       QStringLiteral("betmet"), QStringLiteral("datadr"), QStringLiteral("bettot"),
                       QStringLiteral("gebdat"), QStringLiteral("aanstdat")};
    members::PoliciesOnDateReader reader(db, activeFrom, activeTo.date(), rule.chunkSize, reading);
    // The total is announced before the first policy is read, so progress can be measured against
    // it.
    out.total(reader.count());

    const QString sep = QStringLiteral(" , ");
    const QLatin1Char comma(',');
    struct
    {
        // The -1 marks the positions as not yet looked up. They are found once, on the first
        // policy, and reused for all later ones, which relies on every chunk returning its columns
        // in the same order. The assignment below fills the members by position, so both lists
        // must keep one order.
        int lidno = -1, ini, sur, idno, orgid, pobox, street, city, zip, opmaak, betmet, datadr, bettot, gebdat,
            aanstdat;
    } col;
    // Rises by one to three for each policy: once for reading it, once if past.status counts as in
    // force, and once if it is listed with a changed state. From 1, a first policy meeting all
    // three takes it to 4.
    int counter = 1;
    while (reader.next()) {
        const data::Query& p = reader.policy();
        if (col.lidno < 0)
            col = {p.fieldIndex("lidno"), p.fieldIndex("ini"),    p.fieldIndex("sur"),      p.fieldIndex("idno"),
                   p.fieldIndex("orgid"), p.fieldIndex("pobox"),  p.fieldIndex("street"),   p.fieldIndex("city"),
                   p.fieldIndex("zip"),   p.fieldIndex("opmaak"), p.fieldIndex("betmet"),   p.fieldIndex("datadr"),
                   p.fieldIndex("bettot"), p.fieldIndex("gebdat"), p.fieldIndex("aanstdat")};
        ++counter;
        const QString lidno = p.field(col.lidno).asString();
        out.policyRead(lidno);
        const members::PolicyPast& past = reader.past();
        if (members::policyInForceForImport(past.status)) {
            ++counter;
            // If the counter is not raised again, the check at the end of the loop meets the same
            // multiple and pauses a second time.
            if (counter % AllActivePauseEvery == 0)
                out.pause(AllActivePauseMs);
        }
        const members::PolicyOnDate on = members::RebuildOnDate(past, activeTo);
        // A policy fully paid up on the date is listed if its state is unchanged since then; if
        // the state had to be rebuilt, it is listed only when the rule allows paidUpFromMovements.
        const bool listed = on.inForce
                            && (rule.paidUpFromMovements || on.path == members::OnDatePath::Unchanged
                                || on.status != QLatin1String(members::status::FullyPaidUp));
        if (on.path == members::OnDatePath::Changed && listed) {
            ++counter;
            if (counter % rule.changedPauseEvery == 0)
                out.pause(AllActivePauseMs);
        }
        if (listed) {
            // A plan code without a description is shown as the code itself, whereas an unknown
            // payment method or organisation leaves its column empty.
            const QString plan = plans.value(on.plan, on.plan);
            // The description, not the code, is also what PlanCover receives further down.
            const QString method = methods.value(p.field(col.betmet).asString());
            const QDate birth = p.field(col.gebdat).asDate();
            // The " , " fields, then the "," ones.
            QString text
                = data::ReportJoin(
                      {lidno, plan, members::InForceStatusWord(on.status),
                       p.field(col.ini).asString(), p.field(col.sur).asString(), p.field(col.idno).asString(),
                       on.dependants, organisations.value(p.field(col.orgid).asString()), p.field(col.pobox).asString(),
                       p.field(col.street).asString(), p.field(col.city).asString(), p.field(col.zip).asString(),
                       p.field(col.opmaak).asString(), method, ReportDate(format, p.field(col.datadr).asDate())},
                      sep)
                  + comma
                  + data::ReportJoin({ReportDate(format, p.field(col.bettot).asDate()), on.premium,
                                      QString::number(on.claims), members::PlanCover(plan, method),
                                      data::DateDmy(birth),
                                      QString::number(EntryAge(birth, p.field(col.aanstdat).asDate()))});
            // Each number becomes a further column at the end, so the 21 fixed columns keep their
            // places whether or not these are wanted.
            if (rule.dependantTypes)
                for (const int n : past.relations)
                    text += comma + QString::number(n);
            out.line(text);
        }
        // Done for unlisted policies too, so a long stretch that writes no lines still keeps the
        // run awake and repainted.
        out.keepAwake();
        if (counter % AllActivePauseEvery == 0)
            out.pause(AllActivePauseMs);
        out.repaint();
    }
}

} // namespace reports
