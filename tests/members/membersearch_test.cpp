// The member search against the database: which box decides, the 100-row
// limit, dependants and queued applications, literal "%" and "_", and the
// branch lock.
#include "members/membersearch.h"
#include "support/dbfixture.h"

namespace {

using namespace members::search;

// The boxes rank: a surname beats an identity number, a salary number beats a surname, and the
// member number beats both bank account and salary number. Initials decide nothing alone; they can
// narrow a surname search.
TEST(MemberSearchRules, LastNonEmptyBoxDecides)
{
    EXPECT_EQ(chooseQuery({}), By::Nothing);
    EXPECT_EQ(chooseQuery({.id = "80"}), By::Id);
    EXPECT_EQ(chooseQuery({.id = "80", .surname = "Smith"}), By::Surname);
    EXPECT_EQ(chooseQuery({.surname = "Smith", .salary = "S1"}), By::Salary);
    EXPECT_EQ(chooseQuery({.bank = "40", .salary = "S1", .memberNo = "7"}), By::MemberNo);
    EXPECT_EQ(chooseQuery({.initials = "J"}), By::Nothing);
}

TEST(MemberSearchRules, PatternsMatchTypedWildcardsLiterally)
{
    EXPECT_EQ(beginsWithPattern("Smi"), "Smi%");
    // "!" is the escape character. A typed "%" becomes "!%" before the wildcard is added, and a
    // typed "!" is doubled, so "a_b!" gives "a!_b!!%".
    EXPECT_EQ(beginsWithPattern("%"), "!%%");
    EXPECT_EQ(beginsWithPattern("a_b!"), "a!_b!!%");
    EXPECT_EQ(padMemberNumber("123"), "00000123");
    EXPECT_EQ(padMemberNumber("123456789"), "123456789");
}

class MemberSearchTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        code(10, 3, "Active");
        code(10, 6, "Cancelled");
        code(33, 21, "Single Luxury");
    }
    void code(int group, int id, const char* text)
    {
        insert("generics", {{"GenGroupID", group}, {"GenericID", id}, {"GenericDescriptionENG", text}});
    }
    // Returns the id of the new row, which the search hands back as rowId. Plan 21 has a name in
    // SetUp, so results can be checked for the words in place of the code.
    qint64 policy(const QString& lidno, const QString& sur, const QString& ini, const QString& idno,
                  const char* branch = "Korvash", const char* status = "3")
    {
        return insert("lededata", {{"lidno", lidno}, {"sur", sur}, {"ini", ini}, {"idno", idno},
                                   {"status", status}, {"lidtipe", "21"}, {"branch", branch}});
    }
    static QStringList members(const std::vector<Row>& rows)
    {
        QStringList out;
        for (const Row& r : rows)
            out << r.memberNo;
        return out;
    }
};

TEST_F(MemberSearchTest, IdentityNumberListsPolicyDependantAndQueuedApplication)
{
    const QString id = QStringLiteral("8001015009087");
    const qint64 tranid = policy("00000010", "Smith", "J", id);
    insert("afhank", {{"lidno", "00000020"}, {"sur", "Mokoena"}, {"ini", "T"}, {"idno", id}, {"status", "ACTIVE"}});
    insert("branchmember", {{"IdNo", id}, {"SurName", "Nkosi"}, {"FirstName", "Thabo"}, {"Status", "Waiting"}});
    insert("branchmember", {{"IdNo", id}, {"SurName", "Done"}, {"FirstName", "X"}, {"Status", "Completed"}});

    // The first six digits are enough. Results come in a fixed sequence: policies, then
    // dependants, then applications, which carry "Import Queue" where a member number would be.
    // The completed application is left out, and a dependant's rowId is empty.
    const auto rows = run(db(), {.id = "800101"}, {});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].memberNo, "00000010");
    EXPECT_EQ(rows[0].status, "Active");
    EXPECT_EQ(rows[0].policy, "Single Luxury");
    EXPECT_EQ(rows[0].rowId, QString::number(tranid));
    EXPECT_EQ(rows[1].memberNo, "00000020");
    EXPECT_EQ(rows[1].status, "ACTIVE");
    EXPECT_EQ(rows[1].rowId, "");
    EXPECT_EQ(rows[2].memberNo, "Import Queue");
    EXPECT_EQ(rows[2].surname, "Nkosi");
    EXPECT_EQ(rows[2].initials, "Thabo");
}

TEST_F(MemberSearchTest, SurnameAndInitialsBeginWith)
{
    policy("00000001", "Smith", "JA", "1");
    policy("00000002", "Smithers", "K", "2");
    // Holds the letters "smith" but does not begin with them, so a search for "Smith" must pass it
    // over.
    policy("00000003", "Msmith", "J", "3");
    EXPECT_EQ(members(run(db(), {.surname = "Smith"}, {})), QStringList({"00000001", "00000002"}));
    EXPECT_EQ(members(run(db(), {.surname = "Smith", .initials = "J"}, {})), QStringList({"00000001"}));
}

TEST_F(MemberSearchTest, PercentMatchesOnlyAPercentSign)
{
    policy("00000001", "Smith", "J", "8001015009087");
    policy("00000002", "50% Cover", "J", "8001015009079");
    policy("00000003", "5_0 Trust", "J", "8001015009061");
    // A dependant with an identity number too: an unescaped "%" in the id box would list it as
    // well as the policies.
    insert("afhank", {{"lidno", "00000001"}, {"idno", "8001015009087"}, {"status", "ACTIVE"}});

    EXPECT_TRUE(run(db(), {.id = "%"}, {}).empty());
    EXPECT_EQ(members(run(db(), {.surname = "50%"}, {})), QStringList({"00000002"}));
    // As a wildcard the "_" would also match the "0" of "50% Cover" and bring up two rows.
    EXPECT_EQ(members(run(db(), {.surname = "5_"}, {})), QStringList({"00000003"}));
    EXPECT_TRUE(run(db(), {.surname = "%"}, {}).empty());
    // A surname that begins with "%" is the one row a "%" finds.
    policy("00000004", "%Plan", "J", "8001015009053");
    EXPECT_EQ(members(run(db(), {.surname = "%"}, {})), QStringList({"00000004"}));
}

TEST_F(MemberSearchTest, BankAccountAndSalaryNumberGoThroughTheDebitOrder)
{
    policy("00000001", "Smith", "J", "1");
    policy("00000002", "Jones", "K", "2");
    // The account and salary numbers are stored here, not on the policy; lidno leads back to the
    // member.
    insert("tbldebitorder", {{"lidno", "00000001"}, {"Rek_No", "4051234567"}, {"SalNr", "X99"}});
    insert("tbldebitorder", {{"lidno", "00000002"}, {"Rek_No", "6200000001"}, {"SalNr", "S1234"}});
    EXPECT_EQ(members(run(db(), {.bank = "405"}, {})), QStringList({"00000001"}));
    // The surname is filled too, but the salary number decides.
    EXPECT_EQ(members(run(db(), {.surname = "Smith", .salary = "S12"}, {})), QStringList({"00000002"}));
}

TEST_F(MemberSearchTest, MemberNumberIsPaddedAndMatchedWhole)
{
    policy("00000123", "Smith", "J", "1");
    policy("00001234", "Jones", "K", "2");
    // "123" is padded to "00000123" and compared whole; "00001234" holds the same digits but is
    // not found.
    EXPECT_EQ(members(run(db(), {.memberNo = "123"}, {})), QStringList({"00000123"}));
}

TEST_F(MemberSearchTest, AtMostOneHundredRows)
{
    // Numbers run from 00000000 to 00000119 and identity numbers from 7000 to 7119, so both "Du"
    // and "7" match all 120 policies, more than the limit.
    for (int i = 0; i < 120; ++i)
        policy(QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("Dube"), "A",
               QStringLiteral("7%1").arg(i, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(run(db(), {.surname = "Du"}, {}).size(), 100u);
    // Dependants and applications continue the same count.
    insert("afhank", {{"lidno", "00000001"}, {"idno", "7000"}, {"status", "ACTIVE"}});
    EXPECT_EQ(run(db(), {.id = "7"}, {}).size(), 100u);
}

TEST_F(MemberSearchTest, BranchLockedOperatorSeesOnlyTheBranchsMembers)
{
    const QString id = QStringLiteral("8001015009087");
    policy("00000001", "Smith", "J", id, "Korvash");
    policy("00000002", "Smith", "K", id, "Dravell");
    policy("00000003", "Smith", "L", id, "korvash"); // the lock compares exactly
    // The rows of afhank are given no branch here, so the lock has to go by the policy with the
    // same number; an application is judged by its own branch column.
    insert("afhank", {{"lidno", "00000001"}, {"idno", id}, {"status", "ACTIVE"}});
    insert("afhank", {{"lidno", "00000002"}, {"idno", id}, {"status", "ACTIVE"}});
    insert("branchmember", {{"IdNo", id}, {"SurName", "Q1"}, {"Status", "Busy"}, {"branch", "Korvash"}});
    insert("branchmember", {{"IdNo", id}, {"SurName", "Q2"}, {"Status", "Busy"}, {"branch", "Dravell"}});

    EXPECT_EQ(members(run(db(), {.surname = "Smith"}, "Korvash")), QStringList({"00000001"}));
    const auto rows = run(db(), {.id = id}, "Korvash");
    // The policy, its own dependant and the application of Korvash; the "korvash" policy is out
    // although it differs in case alone.
    EXPECT_EQ(members(rows), QStringList({"00000001", "00000001", "Import Queue"}));
    EXPECT_EQ(rows[2].surname, "Q1");
    // A lock of two characters or fewer is no lock.
    EXPECT_EQ(run(db(), {.surname = "Smith"}, "HO").size(), 3u);
}

} // namespace
