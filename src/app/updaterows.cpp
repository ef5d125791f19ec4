/*
 * Reads and writes update rows in `imagelibrary`, handling each blob apart from the text columns.
 * The readers return rows with a key but empty bytes, and LoadBytes then fetches the blob by that
 * key, so that listing the updates moves no file contents. Store works the other way round in one
 * transaction: it inserts the text columns, takes the new key and writes the blob under it.
 * IsPlainFileName needs no database and is not called by the others, so a caller that turns a
 * description into a path applies it itself.
 */
#include "app/updaterows.h"

#include "data/data.h"

namespace app::updaterows {

namespace {

// Reads by column name, so both SELECTs that feed it must list these five columns. The values
// follow Row's field order, and the empty braces stand for bytes.
Row updateRowOf(const data::Query& q)
{
    return Row{q.field("tranid").asInt64(), q.field("user").asString(), q.field("Description").asString(),
               q.field("Signature").asString(), {}, q.field("UpdateVersion").asString()};
}

} // namespace

QList<Row> SystemFiles(data::Connection& db)
{
    data::Query q(db, QStringLiteral("SELECT tranid, `user`, `Description`, Signature, UpdateVersion FROM imagelibrary "
                                     "WHERE LidNo = :member AND `user` = :kind ORDER BY tranid"));
    q.bind("member", Member).bind("kind", SystemFile);
    q.open();
    QList<Row> rows;
    for (; !q.eof(); q.next())
        rows.append(updateRowOf(q));
    return rows;
}

// The key order decides between several matches: with "ver1" at key 5, "Ver1.2" at 7 and "Ver1.3"
// at 9, row 7 is returned.
std::optional<Row> SystemUpdateRow(data::Connection& db)
{
    data::Query q(db, QStringLiteral("SELECT tranid, `user`, `Description`, Signature, UpdateVersion FROM imagelibrary "
                                     "WHERE LidNo = :member AND `user` = :kind ORDER BY tranid"));
    q.bind("member", Member).bind("kind", SystemUpdate);
    q.open();
    // "Ver" with its case: the database would match it without.
    for (; !q.eof(); q.next())
        if (q.field("Description").asString().startsWith(QLatin1String("Ver")))
            return updateRowOf(q);
    return std::nullopt;
}

// Only row.tranid selects the record and only row.bytes is replaced.
void LoadBytes(data::Connection& db, Row& row)
{
    data::Query q(db, QStringLiteral("SELECT ImageBlob FROM imagelibrary WHERE tranid = :id"));
    q.bind("id", row.tranid);
    q.open();
    row.bytes = q.field("ImageBlob").asBytes();
}

qint64 Store(data::Connection& db, const Row& row)
{
    // Never a signed row without its bytes: refused before it is made, and written with them.
    db.checkFits(row.bytes.size());
    // The commit comes after the blob is written, so it never covers the insert alone.
    data::Transaction both(db);
    data::Query ins(db, QStringLiteral("INSERT INTO imagelibrary (LidNo, `Description`, ImageType, `user`, "
                                       "Datemod, Signature, UpdateVersion) VALUES (:member, :description, :type, "
                                       ":kind, CURRENT_TIMESTAMP, :signature, :version)"));
    const qsizetype dot = row.description.lastIndexOf(QLatin1Char('.'));
    ins.bind("member", Member)
        .bind("description", row.description)
        .bind("type", row.kind == QLatin1String(SystemUpdate) ? QStringLiteral("exe")
                      : dot < 0                               ? QString()
                                                              : row.description.mid(dot + 1))
        .bind("kind", row.kind)
        .bind("signature", row.signature)
        .bind("version", row.version);
    ins.execSql();
    const qint64 id = ins.lastInsertId();
    data::Query blob(db, QStringLiteral("UPDATE imagelibrary SET ImageBlob = :bytes WHERE tranid = :id"));
    blob.bind("bytes", row.bytes).bind("id", id).execSql();
    both.commit();
    return id;
}

bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name.size() > 200 || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.endsWith(QLatin1Char(' ')) || name.endsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' ')))
        return false;
    // A colon is refused at any position, which covers "C:a.dll" as well as an NTFS stream name
    // such as "a.dll:b".
    for (QChar c : name)
        if (c.unicode() < 0x20 || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            return false;
    return true;
}

} // namespace app::updaterows
