#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace data {
class Connection;
}

namespace ui {
class StringGrid;
}

/**
 * The claim notifications `claimnotify` as the notification form and its
 * list read them, and the deceased a notification may name. Every value is
 * bound; a notification is found by its `tranid`.
 */
namespace claims {

/** Rights of the claim notification (positions of the rights string). */
inline constexpr int SubmitClaimNote = 14, AcceptClaimNote = 15, AuthCashClaim = 137;

/** One stored notification. A date column that is empty (NULL) reads as invalid. */
struct NotificationRow
{
    qint64 tranid = 0;
    QString branchClaim;
    QDate dateDeath;
    QString lidno, deceased, causeDeath, relation, checkList, notes, accepted;
    QString personReport, claimant, user, branch, telrep, telclaim;
    QDateTime datedone;
    QString claimtype, namecorr, idcorr, corrname, corrid, id1, id2, rel1;
    QString authby;
    QDateTime authdate;
    QString authnr;
};

/** The notification with this key, if there is one. */
std::optional<NotificationRow> ReadNotification(data::Connection& db, qint64 tranid);

/** The member's notifications recorded after `since`, in `tranid` order. */
std::vector<NotificationRow> RecentNotifications(data::Connection& db, const QString& lidno, const QDateTime& since);

/** The notifications still open (`Accepted` "0"), or every one, in `tranid` order. */
std::vector<NotificationRow> ListedNotifications(data::Connection& db, bool all);

/** Where the member's recent notifications begin: midnight of the day two days before today. */
QDateTime RecentNotificationsSince(const QDate& today);

/** Whether position (1 first) of a stored checklist holds "1"; a position beyond its end counts as "0". */
bool CheckListTicked(const QString& checkList, int position);

/** The document boxes of a notification: checklist positions 2 to 18. */
inline constexpr int DocumentCount = 17;
/** Checklist positions whose document is required only on some claims. */
inline constexpr int MedicalReportPosition = 10, PoliceDeclarationPosition = 11, Bi1663Position = 17;

/**
 * The 18-character checklist a notification stores: position 1 "1" for a
 * "Funeral" claim, else "0"; position i + 2 "1" when box i is ticked, except
 * that "Medical Report" and "BI-1663" count as handed in unless the claim is
 * "Cash", and "Declaration By Police" unless the cause, in capitals, is
 * "UNNATURAL CAUSES". A "0" in positions 2 to 18 marks an outstanding document.
 */
QString NotificationCheckList(const std::array<bool, DocumentCount>& ticked, const QString& claimType,
                              const QString& cause);

/** What the save checks on the form. */
struct NotificationChecked
{
    QString branchClaim, branch, deceased, cause, claimType;
};

/**
 * Runs the save's checks in order and returns the message of the last that
 * fails ("" when all pass): "Enter Branch Claim Number." (empty or one
 * blank), "Select Branch name", "Select Deceased Name", "Select Cause Of
 * Death", "Select Claim Type" (neither "Cash" nor "Funeral").
 */
QString NotificationCheckMessage(const NotificationChecked& n);

/**
 * Stores a new notification with the columns of its first save: every field
 * of n but the key, `datedone` (the server's time) and the authorisation
 * stamp. Returns the new row's key.
 */
qint64 InsertNotification(data::Connection& db, const NotificationRow& n);

/**
 * Writes the columns a later save changes onto the notification with this
 * key; the member, `Relation`, `User`, `datedone`, `claimtype`, the
 * identity numbers, the relation and the stamp keep their values.
 */
void UpdateNotification(data::Connection& db, qint64 tranid, const NotificationRow& n);

/** Records who changed the authorisation number, the server's time and the number. */
void StampAuthorisation(data::Connection& db, qint64 tranid, const QString& user, const QString& authnr);

/** The member's first notification (by key) naming this deceased, if there is one. */
std::optional<NotificationRow> FirstNotificationOf(data::Connection& db, const QString& lidno, const QString& deceased);

/** Who a notification's deceased is: the main member, a dependant of the policy or a still-born child. */
enum class DeceasedKind { MainMember, Dependant, StillBorn };

/** One entry of the form's deceased list, with who it stands for. */
struct DeceasedCandidate
{
    QString text;          ///< as the list shows it
    DeceasedKind kind = DeceasedKind::MainMember;
    qint64 dependant = 0;  ///< the dependant's `afhank` `tranid`; 0 for the others
    /** The entry's last part: "MainMember", the relationship word as listed (blanks and all), "Stillborn". */
    QString kindWord;
};

/** The still-born entry of the deceased list. */
inline constexpr char StillbornCandidate[] = "Stillborn Stillborn";

/**
 * The persons on the policy who may have died, in the list's order: the
 * main member ("<initials> <surname> MainMember"), each row of the member
 * screen's dependants grid whose initials are neither empty nor begin with
 * a blank and whose status is ACTIVE or RE-JOINED ("<initials> <surname>
 * <relationship>", keyed by the row's hidden `afhank` `tranid`), and
 * "Stillborn Stillborn".
 */
std::vector<DeceasedCandidate> DeceasedCandidates(const QString& initials, const QString& surname,
                                                  const ui::StringGrid& dependants);

} // namespace claims
