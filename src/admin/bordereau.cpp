/*
 * Writes a quarterly text file of policies for an underwriter: a header line, then a line for each
 * policy selected. Button231Click turns two edit fields into a BordereauPeriod and starts
 * RunBordereau, which reads the policies in two passes. The first pass writes those in force at
 * the quarter's end, working plan and status back from later movements; the second writes ended
 * policies with today's values. Both passes build their lines in PolicyLine, whose order of values
 * has to stay in step with Header. The code texts are loaded once, and a plan's text is also the
 * key to its sum insured.
 */
#include "admin/bordereau.h"

#include "admin/adminrun.h"
#include "admin/systemadminscreen.h"
#include "data/codegroup.h"
#include "data/query.h"
#include "data/reportfile.h"
#include "members/memberrules.h"
#include "members/policiesondate.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringView>

namespace admin {

namespace bordereau {

/** A plan's sum insured; `reduced` the lower one some policies of the plan get (null: none). */
struct SumInsuredRow
{
    // Compared exactly, case and blanks included, so a description changed in the code group needs
    // the same change here.
    const char16_t* plan;
    const char16_t* amount;
    const char16_t* reduced;
};

// By the plan description as group 33 stores it for the underwriter.
constexpr SumInsuredRow SumsInsured[] = {
    {u"Express Plan", u"3000", nullptr},
    {u"AA Plan A Economy", u"12000", nullptr},
    {u"BB Plan B Luxury", u"17000", nullptr},
    {u"CC Plan C Pensioner", u"4500", nullptr},
    {u"DD Plan D Old Age", u"3500", u"2000"},
    {u"EE Plan E Executive", u"17000", nullptr},
    {u"GG Plan G Golden", u"23000", nullptr},
    {u"1F Plan A Economy", u"5000", nullptr},
    {u"2F Plan B Luxury", u"10000", nullptr},
    {u"2H Plan B Ombrith", u"10000", nullptr},
    {u"2I Plan B Pelvane", u"10000", nullptr},
    {u"3F Plan C Pensioner", u"3000", nullptr},
    {u"3H Plan C Ombrith", u"3000", nullptr},
    {u"A1 Plan A Economy", u"5000", nullptr},
    {u"AF Family Economy", u"5000", nullptr},
    {u"AF Plan A Economy", u"5000", nullptr},
    {u"B2 Plan B Luxury", u"10000", nullptr},
    {u"BF Family Luxury", u"10000", nullptr},
    {u"BF Plan B Luxury", u"10000", nullptr},
    {u"BF Single Luxury", u"10000", nullptr},
    {u"C3 Plan C Pensioner", u"3000", nullptr},
    {u"D4 Plan D Old Age", u"2000", nullptr},
    {u"Economy AU", u"5000", nullptr},
    {u"Economy Single AU", u"5000", nullptr},
    {u"H1 Plan A Ombrith", u"5000", nullptr},
    {u"H2 Plan B Ombrith", u"10000", nullptr},
    {u"I2 Plan B Pelvane", u"10000", nullptr},
    {u"I8 Plan F", u"10000", nullptr},
    {u"IH Plan A Ombrith", u"5000", nullptr},
    {u"Luxury Fixed", u"10000", nullptr},
    {u"Luxury AU", u"10000", nullptr},
    {u"Luxury Single AU", u"10000", nullptr},
    {u"Pensioner Single AU", u"3000", nullptr},
    {u"Plan F \u2013 Fixed", u"10000", nullptr}, // an en dash, as stored
    {u"Vintage AU", u"2000", nullptr},
};

// The pieces join into one line, so a comma lost at the end of a piece would merge two column
// names. A column added or moved here needs its value at the same place in PolicyLine.
constexpr char Header[] =
    "Time Stamp , Period start, Period end, Administrator identifier, Insurer Name, Client identifier, Division "
    "identifier, Risk identifier, Sub Scheme Name, Funeral plan option, Policy Number, Policy commencement date,"
    "Policy status, Policy status date, New business indicator, Term of policy, Policy premium, Policy premium "
    "payable, Premium frequency, Principal sum insured, Principal surname, Principal first name, Principal initials,"
    "Principal ID, Principal gender, Principal date of birth, Principal member physical address, Postal code, "
    "Principal telephone number, Spouse indicator, Number of adult dependants, Number of child dependants, Number "
    "of extended family,"
    "Spouse surname, Spouse first name, Spouse initials, Spouse ID, Spouse gender, Spouse date of birth, Dependant 1 "
    "gender, Dependant 1 date of birth, Dependant 1 type, Dependant 2 gender, Dependant 2 date of birth,"
    "Dependant 2 type,Dependant 3 gender, Dependant 3 date of birth, Dependant 3 type, Dependant 4 gender, Dependant "
    "4 date of birth, Dependant 4 type,";

/** The pauses of the first pass: at multiples of these, a second each. */
constexpr int PauseEvery = 21, PolicyPauseEvery = 59, PauseMs = 1000;

/** Status dates of cancelled and deceased policies before this day leave them out of the first pass. */
const QDate EndedAfter(2008, 9, 1);

/** Compared as the server compares the status words: case and blanks at the end not counted. */
bool Listed(const QString& status)
{
    // Only blanks at the end are cut; one in front still makes the words differ.
    QStringView word(status);
    while (!word.isEmpty() && word.back() == QLatin1Char(' '))
        word.chop(1);
    for (const char* listed : {members::word::Active, members::word::ReJoined, members::word::FullyPaidUp})
        if (word.compare(QLatin1String(listed), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

/** Spouse, wife or husband: an adult. */
bool Adult(const QString& relation)
{
    // Any other code, an empty one included, counts as a child in PolicyLine: it falls into
    // `listed - adults` and gets the type C.
    return relation == QLatin1String("1") || relation == QLatin1String("3") || relation == QLatin1String("4");
}

/** What every line of the run shares. */
struct Fixed
{
    QString runDay, startLabel, endLabel, clientId;
};

/** The columns of `lededata` the lines take, found once. */
struct Columns
{
    // Names are turned into positions once, so the lines can be read by index. The positions
    // belong to the query passed in and must not be used with another.
    explicit Columns(const data::Query& p)
        : lidno(p.fieldIndex("lidno"))
        , orgid(p.fieldIndex("orgid"))
        , joindat(p.fieldIndex("joindat"))
        , datadr(p.fieldIndex("datadr"))
        , premium(p.fieldIndex("initialpayment"))
        , sur(p.fieldIndex("sur"))
        , ini(p.fieldIndex("ini"))
        , idno(p.fieldIndex("idno"))
        , sex(p.fieldIndex("sex"))
        , gebdat(p.fieldIndex("gebdat"))
    {
    }
    // `premium` is read from `initialpayment`, and `datadr` fills the policy status date on the
    // line.
    int lidno, orgid, joindat, datadr, premium, sur, ini, idno, sex, gebdat;
};

/** One policy's line: its 39 fields, then a gender, birth date and type for each listed dependant. */
QString PolicyLine(const Fixed& fixed, const BordereauPeriod& period, const data::Query& p, const Columns& c,
                   const QString& company, const QString& plan, const QString& status, const QString& sumInsured,
                   const std::vector<members::PastDependant>& dependants)
{
    const QStringView blank = u" ";
    const members::PastDependant* spouse = nullptr;
    int adults = 0, listed = 0;
    // The first listed adult is taken as the spouse; later adults only raise the count. With
    // listed relations "1", "2" and "3" in that order, the spouse is the "1", with 2 adults and 1
    // child. Dependants whose status is not listed count nowhere.
    for (const members::PastDependant& d : dependants) {
        if (!Listed(d.status))
            continue;
        ++listed;
        if (Adult(d.relation)) {
            ++adults;
            if (!spouse)
                spouse = &d;
        }
    }
    const QDate joined = p.field(c.joindat).asDate();
    const QString premium = p.field(c.premium).asString(), initials = p.field(c.ini).asString();
    // Written value by value into one text: tens of thousands of lines, where a list of the values cost more.
    // The underwriter's format has no quoting: no value may carry a comma or a line break.
    data::PeerLine f(512);
    // The values follow Header's order, one for one. The premium is written twice, as premium and
    // as premium payable, and the initials twice, as first name and as initials. Fields without
    // data get a blank rather than being left out, since a missing value would shift all that
    // follow.
    f << fixed.runDay << fixed.startLabel << fixed.endLabel << company << u"Brannock Life Limited" << fixed.clientId
      << u"VLM" << u"501" << blank << plan << p.field(c.lidno).asString() << BordereauDate(joined) << status
      << BordereauDate(p.field(c.datadr).asDate()) << (joined >= period.start ? u"Y" : u"N") << u"999" << premium
      << premium << u"12" << sumInsured << p.field(c.sur).asString() << initials << initials
      << p.field(c.idno).asString() << (members::isMale(p.field(c.sex).asString()) ? u"M" : u"F")
      << BordereauDate(p.field(c.gebdat).asDate()) << blank << blank << blank << (spouse ? u" Y" : u" N")
      << QString::number(adults) << QString::number(listed - adults) << u"0" << blank << blank << blank << blank
      << (!spouse ? u" U" : members::isMale(spouse->sex) ? u" M" : u" F")
      << (spouse ? BordereauDate(spouse->birth) : QStringLiteral("00000000"));
    // The same status test as in the counting loop, so the groups written here agree with the
    // adult and child counts. The spouse appears again among them, as an A.
    for (const members::PastDependant& d : dependants)
        if (Listed(d.status))
            f << (members::isMale(d.sex) ? u"M" : u"F") << BordereauDate(d.birth) << (Adult(d.relation) ? u"A" : u"C");
    return f.take();
}

/** The status letter of the first pass for a status in force at the quarter's end. */
QString InForceLetter(const QString& code)
{
    // Other statuses that RunBordereau lets through get the whole word instead of a letter.
    if (code == QLatin1String(members::status::Active) || code == QLatin1String(members::status::FullyPaidUp))
        return QStringLiteral("A");
    if (code == QLatin1String(members::status::ReJoined))
        return QStringLiteral("R");
    return QStringLiteral("SUSPENDED");
}

} // namespace bordereau

QString BordereauDate(const QDate& day)
{
    int y = 0, m = 0, d = 0;
    day.getDate(&y, &m, &d);
    // Invalid dates give an empty text through Qt's formatter. Years without exactly four digits
    // go there too, because the buffer below has room for eight characters only.
    if (!day.isValid() || y < 1000 || y > 9999)
        return day.toString(QStringLiteral("yyyyMMdd"));
    // Written digit by digit: the locale's formatter costs more than the rest of a line.
    char16_t text[8];
    // The year is filled from its last digit back: 2018 puts 8 at index 3, then 1, 0 and 2 at
    // index 0. With month 2 and day 5 the result is "20180205".
    for (int i = 3; i >= 0; --i, y /= 10)
        text[i] = char16_t(u'0' + y % 10);
    text[4] = char16_t(u'0' + m / 10);
    text[5] = char16_t(u'0' + m % 10);
    text[6] = char16_t(u'0' + d / 10);
    text[7] = char16_t(u'0' + d % 10);
    return QString(reinterpret_cast<const QChar*>(text), 8);
}

BordereauCodes::BordereauCodes(const std::vector<data::CodeRow>& rows, int group)
{
    // The rows may hold several groups, so others are passed over. For a repeated id the first row
    // wins, which makes the order the rows were loaded in matter.
    for (const data::CodeRow& row : rows)
        if (row.group == group && !m_texts.contains(row.id))
            m_texts.insert(row.id, row.description);
}

std::optional<QString> BordereauCodes::find(const QString& code) const
{
    bool ok = false;
    // Codes are compared as numbers, so " 07 " finds id 7. Text that is not a number finds
    // nothing; without the `ok` test it would be looked up as id 0.
    const int id = code.trimmed().toInt(&ok);
    const auto it = ok ? m_texts.constFind(id) : m_texts.constEnd();
    if (it == m_texts.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<BordereauPeriod> BordereauQuarter(const QString& quarter, const QString& year)
{
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    const QString q = quarter.trimmed(), y = year.trimmed();
    if (!fourDigits.match(y).hasMatch() || q.size() != 1 || q[0] < QLatin1Char('1') || q[0] > QLatin1Char('4'))
        return std::nullopt;
    // Quarter "3" gives month 7. For 2017 the period then starts on 1 July, `endBound` is 1
    // October, the first day after the quarter, and the end label is 20170930.
    const int firstMonth = 3 * (q[0].unicode() - '1') + 1;
    BordereauPeriod period;
    period.start = QDate(y.toInt(), firstMonth, 1);
    if (!period.start.isValid()) // year 0000
        return std::nullopt;
    period.endBound = period.start.addMonths(3);
    period.startLabel = BordereauDate(period.start);
    // The last day carries the quarter's own year, so quarter 4 ends on its 31 December.
    period.endLabel = BordereauDate(period.endBound.addDays(-1));
    return period;
}

// A reduced amount is used only where the plan has one; otherwise `reduced` changes nothing. "DD
// Plan D Old Age" gives 2000 instead of 3500, while "Vintage AU" gives 2000 either way. A plan not
// in the table gets 24 zeros, so the field is never empty.
QString BordereauSumInsured(const QString& plan, bool reduced)
{
    for (const bordereau::SumInsuredRow& row : bordereau::SumsInsured)
        if (plan == QStringView(row.plan))
            return QStringView(reduced && row.reduced ? row.reduced : row.amount).toString();
    return QString(24, QLatin1Char('0'));
}

QString BordereauHeader()
{
    return QString::fromLatin1(bordereau::Header);
}

void RunBordereau(AdminRun& run, const BordereauPeriod& period, int chunkSize)
{
    using namespace bordereau;
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    // Taken once, so every line carries the same run day even when the run passes midnight.
    const Fixed fixed{BordereauDate(form.desktop().clock().now().date()), period.startLabel, period.endLabel,
                      form.settings().value(platform::EditionKey::UnderwriterClientId)};
    data::ReportFile file = run.newReportFile(QStringLiteral("AllActive_"), data::Stamp::MonthDayHourMinuteSecond);
    file.bufferLines(); // a line for each of tens of thousands of policies
    file.line(BordereauHeader());

    const std::vector<data::CodeRow> codes = data::LoadCodeGroup(db, {32, 33}, data::CodeOrder::TableOrder);
    const BordereauCodes companies(codes, 32), plans(codes, 33);
    // An unknown plan code is written as it stands, whereas an unknown company leaves its field
    // empty.
    const auto planText = [&plans](const QString& code) { return plans.find(code).value_or(code); };
    // The end bound as a moment from midnight: a movement dated on it is not later than it.
    const QDateTime endMoment(period.endBound, QTime(0, 0));

    run.ownCounter();
    {
        // No line uses claims, so they are not read. The enclosing block ends this reader before
        // the second pass creates its own.
        members::OnDateReading reading;
        reading.endedAfter = EndedAfter;
        reading.claims = false;
        reading.byNumberRange = false; // whole policy rows, each chunk's other rows joined to its numbers
        members::PoliciesOnDateReader reader(db, period.start, period.endBound, chunkSize, reading);
        const qint64 total = reader.count();
        const QString ofTotal = QStringLiteral(" of ") + QString::number(total);
        qint64 done = 0;
        std::optional<Columns> col;
        // Rises by one for each policy, once more if it is in force today and once more if its
        // line is written: from 1, a policy with both brings it to 4. Only the rises made through
        // `rise` are tested against 21; the test against 59 comes once, at the end of each policy.
        int counter = 1;
        const auto rise = [&] {
            if (++counter % PauseEvery == 0)
                run.pause(PauseMs);
        };
        while (reader.next()) {
            const data::Query& p = reader.policy();
            // Found on the first policy and kept for the whole pass. The second pass has a reader
            // of its own and so looks its columns up anew.
            if (!col)
                col.emplace(p);
            const QString lidno = p.field(col->lidno).asString();
            run.at(QStringLiteral("member ") + lidno);
            run.screen.Edit6.setText(lidno);
            run.repaint();
            ++counter;
            const members::PolicyPast& past = reader.past();
            const bool inForceToday = members::policyInForceForImport(past.status);
            if (inForceToday)
                rise();
            // The first movement after the quarter holds, in `prev`, the value that applied at its
            // end. If the plan went from X to Y in February and from Y to Z in May, a quarter
            // ending in December takes X. Without a later movement today's value still applies.
            const members::PastMovement* plan = members::EarliestAfter(past.planMoves, endMoment);
            const members::PastMovement* status = members::EarliestAfter(past.statusMoves, endMoment);
            const QString statusThen = status ? status->prev : past.status;
            // The status at the quarter's end decides, not today's: a policy in force then and
            // cancelled since still gets its line here.
            if (members::policyInForceForImport(statusThen)) {
                // The reduced sum is asked for only when the policy is in force today and has at
                // least one status movement.
                const QString description = planText(plan ? plan->prev : past.plan);
                file.line(PolicyLine(fixed, period, p, *col,
                                     companies.find(p.field(col->orgid).asString()).value_or(QString()), description,
                                     InForceLetter(statusThen),
                                     BordereauSumInsured(description, inForceToday && !past.statusMoves.empty()),
                                     past.dependants));
                rise();
            }
            if (counter % PolicyPauseEvery == 0)
                run.pause(PauseMs);
            run.screen.Edit8.setText(QString::number(++done) + ofTotal);
            run.step();
        }
    }
    {
        // Ended policies only, measured from the day after the quarter. Plan and status are used
        // as they are today, so the movements are not read.
        members::OnDateReading reading;
        reading.endedAfter = period.endBound;
        reading.endedOnly = true;
        reading.movements = false;
        reading.claims = false;
        reading.byNumberRange = false;
        members::PoliciesOnDateReader reader(db, period.start, period.endBound, chunkSize, reading);
        std::optional<Columns> col;
        while (reader.next()) {
            const data::Query& p = reader.policy();
            if (!col)
                col.emplace(p);
            const members::PolicyPast& past = reader.past();
            run.at(QStringLiteral("member ") + p.field(col->lidno).asString());
            const QString description = planText(past.plan);
            // Every status other than deceased is written as C.
            const bool deceased = past.status == QLatin1String(members::status::Deceased);
            file.line(PolicyLine(fixed, period, p, *col,
                                 companies.find(p.field(col->orgid).asString()).value_or(QString()), description,
                                 deceased ? QStringLiteral("D") : QStringLiteral("C"),
                                 BordereauSumInsured(description, false), past.dependants));
            run.step();
        }
    }
    // Clears the last member's number, since closing the file belongs to no single policy.
    run.at({});
    file.close();
}

void SystemAdminScreen::Button231Click()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    // Read and checked before AdminRun::execute, so a refused quarter or year shows the message
    // and starts no run.
    const std::optional<BordereauPeriod> period =
        BordereauQuarter(control<ui::Edit>("Edit850").text(), control<ui::Edit>("Edit851").text());
    if (!period) {
        m_form.desktop().information(QString::fromLatin1(BordereauRefusal));
        return;
    }
    AdminRun::execute(m_form, *this, QStringLiteral("Export VLM"), [&](AdminRun& run) { RunBordereau(run, *period); });
}

} // namespace admin
