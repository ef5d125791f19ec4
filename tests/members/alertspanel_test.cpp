/*
 * Drives the alerts dialog through the member form and checks what a save leaves in the policy
 * row, the alert dates, the audit log and the labels. The shared state is the text in newprelidno,
 * one Y or N per box in box order. A test stores that text and looks the member up through open(),
 * changes boxes with set() and presses OK with save(). The dialog belongs to the member it was
 * opened for, so later tests look up another number while it is open and check that nothing is
 * written.
 */
#include "memberfixture.h"

#include "members/alertspanel.h"

namespace {

// The alerts dialog on the policy 00002001, opened from the menu as an
// operator opens it: the member looked up first.
class AlertsPanelTest : public memberstest::MemberFixture
{
protected:
    void SetUp() override
    {
        MemberFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the database is used.
        if (HasFatalFailure())
            return;
        row = policy("00002001");
    }

    members::AlertsPanel& alerts() { return *form.Alerts; }

    void open(const QString& flags)
    {
        // The flags go into the row before the lookup, so that the form loads them. An ASSERT in
        // this helper ends the helper, not the test that called it.
        update("lededata", row, {{"newprelidno", flags}});
        lookUp("00002001");
        form.get<ui::MenuItem>("BranchAlert1").click();
        ASSERT_TRUE(alerts().Alert.visible());
    }
    /** Ticks or clears box k as the operator does. */
    void set(int k, bool on)
    {
        // Toggling only on a difference makes the call repeatable. A disabled box refuses the
        // toggle, so it silently keeps its state.
        if (alerts().box(k).checked() != on)
            alerts().box(k).toggle();
    }
    void save() { alerts().AlertOk.click(); }
    /** The server time of the form's session from now on. */
    void serverTime(const QDateTime& t)
    {
        // SET timestamp fixes the clock of one MySQL session, so it has to run on the form's own
        // connection. The time then stands still until the next call.
        form.db().exec(QStringLiteral("SET timestamp = %1").arg(t.toSecsSinceEpoch()));
    }
    QString date(int k) { return policyColumn(row, QStringLiteral("aldate%1").arg(k).toLatin1().constData()); }
    QStringList dates()
    {
        QStringList out;
        for (int k = 1; k <= 7; ++k)
            out << date(k);
        return out;
    }
    /** The alert labels the member screen shows, as "1" or "0". */
    QString labelsShown()
    {
        QString out;
        // The order follows the boxes: "100000111" means that the labels of boxes 1, 7, 8 and 9
        // are visible.
        for (const char* name : {"Label165", "Label166", "Label167", "Label168", "Label827", "Label828", "Label829",
                                 "Label2650", "Label2851"})
            out += form.get<ui::Label>(QString::fromLatin1(name)).visible() ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }
    QStringList auditRows()
    {
        data::Query q(db(), "SELECT Member, Description FROM accesslog WHERE Description LIKE 'Alerts%' ORDER BY tranid");
        q.open();
        QStringList out;
        for (data::Query& r : q.rows())
            out << r.field("Member").asString() + QLatin1Char('|') + r.field("Description").asString();
        return out;
    }

    qint64 row = 0;
};

TEST_F(AlertsPanelTest, OpeningTicksTheShownAlertsAndSavingWithoutAChangeTouchesNoDate)
{
    // Both raised alerts get an old date first, so a save that stamped them again would show up in
    // the comparison.
    exec("UPDATE lededata SET aldate1 = '2020-05-06 07:08:09', aldate7 = '2021-01-02 03:04:05'");
    // A short flag text: the missing letters are clear.
    open("YNNNNNY");
    EXPECT_EQ(alerts().Label1995.caption(), "100000100");
    EXPECT_FALSE(alerts().Panel33.visible());
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(alerts().box(k).checked(), k == 1 || k == 7) << k;
    const QStringList before = dates();

    save();
    EXPECT_FALSE(alerts().Alert.visible());
    // The seven stored letters come back as nine, the two missing ones written as N.
    EXPECT_EQ(policyColumn(row, "newprelidno"), "YNNNNNYNN");
    EXPECT_EQ(dates(), before);
    // The save is logged although no box was changed.
    EXPECT_EQ(auditRows(), QStringList{"00002001|Alerts Updated : YNNNNNYNN"});
}

TEST_F(AlertsPanelTest, EachDateFollowsItsOwnAlertThroughSetClearAndSetAgain)
{
    serverTime(QDateTime(QDate(2026, 3, 2), QTime(10, 15, 0)));
    open("NNNNNNY");
    set(1, true); // raised while "Read Notes" stays set
    set(8, true); // the stop-order and express-post alerts carry no date
    set(9, true);
    save();
    EXPECT_EQ(labelsShown(), "100000111"); // at once, without a new lookup
    EXPECT_EQ(policyColumn(row, "newprelidno"), "YNNNNNYYY");
    EXPECT_EQ(date(1), "02/03/2026 10:15:00");
    // Alert 7 is set here but was so before the save. A date is stamped when an alert changes from
    // clear to set, so this one stays empty.
    for (int k = 2; k <= 7; ++k)
        EXPECT_EQ(date(k), "") << k;

    serverTime(QDateTime(QDate(2026, 3, 9), QTime(8, 0, 0)));
    form.get<ui::MenuItem>("BranchAlert1").click();
    EXPECT_EQ(alerts().Label1995.caption(), "100000111");
    set(1, false);
    set(7, false);
    set(8, false);
    save();
    // Clearing stores 1 January 1960 rather than an empty date, also for alert 7, which never had
    // a date of its own.
    EXPECT_EQ(date(1), "01/01/1960");
    EXPECT_EQ(date(7), "01/01/1960");
    EXPECT_EQ(policyColumn(row, "newprelidno"), "NNNNNNNNY");
    EXPECT_EQ(labelsShown(), "000000001");

    serverTime(QDateTime(QDate(2026, 4, 1), QTime(9, 30, 0)));
    form.get<ui::MenuItem>("BranchAlert1").click();
    set(1, true);
    save();
    EXPECT_EQ(date(1), "01/04/2026 09:30:00");
    EXPECT_EQ(date(7), "01/01/1960");
}

TEST_F(AlertsPanelTest, WithoutOtherAlertsTheFourGuardedBoxesKeepTheirState)
{
    // The right is withdrawn before the dialog opens, because opening is what enables or disables
    // the boxes.
    withoutRights({127});
    open("NNNYNNN");
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(alerts().box(k).enabled(), k < 4 || k > 7) << k;
    alerts().box(4).toggle(); // refused: the box is disabled
    set(2, true);
    save();
    // Box 4 keeps its stored Y and box 2 is raised, so NNNYNNN becomes NYNYNNNNN.
    EXPECT_EQ(policyColumn(row, "newprelidno"), "NYNYNNNNN");
    EXPECT_EQ(date(4), "");

    // With the right the boxes are enabled again at the next opening.
    form.login.SecureString = testsupport::rightsWithout({});
    form.get<ui::MenuItem>("BranchAlert1").click();
    EXPECT_TRUE(alerts().CheckHome.enabled());
}

TEST_F(AlertsPanelTest, HandlersNeedTheRightToIssueAlerts)
{
    open("NNNNNNN");
    // The dialog is closed first; otherwise the visibility check below would prove nothing. The
    // handlers are then called directly, past the menu and the button.
    alerts().AlertCancel.click();
    withoutRights({11});
    alerts().AlertsClick();
    EXPECT_FALSE(alerts().Alert.visible());
    alerts().AlertOkClick();
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_F(AlertsPanelTest, SavingWithNoMemberLoadedWritesNothing)
{
    open("YNNNNNN");
    lookUp("99999999"); // no such member: no policy row
    // cmemb holds the row id of the loaded policy as text, and is empty when the lookup finds
    // none.
    ASSERT_TRUE(form.member.cmemb.isEmpty());
    set(2, true);
    alerts().AlertOkClick();
    EXPECT_TRUE(auditRows().isEmpty());
    EXPECT_EQ(policyColumn(row, "newprelidno"), "YNNNNNN");
    EXPECT_EQ(labelsShown(), "000000000");
    EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Warning).size(), 1u);
}

TEST_F(AlertsPanelTest, OpenedForOneMemberItDoesNotReachTheNextMemberLookedUp)
{
    const qint64 next = policy("00002002", {{"newprelidno", "NNNNNNNNN"}});
    open("YNNNNNN");
    lookUp("00002002");
    ASSERT_EQ(form.member.CurrentMem, "00002002");
    set(3, true);
    alerts().AlertOkClick();
    // The refused save closes the dialog too, so the old boxes cannot be saved later onto the
    // wrong member.
    EXPECT_FALSE(alerts().Alert.visible());
    EXPECT_EQ(policyColumn(next, "newprelidno"), "NNNNNNNNN");
    EXPECT_EQ(policyColumn(row, "newprelidno"), "YNNNNNN");
    EXPECT_TRUE(auditRows().isEmpty());
    EXPECT_EQ(labelsShown(), "000000000") << "the next member's labels are left as loaded";
    ASSERT_EQ(desktop.messagesOf(ui::MessageKind::Warning).size(), 1u);
    EXPECT_TRUE(desktop.messagesOf(ui::MessageKind::Warning).front().text.contains("00002001"));

    // Opened again for the member shown, it saves onto that member.
    form.get<ui::MenuItem>("BranchAlert1").click();
    set(3, true);
    save();
    EXPECT_EQ(policyColumn(next, "newprelidno"), "NNYNNNNNN");
}

TEST_F(AlertsPanelTest, HistoryListsEverySaveAndGrowsBeyondSevenRows)
{
    open("NNNNNNN");
    alerts().AlHist.click();
    EXPECT_TRUE(alerts().Panel33.visible());
    // A reference, so the checks after the second opening see the refilled grid.
    const ui::StringGrid& grid = alerts().stg6;
    // One heading row and seven blank ones, the size the grid has before there is anything to
    // list.
    EXPECT_EQ(grid.rowCount(), 8);
    EXPECT_EQ(grid.rowCells(0), (QStringList{"User", "Date", "Alerts"}));
    for (int r = 1; r < 8; ++r)
        EXPECT_EQ(grid.rowCells(r), (QStringList{"", "", ""})) << r;
    alerts().AlClose.click();
    EXPECT_FALSE(alerts().Panel33.visible());

    serverTime(QDateTime(QDate(2026, 5, 4), QTime(11, 12, 13)));
    // Rounds 0 to 6 raise boxes 1 to 7 in turn. Round 7 comes back to box 1 (1 + 7 % 7) and clears
    // it, which gives NYYYYYY in the last row.
    for (int n = 0; n < 8; ++n) {
        form.get<ui::MenuItem>("BranchAlert1").click();
        set(1 + n % 7, !alerts().box(1 + n % 7).checked());
        save();
    }
    // Another member's saves are not listed.
    insert("accesslog", {{"User", "bob"}, {"Member", "00002002"}, {"Description", "Alerts Updated : YYYYYYYYY"}});
    form.get<ui::MenuItem>("BranchAlert1").click();
    alerts().AlHist.click();
    // The heading and eight saves, oldest first. The other member's entry would have made it ten.
    EXPECT_EQ(grid.rowCount(), 9);
    // The log text has nine letters, but the grid shows the first seven.
    EXPECT_EQ(grid.rowCells(1), (QStringList{"ann", "04/05/2026 11:12:13", "YNNNNNN"}));
    EXPECT_EQ(grid.cell(2, 7), "YYYYYYY");
    EXPECT_EQ(grid.cell(2, 8), "NYYYYYY");
}

} // namespace
