/*
 * Moves claim notifications between the table `claimnotify` and NotificationRow, and holds the
 * rules for their checklist, their save checks and the list of possible deceased. The reading
 * functions share one column list and one row converter, so they fill a row alike. Insert and
 * update share the binding of the columns that both write, while the authorisation columns have a
 * statement of their own. The rules use no database: they work on values handed in by the form.
 * Nothing is kept between calls.
 */
#include "claims/claimnotifications.h"

#include "claims/storedvalues.h"

#include "data/query.h"
#include "members/memberrules.h"
#include "ui/controls.h"

namespace claims {

namespace {

// The member screen's dependants grid: initials, surname, relationship, status and the hidden row key.
constexpr int GridInitials = 0, GridSurname = 1, GridRelationship = 4, GridStatus = 7, GridRowKey = 9;

// Shared by every SELECT here. rowOf asks for each of these names, so a column added to one must
// be added to the other.
const QString NotificationColumns = QStringLiteral(
    "tranid, BranchClaim, DateDeath, LidNo, Deceased, CauseDeath, Relation, CheckList, Notes, Accepted, "
    "PersonReport, Claimant, User, branch, telrep, telclaim, datedone, claimtype, namecorr, idcorr, corrname, "
    "corrid, id1, id2, rel1, authby, authdate, authnr");

// Reads the row the query stands on, so the caller must have opened it and found it not at its
// end. Fields are fetched by name, which leaves the order of NotificationColumns free. The three
// date columns go through helpers that turn an absent value into an invalid one, which callers
// test with isValid().
NotificationRow rowOf(const data::Query& q)
{
    NotificationRow r;
    r.tranid = q.field("tranid").asInt64();
    r.branchClaim = q.field("BranchClaim").asString();
    r.dateDeath = dateOrNone(q.field("DateDeath"));
    r.lidno = q.field("LidNo").asString();
    r.deceased = q.field("Deceased").asString();
    r.causeDeath = q.field("CauseDeath").asString();
    r.relation = q.field("Relation").asString();
    r.checkList = q.field("CheckList").asString();
    r.notes = q.field("Notes").asString();
    r.accepted = q.field("Accepted").asString();
    r.personReport = q.field("PersonReport").asString();
    r.claimant = q.field("Claimant").asString();
    r.user = q.field("User").asString();
    r.branch = q.field("branch").asString();
    r.telrep = q.field("telrep").asString();
    r.telclaim = q.field("telclaim").asString();
    r.datedone = momentOrNone(q.field("datedone"));
    r.claimtype = q.field("claimtype").asString();
    r.namecorr = q.field("namecorr").asString();
    r.idcorr = q.field("idcorr").asString();
    r.corrname = q.field("corrname").asString();
    r.corrid = q.field("corrid").asString();
    r.id1 = q.field("id1").asString();
    r.id2 = q.field("id2").asString();
    r.rel1 = q.field("rel1").asString();
    r.authby = q.field("authby").asString();
    r.authdate = momentOrNone(q.field("authdate"));
    r.authnr = q.field("authnr").asString();
    return r;
}

// Opens the query itself, so every parameter must be bound before the call. No match gives an
// empty vector.
std::vector<NotificationRow> rowsOf(data::Query& q)
{
    q.open();
    std::vector<NotificationRow> rows;
    for (; !q.eof(); q.next())
        rows.push_back(rowOf(q));
    return rows;
}

} // namespace

std::optional<NotificationRow> ReadNotification(data::Connection& db, qint64 tranid)
{
    data::Query q(db, QStringLiteral("SELECT ") + NotificationColumns + QStringLiteral(" FROM claimnotify WHERE tranid = :id"));
    q.bind("id", tranid);
    q.open();
    if (q.eof())
        return std::nullopt;
    return rowOf(q);
}

// The comparison is strict, so a row stamped exactly at `since` is left out, as is one whose
// `datedone` is NULL. The order by key puts the oldest first, and ClaimNotification1Click relies
// on that when it loads the first entry.
std::vector<NotificationRow> RecentNotifications(data::Connection& db, const QString& lidno, const QDateTime& since)
{
    data::Query q(db, QStringLiteral("SELECT ") + NotificationColumns
                          + QStringLiteral(" FROM claimnotify WHERE LidNo = :lidno AND datedone > :since ORDER BY tranid"));
    q.bind("lidno", lidno).bind("since", since);
    return rowsOf(q);
}

// A row whose `Accepted` is NULL fails the comparison with '0' and therefore appears only when
// `all` is set.
std::vector<NotificationRow> ListedNotifications(data::Connection& db, bool all)
{
    data::Query q(db, QStringLiteral("SELECT ") + NotificationColumns + QStringLiteral(" FROM claimnotify")
                          + (all ? QString() : QStringLiteral(" WHERE Accepted = '0'"))
                          + QStringLiteral(" ORDER BY tranid"));
    return rowsOf(q);
}

// Called on the 10th of a month, this gives the 8th at 00:00, so the window covers today and the
// two days before it.
QDateTime RecentNotificationsSince(const QDate& today)
{
    return QDateTime(today.addDays(-2), QTime(0, 0));
}

// Both bounds are tested before the character is read, since reading outside the string is not
// allowed. An empty checklist thus gives false for every position, and position 18 needs a string
// of at least 18 characters.
bool CheckListTicked(const QString& checkList, int position)
{
    return position >= 1 && position <= checkList.size() && checkList.at(position - 1) == QLatin1Char('1');
}

// Exempt documents are written as "1" even when their box is empty, so the stored string says what
// is outstanding and not what was ticked. With no box ticked, a "Funeral" claim with "Natural
// Causes" gives "100000000110000010": position 1 for the type, then 10, 11 and 17 for the exempt
// documents.
QString NotificationCheckList(const std::array<bool, DocumentCount>& ticked, const QString& claimType,
                              const QString& cause)
{
    const bool cash = claimType == QLatin1String("Cash");
    // The form offers the cause as "UnNatural Causes", so it is compared in capitals. The claim
    // type is compared exactly as written.
    const bool unnatural = cause.toUpper() == QLatin1String("UNNATURAL CAUSES");
    QString list(1 + DocumentCount, QLatin1Char('0'));
    if (claimType == QLatin1String("Funeral"))
        list[0] = QLatin1Char('1');
    for (int i = 0; i < DocumentCount; ++i) {
        // Box 0 belongs to position 2, because position 1 is taken by the claim type. Box 8 is
        // therefore the medical report at position 10, written to list[9].
        const int position = i + 2;
        bool handedIn = ticked[std::size_t(i)];
        if (position == MedicalReportPosition || position == Bi1663Position)
            handedIn = handedIn || !cash;
        else if (position == PoliceDeclarationPosition)
            handedIn = handedIn || !unnatural;
        if (handedIn)
            list[position - 1] = QLatin1Char('1');
    }
    return list;
}

// The checks are separate and each failing one overwrites the message, so their order decides what
// the operator reads. With both branch and cause empty the result is "Select Cause Of Death"; the
// branch is named once the cause is filled in.
QString NotificationCheckMessage(const NotificationChecked& n)
{
    QString message;
    if (n.branchClaim.isEmpty() || n.branchClaim == QLatin1String(" "))
        message = QStringLiteral("Enter Branch Claim Number.");
    if (n.branch.isEmpty())
        message = QStringLiteral("Select Branch name");
    if (n.deceased.isEmpty())
        message = QStringLiteral("Select Deceased Name");
    if (n.cause.isEmpty())
        message = QStringLiteral("Select Cause Of Death");
    if (n.claimType != QLatin1String("Cash") && n.claimType != QLatin1String("Funeral"))
        message = QStringLiteral("Select Claim Type");
    return message;
}

namespace {

/** Binds the columns that every save writes. */
void bindSaved(data::Query& q, const NotificationRow& n)
{
    // The parameter names here must occur in both the insert and the update statement. A column
    // that just one of them writes is bound by that function itself.
    q.bind("BranchClaim", n.branchClaim);
    // A form loaded from a row without a date shows the zero date: stored as none again.
    if (n.dateDeath.isValid() && n.dateDeath != data::Field::zeroDate())
        q.bind("DateDeath", n.dateDeath);
    else
        q.bindNull("DateDeath");
    q.bind("Deceased", n.deceased).bind("CauseDeath", n.causeDeath).bind("CheckList", n.checkList);
    q.bind("Notes", n.notes).bind("Accepted", n.accepted).bind("PersonReport", n.personReport);
    q.bind("Claimant", n.claimant).bind("branch", n.branch).bind("telrep", n.telrep).bind("telclaim", n.telclaim);
    q.bind("namecorr", n.namecorr).bind("idcorr", n.idcorr).bind("corrname", n.corrname).bind("corrid", n.corrid);
}

} // namespace

// `datedone` comes from the database server's clock, not from n. The key is asked of the same
// query that did the insert, so it is this row's key even when other rows carry the same branch
// number. An authorisation number in n is not stored; that takes StampAuthorisation.
qint64 InsertNotification(data::Connection& db, const NotificationRow& n)
{
    data::Query q(db, QStringLiteral(
                          "INSERT INTO claimnotify (BranchClaim, DateDeath, LidNo, Deceased, CauseDeath, Relation, "
                          "CheckList, Notes, Accepted, PersonReport, Claimant, User, branch, telrep, telclaim, datedone, "
                          "claimtype, namecorr, idcorr, corrname, corrid, id1, id2, rel1) VALUES (:BranchClaim, "
                          ":DateDeath, :LidNo, :Deceased, :CauseDeath, :Relation, :CheckList, :Notes, :Accepted, "
                          ":PersonReport, :Claimant, :User, :branch, :telrep, :telclaim, NOW(), :claimtype, :namecorr, "
                          ":idcorr, :corrname, :corrid, :id1, :id2, :rel1)"));
    bindSaved(q, n);
    q.bind("LidNo", n.lidno).bind("Relation", n.relation).bind("User", n.user).bind("claimtype", n.claimtype);
    q.bind("id1", n.id1).bind("id2", n.id2).bind("rel1", n.rel1);
    q.execSql();
    return q.lastInsertId();
}

// The row is chosen by the `tranid` argument; the key inside n is not looked at. If no row has
// that key, the statement changes nothing and the caller is not told.
void UpdateNotification(data::Connection& db, qint64 tranid, const NotificationRow& n)
{
    data::Query q(db, QStringLiteral(
                          "UPDATE claimnotify SET BranchClaim = :BranchClaim, DateDeath = :DateDeath, "
                          "Deceased = :Deceased, CauseDeath = :CauseDeath, CheckList = :CheckList, Notes = :Notes, "
                          "Accepted = :Accepted, PersonReport = :PersonReport, Claimant = :Claimant, branch = :branch, "
                          "telrep = :telrep, telclaim = :telclaim, namecorr = :namecorr, idcorr = :idcorr, "
                          "corrname = :corrname, corrid = :corrid WHERE tranid = :id"));
    bindSaved(q, n);
    q.bind("id", tranid);
    q.execSql();
}

// The three columns are written together, so the name and time belong to the number stored beside
// them. UpdateNotification leaves them alone, which lets an ordinary save keep an earlier stamp.
void StampAuthorisation(data::Connection& db, qint64 tranid, const QString& user, const QString& authnr)
{
    data::Query q(db, QStringLiteral(
                          "UPDATE claimnotify SET authby = :user, authdate = NOW(), authnr = :authnr WHERE tranid = :id"));
    q.bind("user", user).bind("authnr", authnr).bind("id", tranid);
    q.execSql();
}

// The deceased is matched by the stored text, the same text that the form's deceased list shows.
// When several rows name the same person, the one with the lowest key is taken.
std::optional<NotificationRow> FirstNotificationOf(data::Connection& db, const QString& lidno, const QString& deceased)
{
    data::Query q(db, QStringLiteral("SELECT ") + NotificationColumns
                          + QStringLiteral(" FROM claimnotify WHERE LidNo = :lidno AND Deceased = :deceased "
                                           "ORDER BY tranid LIMIT 1"));
    q.bind("lidno", lidno).bind("deceased", deceased);
    q.open();
    if (q.eof())
        return std::nullopt;
    return rowOf(q);
}

// The main member comes first and the still-born entry last whatever the grid holds, so the list
// has at least two entries. Both have key 0, as they have no dependant row. The texts need not
// differ from one another, so a search by text finds the first that matches.
std::vector<DeceasedCandidate> DeceasedCandidates(const QString& initials, const QString& surname,
                                                  const ui::StringGrid& dependants)
{
    std::vector<DeceasedCandidate> list;
    list.push_back({initials + QLatin1Char(' ') + surname + QStringLiteral(" MainMember"), DeceasedKind::MainMember, 0,
                    QStringLiteral("MainMember")});
    // Row 0 of the grid holds the headings.
    for (int r = 1; r < dependants.rowCount(); ++r) {
        const QString ini = dependants.cell(GridInitials, r);
        if (ini.isEmpty() || ini.startsWith(QLatin1Char(' ')) || !members::dependantInForce(dependants.cell(GridStatus, r)))
            continue;
        const QString relationship = dependants.cell(GridRelationship, r);
        list.push_back({ini + QLatin1Char(' ') + dependants.cell(GridSurname, r) + QLatin1Char(' ') + relationship,
                        DeceasedKind::Dependant, dependants.cell(GridRowKey, r).toLongLong(), relationship});
    }
    list.push_back({QString::fromLatin1(StillbornCandidate), DeceasedKind::StillBorn, 0, QStringLiteral("Stillborn")});
    return list;
}

} // namespace claims
