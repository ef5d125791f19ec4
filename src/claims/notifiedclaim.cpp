/*
 * Writes the rows a claim notification leads to, with OpenNotifiedClaim running the whole
 * sequence. It fills one OpenedClaim as it goes: each insert returns the key of its row, and later
 * inserts read the keys, numbers and deceased that earlier steps put there, so the order of the
 * steps matters. IdentifyDeceased first looks a person up among the member's policy and dependant
 * rows, then lays the corrections over the result. The small ClaimTask functions decide, per kind
 * of task, the wording, the recipients and the instruction that insertClaimTask stores.
 */
#include "claims/notifiedclaim.h"

#include "claims/claimrecords.h"
#include "data/branchcounter.h"
#include "data/data.h"

namespace claims {

namespace {

/** The recorded person: the main member's policy row or a dependant's row. */
struct NotifiedPerson
{
    // All three stay empty when no row was found, which callers can't tell from a row with empty
    // columns.
    QString idno, surname, initials;
    QDate birth;
};

/** A stored birth date; NULL and the zero date read as unknown. */
QDate notifiedBirth(const data::Field& f)
{
    if (f.isNull())
        return {};
    const QDate d = f.asDate();
    // The year decides: 31 December 1899 becomes unknown while 1 January 1900 is kept. An invalid
    // date has year 0 and so ends up unknown too.
    return d.year() <= 1899 ? QDate() : d;
}

// Reads the current row of a query that is already open and selects idno, sur, ini and gebdat.
// Without a row it gives an empty person with an invalid birth date, not an error.
NotifiedPerson notifiedPersonOf(data::Query& q)
{
    if (q.eof())
        return {};
    return {q.field("idno").asString(), q.field("sur").asString(), q.field("ini").asString(),
            notifiedBirth(q.field("gebdat"))};
}

/** The policy row the notification is for: the one shown, else the first under the number. */
data::Query& openNotifiedPolicy(data::Query& q, const QString& lidno, qint64 policyRow)
{
    // The query handed back is the caller's own, so it must outlive whatever is read from it.
    q.bind("lidno", lidno).bind("row", policyRow);
    q.open();
    return q;
}

// The comparison in ORDER BY is 1 for the wanted row and 0 for the others, so DESC puts that row
// first and tranid orders the rest. With rows 12, 40 and 57 under the number, policy row 40 gives
// 40, while 0 matches none of them and gives 12. The WHERE keeps a row of another member out even
// if its tranid is asked for.
const QString kNotifiedPolicySql = QStringLiteral(
    "SELECT idno, sur, ini, gebdat, betmet FROM lededata WHERE lidno = :lidno ORDER BY tranid = :row DESC, tranid "
    "LIMIT 1");

NotifiedPerson notifiedMainMember(data::Connection& db, const QString& lidno, qint64 policyRow)
{
    data::Query q(db, kNotifiedPolicySql);
    return notifiedPersonOf(openNotifiedPolicy(q, lidno, policyRow));
}

// The key must also belong to the member: a tranid filed under another number finds nobody and
// gives an empty person.
NotifiedPerson notifiedDependantByKey(data::Connection& db, const QString& lidno, qint64 tranid)
{
    data::Query q(db, QStringLiteral("SELECT idno, sur, ini, gebdat FROM afhank WHERE tranid = :id AND lidno = :lidno"));
    q.bind("id", tranid).bind("lidno", lidno);
    q.open();
    return notifiedPersonOf(q);
}

NotifiedPerson notifiedDependantByInitials(data::Connection& db, const QString& lidno, const QString& initials)
{
    // Several dependants may share initials; the one with the lowest tranid is taken.
    data::Query q(db, QStringLiteral(
                          "SELECT idno, sur, ini, gebdat FROM afhank WHERE ini = :ini AND lidno = :lidno ORDER BY tranid "
                          "LIMIT 1"));
    q.bind("ini", initials).bind("lidno", lidno);
    q.open();
    return notifiedPersonOf(q);
}

/** Text before and after the last blank; without a blank, nothing before and the whole text after. */
std::pair<QString, QString> splitAtLastBlank(const QString& text)
{
    // "J P SMITH Spouse" gives "J P SMITH" and "Spouse". A trailing blank counts as the last one,
    // so the second part is then empty.
    const qsizetype at = text.lastIndexOf(QLatin1Char(' '));
    if (at < 0)
        return {QString(), text};
    return {text.left(at), text.mid(at + 1)};
}

// Builds the INSERT from two lists that run in step, a column and its value at the same position.
// Anything added to one needs its partner in the other, and a named placeholder needs a bind
// further down.
qint64 insertClaimTask(data::Connection& db, const NotifiedClaim& n, ClaimTaskKind kind, const QString& irnr)
{
    QStringList columns{QStringLiteral("taskfrom")};
    QStringList values{QStringLiteral(":taskfrom")};
    for (int slot = 1; slot <= TaskSlots; ++slot) {
        columns << QStringLiteral("taskto%1").arg(slot);
        values << QStringLiteral(":taskto%1").arg(slot);
    }
    columns << QStringLiteral("description") << QStringLiteral("recur") << QStringLiteral("startdate")
            << QStringLiteral("enddate") << QStringLiteral("taskprior") << QStringLiteral("taskstat")
            << QStringLiteral("taskfull") << QStringLiteral("taskdate") << QStringLiteral("revdate");
    values << QStringLiteral(":description") << QStringLiteral("'0'") << QStringLiteral(":startdate")
           << QStringLiteral(":enddate") << QStringLiteral("'Normal'") << QStringLiteral("'Not Started'")
           << QStringLiteral(":taskfull") << QStringLiteral("CURRENT_TIMESTAMP") << QStringLiteral(":revdate");
    // Only the claim task names irnr; the other kinds leave the column out of the statement
    // altogether.
    if (kind == ClaimTaskKind::Claim) {
        columns << QStringLiteral("irnr");
        values << QStringLiteral(":irnr");
    }
    data::Query q(db, QStringLiteral("INSERT INTO tasks (%1) VALUES (%2)")
                          .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    const QStringList to = ClaimTaskRecipients(db, kind, n.operatorBranch);
    q.bind("taskfrom", QString::fromLatin1(TaskSender));
    // All fifteen slots are in the statement, so all are bound. value() gives an empty string past
    // the end of the list: with three recipients, taskto4 to taskto15 get empty text.
    for (int slot = 1; slot <= TaskSlots; ++slot)
        q.bind(QStringLiteral("taskto%1").arg(slot), to.value(slot - 1));
    const QTime morning(8, 0), afternoon(16, 0);
    // A task made on 3 March starts that day at 08:00, has its revdate on 10 March at 16:00 and
    // ends on 13 March at 16:00. The full text joins three parts with "~": the member, the
    // deceased line and the instruction, which may be empty.
    q.bind("description", ClaimTaskDescription(kind, n.lidno, n.deceasedLine))
        .bind("startdate", QDateTime(n.today, morning))
        .bind("enddate", QDateTime(n.today.addDays(10), afternoon))
        .bind("revdate", QDateTime(n.today.addDays(7), afternoon))
        .bind("taskfull", QStringLiteral("Member : ") + n.lidno + QLatin1Char('~') + n.deceasedLine + QLatin1Char('~')
                              + ClaimTaskInstruction(db, ClaimTaskKey(kind, n.claimType)));
    // Must be the same condition as the one that added the column, since the placeholder exists
    // only then.
    if (kind == ClaimTaskKind::Claim)
        q.bind("irnr", irnr);
    q.execSql();
    return q.lastInsertId();
}

// Needs the tasks and the deceased already filled in o. The task keys are stored as text, and a
// payment task that was not made is stored as empty text rather than "0".
qint64 insertNotifiedSummary(data::Connection& db, const NotifiedClaim& n, const OpenedClaim& o)
{
    data::Query q(db, QStringLiteral(
                          "INSERT INTO claimsumm (lidno, taskenq, taskclaim, taskpay, deceased, relate, decid) "
                          "VALUES (:lidno, :taskenq, :taskclaim, :taskpay, :deceased, :relate, :decid)"));
    q.bind("lidno", n.lidno)
        .bind("taskenq", QString::number(o.enquiryTask))
        .bind("taskclaim", QString::number(o.claimTask))
        .bind("taskpay", o.paymentTask ? QString::number(*o.paymentTask) : QString())
        .bind("deceased", o.deceased.name)
        .bind("relate", o.deceased.kindWord)
        .bind("decid", o.deceased.idno);
    q.execSql();
    return q.lastInsertId();
}

// Reads claimNr, polduration, memage and the deceased from o, so those must be set before the
// call. The link to the summary is not part of this insert; the caller adds it afterwards.
qint64 insertNotifiedClaimRow(data::Connection& db, const NotifiedClaim& n, const OpenedClaim& o)
{
    data::Query q(db, QStringLiteral(
                          "INSERT INTO claims (LidNo, ClaimNr, ClaimDate, DateOfDeath, ClaimSettled, ClaimSur, ClaimID, "
                          "ClaimRel, CauseDeath2, DeceasedId, DeceasedSur, DeceasedIni, cashfuneral, ClaimStatus, paid, "
                          "polduration, ClaimRelate, ClaimApp, claimtel, claimstat2, claimuser, claimdone, memage, "
                          "benefname, benefid) VALUES (:lidno, :claimnr, :claimdate, :dateofdeath, 0, :claimsur, "
                          ":claimid, :claimrel, :cause, :decid, :decsur, :decini, :cashfuneral, 'Waiting', 'N', "
                          ":polduration, :relate, 'N', :claimtel, 'Waiting Documents', :claimuser, CURRENT_TIMESTAMP, "
                          ":memage, :benefname, :benefid)"));
    // Case does not matter here, and each type other than cash, an empty one included, is written
    // as cashfuneral 1.
    const bool cash = n.claimType.toUpper() == QLatin1String("CASH");
    q.bind("lidno", n.lidno)
        .bind("claimnr", o.claimNr)
        .bind("claimdate", n.today)
        .bind("dateofdeath", n.dateOfDeath)
        .bind("claimsur", n.claimant)
        .bind("claimid", n.claimantId)
        .bind("claimrel", n.claimantRelation)
        .bind("cause", n.cause)
        .bind("decid", o.deceased.idno)
        .bind("decsur", o.deceased.surname)
        .bind("decini", o.deceased.initials)
        .bind("cashfuneral", cash ? 0 : 1)
        .bind("polduration", o.polduration)
        .bind("relate", o.deceased.relation)
        .bind("claimtel", n.claimantTel)
        .bind("claimuser", QString::fromLatin1(NotifiedClaimUser))
        .bind("memage", o.memage)
        .bind("benefname", n.benefName)
        .bind("benefid", n.benefId);
    q.execSql();
    return q.lastInsertId();
}

/** The checklist of code group 47: every row of the claim's exact type or of none. */
int insertNotifiedChecklist(data::Connection& db, const NotifiedClaim& n, qint64 summary)
{
    // Unlike cashfuneral, this compares the exact spelling: "CASH" gets no checklist rows, and the
    // function returns before any query is run.
    const bool cash = n.claimType == QLatin1String("Cash");
    if (!cash && n.claimType != QLatin1String("Funeral"))
        return 0;
    data::Query docs(db, QStringLiteral("SELECT GenericDescriptionENG, GenericDescriptionAFR, BranchDesc FROM generics "
                                        "WHERE GenGroupID = 47 ORDER BY tranid"));
    docs.open();
    // One statement serves the whole loop and is bound afresh for each row.
    data::Query insert(db, QStringLiteral("INSERT INTO claimdoc (lidno, claimsumm, doc1, whatdoc) "
                                          "VALUES (:lidno, :claimsumm, :doc1, :whatdoc)"));
    int rows = 0;
    for (data::Query& d : docs.rows()) {
        // BranchDesc holds a claim type in this code group. For a "Cash" claim, rows with "Cash"
        // or with nothing are copied and rows with "Funeral" are passed over.
        const QString only = d.field("BranchDesc").asString();
        if (!only.isEmpty() && only != n.claimType)
            continue;
        insert.bind("lidno", n.lidno)
            .bind("claimsumm", QString::number(summary))
            .bind("doc1", d.field("GenericDescriptionENG").asString())
            .bind("whatdoc", d.field("GenericDescriptionAFR").asString());
        insert.execSql();
        ++rows;
    }
    return rows;
}

} // namespace

// The claim type counts only for the claim task, where anything but "funeral" in whatever case,
// even an empty type, takes the cash key.
QString ClaimTaskKey(ClaimTaskKind kind, const QString& claimType)
{
    switch (kind) {
    case ClaimTaskKind::Enquiry:
        return QStringLiteral("taskenq");
    case ClaimTaskKind::Claim:
        return claimType.toUpper() == QLatin1String("FUNERAL") ? QStringLiteral("taskclaimfuneral")
                                                               : QStringLiteral("taskclaimcash");
    case ClaimTaskKind::PaymentMethod:
        return QStringLiteral("taskpay");
    }
    return {};
}

// For member 123 and "Deceased : J SMITH" the three kinds give "Claim Enquiry Deceased : J SMITH",
// "Claim 123 J SMITH" and "Claim Payment Method Deceased : J SMITH". The claim text relies on the
// prefix being exactly 11 characters long.
QString ClaimTaskDescription(ClaimTaskKind kind, const QString& member, const QString& deceasedLine)
{
    switch (kind) {
    case ClaimTaskKind::Enquiry:
        return QStringLiteral("Claim Enquiry ") + deceasedLine;
    case ClaimTaskKind::Claim:
        // From the line's 12th character: without "Deceased : ".
        return QStringLiteral("Claim ") + member + QLatin1Char(' ') + deceasedLine.mid(11);
    case ClaimTaskKind::PaymentMethod:
        return QStringLiteral("Claim Payment Method ") + deceasedLine;
    }
    return {};
}

// Returns fewer names than there are slots, or none, when few operators carry the flag; the task
// is written all the same.
QStringList ClaimTaskRecipients(data::Connection& db, ClaimTaskKind kind, const QString& branch)
{
    QString where;
    switch (kind) {
    case ClaimTaskKind::Enquiry:
        where = QStringLiteral("taskenq = 'Y' AND (Branch = :branch OR Branch = 'Head Office')");
        break;
    case ClaimTaskKind::Claim:
        where = QStringLiteral("taskclaim = 'Y'");
        break;
    case ClaimTaskKind::PaymentMethod:
        where = QStringLiteral("taskpay = 'Y'");
        break;
    }
    // Only the fixed conditions above and the slot count are put into the SQL text; the branch
    // goes in as a bound value.
    data::Query q(db, QStringLiteral("SELECT Name FROM users WHERE %1 ORDER BY tranid LIMIT %2").arg(where).arg(TaskSlots));
    // The other conditions have no :branch placeholder to bind.
    if (kind == ClaimTaskKind::Enquiry)
        q.bind("branch", branch);
    q.open();
    QStringList names;
    for (data::Query& r : q.rows())
        names << r.field("Name").asString();
    return names;
}

QString ClaimTaskInstruction(data::Connection& db, const QString& key)
{
    // In code group 48 the GenericDescriptionAFR column holds the routing key and
    // GenericDescriptionENG the instruction text.
    data::Query q(db, QStringLiteral("SELECT GenericDescriptionENG FROM generics WHERE GenGroupID = 48 "
                                     "AND GenericDescriptionAFR = :key ORDER BY tranid LIMIT 1"));
    q.bind("key", key);
    q.open();
    return q.eof() ? QString() : q.field("GenericDescriptionENG").asString();
}

// Compares the text exactly, so blanks around the code must be trimmed by the caller, as
// OpenNotifiedClaim does.
bool PaymentMethodTaskMade(const QString& betmet)
{
    return betmet == QLatin1String("3") || betmet == QLatin1String("6");
}

QString MemberAge(const QDate& birth, const QDate& day)
{
    if (!birth.isValid() || !day.isValid())
        return {};
    // Hundredths of years of 365.25 days, cut towards zero: days * 400 / 1461.
    const qint64 hundredths = birth.daysTo(day) * 400 / 1461;
    const qint64 whole = qAbs(hundredths);
    // The sign is written apart because the whole years of a small negative age are 0 and would
    // lose it: -27 hundredths become "-0.27". The padding turns 504 into "5.04".
    return QStringLiteral("%1%2.%3")
        .arg(hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(whole / 100)
        .arg(whole % 100, 2, 10, QLatin1Char('0'));
}

NotifiedDeceased IdentifyDeceased(data::Connection& db, const QString& lidno, qint64 policyRow,
                                  const DeceasedNamed& named)
{
    NotifiedDeceased d;
    NotifiedPerson found;
    const std::optional<DeceasedCandidate>& c = named.chosen;
    const QString tail = c ? QLatin1Char(' ') + c->kindWord : QString();
    // Cutting off the known kind word, rather than splitting at the last blank, keeps a kind of
    // several words whole. An entry whose text does not end in its kind word falls through to the
    // split below.
    if (c && c->kind != DeceasedKind::StillBorn && !c->kindWord.isEmpty() && c->text.endsWith(tail)) {
        // A listed entry stands for its person: its name and kind need no splitting.
        d.name = c->text.chopped(tail.size());
        d.kindWord = c->kindWord;
        if (c->kind == DeceasedKind::MainMember) {
            d.relation = QString::fromLatin1(MainMember);
            found = notifiedMainMember(db, lidno, policyRow);
        } else {
            d.relation = QString::fromLatin1(Dependant);
            found = notifiedDependantByKey(db, lidno, c->dependant);
        }
    } else {
        // For "J P SMITH Spouse" the kind is "Spouse", the name "J P SMITH" and the initials
        // looked up are "J P".
        const auto [name, kind] = splitAtLastBlank(named.entry);
        d.name = name;
        d.kindWord = kind;
        // A name without a blank is taken whole as the initials.
        const QString ini = name.contains(QLatin1Char(' ')) ? splitAtLastBlank(name).first : name;
        if (kind.toUpper() == QLatin1String("MAINMEMBER")) {
            d.relation = QString::fromLatin1(MainMember);
            found = notifiedMainMember(db, lidno, policyRow);
        } else {
            d.relation = QString::fromLatin1(Dependant);
            found = notifiedDependantByInitials(db, lidno, ini);
        }
        // Set after the lookup, so it replaces "Dependant"; OpenNotifiedClaim later picks the
        // fixed age by this relation.
        if (kind.toUpper() == QLatin1String("STILLBORN"))
            d.relation = QString::fromLatin1(StillBorn);
    }
    if (!named.correctedName.isEmpty())
        d.name = named.correctedName;
    d.idno = named.correctedId.isEmpty() ? found.idno : named.correctedId;
    if (named.correctedName.isEmpty()) {
        d.surname = found.surname;
        d.initials = found.initials;
    } else {
        // The order is initials, then surname: "J P SMITH" gives "J P" and "SMITH". A single word
        // becomes the surname and leaves the initials empty, the reverse of the lookup above.
        const auto [initials, surname] = splitAtLastBlank(named.correctedName);
        d.initials = initials;
        d.surname = surname;
    }
    // No correction covers the birth date, so it comes from the row found, and stays invalid if
    // there was none.
    d.birth = found.birth;
    return d;
}

OpenedClaim OpenNotifiedClaim(data::Connection& db, const NotifiedClaim& n,
                              const std::function<void(const QString& claimNr, const QString& duration)>& shown)
{
    OpenedClaim o;
    data::Query policy(db, kNotifiedPolicySql);
    openNotifiedPolicy(policy, n.lidno, n.policyRow);
    // Decided before the first insert. Without a policy row there is no payment-method task.
    const bool paymentTask = !policy.eof() && PaymentMethodTaskMade(policy.field("betmet").asString().trimmed());

    // Each task's number is its own insert's key, whatever another workstation files meanwhile.
    o.enquiryTask = insertClaimTask(db, n, ClaimTaskKind::Enquiry, {});
    // Taken before the claim task, which stores the number in its irnr.
    o.irnr = QString::number(data::TakeBranchCounter(db, data::BranchCounter::nextir));
    o.claimTask = insertClaimTask(db, n, ClaimTaskKind::Claim, o.irnr);
    if (paymentTask)
        o.paymentTask = insertClaimTask(db, n, ClaimTaskKind::PaymentMethod, {});

    // Must come before the summary, the age and the claim row, which all read the deceased from o.
    o.deceased = IdentifyDeceased(db, n.lidno, n.policyRow, n.deceased);
    o.summary = insertNotifiedSummary(db, n, o);

    o.claimNr = QString::number(
        data::TakeBranchCounter(db, data::BranchCounter::nextclaim, QString::fromLatin1(data::HeadOffice)));
    // A still-born child gets the fixed age whether or not a birth date was found.
    o.memage = o.deceased.relation == QLatin1String(StillBorn) ? QString::fromLatin1(StillBornAge)
                                                               : MemberAge(o.deceased.birth, n.today);
    o.polduration = PolicyDuration(n.statusDate, n.today);
    // Calling an empty std::function throws, hence the test. The tasks and the summary are already
    // written when the callback runs.
    if (shown)
        shown(o.claimNr, o.polduration);

    o.claim = insertNotifiedClaimRow(db, n, o);
    // The summary's key goes onto the claim by the claim's own key, so both inserts must have run.
    data::Query link(db, QStringLiteral("UPDATE claims SET summid = :summary WHERE tranid = :claim"));
    link.bind("summary", o.summary).bind("claim", o.claim);
    link.execSql();

    // The checklist rows point to the summary, not to the claim.
    o.checklistRows = insertNotifiedChecklist(db, n, o.summary);
    return o;
}

} // namespace claims
