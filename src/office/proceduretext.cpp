/*
 * Saves a document's text only over the text the caller last saw: the update carries the
 * comparison in its own WHERE, and when it hits no row a second query tells a deleted document
 * from a changed one.
 */
#include "office/proceduretext.h"

#include "data/query.h"

namespace office {

TextSave SaveProcedureText(data::Connection& db, qint64 tranid, const QString& expected, const QString& text,
                           const char* table)
{
    const QLatin1String t(table);
    // Compared as bytes, so a stored text that differs only in letter case or trailing blanks
    // still counts as changed.
    data::Query save(db, QStringLiteral("UPDATE %1 SET optext = :text WHERE tranid = :id "
                                        "AND CAST(COALESCE(optext, '') AS BINARY) = CAST(:expected AS BINARY)")
                             .arg(t));
    data::Query now(db, QStringLiteral("SELECT COALESCE(optext, '') AS optext FROM %1 WHERE tranid = :id").arg(t));
    for (;;) {
        save.bind("text", text).bind("id", tranid).bind("expected", expected);
        if (save.execSql() > 0)
            return {TextSave::Outcome::Saved, {}};
        now.bind("id", tranid).open();
        if (now.eof())
            return {TextSave::Outcome::Gone, {}};
        QString stored = now.field("optext").asString();
        now.close();
        // Changed and changed back between the two statements: try again.
        if (stored != expected)
            return {TextSave::Outcome::Changed, std::move(stored)};
    }
}

} // namespace office
