#include "claims/claimnotifications.h"

#include "claims/storedvalues.h"

#include "data/query.h"
#include "members/memberrules.h"
#include "ui/controls.h"

namespace claims {

namespace {

// The member screen's dependants grid: initials, surname, relationship, status and the hidden row key.
constexpr int GridInitials = 0, GridSurname = 1, GridRelationship = 4, GridStatus = 7, GridRowKey = 9;

const QString NotificationColumns = QStringLiteral(
    "tranid, BranchClaim, DateDeath, LidNo, Deceased, CauseDeath, Relation, CheckList, Notes, Accepted, "
    "PersonReport, Claimant, User, branch, telrep, telclaim, datedone, claimtype, namecorr, idcorr, corrname, "
    "corrid, id1, id2, rel1, authby, authdate, authnr");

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

std::vector<NotificationRow> RecentNotifications(data::Connection& db, const QString& lidno, const QDateTime& since)
{
    data::Query q(db, QStringLiteral("SELECT ") + NotificationColumns
                          + QStringLiteral(" FROM claimnotify WHERE LidNo = :lidno AND datedone > :since ORDER BY tranid"));
    q.bind("lidno", lidno).bind("since", since);
    return rowsOf(q);
}

std::vector<NotificationRow> ListedNotifications(data::Connection& db, bool all)
{
    data::Query q(db, QStringLiteral("SELECT ") + NotificationColumns + QStringLiteral(" FROM claimnotify")
                          + (all ? QString() : QStringLiteral(" WHERE Accepted = '0'"))
                          + QStringLiteral(" ORDER BY tranid"));
    return rowsOf(q);
}

QDateTime RecentNotificationsSince(const QDate& today)
{
    return QDateTime(today.addDays(-2), QTime(0, 0));
}

bool CheckListTicked(const QString& checkList, int position)
{
    return position >= 1 && position <= checkList.size() && checkList.at(position - 1) == QLatin1Char('1');
}

std::vector<DeceasedCandidate> DeceasedCandidates(const QString& initials, const QString& surname,
                                                  const ui::StringGrid& dependants)
{
    std::vector<DeceasedCandidate> list;
    list.push_back({initials + QLatin1Char(' ') + surname + QStringLiteral(" MainMember"), DeceasedKind::MainMember});
    for (int r = 1; r < dependants.rowCount(); ++r) {
        const QString ini = dependants.cell(GridInitials, r);
        if (ini.isEmpty() || ini.startsWith(QLatin1Char(' ')) || !members::dependantInForce(dependants.cell(GridStatus, r)))
            continue;
        list.push_back({ini + QLatin1Char(' ') + dependants.cell(GridSurname, r) + QLatin1Char(' ')
                            + dependants.cell(GridRelationship, r),
                        DeceasedKind::Dependant, dependants.cell(GridRowKey, r).toLongLong()});
    }
    list.push_back({QString::fromLatin1(StillbornCandidate), DeceasedKind::StillBorn});
    return list;
}

} // namespace claims
