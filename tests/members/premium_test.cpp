// The premium lookup, the recalculation of a policy and the plan preview
// against a small premium table.
#include "members/premium.h"
#include "support/atonce.h"
#include "support/dbfixture.h"

namespace {

using namespace members::premium;

class PremiumTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // Plan 21 is priced differently for organisations 1 and 3; the row of
        // organisation 3 comes first in the table.
        rate("3", "21", "0", "110", "33", "15000");
        rate("1", "21", "0", "100", "30", "12000");
        rate("1", "21", "1", "40", "12", "0");    // spouse
        rate("1", "21", "2", "20", "6", "0");     // child
        rate("1", "17", "2", "15", "5", "0");     // plan 17 has no main-member row
        rate("1", "19", "0", "80", "24", "8000", "18", "65"); // an age band, which no lookup uses
    }
    void rate(const char* org, const char* plan, const char* type, const char* premium, const char* insurer,
              const char* cover, const char* ageFrom = "0", const char* ageTo = "0")
    {
        insert("tblpremium", {{"OrgID", org}, {"GroupID", plan}, {"MemberTypeID", type}, {"PremAgeFrom", ageFrom},
                              {"PremAgeTo", ageTo}, {"PremPremium", premium}, {"InsurerContr", insurer},
                              {"CoverAmount", cover}, {"PremActiveAfterNoM", "6"}});
    }
    qint64 policy(const char* lidno, const char* org, const char* plan)
    {
        return insert("lededata", {{"lidno", lidno}, {"orgid", org}, {"lidtipe", plan}, {"status", "3"},
                                   {"premie", "1"}, {"initialpayment", "1"}, {"mndagter", "99"}});
    }
    qint64 dependant(const char* lidno, const char* relation, const char* status, const char* premie = "7")
    {
        return insert("afhank", {{"lidno", lidno}, {"verwskap", relation}, {"status", status},
                                 {"premie", premie}, {"insurercontr", "2"}});
    }
    QString column(const char* table, qint64 id, const char* col)
    {
        data::Query q(db(), QStringLiteral("SELECT %1 FROM %2 WHERE tranid = :id").arg(col, table));
        q.bind("id", id);
        q.open();
        return q.field(col).asString();
    }
};

struct LookupCase
{
    std::optional<int> org;
    int plan;
    int type;
    bool found;
    int premium;
    const char* insurer;
    int cover;
};

TEST_F(PremiumTest, LookupByOrganisationPlanAndMemberType)
{
    const LookupCase cases[] = {
        {1, 21, 0, true, 100, "30", 12000},
        {3, 21, 0, true, 110, "33", 15000},
        {std::nullopt, 21, 0, true, 110, "33", 15000}, // without organisation: the first row of plan and type
        {1, 21, 2, true, 20, "6", 0},
        {1, 21, 5, false, 0, "0", 0},                  // no row for a parent
        {1, 17, 0, false, 0, "0", 0},
        {2, 21, 0, false, 0, "0", 0},
        {1, 19, 0, true, 80, "24", 8000},              // the age band plays no part
    };
    for (const LookupCase& c : cases) {
        const TableRate r = lookup(db(), c.org, c.plan, c.type);
        EXPECT_EQ(r.found, c.found) << c.plan << "/" << c.type;
        EXPECT_EQ(r.premium, c.premium) << c.plan << "/" << c.type;
        EXPECT_EQ(r.insurerShare, QString::fromLatin1(c.insurer)) << c.plan << "/" << c.type;
        EXPECT_EQ(r.coverAmount, c.cover) << c.plan << "/" << c.type;
    }
}

TEST_F(PremiumTest, RecalculationPricesThePolicyAndItsCountedDependants)
{
    const qint64 id = policy("00001234", "1", "21");
    const qint64 spouse = dependant("00001234", "1", "ACTIVE");
    const qint64 child = dependant("00001234", "2", "RE-JOINED");
    const qint64 cancelled = dependant("00001234", "2", "CANCELLED", "55");
    const qint64 parent = dependant("00001234", "5", "ACTIVE"); // no row for the plan: 0
    const qint64 other = dependant("00009999", "1", "ACTIVE");

    const Recalculation r = recalculatePolicy(db(), id, "00001234", 1, 21, "Cash", "1000");
    EXPECT_EQ(r.mainPremium, 110); // 100 + 10 grocery
    EXPECT_EQ(r.coverAmount, 12000);
    EXPECT_EQ(r.totals.premium, 110 + 40 + 20 + 0);
    EXPECT_EQ(r.totals.insurerShare, 30 + 12 + 6 + 0);

    EXPECT_EQ(column("lededata", id, "premie"), "110");
    EXPECT_EQ(column("lededata", id, "initialpayment"), "170");
    EXPECT_EQ(column("lededata", id, "insurercontr"), "30");
    EXPECT_EQ(column("lededata", id, "coveramount"), "12000");
    EXPECT_EQ(column("lededata", id, "mndagter"), "99"); // only a status change writes it
    EXPECT_EQ(column("afhank", spouse, "premie"), "40");
    EXPECT_EQ(column("afhank", child, "premie"), "20");
    EXPECT_EQ(column("afhank", child, "insurercontr"), "6");
    EXPECT_EQ(column("afhank", cancelled, "premie"), "55"); // keeps what it holds
    EXPECT_EQ(column("afhank", parent, "premie"), "0");
    EXPECT_EQ(column("afhank", parent, "insurercontr"), "0");
    EXPECT_EQ(column("afhank", other, "premie"), "7");
}

TEST_F(PremiumTest, PensionerOnAPlanWithoutMainRowGetsTheFixedPriceAndNoCover)
{
    const qint64 id = policy("00005555", "1", "17");
    const qint64 child = dependant("00005555", "2", "ACTIVE");
    const Recalculation r = recalculatePolicy(db(), id, "00005555", 1, 17, "Pensioners", "");
    EXPECT_EQ(r.mainPremium, 50);
    EXPECT_EQ(r.mainInsurerShare, "0");
    EXPECT_EQ(r.coverAmount, 0);
    EXPECT_EQ(r.totals.premium, 65); // the child's table premium, no pensioner price for dependants
    EXPECT_EQ(column("lededata", id, "insurercontr"), "0");
    EXPECT_EQ(column("afhank", child, "premie"), "15");
}

TEST_F(PremiumTest, PlanPreviewUsesTheMembersOrganisation)
{
    EXPECT_EQ(planPreview(db(), 1, 21), std::optional<int>(100));
    EXPECT_EQ(planPreview(db(), 3, 21), std::optional<int>(110));
    EXPECT_EQ(planPreview(db(), 1, 17), std::nullopt);
    EXPECT_EQ(rowCount("lededata"), 0);
}


// A dependant added at another desk while the details save recalculates the
// policy: the add holds the policy's row and raises its total from what is
// stored, as the dependants panel does; the total the two leave is the main
// member's premium and every dependant's, whichever ran first.
TEST_F(PremiumTest, ADependantAddedDuringTheRecalculationStaysInTheTotal)
{
    constexpr int Rounds = 50;
    int wrong = 0;
    for (int round = 0; round < Rounds; ++round) {
        const QString lidno = QString::number(30000001 + round);
        const QByteArray l = lidno.toLatin1();
        const qint64 id = policy(l.constData(), "1", "21");
        dependant(l.constData(), "2", "ACTIVE");
        testsupport::CountAtOnce(params(), 2, [&](data::Connection& c, int desk) {
            if (desk == 0) {
                recalculatePolicy(c, id, lidno, 1, 21, "Cash", "");
                return true;
            }
            data::RunRefusedAgain(c, [&] {
                data::Transaction t(c);
                data::Query held(c, "SELECT initialpayment FROM lededata WHERE tranid = :id FOR UPDATE");
                held.bind("id", id).open();
                const int before = held.field("initialpayment").asInt();
                held.close();
                data::Query ins(c, "INSERT INTO afhank (lidno, sur, ini, verwskap, status, premie, insurercontr) "
                                   "VALUES (:l, 'O''Brien-Nkosi', 'Zoë \"Zee\"', '1', 'ACTIVE', '40', '12')");
                ins.bind("l", lidno).execSql();
                data::Query up(c, "UPDATE lededata SET initialpayment = :t WHERE tranid = :id");
                up.bind("t", QString::number(before + 40)).bind("id", id).execSql();
                t.commit();
            });
            return true;
        });
        if (column("lededata", id, "initialpayment") != "160")
            ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "rounds of " << Rounds << " whose total lost the dependant added meanwhile";
}

} // namespace
