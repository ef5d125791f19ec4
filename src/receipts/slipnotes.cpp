/*
 * Keeps a note on the workstation of each stored receipt until its slip is printed or the cashier
 * has been told, and turns the outcome of printing into the message shown. StoredSlipNote writes
 * its note when constructed, and print() then runs the caller's job and removes the note. A note
 * left by a program that ended in between is told and removed by TellSlipsNotPrinted. Changes to
 * the notes read the whole list, alter it and write it back.
 */
#include "receipts/slipnotes.h"

#include "data/connection.h"
#include "data/error.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "print/printthread.h"
#include "receipts/counterreceipt.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QUuid>

#include <optional>
#include <utility>

namespace receipts {

namespace {

// An entry counts as a note only with an id, a receipt number, a valid time and a server object.
// The other texts may be missing and then come out empty. A rejected entry is skipped by all() and
// counted by unread().
std::optional<SlipNote> noteOf(const QJsonObject& o)
{
    const QString id = o.value("id").toString();
    const QString receiptNo = o.value("receipt").toString();
    const QDateTime taken = QDateTime::fromString(o.value("taken").toString(), Qt::ISODate);
    if (id.isEmpty() || receiptNo.isEmpty() || !taken.isValid() || !o.value("server").isObject())
        return std::nullopt;
    return SlipNote{id,
                    {o.value("kind").toString(), receiptNo, o.value("member").toString(), o.value("payer").toString(),
                     o.value("amount").toString(), o.value("reprint").toString()},
                    taken};
}

/** The kind as it reads inside a sentence: "card receipt". */
QString inSentence(const QString& kind)
{
    // Only the first letter is lowered: "Card receipt" becomes "card receipt", and capitals
    // further on stay.
    return kind.isEmpty() ? kind : kind.left(1).toLower() + kind.mid(1);
}

} // namespace

SlipNotes::SlipNotes(QString file, QString windowsName, DeskServer server)
    : m_note(std::move(file), std::move(windowsName), QStringLiteral("slips"),
             QStringLiteral("it is not a list of slips not printed"))
    , m_server(std::move(server))
{
}

SlipNotes SlipNotes::ofDesk(const platform::Paths& paths, data::Connection& db)
{
    const QString name = paths.inProgramFolder(QString::fromLatin1(SlipsNotPrintedFile));
    DeskServer server;
    try {
        server = DeskServer::of(db);
    } catch (const data::DatabaseError&) {
        // The receipt is stored and its note is kept all the same: by the names, as a note without identity is.
        server = DeskServer::named(db.params());
    }
    return SlipNotes(paths.toLocal(name), name, std::move(server));
}

// Reading comes first so that the entries already there, other servers' and unreadable ones
// included, are written back with the new one. A read that throws leaves before anything is
// written. The time is stored to whole seconds, in the format noteOf parses.
QString SlipNotes::keep(const StoredSlip& slip, const QDateTime& taken)
{
    DeskNoteFile::Contents e = m_note.read();
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    e.entries.append(QJsonObject{{"id", id},
                                 {"server", m_server.toJson()},
                                 {"kind", slip.kind},
                                 {"receipt", slip.receiptNo},
                                 {"member", slip.member},
                                 {"payer", slip.payer},
                                 {"amount", slip.amount},
                                 {"reprint", slip.reprint},
                                 {"taken", taken.toString(Qt::ISODate)}});
    m_note.write(e);
    return id;
}

void SlipNotes::forget(const QString& id)
{
    DeskNoteFile::Contents e = m_note.read();
    QJsonArray kept;
    // Entries that are not objects or carry another id go back unchanged, so removing one note
    // loses nothing else.
    for (const QJsonValue& v : e.entries)
        if (!v.isObject() || v.toObject().value("id").toString() != id)
            kept.append(v);
    // Nothing matched the id, so the file is not rewritten.
    if (kept.size() == e.entries.size())
        return;
    e.entries = kept;
    m_note.write(e);
}

std::vector<SlipNote> SlipNotes::all() const
{
    std::vector<SlipNote> out;
    for (const QJsonValue& v : m_note.read().entries) {
        std::optional<SlipNote> note = noteOf(v.toObject());
        if (!note)
            continue;
        const DeskServer noted = DeskServer::fromJson(v.toObject().value("server").toObject());
        // A note that surely belongs to this server keeps an empty server text; a doubtful one
        // gets the server's words, which the log-on warning adds. Another server's note is passed
        // over here but stays in the file.
        switch (m_server.match(noted)) {
        case DeskServer::Match::Same:
            out.push_back(std::move(*note));
            break;
        case DeskServer::Match::Unsure:
            note->server = noted.inWords();
            out.push_back(std::move(*note));
            break;
        case DeskServer::Match::Other:
            break;
        }
    }
    return out;
}

// Counts over the whole file whatever the server, since an entry that cannot be read cannot be
// matched to one.
int SlipNotes::unread() const
{
    int n = 0;
    for (const QJsonValue& v : m_note.read().entries)
        if (!noteOf(v.toObject()))
            ++n;
    return n;
}

QString NoSlipPrinter(const StoredSlip& slip)
{
    return QStringLiteral("No printer named \"Receipt\" is installed: %1 %2 is saved, but its slip was not printed "
                          "and the cash drawer was not opened.")
        .arg(inSentence(slip.kind), slip.receiptNo);
}

QString NotAnsweredText()
{
    // Integer division gives whole seconds: 5000 reads as 5, and so would 5999.
    return QStringLiteral("The slip printer \"Receipt\" did not answer within %1 seconds")
        .arg(print::SlipAnswerMilliseconds / 1000);
}

StoredSlipNote::StoredSlipNote(shell::TForm1& form, StoredSlip slip)
    : m_form(form)
    , m_slip(std::move(slip))
    , m_notes(SlipNotes::ofDesk(form.paths(), form.db()))
{
    // A note that cannot be written must not stop the slip of a receipt already stored. The error
    // text waits in m_notKept until print() shows it, and m_id stays empty.
    try {
        m_id = m_notes.keep(m_slip, form.desktop().clock().now());
    } catch (const platform::FileError& e) {
        m_notKept = QString::fromStdString(e.what());
    }
}

bool StoredSlipNote::print(const QString& noPrinter,
                           const std::function<SlipOutcome(print::Printers::SlipProgress&)>& job)
{
    ui::Desktop& desktop = m_form.desktop();
    // Forgotten once the cashier has the slip or has been told: only a
    // program ended before then leaves it for the next start.
    const auto forget = [this] {
        // Empty when the note was never kept or is already forgotten. Going on would also match
        // entries without an id and drop them from the file.
        if (m_id.isEmpty())
            return;
        try {
            // The id is cleared before the file is touched, so a failed removal is not tried again
            // by the scope guard.
            m_notes.forget(std::exchange(m_id, QString()));
        } catch (const platform::FileError& e) {
            m_notKept = QString::fromStdString(e.what());
        }
    };
    // Covers an exception that none of the handlers below catches; on the normal path the note is
    // already gone and this does nothing.
    const auto onTheWayOut = qScopeGuard(forget);

    const QString kind = inSentence(m_slip.kind);
    const QString& no = m_slip.receiptNo;
    // Declared outside the try so that the handlers can see how far the job got before it threw.
    print::Printers::SlipProgress progress;
    // The printer's or the logo's failure: the standard error message, the receipt named after it.
    const auto failed = [&](const std::exception& e) {
        const QString reason = QStringLiteral("The slip could not be printed");
        desktop.standardError(QString::fromStdString(e.what()) + QStringLiteral("\n\n")
                              + (progress.pagePrinted ? SavedDrawerShut.arg(reason, kind, no)
                                                      : SavedNotPrinted.arg(reason, kind, no, m_slip.reprint)));
    };
    bool printed = false;
    try {
        if (job(progress) == SlipOutcome::NoReceiptPrinter) {
            // An empty noPrinter means the job has told the cashier itself.
            if (!noPrinter.isEmpty())
                desktop.warning(noPrinter);
        } else {
            printed = true;
        }
    } catch (const print::PrinterNotAnswering&) {
        // Told only what is so: what was given up before its last bytes never comes out later.
        const QString reason = NotAnsweredText();
        // Tested from the furthest step back: with pagePrinted first, a drawer command sent but
        // unconfirmed would be reported as a drawer not opened. The two texts for an unprinted or
        // unconfirmed page also say how to reprint.
        desktop.warning(progress.drawerMayOpen  ? SavedDrawerMayOpen.arg(reason, kind, no)
                        : progress.pagePrinted  ? SavedDrawerShut.arg(reason, kind, no)
                        : progress.pageMayPrint ? SavedMayPrint.arg(reason, kind, no, m_slip.reprint)
                                                : SavedNotPrinted.arg(reason, kind, no, m_slip.reprint));
    } catch (const print::PrintError& e) {
        failed(e);
    } catch (const platform::FileError& e) {
        failed(e);
    }
    // Called here rather than left to the guard, so that a failure to remove the note is already
    // in m_notKept for the check that follows.
    forget();
    if (!m_notKept.isEmpty())
        desktop.error(SlipNoteNotKept + QStringLiteral("\n\n") + std::exchange(m_notKept, QString()));
    // False after any exception, even when the page itself came out.
    return printed;
}

bool PrintStoredSlip(shell::TForm1& form, const StoredSlip& slip, const QString& noPrinter,
                     const std::function<SlipOutcome(print::Printers::SlipProgress&)>& job)
{
    return StoredSlipNote(form, slip).print(noPrinter, job);
}

void TellSlipsNotPrinted(shell::TForm1& form)
{
    ui::Desktop& desktop = form.desktop();
    SlipNotes notes = SlipNotes::ofDesk(form.paths(), form.db());
    std::vector<SlipNote> all;
    int unread = 0;
    // Both reads happen before the first warning, so an unreadable file gives one error and no
    // half-told list.
    try {
        all = notes.all();
        unread = notes.unread();
    } catch (const platform::FileError& e) {
        desktop.error(SlipNotesUnreadable + QStringLiteral("\n\n") + QString::fromStdString(e.what()));
        return;
    }
    for (const SlipNote& n : all) {
        const StoredSlip& s = n.slip;
        // The policy goes before the payer; with neither, the sentence names only the receipt and
        // amount.
        QString whose = !s.member.isEmpty() ? QStringLiteral(" on policy ") + s.member
                        : !s.payer.isEmpty() ? QStringLiteral(" paid by ") + s.payer
                                             : QString();
        if (!n.server.isEmpty())
            whose += QStringLiteral(" (server %1)").arg(n.server);
        desktop.warning(StoredNotPrinted.arg(s.kind + QLatin1Char(' ') + s.receiptNo, s.amount, whose,
                                             n.taken.toString(QStringLiteral("dd/MM/yyyy")),
                                             n.taken.toString(QStringLiteral("HH:mm")), s.reprint));
        // Removed only after its warning: a program ended between the two tells the note again at
        // the next log-on instead of losing it.
        try {
            notes.forget(n.id);
        } catch (const platform::FileError& e) {
            desktop.error(QString::fromStdString(e.what()));
            // The notes not yet told stay in the file for the next log-on.
            return;
        }
    }
    // Told once however many there are; the entries stay, so the warning returns at each log-on
    // until the file is dealt with.
    if (unread > 0)
        desktop.warning(SlipNotesEntryUnread.arg(notes.windowsName()));
}

} // namespace receipts
