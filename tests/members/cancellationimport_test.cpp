/*
 * Runs cancellation files through the import panel and compares the result file with the rows
 * changed in lededata, afhank and lidbeweeg. An input line holds a member number, a cancel code, a
 * status word and a date, and gets one line in the result file, good or bad. run() writes the
 * input, opens the panel, types the path and clicks Button686, then reads the result through
 * result(). The result's name comes from the fake clock, and the button stays disabled after a
 * run, so a second run in one test has to move the clock and enable the button.
 */
#include "memberfixture.h"

#include "members/cancellationimport.h"

#include <QDir>
#include <QFile>

namespace {

// The cancellation file imported through its panel on the member screen,
// opened from the menu; the run starts at 09:00:00 on the fake clock.
class CancellationImportTest : public memberstest::MemberFixture
{
protected:
    members::CancellationImport& panel() { return *form.CancelFile; }

    void openPanel()
    {
        form.get<ui::MenuItem>("CancelFile1").click();
        ASSERT_TRUE(screen().Panel203.visible());
    }
    /** Writes the input file and runs the import on it; returns the result file's lines (line ends kept). */
    QStringList run(const QStringList& lines)
    {
        // The folder c/ under the fixture's local path stands for drive c:, so this is the file
        // that the panel finds under the typed path.
        writeFile(QStringLiteral("c/imports/cancel.txt"), lines);
        openPanel();
        panel().Edit824.type(QStringLiteral("c:\\imports\\cancel.txt"));
        panel().Button686.click();
        // Hour, minute and second are written without leading zeros: 09:00:00 gives 9_0_0.
        return result(QStringLiteral("can-imp-9_0_0.csv"));
    }
    QStringList result(const QString& name)
    {
        QFile f(local(QStringLiteral("c/reports/") + name));
        // The marker text keeps a missing result file apart from an empty one when a comparison
        // fails.
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("(no result file)")};
        QStringList out;
        // Splitting at the line feed leaves the carriage return on each line, which is why the
        // expected lines end in " \r". The empty piece after the last line feed is dropped.
        for (const QByteArray& l : f.readAll().split('\n'))
            if (!l.isEmpty())
                out << QString::fromLatin1(l);
        return out;
    }
    QString dependantColumns(qint64 id)
    {
        // CONCAT gives NULL as soon as one part is NULL, so a missing date is turned into "-"
        // first.
        return value(QStringLiteral("SELECT CONCAT(status, '|', IFNULL(statusdate, '-')) AS v FROM afhank WHERE tranid = %1")
                         .arg(id));
    }
    QString policyColumns(qint64 id)
    {
        return value(QStringLiteral("SELECT CONCAT(status, '|', cancode, '|', IFNULL(datadr, '-')) AS v FROM lededata "
                                    "WHERE tranid = %1")
                         .arg(id));
    }
    QStringList movements()
    {
        // Some of these column names are also SQL words, hence the back quotes. Reading by tranid
        // gives the movements in the order they were written.
        data::Query q(db(), "SELECT LidBeweegKode, LidNo, `now`, prev, `blank`, BeweegDatum, `user`, currprem, currdep "
                            "FROM lidbeweeg ORDER BY tranid");
        q.open();
        QStringList out;
        for (data::Query& r : q.rows()) {
            QStringList cells;
            for (const char* c : {"LidBeweegKode", "LidNo", "now", "prev", "blank", "BeweegDatum", "user", "currprem",
                                  "currdep"})
                cells << r.field(c).asString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(CancellationImportTest, TheExampleLineCancelsThePolicyAndItsCoveredDependants)
{
    const qint64 p = policy("00001234", {{"lidtipe", "5"}});
    const qint64 a = dependant("00001234", "A");
    // The mixed case matters: "Re-Joined" counts as in force and is cancelled, while a suspended
    // dependant is left with its own status and date.
    const qint64 b = dependant("00001234", "B", {{"status", "Re-Joined"}});
    const qint64 s = dependant("00001234", "S", {{"status", "SUSPENDED"}, {"statusdate", QDate(2015, 1, 1)}});
    lookUp("00001234");

    // The number is padded with zeros to eight digits before the lookup, so 1234 finds 00001234.
    // CANCELLED moves the policy from status 3 to 6.
    EXPECT_EQ(run({"1234,A7,CANCELLED,2016/03/01"}),
              QStringList{"00001234, cancelled dependants : 2, Cancel code : A7, Pol Cancel : 6, Pol moved 3 6, "
                          "Move log access \r"});
    EXPECT_EQ(policyColumns(p), "6|A7|2016-03-01");
    EXPECT_EQ(dependantColumns(a), "CANCELLED|2016-03-01");
    EXPECT_EQ(dependantColumns(b), "CANCELLED|2016-03-01");
    EXPECT_EQ(dependantColumns(s), "SUSPENDED|2015-01-01");
    // Movement code 3 carries the new status 6, the old status 3, the plan 5 and the date from the
    // file. The last cell, 2, is the number of dependants cancelled with the policy.
    EXPECT_EQ(movements(), QStringList{"3|00001234|6|3|5|01/03/2016|ann|150|2"});
    EXPECT_EQ(value("SELECT CONCAT(Member, '|', Description) AS v FROM accesslog WHERE Description LIKE 'Member details%'"),
              "00001234|Member details updated.");
    EXPECT_EQ(panel().Label2980.caption(), "Done ...");
    EXPECT_EQ(panel().Label2980.fontColour(), ui::colour::Green);
    // One run per start of the program: reopening the panel leaves "Start" disabled.
    EXPECT_FALSE(panel().Button686.enabled());
    // Opening the panel again resets the caption and empties the path, but does not enable the
    // button.
    openPanel();
    EXPECT_EQ(panel().Label2980.caption(), "Select file to start ...");
    EXPECT_TRUE(panel().Edit824.text().isEmpty());
    EXPECT_FALSE(panel().Button686.enabled());
}

TEST_F(CancellationImportTest, EachKindOfLineGetsItsResultAndOnlyGoodLinesChangeRows)
{
    policy("00000001");
    const qint64 deceased = policy("00000002", {{"status", "7"}});
    const qint64 dead = dependant("00000002", "D", {{"status", "DECEASED"}});
    const qint64 covered = dependant("00000002", "R", {{"status", "RE-JOINED"}});
    const qint64 single = policy("00000003");
    const qint64 badDate = policy("00000004");
    const qint64 kept = dependant("00000004", "K");
    // This policy exists, so its line passes the lookup and fails on the status word instead.
    policy("123456789");

    const QStringList lines = run({
        "00000001 , cancell code, CANCELLED , 2016/01/01", // the panel's own hint line
        "2,B1,cancelled,2016/02/01",                       // a deceased policy becomes cancelled
        "3,C1,deceased,2016/02/02",                        // lower case; no dependants
        "4,D1,CANCELLED,2016/2/3",                         // no yyyy/mm/dd date
        "4,D1,CANCELLED,2016/02/30",                       // no such day
        "99,E1,CANCELLED,2016/02/01",                      // no such member
        "123456789,F1,RETIRED,2016/02/01",                 // neither word; the long number stays as it is
        "00000001,x,CANCELLED",                            // two commas
        "5,A,CANCELLED,1",                                 // 15 characters
        "",
    });
    // The results stand in the order of the input. A short line is reported as such even when it
    // has its three commas, and an empty line gives the number 00000000, nothing padded to eight
    // digits. The line with two commas is long enough at 20 characters, so it fails on its fields.
    EXPECT_EQ(lines, (QStringList{
                         "00000001, cancelled dependants : 0, Cancel code : cancell code, Pol Cancel : 6, "
                         "Pol moved 3 6, Move log access \r",
                         "00000002, cancelled dependants : 1, Cancel code : B1, Pol Cancel : 6, Pol moved 7 6, "
                         "Move log access \r",
                         "00000003, cancelled dependants : 0, Cancel code : C1, Pol Cancel : 7, Pol moved 3 7, "
                         "Move log access \r",
                         "00000004, Date fail \r",
                         "00000004, Date fail \r",
                         "00000099, Member not found \r",
                         "123456789, Status fail \r",
                         "00000001, Fields missing \r",
                         "00000005, Line too short \r",
                         "00000000, Line too short \r",
                     }));
    // The deceased dependant is neither counted nor changed; the rejoined one accounts for the 1
    // in the policy's result line.
    EXPECT_EQ(dependantColumns(dead), "DECEASED|-");
    EXPECT_EQ(dependantColumns(covered), "CANCELLED|2016-02-01");
    EXPECT_EQ(policyColumns(deceased), "6|B1|2016-02-01");
    EXPECT_EQ(policyColumns(single), "7|C1|2016-02-02");
    // A bad date changes nothing, the dependants included.
    EXPECT_EQ(policyColumns(badDate), "3||2015-02-01");
    EXPECT_EQ(dependantColumns(kept), "ACTIVE|-");
    // Three good lines give three movements. The plan cell is empty because these policies were
    // made without one, and the second movement shows 7 as the old status.
    EXPECT_EQ(movements(), (QStringList{"3|00000001|6|3||01/01/2016|ann|150|0", "3|00000002|6|7||01/02/2016|ann|150|1",
                                        "3|00000003|7|3||02/02/2016|ann|150|0"}));
}

TEST_F(CancellationImportTest, TheSameFileTwiceFailsEveryLineTheSecondTime)
{
    const qint64 p = policy("00001234");
    const qint64 q = policy("00001235");
    const qint64 d = dependant("00001234", "A");
    const QStringList first = run({"1234,A7,CANCELLED,2016/03/01", "00001235,A8,DECEASED,2016/04/01"});
    ASSERT_EQ(first.size(), 2);
    EXPECT_TRUE(first[1].startsWith("00001235, cancelled dependants : 0, Cancel code : A8, Pol Cancel : 7"));
    // The dependant is put back in force so that the second run has something it could wrongly
    // cancel.
    exec("UPDATE afhank SET status = 'ACTIVE'");

    // The next start of the program, a second later.
    desktop.fakeClock().advanceSeconds(1);
    // The path is still in the box, since the panel was not opened again; enabling the button is
    // enough to start.
    panel().Button686.setEnabled(true);
    panel().Button686.click();
    // Both policies already have the status their line asks for, 6 and 7, and that fails the line.
    // A deceased policy can still become cancelled, as the test above shows.
    EXPECT_EQ(result("can-imp-9_0_1.csv"), (QStringList{"00001234, Status fail \r", "00001235, Status fail \r"}));
    EXPECT_EQ(policyColumns(p), "6|A7|2016-03-01");
    EXPECT_EQ(policyColumns(q), "7|A8|2016-04-01");
    // ACTIVE with the date of the first run: a failed line leaves the dependants alone as well.
    EXPECT_EQ(dependantColumns(d), "ACTIVE|2016-03-01");
    EXPECT_EQ(movements().size(), 2);
}

TEST_F(CancellationImportTest, TheFileIsChosenInTheDialogAndAMissingFileDoesNothing)
{
    openPanel();
    EXPECT_EQ(panel().Label2980.caption(), "Select file to start ...");
    writeFile(QStringLiteral("c/imports/list.txt"), {"1234,A7,CANCELLED,2016/03/01"});
    desktop.chooseFile(local(QStringLiteral("c/imports/list.txt")));
    panel().Button688.click();
    EXPECT_EQ(panel().Edit824.text(), "c:\\imports\\list.txt");
    // No file stands for a dialog that was cancelled; the path chosen before must survive it.
    desktop.chooseFile(std::nullopt);
    panel().Button688.click();
    EXPECT_EQ(panel().Edit824.text(), "c:\\imports\\list.txt");

    panel().Edit824.setText(QStringLiteral("c:\\imports\\none.txt"));
    panel().Button686.click();
    // A missing file does not use up the one run, so the operator can correct the path and start
    // again.
    EXPECT_TRUE(panel().Button686.enabled());
    EXPECT_EQ(panel().Label2980.caption(), "Select file to start ...");
    EXPECT_FALSE(QDir(local(QStringLiteral("c/reports"))).exists(QStringLiteral("can-imp-9_0_0.csv")));

    // Without right 148 the handlers do nothing.
    panel().Button687.click();
    // The panel was closed just before, so finding it hidden below shows that the handler did not
    // open it.
    withoutRights({148});
    panel().CancelFile1Click();
    EXPECT_FALSE(screen().Panel203.visible());
}

} // namespace
