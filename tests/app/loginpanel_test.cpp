/*
 * Drives the login panel of a started program through simulated typing, key presses, list choices
 * and clicks, then checks focus, labels, host text and the files on disk. The fixture starts the
 * program on a folder and a date and then swaps the panel's login callback for a counter, so an
 * attempt is observed without being carried out. Files the start depends on must be written before
 * it; the last login name is looked up at the double-click and can be written later.
 */
#include "shell/tform1.h"
#include "support/startupfixture.h"
#include "ui/controls.h"

#include <gtest/gtest.h>

namespace {

using startuptest::StartUpTest;

// An unreadable file and an empty one both give an empty array. The file is opened without text
// translation, so the CR LF pairs that the program writes stay visible to the comparisons.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/** The login panel of a started program, with the login itself counted. */
class LoginPanelTest : public StartUpTest
{
protected:
    // The callback can be replaced only once start() has built the panel, so the order of the two
    // lines matters.
    void startCounting(const QString& folder, const QDate& date = QDate(2024, 3, 15))
    {
        start(folder, date);
        login().login = [this] { ++logins; };
    }
    /** The Tarvik edition, whose lists offer several databases and hosts. */
    void startTarvik()
    {
        // Both files must be in place before the start. In DataSet.Ini the second line is the host
        // that the panel shows at first, and 7 and 9 are the spacings that must survive a rewrite.
        writeBitmap(QStringLiteral("c/dorsql6/tarvik-hands.bmp"));
        writeFile(QStringLiteral("c/dorsql6/DataSet.Ini"), {"pkr", "10.1.1.9", "7", "9"});
        startCounting(QStringLiteral("c/dorsql6"));
        // A failed ASSERT leaves just this helper; the calling test would carry on.
        ASSERT_TRUE(desktop.errors().isEmpty());
    }
    int logins = 0;
};

TEST_F(LoginPanelTest, EnterInThePasswordBoxLogsInOnlyWhileEnterIsEnabled)
{
    startCounting(QStringLiteral("c/brannock"));
    login().Password.type(QStringLiteral("pw"));
    // An ordinary key must not count as Enter, so the counter is still 0 here before it climbs by
    // one with each of the next three actions.
    login().Password.pressKey(Qt::Key_A, Qt::NoModifier, QLatin1Char('a'));
    EXPECT_EQ(logins, 0);
    login().Password.pressKey(Qt::Key_Return);
    EXPECT_EQ(logins, 1);
    login().Password.pressKey(Qt::Key_Enter); // the keypad's Enter too
    EXPECT_EQ(logins, 2);
    login().GoIn.click();
    EXPECT_EQ(logins, 3);
}

TEST_F(LoginPanelTest, EnterInThePasswordBoxDoesNothingAfterSystemDateWrong)
{
    startCounting(QStringLiteral("c/brannock"), QDate(2016, 1, 19));
    // Confirms that the 2016 date really brought up the refusal; otherwise the zero count below
    // could come from some other state.
    ASSERT_TRUE(login().Label1906.showing());

    login().Password.type(QStringLiteral("pw"));
    login().Password.pressKey(Qt::Key_Return);
    login().GoIn.click(); // refused: disabled
    EXPECT_EQ(logins, 0);
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(LoginPanelTest, EnterInTheLoginNameBoxMovesToThePassword)
{
    startCounting(QStringLiteral("c/brannock"));
    // A non-zero start value makes the reset visible: a single ordinary key in the name box must
    // bring it back to 0 while the focus stays put.
    form().login.Nowlogged = 4;
    login().UsersName1.focus();
    login().UsersName1.pressKey(Qt::Key_X, Qt::NoModifier, QLatin1Char('x'));
    EXPECT_TRUE(login().UsersName1.focused());
    EXPECT_EQ(form().login.Nowlogged, 0);
    login().UsersName1.pressKey(Qt::Key_Return);
    EXPECT_TRUE(login().Password.focused());
    EXPECT_EQ(logins, 0);
}

TEST_F(LoginPanelTest, DoubleClickOffersTheLastLoginNameWhenTheFileIsThere)
{
    startCounting(QStringLiteral("c/brannock"));
    login().UsersName1.focus();
    login().UsersName1.type(QStringLiteral("typed"));
    // No LastLog.INI exists yet, so the double-click must leave text and focus alone and raise no
    // error.
    login().UsersName1.doubleClick();
    EXPECT_EQ(login().UsersName1.text(), QStringLiteral("typed"));
    EXPECT_TRUE(login().UsersName1.focused());
    EXPECT_TRUE(desktop.errors().isEmpty());

    // Written after the start, which shows that the file is looked for at the double-click. Its
    // first line becomes the login name and the second is not used.
    writeFile(QStringLiteral("c/brannock/LastLog.INI"), {"annam", "ignored"});
    login().UsersName1.doubleClick();
    EXPECT_EQ(login().UsersName1.text(), QStringLiteral("annam"));
    EXPECT_TRUE(login().Password.focused());
}

TEST_F(LoginPanelTest, PickingTarvikPresetsItsHostButTypingItDoesNot)
{
    startTarvik();

    login().DataName.type(QStringLiteral("tarvik"));
    EXPECT_EQ(login().DataHost.text(), QStringLiteral("10.1.1.9"));
    EXPECT_FALSE(login().Button220.visible());

    // Typing a host causes a repaint, as the next test relies on, so an unchanged count here tells
    // a preset host from a typed one.
    const int repaints = desktop.repaints();
    login().DataName.choose(QStringLiteral("tarvik"));
    EXPECT_EQ(login().DataHost.text(), QStringLiteral("tarvik.example"));
    EXPECT_TRUE(login().Button220.showing());
    EXPECT_EQ(desktop.repaints(), repaints); // the host box's own change did not run

    login().DataName.choose(QStringLiteral("corvanta"));
    EXPECT_EQ(login().DataHost.text(), QStringLiteral("public.example"));
    login().DataName.choose(QStringLiteral("demo"));
    EXPECT_EQ(login().DataHost.text(), QStringLiteral("public.example"));
}

TEST_F(LoginPanelTest, ChangingTheHostShowsDefault)
{
    startTarvik();
    // Stays empty if no repaint happens, which keeps that case apart from a repaint with the label
    // hidden. The label shows just while the change is handled, so it has to be sampled from
    // inside the repaint.
    std::optional<bool> connectingShown;
    desktop.duringRepaint([&] { connectingShown = login().Label1905.showing(); });

    login().DataHost.type(QStringLiteral("10.9.9.9"));

    EXPECT_EQ(connectingShown, std::optional<bool>(true));
    EXPECT_FALSE(login().Label1905.visible());
    EXPECT_TRUE(login().Button220.showing());
}

TEST_F(LoginPanelTest, DefaultRewritesDatabaseAndHostAndKeepsTheSpacings)
{
    startTarvik();
    login().DataName.type(QStringLiteral("qdm"));
    login().DataHost.choose(QStringLiteral("lan.example"));
    login().Button220.click();

    EXPECT_TRUE(desktop.errors().isEmpty());
    // Lines one and two come from the boxes; lines three and four are carried over from the old
    // file.
    EXPECT_EQ(fileBytes(local(QStringLiteral("c/dorsql6/DataSet.Ini"))),
              QByteArray("qdm\r\nlan.example\r\n7\r\n9\r\n"));
    EXPECT_TRUE(login().Button220.showing());
}

TEST_F(LoginPanelTest, DefaultWithATwoLineFileWritesEmptySpacings)
{
    writeFile(QStringLiteral("c/brannock/dataset.ini"), {"old", "oldhost"});
    startCounting(QStringLiteral("c/brannock"));
    login().DataName.choose(QStringLiteral("demo"));
    login().DataHost.type(QStringLiteral("db.example"));
    login().Button220.click();

    EXPECT_TRUE(desktop.errors().isEmpty());
    // The existing file is found whatever its letter case, and rewritten.
    EXPECT_EQ(fileBytes(local(QStringLiteral("c/brannock/dataset.ini"))),
              QByteArray("demo\r\ndb.example\r\n\r\n\r\n"));
    // This check needs a file system that tells letter case apart; there, a second file in the
    // standard spelling would show up.
    EXPECT_FALSE(QFile::exists(local(QStringLiteral("c/brannock/DataSet.Ini"))));
}

TEST_F(LoginPanelTest, DefaultWithoutAFileShowsTheStandardErrorAndWritesNothing)
{
    startCounting(QStringLiteral("c/brannock"));
    login().DataName.choose(QStringLiteral("demo"));
    login().Button220.click();

    ASSERT_EQ(desktop.errors().size(), 1);
    // The message names the workstation's own path, drive and backslashes included, and not the
    // temporary folder the test really uses.
    EXPECT_TRUE(desktop.errors().front().contains(QStringLiteral("c:\\brannock\\DataSet.Ini")))
        << desktop.errors().front().toStdString();
    EXPECT_TRUE(QDir(local(QStringLiteral("c/brannock"))).entryList(QDir::Files).isEmpty());
}

TEST_F(LoginPanelTest, ExitEndsTheProgramAndTheCloseBoxDoesNot)
{
    startCounting(QStringLiteral("c/brannock"));
    // The window's close box is disabled, so the panel's own button is the way out tested here.
    EXPECT_FALSE(form().closeEnabled());
    login().ExitProg.click();
    EXPECT_TRUE(desktop.quitRequested());
}

} // namespace
