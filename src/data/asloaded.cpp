/*
 * Detects whether a row changed since a screen read it, by a hash the server computes over chosen
 * columns. SaveAsLoaded runs the caller's UPDATE, then rereads the hash through ReadFingerprint,
 * which builds it with RowFingerprint. Load, save and reread must name the same columns in the
 * same order, or the hashes differ.
 */
#include "data/asloaded.h"

#include "data/query.h"
#include "data/transaction.h"

namespace data {

QString RowFingerprint(const QStringList& columns)
{
    // QUOTE keeps every value apart from the separators and NULL apart from "".
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QStringLiteral("QUOTE(`%1`)").arg(c);
    // CONCAT_WS skips NULL arguments, but QUOTE has already turned them into the word NULL, so
    // each column keeps its place.
    return QStringLiteral("SHA1(CONCAT_WS(',', %1))").arg(quoted.join(QStringLiteral(", ")));
}

QString ReadFingerprint(Connection& db, const QString& table, const QStringList& columns, qint64 key, bool locked)
{
    Query q(db, QStringLiteral("SELECT %1 AS asloaded FROM `%2` WHERE tranid = :id%3")
                    .arg(RowFingerprint(columns), table, locked ? QStringLiteral(" FOR UPDATE") : QString()));
    q.bind("id", key).open();
    return q.eof() ? QString() : q.field("asloaded").asString();
}

bool SaveAsLoaded(Connection& db, Query& save, const QString& table, const QStringList& columns, qint64 key,
                  QString& asLoaded)
{
    bool saved = false;
    QString now;
    RunRefusedAgain(db, [&] {
        Transaction t(db);
        save.bind("asloaded", asLoaded);
        saved = save.execSql() > 0;
        if (saved)
            now = ReadFingerprint(db, table, columns, key); // the row is this transaction's until it commits
        t.commit();
    });
    // The caller's value moves only after the commit, so a refused run repeats its comparison
    // against the hash first loaded.
    if (saved)
        asLoaded = now;
    return saved;
}

} // namespace data
