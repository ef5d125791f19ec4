#pragma once

#include "print/printers.h"
#include "receipts/desknote.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace data {
class Connection;
}
namespace platform {
class Paths;
}
namespace shell {
class TForm1;
}

namespace receipts {

enum class SlipOutcome;

/** A receipt just stored whose slip is to be printed: what the desk notes of it, and tells the cashier. */
struct StoredSlip
{
    QString kind;      ///< what was taken, in words: "Receipt", "Card receipt", "Funeral receipt"...
    QString receiptNo; ///< its number
    QString member;    ///< the policy it was taken on; empty when none
    QString payer;     ///< who paid, where no policy names it (the funeral side); empty otherwise
    QString amount;    ///< rands, as the receipt holds them
    QString reprint;   ///< how its slip is printed again, in words: one of the texts below
};

/** How a premium receipt's slip is printed again (the Receipts tab's reprint). */
inline const QString ReprintFromReceiptsTab =
    QStringLiteral("Its slip is printed again from the member's Receipts tab: click the receipt's row, then \"Print\" "
                   "(an operator with the right \"Re-Print Rec\").");
/** How a funeral-side receipt's slip is printed again. */
inline const QString ReprintFromFuneralReceipts =
    QStringLiteral("Its slip is printed again by \"Re-Print\" on the funeral receipts (Funerals > \"Print Receipt\"): "
                   "choose the receipt, then \"Print\".");
/** For the receipts whose slip has no reprint. */
inline const QString NoReprint =
    QStringLiteral("Its slip cannot be printed again: the receipt stands under its number.");

/** The name of the notes file in the program folder. */
inline constexpr char SlipsNotPrintedFile[] = "SlipsNotPrinted.json";

/** One note: the receipt, when it was taken, and the note's own id. */
struct SlipNote
{
    QString id;
    StoredSlip slip;
    QDateTime taken;
    /** The server it names, in words, when it may be another than the connection's (DeskServer::Match::Unsure). */
    QString server = {};
};

/**
 * The desk's notes of stored receipts whose slip is not printed yet, in a
 * file of the workstation's own (the program folder's SlipsNotPrintedFile):
 * a note is kept from just after the receipt's commit until its slip is
 * printed or the cashier has been told it was not, so that a program ended
 * in between (killed while the printer did not answer) names the receipt at
 * its next start and the money is not taken again. Each note names the
 * server and database the receipt was stored on (DeskServer); only the
 * connection's are seen, with those that may be its own (told with their
 * server's name), the others are kept. A file that cannot be read, or is not a notes
 * file, is never taken for "no notes" and never written over or deleted
 * (DeskNoteUnreadable); an entry the program does not read is kept as it is.
 */
class SlipNotes
{
public:
    /** The notes in this local file (named to the operator by its Windows name) of this server. */
    SlipNotes(QString file, QString windowsName, DeskServer server);
    /**
     * The desk's notes file and the server of the connection (asked of it
     * once per connection; by its names alone when it cannot be asked).
     */
    static SlipNotes ofDesk(const platform::Paths& paths, data::Connection& db);

    /** Notes the slip, taken at that time; returns the note's id. Throws platform::FileError. */
    QString keep(const StoredSlip& slip, const QDateTime& taken);
    /** Forgets the note (the file goes when none is left). Throws platform::FileError. */
    void forget(const QString& id);
    /**
     * The notes of this server, in the order kept, and those that may be
     * its own and cannot be told apart (named with their server). Throws
     * platform::FileError.
     */
    std::vector<SlipNote> all() const;
    /** How many entries of the file the program does not read (kept as they are). Throws platform::FileError. */
    int unread() const;

    const QString& windowsName() const { return m_note.windowsName(); }

private:
    DeskNoteFile m_note;
    DeskServer m_server;
};

/**
 * The warning of a receipt stored on a workstation without a queue
 * "Receipt": "No printer named "Receipt" is installed: bank-fee receipt 12
 * is saved, but its slip was not printed and the cash drawer was not opened."
 */
QString NoSlipPrinter(const StoredSlip& slip);

/** The printer's time, in words, for the cashier: "The slip printer "Receipt" did not answer within 5 seconds". */
QString NotAnsweredText();

/**
 * The desk's note of a receipt just stored, kept from the moment it is made
 * (right after the receipt's commit was answered) until print() has printed
 * its slip or told the cashier it was not: a program ended in between, or
 * an action that failed before print(), leaves it for the next log-on.
 */
class StoredSlipNote
{
public:
    StoredSlipNote(shell::TForm1& form, StoredSlip slip);

    /**
     * Prints the slip through job (the screen's slip job; its progress
     * says whether the page went out) and then forgets the note. Whatever
     * stops the slip, the cashier is told that the receipt is stored and how
     * its slip is printed again: no queue "Receipt" (noPrinter, the screen's
     * own warning; none when job told it), the printer not answering in
     * its time (a warning), a failure of the printer or of the logo (the
     * standard error message, the same words after its own). A note that
     * could not be kept does not stop the slip; the cashier is told
     * afterwards. Returns whether the slip was printed.
     */
    bool print(const QString& noPrinter, const std::function<SlipOutcome(print::Printers::SlipProgress&)>& job);
    const StoredSlip& slip() const { return m_slip; }

private:
    shell::TForm1& m_form;
    StoredSlip m_slip;
    SlipNotes m_notes;
    QString m_id;
    QString m_notKept;
};

/** A note of the receipt made now and its slip printed: StoredSlipNote(form, slip).print(noPrinter, job). */
bool PrintStoredSlip(shell::TForm1& form, const StoredSlip& slip, const QString& noPrinter,
                     const std::function<SlipOutcome(print::Printers::SlipProgress&)>& job);

/** %1: the reason, %2: the kind, %3: the number, %4: how it is printed again. */
inline const QString SavedNotPrinted =
    QStringLiteral("%1: %2 %3 is saved, but its slip was not printed and the cash drawer was not opened. Do not take "
                   "the money again. %4");
/** %1: the reason, %2: the kind, %3: the number, %4: how it is printed again. */
inline const QString SavedMayPrint =
    QStringLiteral("%1: %2 %3 is saved. Its slip was sent but not confirmed, so it may still come out; the cash drawer "
                   "was not opened. Do not take the money again. Print the slip again only if it has not come out. %4");
/** %1: the reason, %2: the kind, %3: the number. */
inline const QString SavedDrawerShut =
    QStringLiteral("%1: %2 %3 is saved and its slip printed, but the cash drawer was not opened.");
/** %1: the reason, %2: the kind, %3: the number. */
inline const QString SavedDrawerMayOpen =
    QStringLiteral("%1: %2 %3 is saved and its slip printed. The cash drawer's opening was sent but not confirmed, so "
                   "the drawer may still open.");
/**
 * %1: the kind and number, %2: the amount, %3: " on policy ..." or " paid by
 * ...", %4: the date, %5: the time, %6: how it is printed again.
 */
inline const QString StoredNotPrinted =
    QStringLiteral("%1 of R %2%3 was stored at this desk on %4 at %5, but its slip may not have been printed: the "
                   "program ended before it could tell. The money is taken: do not take it again. %6");
/** Shown before the file's error. */
inline const QString SlipNotesUnreadable =
    QStringLiteral("The note this desk keeps of receipts whose slip is not yet printed cannot be read: a receipt it "
                   "names may be stored without its slip. The file is left as it is. Look up this desk's receipts of "
                   "the day before taking a payment again, then have the administrator set the file aside.");
/** %1: the file's name. */
inline const QString SlipNotesEntryUnread =
    QStringLiteral("The note %1 of receipts whose slip is not yet printed holds an entry this program does not read: "
                   "it is left in the file for the administrator.");
/** Shown before the file's error. */
inline const QString SlipNoteNotKept =
    QStringLiteral("The note this desk keeps of a receipt until its slip is printed could not be written (the receipt "
                   "is stored, and the slip went as said):");

/**
 * At log-on: tells the operator of each note of this server, the receipt
 * named with how its slip is printed again, and forgets it once told. A
 * file that cannot be read is named with what to do, and left as it is.
 */
void TellSlipsNotPrinted(shell::TForm1& form);

} // namespace receipts
