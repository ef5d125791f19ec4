#pragma once

// The line readers of the payment files. Each is a pure function from one
// line, as read from the file (one character per byte), to its fields, to
// "not used" (a line the file's layout passes over silently) or to the
// reason a used line cannot be read. None reads beyond the line's end,
// whatever the line holds.

#include "data/commafields.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>

namespace receipts {

/** What a reader made of a line. */
enum class LineUse {
    NotUsed,    ///< the layout passes the line over, without a result line
    Read,       ///< the fields were read
    Unreadable, ///< a used line whose fields cannot be read; `reason` says why
};

template <class Fields>
struct LineReading
{
    LineUse use = LineUse::NotUsed;
    Fields fields{};
    QString reason;

    static LineReading notUsed() { return {}; }
    static LineReading read(Fields f) { return {LineUse::Read, std::move(f), {}}; }
    static LineReading unreadable(QString why) { return {LineUse::Unreadable, {}, std::move(why)}; }
};

/** The longest amount a payment line may carry, in whole rands: nine digits. */
inline constexpr qint64 LargestFileAmount = 999'999'999;

/**
 * A whole number of rands from a field: digits only once the blanks around
 * them are dropped, at most nine. Empty text, any other character or more
 * digits give the reason instead.
 */
struct WholeAmount
{
    bool ok = false;
    qint64 value = 0;
    QString reason;
};
WholeAmount ReadWholeAmount(QStringView field);

/** A member number and an amount in whole rands: the fields of the deduction files. */
struct DeductionFields
{
    QString member;
    qint64 amount = 0;
};

/**
 * A line of a pension payer's file: the member number at positions 2 to 9,
 * used unchanged, and the amount at positions 25 and 26. Lines shorter than
 * 6 characters are not used.
 */
LineReading<DeductionFields> ReadPensionerLine(QStringView line);

/**
 * A line of the grant payer's file ("Sassa"): used when it has at least 31
 * characters and begins with "QR". After three blank-separated words, every
 * character up to the first digit, the 12 characters from it and one more,
 * the member number runs to the next blank; after the blanks that follow and
 * 2 more characters, the amount is the next 6 characters.
 */
LineReading<DeductionFields> ReadSassaLine(QStringView line);

/**
 * A line of the employer's comma-separated file ("Nature Conservation"):
 * used when it begins with "NY". Field 4 holds the member number up to the
 * first "/" or "\"; field 6 the amount, the digits before its first ".".
 */
LineReading<DeductionFields> ReadNatureConservationLine(QStringView line);

/** The fields of a used line of the bank's debit-order result file. */
struct DebitOrderFields
{
    QString reference;    ///< field 1 without blanks, the bank's prefixes and suffixes dropped
    QString name;         ///< field 2, the account holder's name, unchanged
    QString amountDigits; ///< the digits of field 5
    qint64 amount = 0;
    QString status;       ///< field 10: "Successful" when paid
    QString reason;       ///< of an unpaid debit (status "UNPAID" in any case); see ReadDebitOrderLine
    bool group = false;   ///< the reference begins "GS": the whole reference is a group code
    QString member;       ///< the member number of a member line
};

/**
 * A data line of the bank's debit-order result file (the heading line is the
 * caller's to skip): used when it has at least 66 characters, its first is
 * neither "T" nor "C" and its second neither "O" nor "o". Comma-separated;
 * an amount without a digit makes it unreadable. The reason of an "UNPAID"
 * debit is read as the bank's files have always been read: past the comma
 * that ends field 10 and one more character, on to the next comma, and from
 * there to the next comma or the end (field 12 when field 11 is not empty).
 */
LineReading<DebitOrderFields> ReadDebitOrderLine(QStringView line);

/**
 * A debit reference without its blanks and the bank's marks: a leading "S",
 * "N", "S", "N" in that order (each only when it begins so then), then a
 * final "E" and a final "G".
 */
QString CleanDebitReference(QStringView field);

/**
 * The member number in a cleaned reference: up to two leading characters
 * that are not digits dropped, a last character that is neither a digit nor
 * "S" dropped, leading "0" up to 8 characters, and a final "s" upper-cased.
 */
QString DebitMemberNumber(QStringView cleaned);

/** The fields of a line of an employer's stop-order schedule. */
struct StopOrderFields
{
    QString member;
    qint64 amount = 0;
};

/**
 * A line of a stop-order schedule: used when it begins with "60". The member
 * number is the digits of field 1 from the line's 4th character, followed by
 * "S" when the field ends in "S", with leading "0" up to 8 characters when it
 * has 3 to 7; the amount is the leading digits of field 6 ("85.00" is 85).
 */
LineReading<StopOrderFields> ReadStopOrderLine(QStringView line);

/** The fields of a used line of the staff deduction file. */
struct StaffFields
{
    qint64 total = 0;
    /** The six member numbers, each with leading "0" up to 8 characters; "00000000" for none. */
    QStringList members;
};

/** The member number of a staff line's field that holds none. */
inline constexpr char NoStaffPolicy[] = "00000000";

/**
 * A line of the staff deduction file: used when it has at least 11
 * characters. Comma-separated: field 4 the total, field 5 the first member
 * number, fields 6 to 10 up to five more, each read only when its first
 * character is not the line's last (else it is empty).
 */
LineReading<StaffFields> ReadStaffLine(QStringView line);

/** The fields of a used line of the bank's rejection file. */
struct RejectionFields
{
    QString member; ///< from the reference, see ReadRejectionLine
    QString reason; ///< position 105 to the end, trailing blanks kept; empty on a shorter line
};

/**
 * A line of the bank's rejection file (its 4 heading lines are the caller's
 * to skip): used unless its 2nd or 3rd character is a blank, and when it has
 * a 2nd. The reference runs from position 2 to the first blank; up to three
 * leading characters that are not digits and up to two trailing ones that
 * are neither digits nor "S" are dropped, and it is padded with "0" to 8.
 */
LineReading<RejectionFields> ReadRejectionLine(QStringView line);

/** A line of a debit-order file as the account-name check reads it. */
struct NameCheckFields
{
    QString member;
    QString name;
};

/**
 * The account-name check's reading of a debit-order line: used when it has
 * at least 91 characters, its 1st is not "C", its 2nd not "0" and its 3rd not
 * "n". Field 1 without a leading "N", then a leading "S", then a final "E",
 * then a final "G", padded with "0" to 8; field 2 the name.
 */
LineReading<NameCheckFields> ReadNameCheckDebitLine(QStringView line);

/**
 * The account-name check's reading of a stop-order line: used when it begins
 * with "60". The member number is the digits from the 3rd character up to the
 * first blank after it (3 to 7 of them padded with "0" to 8); 35 characters
 * after the first character past the blanks that follow begins a run of
 * digits, passed over; the name is the next word, one blank and the word after.
 */
LineReading<NameCheckFields> ReadNameCheckStopLine(QStringView line);

} // namespace receipts
