#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

namespace data {
class Connection;
}

/**
 * Applying an accepted change request to the policy: the dependants, the
 * plan and premium, the status and its movement, the payment method of the
 * member and its additional policies with their deduction details, the
 * main member's fields, and a grown child's express-plan policy of its own.
 *
 * It runs inside the accepting third vote's transaction (RecordVote's
 * alsoWrite), so the vote, "Accepted", the member note and the change are
 * committed together or not at all: a request is never left "Accepted" with
 * its change unmade.
 */
namespace amendments {

/** A change request as the apply reads it. */
struct AcceptedRequest
{
    qint64 tranid = 0;
    QString lidno;
    int code = 0;
    /** The kind the review panel names the code by ("Cancel Policy" for 15); empty for a code without a kind. */
    QString kind;
    /** `cv1` to `cv9` as the panel shows them: the capture's unchosen "ComboBox244" reads as empty. */
    std::array<QString, 9> cv;
    QDate date;         ///< `changedate1`; invalid when not set
    QDateTime captured; ///< `datemod`
    QString branch, capturedBy;
    std::array<QString, 4> pa; ///< `pa1` to `pa4`
    QString telh, telw, telc;
    /**
     * Written by the older branch request screen (`MemberTranId` set,
     * `branch` empty): its codes mean other requests than the kind the
     * panel names (a policy type or a telephone number would be added as a
     * dependant), so accepting it changes no member record.
     */
    bool legacy = false;
};

/** The request of this key, if there is one. */
std::optional<AcceptedRequest> ReadAcceptedRequest(data::Connection& db, qint64 tranid);

/** Who applies the change, where, and when. */
struct ApplyContext
{
    QString user;       ///< the operator who cast the vote
    QString userBranch; ///< the operator's branch
    QString mac;        ///< the workstation id
    QDate today;
};

/** What the apply did, for the screen once the vote is committed. */
struct AppliedChange
{
    QString lidno;
    /** The member is reloaded and the amendment letter prepared: every kind but the express plan, the proofs and the rejoin. */
    bool reloadMember = false;
    /** The express-plan policy's number; empty for the other kinds. */
    QString newPolicy;
};

/**
 * Applies the accepted request tranid to its member. To be run within the
 * accepting vote's transaction (the express plan takes its member number
 * from the "Head Office" row that the vote's reference holds). Changes
 * nothing for a legacy request, a request without a member, and a
 * dependant row id that is not the member's. A failing statement throws;
 * the caller's transaction then takes back everything with the vote.
 */
AppliedChange ApplyAcceptedChange(data::Connection& db, qint64 tranid, const ApplyContext& context);

/** Adds a note to the member (`tblcomments`), dated the server's today. */
void WriteMemberNote(data::Connection& db, const QString& lidno, const QString& description, const QString& comment,
                     const QString& user);

} // namespace amendments
