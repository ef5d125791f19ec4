#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace data {
class Connection;
}

namespace print {
class Canvas;
}

namespace shell {
class TForm1;
}

namespace ui {
class RichEdit;
}

namespace members {
class MemberScreen;
}

namespace amendments {
class AmendmentScreen;
}

namespace signing {

/** A dependant as the notification's schedule prints it: names, then relation word and ID number. */
struct ScheduleDependant
{
    qint64 tranid = 0;
    QString firstNames;
    QString surname;
    QString relation; ///< the relation word ("CHILD", "SPOUSE" ...)
    QString idno;
};

/** Which of the member's dependants the schedule lists. */
struct DependantRule
{
    enum class Rows {
        OnCover,          ///< `afhank` rows "ACTIVE" or "RE-JOINED"
        Nobody,           ///< no row: "No dependents"
        OnCoverAndAlso,   ///< those on cover, and the row `also` whatever its state (a dependant rejoining)
    };
    Rows rows = Rows::OnCover;
    qint64 also = 0;
    /** Rows that print nothing but keep their one raised line. */
    std::vector<qint64> leftOut;
    /** Also leave out each dependant with a waiting cancellation (code 4) of this member. */
    bool leaveOutWaitingCancellations = false;
    /** The row whose new detail is printed ("Update dependent"), 0 for none. */
    qint64 updated = 0;
    /** What changes: "Name", "Surname", "ID No", "Relation"; any other choice prints the row unchanged. */
    QString updateWhat;
    QString newValue;
};

/** What a caller puts on the notification slip. */
struct AmendmentNotification
{
    QString kindLine;      ///< line 19
    QString secondLine;    ///< line 20 (the express plan's child); empty: none
    QString effectiveDate; ///< line 22
    QString planType;      ///< line 12, whole
    DependantRule dependants;
    /** The add kinds: the new dependant, listed first. */
    std::optional<ScheduleDependant> added;
};

/** Who prints the notification: a signed amendment (the kind in `ComboBox234`) or a payment authority. */
enum class NotificationCaller { Amendment, StopOrderAuthority, DebitOrderAuthority };

/**
 * What the caller puts on the slip, by one table of the callers: the kind's
 * line, the effective date from the kind's own date box and the dependants
 * it lists, read from the amendment screen and the member screen. Nothing
 * for a kind that prints no notification of its own (the debit and stop
 * order kinds print theirs with the authority).
 */
std::optional<AmendmentNotification> NotificationFor(shell::TForm1& main, const amendments::AmendmentScreen& amendment,
                                                     const members::MemberScreen& member, NotificationCaller caller);

/** A schedule row: the dependant as printed, or left out (its line kept, nothing printed). */
struct ScheduleRow
{
    ScheduleDependant dependant;
    bool listed = true;
};

/** The member's rows the rule selects, in row order, the updated row already showing its new detail. */
std::vector<ScheduleRow> ReadSchedule(data::Connection& db, const QString& lidno, const DependantRule& rule);

/** The slip's own texts, from the login and the screens. */
struct NotificationSlipValues
{
    QStringList header;      ///< "Rec.Ini" header lines; the first three are printed
    QString companyName;     ///< `Label2693`
    QString companyLongName; ///< `Label46`
    qint64 amendmentNumber = 0;
    QDate today;
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");
    QString member;
    QString initials;
    QString surname;
    QString cashier;
    QString headOfficeTelephone;
};

/** One printed line: its line number (y = spacing x number), its size in points and its text. */
struct SlipLine
{
    int line = 0;
    double size = 8;
    QString text;

    friend bool operator==(const SlipLine&, const SlipLine&) = default;
};

/**
 * The notification slip's lines: the header on 1, 3 and 5 (15 points), the
 * fixed lines 8 to 29, the schedule from line 30 (two lines a listed
 * dependant, one kept line for a row left out, "No dependents" when no row
 * was read and no dependant is added), then the notice three lines below
 * the schedule, ending "UNDERWRITTEN BY BRANNOCK LIFE" and, three lines on,
 * " *". Empty lines are not listed.
 */
std::vector<SlipLine> ComposeAmendmentNotification(const NotificationSlipValues& v, const AmendmentNotification& n,
                                                   const std::vector<ScheduleRow>& schedule);

/** Draws the slip: the company long name turned at (400, 5) and (400, 200), each line at x 10. */
void DrawAmendmentNotification(print::Canvas& canvas, const std::vector<SlipLine>& lines, int spacing,
                               const QString& companyLongName);

/**
 * Prints the notification of amendment `amendmentNumber` on the slip
 * printer "Receipt" (selected first, whatever a report left current),
 * whether or not `PrinterOn` is "Y", as one job on a roll long enough for
 * every line. Returns the schedule rows read. Throws PrintError when the
 * printer fails or "Receipt" is not installed; DatabaseError.
 */
std::vector<ScheduleRow> PrintAmendmentNotification(shell::TForm1& main, const members::MemberScreen& member,
                                                    qint64 amendmentNumber, const AmendmentNotification& n);

/** The last day of the month: 29 February in a leap year. */
int MonthEnd(int year, int month);

/** What the express-plan receipt says. */
struct ExpressPlanReceiptValues
{
    QStringList header; ///< the four header lines
    QStringList footer; ///< the four footer lines
    QString branch;
    QString branchTel;
    QString cashier;
    QString member;
    QString childIdNumber; ///< the receipt number
    QDate today;
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");
    QDate joinDate; ///< `dt301`: the new policy is paid to that month's end
};

/** The 22 lines of the express-plan receipt, line 1 first. */
QStringList ComposeExpressPlanReceipt(const ExpressPlanReceiptValues& v);

/**
 * The receipt for the R 15 of a child's express-plan policy, paid to the
 * month of the amendment's join date `dt301`: composed into the receipt
 * screen's slip memo `RichEdit1` (receiptSlip), then, when `PrinterOn` is "Y", printed on
 * "Receipt" with the logo and the turned "TARVIK DEVELOPING MARKETS", and
 * the cash drawer opened. No receipt row is written. Throws PrintError when
 * the printer fails or "Receipt" is not installed, FileError when the logo
 * cannot be read.
 */
void PrintExpressPlanReceipt(shell::TForm1& main, const amendments::AmendmentScreen& amendment,
                             ui::RichEdit& receiptSlip, const QString& childIdNumber);

} // namespace signing
