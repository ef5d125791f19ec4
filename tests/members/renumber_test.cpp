// Moving a member into the F9 series against the real server: the counter
// taken under its lock, the refusals, and every member-keyed row moved but
// the access log.
#include "memberfixture.h"

#include "members/renumber.h"
#include "members/renumberpanel.h"
#include "shell/tform1.h"

namespace {

// Drives the move of a member into the F9 series through the panel's own box and button, against a
// database with one head-office branch row. Its `nextmember` holds the next number to give,
// without the leading F: at 90000000123 the member becomes F90000000123 and the counter goes to
// 90000000124. The panel tests store policies, renumber, then compare the caption with what the
// counter and the tables hold, so a refusal is also checked for leaving them alone. The rule for
// the following number is tested by itself, without a database.
class RenumberTest : public memberstest::MemberFixture
{
protected:
    void SetUp() override
    {
        MemberFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this test
        // the inserts below would still run.
        if (HasFatalFailure())
            return;
        headOffice = insert("branch", {{"branchname", "Head Office"}, {"nextmember", "90000000123"}});
        // F9 numbers are taken only under this database name; the test that needs another name
        // changes it once the panel is open.
        form.login.databasename = QStringLiteral("medrin");
        form.get<ui::MenuItem>("GetF9number1").click();
    }
    members::RenumberPanel& panel() { return *form.RenumberBox; }
    void renumber(const QString& old)
    {
        panel().Edit562.type(old);
        panel().Button372.click();
    }
    QString counter() { return value(QStringLiteral("SELECT nextmember AS v FROM branch WHERE tranid = %1").arg(headOffice)); }
    qint64 headOffice = 0;
};

// The number is a fixed 90000000 followed by a serial that grows in width, so this is not plain
// addition: 900000009 is serial 9 and becomes 9000000010, serial 10, where adding one would give
// 900000010.
TEST(F9Number, FollowsTheSerial)
{
    struct Case
    {
        const char* counter;
        const char* next;
    };
    for (const Case& c : {Case{"900000005", "900000006"}, Case{"90000000123", "90000000124"},
                          Case{"90000000999", "900000001000"}, Case{"900000009", "9000000010"}})
        EXPECT_EQ(members::nextF9Number(c.counter), c.next) << c.counter;
}

TEST_F(RenumberTest, EightDigitsAreRefusedAndTakeNoNumber)
{
    policy("00001001");
    renumber("00001001");
    EXPECT_EQ(panel().Label2023.caption(), "Member number not valid !");
    EXPECT_EQ(panel().Label2023.fontColour(), ui::colour::Red);
    EXPECT_EQ(counter(), "90000000123");
    EXPECT_EQ(rowCount("lededata"), 1);
}

TEST_F(RenumberTest, OutsideTheF9DatabaseNothingIsTakenAndTheOperatorIsTold)
{
    policy("F00000001001");
    form.login.databasename = QStringLiteral("demo"); // the panel forced open
    renumber("F00000001001");
    EXPECT_EQ(panel().Label2023.caption(), "F9 numbers are kept only in the medrin database: nothing was taken.");
    EXPECT_EQ(panel().Label2023.fontColour(), ui::colour::Red);
    EXPECT_EQ(counter(), "90000000123") << "the ordinary member counter is left alone";
    EXPECT_EQ(value("SELECT lidno AS v FROM lededata"), "F00000001001");
}

// The number is taken before the member is looked for, so a miss uses up 123 and leaves the
// counter at 124.
TEST_F(RenumberTest, NoSuchMemberStillMovesTheCounterOn)
{
    renumber("F00000001001");
    EXPECT_EQ(panel().Label2023.caption(), "No Such Member !");
    EXPECT_EQ(counter(), "90000000124");
}

// The counter points at 123, but policies hold 123 and 124. Both are passed over, 125 is given,
// and the counter ends one past the number given, not one past where it began.
TEST_F(RenumberTest, NumberInUseIsSkipped)
{
    policy("F90000000123");
    policy("F90000000124");
    policy("F00000001001");
    renumber("F00000001001");
    EXPECT_EQ(panel().Label2023.caption(), "F90000000125 OK.");
    EXPECT_EQ(panel().Label2023.fontColour(), ui::colour::Green);
    EXPECT_EQ(counter(), "90000000126");
}

TEST_F(RenumberTest, SerialsPastThreeDigitsAreRefusedAndNothingIsTaken)
{
    exec("UPDATE branch SET nextmember = '90000000999'");
    // Holds the last three-digit serial, so the search must go on to 1000 and is refused; the
    // counter then stays at 999.
    policy("F90000000999");
    policy("F00000001001");
    renumber("F00000001001");
    EXPECT_EQ(panel().Label2023.caption(), "No F9 numbers are left: the three-digit serials are used up.");
    EXPECT_EQ(counter(), "90000000999");
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM lededata WHERE lidno = 'F00000001001'"), "1");
}

TEST_F(RenumberTest, EveryMemberKeyedRowMovesButTheAccessLog)
{
    const QString old = "F00000001001", fresh = "F90000000123";
    policy(old);
    dependant(old, "A");
    insert("lidkwit", {{"LIDNO", old}});
    insert("tblcomments", {{"LidNo", old}});
    insert("tbldebitorder", {{"lidno", old}});
    // The old number stands in two columns of this row beside another member's number, and in the
    // next row only in `secpol3`. Each column has to be rewritten by itself, without touching
    // `secpol2`.
    insert("extrapol", {{"mainpol", old}, {"secpol1", old}, {"secpol2", "F00000002002"}});
    insert("extrapol", {{"mainpol", "F00000003003"}, {"secpol3", old}});
    insert("lidbeweeg", {{"LidNo", old}});
    insert("alert", {{"lidno", old}});
    insert("bankfees", {{"lidno", old}});
    insert("accesslog", {{"Member", old}, {"Description", "Before"}});
    renumber(old);
    // The counts below mean nothing if the move was refused, so the test stops here in that case.
    ASSERT_EQ(panel().Label2023.caption(), fresh + " OK.");
    const struct
    {
        const char* table;
        const char* column;
        int rows;
    } moved[] = {{"lededata", "lidno", 1},    {"afhank", "lidno", 1},    {"lidkwit", "LIDNO", 1},
                 {"tblcomments", "LidNo", 1}, {"tbldebitorder", "lidno", 1}, {"extrapol", "mainpol", 1},
                 {"extrapol", "secpol1", 1},  {"extrapol", "secpol3", 1}, {"lidbeweeg", "LidNo", 1},
                 {"alert", "lidno", 1},       {"bankfees", "lidno", 1}};
    for (const auto& m : moved) {
        // The first `arg` fills table and column and leaves %3 open, so the same text serves for
        // the new number and for the old.
        const QString sql = QStringLiteral("SELECT COUNT(*) AS v FROM %1 WHERE %2 = '%3'").arg(m.table, m.column);
        EXPECT_EQ(value(sql.arg(fresh)), QString::number(m.rows)) << m.table << "." << m.column;
        EXPECT_EQ(value(sql.arg(old)), "0") << m.table << "." << m.column;
    }
    EXPECT_EQ(value("SELECT secpol2 AS v FROM extrapol WHERE secpol2 <> ''"), "F00000002002");
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM accesslog WHERE `Member` = 'F00000001001'"), "1");
    EXPECT_EQ(counter(), "90000000124");
}

TEST_F(RenumberTest, CloseHidesThePanel)
{
    EXPECT_TRUE(panel().f9nr.visible());
    panel().Button371.click();
    EXPECT_FALSE(panel().f9nr.visible());
}

} // namespace
