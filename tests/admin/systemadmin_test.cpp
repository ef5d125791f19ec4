// The System Admin panel against the real server: its guard, the small
// tools (Cashier Role, Update Body Year, the manual upload) and the run
// frame they share: one workstation at a time per kind, stale runs, the
// record of changed rows, a failure part way, stamped report files and the
// progress repainted on the fake clock.
#include "admin/adminrun.h"
#include "admin/settingsscreen.h"
#include "admin/systemadminscreen.h"
#include "data/query.h"
#include "adminpanelfixture.h"
#include "support/atonce.h"
#include "support/calcreadback.h"
#include "ui/ui.h"

#include <QFile>

#include <memory>

#include <gtest/gtest.h>

namespace {

using admin::AdminRun;

// Drives the panel by filling its edit boxes and clicking its buttons, or starts runs directly,
// then reads the outcome back from the database, the desktop's message lists and the fake clock.
// The helpers here set up rows and files and play the operator's input. Tests compare two texts:
// runs() gives one entry per run as kind:state:count:running, with a dash where running is null,
// and records() gives one entry per changed column as table:row:column:old:new. The count is of
// committed changes, not of record rows, so a body whose tag and key both change counts once.
class SystemAdminTest : public testsupport::AdminPanelTest
{
protected:
    // Gives the whole table as one text in tranid order, for example K100:K100|K101:- for a keyed
    // and an unkeyed body. The IFNULL is needed because CONCAT_WS skips a null argument: without
    // it the second entry would read K101, with no sign that the key is missing.
    QString tags()
    {
        return value("SELECT GROUP_CONCAT(CONCAT_WS(':', bodytag, IFNULL(tagkey, '-')) ORDER BY tranid "
                     "SEPARATOR '|') AS v FROM body");
    }
    // Returns the new row's id, which tests use as an end of a range and as the row number
    // expected in the records. With keyed false the key column is left out of the insert, and
    // tags() then shows a dash for it.
    qint64 body(const QString& tag, bool keyed = true)
    {
        return keyed ? insert("body", {{"bodytag", tag}, {"tagkey", tag}}) : insert("body", {{"bodytag", tag}});
    }
    // The texts go in as given, so a test can also pass a word or nothing where a number belongs.
    void bodyYear(const QString& from, const QString& to, const QString& suffix)
    {
        s().Edit420.setText(from);
        s().Edit421.setText(to);
        s().Edit422.setText(suffix);
        s().Button216.click();
    }
    /** A file of the drive root as the operator types its path. */
    QString manualFile(const QString& name, const QByteArray& bytes)
    {
        writeFile(QStringLiteral("c/temp1/") + name, {});
        // Truncate drops whatever the file held, so it ends up with exactly the given bytes. The
        // file object closes, and so flushes, when the method returns, before a caller can hand
        // the returned path to the upload.
        QFile f(local(QStringLiteral("c/temp1/") + name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return QStringLiteral("c:\\temp1\\") + name;
    }
    void upload(const QString& topic, const QString& file, const QString& version)
    {
        s().Edit847.setText(topic);
        s().Edit853.setText(file);
        s().Edit854.setText(version);
        s().Button721.click();
    }
    /**
     * Waits, in the server, until no session holds the run lock of the kind:
     * a connection closed by the client is let go by the server a moment
     * later, and what it held goes only then.
     */
    void waitForRunLockFree(const QString& kind)
    {
        // Named locks are shared by the whole server, so the database name is hashed in with the
        // kind to keep two databases apart. The hash also fixes the length: 13 characters of
        // prefix and 32 of MD5 stay under the server's limit of 64. The wait means something only
        // while this is the very name a run locks.
        const QString name = QStringLiteral("CONCAT('brannock-run-', MD5(CONCAT(DATABASE(), '/', :kind)))");
        // GET_LOCK blocks in the server for up to 60 seconds and gives 1 once the lock is ours, so
        // no polling is needed. A failed ASSERT here leaves this helper but not the test that
        // called it.
        data::Query take(db(), QStringLiteral("SELECT GET_LOCK(%1, 60) AS taken").arg(name));
        take.bind("kind", kind).open();
        ASSERT_EQ(take.field("taken").asInt(), 1) << "the closed connection's run lock was never let go";
        // A named lock belongs to the session that took it, so it must be given back on the same
        // connection. Kept, it would shut other sessions out of this kind.
        data::Query release(db(), QStringLiteral("SELECT RELEASE_LOCK(%1) AS released").arg(name));
        release.bind("kind", kind).open();
    }
    // Tests vary just the operator and the time; the member number and the amount are fixed
    // filler.
    qint64 receipt(const QString& op, const QDateTime& at)
    {
        return insert("lidkwit", {{"LIDNO", "00000777"}, {"DATUM", at}, {"Operator", op}, {"BEDRAG", "65"}});
    }
};

TEST_F(SystemAdminTest, ThePanelHoldsItsCatalogueAndOpensWithEmptyProgressBoxes)
{
    int onPanel = 0;
    for (const admin::AdminCatalogueRow& r : admin::AdminCatalogue()) {
        ui::Control* c = form.findControl(QString::fromLatin1(r.name));
        ASSERT_NE(c, nullptr) << r.name;
        const ui::Control* p = c;
        // The climb stops at the panel or at null above the topmost parent, so the comparison
        // after it adds 1 for a control at any depth inside the panel and 0 for one elsewhere on
        // the form.
        while (p && p != &s().Sysadmin)
            p = p->parent();
        onPanel += p == &s().Sysadmin;
    }
    EXPECT_EQ(admin::AdminCatalogue().size(), 63u);
    // Together with the size check this means that no catalogued control lies outside the panel.
    EXPECT_EQ(onPanel, 63);
    EXPECT_FALSE(form.get<ui::DateTimePicker>("Date1").visible());
    EXPECT_EQ(form.get<ui::ComboBox>("ComboBox64").items(), QStringList({"Pension", "Provident"}));

    // The boxes are filled and the panel hidden first, so that empty boxes and a visible panel can
    // come only from the opening itself.
    for (ui::Edit* e : {&s().Edit6, &s().Edit7, &s().Edit8})
        e->setText("left from a run");
    form.Settings->Edit137.setText("123");
    s().Sysadmin.hide();
    s().SystemAdmin1Click();
    EXPECT_TRUE(s().Sysadmin.visible());
    EXPECT_EQ(form.topPanel(), &s().Sysadmin);
    // The joined text is empty only if all three boxes are.
    EXPECT_EQ(s().Edit6.text() + s().Edit7.text() + s().Edit8.text(), "");
    EXPECT_EQ(form.Settings->Edit137.text(), "") << "the Receipt Utils screen is reset as its opening does";

    s().Button373.click();
    EXPECT_EQ(s().Edit6.text(), "16711680");
    s().CloseAdmin.click();
    EXPECT_FALSE(s().Sysadmin.visible());
}

// Calls the handlers directly instead of clicking, with the panel shown by force, so each
// handler's own guard is tried and not just the one at the opening. A receipt of today, a body and
// a readable file are set up beforehand; without them an unchanged table would say nothing about
// the guard.
TEST_F(SystemAdminTest, AnOperatorOutsideTheListWhoReachesAHandlerChangesNothing)
{
    const QDateTime today(QDate(2017, 3, 5), QTime(8, 0));
    insert("users", {{"Name", "Thandi"}, {"Code", "thandi"}, {"Branch", "Korvash"}});
    receipt("Thandi", today);
    body("T1");
    const QString file = manualFile("m.pdf", "%PDF-1.4 manual");
    form.Login->UsersName1.setText(QStringLiteral("carol"));

    s().Sysadmin.hide();
    s().SystemAdmin1Click();
    EXPECT_FALSE(s().Sysadmin.visible());
    s().Sysadmin.show();
    s().CheckCashierClick();
    s().Edit420.setText("1");
    s().Edit421.setText("9");
    s().Edit422.setText("/17");
    s().Button216Click();
    s().Edit847.setText("Members");
    s().Edit853.setText(file);
    s().Button721Click();
    s().Button373Click();
    s().CloseAdminClick();

    // The panel still shows because the close handler is guarded as well.
    EXPECT_TRUE(s().Sysadmin.visible());
    EXPECT_EQ(s().Edit6.text(), "");
    EXPECT_EQ(value("SELECT role1 AS v FROM users WHERE Name = 'Thandi'"), "");
    EXPECT_EQ(tags(), "T1:T1");
    EXPECT_EQ(rowCount("usermanual"), 0);
    // The guard comes before a run is started, so a turned-away operator leaves no row here, and
    // no message either.
    EXPECT_EQ(rowCount("adminrun"), 0);
    EXPECT_TRUE(desktop.messages().empty());

    // The list holds login names, compared without regard to case.
    form.Login->UsersName1.setText(QStringLiteral("BOB"));
    // The handler that did nothing for the first operator now fills the box, which shows that the
    // empty Edit6 above was the guard's doing.
    s().Button373Click();
    EXPECT_EQ(s().Edit6.text(), "16711680");
}

TEST_F(SystemAdminTest, AnOperatorListedByHerLoginNameOpensThePanelAndRunsByHerNameNothing)
{
    const QDateTime morning(QDate(2017, 3, 5), QTime(8, 30));
    insert("users", {{"Name", "Thandi Mokoena"}, {"Code", "tmokoena"}, {"Branch", "Korvash"}, {"role1", "Clerk"}});
    receipt("Thandi Mokoena", morning);
    // The test proves something only while the two names differ; if they were equal, listing one
    // would list the other.
    ASSERT_NE(form.login.UserName.toLower(), form.loginName().toLower());

    // Her name in the list is not her login name.
    settings = platform::EditionSettings::parse(QStringLiteral("AdminOperators=Bob, %1\n").arg(form.login.UserName));
    // The new settings count from the next click on, with the same form and the same login.
    s().Sysadmin.hide();
    s().SystemAdmin1Click();
    EXPECT_FALSE(s().Sysadmin.visible());
    // Called past the hidden panel: a user name in the list must not let the handler through
    // either.
    s().CheckCashierClick();
    EXPECT_EQ(rowCount("adminrun"), 0);
    EXPECT_EQ(value("SELECT role1 AS v FROM users WHERE `Code` = 'tmokoena'"), "Clerk");

    // Upper case again shows that the list is compared without regard to case.
    settings = platform::EditionSettings::parse(QStringLiteral("AdminOperators=Bob, %1\n").arg(testsupport::kAdminLogin.toUpper()));
    s().SystemAdmin1Click();
    ASSERT_TRUE(s().Sysadmin.showing());
    s().CheckCashier.click();
    EXPECT_EQ(runs(), "Cashier Role:Finished:1:-");
    EXPECT_EQ(value("SELECT role1 AS v FROM users WHERE `Code` = 'tmokoena'"), "Cashier");
    EXPECT_TRUE(desktop.messages().empty());
}

// Among the users one qualifies, one works at another branch, one has no receipt that counts as
// today's and one already has the role. Just the first may change.
TEST_F(SystemAdminTest, CashierRoleGoesToTodaysCashiersAtTheFiveBranches)
{
    const QDateTime morning(QDate(2017, 3, 5), QTime(8, 30));
    const qint64 thandi = insert("users", {{"Name", "Thandi"}, {"Code", "t1"}, {"Branch", "Korvash"}, {"role1", "Clerk"}});
    insert("users", {{"Name", "Bongani"}, {"Code", "b"}, {"Branch", "Head Office"}, {"role1", "Clerk"}});
    insert("users", {{"Name", "Pieter"}, {"Code", "p"}, {"Branch", "Dravell"}, {"role1", ""}});
    insert("users", {{"Name", "Mary"}, {"Code", "m"}, {"Branch", "Saltrey"}, {"role1", "Cashier"}});
    // Five receipts of one user, three in one spelling and two in the other. The operator is
    // matched to the user without regard to case, and the repeats still give a single change.
    for (int i = 0; i < 5; ++i)
        receipt(i % 2 ? "thandi" : "Thandi", morning.addSecs(60 * i));
    receipt("Bongani", morning);
    receipt("Mary", morning);
    receipt("Pieter", QDateTime(QDate(2017, 3, 4), QTime(16, 0))); // yesterday: not read
    receipt("Pieter", QDateTime(QDate(2017, 3, 5), QTime(0, 0)));  // midnight itself is not later than today

    s().CheckCashier.click();

    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(Name, '=', role1) ORDER BY tranid) AS v FROM users"),
              "Thandi=Cashier,Bongani=Clerk,Pieter=,Mary=Cashier");
    // The user who already was a cashier is not recorded, since nothing changed in that row; the
    // run's count of 1 agrees.
    EXPECT_EQ(records(), QStringLiteral("users:%1:role1:Clerk:Cashier").arg(thandi));
    EXPECT_EQ(runs(), "Cashier Role:Finished:1:-");
    // Five, one and one make 7. A receipt counts here even if its operator gets no role, while the
    // two receipts at or before midnight do not.
    EXPECT_EQ(s().Edit8.text(), "7") << "the receipts of today counted";
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(SystemAdminTest, UpdateBodyYearAppendsToTheRangeAndRefusesWhatIsNoRange)
{
    const qint64 a = body("K100"), b = body("K101", false), c = body("K102");
    // Both ends belong to the range: the first and second body change and the third does not. The
    // second call has the same input on purpose, since the tool does not look for a suffix already
    // there.
    bodyYear(QString::number(a), QString::number(b), "/17");
    bodyYear(QString::number(a), QString::number(b), "/17");
    EXPECT_EQ(tags(), "K100/17/17:K100/17/17|K101/17/17:-|K102:K102") << "run twice, appended twice; the key follows";
    // A keyed body writes two record rows, tag then key, and an unkeyed one just the tag, so each
    // run leaves three rows. The old values of the second run are the new values of the first.
    EXPECT_EQ(records(), QStringLiteral("body:%1:bodytag:K100:K100/17|body:%1:tagkey:K100:K100/17|"
                                        "body:%2:bodytag:K101:K101/17|"
                                        "body:%1:bodytag:K100/17:K100/17/17|body:%1:tagkey:K100/17:K100/17/17|"
                                        "body:%2:bodytag:K101/17:K101/17/17")
                             .arg(a)
                             .arg(b));
    EXPECT_EQ(runs(), "Update Body Year:Finished:2:-|Update Body Year:Finished:2:-");

    // Cleared so that records() shows nothing but what the next two clicks might write.
    exec("DELETE FROM adminrunrow");
    // Both inputs pass without a message, unlike the refused ones further down, and change
    // nothing.
    bodyYear(QString::number(c), QString::number(a), "/18"); // inverted
    bodyYear(QString::number(a), QString::number(c), "");     // no text to add
    EXPECT_EQ(tags(), "K100/17/17:K100/17/17|K101/17/17:-|K102:K102");
    EXPECT_EQ(records(), "");
    EXPECT_TRUE(desktop.messages().empty());

    struct Refused {
        const char* from;
        const char* to;
        const char* message;
    };
    const Refused refused[] = {
        {"", "9", "The box \"from\" must hold a whole number."},
        {"1", "nine", "The box \"to\" must hold a whole number."},
        {"1.5", "9", "The box \"from\" must hold a whole number."},
    };
    // Counted after the two clicks above, so whether those leave a run does not matter to the
    // check below.
    const qint64 before = rowCount("adminrun");
    for (const Refused& r : refused) {
        // Without this the messages of earlier cases would add up and the check for exactly one
        // would fail from the second case on.
        desktop.clearMessages();
        bodyYear(r.from, r.to, "/19");
        ASSERT_EQ(desktop.messages().size(), 1u) << r.from << " " << r.to;
        EXPECT_EQ(desktop.messages()[0].text, r.message);
    }
    EXPECT_EQ(rowCount("adminrun"), before) << "a refused input starts no run";
    EXPECT_EQ(tags(), "K100/17/17:K100/17/17|K101/17/17:-|K102:K102");
}

TEST_F(SystemAdminTest, AManualIsStoredWithItsOwnBytesInOneStatement)
{
    const QByteArray first = "%PDF-1.4 first manual", second = "%PDF-1.4 second manual, longer";
    upload("Members", manualFile("a.pdf", first), "");
    upload("Members", manualFile("b.pdf", second), "2.1"); // the same second on the server, most likely
    // Sorted by tranid because the two upload dates may fall in the same second and would then
    // give no sure order.
    data::Query q(db(), "SELECT `user`, description, version, image1, uploaddate FROM usermanual ORDER BY tranid");
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.field("user").asString(), "Anna");
    EXPECT_EQ(q.field("version").asString(), "") << "an empty version is stored empty";
    EXPECT_EQ(q.field("image1").asBytes(), first);
    EXPECT_FALSE(q.field("uploaddate").isNull());
    q.next();
    EXPECT_EQ(q.field("version").asString(), "2.1");
    EXPECT_EQ(q.field("image1").asBytes(), second);
    // A new row is recorded once with * for its column, instead of once for each column.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(tbl, col) SEPARATOR '|') AS v FROM adminrunrow"),
              "usermanual*|usermanual*");

    // An empty name or path does nothing; a file that cannot be read writes nothing.
    upload("", manualFile("c.pdf", first), "1");
    upload("Claims", "", "1");
    EXPECT_TRUE(desktop.messages().empty());
    upload("Claims", "c:\\temp1\\missing.pdf", "1");
    // The unreadable file is reported as an error, whereas the empty name and the empty path above
    // stay silent.
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(rowCount("usermanual"), 2);
    // Still two: none of the three uploads that stored nothing has left a run behind.
    EXPECT_EQ(rowCount("adminrun"), 2);
}

TEST_F(SystemAdminTest, AKindRunningOnAnotherWorkstationIsRefusedUntilItEndsOrGoesStale)
{
    body("K100");
    // Held by pointer so that the connection can be closed in mid-test, which stands for the other
    // workstation's program going away.
    auto other = std::make_unique<data::Connection>(params());
    const admin::RunStart held = admin::StartAdminRun(*other, "Update Body Year", "Bob", testsupport::kOtherMac);
    ASSERT_TRUE(held.runId);
    // The server formats the start time itself, in the layout the refusal uses, so the two texts
    // can be compared as they are.
    const QString since = value(QStringLiteral("SELECT DATE_FORMAT(started, '%d/%m/%Y %H:%i:%s') AS v FROM adminrun"));

    bodyYear("1", "9", "/17");
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].text,
              QStringLiteral("Update Body Year is already running on %1 since %2.").arg(testsupport::kOtherMac, since));
    EXPECT_EQ(tags(), "K100:K100");
    EXPECT_EQ(rowCount("adminrun"), 1);

    // Another kind is free meanwhile.
    s().CheckCashier.click();
    EXPECT_EQ(value("SELECT state AS v FROM adminrun WHERE kind = 'Cashier Role'"), "Finished");

    // Its program gone without ending the run, and no beat for over ten
    // minutes: the row is taken as stopped and a new run starts.
    other.reset();
    // Without this wait the server might still hold the closed session's lock, and the new start
    // would be refused although the beat is old. Both must be gone: the lock and the recent beat.
    waitForRunLockFree("Update Body Year");
    exec(QStringLiteral("UPDATE adminrun SET lastbeat = NOW() - INTERVAL 11 MINUTE WHERE tranid = %1").arg(*held.runId));
    desktop.clearMessages();
    bodyYear("1", "9", "/17");
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(tags(), "K100/17:K100/17");
    // The old row is kept as Interrupted with its running column cleared, and the new run gets a
    // row of its own.
    EXPECT_EQ(runs(), "Update Body Year:Interrupted:0:-|Cashier Role:Finished:0:-|Update Body Year:Finished:1:-");

    // The stopped run learns it at its next beat and goes no further.
    data::Connection again(params());
    // Asked on a fresh connection, so the answer rests on the state of the row and not on the
    // session that started the run.
    EXPECT_FALSE(admin::BeatAdminRun(again, *held.runId, 0));
}

// The counterpart of the test above: here the first connection stays open, and an old beat alone
// must not give the kind away.
TEST_F(SystemAdminTest, ARunWhoseStepOutlastsTenMinutesKeepsItsKindFromASecondWorkstation)
{
    constexpr int Rounds = 50;
    int second = 0;
    for (int round = 0; round < Rounds; ++round) {
        // Both connections are new in each round and close at its end; the first stays open across
        // the second start.
        data::Connection running(params()), later(params());
        const admin::RunStart held = admin::StartAdminRun(running, "Trans Imag", "Bob Smith", testsupport::kOtherMac);
        ASSERT_TRUE(held.runId);
        // One step (a long statement, a question on screen) has run for eleven minutes without a beat.
        exec(QStringLiteral("UPDATE adminrun SET lastbeat = NOW() - INTERVAL 11 MINUTE WHERE tranid = %1").arg(*held.runId));
        const admin::RunStart start = admin::StartAdminRun(later, "Trans Imag", "Zoë Naidoo", "AA-BB-CC-DD-EE-FF");
        // A wrong second start is counted and ended instead of stopping the test, so the later
        // rounds still run and the final message can tell how many went wrong.
        if (start.runId) {
            ++second;
            admin::EndAdminRun(later, *start.runId, admin::runstate::Finished, 0);
        } else {
            EXPECT_TRUE(start.refusal.startsWith(
                QStringLiteral("Trans Imag is already running on %1 since ").arg(testsupport::kOtherMac)))
                << start.refusal.toStdString();
        }
        admin::EndAdminRun(running, *held.runId, admin::runstate::Finished, 0);
    }
    EXPECT_EQ(second, 0) << second << " of " << Rounds << " rounds let a second run of the kind start";
    // One finished row per round: a run with an eleven-minute-old beat can still end normally on
    // its own connection.
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM adminrun WHERE state = 'Finished'"), QString::number(Rounds));
}

TEST_F(SystemAdminTest, ARunTakenAsStoppedByAnotherWorkstationEndsAtItsNextBeat)
{
    int stepsAfter = 0;
    // Put behind a button so that the run goes the way of an operator's click and its stop shows
    // up among the desktop's errors.
    s().Button373.onClick = [&] {
        AdminRun::execute(form, s(), "Trans Imag", [&](AdminRun& run) {
            run.step();
            // Another workstation (on another node of a cluster, where no named lock holds) found no beat
            // for ten minutes and took the kind.
            exec(QStringLiteral("UPDATE adminrun SET state = 'Interrupted', running = NULL WHERE tranid = %1")
                     .arg(run.runId()));
            exec(QStringLiteral("INSERT INTO adminrun (kind, running, state, `operator`, mac, started, lastbeat) "
                                "VALUES ('Trans Imag', 'Trans Imag', 'Running', 'Bob', '%1', NOW(), NOW())")
                     .arg(testsupport::kOtherMac));
            // Moves the fake clock far enough that the next step has a beat to send; that beat is
            // where the run finds its row taken.
            desktop.fakeClock().advanceSeconds(61);
            run.step();
            // Not reached: step() leaves the lambda by an exception, so no work follows the lost
            // beat.
            ++stepsAfter;
        });
    };
    s().Button373.click();
    EXPECT_EQ(stepsAfter, 0);
    EXPECT_EQ(desktop.errors(), QStringList{"Trans Imag was marked interrupted by another workstation and stops here."});
    // The stopped run ends its own row as Failed and leaves the other workstation's running row as
    // it was.
    EXPECT_EQ(runs(), "Trans Imag:Failed:0:-|Trans Imag:Running:0:Trans Imag");
}

TEST_F(SystemAdminTest, TwoWorkstationsStartingOneKindAtOnceGetOneRun)
{
    // Enough rounds for the two starts to meet crosswise on the key now and
    // then: the server refuses one of them as a deadlock, which must end in
    // a start or a refusal, never in an error.
    for (int round = 0; round < 40; ++round) {
        // Each of the two callers gets a connection of its own, and the number of starts that gave
        // a run id comes back.
        const int started = testsupport::CountAtOnce(params(), 2, [](data::Connection& c, int i) {
            return admin::StartAdminRun(c, "Trans Imag", "op", QStringLiteral("MAC-%1").arg(i)).runId.has_value();
        });
        // Zero would mean that both were refused, two that both hold the kind.
        EXPECT_EQ(started, 1) << "round " << round;
        // Frees the kind in the table; the lock in the server is a separate matter, dealt with
        // below.
        exec("UPDATE adminrun SET state = 'Finished', running = NULL");
        // The winner's connection has closed without ending its run, as a
        // workstation that stops does: the server frees the run's lock as it
        // ends that session, a moment later. The next round starts from there.
        waitForRunLockFree("Trans Imag");
    }
    // One row for each of the 40 rounds, so a refused start leaves none.
    EXPECT_EQ(rowCount("adminrun"), 40);
}

TEST_F(SystemAdminTest, ARunFailingPartWayKeepsItsRecordAndEndsFailed)
{
    // The third body's new tag is the key of a body outside the range.
    const qint64 a = body("K1"), b = body("K2"), c = body("K3");
    body("K3/17");
    // The range takes in the first three bodies. K1 and K2 become K1/17 and K2/17, then K3 would
    // become K3/17, which the fourth body already holds.
    bodyYear(QString::number(a), QString::number(c), "/17");

    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(desktop.errors()[0],
              QStringLiteral("The tag \"K3/17\" for body %1 is already held by another body.").arg(c));
    // Each body is a change of its own, so the failure at the third undoes nothing of the first
    // two.
    EXPECT_EQ(tags(), "K1/17:K1/17|K2/17:K2/17|K3:K3|K3/17:K3/17");
    // The failed body has left no record row: the records match what really changed.
    EXPECT_EQ(value("SELECT COUNT(DISTINCT `rowid`) AS v FROM adminrunrow"), "2");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(DISTINCT `rowid` ORDER BY `rowid`) AS v FROM adminrunrow"),
              QStringLiteral("%1,%2").arg(a).arg(b));
    EXPECT_EQ(runs(), "Update Body Year:Failed:2:-");
    // The run keeps the same text the operator saw.
    EXPECT_EQ(value("SELECT message AS v FROM adminrun"), desktop.errors()[0]);
}

TEST_F(SystemAdminTest, StampedFilesOfOneSecondBothStayAndReadBack)
{
    QStringList names;
    // The fake clock stands still between the two runs, so both ask for the stamp 9_0_0. The
    // second file gets -2 added to its name instead of replacing the first.
    for (const char* line : {"first,run", "second,run"})
        AdminRun::execute(form, s(), "Rep users", [&](AdminRun& run) {
            data::ReportFile f = run.newReportFile("secure_", data::Stamp::HourMinuteSecond);
            f.line(QString::fromLatin1(line));
            f.close();
            names << f.windowsName();
        });
    EXPECT_EQ(names, QStringList({"c:\\reports\\secure_9_0_0.csv", "c:\\reports\\secure_9_0_0-2.csv"}));
    // The names are in the operator's drive form and have to be turned into local paths before the
    // files can be opened.
    const std::vector<testsupport::CalcRows> read =
        testsupport::readBackWithCalc({form.paths().toLocal(names[0]), form.paths().toLocal(names[1])});
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], testsupport::CalcRows({{"first", "run"}}));
    EXPECT_EQ(read[1], testsupport::CalcRows({{"second", "run"}}));
}

TEST_F(SystemAdminTest, TheProgressIsRepaintedAtLeastOnceASecondAndPausesArePaced)
{
    // Each repaint noted with the clock and what Edit8 showed.
    std::vector<std::pair<QDateTime, QString>> seen;
    // A callback serves for one repaint, so it sets itself again each time. It has to be a named
    // std::function for that, because a lambda cannot refer to itself through auto.
    std::function<void()> note = [&] {
        seen.emplace_back(desktop.fakeClock().now(), s().Edit8.text());
        desktop.duringRepaint(note);
    };
    desktop.duringRepaint(note);
    const QDateTime start = desktop.fakeClock().now();
    std::size_t working = 0;
    // As a click runs it: the timers that fall due wait for the end.
    desktop.dispatcher().fire([&] { AdminRun::execute(form, s(), "Task Imag", [&](AdminRun& run) {
        for (int i = 0; i < 20; ++i) {
            // Twenty rows of 300 ms make six seconds. A repaint at the third step after the last
            // one comes at 900 ms; waiting for the fourth would make it 1200 and break the bound
            // of a second.
            desktop.fakeClock().advance(300); // the work of one row
            run.step();
        }
        // Taken before the pauses, so that repaints made while pausing stay out of the check on
        // the working time.
        working = seen.size();
        const QDateTime before = desktop.fakeClock().now();
        run.pause(2000);
        EXPECT_EQ(before.msecsTo(desktop.fakeClock().now()), 2000) << "six seconds worked: the whole pause";
        desktop.fakeClock().advance(500);
        const QDateTime after = desktop.fakeClock().now();
        // A pause lasts as long as asked but no longer than the work since the last pause: 2000 of
        // 6000 ms the first time, then 500 because just 500 were worked. The time spent pausing
        // does not count as work.
        run.pause(2000);
        EXPECT_EQ(after.msecsTo(desktop.fakeClock().now()), 500) << "half a second worked since: as long a pause";
    }); });
    // With no repaint at all the loop below would pass without checking anything, and front()
    // would have no element to give.
    ASSERT_GT(working, 0u);
    QDateTime last = start;
    for (std::size_t i = 0; i < working; ++i) {
        EXPECT_LE(last.msecsTo(seen[i].first), 1000) << i;
        last = seen[i].first;
    }
    // Covers the stretch from the last repaint to the end of the work, which the loop does not
    // see.
    EXPECT_LE(last.msecsTo(start.addMSecs(20 * 300)), 1000);
    // The first repaint shows one row done, so it comes with the first step and not after a
    // second's wait.
    EXPECT_EQ(seen.front().second, "1");
    EXPECT_EQ(runs(), "Task Imag:Finished:0:-");
}

} // namespace

namespace {

TEST_F(SystemAdminTest, AChangeOfManyRowsKeepsEveryRecordRowInOrder)
{
    // More record rows than one statement writes, with and without values.
    AdminRun::execute(form, s(), "Task Imag", [&](AdminRun& run) {
        AdminRun::Change change(run);
        // Of the 230 rows the 50th, 100th, 150th and 200th are recorded as inserts without values;
        // the other 226 carry an old value and an empty new one.
        for (int i = 1; i <= 230; ++i)
            if (i % 50 == 0)
                change.recordInsert("taskimag07", i);
            else
                change.record("taskimag07", i, "imagedesc", QStringLiteral("old %1").arg(i), QString());
        change.commit();
    });
    data::Query q(db(), "SELECT `rowid`, col, oldvalue, newvalue FROM adminrunrow ORDER BY tranid");
    q.open();
    ASSERT_EQ(q.recordCount(), 230);
    // The counter moves with the query, so a row lost, doubled or out of order where one statement
    // ends and the next begins stops the test at that place.
    for (int i = 1; !q.eof(); q.next(), ++i) {
        ASSERT_EQ(q.field("rowid").asInt(), i);
        EXPECT_EQ(q.field("col").asString(), i % 50 == 0 ? "*" : "imagedesc") << i;
        EXPECT_EQ(q.field("oldvalue").isNull(), i % 50 == 0) << i;
        EXPECT_EQ(q.field("newvalue").isNull(), i % 50 == 0) << i << " an empty new value is kept empty, not null";
    }
    // All 230 record rows belong to one change with one commit, and so the run counts 1.
    EXPECT_EQ(runs(), "Task Imag:Finished:1:-");
}

} // namespace
