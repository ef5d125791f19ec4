#pragma once

#include "data/query.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace amendments {

/** The three votes of a change request and the decision on its contact details, as stored. */
struct RequestVotes
{
    static inline const QString Accept = QStringLiteral("Accept");
    static inline const QString Reject = QStringLiteral("Reject");

    struct Vote
    {
        QString name, result, reference;
        QDateTime date;
        /**
         * A vote is cast when its voter's name is not empty. (Counting only
         * names of six or more characters would lose the vote of an operator
         * with a short name: it could be cast again, and the next never opened.)
         */
        bool cast() const { return !name.trimmed().isEmpty(); }
    };
    std::array<Vote, 3> vote;
    QString addup, addupres;

    /** The right that casts vote n: "Pol Change Vote1" to "Pol Change Vote3"; the last also decides the contact details. */
    static int rightOf(int n) { return 116 + n; }

    /** Read from a row of `branchchanges`. */
    static RequestVotes of(const data::Query& row)
    {
        RequestVotes v;
        for (int n = 1; n <= 3; ++n) {
            Vote& x = v.vote[n - 1];
            x.name = row.field(QStringLiteral("vote%1").arg(n)).asString();
            x.result = row.field(QStringLiteral("vote%1res").arg(n)).asString();
            x.reference = row.field(QStringLiteral("vote%1ref").arg(n)).asString();
            x.date = row.field(QStringLiteral("vote%1date").arg(n)).asDateTime();
        }
        v.addup = row.field("addup").asString().trimmed();
        v.addupres = row.field("addupres").asString();
        return v;
    }
};

/**
 * The statements that fill the review list for a view ("All", "Debit Order
 * Waiting List", ..., "Third Vote Not Done"; empty lists like "All"), run
 * one after another, each giving `tranid`, `lidno`, `changetype`,
 * `changedate1`, `cv1`, `cv2` and `operator` in `tranid` order. A statement
 * that names :status wants the state of the ticked box; the vote views do
 * not. An unknown view has none.
 */
QStringList ReviewListStatements(const QString& view);

/** A vote to cast on a change request. */
struct VoteCast
{
    int n = 1; ///< 1, 2 or 3
    bool accept = true;
    QString voter;
    QString notes; ///< the whole notes box, stored with the vote
};

/**
 * Writes the vote on request tranid with a reference taken from the
 * company-wide counter (`namend` of "Head Office"), in the counter's short
 * transaction: only while the request is "Waiting", the vote not cast and the
 * vote before it cast (for vote 3 with "Accept"). A rejecting vote 2 or 3
 * marks the request "Rejected", an accepting vote 3 "Accepted". alsoWrite
 * runs with the reference before the transaction commits (the member note).
 *
 * Returns the reference; none when the request no longer waits for this
 * vote: then nothing is written and the counter stays as it was.
 */
std::optional<qint64> RecordVote(data::Connection& db, qint64 tranid, const VoteCast& vote,
                                 const std::function<void(qint64 reference)>& alsoWrite = {});

/**
 * Records the decision on the supplied contact details of request tranid:
 * once, and only on a request that the third vote accepted. False when it
 * was decided already (or the request is not such); then nothing is written.
 */
bool RecordContactDecision(data::Connection& db, qint64 tranid, const QString& voter, bool accept);

/** Whether a vote closes the request: a rejecting second vote and any third vote. */
inline bool VoteCloses(const VoteCast& v)
{
    return v.n == 3 || (v.n == 2 && !v.accept);
}

} // namespace amendments
