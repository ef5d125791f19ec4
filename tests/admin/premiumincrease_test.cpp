// The premium increase runs against the real server: the premiums they
// compute, the exclusion list, the additional-policy slots, a run started
// again, the pauses on the fake clock, a failure part way with its record,
// and one run at a time across workstations and across the two runs.
#include "adminpanelfixture.h"
#include "admin/adminrun.h"
#include "admin/premiumincrease.h"
#include "support/atonce.h"
#include "support/awkwardvalues.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/** Three numbers on the exclusion list. */
const QString kExcluded = QStringLiteral("PremiumIncreaseExclusions=00000900, 00000901,00000902\n");

// A dependant's row as the tests need it. Both fields are text because the premium column can hold
// values that are no number, such as "", " 7" or "abc", and the run has to cope with each of them.
struct Dependant
{
    const char* status;
    const char* premie;
};

// Starts the two premium runs by their buttons and compares the stored premiums with the expected
// sums. The helpers read several values back as one string, so that one comparison also shows
// missing or extra rows and their order.
class PremiumIncreaseTest : public testsupport::AdminPanelTest
{
protected:
    // The list handed over has a blank after one comma and none after the other; both forms have
    // to be read, or 00000901 would not be left out.
    PremiumIncreaseTest()
        : AdminPanelTest(kExcluded)
    {
    }

    // Inserts a policy, with its dependants' rows first, and returns the id of the lededata row.
    // Both premiums start at 1, which is the result of no base used here, so "1/1" later on means
    // that the run did not touch the member.
    qint64 member(const QString& lidno, int type, const char* betmet = "3", const char* status = "3",
                  const std::vector<Dependant>& dependants = {})
    {
        for (const Dependant& d : dependants)
            insert("afhank", {{"lidno", lidno}, {"status", d.status}, {"premie", d.premie}});
        return insert("lededata", {{"lidno", lidno},
                                   {"lidtipe", QString::number(type)},
                                   {"betmet", betmet},
                                   {"status", status},
                                   {"premie", "1"},
                                   {"initialpayment", "1"}});
    }
    /** premie/initialpayment of the member's row. */
    QString premiums(qint64 id)
    {
        return value(QStringLiteral("SELECT CONCAT(premie, '/', initialpayment) AS v FROM lededata WHERE tranid = %1")
                         .arg(id));
    }
    // The slot number is part of the column name, so slot 3 reads secpol3premie.
    QString slotPremium(qint64 row, int slot)
    {
        return value(QStringLiteral("SELECT secpol%1premie AS v FROM extrapol WHERE tranid = %2").arg(slot).arg(row));
    }
    QString tablePremiums(int type)
    {
        // Lists the premiums of every row of the type in the order they were inserted, rows of
        // other member types included.
        return value(QStringLiteral("SELECT GROUP_CONCAT(PremPremium ORDER BY tranid) AS v FROM tblpremium "
                                    "WHERE GroupID = '%1'")
                         .arg(type));
    }
    QString dependantRows()
    {
        return value("SELECT GROUP_CONCAT(CONCAT_WS(':', lidno, `status`, premie) ORDER BY tranid) AS v FROM afhank");
    }
    void quorel() { s().Button303.click(); }
    void vlm() { s().Button305.click(); }
};

TEST_F(PremiumIncreaseTest, EachPolicyGetsItsBasePlusItsLiveDependants)
{
    struct Case
    {
        const char* lidno;
        int type;
        const char* betmet;
        const char* status;
        std::vector<Dependant> dependants;
        const char* expected;
    };
    // Each expected value is the type's base plus the dependants that count. 00000102 gives 40 +
    // 10 + 15 + 5 = 70, so active, re-joined and suspended dependants add; its betmet "10" brings
    // no other base in the first run. 00000103 stays at 45: three dependants have a status that
    // does not add, and nought, an empty premium and a negative one add nothing. In the second run
    // 00000203 gives 40 + 12 = 52, while 00000204 of the same type without "10" gets 55.
    const std::vector<Case> cases = {
        {"00000101", 5, "3", "3", {}, "40/40"},
        {"00000102", 5, "10", "3", {{"ACTIVE", "10"}, {"RE-JOINED", "15"}, {"SUSPENDED", "5"}}, "70/70"},
        {"00000103", 8, "3", "3",
         {{"FULLY PAID UP", "10"}, {"CANCELLED", "10"}, {"DECEASED", "10"}, {"ACTIVE", "0"}, {"ACTIVE", ""},
          {"ACTIVE", "-5"}},
         "45/45"},
        {"00000104", 16, "3", "6", {{"ACTIVE", "12"}}, "62/62"}, // a cancelled policy is recomputed
        {"00000105", 20, "3", "7", {}, "75/75"},                 // and a deceased one
        {"00000106", 67, "6", "3", {{"ACTIVE", " 7"}}, "57/57"},
        // The second run: pensioners ("10") on their own base in types 17 to 31.
        {"00000201", 17, "10", "3", {}, "50/50"},
        {"00000202", 17, "3", "3", {}, "60/60"},
        {"00000203", 31, "10", "3", {{"ACTIVE", "12"}, {"CANCELLED", "30"}}, "52/52"},
        {"00000204", 31, "3", "3", {}, "55/55"},
        {"00000205", 34, "10", "3", {}, "110/110"},
        {"00000206", 39, "10", "3", {{"SUSPENDED", "20"}}, "160/160"},
        {"00000207", 22, "10", "9", {}, "70/70"},
        {"00000301", 99, "3", "3", {{"ACTIVE", "10"}}, "1/1"}, // a type of neither run
    };
    std::vector<qint64> ids;
    for (const Case& c : cases)
        ids.push_back(member(c.lidno, c.type, c.betmet, c.status, c.dependants));
    // The main member's rows of every organisation; another member type keeps its premium.
    insert("tblpremium", {{"OrgID", "1"}, {"GroupID", "5"}, {"MemberTypeID", "0"}, {"PremPremium", "35"}});
    insert("tblpremium", {{"OrgID", "2"}, {"GroupID", "5"}, {"MemberTypeID", "0"}, {"PremPremium", "36"}});
    // The row that must keep its 20 while the two rows for the main member beside it become 40.
    insert("tblpremium", {{"OrgID", "1"}, {"GroupID", "5"}, {"MemberTypeID", "1"}, {"PremPremium", "20"}});
    insert("tblpremium", {{"OrgID", "1"}, {"GroupID", "31"}, {"MemberTypeID", "0"}, {"PremPremium", "50"}});

    // Taken before both runs: dependants are only read, so their rows must be the same afterwards.
    const QString dependantsBefore = dependantRows();
    quorel();
    vlm();

    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(premiums(ids[i]), cases[i].expected) << cases[i].lidno;
    EXPECT_EQ(tablePremiums(5), "40,40,20");
    EXPECT_EQ(tablePremiums(31), "55");
    // The third part counts members and table premiums together. The first run has six members and
    // one table step for type 5, which counts once although it changes two rows: 7. The second has
    // seven members and the step for type 31: 8. The member of type 99 is in neither.
    EXPECT_EQ(runs(), "Prem Inc quorel:Finished:7:-|Prem Inc VLM:Finished:8:-");
    EXPECT_EQ(dependantRows(), dependantsBefore) << "no dependant changes";
    EXPECT_TRUE(desktop.messages().empty()) << "a run ends without a message";
    // The boxes keep what the last run showed, here the second one, which ends with type 39 and
    // its single member.
    EXPECT_EQ(s().Edit7.text(), "type 8 of 8: 39");
    EXPECT_EQ(s().Edit8.text(), "1 of 1");
    EXPECT_EQ(s().Edit6.text(), "00000206 8") << "the second run counts from 1 again: 7 members";
}

TEST_F(PremiumIncreaseTest, ExcludedMembersKeepEverythingAndCountOnlyWhereTheRunSays)
{
    // The excluded x and y stand between a and b, so a run that stopped at an excluded member
    // instead of passing over it would leave b without its premium.
    const qint64 a = member("00000101", 2), x = member("00000900", 2), y = member("00000901", 2),
                 b = member("00000102", 2);
    // The excluded z comes first in type 5 and has a dependant that would add, so only the
    // exclusion keeps it at 1/1.
    const qint64 z = member("00000902", 5, "3", "3", {{"ACTIVE", "10"}}), c = member("00000103", 5);
    // One row carries an excluded policy and a normal one side by side: slot 1 has to keep its 17
    // while slot 2 takes the 30 of type 2.
    const qint64 carriers = insert("extrapol", {{"secpol1", "00000900"}, {"secpol1premie", "17"},
                                             {"secpol2", "00000101"}, {"secpol2premie", "17"}});

    quorel();
    EXPECT_EQ(premiums(a), "30/30");
    EXPECT_EQ(premiums(b), "30/30");
    EXPECT_EQ(premiums(c), "40/40");
    for (qint64 kept : {x, y, z})
        EXPECT_EQ(premiums(kept), "1/1");
    EXPECT_EQ(slotPremium(carriers, 1), "17");
    EXPECT_EQ(slotPremium(carriers, 2), "30");
    // An excluded member leaves no line in the record either, not even one with equal old and new
    // values.
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM adminrunrow WHERE tbl = 'lededata' AND `rowid` IN (" +
                    QString::number(x) + "," + QString::number(y) + "," + QString::number(z) + ")"),
              "0");
    // Type 2 counts a, b (2, 3); type 5 counts z and c (4, 5) and shows them.
    EXPECT_EQ(s().Edit6.text(), "00000103 5");

    // An excluded member last of a type of 5 to 67 is still shown and counted.
    exec("DELETE FROM lededata");
    member("00000104", 67);
    member("00000900", 67);
    quorel();
    // The count starts at 1 and goes up before it is shown: 00000104 shows 2, and the excluded
    // 00000900 shows 3.
    EXPECT_EQ(s().Edit6.text(), "00000900 3");

    // The second run counts every type after the test.
    member("00000105", 17);
    // Excluded and last of its type: if the second run counted before the test, the box would end
    // at 00000901 with a 3.
    member("00000901", 17);
    vlm();
    EXPECT_EQ(s().Edit6.text(), "00000105 2");
}

TEST_F(PremiumIncreaseTest, EverySlotOneToSixThatCarriesThePolicyGetsItsPremium)
{
    // The base of 40 and a dependant of 5 make 45. Type 8 has a base of 45 without dependants, so
    // both policies in this test end on the same figure.
    const qint64 p = member("00000101", 5, "3", "3", {{"ACTIVE", "5"}});
    member("00000102", 8);
    // Two different policies in one row. Each is written when its own member's turn comes, so the
    // row is changed twice, in different columns.
    const qint64 first = insert("extrapol", {{"secpol3", "00000101"}, {"secpol3premie", "9"},
                                             {"secpol4", "00000102"}, {"secpol4premie", "9"}});
    const qint64 second = insert("extrapol", {{"secpol3", "00000101"}, {"secpol3premie", "8"},
                                              {"secpol7", "00000101"}, {"secpol7premie", "8"}});
    // The same policy three times in one row: slots 1 and 6 are the ends of the range that is
    // written, and slot 10 lies outside it.
    const qint64 both = insert("extrapol", {{"secpol1", "00000101"}, {"secpol1premie", "7"},
                                            {"secpol6", "00000101"}, {"secpol6premie", "7"},
                                            {"secpol10", "00000101"}, {"secpol10premie", "7"}});
    // Carries a number that no member has, so nothing may change in it.
    const qint64 other = insert("extrapol", {{"secpol2", "00000199"}, {"secpol2premie", "6"}});
    insert("tblpremium", {{"GroupID", "2"}, {"MemberTypeID", "0"}, {"PremPremium", "25"}});

    quorel();

    EXPECT_EQ(premiums(p), "45/45");
    EXPECT_EQ(slotPremium(first, 3), "45");
    EXPECT_EQ(slotPremium(first, 4), "45") << "the member of type 8 in slot 4";
    EXPECT_EQ(slotPremium(second, 3), "45");
    EXPECT_EQ(slotPremium(second, 7), "8") << "slots after the sixth are not looked at";
    EXPECT_EQ(slotPremium(both, 1), "45");
    EXPECT_EQ(slotPremium(both, 6), "45");
    EXPECT_EQ(slotPremium(both, 10), "7");
    EXPECT_EQ(slotPremium(other, 2), "6");
    EXPECT_EQ(tablePremiums(2), "30") << "a type with no member still gets its table premium";
    // The order shows how the run works: it finishes all the slots of one policy, row by row and
    // by slot within a row, before it goes on to the next member. Slot 4 of the first row
    // therefore comes last, as it belongs to the member of type 8. The filter on 45 is on the new
    // value; each %1, %2 or %3 is replaced wherever it occurs.
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', `rowid`, col, oldvalue, newvalue) "
                                   "ORDER BY tranid SEPARATOR '|') AS v FROM adminrunrow WHERE tbl = 'extrapol' "
                                   "AND newvalue = '45'")),
              QStringLiteral("%1:secpol3premie:9:45|%2:secpol3premie:8:45|%3:secpol1premie:7:45|%3:secpol6premie:7:45|"
                             "%1:secpol4premie:9:45")
                  .arg(first)
                  .arg(second)
                  .arg(both));
}

TEST_F(PremiumIncreaseTest, APolicyCarriedByMoreRowsThanOneWriteTakesEveryRowAndLeavesItsNeighbours)
{
    // 250 rows carry the policy, in slot 1 to 6 by turns, each beside a
    // policy the run does not touch in the next slot, whose premium must
    // stay as typed; every third row carries the policy in slot 7 too.
    QStringList typed;
    // Values with characters that are easily damaged when text is written back. They go into the
    // neighbour slots, where a write that rewrote the whole row instead of its own column could
    // spoil them.
    for (const testsupport::CodePageValue& v : testsupport::FileValues())
        if (v.stored.size() <= 20) // the slot premium's width
            typed << v.stored;
    // With too few values left after the width test, the neighbours would hardly differ from row
    // to row.
    ASSERT_GE(typed.size(), 5);
    const qint64 p = member("00000101", 5, "3", "3", {{"ACTIVE", "5"}});
    std::vector<qint64> rows;
    for (int i = 0; i < 250; ++i) {
        // The neighbour is the next slot, and after slot 6 it starts again at 1: for i = 5 the
        // policy is in slot 6 and the neighbour in slot 1. Both stay within the range the run
        // looks at, so only the policy number tells them apart.
        const int slot = 1 + i % 6, neighbour = 1 + (i + 1) % 6;
        std::vector<testsupport::Cell> values = {
            {QStringLiteral("secpol%1").arg(slot), QStringLiteral("00000101")},
            {QStringLiteral("secpol%1premie").arg(slot), QString::number(i)},
            {QStringLiteral("secpol%1").arg(neighbour), QStringLiteral("00000199")},
            {QStringLiteral("secpol%1premie").arg(neighbour), typed[i % typed.size()]}};
        // A seventh slot with the policy's own number, which must keep its 2; i = 0, 3, 6 and so
        // on have it.
        if (i % 3 == 0)
            values.insert(values.end(), {{QStringLiteral("secpol7"), QStringLiteral("00000101")},
                                         {QStringLiteral("secpol7premie"), QStringLiteral("2")}});
        rows.push_back(insertAll("extrapol", values));
    }
    // Inserted last, with the policy in two slots, so its two lines must close the record, slot 2
    // before slot 5.
    const qint64 twice = insert("extrapol", {{"secpol2", "00000101"}, {"secpol2premie", "3"},
                                             {"secpol5", "00000101"}, {"secpol5premie", "4"}});

    quorel();

    EXPECT_EQ(premiums(p), "45/45");
    // Works out the same slots from the row's index as the loop that inserted them; the two
    // formulas have to be changed together. ASSERT ends the test at the first wrong row instead of
    // reporting up to 250 of them.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int slot = 1 + int(i) % 6, neighbour = 1 + (int(i) + 1) % 6;
        ASSERT_EQ(slotPremium(rows[i], slot), "45") << "row " << i;
        ASSERT_EQ(slotPremium(rows[i], neighbour), typed[int(i) % typed.size()]) << "the other policy's slot, row " << i;
        if (i % 3 == 0) {
            ASSERT_EQ(slotPremium(rows[i], 7), "2") << "slot 7, row " << i;
        }
    }
    EXPECT_EQ(slotPremium(twice, 2), "45");
    EXPECT_EQ(slotPremium(twice, 5), "45");
    // Each slot that carries the policy recorded once with its old value, in the order of the rows.
    QStringList expected;
    // The old value is the row's index, which was stored as its premium, so a line recorded for
    // the wrong row or in the wrong order cannot match.
    for (std::size_t i = 0; i < rows.size(); ++i)
        expected << QStringLiteral("%1:secpol%2premie:%3:45").arg(rows[i]).arg(1 + int(i) % 6).arg(i);
    expected << QStringLiteral("%1:secpol2premie:3:45").arg(twice) << QStringLiteral("%1:secpol5premie:4:45").arg(twice);
    // The list has 252 entries of at least 20 characters, so well over 5000 in all. GROUP_CONCAT
    // cuts its result at the server's group_concat_max_len, which has to be larger than that for
    // this comparison to hold.
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', `rowid`, col, oldvalue, newvalue) ORDER BY "
                                   "tranid SEPARATOR '|') AS v FROM adminrunrow WHERE tbl = 'extrapol'")),
              expected.join(QLatin1Char('|')));
}

TEST_F(PremiumIncreaseTest, ARunStartedAgainComputesTheSamePremiumsAndRecordsThemUnchanged)
{
    const qint64 a = member("00000101", 5, "3", "3", {{"ACTIVE", "10"}});
    const qint64 carriers = insert("extrapol", {{"secpol2", "00000101"}, {"secpol2premie", "11"}});
    insert("tblpremium", {{"GroupID", "5"}, {"MemberTypeID", "0"}, {"PremPremium", "35"}});

    quorel();
    // The premium is worked out from the base and the dependants and not from the stored premium,
    // so the second run gives 40 + 10 = 50 again and not a further rise.
    quorel();

    EXPECT_EQ(premiums(a), "50/50");
    EXPECT_EQ(slotPremium(carriers, 2), "50");
    EXPECT_EQ(runs(), "Prem Inc quorel:Finished:2:-|Prem Inc quorel:Finished:2:-");
    // The highest tranid is the later of the two runs.
    const QString second = value("SELECT MAX(tranid) AS v FROM adminrun");
    // The record also takes values that do not change, as 50:50 shows. Its order is the order of
    // the work: the type's table premium, then the member's two columns, then the slots that carry
    // the policy.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS(':', tbl, col, oldvalue, newvalue) ORDER BY tranid "
                    "SEPARATOR '|') AS v FROM adminrunrow WHERE runid = " + second),
              "tblpremium:PremPremium:40:40|lededata:premie:50:50|lededata:initialpayment:50:50|"
              "extrapol:secpol2premie:50:50");
}

TEST_F(PremiumIncreaseTest, ThePausesComeAtEveryNinthOrTwentyNinthCount)
{
    // The numbers are padded to eight digits, 00000101 to 00000120, and the second loop makes
    // 00000201 to 00000230. Twenty and thirty members are enough for two pauses in the first run
    // and one in the second.
    for (int i = 1; i <= 20; ++i)
        member(QStringLiteral("%1").arg(100 + i, 8, 10, QLatin1Char('0')), 5);
    for (int i = 1; i <= 30; ++i)
        member(QStringLiteral("%1").arg(200 + i, 8, 10, QLatin1Char('0')), 17);

    // The clock stands still, so only the pauses let the window repaint;
    // each notes what Edit6 showed: the member counted before the pause's.
    QStringList seen;
    // Sets itself again from inside the call, so that the next pause is noted too. It is a
    // std::function held by name because a lambda cannot refer to itself; the reference capture is
    // good only while the test's locals live, which covers both runs.
    std::function<void()> note = [&] {
        seen << s().Edit6.text();
        desktop.duringRepaint(note);
    };
    desktop.duringRepaint(note);
    const QDateTime start = desktop.fakeClock().now();
    quorel();
    // The count starts at 1, so the 8th member brings it to 9 and the 17th to 18, and there the
    // run pauses before it shows that member. The box still holds the one before: 00000107 with 8
    // and 00000116 with 17.
    EXPECT_EQ(seen.join('|'), "00000107 8|00000116 17") << "with the 8th and the 17th counted member";
    seen.clear();
    vlm();
    // The 28th member brings the count to 29. The next pause would come at 58, which thirty
    // members do not reach.
    EXPECT_EQ(seen.join('|'), "00000227 28") << "with the 28th counted member";
    EXPECT_EQ(desktop.fakeClock().now(), start) << "no work done between pauses: paced to nothing";
    EXPECT_EQ(form.login.Nowlogged, 0);
}

TEST_F(PremiumIncreaseTest, ADependantPremiumNotWholeEndsTheRunWithEverythingBeforeItRecorded)
{
    std::vector<qint64> ids, carriers;
    // Six policies of one type, of which only the fifth has a dependant premium that is no number:
    // four are done before it and one would come after it.
    for (int i = 1; i <= 6; ++i) {
        const QString lidno = QStringLiteral("0000010%1").arg(i);
        ids.push_back(member(lidno, 5, "3", "3", {{"ACTIVE", i == 5 ? "abc" : "10"}}));
        carriers.push_back(insert("extrapol", {{"secpol1", lidno}, {"secpol1premie", "3"}}));
    }
    // Belongs to a type that comes after the failing one, to show that the run ends and does not
    // just leave out the rest of type 5.
    const qint64 later = member("00000201", 8);
    // The id is kept for the printed record, where this row has to be the first line.
    const qint64 table5 = insert("tblpremium", {{"GroupID", "5"}, {"MemberTypeID", "0"}, {"PremPremium", "35"}});
    insert("tblpremium", {{"GroupID", "8"}, {"MemberTypeID", "0"}, {"PremPremium", "35"}});

    quorel();

    EXPECT_EQ(desktop.errors(), QStringList{"'abc' is not a valid integer value"});
    // What was done before the failure stays written, members and slots alike; the run does not
    // take it back.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(premiums(ids[std::size_t(i)]), "50/50") << i;
        EXPECT_EQ(slotPremium(carriers[std::size_t(i)], 1), "50") << i;
    }
    // The failing member keeps its old values too: its sum is worked out before anything of it is
    // written. The sixth is not reached.
    for (std::size_t i : {4u, 5u}) {
        EXPECT_EQ(premiums(ids[i]), "1/1") << i;
        EXPECT_EQ(slotPremium(carriers[i], 1), "3") << i;
    }
    EXPECT_EQ(premiums(later), "1/1");
    // The type's table premium is written before its members, so it is changed although the type
    // was not finished, while that of type 8 is not.
    EXPECT_EQ(tablePremiums(5), "40");
    EXPECT_EQ(tablePremiums(8), "35");
    // Five done: the table premium of type 5 and four members.
    EXPECT_EQ(runs(), "Prem Inc quorel:Failed:5:-");
    EXPECT_EQ(value("SELECT message AS v FROM adminrun"), "member 00000105: 'abc' is not a valid integer value");
    EXPECT_EQ(value("SELECT COUNT(DISTINCT `rowid`) AS v FROM adminrunrow WHERE tbl = 'lededata'"), "4");
    // For each member the record holds premie, initialpayment and one slot: 1 + 4 x 3 = 13.
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM adminrunrow"), "13") << "the table row, and 3 rows for each of 4";
    // The member is shown and counted before its premium is worked out, so the box names the one
    // that failed. Edit8 below moves on only when a member is done and so stands at 4.
    EXPECT_EQ(s().Edit6.text(), "00000105 6");
    EXPECT_EQ(s().Edit8.text(), "4 of 6");

    // The record as the tool prints it, to put the run right by hand.
    const std::optional<qint64> last = admin::LastAdminRun(db(), "Prem Inc quorel");
    ASSERT_TRUE(last);
    // An empty result splits into a single line, so the size check below stops the test before the
    // lines are read by index.
    const QStringList csv = admin::AdminRunCsv(db(), *last).value_or(QString()).split('\n');
    ASSERT_GE(csv.size(), 4);
    EXPECT_EQ(csv[0], "run,kind,state,operator,mac,started,lastbeat,ended,rowsdone,message");
    EXPECT_TRUE(csv[1].startsWith(QStringLiteral("%1,Prem Inc quorel,Failed,Anna,%2,").arg(*last).arg(form.login.mymac)))
        << csv[1].toStdString();
    EXPECT_TRUE(csv[1].endsWith(",5,member 00000105: 'abc' is not a valid integer value")) << csv[1].toStdString();
    EXPECT_EQ(csv[2], "");
    EXPECT_EQ(csv[3], "record,table,rowid,column,old,new");
    EXPECT_TRUE(csv[4].endsWith(QStringLiteral(",tblpremium,%1,PremPremium,35,40").arg(table5))) << csv[4].toStdString();
    EXPECT_TRUE(csv[5].endsWith(QStringLiteral(",lededata,%1,premie,1,50").arg(ids[0]))) << csv[5].toStdString();
    // Two titles, the run's own line and an empty line make 4; then come the 13 records, and the
    // final line break leaves one empty piece after the split.
    EXPECT_EQ(csv.size(), 4 + 13 + 1) << "ends with a line break";
    // An id that no run has gives no text at all, and a kind that never ran gives no id; both
    // differ from an empty record.
    EXPECT_FALSE(admin::AdminRunCsv(db(), *last + 100).has_value());
    EXPECT_FALSE(admin::LastAdminRun(db(), "Prem Inc VLM").has_value());
}

TEST_F(PremiumIncreaseTest, WhileARunGoesNoOtherStartsHereOrOnAnotherWorkstation)
{
    // The eighth member brings the count to 9, so nine members make the run pause once, and that
    // pause is where the other starts are tried.
    for (int i = 1; i <= 9; ++i)
        member(QStringLiteral("%1").arg(100 + i, 8, 10, QLatin1Char('0')), 5, "3", "3", {{"ACTIVE", "5"}});
    member("00000201", 17);
    // A connection of its own stands for the other workstation, so what refuses it must be kept on
    // the server and not in this window.
    data::Connection other(params());
    QStringList refusals;
    desktop.duringRepaint([&] { // the first pause
        // A second click here, and the other run: the window takes no input now.
        s().Button303.click();
        s().Button305.click();
        // Both kinds are started with the same lock, so a run of either kind must refuse both. The
        // text of the refusal names the kind that is running, not the one asked for.
        for (const char* kind : {"Prem Inc quorel", "Prem Inc VLM"})
            refusals << admin::StartAdminRun(other, kind, "Bob", testsupport::kOtherMac,
                                             admin::PremiumIncreaseLock)
                            .refusal;
    });
    quorel();

    // The refusal gives the start time as the server stored it, so the expected text is made from
    // the run's own row.
    const QString since =
        value("SELECT DATE_FORMAT(started, '%d/%m/%Y %H:%i:%s') AS v FROM adminrun WHERE kind = 'Prem Inc quorel'");
    const QString refusal = QStringLiteral("Prem Inc quorel is already running on %1 since %2.").arg(form.login.mymac, since);
    EXPECT_EQ(refusals.join('|'), refusal + '|' + refusal);
    EXPECT_EQ(runs(), "Prem Inc quorel:Finished:9:-") << "one run; each premium changed once";
    // Nine members with two columns each. A second run let in by the clicks would have added lines
    // here, even with the premiums unchanged.
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM adminrunrow WHERE tbl = 'lededata'"), "18");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(DISTINCT premie) AS v FROM lededata WHERE lidtipe = '5'"), "45");

    // Ended, either run may start again; meanwhile another workstation's run refuses this one's.
    const admin::RunStart held = admin::StartAdminRun(other, "Prem Inc VLM", "Bob", testsupport::kOtherMac,
                                                      admin::PremiumIncreaseLock);
    ASSERT_TRUE(held.runId);
    quorel();
    // This is the first message of the whole test: the two clicks made during the pause were
    // dropped without one.
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_TRUE(desktop.messages()[0].text.startsWith(
        QStringLiteral("Prem Inc VLM is already running on %1 since ").arg(testsupport::kOtherMac)));
    // Ending the run frees the lock, and the second run can start here straight away.
    admin::EndAdminRun(other, *held.runId, admin::runstate::Finished, 0);
    vlm();
    EXPECT_EQ(value("SELECT premie AS v FROM lededata WHERE lidno = '00000201'"), "60");
}

TEST_F(PremiumIncreaseTest, TwoWorkstationsStartingEitherRunAtOnceGetOneRun)
{
    for (int round = 0; round < 6; ++round) {
        const int started = testsupport::CountAtOnce(params(), 2, [&](data::Connection& c, int i) {
            // Varies the pairs: rounds 1 and 4 start the same kind twice, and in the other four
            // one side starts the VLM run. Whichever it is, one of the two must be refused.
            const char* kind = (i + round) % 3 == 0 ? "Prem Inc VLM" : "Prem Inc quorel";
            return admin::StartAdminRun(c, kind, "op", QStringLiteral("MAC-%1").arg(i), admin::PremiumIncreaseLock)
                .runId.has_value();
        });
        EXPECT_EQ(started, 1) << "round " << round;
        // Frees the lock for the next round. The row itself stays, so the six rows counted at the
        // end also show that a refused start leaves none.
        exec("UPDATE adminrun SET state = 'Finished', running = NULL");
    }
    EXPECT_EQ(rowCount("adminrun"), 6);
}

/** The exclusion list with a mistyped number. */
class PremiumIncreaseBadListTest : public testsupport::AdminPanelTest
{
protected:
    // The first number is well formed and the second is one digit short, so a single wrong entry
    // must refuse the whole list.
    PremiumIncreaseBadListTest()
        : AdminPanelTest(QStringLiteral("PremiumIncreaseExclusions=00000900, 0000901\n"))
    {
    }
};

TEST_F(PremiumIncreaseBadListTest, AMistypedExclusionRefusesBothRunsBeforeAnythingChanges)
{
    // The member whose number the wrong entry nearly gives. If the entry were merely skipped, this
    // policy would be raised although it was meant to be left out.
    insert("lededata", {{"lidno", "00000901"}, {"lidtipe", "5"}, {"premie", "1"}});
    insert("tblpremium", {{"GroupID", "5"}, {"MemberTypeID", "0"}, {"PremPremium", "35"}});
    const QString message = QStringLiteral("PremiumIncreaseExclusions holds \"0000901\", which is not an 8-digit member "
                                           "number. Nothing was changed; correct edition.ini first.");
    s().Button303.click();
    s().Button305.click();
    // Each run reads the list for itself, so each click brings its own message.
    ASSERT_EQ(desktop.messages().size(), 2u);
    EXPECT_EQ(desktop.messages()[0].text, message);
    EXPECT_EQ(desktop.messages()[1].text, message);
    // The list is checked before the run is registered, so a refusal leaves no row there.
    EXPECT_EQ(rowCount("adminrun"), 0);
    // Each table holds one row, so joining them without a condition gives exactly one line with
    // both starting values.
    EXPECT_EQ(value("SELECT CONCAT(l.premie, '/', t.PremPremium) AS v FROM lededata l, tblpremium t"), "1/35");
}

TEST(PremiumExclusions, OnlyEightDigitMemberNumbersAreTaken)
{
    struct Case
    {
        QStringList items;
        const char* refused; // the item named, or nullptr
    };
    // Eight digits and nothing else will do. "0000090O" ends in the letter O and not in a nought,
    // and "0000 0900" has eight digits but a blank between them.
    const Case cases[] = {
        {{}, nullptr},
        {{"00000900", "12345678"}, nullptr},
        {{"00000900", "1234567"}, "1234567"},
        {{"123456789"}, "123456789"},
        {{"0000090O"}, "0000090O"},
        {{"P0000090"}, "P0000090"},
        {{"F0000009001"}, "F0000009001"},
        {{"0000 0900"}, "0000 0900"},
    };
    for (const Case& c : cases) {
        const admin::PremiumExclusions e = admin::ReadPremiumExclusions(c.items);
        if (!c.refused) {
            EXPECT_FALSE(e.refusal) << c.items.join(',').toStdString();
            EXPECT_EQ(e.members.size(), c.items.size());
        } else {
            // Asserted before the text is read, as the refusal holds a value only when the list
            // was refused.
            ASSERT_TRUE(e.refusal) << c.refused;
            EXPECT_TRUE(e.refusal->contains(QStringLiteral("\"%1\"").arg(QLatin1String(c.refused)))) << c.refused;
            // No member is handed over with a refusal, not even the valid 00000900 that stands
            // before "1234567".
            EXPECT_TRUE(e.members.isEmpty());
        }
    }
}

TEST(PremiumWithDependants, LiveDependantsAboveNoughtAddAndWhatIsNoWholeNumberStopsTheRun)
{
    EXPECT_EQ(admin::PremiumWithDependants(40, {}), 40);
    // Only 10 and 7 add to the 40; the blanks around the 7 do not matter, and an empty entry
    // counts as nothing instead of stopping the run.
    EXPECT_EQ(admin::PremiumWithDependants(40, {"10", "0", "", "-5", " 7 "}), 57);
    // "12.5" and "5abc" begin with a number but must not be taken as 12 or 5. Each stands after a
    // valid 10, so it is the second entry that has to stop the sum.
    for (const char* bad : {"abc", "12.5", "5abc"})
        try {
            admin::PremiumWithDependants(40, {"10", bad});
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            // The same text that a failed run shows and stores, so it has to name the value as it
            // was typed.
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("'%1' is not a valid integer value").arg(bad));
        }
}

} // namespace
