#pragma once

// The line reader of the cancellation file: one policy a line, four
// comma-separated fields (member number, cancellation code, "CANCELLED" or
// "DECEASED", date "yyyy/mm/dd"). A pure function that never reads beyond
// the line it is given, whatever the line holds.

#include <QDate>
#include <QString>
#include <QStringView>

namespace members {

/** What the reader made of a line: Read, or why the line changes nothing. */
enum class CancellationUse {
    Read,
    TooShort,      ///< 15 characters or fewer
    FieldsMissing, ///< fewer than three commas
    StatusWord,    ///< field 3 is neither "CANCELLED" nor "DECEASED"
    BadDate,       ///< field 4 is no date written yyyy/mm/dd
    CodeTooLong,   ///< field 2 is longer than the policy row holds
};

/** The shortest line that is a record. */
inline constexpr qsizetype ShortestCancellationLine = 16;
/** The longest cancellation code the policy row holds (`lededata`.`Cancode`). */
inline constexpr qsizetype LongestCancelCode = 100;

/** One line of the cancellation file, its blanks around each field dropped. */
struct CancellationLine
{
    CancellationUse use = CancellationUse::TooShort;
    /** Field 1 completed on the left with "0" to eight characters; set for every line. */
    QString member;
    QString code;       ///< field 2
    QString statusWord; ///< field 3 in capitals: "CANCELLED" or "DECEASED"
    QString newStatus;  ///< the policy status it gives: "6" (Cancelled) or "7" (Deceased)
    QDate date;         ///< field 4
};

/** Reads one line (one character a byte, without its line end). */
CancellationLine ReadCancellationLine(QStringView line);

/**
 * The piece of the result line that says why a line changed nothing
 * (", Status fail " and the like); empty for Read.
 */
QString CancellationFailPiece(CancellationUse use);

} // namespace members
