#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace data {
class Connection;
}

namespace tombstones {

/** The workflow steps of a tombstone order, in the order the stone goes through them. */
enum class Step { Claim, Authorise, Cut, Done, Transport, Erect, Documents, Return, Reuse };

/**
 * Whether a step's "who" column holds an operator's name: names are told
 * from "None", "N" and empty values by length, five characters or more, six
 * for the done, documents, return and re-use steps.
 */
bool StepDone(Step step, const QString& who);

/** The step columns of an order as its opening reads them; a step not taken holds "None". */
struct StepColumns
{
    /** Null after "Reset Not Paid". */
    std::optional<QString> claimed = QStringLiteral("None");
    QDate claimDate;
    QString authName = QStringLiteral("None");
    QDate authDate;
    QString stoneCut = QStringLiteral("None");
    QDate cutDate;
    QString stoneDone = QStringLiteral("None");
    QDate doneDate;
    QString transName = QStringLiteral("None");
    QDate transDate;
    QString stoneErect = QStringLiteral("None");
    QDate erectedDate;
    QString docRecWho = QStringLiteral("None");
    QDate docRecWhen;
    QString retName = QStringLiteral("None");
    QDate retDate;
    QString reuseWho = QStringLiteral("None");
    QDate reuseWhen;
    /** The requested erection or collection date. */
    QDate erectDate;
    /** The "TR Nr". */
    QString authNo;
};

/** One row of the action panel: its box ticked, its name field, its button offered. */
struct StepRow
{
    bool ticked = false;
    QString name;
    bool offered = false;

    friend bool operator==(const StepRow&, const StepRow&) = default;
};

/** The action panel as an opening of the order sets it. */
struct ActionPanelState
{
    /** "Action" on the detail page. */
    bool action = false;
    StepRow claim, authorise, cut, done, transport, erect, documents, returned, reuse;
    /** The inspection box, ticked once the stone is done. */
    bool inspected = false;
};

/**
 * The action panel's rows for an order being opened, from its step
 * columns, the operator's rights string and branch, and today: which step
 * is offered (the claim to anyone, authorising with right 30, cutting with
 * 31, done, erecting and re-use with 32, transport and the return to the
 * workshop with 100, the return only from the 22nd day after the requested
 * date), each name field "None" or the operator and the step's date.
 */
ActionPanelState ActionPanelOnOpening(const StepColumns& order, const QString& rights, const QString& branch,
                                      const QDate& today);

/**
 * The action panel after the search by identity number opened the order:
 * the claim, authorisation, cut, done and erection fields hold their
 * columns as stored, without dates (the done field "None" while the stone
 * is between cut and done); the claim, cut, done, erection and transport
 * are offered by the search's own tests (erection once the stone is done,
 * transported or not; transport while the done column holds more than six
 * characters, also again); the authorisation, documents, return and re-use
 * rows, the boxes and "Action" follow the opening's rules.
 */
ActionPanelState ActionPanelAfterSearch(const StepColumns& order, const QString& rights, const QString& branch,
                                        const QDate& today);

/** A question of the confirmation panel, the step "OK" then performs and the right it needs (0: none). */
struct StepQuestion
{
    const char* text;
    Step step;
    int right;
};

/** The question asked before a step; the documents step asks none. */
QString QuestionFor(Step step);
/** The step a question on the confirmation panel names, in the order they are tested; null for any other text. */
const StepQuestion* StepAsked(const QString& question);

/** The stock code of a stone number: "ST" put in front unless it starts with "S" or its second character is "T". */
QString StoneStockCode(const QString& stoneNr);
/** The base moved with a cut stone: "BA003" for "ST003", "BA046" for "ST046" (any case), else empty. */
QString StoneBase(const QString& stoneNr);

/** Whether the order with this key exists. */
bool OrderExists(data::Connection& db, int tranid);

/**
 * Writes a step other than the cut: the operator into its "who" column and
 * today, or the server's time for the documents, return and re-use steps,
 * into its date column.
 */
void WriteStep(data::Connection& db, int tranid, Step step, const QString& who, const QDate& today);

/**
 * The invoice number of an authorisation: `tombinv` of "Head Office",
 * written into the order's `InvNr` under the counter's lock and raised by
 * one. Nothing without that row.
 */
std::optional<qint64> TakeStoneInvoice(data::Connection& db, int tranid);

/** What a cut writes: the operator and day, and the stone's number, deceased and the operator's branch for its stock moves. */
struct StoneCutting
{
    QString who;
    QDate today;
    QString stoneNr;
    QString deceased;
    QString branch;
};

/**
 * Records the cut of an order that is not cut yet (`StoneCut` "None"):
 * the operator, the day and `Stonedone` "N", in one conditional update, so
 * that of two confirmations only one is written. The stone, and its base
 * for "ST003" and "ST046", is moved out of stock only when this call wrote
 * the cut or the order no longer exists (the stone was cut all the same).
 * Returns whether the stock was moved.
 */
bool RecordCut(data::Connection& db, int tranid, const StoneCutting& cut);

} // namespace tombstones
