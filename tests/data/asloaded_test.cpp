// A row as a screen loaded it: the fingerprint tells every change apart, and
// of two workstations saving one row loaded alike, one save stands.
#include "support/atonce.h"
#include "support/dbfixture.h"

#include "data/asloaded.h"
#include "data/data.h"

namespace {

// Runs fingerprints and guarded saves against rows of cvreg in a test database. The rows come from
// cv(), and fingerprint() reads them back over the one shared column list, which the racing saves
// use too, so that loading and saving compare the same values. The second test hands a fingerprint
// read before the race to both desks.
class RowAsLoadedTest : public testsupport::DbTest
{
protected:
    const QStringList columns{"cvname", "cvnote", "telintres"};

    QString fingerprint(qint64 id) { return data::ReadFingerprint(db(), QStringLiteral("cvreg"), columns, id); }

    qint64 cv(const data::Value& name, const data::Value& note)
    {
        return insert("cvreg", {{"cvname", name}, {"cvnote", note}, {"cvid", "8001015009087"}});
    }
};

TEST_F(RowAsLoadedTest, the_fingerprint_tells_null_from_empty_and_keeps_commas_and_quotes_apart)
{
    const qint64 a = cv(QStringLiteral("Smith, Ann"), QStringLiteral("O'Neill"));
    const qint64 b = cv(QStringLiteral("Smith"), QStringLiteral("Ann,O'Neill"));
    const qint64 c = cv(QStringLiteral("Smith"), data::null);
    const qint64 d = cv(QStringLiteral("Smith"), QString());
    const qint64 e = cv(QStringLiteral("Smith, Ann"), QStringLiteral("O'Neill"));
    const QStringList prints{fingerprint(a), fingerprint(b), fingerprint(c), fingerprint(d)};
    // The set drops duplicates, so 4 means that no two of these rows share a fingerprint; e stays
    // out because it must equal a.
    EXPECT_EQ(QSet<QString>(prints.begin(), prints.end()).size(), 4);
    EXPECT_EQ(fingerprint(a), fingerprint(e)) << "the same values, the same fingerprint";
    EXPECT_EQ(fingerprint(999999), "") << "no such row";
}

TEST_F(RowAsLoadedTest, of_two_saves_of_one_row_loaded_alike_one_stands_and_the_other_writes_nothing)
{
    // The row matches only while its columns still give the loaded fingerprint, so a save that
    // comes second finds nothing to update.
    const QString save = QStringLiteral("UPDATE cvreg SET cvnote = :note WHERE tranid = :id AND %1 = :asloaded")
                             .arg(data::RowFingerprint(columns));
    int twice = 0, none = 0;
    for (int round = 0; round < 50; ++round) {
        const qint64 id = cv(QStringLiteral("Zanele Dlamini-Botha"), QStringLiteral("Loaded, \"as is\""));
        const QString loaded = fingerprint(id);
        QStringList after(2);
        const int saved = testsupport::CountAtOnce(params(), 2, [&](data::Connection& c, int desk) {
            data::Query q(c, save);
            // Each desk writes a different note, or the two results could not be told apart.
            q.bind("note", QStringLiteral("Desk %1 — é").arg(desk)).bind("id", id);
            // A copy for each desk, as the save may replace it, while loaded is still needed
            // below.
            QString asLoaded = loaded;
            const bool ok = data::SaveAsLoaded(c, q, QStringLiteral("cvreg"), columns, id, asLoaded);
            after[desk] = asLoaded;
            return ok;
        });
        twice += saved == 2 ? 1 : 0;
        none += saved == 0 ? 1 : 0;
        // The desk that saved holds the fingerprint of what it wrote; the other one the one it loaded.
        const QString now = fingerprint(id);
        // With one save, after holds now and loaded once each: 1 + 1 = 2. Had neither saved, now
        // would equal loaded and the sum would be 4.
        EXPECT_EQ(int(after.count(now)) + int(after.count(loaded)), 2) << round;
    }
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(none, 0);
}

} // namespace
