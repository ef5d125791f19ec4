#include "office/proceduretext.h"

#include "data/query.h"

namespace office {

TextSave SaveProcedureText(data::Connection& db, qint64 tranid, const QString& expected, const QString& text)
{
    data::Query save(db, QStringLiteral("UPDATE ops SET optext = :text WHERE tranid = :id "
                                        "AND CAST(COALESCE(optext, '') AS BINARY) = CAST(:expected AS BINARY)"));
    data::Query now(db, QStringLiteral("SELECT COALESCE(optext, '') AS optext FROM ops WHERE tranid = :id"));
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
