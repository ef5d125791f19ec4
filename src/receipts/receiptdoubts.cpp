#include "receipts/receiptdoubts.h"

#include "data/branchcounter.h"
#include "data/connection.h"
#include "data/error.h"
#include "data/query.h"
#include "data/transaction.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "ui/desktop.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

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
};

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

QJsonObject toJson(const ReceiptInDoubt& d, const QString& database)
{
    QJsonArray rows;
    for (const DoubtRow& r : d.rows)
        rows.append(QJsonObject{{"ledger", QString::fromLatin1(columnsOf(r.ledger).name)},
                                {"row", QString::number(r.row)},
                                {"receiptNo", r.receiptNo},
                                {"amount", r.amount}});
    QJsonObject o{{"database", database}, {"kind", d.kind},     {"holder", d.holder},
                  {"member", d.member},   {"amount", d.amount}, {"rows", rows}};
    if (!d.file.isEmpty()) {
        o.insert("file", d.file);
        o.insert("firstLine", d.firstLine);
        o.insert("lastLine", d.lastLine);
    }
    return o;
}

/** A doubt as the file holds it; nothing when it is not one (a hand-edited or broken entry is left alone). */
std::optional<ReceiptInDoubt> fromJson(const QJsonObject& o)
{
    ReceiptInDoubt d;
    d.kind = o.value("kind").toString();
    d.holder = o.value("holder").toString();
    d.member = o.value("member").toString();
    d.amount = o.value("amount").toString();
    d.file = o.value("file").toString();
    d.firstLine = o.value("firstLine").toInt();
    d.lastLine = o.value("lastLine").toInt();
    for (const QJsonValue& v : o.value("rows").toArray()) {
        const QJsonObject r = v.toObject();
        const std::optional<ReceiptLedger> ledger = ledgerNamed(r.value("ledger").toString());
        bool ok = false;
        const qint64 row = r.value("row").toString().toLongLong(&ok);
        if (!ledger || !ok)
            return std::nullopt;
        d.rows.push_back({*ledger, row, r.value("receiptNo").toString(), r.value("amount").toString()});
    }
    if (d.holder.isEmpty() || d.rows.empty())
        return std::nullopt;
    return d;
}

} // namespace

QString PolicyHolder(const QString& member) { return QStringLiteral("lededata ") + member; }

QString CounterHolder(data::BranchCounter counter, const QString& branch)
{
    return QStringLiteral("branch ") + data::counterColumn(counter) + QLatin1Char(' ') + branch;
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
    }
    return !doubt.rows.empty();
}

const SettledDoubt* DoubtsOfSave::settle(data::Connection& db,
                                         const std::function<bool(const ReceiptInDoubt&)>& isRetry)
{
    settled.clear();
    retry.reset();
    for (const ReceiptInDoubt& d : kept) {
        settled.push_back({d, IsStored(db, d)});
        if (!retry && isRetry && isRetry(d))
            retry = settled.back();
    }
    return retry ? &*retry : nullptr;
}

const ReceiptInDoubt* StoredAgain(DoubtsOfSave* doubts, data::Connection& db,
                                  const std::function<bool(const ReceiptInDoubt&)>& isRetry)
{
    if (!doubts)
        return nullptr;
    const SettledDoubt* again = doubts->settle(db, isRetry);
    return again && again->stored ? &again->doubt : nullptr;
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
    QJsonObject json;
    std::optional<ReceiptInDoubt> doubt; ///< nothing: another database's, or not one the program reads
};

ReceiptDoubts::ReceiptDoubts(QString file, QString windowsName, QString database)
    : m_file(std::move(file))
    , m_windowsName(std::move(windowsName))
    , m_database(std::move(database))
{
}

ReceiptDoubts ReceiptDoubts::ofDesk(const platform::Paths& paths, const data::Connection& db)
{
    const QString name = paths.inProgramFolder(QString::fromLatin1(ReceiptsInDoubtFile));
    return ReceiptDoubts(paths.toLocal(name), name, db.params().database);
}

std::vector<ReceiptDoubts::Entry> ReceiptDoubts::read() const
{
    std::vector<Entry> out;
    QFile f(m_file);
    if (!f.exists())
        return out;
    if (!f.open(QIODevice::ReadOnly))
        throw platform::FileError(m_windowsName, QStringLiteral("Cannot read file"), f.errorString());
    const QJsonArray doubts = QJsonDocument::fromJson(f.readAll()).object().value("doubts").toArray();
    for (const QJsonValue& v : doubts) {
        const QJsonObject o = v.toObject();
        Entry e{o, std::nullopt};
        if (o.value("database").toString() == m_database)
            e.doubt = fromJson(o);
        out.push_back(std::move(e));
    }
    return out;
}

void ReceiptDoubts::write(const std::vector<Entry>& entries) const
{
    if (entries.empty()) {
        // Nothing left in doubt: no file, as on a desk that never lost a save.
        QFile f(m_file);
        if (f.exists() && !f.remove())
            throw platform::FileError(m_windowsName, QStringLiteral("Cannot delete file"), f.errorString());
        return;
    }
    QJsonArray doubts;
    for (const Entry& e : entries)
        doubts.append(e.json);
    // Written whole and then put in place: a crash never leaves half a file.
    QSaveFile f(m_file);
    if (!f.open(QIODevice::WriteOnly)
        || f.write(QJsonDocument(QJsonObject{{"doubts", doubts}}).toJson()) < 0 || !f.commit())
        throw platform::FileError(m_windowsName, QStringLiteral("Cannot write file"), f.errorString());
}

std::vector<ReceiptInDoubt> ReceiptDoubts::heldBy(const QString& holder) const
{
    std::vector<ReceiptInDoubt> out;
    for (const Entry& e : read())
        if (e.doubt && e.doubt->holder == holder)
            out.push_back(*e.doubt);
    return out;
}

std::vector<ReceiptInDoubt> ReceiptDoubts::all() const
{
    std::vector<ReceiptInDoubt> out;
    for (const Entry& e : read())
        if (e.doubt)
            out.push_back(*e.doubt);
    return out;
}

void ReceiptDoubts::keep(const ReceiptInDoubt& doubt)
{
    std::vector<Entry> entries = read();
    entries.push_back({toJson(doubt, m_database), doubt});
    write(entries);
}

void ReceiptDoubts::settle(const std::vector<SettledDoubt>& settled)
{
    if (settled.empty())
        return;
    std::vector<Entry> entries = read();
    std::erase_if(entries, [&](const Entry& e) {
        return e.doubt && std::any_of(settled.begin(), settled.end(),
                                      [&](const SettledDoubt& s) { return s.doubt == *e.doubt; });
    });
    write(entries);
}

bool SavedOrLost(ui::Desktop& desktop, ReceiptDoubts& doubts, const QString& holder, DoubtsOfSave& done,
                 const std::function<void(DoubtsOfSave& doubts)>& save, const std::function<void()>& close,
                 const QString& lost, const QString& unknown)
{
    done = {};
    done.kept = doubts.heldBy(holder);
    done.store = &doubts;
    // Looked up under the row, a doubt is settled whatever became of the save that looked.
    const auto settledTold = [&] {
        try {
            doubts.settle(done.settled);
        } catch (const platform::FileError& notForgotten) {
            desktop.error(QString::fromStdString(notForgotten.what()));
        }
        for (const SettledDoubt& s : done.settled) {
            if (done.retry && s.doubt == done.retry->doubt)
                continue;
            desktop.information((s.stored ? DoubtFoundStored : DoubtFoundNotStored)
                                    .arg(s.doubt.kind, s.doubt.receiptNo(), s.doubt.amount));
        }
    };
    const auto notForgottenTold = [&] {
        if (!done.notForgotten.isEmpty() && done.committing)
            desktop.error(DoubtNotForgottenText.arg(done.committing->kind, done.committing->receiptNo())
                          + QStringLiteral("\n\n") + done.notForgotten);
    };
    try {
        save(done);
    } catch (const DoubtNotKept& notKept) {
        settledTold();
        close();
        desktop.error(DoubtNotKeptText + QStringLiteral("\n\n") + QString::fromStdString(notKept.what()));
        return false;
    } catch (const data::DatabaseError& e) {
        settledTold();
        if (!e.isServerLost())
            throw;
        close();
        // Only a save lost in its commit may be stored, and its doubt was kept
        // before the COMMIT was sent; one lost before it wrote nothing, and
        // the next press takes it unasked.
        notForgottenTold();
        desktop.error((e.isCommitOutcomeUnknown() ? unknown : lost) + QStringLiteral("\n\n") + e.message());
        return false;
    } catch (...) {
        settledTold();
        notForgottenTold();
        throw;
    }
    settledTold();
    notForgottenTold();
    return true;
}

} // namespace receipts
