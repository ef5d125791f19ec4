// The audit row, the code table and the install row against the real server.
#include "support/dbfixture.h"

#include "data/auditrow.h"
#include "data/branchcounter.h"
#include "data/codegroup.h"
#include "data/data.h"
#include "data/installrow.h"
#include "data/wrongpasswords.h"

namespace {

// Checks the shared record functions of the data layer by writing rows through them or straight
// into the tables and comparing what comes back. The fixtures build on DbTest, which supplies the
// connection and the insert, exec and rowCount helpers, and add rows or the seed script where a
// test needs them. Audit rows, code groups, the install row, a newly seeded database and the
// counting of wrong guesses are covered in turn. Several tests depend on the order of rows or on
// the state of the session, so their steps cannot be moved freely.
class AuditRowTest : public testsupport::DbTest
{
};

// Setting the session's timestamp fixes what NOW() returns on this connection, so the audit row
// must be written through the same db(). A date taken from the workstation would not come out as
// 2001.
TEST_F(AuditRowTest, DateIsTheServersTimeNotTheWorkstations)
{
    // The server's clock for this session is set far from the workstation's.
    exec("SET timestamp = UNIX_TIMESTAMP('2001-02-03 04:05:06')");
    const qint64 id = data::WriteAuditRow(db(), {"Ann Smith", "0A-1B-2C-3D-4E-5F", "00001234"},
                                          "Receipt Re-Printed : 77");
    // Gives the session its running clock back before anything else uses the connection.
    exec("SET timestamp = DEFAULT");

    data::Query q(db(), "SELECT * FROM accesslog WHERE tranid = :id");
    q.bind("id", id);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("Date").asDateTime(), QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    EXPECT_EQ(q.field("User").asString(), "Ann Smith");
    EXPECT_EQ(q.field("Member").asString(), "00001234");
    EXPECT_EQ(q.field("Description").asString(), "Receipt Re-Printed : 77");
    EXPECT_EQ(q.field("mac").asString(), "0A-1B-2C-3D-4E-5F");
}

// The returned ids must rise with the order of writing, because the log is read back by tranid. A
// missing member is stored as an empty string, not NULL, and the two checks on the field tell
// these apart.
TEST_F(AuditRowTest, RowWithoutMemberLeavesMemberEmptyAndRowsKeepTheirOrder)
{
    const qint64 first = data::WriteAuditRow(db(), {"ann", "00-00-00-00-00-00", {}}, "Time Check");
    const qint64 second = data::WriteAuditRow(db(), {"Ann Smith", "0A-1B-2C-3D-4E-5F", {}}, "Operator logged off.");
    EXPECT_LT(first, second);
    data::Query q(db(), "SELECT Member, `User` FROM accesslog ORDER BY tranid");
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.field("Member").asString(), "");
    EXPECT_FALSE(q.field("Member").isNull());
    q.next();
    EXPECT_EQ(q.field("User").asString(), "Ann Smith");
}

// Eight rows in four groups, with ids that repeat between groups, so that a row is identified by
// group and id together.
class CodeGroupTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        // Has to come first, since the inserts below use the connection it prepares.
        DbTest::SetUp();
        // Added out of code order, as an installation's rows often are.
        code(3, 10, "Pensioners");
        code(3, 1, "Cash");
        code(3, 3, "Debit Order");
        code(41, 2, "Korvash");
        code(41, 1, "Brimhollow");
        code(33, 2, "Family Plan", "150", "Family");
        code(33, 1, "Basic Plan", "90", "Basic");
        code(10, 3, "Active");
    }
    // The defaults let a row that is about neither of the last two columns leave them out.
    void code(int group, int id, const char* eng, const char* afr = "0", const char* branchDesc = "")
    {
        insert("generics", {{"GenGroupID", group}, {"GenericID", id}, {"GenericDescriptionENG", eng},
                            {"GenericDescriptionAFR", afr}, {"BranchDesc", branchDesc}});
    }
    // Reduces rows to their descriptions in the order received, so one list comparison checks
    // content and order together.
    static QStringList texts(const std::vector<data::CodeRow>& rows)
    {
        QStringList out;
        for (const auto& r : rows)
            out << r.description;
        return out;
    }
};

// The three orders give different results on the same rows. Group 3 was inserted as 10, 1, 3: by
// id it reads 1, 3, 10, where a comparison as text would put 10 before 3, and in table order it
// stays as inserted. A group without rows gives an empty result, not an error.
TEST_F(CodeGroupTest, ReadsTheGivenGroupsInTheChosenOrder)
{
    EXPECT_EQ(texts(data::LoadCodeGroup(db(), {3}, data::CodeOrder::ByGenericId)),
              (QStringList{"Cash", "Debit Order", "Pensioners"}))
        << "codes order as numbers: 10 after 3";
    EXPECT_EQ(texts(data::LoadCodeGroup(db(), {41}, data::CodeOrder::ByDescription)),
              (QStringList{"Brimhollow", "Korvash"}));
    EXPECT_EQ(texts(data::LoadCodeGroup(db(), {3}, data::CodeOrder::TableOrder)),
              (QStringList{"Pensioners", "Cash", "Debit Order"}));
    EXPECT_TRUE(data::LoadCodeGroup(db(), {99}, data::CodeOrder::ByGenericId).empty());
}

// Of the eight rows, three of group 3, two of group 33 and one of group 10 are expected, which
// makes six.
TEST_F(CodeGroupTest, LoginGroupsComeInOneReadWithEveryColumn)
{
    const auto rows = data::LoadCodeGroup(db(), data::LoginCodeGroups, data::CodeOrder::ByGenericId);
    ASSERT_EQ(rows.size(), 6u) << "group 41 is not a login group";
    // The group is needed as well as the id, because group 3 also has a row with id 1.
    const auto basic = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.group == 33 && r.id == 1; });
    ASSERT_NE(basic, rows.end());
    EXPECT_EQ(basic->description, "Basic Plan");
    EXPECT_EQ(basic->descriptionAfr, "90");
    EXPECT_EQ(basic->branchDesc, "Basic");
    // The order runs across the groups, not within each: the ids come as 1, 1, 2, 3, 3, 10. Equal
    // ids may stand either way round.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.id < b.id; }));
}

class InstallRowTest : public testsupport::DbTest
{
};

// An empty table is an ordinary answer without a value. Every text differs from the others, the
// telephone and fax numbers by their last digit, so two columns read into each other's fields
// would show.
TEST_F(InstallRowTest, ReadsTheSingleRowOrNothing)
{
    EXPECT_FALSE(data::ReadInstallRow(db()).has_value());
    insert("install", {{"Inst_Id", "H0-17"}, {"canrecauth", "4411"}, {"Km_Rate", 9}, {"LongName", "Funeral Services"},
                       {"inst_naam", "Brannock"}, {"inst_naam2", "BR"}, {"inst_tel", "012 345 6789"},
                       {"inst_fax", "012 345 6780"}});
    const auto row = data::ReadInstallRow(db());
    // Stops here when there is no row, since the lines below dereference the result.
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->instId, "H0-17");
    EXPECT_EQ(row->canrecauth, "4411");
    EXPECT_EQ(row->kmRate, 9);
    EXPECT_EQ(row->longName, "Funeral Services");
    EXPECT_EQ(row->instNaam, "Brannock");
    EXPECT_EQ(row->instNaam2, "BR");
    EXPECT_EQ(row->instTel, "012 345 6789");
    EXPECT_EQ(row->instFax, "012 345 6780");
}

} // namespace

namespace {

class SeedTest : public testsupport::DbTest
{
protected:
    // Runs the script over a second connection, because the fixture's parameters are copied and
    // changed to allow several statements at once. An ASSERT failing here ends this helper, not
    // the test that called it.
    void loadSeed()
    {
        QFile f(QStringLiteral(BRANNOCK_SCHEMA_DIR "/seed/01-shared.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        data::ConnectionParams p = params();
        p.multiStatements = true;
        data::Connection loader(p);
        loader.execScript(QString::fromUtf8(f.readAll()));
    }
};

TEST_F(SeedTest, NewDatabaseHasHeadOfficeAnInstallRowAndGaplessCompanyAndPlanCodes)
{
    loadSeed();
    // Head Office must already have its counter row, and the first number taken from it is 1.
    EXPECT_EQ(data::TakeBranchCounter(db(), data::BranchCounter::NextRec, data::HeadOffice), 1);
    const auto install = data::ReadInstallRow(db());
    ASSERT_TRUE(install.has_value());
    EXPECT_FALSE(install->instId.isEmpty()) << "an empty code would authorise an empty entry";
    EXPECT_FALSE(install->canrecauth.isEmpty());
    EXPECT_EQ(rowCount("users"), 0) << "no operator, and so no password, comes from a file";

    const auto rows = data::LoadCodeGroup(db(), data::LoginCodeGroups, data::CodeOrder::ByGenericId);
    // Looking up a group that returned no rows creates an empty list, so a group missing from the
    // seed fails the check below by name.
    std::map<int, std::vector<int>> ids;
    for (const auto& r : rows)
        ids[r.group].push_back(r.id);
    for (int g : data::LoginCodeGroups)
        EXPECT_FALSE(ids[g].empty()) << "group " << g;
    // The rows came ordered by id, so each group's list is ascending and position i must hold i +
    // 1. Ids 1, 2, 4 would fail at position 2, where 3 is expected.
    for (int g : {32, 33}) {
        for (size_t i = 0; i < ids[g].size(); ++i)
            EXPECT_EQ(ids[g][i], int(i) + 1) << "group " << g << " runs 1, 2, 3 ... without gaps";
    }
}

} // namespace

// --- Wrong passwords for names that match no operator ------------------------

namespace {

class WrongGuessesTest : public testsupport::DbTest
{
};

// With 5000 different names and at most 4096 rows, at least 904 names have to share a row with
// another. The sum over all rows must still be 5000, so sharing may not lose a guess.
TEST_F(WrongGuessesTest, ManyNamesTriedAddNoRowBeyondAFixedNumberAndEveryGuessIsCounted)
{
    // Read once and passed to each call, so the loop does not query the column again for every
    // name.
    const data::LoginNameColumn column = data::LoginNameColumn::read(db());
    EXPECT_EQ(column.length, 60);
    EXPECT_EQ(column.auditLength, 100);
    constexpr int kNames = 5000;
    {
        // One transaction holds all the guesses, which spares a commit for each; the block ends it
        // before the totals are read.
        data::Transaction t(db());
        for (int i = 0; i < kNames; ++i)
            data::CountWrongGuess(db(), column, QStringLiteral("guess-%1-ñ").arg(i));
        t.commit();
    }
    data::Query q(db(), QStringLiteral("SELECT COUNT(*) AS n, SUM(wrongpasswords) AS total FROM loginguesses"));
    q.open();
    EXPECT_LE(q.field("n").asInt(), 4096);
    EXPECT_EQ(q.field("total").asInt(), kNames);
    // One of them, however spelt, reads its count back.
    EXPECT_GE(data::WrongGuessesInARow(db(), column, QStringLiteral("GUESS-17-Ñ   ")), 1);
}

} // namespace
