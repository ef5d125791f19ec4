#include "receipts/receiptdoubts.h"

#include "data/branchcounter.h"
#include "data/connection.h"
#include "data/error.h"
#include "data/query.h"
#include "data/transaction.h"
#include "platform/fileerror.h"
#include "platform/paths.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <stdexcept>

namespace receipts {

namespace {

struct LedgerColumns
{
    ReceiptLedger ledger;
    const char* name;
    const char* lookup; ///< fixed text, never data
};

constexpr LedgerColumns Ledgers[] = {
    {ReceiptLedger::lidkwit, "lidkwit",
     "SELECT 1 FROM lidkwit WHERE tranid = :row AND KWITNO = :nr AND BEDRAG = :amount"},
    {ReceiptLedger::otherkwit, "otherkwit",
     "SELECT 1 FROM otherkwit WHERE tranid = :row AND RecNr = :nr AND RecAmount = :amount"},
    {ReceiptLedger::funrec, "funrec", "SELECT 1 FROM funrec WHERE tranid = :row AND RecNr = :nr AND Amount = :amount"},
    {ReceiptLedger::cardreceipt, "cardreceipt",
     "SELECT 1 FROM cardreceipt WHERE tranid = :row AND receiptnr = :nr AND amount = :amount"},
    {ReceiptLedger::branchmember, "branchmember",
     "SELECT 1 FROM branchmember WHERE tranid = :row AND RecNr = :nr AND AmountPaid = :amount"},
};

/** ER_LOCK_NOWAIT: MySQL's answer to NOWAIT on a held row (MariaDB answers ER_LOCK_WAIT_TIMEOUT). */
constexpr unsigned LockNowait = 3572;

const LedgerColumns& columnsOf(ReceiptLedger ledger)
{
    for (const LedgerColumns& c : Ledgers)
        if (c.ledger == ledger)
            return c;
    throw std::logic_error("unknown receipt ledger");
}

std::optional<ReceiptLedger> ledgerNamed(const QString& name)
{
    for (const LedgerColumns& c : Ledgers)
        if (name == QLatin1String(c.name))
            return c.ledger;
    return std::nullopt;
}

/** The statement that holds a doubt's holder row, and the key it binds as :key. */
struct HolderRow
{
    QString sql;
    QString key;
};

/** Nothing for a holder the program does not know. */
std::optional<HolderRow> holderRow(const QString& holder)
{
    const QString wait = QStringLiteral(" FOR UPDATE NOWAIT");
    static const QString policy = QStringLiteral("lededata ");
    if (holder.startsWith(policy) && holder.size() > policy.size())
        return HolderRow{QStringLiteral("SELECT lidno FROM lededata WHERE lidno = :key") + wait, holder.mid(policy.size())};
    static const QString branch = QStringLiteral("branch ");
    if (!holder.startsWith(branch))
        return std::nullopt;
    // Any counter the data layer knows, by its own column name (the file names it; the SQL takes the
    // counter's name, never the file's text), then the branch.
    const QString rest = holder.mid(branch.size());
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
    const std::optional<data::BranchCounter> counter =
        space > 0 ? data::counterOfColumn(rest.left(space)) : std::nullopt;
    if (counter)
        return HolderRow{
            QStringLiteral("SELECT %1 FROM branch WHERE branchname = :key").arg(data::counterColumn(*counter)) + wait,
            rest.mid(space + 1)};
    return std::nullopt;
}

QJsonObject toJson(const ReceiptInDoubt& d, const DeskServer& server)
{
    QJsonArray rows;
    for (const DoubtRow& r : d.rows) {
        QJsonObject o{{"ledger", QString::fromLatin1(columnsOf(r.ledger).name)},
                      {"row", QString::number(r.row)},
                      {"receiptNo", r.receiptNo},
                      {"amount", r.amount}};
        if (r.proof)
            o.insert("proof", QString::number(r.proof));
        rows.append(o);
    }
    QJsonObject o{{"server", server.toJson()}, {"kind", d.kind},     {"holder", d.holder},
                  {"member", d.member},           {"amount", d.amount}, {"rows", rows}};
    if (!d.payer.isEmpty())
        o.insert("payer", d.payer);
    if (!d.file.isEmpty()) {
        o.insert("file", d.file);
        o.insert("firstLine", d.firstLine);
        o.insert("lastLine", d.lastLine);
    }
    return o;
}

/** A doubt as the file holds it; nothing when it is not one the program can look up. */
std::optional<ReceiptInDoubt> fromJson(const QJsonObject& o)
{
    ReceiptInDoubt d;
    d.kind = o.value("kind").toString();
    d.holder = o.value("holder").toString();
    d.member = o.value("member").toString();
    d.amount = o.value("amount").toString();
    d.payer = o.value("payer").toString();
    d.file = o.value("file").toString();
    d.firstLine = o.value("firstLine").toInt();
    d.lastLine = o.value("lastLine").toInt();
    if (!o.value("rows").isArray())
        return std::nullopt;
    for (const QJsonValue& v : o.value("rows").toArray()) {
        const QJsonObject r = v.toObject();
        const std::optional<ReceiptLedger> ledger = ledgerNamed(r.value("ledger").toString());
        bool ok = false, proofOk = true;
        const qint64 row = r.value("row").toString().toLongLong(&ok);
        const qint64 proof = r.contains("proof") ? r.value("proof").toString().toLongLong(&proofOk) : 0;
        if (!ledger || !ok || !proofOk)
            return std::nullopt;
        d.rows.push_back({*ledger, row, r.value("receiptNo").toString(), r.value("amount").toString(), proof});
    }
    if (d.kind.isEmpty() || !holderRow(d.holder) || d.rows.empty())
        return std::nullopt;
    return d;
}

/**
 * As much of an entry the program cannot look up as it can read, in words,
 * and why it is not looked up: one of this server's it cannot read, or
 * (here given) one that may be this server's and cannot be told apart.
 */
QString entryInWords(const QJsonValue& v, const std::optional<DeskServer>& here = std::nullopt)
{
    if (!v.isObject())
        return QStringLiteral("an entry this program cannot read");
    const QJsonObject o = v.toObject();
    ReceiptInDoubt d;
    d.kind = o.value("kind").toString();
    if (d.kind.isEmpty())
        d.kind = QStringLiteral("A receipt");
    d.member = o.value("member").toString();
    d.amount = o.value("amount").toString();
    d.payer = o.value("payer").toString();
    for (const QJsonValue& r : o.value("rows").toArray()) {
        d.rows.push_back({ReceiptLedger::lidkwit, 0, r.toObject().value("receiptNo").toString(), {}});
        if (d.amount.isEmpty())
            d.amount = r.toObject().value("amount").toString();
    }
    QString words = DoubtInWords(d);
    if (o.value("server").isObject()) {
        const DeskServer lost = DeskServer::fromJson(o.value("server").toObject());
        if (!here)
            words += QStringLiteral(", lost on %1, noted in a form this program cannot read").arg(lost.inWords());
        else if (!lost.identity.isEmpty() && lost.identity == here->identity)
            words += QStringLiteral(", lost on %1 in a database of which this one is a copy (restored on another "
                                    "server, or under another name), or on this server before it was moved: it is "
                                    "looked up only where it was lost")
                         .arg(lost.inWords());
        else if (lost.identity.isEmpty())
            words += QStringLiteral(", lost on %1, noted before this program knew a server whatever its name: it "
                                    "may be this server reached by another name, or another server with a database "
                                    "of this name")
                         .arg(lost.inWords());
        else
            words += QStringLiteral(", lost on %1, whose database names itself: this one does not (it is not yet "
                                    "upgraded), so whether it is that one cannot be told")
                         .arg(lost.inWords());
    } else if (o.value("database").isString()) {
        words += QStringLiteral(", noted by an earlier version of the program with only the name of its database "
                                "(\"%1\"), not its server")
                     .arg(o.value("database").toString());
    } else {
        words += QStringLiteral(", noted in a form this program cannot read");
    }
    return words;
}

} // namespace

QString PolicyHolder(const QString& member) { return QStringLiteral("lededata ") + member; }

QString CounterHolder(data::BranchCounter counter, const QString& branch)
{
    return QStringLiteral("branch ") + data::counterColumn(counter) + QLatin1Char(' ') + branch;
}

QString DoubtInWords(const ReceiptInDoubt& doubt)
{
    QStringList numbers;
    for (const DoubtRow& r : doubt.rows)
        if (!r.receiptNo.isEmpty())
            numbers << r.receiptNo;
    QString words = doubt.kind;
    if (!numbers.isEmpty())
        words += QLatin1Char(' ') + numbers.join(QStringLiteral(", "));
    if (!doubt.amount.isEmpty())
        words += QStringLiteral(" of R ") + doubt.amount;
    if (!doubt.member.isEmpty())
        words += QStringLiteral(" on policy ") + doubt.member;
    if (!doubt.payer.isEmpty())
        words += QStringLiteral(" paid by ") + doubt.payer;
    return words;
}

bool IsStored(data::Connection& db, const ReceiptInDoubt& doubt)
{
    // A plain read: the lost transaction has ended (its row is held here), and
    // the first plain read of this transaction sees what it committed.
    for (const DoubtRow& r : doubt.rows) {
        data::Query q(db, QString::fromLatin1(columnsOf(r.ledger).lookup));
        q.bind("row", r.row).bind("nr", r.receiptNo).bind("amount", r.amount).open();
        if (q.eof())
            return false;
        if (r.proof) {
            data::Query proof(db, QStringLiteral("SELECT 1 FROM accesslog WHERE tranid = :row"));
            proof.bind("row", r.proof).open();
            if (proof.eof())
                return false;
        }
    }
    return !doubt.rows.empty();
}

DoubtLookup LookUp(data::Connection& db, const ReceiptInDoubt& doubt)
{
    const std::optional<HolderRow> held = holderRow(doubt.holder);
    if (!held)
        throw std::invalid_argument("a receipt in doubt without a holder row the program knows");
    data::Transaction t(db);
    try {
        data::Query hold(db, held->sql);
        hold.bind("key", held->key).open();
        hold.close();
    } catch (const data::DatabaseError& e) {
        // Held: the lost transaction has not ended (or a save at another
        // desk holds the row this very moment): looked up later. Never
        // waited for, so no look holds the window however long it is held.
        if (e.errorNumber() != data::DatabaseError::LockWaitTimeout && e.errorNumber() != LockNowait
            && !e.isRefusedCommit())
            throw;
        t.rollback();
        return DoubtLookup::StillHeld;
    }
    const bool stored = IsStored(db, doubt);
    // Nothing was written: a rollback, which no block of commits holds up.
    t.rollback();
    return stored ? DoubtLookup::Stored : DoubtLookup::NotStored;
}

void DoubtsOfSave::settle(data::Connection& db)
{
    settled.clear();
    for (const ReceiptInDoubt& d : kept)
        settled.push_back({d, IsStored(db, d)});
}

void CommitKeepingDoubt(data::Transaction& t, DoubtsOfSave* doubts, ReceiptInDoubt doubt)
{
    if (!doubts) {
        t.commit();
        return;
    }
    doubts->committing = std::move(doubt);
    ReceiptDoubts* store = doubts->store;
    if (!store) {
        t.commit();
        return;
    }
    // Kept before the COMMIT is sent: a program killed while it waits leaves it behind.
    try {
        store->keep(*doubts->committing);
    } catch (const platform::FileError& notKept) {
        t.rollback();
        doubts->committing.reset();
        throw DoubtNotKept(notKept.what());
    }
    const auto forget = [&] {
        try {
            store->settle({{*doubts->committing, true}});
        } catch (const platform::FileError& notForgotten) {
            doubts->notForgotten = QString::fromStdString(notForgotten.what());
        }
    };
    try {
        t.commit();
    } catch (const data::DatabaseError& e) {
        // Answered with a refusal, nothing is stored: a run again keeps its own.
        if (!e.isCommitOutcomeUnknown())
            forget();
        throw;
    }
    forget();
}

struct ReceiptDoubts::Entry
{
    QJsonValue json;                     ///< as the file holds it, and written back so
    std::optional<ReceiptInDoubt> doubt; ///< this server's doubt; nothing: another's, or one not looked up
    QString unplaced;                    ///< one that may be this server's and cannot be looked up, in words
};

struct ReceiptDoubts::Contents
{
    QJsonObject top; ///< the file's object, every field the program does not know kept
    std::vector<Entry> entries;
};

namespace {

DeskNoteFile DoubtsNote(QString file, QString windowsName)
{
    return DeskNoteFile(std::move(file), std::move(windowsName), QStringLiteral("doubts"),
                        QStringLiteral("it does not hold the note's list of receipts"));
}

} // namespace

ReceiptDoubts::ReceiptDoubts(QString file, QString windowsName, DeskServer server)
    : m_note(DoubtsNote(std::move(file), std::move(windowsName)))
    , m_server(std::move(server))
{
}

ReceiptDoubts ReceiptDoubts::ofDesk(const platform::Paths& paths, data::Connection& db)
{
    const QString name = paths.inProgramFolder(QString::fromLatin1(ReceiptsInDoubtFile));
    return ReceiptDoubts(paths.toLocal(name), name, DeskServer::of(db));
}

bool ReceiptDoubts::presentAt(const platform::Paths& paths)
{
    const QString name = paths.inProgramFolder(QString::fromLatin1(ReceiptsInDoubtFile));
    return DoubtsNote(paths.toLocal(name), name).present();
}

bool ReceiptDoubts::present() const
{
    return m_note.present();
}

ReceiptDoubts::Contents ReceiptDoubts::readAll() const
{
    const DeskNoteFile::Contents note = m_note.read();
    Contents out;
    out.top = note.top;
    for (const QJsonValue& v : note.entries) {
        Entry e{v, std::nullopt, {}};
        const QJsonObject o = v.toObject();
        if (v.isObject() && o.value("server").isObject()) {
            switch (m_server.match(DeskServer::fromJson(o.value("server").toObject()))) {
            case DeskServer::Match::Same:
                e.doubt = fromJson(o);
                if (!e.doubt)
                    e.unplaced = entryInWords(v);
                break;
            case DeskServer::Match::Unsure:
                // This server by another name, another of this database's
                // name, or a copy of this database: never looked up here.
                e.unplaced = entryInWords(v, m_server);
                break;
            case DeskServer::Match::Other:
                break;
            }
        } else if (v.isObject() && o.value("database").isString()) {
            // Noted before doubts named their server: one of another database
            // is not this one's; one of this database's name may be this
            // server's or another's of the same name, so it is not looked up.
            if (o.value("database").toString() == m_server.database)
                e.unplaced = entryInWords(v);
        } else {
            e.unplaced = entryInWords(v);
        }
        out.entries.push_back(std::move(e));
    }
    return out;
}

void ReceiptDoubts::write(const Contents& contents) const
{
    DeskNoteFile::Contents note{contents.top, {}};
    for (const Entry& e : contents.entries)
        note.entries.append(e.json);
    m_note.write(note);
}

DoubtsRead ReceiptDoubts::read() const
{
    DoubtsRead out;
    for (const Entry& e : readAll().entries) {
        if (e.doubt)
            out.mine.push_back(*e.doubt);
        else if (!e.unplaced.isEmpty())
            out.unplaced << e.unplaced;
    }
    return out;
}

std::vector<ReceiptInDoubt> ReceiptDoubts::heldBy(const QString& holder) const
{
    std::vector<ReceiptInDoubt> out = read().mine;
    std::erase_if(out, [&](const ReceiptInDoubt& d) { return d.holder != holder; });
    return out;
}

std::vector<ReceiptInDoubt> ReceiptDoubts::all() const
{
    return read().mine;
}

void ReceiptDoubts::keep(const ReceiptInDoubt& doubt)
{
    // One the program could not read back could never be settled: refused before anything is committed.
    if (!holderRow(doubt.holder) || doubt.rows.empty())
        throw std::invalid_argument("a receipt in doubt kept with no holder row the program can hold, or no row");
    Contents c = readAll();
    c.entries.push_back({toJson(doubt, m_server), doubt, {}});
    write(c);
}

void ReceiptDoubts::settle(const std::vector<SettledDoubt>& settled)
{
    if (settled.empty())
        return;
    Contents c = readAll();
    const std::size_t before = c.entries.size();
    std::erase_if(c.entries, [&](const Entry& e) {
        return e.doubt && std::any_of(settled.begin(), settled.end(),
                                      [&](const SettledDoubt& s) { return s.doubt == *e.doubt; });
    });
    if (c.entries.size() != before)
        write(c);
}

QString CommitKeepingDeskDoubt(data::Transaction& t, const platform::Paths& paths, data::Connection& db,
                               ReceiptInDoubt doubt, const QString& numbers)
{
    ReceiptDoubts desk = ReceiptDoubts::ofDesk(paths, db);
    DoubtsOfSave kept;
    kept.store = &desk;
    CommitKeepingDoubt(t, &kept, std::move(doubt));
    if (kept.notForgotten.isEmpty())
        return {};
    return DoubtNotForgottenText.arg(kept.committing->kind, numbers.isEmpty() ? kept.committing->receiptNo() : numbers)
           + QStringLiteral("\n\n") + kept.notForgotten;
}

} // namespace receipts
