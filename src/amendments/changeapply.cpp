/*
 * Carries out one branch change request on the policy it names, turning the request's captured
 * values into updates of the member, dependant, movement and note tables. ApplyAcceptedChange
 * reads the request row, loads the policy and its dependants into a Work, maps the request's
 * heading to an Effect and runs the branch for that effect. The Work is a snapshot taken before
 * the first write, so the helpers can still record old values and counts after they have updated a
 * row. Column values go through UpdateMember and UpdateDependant, which build their SQL from fixed
 * column names and bind the data.
 */
#include "amendments/changeapply.h"

#include "amendments/addingrules.h"
#include "amendments/changekinds.h"
#include "amendments/reviewslots.h"
#include "data/branchcounter.h"
#include "data/data.h"
#include "members/deductiondetails.h"
#include "members/memberrecords.h"
#include "members/memberrules.h"
#include "members/movements.h"
#include "members/newpolicy.h"
#include "members/premium.h"
#include "receipts/moneytables.h"
#include "ui/wholenumber.h"

#include <optional>
#include <utility>
#include <vector>

namespace amendments {

namespace {
// Named, so that the short names below meet no other file's in a unity build.
namespace changeapply {

using members::DependantRow;
using members::PolicyRow;

/** What a kind does to the policy. */
enum class Effect {
    // The result for a heading that the table below does not hold; nothing is written for it.
    Nothing,
    ExpressPlan,
    RegistrationProof,
    // Recognised, but it writes nothing to the policy; it stays apart from Nothing only as a named
    // kind.
    DisabilityProof,
    Rejoin,
    Deceased,
    CancelPolicy,
    DependantDetails,
    CancelDependant,
    AddDependant,
    Plan,
    Cash,
    Pensioners,
    DebitOrder,
    StopOrder,
    MainMember,
};

// Searched from the top, and the first match decides. Several headings may share an effect: new
// bank details run the same code as a change to debit order, so they set the payment method again
// as well.
constexpr std::pair<const char*, Effect> Effects[] = {
    {"Move child to express plan", Effect::ExpressPlan},
    {"Receive proof of registration, over 21", Effect::RegistrationProof},
    {"Receive proof of disability, over 21", Effect::DisabilityProof},
    {"Rejoin dependent", Effect::Rejoin},
    {"Main member deceased", Effect::Deceased},
    {"Cancel Policy", Effect::CancelPolicy},
    {"Change dependent details", Effect::DependantDetails},
    {"Cancel dependent", Effect::CancelDependant},
    {"Add dependent", Effect::AddDependant},
    {"Add dependent no waiting period", Effect::AddDependant},
    {"Change policy plan", Effect::Plan},
    {"Change payment method to cash", Effect::Cash},
    {"Change payment method to pensioners", Effect::Pensioners},
    {"Change payment method to debit order", Effect::DebitOrder},
    {"Change bank details", Effect::DebitOrder},
    {"Change payment method to stop order", Effect::StopOrder},
    {"Change main member details", Effect::MainMember},
};

Effect EffectOf(const QString& kind)
{
    for (const auto& [name, effect] : Effects)
        if (IsKind(kind, name))
            return effect;
    return Effect::Nothing;
}

// The express plan and the plan codes, the fee and the organisation of the new policy.
constexpr char ExpressPlanType[] = "68";
// Bound both as the new policy's premium and as the amount of its first receipt, so the two agree.
constexpr char ExpressPlanFee[] = "15";
constexpr int EconomyType = 17;
constexpr int LuxuryType = 21;
// The relationship code of an extra child. ChangePlan counts dependants with it and passes the
// same code to the premium lookup, so both must mean the same relationship.
constexpr int ExtraChild = 7;
constexpr int AdditionalPolicySlots = 7; // `secpol1` to `secpol7`
// New policy numbers are padded to this length, and an additional policy slot counts as filled
// only at exactly this length.
constexpr int PolicyNumberLength = 8;
constexpr qint64 PensionNoteBelow = 5000000;

QDate FirstOfMonth(const QDate& d)
{
    // 17 March gives 1 March. An invalid date stays invalid, so a missing date is carried on
    // rather than turned into a real one.
    return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate();
}

QDate LastOfMonth(const QDate& d)
{
    // daysInMonth knows leap years: 10 February 2024 gives 29 February 2024.
    return d.isValid() ? QDate(d.year(), d.month(), d.daysInMonth()) : QDate();
}

/** A movement's date as the movement writers give it: year/month/day without leading zeros. */
QString MovementDate(const QDate& d)
{
    // 5 March 2024 becomes "2024/3/5"; an invalid date becomes an empty string.
    return d.isValid() ? QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day()) : QString();
}

/** A dependant that counts as on the policy: "ACTIVE" or "RE-JOINED" in any case. */
bool InForce(const DependantRow& d)
{
    const QString s = d.status.trimmed().toUpper();
    return s == QLatin1String("ACTIVE") || s == QLatin1String("RE-JOINED");
}

/** The relationship code of a word of the add-dependant request; "2" (child) for a word it does not know. */
QString RelationCodeOf(const QString& word)
{
    const QString w = word.trimmed().toUpper();
    // Only the request's word is put in capitals, so a code is found when RelationWord gives its
    // word in capitals too. The lowest matching code wins.
    for (int code = 1; code <= 8; ++code)
        if (RelationWord(code) == w)
            return QString::number(code);
    return QStringLiteral("2");
}

/** The birth date in a new dependant's identity number; invalid when it holds none. */
QDate BirthDateOf(const QString& idno, int currentYear)
{
    // BirthYearOf settles the century; the month and day are the third to sixth characters. A
    // number starting 850412 gives month 4 and day 12. One starting 850231 passes the digit
    // checks, but QDate makes it invalid because 31 February does not exist.
    const std::optional<int> year = BirthYearOf(idno, currentYear);
    if (!year || idno.size() < 6)
        return {};
    bool monthOk = false, dayOk = false;
    const int month = idno.mid(2, 2).toInt(&monthOk);
    const int day = idno.mid(4, 2).toInt(&dayOk);
    return monthOk && dayOk ? QDate(*year, month, day) : QDate();
}

/** Sets columns (fixed names, never data) of the member's `lededata` row(s). */
void UpdateMember(data::Connection& db, const QString& lidno,
                  const std::vector<std::pair<const char*, data::Value>>& columns)
{
    // Without a column the statement would read "SET  WHERE", which is not valid SQL.
    // ChangeMainMember can come here with an empty list when a marital status is not recognised.
    if (columns.empty())
        return;
    QStringList sets;
    // The placeholder takes the column's name, so {"betmet", "1"} becomes "`betmet` = :betmet" and
    // the loop below binds it by that name. A column called lidno may not be passed, as its
    // placeholder would be the one in the WHERE clause.
    for (const auto& [column, value] : columns)
        sets << QStringLiteral("`%1` = :%1").arg(QLatin1String(column));
    data::Query q(db, QStringLiteral("UPDATE lededata SET %1 WHERE lidno = :lidno").arg(sets.join(QStringLiteral(", "))));
    for (const auto& [column, value] : columns)
        q.bind(column, value);
    q.bind("lidno", lidno);
    q.execSql();
}

/** Sets columns (fixed names) of one dependant row. */
void UpdateDependant(data::Connection& db, qint64 tranid,
                     const std::vector<std::pair<const char*, data::Value>>& columns)
{
    // The list must hold at least one column; there is no test for an empty one here. The
    // placeholder "id" belongs to the row key.
    QStringList sets;
    for (const auto& [column, value] : columns)
        sets << QStringLiteral("`%1` = :%1").arg(QLatin1String(column));
    data::Query q(db, QStringLiteral("UPDATE afhank SET %1 WHERE tranid = :id").arg(sets.join(QStringLiteral(", "))));
    for (const auto& [column, value] : columns)
        q.bind(column, value);
    q.bind("id", tranid);
    q.execSql();
}

/** Everything one apply works on. */
struct Work
{
    // The references point at objects of ApplyAcceptedChange and its caller, which must outlive
    // the Work.
    data::Connection& db;
    members::MemberRecords& records;
    const AcceptedRequest& request;
    const ApplyContext& context;
    // The policy as it was before the change. Updates go to the database and are not copied back
    // here.
    const PolicyRow& member;
    std::vector<DependantRow> dependants;

    // Counted from 1 like the columns cv1 to cv9: cv(1) is request.cv[0]. The index is not
    // checked, so n must be 1 to 9.
    const QString& cv(int n) const { return request.cv[n - 1]; }

    /** The member's dependant whose row id the entry ends with; none when it is not the member's. */
    const DependantRow* dependantOf(const QString& entry) const
    {
        // Looking the id up among this member's dependants keeps a request from changing a row of
        // another policy. The pointer leads into the vector, which must not be changed while it is
        // in use.
        const qint64 id = DependantIdOf(entry);
        for (const DependantRow& d : dependants)
            if (id > 0 && d.tranid == id)
                return &d;
        return nullptr;
    }

    int inForce() const
    {
        // Counted from the snapshot, so a movement records the number of dependants before the
        // change.
        return int(std::count_if(dependants.begin(), dependants.end(), InForce));
    }
};

/** A grown child moves to an express-plan policy of its own, numbered from "Head Office". */
QString MoveToExpressPlan(Work& w)
{
    // An entry that matches no dependant of this policy ends the move before a number is taken,
    // and the caller sees an empty new policy number.
    const DependantRow* child = w.dependantOf(w.cv(1));
    if (!child)
        return {};
    const AcceptedRequest& r = w.request;
    // 123456 becomes "00123456"; a number longer than eight digits is not cut.
    const auto shaped = [](qint64 n) { return QString::number(n).rightJustified(PolicyNumberLength, QLatin1Char('0')); };
    // The probe looks candidates up in the padded form because that is how the number is stored in
    // `lidno`; an unpadded search could miss a number already in use.
    const qint64 n = data::TakeHeldBranchCounter(
        w.db, data::BranchCounter::nextmember, QString::fromLatin1(data::HeadOffice),
        data::memberNumberProbe([&](qint64 candidate) { return members::newpolicy::memberNumberUsed(w.db, shaped(candidate)); }));
    const QString number = shaped(n);
    // A request dated 17 March starts the policy on 1 March and pays it up to 31 March. The first
    // of the month also becomes the child's cancellation date on the old policy.
    const QDate first = FirstOfMonth(r.date), last = LastOfMonth(r.date);

    // The policy as the request completes it: its contact details, title,
    // branch and recruiter are the request's.
    data::Query policy(w.db, QStringLiteral(
        "INSERT INTO lededata (lidno, sur, ini, orgid, lidtipe, gebdat, idno, sex, krediet, bettot, joindat, `status`, "
        "betmet, initialpayment, Branch, cardsprinted, troustat, taal, aanstdat, opmaak, telw, telh, zip, city, street, "
        "pobox, datadr, shortname, recruiter, recruitdate) VALUES (:lidno, :sur, :ini, '1', :lidtipe, :gebdat, :idno, "
        ":sex, '0', :last, :first, '3', '1', :fee, :branch, '0', '1', '2', :first, :telc, :telw, :telh, :pa4, :pa3, "
        ":pa2, :pa1, :first, :title, :recruiter, :recruitdate)"));
    // A placeholder used several times is bound once: `:first` fills joindat, aanstdat and datadr.
    // The address parts go in reverse, pa4 to zip down to pa1 to pobox, and the cell number goes
    // to `opmaak`, as in ChangeMainMember.
    policy.bind("lidno", number)
        .bind("sur", child->sur)
        .bind("ini", child->ini)
        .bind("lidtipe", ExpressPlanType)
        .bind("gebdat", child->gebdat)
        .bind("idno", child->idno)
        .bind("sex", child->sex)
        .bind("last", last)
        .bind("first", first)
        .bind("fee", ExpressPlanFee)
        .bind("branch", r.branch)
        .bind("telc", r.telc)
        .bind("telw", r.telw)
        .bind("telh", r.telh)
        .bind("pa1", r.pa[0])
        .bind("pa2", r.pa[1])
        .bind("pa3", r.pa[2])
        .bind("pa4", r.pa[3])
        .bind("title", w.cv(2))
        .bind("recruiter", r.capturedBy)
        .bind("recruitdate", r.captured);
    policy.execSql();

    // The fee paid at the branch is the first premium, receipted under the child's identity number.
    data::Query receipt = receipts::NoMoneyStatement(w.db, receipts::NoMoney::Claimed, QStringLiteral(
        "INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, BETMET, `Operator`, Premium, OrgID, GroupID, Bettot, "
        "datemod, mac) VALUES (:lidno, :kwitno, :datum, :fee, '1', :operator, :fee, '1', :groupid, :bettot, "
        ":datum, :mac)"));
    // The receipt carries the moment the request was captured, not the request's own date, while
    // bettot is the same month end as on the new policy.
    receipt.bind("lidno", number)
        .bind("kwitno", child->idno)
        .bind("datum", r.captured)
        .bind("fee", ExpressPlanFee)
        .bind("operator", r.capturedBy)
        .bind("groupid", ExpressPlanType)
        .bind("bettot", last)
        .bind("mac", w.context.mac);
    receipt.execSql();

    const QString who = QStringLiteral("Dependant : ") + child->ini + QLatin1Char(' ') + child->sur;
    const QString description = QStringLiteral("Dependant join express plan");
    const QString system = QStringLiteral("System Comment");
    // One note goes on the old policy and one on the new, each naming the other's number, so the
    // move can be followed from both sides.
    WriteMemberNote(w.db, w.member.lidno, description, who + QStringLiteral(" joined express plan policy nr ") + number,
                    system);
    WriteMemberNote(w.db, number, description,
                    who + QStringLiteral(" joined express plan from policy nr ") + w.member.lidno, system);

    // A child no longer in force keeps its present status and the date that belongs to it.
    if (InForce(*child))
        UpdateDependant(w.db, child->tranid, {{"status", QStringLiteral("CANCELLED")}, {"StatusDate", first}});
    return number;
}

/** The policy's status changes ("7" deceased, "6" cancelled), with its movement. */
void ChangeStatus(Work& w, const char* newStatus)
{
    // For a death the starting point is `datadr`, for a cancellation the paid-up date `bettot`.
    // Both are read from the snapshot, because the update at the end overwrites `datadr` with the
    // date worked out here.
    const bool death = QLatin1String(newStatus) == QLatin1String(members::status::Deceased);
    QDate from = death ? w.member.datadr : w.member.bettot;
    QDate changed;
    // A death on 10 March takes effect on 1 April. A cancelled policy paid to 31 March moves on a
    // day and also gives 1 April; one paid to 1 March stays at 1 March, since the day is added
    // only when the date is not already a first. One paid to 15 March gives 1 March. A missing
    // date stays invalid throughout.
    if (death)
        changed = FirstOfMonth(from).addMonths(1);
    else
        changed = FirstOfMonth(from.isValid() && from.day() != 1 ? from.addDays(1) : from);
    // The movement needs the status before and after the change, and the old one comes from the
    // snapshot.
    members::WriteMovement(w.db, {QString::fromLatin1(members::movement::StatusChanged), w.member.lidno,
                                  QString::fromLatin1(newStatus), w.member.status, {}, MovementDate(changed),
                                  w.context.user, w.member.initialpayment, QString::number(w.inForce())});
    UpdateMember(w.db, w.member.lidno, {{"status", QString::fromLatin1(newStatus)}, {"datadr", changed}});
}

/** The column and value that a dependant-details request sets; none when its choice is not one the kind knows. */
std::optional<std::pair<const char*, QString>> DependantDetailOf(const QString& detail, const QString& text,
                                                                  const QString& chosen)
{
    // The first three details take the typed text; relation and gender take the chosen word and
    // turn it into a code. The detail's name must match exactly, while the choice may differ in
    // case and outer spaces.
    if (detail == QLatin1String("Name"))
        return std::pair{"ini", text};
    if (detail == QLatin1String("Surname"))
        return std::pair{"sur", text};
    if (detail == QLatin1String("ID No"))
        return std::pair{"idno", text};
    const QString choice = chosen.trimmed().toUpper();
    static const std::pair<const char*, const char*> relations[] = {
        {"WIFE", "3"}, {"CHILD", "2"}, {"PARENT", "5"}, {"HUSBAND", "4"}, {"SPOUSE", "1"}};
    if (detail == QLatin1String("Relation"))
        for (const auto& [word, code] : relations)
            if (choice == QLatin1String(word))
                return std::pair{"verwskap", QString::fromLatin1(code)};
    if (detail == QLatin1String("Gender") && (choice == QLatin1String("MALE") || choice == QLatin1String("FEMALE")))
        return std::pair{"sex", choice == QLatin1String("MALE") ? QStringLiteral("1") : QStringLiteral("2")};
    // An unknown detail or choice ends here, and the caller then writes nothing instead of storing
    // a word where a code belongs.
    return std::nullopt;
}

void ChangeDependantDetails(Work& w)
{
    // The request's values are, in order, the dependant's entry, the detail to change, the typed
    // text and the chosen word.
    const DependantRow* d = w.dependantOf(w.cv(1));
    if (!d)
        return;
    if (const auto change = DependantDetailOf(w.cv(2), w.cv(3), w.cv(4)))
        UpdateDependant(w.db, d->tranid, {{change->first, change->second}});
}

void AddDependant(Work& w)
{
    const AcceptedRequest& r = w.request;
    // The relationship as the panel shows it: "CHILD - EXTRA" for a premium of 10.
    RequestValues shown;
    // Only the captured values are filled in, for the panel to work out its relationship text
    // from. That text, in the fourth slot, is then turned into a code, so the row agrees with what
    // the reviewer was shown.
    shown.cv = r.cv;
    const QString word = ReviewPanelOf(r.code, shown).slotTexts[3].value;
    // Any other value, an empty one included, is stored as "2".
    const bool male = w.cv(7).trimmed().compare(QLatin1String("Male"), Qt::CaseInsensitive) == 0;
    data::Query q(w.db, QStringLiteral(
        "INSERT INTO afhank (lidno, sur, ini, gebdat, verwskap, idno, premie, joindate, StatusDate, `status`, sex) "
        "VALUES (:lidno, :sur, :ini, :gebdat, :verwskap, :idno, :premie, :date, :date, 'ACTIVE', :sex)"));
    // The request's date is bound once and fills both joindate and StatusDate. An identity number
    // without a usable date leaves gebdat bound to an invalid date.
    q.bind("lidno", w.member.lidno)
        .bind("sur", w.cv(2))
        .bind("ini", w.cv(1))
        .bind("gebdat", BirthDateOf(w.cv(3), w.context.today.year()))
        .bind("verwskap", RelationCodeOf(word))
        .bind("idno", w.cv(3))
        .bind("premie", w.cv(5))
        .bind("date", r.date)
        .bind("sex", male ? "1" : "2");
    q.execSql();
}

void ChangePlan(Work& w)
{
    // A plan that is neither of these two leaves the policy untouched.
    int type = 0;
    if (IsKind(w.cv(1), "Change plan to economy"))
        type = EconomyType;
    else if (IsKind(w.cv(1), "Change plan to luxury"))
        type = LuxuryType;
    else
        return;
    // The premium is kept as text in the code table's description column. If a code occurs more
    // than once, the row with the lowest tranid counts.
    data::Query base(w.db, QStringLiteral("SELECT GenericDescriptionAFR FROM generics WHERE GenGroupID = 33 "
                                          "AND GenericID = :type ORDER BY tranid LIMIT 1"));
    base.bind("type", type).open();
    // Thrown before the movement and the member are written, so a policy does not get a new plan
    // without a premium for it.
    if (base.eof())
        throw data::DatabaseError(QStringLiteral("The plan %1 has no premium in the code table; the change was not "
                                                 "applied.")
                                      .arg(type));
    const int basePremium = ui::wholeNumber(base.field("GenericDescriptionAFR").asString().trimmed());
    const int extraPremium = members::premium::lookup(w.db, std::nullopt, type, ExtraChild).premium;
    const int extraChildren = int(std::count_if(w.dependants.begin(), w.dependants.end(), [](const DependantRow& d) {
        return InForce(d) && d.verwskap.trimmed() == QString::number(ExtraChild);
    }));
    // With a base of 120, an extra-child premium of 10 and two extra children in force, the
    // premium is 2 x 10 + 120 = 140. Without extra children, or when the lookup gives less than 1,
    // it is the base alone.
    const int premium = extraChildren == 0 || extraPremium < 1 ? basePremium : extraChildren * extraPremium + basePremium;
    members::WriteMovement(w.db, {QString::fromLatin1(members::movement::PlanChanged), w.member.lidno,
                                  QString::number(type), w.member.lidtipe, {}, MovementDate(w.request.date),
                                  w.context.user, w.member.initialpayment, QString::number(w.inForce())});
    UpdateMember(w.db, w.member.lidno,
                 {{"aanstdat", w.request.date}, {"lidtipe", QString::number(type)}, {"initialpayment", QString::number(premium)}});
}

/** The member and the additional policies paid with it: its `extrapol` slots holding a policy number. */
QStringList PoliciesPaidTogether(Work& w)
{
    // The member's own policy comes first and is present even when there is no `extrapol` row.
    // Slots of another length, such as empty ones, are passed over.
    QStringList policies{w.member.lidno};
    if (const auto extra = w.records.extraPolicies(w.member.lidno))
        for (int i = 0; i < AdditionalPolicySlots; ++i)
            if (extra->number[i].size() == PolicyNumberLength)
                policies << extra->number[i];
    return policies;
}

void ChangePaymentMethod(Work& w, Effect effect)
{
    // "6" is the stop order, the only other effect sent here. Pensioners do not come this way:
    // ApplyAcceptedChange sets "10" for them on the member's own policy only.
    const char* betmet = effect == Effect::Cash ? "1" : effect == Effect::DebitOrder ? "3" : "6";
    const QDate date = w.request.date;
    for (const QString& policy : PoliciesPaidTogether(w)) {
        UpdateMember(w.db, policy, {{"betmet", QString::fromLatin1(betmet)}});
        if (effect == Effect::DebitOrder) {
            // The values are given by position, so their order must follow the fields of the
            // details struct, not the order in the request. The same details are written for each
            // policy paid together; a change to cash writes only the payment method.
            members::DebitOrderDetails debit{w.cv(1), w.cv(5), w.cv(7), w.cv(2), w.cv(4), date, w.cv(6)};
            members::writeDeductionDetails(w.db, policy, QStringLiteral("Debit Order"), debit, {});
        } else if (effect == Effect::StopOrder) {
            members::StopOrderDetails stop{w.cv(1), w.cv(2), w.cv(5), w.cv(3), w.cv(4), date};
            members::writeDeductionDetails(w.db, policy, QStringLiteral("Stop Order"), {}, stop);
            // The stop order starts the deduction details' date as well.
            data::Query start(w.db, QStringLiteral("UPDATE tbldebitorder SET Dat1 = :date WHERE lidno = :lidno"));
            start.bind("date", date).bind("lidno", policy).execSql();
        }
    }
}

/** A pensioner's policy gets the deduction note once, unless a pension or authority note is there. */
void AddPensionNote(Work& w)
{
    // The number is compared by value, without letters or leading zeros: "00123456" counts as
    // 123456 and can get the note, "05000000" equals the limit and cannot. A number without digits
    // counts as 0.
    QString digits;
    for (const QChar c : w.member.lidno)
        if (c.isDigit())
            digits += c;
    if (digits.toLongLong() >= PensionNoteBelow)
        return;
    // The note written below has a description starting with "Pens", so a later run finds it
    // through the first pattern when the table's collation ignores case.
    data::Query notes(w.db, QStringLiteral("SELECT Tranid FROM tblcomments WHERE LidNo = :lidno "
                                           "AND (TranDescr LIKE 'PENS%' OR TranDescr LIKE 'AUTH%') LIMIT 1"));
    notes.bind("lidno", w.member.lidno).open();
    if (!notes.eof())
        return;
    WriteMemberNote(w.db, w.member.lidno, QStringLiteral("Pensioner Deduction"),
                    QStringLiteral("Pensioner deduction signed at branch"), w.context.user);
}

/** `newprelidno` padded with "N" to five, with the character at position (1-based) made "N". */
QString WithAlertCleared(const QString& newprelidno, int position)
{
    // "YNY" with position 3 is padded to "YNYNN" and becomes "YNNNN". The padding makes positions
    // 1 to 5 exist; a longer value keeps its length.
    QString s = newprelidno.leftJustified(5, QLatin1Char('N'));
    s[position - 1] = QLatin1Char('N');
    return s;
}

void ChangeMainMember(Work& w)
{
    const PolicyRow& m = w.member;
    const QString sub = w.cv(1);
    // Each branch fills two lists: the new column values, and the old ones from the snapshot. The
    // order of the old values decides which of prev1, prev2 and so on they are stored in.
    std::vector<std::pair<const char*, data::Value>> set;
    QStringList previous;
    if (IsKind(sub, "Change main member name")) {
        set = {{"ini", w.cv(3)}};
        previous = {m.ini};
    } else if (IsKind(sub, "Change main member surname")) {
        set = {{"sur", w.cv(4)}};
        previous = {m.sur};
    } else if (IsKind(sub, "Change main member id nr")) {
        set = {{"idno", w.cv(3)}};
        previous = {m.idno};
    } else if (IsKind(sub, "Change main member gender")) {
        set = {{"sex", w.cv(2) == QLatin1String("Male") ? QStringLiteral("1") : QStringLiteral("2")}};
        previous = {m.sex};
    } else if (IsKind(sub, "Change main member title")) {
        set = {{"shortname", w.cv(2)}};
        previous = {m.shortname};
    } else if (IsKind(sub, "Change main member marital status")) {
        // The position in the list gives the code: "MARRIED" is 1 and "DIVORCED" is 4. For another
        // word the member is not updated, though the old code is still stored on the request.
        static const char* const states[] = {"MARRIED", "SINGLE", "WIDOWED", "DIVORCED"};
        for (int i = 0; i < 4; ++i)
            if (w.cv(2).trimmed().toUpper() == QLatin1String(states[i]))
                set = {{"troustat", QString::number(i + 1)}};
        previous = {m.troustat};
    } else if (IsKind(sub, "Change main member cell nr")) {
        // New telephone numbers also clear the first alert flag; a new postal address clears the
        // third.
        set = {{"opmaak", w.cv(3)}, {"telh", w.cv(4)}, {"telw", w.cv(5)}, {"newprelidno", WithAlertCleared(m.newprelidno, 1)}};
        previous = {m.opmaak, m.telh, m.telw};
    } else if (IsKind(sub, "Change main member postal address")) {
        set = {{"pobox", w.cv(3)},
               {"street", w.cv(4)},
               {"city", w.cv(5)},
               {"zip", w.cv(6)},
               {"postdate", w.request.date},
               {"newprelidno", WithAlertCleared(m.newprelidno, 3)}};
        previous = {m.pobox, m.street, m.city, m.zip};
    } else if (IsKind(sub, "Change main member beneficiary")) {
        set = {{"benefname", w.cv(3)}, {"benefid", w.cv(4)}, {"benefrelation", w.cv(5)}, {"benefdate", w.request.date}};
        previous = {m.benefname, m.benefid, m.benefrelation};
    } else {
        // Left before both updates, so neither the member nor the request row is touched.
        return;
    }
    UpdateMember(w.db, m.lidno, set);
    QStringList columns;
    // For a telephone change, with three old values, this gives "prev1 = :prev1, prev2 = :prev2,
    // prev3 = :prev3". Only as many columns as there are old values are set.
    for (int i = 1; i <= previous.size(); ++i)
        columns << QStringLiteral("prev%1 = :prev%1").arg(i);
    data::Query prev(w.db, QStringLiteral("UPDATE branchchanges SET %1 WHERE tranid = :id").arg(columns.join(QStringLiteral(", "))));
    for (int i = 1; i <= previous.size(); ++i)
        prev.bind(QStringLiteral("prev%1").arg(i), previous[i - 1]);
    prev.bind("id", w.request.tranid).execSql();
}

} // namespace changeapply
} // namespace

// Gives nothing when the row does not exist. It does not test whether the request was accepted;
// that is for the caller to settle.
std::optional<AcceptedRequest> ReadAcceptedRequest(data::Connection& db, qint64 tranid)
{
    data::Query q(db, QStringLiteral("SELECT * FROM branchchanges WHERE tranid = :id"));
    q.bind("id", tranid).open();
    if (q.eof())
        return std::nullopt;
    AcceptedRequest r;
    r.tranid = tranid;
    r.lidno = q.field("lidno").asString();
    // Text that is not a number gives code 0.
    r.code = q.field("changetype").asString().trimmed().toInt();
    r.kind = ChangeHeading(r.code);
    for (int i = 0; i < 9; ++i) {
        QString v = q.field(QStringLiteral("cv%1").arg(i + 1)).asString();
        // The marker for a list left unchosen becomes an empty string, so it cannot be written to
        // a policy as if it were data.
        r.cv[i] = v == QLatin1String(UnchosenValue) ? QString() : v;
    }
    if (!q.field("changedate1").isNull())
        r.date = q.field("changedate1").asDate();
    if (!q.field("datemod").isNull())
        r.captured = q.field("datemod").asDateTime();
    r.branch = q.field("branch").asString();
    r.capturedBy = q.field("operator").asString();
    for (int i = 0; i < 4; ++i)
        r.pa[i] = q.field(QStringLiteral("pa%1").arg(i + 1)).asString();
    r.telh = q.field("telh").asString();
    r.telw = q.field("telw").asString();
    r.telc = q.field("telc").asString();
    // A request counts as legacy when it has a MemberTranId but no branch; ApplyAcceptedChange
    // leaves such a request alone.
    r.legacy = !q.field("MemberTranId").isNull() && r.branch.trimmed().isEmpty();
    return r;
}

AppliedChange ApplyAcceptedChange(data::Connection& db, qint64 tranid, const ApplyContext& context)
{
    using namespace changeapply;
    // Returned as it stands when the request is missing or legacy, or its policy is not found: an
    // empty policy number tells the caller that nothing was applied.
    AppliedChange done;
    const std::optional<AcceptedRequest> request = ReadAcceptedRequest(db, tranid);
    if (!request || request->legacy)
        return done;
    members::MemberRecords records(db);
    const std::vector<PolicyRow> policies = records.policiesByNumber(request->lidno);
    if (policies.empty())
        return done;
    // The first row is taken if the number occurs more than once. The Work keeps a reference to
    // it, so `policies` must stay alive and unchanged until the switch is done.
    const PolicyRow& member = policies.front();
    Work w{db, records, *request, context, member, records.dependants(member.lidno)};
    done.lidno = member.lidno;

    const Effect effect = EffectOf(request->kind);
    switch (effect) {
    case Effect::Nothing:
    case Effect::DisabilityProof: break;
    case Effect::ExpressPlan: done.newPolicy = MoveToExpressPlan(w); break;
    case Effect::RegistrationProof:
        // Proof of registration changes only the relationship code; the dependant's status and its
        // date stay as they are.
        if (const DependantRow* d = w.dependantOf(w.cv(1)))
            UpdateDependant(db, d->tranid, {{"verwskap", QStringLiteral("6")}});
        break;
    case Effect::Rejoin:
        if (const DependantRow* d = w.dependantOf(w.cv(1)))
            UpdateDependant(db, d->tranid, {{"status", QStringLiteral("RE-JOINED")}, {"StatusDate", request->date}});
        break;
    case Effect::Deceased: ChangeStatus(w, members::status::Deceased); break;
    case Effect::CancelPolicy: ChangeStatus(w, members::status::Cancelled); break;
    case Effect::DependantDetails: ChangeDependantDetails(w); break;
    case Effect::CancelDependant:
        if (const DependantRow* d = w.dependantOf(w.cv(1)))
            UpdateDependant(db, d->tranid, {{"status", QStringLiteral("CANCELLED")}, {"StatusDate", request->date}});
        break;
    case Effect::AddDependant: AddDependant(w); break;
    case Effect::Plan: ChangePlan(w); break;
    case Effect::Cash:
    case Effect::DebitOrder:
    case Effect::StopOrder: ChangePaymentMethod(w, effect); break;
    case Effect::Pensioners:
        UpdateMember(db, member.lidno, {{"betmet", QStringLiteral("10")}});
        AddPensionNote(w);
        break;
    case Effect::MainMember: ChangeMainMember(w); break;
    }
    // Says whether this kind of change calls for a reload, not whether a row was written: a
    // dependant change whose entry matched no one still sets it.
    done.reloadMember = effect != Effect::Nothing && effect != Effect::ExpressPlan &&
                        effect != Effect::RegistrationProof && effect != Effect::DisabilityProof &&
                        effect != Effect::Rejoin;
    return done;
}

void WriteMemberNote(data::Connection& db, const QString& lidno, const QString& description, const QString& comment,
                     const QString& user)
{
    // The note is dated by the database server's clock, not by the context's `today`.
    data::Query q(db, QStringLiteral("INSERT INTO tblcomments (LidNo, TranDate, TranDescr, TranComment, TranUserID) "
                                     "VALUES (:lidno, CURRENT_DATE, :descr, :comment, :user)"));
    q.bind("lidno", lidno).bind("descr", description).bind("comment", comment).bind("user", user);
    q.execSql();
}

} // namespace amendments
