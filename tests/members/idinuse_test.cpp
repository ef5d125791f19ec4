// The searches for an identity number already held elsewhere.
#include "members/idinuse.h"
#include "support/dbfixture.h"

namespace {

using namespace members::idinuse;

// Each test searches for this one number. Rows that must not match carry another, such as
// 8001015009079.
const QString Id = QStringLiteral("8001015009087");

class IdInUseTest : public testsupport::DbTest
{
protected:
    void policy(const char* lidno, const QString& idno, const char* status)
    {
        insert("lededata", {{"lidno", lidno}, {"idno", idno}, {"status", status}});
    }
    void dependant(const char* lidno, const QString& idno, const char* status)
    {
        insert("afhank", {{"lidno", lidno}, {"idno", idno}, {"status", status}});
    }
    // The column is a parameter because a queued application has separate columns for identity
    // numbers, such as IdNo, Depen6Id and Depen7Id.
    void application(const char* column, const QString& idno, const char* status)
    {
        insert("branchmember", {{column, idno}, {"Status", status}, {"SurName", "Queue"}});
    }
    // The default own number equals no lidno used here, so it leaves no policy out of the search.
    std::optional<QString> newMember(bool fromBranch = false, const QString& own = QStringLiteral("Auto Allocate"))
    {
        return newMemberIdInUse(db(), Id, own, fromBranch);
    }
};

TEST_F(IdInUseTest, FreeNumberIsNotInUse)
{
    policy("00000001", QStringLiteral("8001015009079"), "3");
    dependant("00000001", QStringLiteral("8001015009079"), "ACTIVE");
    EXPECT_EQ(newMember(), std::nullopt);
}

TEST_F(IdInUseTest, PolicyOfAnyStatusNamesItsNumber)
{
    policy("00000077", Id, "6"); // cancelled
    EXPECT_EQ(newMember(), std::optional<QString>("00000077"));
    EXPECT_EQ(inForcePolicyHolding(db(), Id), std::nullopt);
}

// Two policies hold the number and each in turn is the new policy's own. A search that looked at
// one row and then dropped it as its own would miss the other in one of the two directions.
TEST_F(IdInUseTest, TheNewPolicysOwnNumberDoesNotCountButHidesNoOther)
{
    policy("00000077", Id, "3");
    policy("00000088", Id, "6");
    EXPECT_EQ(newMember(false, QStringLiteral("00000077")), std::optional<QString>("00000088"));
    EXPECT_EQ(newMember(false, QStringLiteral("00000088")), std::optional<QString>("00000077"));
}

// SQL comparison may ignore trailing blanks, so a row the query returns still has to be compared
// exactly.
TEST_F(IdInUseTest, OnlyTheExactNumberCounts)
{
    policy("00000077", Id + QLatin1Char(' '), "3"); // the collation would match it
    EXPECT_EQ(newMember(), std::nullopt);
}

TEST_F(IdInUseTest, DependantCountsOnlyOnAPolicyInForce)
{
    policy("00000050", QStringLiteral("7001015009083"), "6");
    dependant("00000050", Id, "ACTIVE");
    EXPECT_EQ(newMember(), std::nullopt);                                // active dependant of a cancelled policy
    EXPECT_EQ(dependantHolding(db(), Id, false), std::optional<QString>("00000050")); // the saves' form

    // The dependant of cancelled policy 00000050 is still there, so finding 00000060 also shows
    // that the search passes over it. Status 8 counts as in force, and so does "re-joined" in
    // small letters.
    policy("00000060", QStringLiteral("7101015009081"), "8");
    dependant("00000060", Id, "re-joined");
    EXPECT_EQ(newMember(), std::optional<QString>("00000060"));
}

// The policy is in force, so the dependant's own status alone rules it out.
TEST_F(IdInUseTest, CancelledDependantIsNotInUse)
{
    policy("00000060", QStringLiteral("7101015009081"), "3");
    dependant("00000060", Id, "CANCELLED");
    EXPECT_EQ(newMember(), std::nullopt);
}

// A hit in the queue gives the text "Import Queue" where a policy hit gives a number. With
// fromBranch the queue is left out, or the application being completed would find itself.
TEST_F(IdInUseTest, QueuedApplicationsWaitingOrBusy)
{
    application("Depen6Id", Id, "Busy");
    EXPECT_EQ(newMember(), std::optional<QString>("Import Queue"));
    EXPECT_EQ(newMember(true), std::nullopt); // while that application is being completed
}

TEST_F(IdInUseTest, CompletedApplicationsAndSeventhDependantAreNotSearched)
{
    application("IdNo", Id, "Completed");
    application("Depen7Id", Id, "Waiting");
    EXPECT_FALSE(inApplicationQueue(db(), Id));
    application("IdNo", Id, "Waiting");
    EXPECT_TRUE(inApplicationQueue(db(), Id));
}

} // namespace
