/*
 * Checks what the change codes mean and how a new branchchanges row starts out. The first test
 * runs codes through the list name, heading and legacy lookups, then goes back from name to code,
 * with no database involved. The second inserts a row with only a few columns set through the
 * database fixture and reads the rest back, so it catches a change in the table's defaults.
 */
#include "amendments/changekinds.h"
#include "support/dbfixture.h"

#include <gtest/gtest.h>

namespace {

using namespace amendments;

TEST(ChangeKinds, CodesNameTheirListEntryHeadingAndLegacyMeaning)
{
    // The three texts are independent of each other. Code 5 is listed as "Change plan", headed
    // "Change policy plan", and under the legacy numbering meant adding a dependant. Code 16
    // yields three empty texts, so an unknown code is answered rather than refused.
    const struct
    {
        int code;
        const char* listName;
        const char* heading;
        const char* legacy;
    } cases[] = {
        {1, "", "", "re-join a cancelled policy"},
        {2, "Add dependent", "Add dependent", "change the policy type"},
        {3, "Add dependent no waiting period", "Add dependent no waiting period", "telephone numbers"},
        {5, "Change plan", "Change policy plan", "add a dependant"},
        {8, "Change payment method to stop order", "Change payment method to stop order",
         "main member's title, name, surname and ID number"},
        {12, "Change dependant details", "Change dependent details", ""},
        {15, "", "Cancel Policy", ""},
        {23, "Join Express Plan", "Move child to express plan", ""},
        {26, "Change stop order details", "Change payment method to stop order", ""},
        {16, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ChangeListName(c.code), c.listName);
        EXPECT_EQ(ChangeHeading(c.code), c.heading);
        EXPECT_EQ(LegacyChangeMeaning(c.code), c.legacy);
    }
    EXPECT_EQ(FindChangeKind("Change payment method to pensioners")->code, 9);
    EXPECT_EQ(FindChangeKind("Change main member beneficiary")->code, 11);
    EXPECT_EQ(FindChangeKind("change plan to economy"), nullptr);
    // Code 15 has an empty list name, yet an empty search must give null and not land on it.
    EXPECT_EQ(FindChangeKind(""), nullptr);
    // Typed only: no type offers the pension deduction.
    for (AmendmentType t : {AmendmentType::Dependent, AmendmentType::Plan, AmendmentType::PaymentMethod,
                            AmendmentType::MainMember})
        EXPECT_FALSE(OfferedKinds(t, {"AA Plan A Economy", "Cash", false}).contains("Change payment method to pensioners"));
}

class ChangeRequestTable : public testsupport::DbTest
{
};

TEST_F(ChangeRequestTable, HoldsEveryColumnWithTheVotesOpen)
{
    const qint64 id = insert("branchchanges", {{"lidno", "00006001"}, {"changetype", "23"}, {"status", "Waiting"},
                                               {"changedate1", "2026/7/1"}, {"datemod", QDateTime::currentDateTime()}});
    data::Query q(db(), "SELECT * FROM branchchanges WHERE tranid = :id");
    q.bind("id", id).open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("changedate1").asDate(), QDate(2026, 7, 1));
    // These columns must start as null, not as empty text, in a row that nobody has voted on.
    for (const char* open : {"vote1", "vote2", "vote3", "vote1ref", "vote2ref", "vote3ref", "vote1date", "vote2date",
                             "vote3date", "vote1res", "vote2res", "vote3res", "addup", "addupdate", "addupres", "prev1",
                             "prev4", "MemberTranId", "acceptedBy", "date_accepted", "RejectReason", "notes",
                             "changedate2"})
        EXPECT_TRUE(q.field(open).isNull()) << open;
    // These read as empty text and amountpaid as "0", although the insert names none of them.
    for (const char* text : {"cv1", "cv9", "operator", "branch", "pa1", "pa4", "telh", "telw", "telc", "premium"})
        EXPECT_EQ(q.field(text).asString(), "") << text;
    EXPECT_EQ(q.field("amountpaid").asString(), "0");
}

} // namespace
