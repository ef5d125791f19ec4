// The desk's receipts in doubt against the real server: a doubt of one
// receipt or of a batch of several rows kept in the desk's file and found
// again by a new store over it, looked up by its rows' own keys (a batch
// is stored only with every row) once its row can be held, settled ones
// forgotten and the rest, another server's among them, left as they were.
// A file that cannot be read is never taken for "no doubts" nor written
// over, and whatever it holds that the program does not know is kept.

#include "data/branchcounter.h"
#include "receipts/receiptdoubts.h"
#include "support/dbfixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

using receipts::DoubtRow;
using receipts::DeskServer;
using receipts::ReceiptInDoubt;
using receipts::ReceiptLedger;

/**
 * The live server of a site, as its workstations reach it: its database
 * knows itself (an identity of each database of each server) and its server
 * names itself, whatever name the desk used.
 */
DeskServer server(const QString& host = QStringLiteral("corvanta.local"), const QString& database = QStringLiteral("pkr"))
{
    // The last two fields tell servers apart: the identity, such as "pkr of corvanta.local", and
    // the instance, the server's own name for itself. The host is lower-cased in both, so
    // CORVANTA.local stands for the same server.
    return DeskServer{host, 3306, {}, database, database + QStringLiteral(" of ") + host.toLower(),
                      host.toLower() + QStringLiteral(":3306 /var/lib/mysql/")};
}

/** The same server as a program noted it before databases knew themselves: by its names only. */
DeskServer named(const QString& host = QStringLiteral("corvanta.local"), const QString& database = QStringLiteral("pkr"))
{
    // With identity and instance empty, nothing but host, port and database is left to compare.
    return DeskServer{host, 3306, {}, database, {}, {}};
}

class ReceiptDoubtsTest : public testsupport::DbTest
{
protected:
    QString file() const { return dir.filePath("ReceiptsInDoubt.json"); }
    // Each call makes a new store over the same file, so what one store kept reaches the next
    // through the file alone. The argument says which server the store speaks for.
    receipts::ReceiptDoubts store(const DeskServer& at = server()) const
    {
        // The second path is the one named in error messages; the first, in the temporary folder,
        // is the one read and written.
        return receipts::ReceiptDoubts(file(), QStringLiteral("c:\\DNM\\ReceiptsInDoubt.json"), at);
    }

    qint64 receipt(const char* number, const char* amount)
    {
        return insert("lidkwit", {{"LIDNO", "00005001"}, {"KWITNO", number}, {"BEDRAG", amount}});
    }

    void writeFile(const QByteArray& bytes) const
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A missing file and an empty one both give empty bytes, so a test that must tell them apart
    // also has to ask whether the file exists.
    QByteArray fileBytes() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(ReceiptDoubtsTest, ABatchIsStoredOnlyWithEveryRowAndEachDoubtIsFoundByItsOwnKeys)
{
    // Amounts are text with a decimal comma, and the batch total below is their sum: 100 and
    // 250,50 make 350,50.
    const qint64 first = receipt("1001", "100"), second = receipt("1002", "250,50");
    const QString holder = receipts::CounterHolder(data::BranchCounter::NextRec, "Head Office");
    const ReceiptInDoubt batch{"Payment file \"Mar, 2024\".csv", holder, {}, "350,50",
                               {{ReceiptLedger::lidkwit, first, "1001", "100"},
                                {ReceiptLedger::lidkwit, second, "1002", "250,50"}}};
    EXPECT_TRUE(receipts::IsStored(db(), batch));

    struct Case
    {
        const char* name;
        DoubtRow changed;
    };
    // Each case alters one thing in the second row: its key, its number, its amount or its ledger.
    // A key counts within one ledger, so the same key in otherkwit is a different row.
    const Case cases[] = {
        {"a row the commit never made", {ReceiptLedger::lidkwit, second + 100, "1002", "250,50"}},
        {"another number on the row", {ReceiptLedger::lidkwit, second, "1003", "250,50"}},
        {"another amount on the row", {ReceiptLedger::lidkwit, second, "1002", "250"}},
        {"the key of another ledger", {ReceiptLedger::otherkwit, second, "1002", "250,50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiptInDoubt d = batch;
        // The first row still matches in every case; one row that does not is enough to make the
        // whole batch count as not stored.
        d.rows[1] = c.changed;
        EXPECT_FALSE(receipts::IsStored(db(), d));
    }
}

TEST_F(ReceiptDoubtsTest, DoubtsOutliveTheirStoreAndOnlyTheSettledAreForgotten)
{
    const qint64 row = receipt("1001", "100");
    const ReceiptInDoubt onPolicy{receipts::DoubtCounter, receipts::PolicyHolder("00005001"), "00005001", "100",
                                  {{ReceiptLedger::lidkwit, row, "1001", "100"}}};
    // Row 77 was not inserted into funrec, so this doubt stands for a save that did not reach the
    // database.
    ReceiptInDoubt onCounter{"Tombstone receipt", receipts::CounterHolder(data::BranchCounter::funrec, "Korvash"),
                             {}, "1500,50", {{ReceiptLedger::funrec, 77, "8101", "1500,50"}}};
    onCounter.payer = "O'Neill, \"Zan\"";
    // Same kind, holder and policy as onPolicy, but kept under the database pkr_test, which is
    // what must hold the two apart.
    const ReceiptInDoubt elsewhere{receipts::DoubtCounter, receipts::PolicyHolder("00005001"), "00005001", "100",
                                   {{ReceiptLedger::lidkwit, 9, "9", "100"}}};
    // Three stores write to one file in turn, so each keep() has to carry over the entries already
    // there, another database's included.
    store().keep(onPolicy);
    store(server("corvanta.local", "pkr_test")).keep(elsewhere);
    store().keep(onCounter);

    // A new store over the same file, as after a restart: each by the row its save held.
    EXPECT_EQ(store().heldBy(receipts::PolicyHolder("00005001")), std::vector<ReceiptInDoubt>{onPolicy});
    EXPECT_EQ(store().heldBy(receipts::CounterHolder(data::BranchCounter::funrec, "Korvash")),
              std::vector<ReceiptInDoubt>{onCounter});
    EXPECT_TRUE(store().heldBy(receipts::PolicyHolder("00005002")).empty());
    EXPECT_EQ(store(server("corvanta.local", "pkr_test")).all(), std::vector<ReceiptInDoubt>{elsewhere})
        << "each database's own";

    // Looked up with its row held: stored; the other, whose row was never made, not.
    EXPECT_EQ(receipts::LookUp(db(), onPolicy), receipts::DoubtLookup::Stored);
    EXPECT_EQ(receipts::LookUp(db(), onCounter), receipts::DoubtLookup::NotStored);
    // onCounter is not passed in and stays. So does the doubt of pkr_test, though its holder and
    // policy are the same as those of the one settled.
    store().settle({{onPolicy, true}});
    EXPECT_EQ(store().all(), std::vector<ReceiptInDoubt>{onCounter});
    EXPECT_EQ(store(server("corvanta.local", "pkr_test")).all(), std::vector<ReceiptInDoubt>{elsewhere});

    // In words, as the operator is told of them.
    EXPECT_EQ(receipts::DoubtInWords(onPolicy), "Counter receipt 1001 of R 100 on policy 00005001");
    // This doubt has no policy number, so the payer is named instead; the number 8101 comes from
    // the doubt's row.
    EXPECT_EQ(receipts::DoubtInWords(onCounter), "Tombstone receipt 8101 of R 1500,50 paid by O'Neill, \"Zan\"");
}

TEST_F(ReceiptDoubtsTest, ADoubtWhoseRowAnotherDeskHoldsIsStillHeldAndLookedUpOnceItIsLetGo)
{
    insert("lededata", {{"lidno", "00005001"}, {"sur", "Mokoena"}, {"ini", "T"}, {"status", "3"}, {"branch", "Korvash"},
                        {"premie", "100"}, {"bettot", QDate(2024, 3, 31)}});
    const qint64 row = receipt("1001", "100");
    const ReceiptInDoubt d{receipts::DoubtCounter, receipts::PolicyHolder("00005001"), "00005001", "100",
                           {{ReceiptLedger::lidkwit, row, "1001", "100"}}};
    data::Connection otherDesk(params());
    otherDesk.exec("START TRANSACTION");
    // FOR UPDATE holds the policy's row until the transaction ends, as a save still under way
    // would.
    otherDesk.exec("SELECT bettot FROM lededata WHERE lidno = '00005001' FOR UPDATE");
    // The receipt's row can already be read, yet that is no answer: while the holder's row is
    // locked, the save behind a doubt may still end either way.
    EXPECT_EQ(receipts::LookUp(db(), d), receipts::DoubtLookup::StillHeld) << "looked up before its save ended";
    otherDesk.exec("ROLLBACK");
    EXPECT_EQ(receipts::LookUp(db(), d), receipts::DoubtLookup::Stored);
}

TEST_F(ReceiptDoubtsTest, ADoubtOnAnyCounterTheDataLayerKnowsIsReadBackHeldAndSettled)
{
    // Counters no receipt numbers from today among them: a new kind that holds one is settled like the rest.
    insert("branch", {{"branchname", "Korvash"}, {"NextRec", "7301"}, {"tombinv", "12"}, {"nextord", "40"}});
    for (const data::BranchCounter counter :
         {data::BranchCounter::tombinv, data::BranchCounter::nextord, data::BranchCounter::NextRec}) {
        SCOPED_TRACE(data::counterColumn(counter).toStdString());
        // Every turn adds a row with the same number and amount, so the key is what ties the doubt
        // to its own row and not to one of an earlier turn.
        const qint64 row = receipt("8102", "1500,50");
        const ReceiptInDoubt d{"Tombstone receipt", receipts::CounterHolder(counter, "Korvash"), {}, "1500,50",
                               {{ReceiptLedger::lidkwit, row, "8102", "1500,50"}}};
        receipts::ReceiptDoubts doubts = store();
        doubts.keep(d);
        // read() parts the entries: mine can be looked up on this server, while unplaced holds, in
        // words, those that might be its own but cannot be tied to it.
        const receipts::DoubtsRead read = doubts.read();
        EXPECT_TRUE(read.unplaced.isEmpty()) << read.unplaced.join("; ").toStdString();
        ASSERT_EQ(read.mine, std::vector<ReceiptInDoubt>{d});

        data::Connection otherDesk(params());
        otherDesk.exec("START TRANSACTION");
        // A doubt on a counter is held by the branch's row, so that is the row to lock here. The
        // column name cannot be bound as a parameter and goes into the SQL text.
        otherDesk.exec(QStringLiteral("SELECT %1 FROM branch WHERE branchname = 'Korvash' FOR UPDATE")
                           .arg(data::counterColumn(counter)));
        EXPECT_EQ(receipts::LookUp(db(), d), receipts::DoubtLookup::StillHeld) << "looked up before its save ended";
        otherDesk.exec("ROLLBACK");
        EXPECT_EQ(receipts::LookUp(db(), d), receipts::DoubtLookup::Stored);
        doubts.settle({{d, true}});
        EXPECT_FALSE(doubts.present());
    }
}

TEST_F(ReceiptDoubtsTest, ADoubtThatCouldNeverBeLookedUpIsRefusedAtKeepAndNothingWritten)
{
    const qint64 row = receipt("8102", "100");
    const std::vector<DoubtRow> rows{{ReceiptLedger::lidkwit, row, "8102", "100"}};
    // A holder is "lededata" and a policy number, or "branch", a counter and a branch name. These
    // fail in turn by an unknown kind, an unknown counter, a missing counter and a missing policy
    // number.
    for (const QString& holder : {QStringLiteral("stock 12"), QStringLiteral("branch nosuchcounter Korvash"),
                                  QStringLiteral("branch Korvash"), QStringLiteral("lededata ")}) {
        SCOPED_TRACE(holder.toStdString());
        receipts::ReceiptDoubts doubts = store();
        EXPECT_THROW(doubts.keep({"Counter receipt", holder, "00005001", "100", rows}), std::invalid_argument);
        EXPECT_FALSE(doubts.present()) << "a doubt no look could ever settle was kept";
    }
    // Without rows there is no key to look up, so the doubt is refused even though its holder is
    // well formed.
    EXPECT_THROW(store().keep({"Counter receipt", receipts::PolicyHolder("00005001"), "00005001", "100", {}}),
                 std::invalid_argument);
}

TEST_F(ReceiptDoubtsTest, OneServerIsOneUnderEachOfItsNamesAndTwoServersWithOneDatabaseNameStayTwo)
{
    const DeskServer corvanta = server("corvanta.local"), tarvik = server("tarvik.local");
    // Row 41 is not inserted: this test compares servers and looks nothing up in the ledger.
    const ReceiptInDoubt lost{receipts::DoubtCounter, receipts::PolicyHolder("00005001"), "00005001", "100",
                              {{ReceiptLedger::lidkwit, 41, "7301", "100"}}};
    store(corvanta).keep(lost);
    EXPECT_TRUE(store(tarvik).all().empty()) << "looked up on a server it was never lost on";
    // Both sides know their identity, so the store on tarvik can tell that the entry is another
    // server's and need not even report it.
    EXPECT_TRUE(store(tarvik).read().unplaced.isEmpty()) << "another server's database taken for this one's";

    // The same server over its socket, by its public name and through the LAN's port: one server.
    DeskServer overSocket = corvanta;
    // The three copies keep corvanta's identity and instance and change just the way it is
    // reached: by socket, by another host name, by another address and port.
    overSocket.host.clear();
    overSocket.port = 0;
    overSocket.socket = QStringLiteral("/run/mysqld/mysqld.sock");
    DeskServer publicName = corvanta;
    publicName.host = QStringLiteral("db.corvanta.co.za");
    DeskServer lanPort = corvanta;
    lanPort.host = QStringLiteral("10.0.0.5");
    lanPort.port = 84;
    for (const DeskServer& at : {overSocket, publicName, lanPort}) {
        SCOPED_TRACE(at.inWords().toStdString());
        EXPECT_EQ(store(at).all(), std::vector<ReceiptInDoubt>{lost});
        EXPECT_TRUE(store(at).read().unplaced.isEmpty());
    }

    // The other server's settle leaves it as it was; its own goes.
    ReceiptInDoubt there = lost;
    // A different row key makes this a second doubt; without it the two would be equal and the
    // checks could not tell which one went.
    there.rows[0].row = 52;
    store(tarvik).keep(there);
    // The doubt lost on corvanta is passed in too: the store on tarvik must pass over it and take
    // out just its own.
    store(tarvik).settle({{there, true}, {lost, true}});
    EXPECT_EQ(store(corvanta).all(), std::vector<ReceiptInDoubt>{lost});
    EXPECT_TRUE(store(tarvik).all().empty());
}

TEST_F(ReceiptDoubtsTest, ADoubtOfNamesOnlyOrOfACopyOfTheDatabaseIsNeverLookedUpWhereItMayNotBelong)
{
    const ReceiptInDoubt lost{receipts::DoubtCounter, receipts::PolicyHolder("00005001"), "00005001", "100",
                              {{ReceiptLedger::lidkwit, 41, "7301", "100"}}};
    // Expects the one doubt in the file to be reported and not looked up, with the server it was
    // lost on and a reason that contains the given words. Its ASSERT ends the lambda alone, not
    // the test.
    const auto expectUnplaced = [&](const DeskServer& at, const char* why) {
        SCOPED_TRACE(at.inWords().toStdString());
        const receipts::DoubtsRead read = store(at).read();
        EXPECT_TRUE(read.mine.empty()) << "looked up where it may not belong";
        ASSERT_EQ(read.unplaced.size(), 1);
        EXPECT_TRUE(read.unplaced.front().startsWith("Counter receipt 7301 of R 100 on policy 00005001, lost on "
                                                     "corvanta.local:3306, database pkr"))
            << read.unplaced.front().toStdString();
        EXPECT_TRUE(read.unplaced.front().contains(QLatin1String(why))) << read.unplaced.front().toStdString();
    };

    // Kept by a program that named its server by the host and port it reached it on.
    store(named()).keep(lost);
    // Taken before the reads below, to prove afterwards that reading does not turn an entry of the
    // older form into one of the newer.
    const QByteArray byNames = fileBytes();
    EXPECT_EQ(store(server()).all(), std::vector<ReceiptInDoubt>{lost}) << "its very names: accepted as before";
    EXPECT_EQ(store(server("CORVANTA.local")).all(), std::vector<ReceiptInDoubt>{lost});
    EXPECT_EQ(store(named()).all(), std::vector<ReceiptInDoubt>{lost});
    // The entry holds a host name and this server is reached without one, so the names cannot
    // match; its identity does not help, as the entry has none to compare with.
    DeskServer overSocket = server();
    overSocket.host.clear();
    overSocket.socket = QStringLiteral("/run/mysqld/mysqld.sock");
    expectUnplaced(overSocket, "this server reached by another name, or another server");
    expectUnplaced(server("tarvik.local"), "this server reached by another name, or another server");
    EXPECT_TRUE(store(server("corvanta.local", "live")).read().unplaced.isEmpty()) << "another database's is not ours";
    EXPECT_EQ(fileBytes(), byNames) << "rewritten by a read";

    // Kept on this database, now read on a copy of it: restored on another
    // server, or copied under another name on this one.
    QFile::remove(file());
    store(server()).keep(lost);
    // A restored copy brings the identity along, since that belongs to the database, but the
    // instance is that of the new server. One of the two matching is not enough.
    DeskServer restored = server("standby.local");
    restored.identity = server().identity;
    expectUnplaced(restored, "of which this one is a copy");
    // Here the instance matches and the identity was copied, but the database name differs, which
    // again keeps the doubt from being looked up.
    DeskServer renamed = server("corvanta.local", "pkr_copy");
    renamed.identity = server().identity;
    EXPECT_TRUE(store(renamed).all().empty());
    EXPECT_EQ(store(renamed).read().unplaced.size(), 1);
    // And on a database that does not know itself (not yet upgraded), of the same name.
    expectUnplaced(named(), "whether it is that one cannot be told");
    EXPECT_TRUE(store(named("corvanta.local", "live")).read().unplaced.isEmpty());
    EXPECT_EQ(store(server()).all(), std::vector<ReceiptInDoubt>{lost}) << "its own server's";
}

TEST_F(ReceiptDoubtsTest, AnEntryKeptWithOnlyItsDatabaseNameIsNeverLookedUpWhereItMayNotBelong)
{
    // As the program kept doubts before they named their server.
    writeFile(R"({"doubts": [
        {"database": "pkr", "kind": "Counter receipt", "holder": "lededata 00005001", "member": "00005001",
         "amount": "100", "rows": [{"ledger": "lidkwit", "row": "41", "receiptNo": "7301", "amount": "100"}]},
        {"database": "pkr_test", "kind": "Counter receipt", "holder": "lededata 00005002", "member": "00005002",
         "amount": "80", "rows": [{"ledger": "lidkwit", "row": "9", "receiptNo": "12", "amount": "80"}]}]})");
    // Both servers have a database of the name pkr, so neither may claim the first entry. The
    // second names pkr_test and is not reported, hence a count of one.
    for (const DeskServer& at : {server("corvanta.local"), server("tarvik.local")}) {
        SCOPED_TRACE(at.host.toStdString());
        const receipts::DoubtsRead read = store(at).read();
        EXPECT_TRUE(read.mine.empty()) << "a doubt of one database name settled on whichever server has it";
        ASSERT_EQ(read.unplaced.size(), 1) << read.unplaced.join("; ").toStdString();
        EXPECT_TRUE(read.unplaced.front().startsWith("Counter receipt 7301 of R 100 on policy 00005001"))
            << read.unplaced.front().toStdString();
        EXPECT_TRUE(read.unplaced.front().contains("\"pkr\""));
    }
    EXPECT_TRUE(store(server("corvanta.local", "live")).read().unplaced.isEmpty()) << "another database's is not ours";
}

TEST_F(ReceiptDoubtsTest, AFileThatCannotBeReadIsNeverTakenForNoDoubtsNorWrittenOver)
{
    const ReceiptInDoubt kept{receipts::DoubtCounter, receipts::PolicyHolder("00005001"), "00005001", "100",
                              {{ReceiptLedger::lidkwit, 41, "7301", "100"}}};
    store().keep(kept);
    // Half of these bytes make the note cut short, and all of them the good note behind the link
    // further down. The check that follows rules out a failed read, which gives empty bytes as
    // well.
    const QByteArray whole = fileBytes();
    ASSERT_FALSE(whole.isEmpty());
    const ReceiptInDoubt next{receipts::DoubtCounter, receipts::PolicyHolder("00005001"), "00005001", "100",
                              {{ReceiptLedger::lidkwit, 42, "7302", "100"}}};

    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* said;
    };
    // The garbage holds zero bytes, so its length is given; without it the array would end at the
    // first of them. The three cases after it are valid JSON of the wrong shape, so parsing alone
    // does not catch them.
    const Case cases[] = {
        {"cut short", whole.left(whole.size() / 2), "cut short or damaged"},
        {"emptied", QByteArray(), "it is empty"},
        {"blanks only", "\r\n  \r\n", "it is empty"},
        {"garbage", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11), "cut short or damaged"},
        {"a list, not the note", "[1, 2, 3]", "does not hold the note's list"},
        {"no list in it", R"({"receipts": []})", "does not hold the note's list"},
        {"a list of another shape", R"({"doubts": {"0": {}}})", "does not hold the note's list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.bytes);
        try {
            (void)store().read();
            ADD_FAILURE() << "read as a note";
        } catch (const receipts::DeskNoteUnreadable& e) {
            EXPECT_TRUE(e.detail().contains(QLatin1String(c.said))) << e.detail().toStdString();
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains("c:\\DNM\\ReceiptsInDoubt.json")) << e.what();
        }
        EXPECT_THROW((void)store().all(), receipts::DeskNoteUnreadable);
        // keep() and settle() write the file anew, so they must stop as well: writing over an
        // unreadable note would lose whatever doubts it still holds.
        EXPECT_THROW(store().keep(next), platform::FileError);
        EXPECT_THROW(store().settle({{kept, true}}), platform::FileError);
        // Needed beside the comparison below: for the emptied file, a deleted note would give the
        // same empty bytes.
        EXPECT_TRUE(QFile::exists(file())) << "the note gone";
        EXPECT_EQ(fileBytes(), c.bytes) << "the note written over";
    }

    // A folder in its place.
    ASSERT_TRUE(QFile::remove(file()));
    ASSERT_TRUE(QDir().mkdir(file()));
    EXPECT_THROW((void)store().read(), receipts::DeskNoteUnreadable);
    EXPECT_THROW(store().keep(next), platform::FileError);
    EXPECT_TRUE(QFileInfo(file()).isDir());
    ASSERT_TRUE(QDir().rmdir(file()));

    // What is not a file is refused without being read (a pipe with no
    // writer would never answer, a device never end), and so is a file
    // larger than any note; a link to the note is read through.
    const QString aside = dir.filePath("kept-aside.json");
    {
        QFile f(aside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(whole);
    }
    // Spaces after the JSON leave it valid, so the size alone can be the reason to refuse it.
    const QByteArray tooLarge(receipts::DeskNoteFile::MaxBytes + 1, ' ');
    struct Placed
    {
        const char* name;
        std::function<void()> place;
        const char* said; ///< nothing: read as the note
    };
    const Placed placed[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(file()).constData(), 0600), 0); }, "not a file"},
        {"a link to a device", [&] { ASSERT_TRUE(QFile::link("/dev/zero", file())); }, "not a file"},
        {"a link to nothing", [&] { ASSERT_TRUE(QFile::link(dir.filePath("gone.json"), file())); }, "link to nothing"},
        {"larger than any note", [&] { writeFile(whole + tooLarge); }, "more than any note (at most 4194304)"},
        {"a link to the note", [&] { ASSERT_TRUE(QFile::link(aside, file())); }, nullptr},
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.name);
        ASSERT_NO_FATAL_FAILURE(p.place());
        // A link to nothing must count as present too; taken as absent, it would pass for a desk
        // without doubts.
        ASSERT_TRUE(store().present());
        if (!p.said) {
            EXPECT_EQ(store().all(), std::vector<ReceiptInDoubt>{kept});
        } else {
            try {
                (void)store().read();
                ADD_FAILURE() << "read as a note";
            } catch (const receipts::DeskNoteUnreadable& e) {
                EXPECT_TRUE(e.detail().contains(QLatin1String(p.said))) << e.detail().toStdString();
            }
            EXPECT_THROW(store().keep(next), platform::FileError);
            EXPECT_TRUE(store().present()) << "taken away";
        }
        // This removes a link itself and not what it points to, so the note kept aside is still
        // there for the last check.
        ASSERT_TRUE(QFile::remove(file()));
    }
    EXPECT_EQ(QFileInfo(aside).size(), whole.size()) << "the note behind the link changed";
}

TEST_F(ReceiptDoubtsTest, WhatTheProgramDoesNotKnowIsWrittenBackAsItWas)
{
    // Of the five entries the first is another database's, the second is this server's by its
    // names, the third has a ledger and holder outside the known ones, the fourth is bare text,
    // and the fifth is another server's by its identity.
    writeFile(R"({"doubts": [
        {"database": "live", "kind": "by hand", "holder": "lededata 1", "rows": "none"},
        {"server": {"host": "corvanta.local", "port": 3306, "database": "pkr"}, "kind": "Counter receipt",
         "holder": "lededata 00005001", "member": "00005001", "amount": "100", "seenBy": "Ann",
         "rows": [{"ledger": "lidkwit", "row": "41", "receiptNo": "7301", "amount": "100", "till": 3}]},
        {"server": {"host": "corvanta.local", "port": 3306, "database": "pkr"}, "kind": "Hearse hire receipt",
         "holder": "hearse 4", "rows": [{"ledger": "hearsekwit", "row": "5", "receiptNo": "77", "amount": "900"}]},
        "written by hand",
        {"server": {"host": "tarvik.local", "port": 3306, "database": "pkr", "identity": "pkr of tarvik.local",
                    "instance": "tarvik.local:3306 /var/lib/mysql/"}, "kind": "Counter receipt",
         "holder": "lededata 00005009", "member": "00005009", "amount": "60",
         "rows": [{"ledger": "lidkwit", "row": "8", "receiptNo": "31", "amount": "60"}]}],
      "checkedBy": "the site's administrator"})");
    const receipts::DoubtsRead read = store().read();
    ASSERT_EQ(read.mine.size(), 1u);
    EXPECT_EQ(read.mine.front().receiptNo(), "7301");
    // The ledger and holder the program does not know, and the text, may be this server's: not looked up.
    EXPECT_EQ(read.unplaced.size(), 2) << read.unplaced.join("; ").toStdString();
    EXPECT_TRUE(read.unplaced.join("; ").contains("Hearse hire receipt 77 of R 900")) << read.unplaced.join("; ").toStdString();

    // A doubt kept and the known one settled: everything else stays as it was.
    const ReceiptInDoubt d{receipts::DoubtCardFee, receipts::CounterHolder(data::BranchCounter::cardrec, "Korvash"),
                           "00005001", "50", {{ReceiptLedger::cardreceipt, 5, "6101", "50"}}};
    store().keep(d);
    // One doubt is settled with true and the other with false, and both entries go.
    store().settle({{read.mine.front(), true}, {d, false}});
    const QJsonObject top = QJsonDocument::fromJson(fileBytes()).object();
    EXPECT_EQ(top.value("checkedBy").toString(), "the site's administrator");
    const QJsonArray doubts = top.value("doubts").toArray();
    // Five entries and the one kept make six, and the two settled leave four. The rest keep their
    // order, so the hearse entry moves up to index 1.
    ASSERT_EQ(doubts.size(), 4);
    EXPECT_EQ(doubts[0].toObject().value("kind").toString(), "by hand");
    EXPECT_EQ(doubts[0].toObject().value("rows").toString(), "none");
    EXPECT_EQ(doubts[1].toObject().value("kind").toString(), "Hearse hire receipt");
    EXPECT_EQ(doubts[2].toString(), "written by hand");
    EXPECT_EQ(doubts[3].toObject().value("member").toString(), "00005009");

    // The fields the program does not know go back with an entry it keeps.
    writeFile(R"({"doubts": [{"server": {"host": "corvanta.local", "port": 3306, "database": "pkr"},
        "kind": "Counter receipt", "holder": "lededata 00005001", "member": "00005001", "amount": "100",
        "seenBy": "Ann", "rows": [{"ledger": "lidkwit", "row": "41", "receiptNo": "7301", "amount": "100"}]}]})");
    store().keep(d);
    const QJsonArray after = QJsonDocument::fromJson(fileBytes()).object().value("doubts").toArray();
    // The first entry is one the program can read and is not settled. It has to be written back
    // from what was in the file, since one rebuilt from the known fields would lose seenBy.
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0].toObject().value("seenBy").toString(), "Ann");
}

} // namespace
