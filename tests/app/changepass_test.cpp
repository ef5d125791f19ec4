/*
 * Drives the password-change panel through the main window and checks both what the operator sees
 * and what is stored. SetUp starts the program with a fixed server date and a fresh branch-code
 * key; logInExpired then adds the operator and logs in, which must bring the panel to the top. The
 * tests type into the panel and read the outcome from its message labels, the users row, the
 * access log and the sealed branch codes. The last test swaps the settings before the log-in to
 * take the key away.
 */
#include "app/changepassscreen.h"

#include "app/branchcodes.h"
#include "app/login.h"
#include "data/password.h"
#include "shell/welcomepanel.h"
#include "support/mainwindowfixture.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

namespace {

using testsupport::passwordHash;
using testsupport::rightsWithout;

const QString kPassword = QStringLiteral("Kestrel42");
// Fixed so that dates can be worked out by hand: the old password expires on 30 December 2024, and
// the new expiry of 28 January 2025 lies 28 days ahead, across the year end.
const QDateTime kServerNow(QDate(2024, 12, 31), QTime(10, 0, 0));

/**
 * The program started on the test database; the operator "kim" (Kim Nel,
 * branch Korvash) logs in with an expired password, which she last changed
 * from "Heron77x".
 */
class ChangePassTest : public testsupport::LoginDbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion inside DbTest::SetUp leaves that function but not this one, so the
        // check keeps the inserts from running after a failed set-up.
        if (HasFatalFailure())
            return;
        // The member initialiser has already made the key when SetUp runs, so the program's
        // settings and the later ReadNewest call use the same one. Settings and rows are in place
        // before the program starts.
        settings = platform::EditionSettings::parse(serverSettings(QStringLiteral("BranchCodesKey=%1\n").arg(key)));
        insert("branch", {{"branchname", "Korvash"}, {"BranchTel", "013 555 0200"}});
        insert("install", {{"LongName", "Funeral Services"}});
        startOnTestDatabase(testsupport::kProgramFolder, kServerNow, QStringLiteral("11-22-33-44-55-66"),
                            QStringLiteral("N"));
    }

    app::ChangePassScreen& panel() { return *form().ChangePass; }

    /** Kim logs in; her password expired yesterday. */
    void logInExpired(const QString& rights = rightsWithout({84, 126}))
    {
        addOperator("kim", "Kim Nel", kPassword, rights, "Korvash", kServerNow.addDays(-1),
                    {{"prevpassw", passwordHash("Heron77x")}, {"prevpassw2", passwordHash("Otter55y")}});
        logIn("kim", kPassword);
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
        ASSERT_TRUE(panel().ChangePass.visible());
        ASSERT_EQ(form().topPanel(), &panel().ChangePass);
    }

    void pressOk(const QString& p, const QString& retyped)
    {
        // Typing has to replace what the box holds: the refusal test calls this repeatedly on
        // boxes that keep their text and then expects exactly "Kestrel99".
        panel().Newpass.type(p);
        panel().NewPass1.type(retyped);
        panel().ChangePassNow.click();
    }

    QStringList shownMessages()
    {
        QStringList shown;
        // Captions come out in this fixed order, and hidden labels are left out. Comparing the
        // whole list therefore also proves that the message of an earlier attempt has gone.
        for (ui::Label* l : {&panel().Label2059, &panel().Label2060, &panel().almostLine, &panel().tryAgainLine,
                             &panel().codesLine})
            if (l->visible())
                shown << l->caption();
        return shown;
    }

    QStringList audit()
    {
        data::Query q(db(), QStringLiteral("SELECT `Description` FROM accesslog WHERE `User` = 'Kim Nel' ORDER BY tranid"));
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next())
            rows << q.field("Description").asString();
        return rows;
    }

    const QString key = app::branchcodes::generateKey();
};

TEST_F(ChangePassTest, RefusalsShowTheirMessagesAndKeepTheEntries)
{
    logInExpired();
    pressOk("Zq7x9w", "Zq7x9v");
    EXPECT_EQ(shownMessages(), QStringList({"These passwords must be the same."}));
    // This entry has two digits and two letters and still gets the message, so the message stands
    // for more than those two counts.
    pressOk("ab12", "ab12");
    EXPECT_EQ(shownMessages(), QStringList({"Must contain 2 numbers and 2 letters."}));
    pressOk("abcdefg", "abcdefg");
    EXPECT_EQ(shownMessages(), QStringList({"Must contain 2 numbers and 2 letters."}));
    EXPECT_EQ(panel().ruleLetters.fontColour(), ui::colour::Red);
    EXPECT_EQ(panel().ruleNumbers.fontColour(), ui::colour::Red);
    pressOk("Heron77x", "Heron77x");
    EXPECT_EQ(shownMessages(), QStringList({"This password allmost matches a previous used password.",
                                            "Please try a different password !"}));
    EXPECT_EQ(panel().ruleLetters.fontColour(), ui::colour::Black);
    pressOk("Kestrel99", "Kestrel99"); // seven places in common with the password typed at login
    EXPECT_TRUE(panel().almostLine.visible());
    EXPECT_EQ(panel().Newpass.text(), "Kestrel99");
    EXPECT_TRUE(panel().ChangePass.visible());
    // The old password was accepted at login, but the log-on does not count as done until a new
    // one is stored.
    EXPECT_TRUE(audit().filter("Operator logged on").isEmpty());
}

TEST_F(ChangePassTest, AnAcceptedPasswordIsStoredAndTheLogOnCompleted)
{
    logInExpired();
    pressOk("Wz4q8yrt", "Wz4q8yrt");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();

    data::Query q(db(), QStringLiteral("SELECT PassW, prevpassw, prevpassw2, prevpassw3, Expire, LoggedOn FROM users "
                                       "WHERE `Code` = 'kim'"));
    q.open();
    EXPECT_TRUE(data::password::matches(q.field("PassW").asString(), "Wz4q8yrt"));
    EXPECT_FALSE(q.field("PassW").asString().contains("Wz4q8yrt"));
    // The history moves down one place: the password just replaced goes to prevpassw, "Heron77x"
    // from there to prevpassw2, and "Otter55y" to prevpassw3.
    EXPECT_TRUE(data::password::matches(q.field("prevpassw").asString(), kPassword));
    EXPECT_TRUE(data::password::matches(q.field("prevpassw2").asString(), "Heron77x"));
    EXPECT_TRUE(data::password::matches(q.field("prevpassw3").asString(), "Otter55y"));
    // Changed on 31 December: the 28th of January.
    EXPECT_EQ(q.field("Expire").asDate(), QDate(2025, 1, 28));
    EXPECT_EQ(q.field("LoggedOn").asString(), "Y");

    EXPECT_FALSE(panel().ChangePass.visible());
    EXPECT_EQ(form().topPanel(), &form().Welcome->Welcome);
    // The log-on is audited like any other.
    EXPECT_EQ(audit().filter("Operator logged on").size(), 1);
    EXPECT_TRUE(audit().filter("Code").isEmpty()) << "no code boxes were shown";
}

TEST_F(ChangePassTest, BranchCodesAreKeptSealedAndTheAuditSaysOnlyWhatChanged)
{
    logInExpired(rightsWithout({}));
    EXPECT_TRUE(panel().Edit436.visible());
    EXPECT_TRUE(panel().Edit756.visible());
    EXPECT_EQ(panel().Edit757.passwordChar(), QLatin1Char('*'));
    panel().Edit436.type("4711");
    panel().Edit756.type("8080");
    panel().Edit757.type("909");
    pressOk("Wz4q8yrt", "Wz4q8yrt");
    EXPECT_EQ(shownMessages(),
              QStringList{"The branch alarm code and each safe code must have at least 4 characters."})
        << "a safe code of three characters";
    // The passwords and the other two codes stay in their boxes after the refusal, so just the
    // short code is typed again.
    panel().Edit757.type("9090");
    panel().ChangePassNow.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();

    const QStringList rows = audit();
    EXPECT_TRUE(rows.contains("Alarm Code Korvash : changed"));
    EXPECT_TRUE(rows.contains("Safe Code Korvash : changed"));
    for (const char* code : {"4711", "8080", "9090"})
        EXPECT_FALSE(rows.join('\n').contains(code)) << code;
    data::Query raw(db(), QStringLiteral("SELECT Sealed FROM branchcodes"));
    raw.open();
    for (; !raw.eof(); raw.next())
        EXPECT_FALSE(raw.field("Sealed").asBytes().contains("4711"));

    const app::branchcodes::Codes codes = app::branchcodes::ReadNewest(db(), key, "Korvash");
    EXPECT_EQ(codes.alarmCode, "4711");
    EXPECT_EQ(codes.safeCode1, "8080");
    EXPECT_EQ(codes.safeCode2, "9090");
    EXPECT_EQ(codes.alarmBy, "Kim Nel");
    // A different key must raise an error and not return empty or garbled codes.
    EXPECT_THROW(app::branchcodes::ReadNewest(db(), app::branchcodes::generateKey(), "Korvash"), std::runtime_error);
}

TEST_F(ChangePassTest, BranchCodesNeedTheEditionsKeyBeforeAnythingIsStored)
{
    // The window reads the settings it was given: the same ones, less the key.
    settings = platform::EditionSettings::parse(serverSettings());
    logInExpired(rightsWithout({126}));
    panel().Edit436.type("4711");
    pressOk("Wz4q8yrt", "Wz4q8yrt");
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().first().contains("BranchCodesKey"));
    // The operator starts with prevpassw3 empty, and an accepted change would move "Otter55y" into
    // it, so an empty field shows that the password history has not moved.
    data::Query q(db(), QStringLiteral("SELECT prevpassw3 FROM users WHERE `Code` = 'kim'"));
    q.open();
    EXPECT_TRUE(q.field("prevpassw3").asString().isEmpty()) << "the password was not changed";
}

} // namespace
