#pragma once

// The mailings of the System Admin panel: the empty compliance record page
// ("pdf"), the four bulk policy letter runs ("ee letter", "gg letter",
// "All letter", "all ee gg"), each filing one letter a member on the scans
// share and in the member's document store, and the post registration of a
// notification ("create post").

#include "print/policyletters.h"

#include <QString>
#include <QTime>

#include <optional>

namespace admin {

/** One bulk letter run: its button, the letter, its members and the document description it files under. */
struct BulkLetterRun
{
    const char* caption;
    print::PolicyLetter letter;
    /** The selection's conditions on `lededata`, with its order. */
    const char* selection;
    const char* description;
};

/** The run of the letter. */
const BulkLetterRun& BulkLetterRunOf(print::PolicyLetter letter);

/** A letter's working file: "c:\reports\welc", the member, hour, minute and second without leading zeros, ".pdf". */
QString BulkLetterWorkingFile(const QString& lidno, const QTime& now);

/**
 * The compliance page's file: "c:\reports\pol " + member + " Amendment  " +
 * branch + " branch.pdf"; nullopt with the part that is not a plain name
 * (an empty part is allowed).
 */
struct CompliancePageName
{
    std::optional<QString> file;
    QString notPlain;
};
CompliancePageName CompliancePageFile(const QString& member, const QString& branch);

/** The kind of the post registration's run, and what its rows say. */
inline constexpr char PostRegistrationKind[] = "create post";
inline constexpr char PostSentBy[] = "System Attendant";
inline constexpr char PostWhat[] = "Policy Owner Notification of New Underwriter";
inline constexpr char PostReceivedBy[] = "Nobody";

} // namespace admin
