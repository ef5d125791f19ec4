// The votes of the change review panel, the decision on the supplied
// contact details and the notes.

#include "amendments/changeapply.h"
#include "amendments/changereview.h"
#include "amendments/changereviewrequest.h"
#include "data/query.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace amendments {

namespace {

// Counted on the notes text as typed, surrounding spaces included, so five characters are refused
// and six pass.
constexpr int VoteShortestNotes = 6;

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

// Checks the right, the notes and the request id before it touches the database, then lets
// RecordVote decide whether the request still waits for vote n. The panel is updated only from a
// vote that was really written. Vote n needs right 116 + n, so vote 2 asks for 118.
void ChangeReview::castVote(int n, bool accept)
{
    touch();
    if (!hasRight(RequestVotes::rightOf(n)))
        return;
    const QString notes = Memo29.text();
    if (notes.size() < VoteShortestNotes) {
        Memo29.setFocus();
        return;
    }
    bool isNumber = false;
    // CChange is text; when it is empty or not a number the conversion fails and no vote is
    // attempted.
    const qint64 id = CChange.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return;

    const VoteCast cast{n, accept, m_form.login.UserName, notes};
    const bool applies = n == 3 && accept;
    // Filled inside the transaction but used only after RecordVote returns, because the member may
    // be reloaded only once the change is committed. It stays empty for all but an accepting third
    // vote.
    std::optional<AppliedChange> applied;
    // The note and the change are written in the vote's transaction: a
    // failing statement leaves the request waiting for this vote, unchanged.
    const std::optional<qint64> reference =
        RecordVote(m_form.db(), id, cast, [&](qint64 ref) {
            // An accepting second vote leaves no member note, since the request stays open; a
            // rejecting one closes it and does.
            if (VoteCloses(cast))
                addMemberNote(QString::number(ref), accept);
            if (applies)
                applied = applyAcceptedChange();
        });
    if (!reference) {
        showTakenElsewhere();
        return;
    }

    const QString result = accept ? RequestVotes::Accept : RequestVotes::Reject;
    VoteControls v = vote(n);
    v.reference.setText(QString::number(*reference));
    v.state.setCaption(result + QLatin1Char(' ') + m_form.login.UserName);
    // The stored date is the database's CURRENT_TIMESTAMP; this one comes from the desktop's clock
    // and may differ slightly until the request is shown again.
    v.date.setCaption(m_form.desktop().clock().now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    v.accept.setEnabled(false);
    v.reject.setEnabled(false);
    if (!accept)
        return;
    // After an accepting vote 1 or 2 the next vote opens at once, but only for an operator who
    // also holds its right; otherwise its controls stay as they are.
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
    if (applied)
        showAppliedChange(*applied);
}

void ChangeReview::showTakenElsewhere()
{
    m_form.desktop().information(AlreadyCast);
    if (showRequest())
        DepenChange.bringToFront();
}

// Runs inside the vote's transaction and reads the panel's captions, so the panel must still show
// request CChange. Request 4512 accepted with reference 873 from branch 12 gives "Amend accepted
// 4512 Auth 873 Branch 12".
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
    WriteMemberNote(m_form.db(), Label653.caption(), description, comment.join(QLatin1Char(' ')), m_form.login.UserName);
}

void ChangeReview::Button536Click()
{
    decideContactDetails(true);
}

void ChangeReview::Button537Click()
{
    decideContactDetails(false);
}

// The decision is recorded first, and its one-time condition lets a single workstation go on to
// the member record. Rejecting records the decision and leaves the member's details alone.
void ChangeReview::decideContactDetails(bool accept)
{
    touch();
    if (!hasRight(RequestVotes::rightOf(3)))
        return;
    bool isNumber = false;
    const qint64 id = CChange.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return;
    if (!RecordContactDecision(m_form.db(), id, m_form.login.UserName, accept)) {
        showTakenElsewhere();
        return;
    }
    const QString result = accept ? RequestVotes::Accept : RequestVotes::Reject;
    Button536.setEnabled(false);
    Button537.setEnabled(false);
    Label2524.setCaption(m_form.login.UserName + QLatin1Char(' ') + result);
    if (!accept)
        return;
    data::Query member(m_form.db(), QStringLiteral("UPDATE lededata SET pobox = :pobox, street = :street, city = :city, "
                                                   "zip = :zip, telh = :telh, telw = :telw, opmaak = :cell "
                                                   "WHERE lidno = :lidno"));
    // The values come from the boxes on the panel, not from the stored request; the cell number
    // goes into column `opmaak`.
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

// Replaces the stored notes whatever the request's state, with no minimum length, and leaves the
// votes untouched.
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
