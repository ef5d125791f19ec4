#include "amendments/changereviewrequest.h"

#include "data/branchcounter.h"

namespace amendments {

namespace {

/** The vote was cast on another workstation meanwhile: nothing is written. */
struct VoteAlreadyTaken
{
};

/**
 * The statement that casts vote n: only while the request waits for
 * exactly this vote. Column names are fixed by n, never data.
 */
QString VoteStatementOf(int n, bool closes)
{
    QString sql = QStringLiteral("UPDATE branchchanges SET vote%1ref = :ref, vote%1 = :user, "
                                 "vote%1date = CURRENT_TIMESTAMP, vote%1res = :result, notes = :notes")
                      .arg(n);
    if (closes)
        sql += QStringLiteral(", `status` = :status");
    sql += QStringLiteral(" WHERE tranid = :id AND `status` = 'Waiting' AND COALESCE(vote%1, '') = ''").arg(n);
    if (n > 1)
        sql += QStringLiteral(" AND COALESCE(vote%1, '') <> ''").arg(n - 1);
    if (n == 3)
        sql += QStringLiteral(" AND vote2res = 'Accept'");
    return sql;
}

const char* const ReviewListColumns =
    "SELECT c.tranid, c.lidno, c.changetype, c.changedate1, c.cv1, c.cv2, c.`operator` FROM branchchanges c WHERE ";

/** The conditions of a view on `branchchanges` c. */
QStringList ReviewViewConditions(const QString& view)
{
    // A policy now paying by this method (`betmet`).
    const auto paying = [](const char* betmet) {
        return QStringLiteral(" AND EXISTS (SELECT 1 FROM lededata l WHERE l.lidno = c.lidno AND l.betmet = '%1')")
            .arg(QLatin1String(betmet));
    };
    if (view.isEmpty() || view == QLatin1String("All"))
        return {QStringLiteral("c.`status` = :status")};
    if (view == QLatin1String("Debit Order Waiting List"))
        return {QStringLiteral("c.`status` = :status AND c.changetype IN ('7', '10')"),
                QStringLiteral("c.`status` = :status AND c.changetype IN ('8', '9', '6')") + paying("3")};
    if (view == QLatin1String("Stop Order Waiting Lists"))
        return {QStringLiteral("c.`status` = :status AND c.changetype = '8'"),
                QStringLiteral("c.`status` = :status AND c.changetype IN ('7', '9', '6')") + paying("6")};
    // The vote views follow the votes alone: a vote is cast when its name is not empty.
    if (view == QLatin1String("First Vote Not Done"))
        return {QStringLiteral("c.`status` = 'Waiting' AND COALESCE(c.vote1, '') = ''")};
    if (view == QLatin1String("Second Vote Not Done"))
        return {QStringLiteral("c.`status` = 'Waiting' AND COALESCE(c.vote1, '') <> '' AND COALESCE(c.vote2, '') = ''")};
    if (view == QLatin1String("Third Vote Not Done"))
        return {QStringLiteral("c.`status` = 'Waiting' AND COALESCE(c.vote1, '') <> '' AND COALESCE(c.vote2, '') <> ''"
                               " AND COALESCE(c.vote3, '') = ''")};
    return {};
}

} // namespace

QStringList ReviewListStatements(const QString& view)
{
    QStringList statements;
    for (const QString& condition : ReviewViewConditions(view))
        statements << QLatin1String(ReviewListColumns) + condition + QStringLiteral(" ORDER BY c.tranid");
    return statements;
}

std::optional<qint64> RecordVote(data::Connection& db, qint64 tranid, const VoteCast& vote,
                                 const std::function<void(qint64 reference)>& alsoWrite)
{
    if (vote.n < 1 || vote.n > 3)
        return std::nullopt;
    const bool closes = VoteCloses(vote);
    data::Query write(db, VoteStatementOf(vote.n, closes));
    write.bind("user", vote.voter)
        .bind("result", vote.accept ? RequestVotes::Accept : RequestVotes::Reject)
        .bind("notes", vote.notes)
        .bind("id", tranid);
    if (closes)
        write.bind("status", vote.accept ? QStringLiteral("Accepted") : QStringLiteral("Rejected"));

    // Written while the counter's row is held: a reference is spent only on
    // a vote that was cast, and two workstations never both cast one vote.
    data::CounterProbe probe;
    probe.use = [&](qint64 reference) {
        write.bind("ref", QString::number(reference));
        if (write.execSql() != 1)
            throw VoteAlreadyTaken{};
        if (alsoWrite)
            alsoWrite(reference);
    };
    try {
        return data::TakeBranchCounter(db, data::BranchCounter::namend, QString::fromLatin1(data::HeadOffice), probe);
    } catch (const VoteAlreadyTaken&) {
        return std::nullopt;
    }
}

bool RecordContactDecision(data::Connection& db, qint64 tranid, const QString& voter, bool accept)
{
    data::Query decide(db, QStringLiteral("UPDATE branchchanges SET addup = :user, addupdate = CURRENT_TIMESTAMP, "
                                          "addupres = :result WHERE tranid = :id AND COALESCE(addup, '') = '' "
                                          "AND `status` = 'Accepted' AND vote3res = 'Accept'"));
    decide.bind("user", voter).bind("result", accept ? RequestVotes::Accept : RequestVotes::Reject).bind("id", tranid);
    return decide.execSql() == 1;
}

} // namespace amendments
