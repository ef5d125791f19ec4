// The votes of the change review panel, the decision on the supplied
// contact details and the notes.

#include "amendments/changereview.h"
#include "amendments/changereviewrequest.h"
#include "data/branchcounter.h"
#include "data/query.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace amendments {

namespace {

constexpr int ShortestNotes = 6;

/** The vote was cast on another workstation since the panel was filled; nothing is written. */
struct VoteTaken
{
};

/**
 * The statement that casts vote n: only while the request waits for
 * exactly this vote (the vote before it cast, for vote 3 with "Accept").
 * Column names are fixed by n, never data.
 */
QString VoteStatement(int n, bool closes)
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

} // namespace

void ChangeReview::Button538Click()
{
    castVote(1, true);
}

void ChangeReview::Button539Click()
{
    castVote(1, false);
}

void ChangeReview::Button540Click()
{
    castVote(2, true);
}

void ChangeReview::Button541Click()
{
    castVote(2, false);
}

void ChangeReview::Button542Click()
{
    castVote(3, true);
}

void ChangeReview::Button543Click()
{
    castVote(3, false);
}

void ChangeReview::castVote(int n, bool accept)
{
    touch();
    if (!hasRight(RequestVotes::rightOf(n)))
        return;
    const QString notes = Memo29.text();
    if (notes.size() < ShortestNotes) {
        Memo29.setFocus();
        return;
    }
    bool isNumber = false;
    const qint64 id = CChange.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return;

    const QString result = accept ? RequestVotes::Accept : RequestVotes::Reject;
    // Vote 1 leaves the request open whatever its result; vote 2 closes it
    // only by rejecting; vote 3 always closes it.
    const bool closes = n == 3 || (n == 2 && !accept);
    const bool notesMember = closes;
    data::Query write(m_form.db(), VoteStatement(n, closes));
    write.bind("user", m_form.login.UserName).bind("result", result).bind("notes", notes).bind("id", id);
    if (closes)
        write.bind("status", accept ? QStringLiteral("Accepted") : QStringLiteral("Rejected"));

    // The vote is written while the counter's row is held, so that the
    // reference is spent only on a vote that was cast.
    data::CounterProbe probe;
    probe.use = [&](qint64 reference) {
        write.bind("ref", QString::number(reference));
        if (write.execSql() != 1)
            throw VoteTaken{};
        if (notesMember)
            addMemberNote(QString::number(reference), accept);
    };
    qint64 reference = 0;
    try {
        reference = data::TakeBranchCounter(m_form.db(), data::BranchCounter::namend,
                                            QString::fromLatin1(data::HeadOffice), probe);
    } catch (const VoteTaken&) {
        m_form.desktop().information(AlreadyCast);
        if (showRequest())
            DepenChange.bringToFront();
        return;
    }

    VoteControls v = vote(n);
    v.reference.setText(QString::number(reference));
    v.state.setCaption(result + QLatin1Char(' ') + m_form.login.UserName);
    v.date.setCaption(m_form.desktop().clock().now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    v.accept.setEnabled(false);
    v.reject.setEnabled(false);
    if (!accept)
        return;
    if (n < 3) {
        VoteControls next = vote(n + 1);
        if (hasRight(RequestVotes::rightOf(n + 1))) {
            next.state.setCaption(QStringLiteral("Accept / Reject Now ?"));
            next.accept.setEnabled(true);
            next.reject.setEnabled(true);
        }
        return;
    }
    Button536.setEnabled(true);
    Button537.setEnabled(true);
    if (applyAcceptedChange)
        applyAcceptedChange();
}

void ChangeReview::addMemberNote(const QString& reference, bool accepted)
{
    // The kind, the values of slots 1 (2 on acceptance), 3 to 6, the request's date and the notes.
    QStringList comment{Label654.caption(), Label655.caption()};
    if (accepted)
        comment << Label656.caption();
    comment << Label660.caption() << Label2529.caption() << Label2530.caption() << Label2538.caption()
            << dt229.date().toString(QStringLiteral("dd/MM/yyyy")) << Memo29.text();
    const QString description = (accepted ? QStringLiteral("Amend accepted ") : QStringLiteral("Amend rejected ")) +
                                CChange + QStringLiteral(" Auth ") + reference + QStringLiteral(" Branch ") + cbranch;
    data::Query q(m_form.db(), QStringLiteral("INSERT INTO tblcomments (LidNo, TranDate, TranDescr, TranComment, "
                                              "TranUserID) VALUES (:lidno, CURRENT_DATE, :descr, :comment, :user)"));
    q.bind("lidno", Label653.caption())
        .bind("descr", description)
        .bind("comment", comment.join(QLatin1Char(' ')))
        .bind("user", m_form.login.UserName);
    q.execSql();
}

void ChangeReview::Button536Click()
{
    decideContactDetails(true);
}

void ChangeReview::Button537Click()
{
    decideContactDetails(false);
}

void ChangeReview::decideContactDetails(bool accept)
{
    touch();
    if (!hasRight(RequestVotes::rightOf(3)))
        return;
    bool isNumber = false;
    const qint64 id = CChange.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return;
    const QString result = accept ? RequestVotes::Accept : RequestVotes::Reject;
    // Decided once, and only on a request the third vote accepted.
    data::Query decide(m_form.db(), QStringLiteral("UPDATE branchchanges SET addup = :user, "
                                                   "addupdate = CURRENT_TIMESTAMP, addupres = :result "
                                                   "WHERE tranid = :id AND COALESCE(addup, '') = '' "
                                                   "AND `status` = 'Accepted' AND vote3res = 'Accept'"));
    decide.bind("user", m_form.login.UserName).bind("result", result).bind("id", id);
    if (decide.execSql() != 1) {
        m_form.desktop().information(AlreadyCast);
        if (showRequest())
            DepenChange.bringToFront();
        return;
    }
    Button536.setEnabled(false);
    Button537.setEnabled(false);
    Label2524.setCaption(m_form.login.UserName + QLatin1Char(' ') + result);
    if (!accept)
        return;
    data::Query member(m_form.db(), QStringLiteral("UPDATE lededata SET pobox = :pobox, street = :street, city = :city, "
                                                   "zip = :zip, telh = :telh, telw = :telw, opmaak = :cell "
                                                   "WHERE lidno = :lidno"));
    member.bind("pobox", Edit717.text())
        .bind("street", Edit718.text())
        .bind("city", Edit719.text())
        .bind("zip", Edit720.text())
        .bind("telh", Edit725.text())
        .bind("telw", Edit726.text())
        .bind("cell", Edit727.text())
        .bind("lidno", Label653.caption());
    member.execSql();
}

void ChangeReview::Button544Click()
{
    touch();
    bool isNumber = false;
    const qint64 id = CChange.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return;
    data::Query q(m_form.db(), QStringLiteral("UPDATE branchchanges SET notes = :notes WHERE tranid = :id"));
    q.bind("notes", Memo29.text()).bind("id", id);
    q.execSql();
}

} // namespace amendments
