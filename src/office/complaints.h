#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace data {
class Connection;
}

namespace print {
class Canvas;
}

namespace office {

/**
 * The lines of a `complain` text (`comdet`, `notes`): each line followed
 * by "}". An empty list gives the empty text.
 */
QString JoinComplaintLines(const QStringList& lines);
/**
 * A stored text cut at every "}": each "}" ends a line and text after the
 * last one (the "None" of a complaint just taken) is a last line; the empty
 * text has no lines.
 */
QStringList SplitComplaintLines(const QString& text);

/** The member's and the complainant's details and the category, as the forms show them. */
struct ComplaintPeople
{
    QString member, mname, mid, maddress, mtelhome, mtelwork, mtelcell;
    QString cname, cid, caddress, ctellhome, ctellwork, ctellcell, relate, bodynr;
    QString comcat;
};

/** A complaint as it is taken on the new-complaint form. */
struct NewComplaint
{
    ComplaintPeople people;
    QString user;   ///< the operator
    QString branch; ///< the operator's branch
    QDate today;    ///< the workstation's date, from which the letters fall due
    bool written = false; ///< "I have received a written complaint" ticked
};

/** The 3-week and 6-week letters fall due this many days after the complaint. */
inline constexpr int FirstLetterDays = 21, SecondLetterDays = 42;

/**
 * Stores the complaint (letters due today + 21 and + 42 days, details and
 * notes "None", no letter sent, open) and then the member's note "Complaint
 * Received" (for a non-member under the empty number). Returns the
 * complaint's reference number, its `tranid`.
 */
qint64 TakeComplaint(data::Connection& db, const NewComplaint& complaint);

/** The number of document slots of a complaint, `imag1` to `imag5`. */
inline constexpr int DocumentSlots = 5;

/** A stored complaint, as the details form loads it. */
struct StoredComplaint
{
    qint64 tranid = 0;
    ComplaintPeople people;
    QString user, branch;
    QDateTime subdate;
    QStringList details, notes;
    QDate letter1, letter2;
    QString postsend;
    QString letter1by, letter2by;
    QDateTime letter1send, letter2send;
    QString resolved;
    std::array<QString, DocumentSlots> documents; ///< `imag1desc` to `imag5desc`
};

/** The complaint of that reference number; nothing when there is none. */
std::optional<StoredComplaint> ReadComplaint(data::Connection& db, qint64 tranid);

/** What the details form's Save writes. */
struct DetailsSave
{
    ComplaintPeople people;
    bool letter1 = false, letter2 = false, resolved = false;
    QStringList details;
    QString loadedPostsend; ///< `postsend` as the form loaded it
    QString user;           ///< the operator, the sender of a letter ticked now
};

/** Which letters a save stamped with its operator and time. */
struct LettersStamped
{
    bool letter1 = false, letter2 = false;
};

/**
 * Writes the details form's columns of the complaint: its people, the
 * category, the two letter flags (`postsend` becomes two characters),
 * resolved and the details. A letter ticked that was not sent when the form
 * loaded it is stamped with the operator and the server's time, by an
 * update that requires the row still to say it is not sent, so of two desks
 * ticking one letter the first stamps it. The notes and the documents are
 * left as they are.
 */
LettersStamped SaveComplaintDetails(data::Connection& db, qint64 tranid, const DetailsSave& save);

/** Writes the complaint's notes alone. */
void SaveComplaintNotes(data::Connection& db, qint64 tranid, const QStringList& notes);

/** Another complaint by the same complainant's ID number or about the same member. */
struct RelatedComplaint
{
    qint64 tranid = 0;
    QDateTime subdate;
};

/**
 * The newest other complaint whose `cid` is this ID number or whose
 * `member` is this member number; an empty (or blank) value takes no part,
 * so complaints without an ID or by non-members are not linked by it.
 */
std::optional<RelatedComplaint> FindRelatedComplaint(data::Connection& db, qint64 tranid, const QString& cid,
                                                     const QString& member);

/**
 * Stores a document in the first slot from `firstSlot` (1 to 5) that is
 * still free in the row: each slot is taken by an update that requires its
 * description empty, so a document stored meanwhile at another desk sends
 * this one to the next slot. Returns the slot, nothing when all are taken.
 */
std::optional<int> StoreComplaintDocument(data::Connection& db, qint64 tranid, int firstSlot,
                                          const QByteArray& bytes, const QString& description);

/** The document of a slot (1 to 5); nothing when the complaint is not there. */
std::optional<QByteArray> ReadComplaintDocument(data::Connection& db, qint64 tranid, int slot);

/** The descriptions of the complaint's five slots (empty when there is no such complaint). */
std::array<QString, DocumentSlots> ReadDocumentDescriptions(data::Connection& db, qint64 tranid);

/** One row of a printout: its number n (drawn at y = n x spacing + offset) and its text. */
struct PrintRow
{
    int row;
    QString text;
    friend bool operator==(const PrintRow&, const PrintRow&) = default;
};

/** What the acknowledgement of a complaint prints. */
struct AcknowledgementValues
{
    QStringList header;   ///< the receipt's four header lines
    QString reference;    ///< the complaint's `tranid`
    QString member, complainant, telHome, telWork, telCell, bodyNr;
    QString user, branch;
    QString companyTel;   ///< the `install` row's telephone number
    QDateTime printedAt;  ///< the workstation clock
};

/** Rows 7 to 32 of the acknowledgement; 28 and 29 only for the five funeral branches. */
std::vector<PrintRow> AcknowledgementRows(const AcknowledgementValues& v);

/** The acknowledgement on the slip printer's canvas, rows at y = n x spacing + 60. */
void DrawAcknowledgement(print::Canvas& canvas, const AcknowledgementValues& v, int spacing, const QImage& logo);

/** What the details printout prints: the form's texts as shown. */
struct DetailsPrintValues
{
    QString companyLongName;
    QString user, branch, received; ///< who took it, where, and the day ("dd/mm/yyyy")
    ComplaintPeople people;
    QString letter1Due, letter1By, letter1Sent, letter2Due, letter2By, letter2Sent;
    QStringList details, notes;
    bool resolved = false;
};

/** Rows 5 to 37 + D + N of the details printout. */
std::vector<PrintRow> DetailsPrintRows(const DetailsPrintValues& v);

/** The details printout on a page canvas, rows at y = n x spacing + 10. */
void DrawDetailsPrint(print::Canvas& canvas, const DetailsPrintValues& v, int spacing);

} // namespace office
