// The save of a loaded record writes by one statement only the columns the
// operator changed, with its stamps; with nothing changed no statement runs
// and the row keeps its stamps, unless they are written on every save.
#include "support/dbfixture.h"

#include "data/changedcolumns.h"
#include "data/data.h"

namespace {

// Saves rows of genserv through UpdateChangedColumns and checks three things for each case: the
// count of changed columns returned, the number of UPDATE statements the session ran, and the row
// as stored. A table of cases combines changed and unchanged columns with stamps present or absent
// and with both stamping modes. The statement count is a difference between two readings, so the
// saves and the readings must share one connection.
class ChangedColumns : public testsupport::DbTest
{
protected:
    /** The updates this session has run on the server. */
    qint64 updatesRun()
    {
        // The server counts each UPDATE executed, even one that alters no value, so a needless
        // statement shows here although the row looks the same.
        data::Query q(db(), QStringLiteral("SHOW SESSION STATUS LIKE 'Com_update'"));
        q.open();
        return q.field("Value").asInt64();
    }

    QString stored(qint64 id)
    {
        data::Query q(db(), QStringLiteral("SELECT servby, loangen, `user` FROM genserv WHERE tranid = :id"));
        q.bind("id", id).open();
        return q.field("servby").asString() + QLatin1Char('|') + q.field("loangen").asString() + QLatin1Char('|')
               + q.field("user").asString();
    }
};

TEST_F(ChangedColumns, only_a_changed_column_runs_an_update_and_brings_the_stamps_with_it)
{
    const auto text = [](const char* s) { return data::Value(QString::fromUtf8(s)); };
    // An ampersand, quotes, a comma and a letter outside ASCII make sure that such text still
    // compares as unchanged and is stored exactly.
    const data::Value by = text("Volt & S\u00f6ns, \"Ltd\""), loan = text("GEN-02");
    const std::vector<std::pair<QString, data::Value>> stamp = {{QStringLiteral("user"), text("Sipho")}};
    const QString servby = std::get<QString>(by);
    const struct
    {
        const char* what;
        // Each edit holds the column, the value as loaded and the value to save; equal values mean
        // that the column is left out.
        std::vector<data::ColumnEdit> columns;
        std::vector<std::pair<QString, data::Value>> stamps;
        // Stamps are not counted here: a save that writes only stamps returns 0 though it runs one
        // update.
        int changed;
        qint64 updates;
        QString stored;
        data::Stamps when = data::Stamps::WithChanges;
    } cases[] = {
        {"nothing changed, with a stamp", {{"servby", by, by}, {"loangen", loan, loan}}, stamp, 0, 0,
         servby + "|GEN-02|Kim Vos"},
        {"nothing changed, no stamp", {{"servby", by, by}}, {}, 0, 0, servby + "|GEN-02|Kim Vos"},
        {"no column at all, with a stamp", {}, stamp, 0, 0, servby + "|GEN-02|Kim Vos"},
        {"one changed, with a stamp", {{"servby", by, by}, {"loangen", loan, text("GEN-\u00d63, bay 2")}}, stamp, 1, 1,
         servby + QString::fromUtf8("|GEN-\u00d63, bay 2|Sipho")},
        {"one changed, no stamp", {{"servby", by, text("Other, \"desk\"")}, {"loangen", loan, loan}}, {}, 1, 1,
         QStringLiteral("Other, \"desk\"|GEN-02|Kim Vos")},
        // Stamps on every save: with nothing changed, the stamps alone.
        {"always stamped, nothing changed", {{"servby", by, by}, {"loangen", loan, loan}}, stamp, 0, 1,
         servby + "|GEN-02|Sipho", data::Stamps::Always},
        {"always stamped, one changed", {{"servby", by, by}, {"loangen", loan, text("GEN-7")}}, stamp, 1, 1,
         servby + "|GEN-7|Sipho", data::Stamps::Always},
        {"always stamped, but no stamp", {{"servby", by, by}}, {}, 0, 0, servby + "|GEN-02|Kim Vos",
         data::Stamps::Always},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh row for each case, so that nothing an earlier case wrote can influence the next.
        const qint64 id = insert("genserv", {{"generat", 1}, {"servrep", "Serv"}, {"servby", servby},
                                             {"loangen", "GEN-02"}, {"user", "Kim Vos"}});
        // Read after the insert and directly before the save, so the difference covers the save
        // alone.
        const qint64 before = updatesRun();
        EXPECT_EQ(data::UpdateChangedColumns(db(), QStringLiteral("genserv"), QString::number(id), c.columns, c.stamps,
                                             c.when),
                  c.changed);
        EXPECT_EQ(updatesRun() - before, c.updates);
        EXPECT_EQ(stored(id), c.stored);
    }
}

} // namespace
