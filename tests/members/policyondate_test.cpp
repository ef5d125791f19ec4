// A policy on a past day rebuilt from its movements: the three paths by
// today's status, the walk to the earliest movement after the day, the
// premiums, dependants and claims each path takes, the status words and
// the plan cover table.

#include "members/policyondate.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using members::OnDatePath;
using members::PastDependant;
using members::PastMovement;
using members::PolicyPast;

// The pickers of the run: from 1 January to 30 June 2020, both at the
// opener's 10:15.
const QDateTime kTo(QDate(2020, 6, 30), QTime(10, 15));

// prev is the plan or status that held until this day, and premium the amount recorded with the
// movement. Move(2020, 8, 1, "3", "150") thus says the policy was on "3" up to 1 August.
PastMovement Move(int year, int month, int day, const char* prev, const char* premium)
{
    return {QDate(year, month, day), QString::fromLatin1(prev), QString::fromLatin1(premium)};
}

/** Today's plan "5" at 250 with 4 dependants stored, 3 claims of which 1 before the cut-off. */
PolicyPast Policy(const char* status, std::initializer_list<PastMovement> plan = {},
                  std::initializer_list<PastMovement> statusMoves = {})
{
    // The values are chosen to tell sources apart: a result of 250 or plan "5" comes from today's
    // policy, and claims of 3 or 1 show which of the two counts a path took.
    PolicyPast p;
    p.status = QString::fromLatin1(status);
    p.plan = QStringLiteral("5");
    p.premium = QStringLiteral("250");
    p.storedDependants = QStringLiteral("4");
    p.planMoves = plan;
    p.statusMoves = statusMoves;
    p.claims = 3;
    p.claimsBefore = 1;
    return p;
}

// Today's status picks the path. "6" and "7" are Ended; a policy in force is Unchanged without
// status movements and Changed with at least one, even if that lies before the day; "5" is Never
// and gives empty texts and no claims.
TEST(PolicyOnDate, each_path_lists_the_status_plan_premium_and_claims_it_gives)
{
    const struct
    {
        const char* what;
        PolicyPast policy;
        OnDatePath path;
        // Compared with inForce. It follows the status on the day and not today's: a policy
        // cancelled in August was still active on 30 June and is listed, while one that went from
        // "6" to "6" is not.
        bool listed;
        // An Ended policy without a status movement after the day gives "0". The other paths fall
        // back on today's status when no later movement tells otherwise.
        const char* status;
        // Taken from the earliest plan movement after the day, otherwise today's plan. With
        // changes in October, August and March the August one decides, so the plan is "1".
        const char* plan;
        // The paths differ most here. Ended takes the later plan movement before the later status
        // movement, so 180 wins over 150. Changed takes the earliest plan movement even from
        // before the day: the plan comes from August but the premium, 170, from March. Without
        // plan movements it takes the earliest status movement, such as 140 from February.
        const char* premium;
        // Unchanged gives all 3 claims, Ended and Changed only the 1 before the cut-off, and Never
        // gives 0.
        int claims;
    } cases[] = {
        {"cancelled before the start, no movement since", Policy("6"), OnDatePath::Ended, false, "0", "5", "250", 1},
        {"cancelled after the day from active", Policy("6", {}, {Move(2020, 8, 1, "3", "150")}), OnDatePath::Ended, true,
         "3", "5", "150", 1},
        {"deceased after the day from suspended, plan changed after it too",
         Policy("7", {Move(2020, 9, 1, "2", "180")}, {Move(2020, 10, 1, "9", "150")}), OnDatePath::Ended, true, "9", "2",
         "180", 1},
        {"cancelled between the days: its last change lies before the day",
         Policy("6", {}, {Move(2020, 3, 1, "3", "150")}), OnDatePath::Ended, false, "0", "5", "250", 1},
        {"cancelled after the day from cancelled", Policy("6", {}, {Move(2020, 8, 1, "6", "150")}), OnDatePath::Ended,
         false, "6", "5", "150", 1},
        {"in force, never changed", Policy("8"), OnDatePath::Unchanged, true, "8", "5", "250", 3},
        {"in force, the earliest of the plan changes after the day decides",
         Policy("3", {Move(2020, 10, 1, "2", "200"), Move(2020, 8, 1, "1", "180"), Move(2020, 3, 1, "4", "170")}),
         OnDatePath::Unchanged, true, "3", "1", "180", 3},
        {"in force, a plan change only before the day", Policy("3", {Move(2020, 3, 1, "4", "170")}),
         OnDatePath::Unchanged, true, "3", "5", "250", 3},
        {"in force, suspended until after the day",
         Policy("3", {Move(2020, 8, 1, "1", "180"), Move(2020, 3, 1, "4", "170")}, {Move(2020, 8, 1, "9", "160")}),
         OnDatePath::Changed, true, "9", "1", "170", 1},
        {"in force, status changes after the start only: the premium of the earliest",
         Policy("3", {}, {Move(2020, 8, 1, "9", "160"), Move(2020, 2, 1, "8", "140")}), OnDatePath::Changed, true, "9",
         "5", "140", 1},
        {"in force, changed only between the days: today's status",
         Policy("9", {}, {Move(2020, 3, 1, "3", "120")}), OnDatePath::Changed, true, "9", "5", "120", 1},
        {"in force, cancelled on the day until after it", Policy("8", {}, {Move(2020, 9, 1, "6", "120")}),
         OnDatePath::Changed, false, "6", "5", "120", 1},
        {"a status other than in force, cancelled or deceased", Policy("5"), OnDatePath::Never, false, "", "", "", 0},
    };
    // Every case runs against the same moment, so a difference between two results comes from the
    // policy alone.
    for (const auto& c : cases) {
        const members::PolicyOnDate on = members::RebuildOnDate(c.policy, kTo);
        EXPECT_EQ(on.path, c.path) << c.what;
        EXPECT_EQ(on.inForce, c.listed) << c.what;
        EXPECT_EQ(on.status, c.status) << c.what;
        EXPECT_EQ(on.plan, c.plan) << c.what;
        EXPECT_EQ(on.premium, c.premium) << c.what;
        EXPECT_EQ(on.claims, c.claims) << c.what;
    }
}

TEST(PolicyOnDate, fully_paid_up_on_the_day_is_in_force_in_every_path)
{
    // One policy for each path: paid up today without movements, active today but paid up until
    // August, and deceased today but paid up until August.
    for (const PolicyPast& p : {Policy("4"), Policy("3", {}, {Move(2020, 8, 1, "4", "0")}),
                                Policy("7", {}, {Move(2020, 8, 1, "4", "0")})}) {
        const members::PolicyOnDate on = members::RebuildOnDate(p, kTo);
        EXPECT_TRUE(on.inForce) << p.status.toStdString();
        // The word is looked up from the rebuilt status. Today's status would give "ACTIVE" for
        // the second policy and no word for the third.
        EXPECT_EQ(members::InForceStatusWord(on.status), "FULLY PAID UP") << p.status.toStdString();
    }
}

// A movement has a day but no time and counts from midnight of that day; it must be strictly later
// than the moment to be taken.
TEST(PolicyOnDate, the_walk_takes_the_earliest_movement_after_the_moment_with_its_day_from_midnight)
{
    // Listed latest first, so the walk cannot stop at the first movement that is later than the
    // moment: that would be the one of December.
    const std::vector<PastMovement> moves = {Move(2020, 12, 1, "8", "3"), Move(2020, 9, 1, "3", "2"),
                                             Move(2020, 6, 30, "9", "1")};
    // 30 June at midnight lies before 10:15 and is passed over, which leaves 1 September as the
    // earliest.
    EXPECT_EQ(members::EarliestAfter(moves, kTo)->prev, "3");
    // At midnight of the picked day a movement of that day is not later either; a moment before it is.
    EXPECT_EQ(members::EarliestAfter(moves, QDateTime(QDate(2020, 6, 30), QTime(0, 0)))->prev, "3");
    // One minute before midnight the movement of 30 June is later after all, and it comes before
    // the one of September.
    EXPECT_EQ(members::EarliestAfter(moves, QDateTime(QDate(2020, 6, 29), QTime(23, 59)))->prev, "9");
    // The last movement falls exactly on the moment, so none is later. The result is then null and
    // has to be tested before prev is read.
    EXPECT_EQ(members::EarliestAfter(moves, QDateTime(QDate(2020, 12, 1), QTime(0, 0))), nullptr);
    EXPECT_EQ(members::EarliestAfter({}, kTo), nullptr);
}

// Two opposite rules: ACTIVE, RE-JOINED and FULLY PAID UP count when their date is before the
// moment, CANCELLED and DECEASED when it is after, since the dependant was still on the policy
// then. SUSPENDED does not count here.
TEST(PolicyOnDate, dependants_count_by_their_status_and_its_date)
{
    // Dates count from midnight, so only a moment at midnight can equal one. The cases with it
    // show that both comparisons are strict.
    const QDateTime midnight(QDate(2020, 6, 30), QTime(0, 0));
    const struct
    {
        const char* status;
        // An invalid date is taken as one long past, so an ACTIVE dependant without a date counts.
        QDate date;
        QDateTime moment;
        bool counted;
    } cases[] = {
        {"CANCELLED", QDate(2020, 7, 5), kTo, true},      {"DECEASED", QDate(2020, 7, 5), kTo, true},
        {"CANCELLED", QDate(2020, 6, 1), kTo, false},     {"ACTIVE", QDate(2020, 6, 1), kTo, true},
        {"RE-JOINED", QDate(2020, 6, 1), kTo, true},      {"FULLY PAID UP", QDate(2020, 6, 1), kTo, true},
        {"ACTIVE", QDate(2020, 7, 5), kTo, false},        {"SUSPENDED", QDate(2020, 6, 1), kTo, false},
        {"ACTIVE", QDate(2020, 6, 30), kTo, true},        // the picked day counts as earlier
        {"CANCELLED", QDate(2020, 6, 30), kTo, false},    //
        {"ACTIVE", QDate(2020, 6, 30), midnight, false},  // exactly the moment: in neither
        {"CANCELLED", QDate(2020, 6, 30), midnight, false}, //
        {"ACTIVE", QDate(), kTo, true},                   // none: 30/12/1899
        {"active", QDate(2020, 6, 1), kTo, false},        // the words as written
    };
    // The message names status, date and moment, because several cases share a status and differ
    // only in the other two.
    for (const auto& c : cases)
        EXPECT_EQ(members::DependantOnPolicyAt({QString::fromLatin1(c.status), c.date}, c.moment), c.counted)
            << c.status << " " << c.date.toString(Qt::ISODate).toStdString() << " at "
            << c.moment.toString(Qt::ISODate).toStdString();

    // Counted in the paths that count; the stored number where the status changed.
    PolicyPast p = Policy("3");
    // On 30 June the first is active already and the second not yet cancelled, so both count; the
    // third becomes active only on 5 July. That makes 2, distinct from the stored 4.
    p.dependants = {{QStringLiteral("ACTIVE"), QDate(2020, 6, 1)}, {QStringLiteral("CANCELLED"), QDate(2020, 7, 5)},
                    {QStringLiteral("ACTIVE"), QDate(2020, 7, 5)}};
    EXPECT_EQ(members::RebuildOnDate(p, kTo).dependants, "2");
    // Cancelled after the day: the Ended path counts the dependants one by one as well.
    p.status = QStringLiteral("6");
    p.statusMoves = {Move(2020, 8, 1, "3", "150")};
    EXPECT_EQ(members::RebuildOnDate(p, kTo).dependants, "2");
    // The status movement of the step before is still there, so an active policy now takes the
    // Changed path, which gives the stored number without looking at the list.
    p.status = QStringLiteral("3");
    EXPECT_EQ(members::RebuildOnDate(p, kTo).dependants, "4");
}

// Codes are compared as text: "03" is not read as 3 and gives no word. The codes of ended policies
// give an empty word too.
TEST(PolicyOnDate, status_words_of_the_codes_in_force)
{
    const std::pair<const char*, const char*> cases[] = {{"3", "ACTIVE"}, {"4", "FULLY PAID UP"}, {"8", "RE-JOINED"},
                                                         {"9", "SUSPENDED"}, {"6", ""},          {"0", ""},
                                                         {"03", ""}};
    for (const auto& [code, word] : cases)
        EXPECT_EQ(members::InForceStatusWord(QString::fromLatin1(code)), word) << code;
}

// The description must match in full, including case, spaces and the kind of dash. The payment
// method matters only as exactly "Pensioners", which lowers the cover of plan A from 6000 to 5000;
// "pensioners" is treated like any other method and gives 6000.
TEST(PolicyOnDate, the_cover_of_a_plan_by_its_description_as_written)
{
    const struct
    {
        // Held as UTF-16 because one description contains an en dash, which the Latin-1 conversion
        // used for the other texts could not carry.
        const char16_t* plan;
        const char* payment;
        // Cover is text, not a number. An unknown plan gives the long row of zeros, so a caller
        // cannot detect it by testing for an empty string.
        const char* cover;
    } cases[] = {
        {u"AA Plan A Economy", "Pensioners", "5000"},
        {u"AA Plan A Economy", "Debit Order", "6000"},
        {u"BB Plan B Luxury", "Pensioners", "10000"},
        {u"BB Plan B Luxury", "Cash", "11000"},
        {u"CC Plan C Pensioner", "Pensioners", "3000"},
        {u"DD Plan D Old Age", "Pensioners", "2000"},
        {u"Express", "Pensioners", "3000"},
        {u"AF Single Economy", "Cash", "6000"},
        {u"GG Plan G Golden", "Pensioners", "11000"},
        {u"IH Plan A Ombrith", "Cash", "5000"},
        {u"Plan F \u2013 Fixed", "Pensioners", "10000"},
        {u"I8 Plan F", "Cash", "10000"},
        {u"Pensioner Single AU", "Cash", "3000"},
        {u"Vintage AU", "Cash", "2000"},
        {u"2B Luxury Plan", "Cash", "8000"},
        {u"C24 Pensioners", "Pensioners", "4000"},
        {u"Plan F - Fixed", "Cash", "000000000000000000000000"}, // a hyphen is another plan
        {u"aa plan a economy", "Cash", "000000000000000000000000"},
        {u"AA Plan A Economy ", "Cash", "000000000000000000000000"},
        {u"17", "Pensioners", "000000000000000000000000"}, // a code without a description
        {u"AA Plan A Economy", "pensioners", "6000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(members::PlanCover(QString::fromUtf16(c.plan), QString::fromLatin1(c.payment)), c.cover)
            << QString::fromUtf16(c.plan).toStdString() << " / " << c.payment;
}

} // namespace
