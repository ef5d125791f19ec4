// The post register on the member screen's Home tab against the real server:
// registering post with the branch's post numbers, the member's post list with
// its returns and scans, the waiting-post lines and the hand-over panel they
// open, the move prompt's answers and the Post Lookup box.

#include "admin/systemadminscreen.h"
#include "memberdocs/memberdocscreens.h"
#include "memberdocs/postlookuppanel.h"
#include "memberdocs/postregister.h"
#include "members/memberfixture.h"
#include "shell/tform1.h"

namespace {

// Kept as text because the leading zeros are part of the number: it is compared as a string with
// the screen's current member and with the lidno column.
constexpr char Member[] = "00004711";

// Drives the post register through the member screen's own buttons and then reads the postsend,
// branch and accesslog tables to see what was written. Its helpers build on one another: send()
// goes through openSend(), which looks the member up first, because the panel works on the
// screen's current member.
class PostRegisterTest : public memberstest::MemberFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the lines below need its server and form. A fatal
        // assertion ends only the function it stands in, so a failure in the base has to be asked
        // for here or the rest would run on a half-built fixture.
        MemberFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Only two kinds are inserted; the test of the kinds expects them after "Membership Card",
        // which does not come from this line.
        insertCodes(36, 1, {"Policy Schedule", "Claim Form"});
        // "Send Post" is visible only to this branch, so openSend() depends on it. Tests that need
        // another branch change it after this point.
        form.login.UserBranch = "Head Office";
        // These contacts come back in the hand-over panel's boxes, where
        // ALineOpensTheHandOverWithTheMembersContacts expects them one by one.
        policy(Member, {{"pobox", "PO Box 12"}, {"street", "4 Main Road"}, {"city", "Korvash"}, {"zip", "0042"},
                        {"opmaak", "0825550303"}});
    }

    memberdocs::PostRegister& post() { return *form.Post; }

    // Puts a post item straight into the table, past the panel, so it leaves no audit line and
    // takes no branch number. The defaults describe waiting post: recby is "nobody" and nothing is
    // returned or scanned. The id returned is the row's tranid, which the grid shows as its
    // reference.
    qint64 item(const QString& whatsend, std::initializer_list<testsupport::Cell> more = {})
    {
        const qint64 id = insert("postsend", {{"lidno", Member}, {"whatsend", whatsend}, {"recby", "nobody"},
                                              {"sendby", "bob"}, {"datesend", QDateTime(QDate(2024, 2, 1), QTime(9, 0))}});
        // The extra cells are written by a second statement, so a test may name a column that
        // already has a default, such as recby, without the insert naming it twice.
        update("postsend", id, more);
        return id;
    }
    /** The member looked up, then "Send Post". */
    void openSend()
    {
        lookUp(Member);
        ASSERT_EQ(form.member.CurrentMem, Member);
        screen().SendPostNw.click();
        ASSERT_TRUE(screen().Panel47.visible());
    }
    /** Registers a kind with the branch boxes as given. */
    void send(const QString& kind, const QString& memberBranch, const QString& recruiter = "Recruiter One")
    {
        // The panel is opened anew for each item, since registering one closes it.
        openSend();
        screen().MemberBranch.setText(memberBranch);
        screen().Recruit.setText(recruiter);
        // An empty kind leaves the box as opening the panel left it.
        if (!kind.isEmpty())
            screen().ComboBox50.choose(kind);
        post().OkLetSend.click();
    }
    QStringList items()
    {
        QStringList out;
        // CONCAT gives NULL as soon as one part is NULL. A row expected with nothing between two
        // bars therefore holds an empty string there, not NULL. The last part is 1 when a send
        // date was written, whatever the date.
        data::Query q(db(), "SELECT CONCAT(lidno, '|', lidbranch, '|', sendby, '|', whatsend, '|', recby, '|', brref, "
                            "'|', datesend IS NOT NULL) AS v FROM postsend ORDER BY tranid");
        for (q.open(); !q.eof(); q.next())
            out << q.field("v").asString();
        return out;
    }
    // Returns every line of the access log, oldest first, not just those about post. Tests
    // therefore ask whether a text is among them or compare the number of lines before and after a
    // step.
    QStringList audits()
    {
        QStringList out;
        data::Query q(db(), "SELECT Description AS v FROM accesslog ORDER BY tranid");
        for (q.open(); !q.eof(); q.next())
            out << q.field("v").asString();
        return out;
    }
    // Reads ten cells, one for each title in row 0; the first item stands in row 1.
    QStringList gridRow(int row)
    {
        QStringList out;
        for (int c = 0; c < 10; ++c)
            out << post().sg29.cell(c, row);
        return out;
    }
    // A hidden line gives "-", so it can be told from a visible line with an empty caption.
    QStringList shownLines()
    {
        QStringList out;
        for (ui::Label* l : {&post().Label1274, &post().Label1275, &post().Label1276, &post().Label1277,
                             &post().Label1278})
            out << (l->visible() ? l->caption() : QStringLiteral("-"));
        return out;
    }
};

TEST_F(PostRegisterTest, RegisteringTakesTheBranchPostNumber)
{
    // Only Korvash gets a branch row; the other branch names used below have none, which is what
    // leaves their post without a number.
    insert("branch", {{"branchname", "Korvash"}, {"nextpostref", "41"}});
    send("Membership Card", "Korvash");
    EXPECT_FALSE(screen().Panel47.visible());
    send("Claim Form", "Korvash");
    // A branch without a row: no number and nothing counted.
    send("Policy Schedule", "Tarvikton");
    // Five characters are no branch: the recruiter's is taken.
    send("Claim Form", "Korva", "Mpumi");
    // The first two items take 41 and 42. The last one shows that the length rule is for the
    // member's branch alone: "Mpumi" has five characters too and is still taken from the
    // recruiter's box, and it gets no number because no branch row has that name.
    EXPECT_EQ(items(), QStringList({"00004711|Korvash|ann|Membership Card|nobody|41|1",
                                    "00004711|Korvash|ann|Claim Form|nobody|42|1",
                                    "00004711|Tarvikton|ann|Policy Schedule|nobody||1",
                                    "00004711|Mpumi|ann|Claim Form|nobody||1"}));
    // The column holds the next free number: 41 and 42 are used, so 43 is left.
    EXPECT_EQ(value("SELECT nextpostref AS v FROM branch WHERE branchname = 'Korvash'"), "43");
    // Sending for a branch without a row must not create one.
    EXPECT_EQ(rowCount("branch"), 1);
    const QStringList a = audits();
    EXPECT_TRUE(a.contains("Post send button."));
    EXPECT_TRUE(a.contains("Post send : Membership Card"));
    EXPECT_TRUE(a.contains("Post send : Policy Schedule"));
}

TEST_F(PostRegisterTest, TheKindsAreReadOnceAndAnEmptyChoiceRegistersNothing)
{
    openSend();
    EXPECT_EQ(screen().ComboBox50.items(), QStringList({"Membership Card", "Policy Schedule", "Claim Form"}));
    insertCodes(36, 3, {"Later Kind"});
    screen().SendPostNw.click();
    EXPECT_EQ(screen().ComboBox50.count(), 3) << "read once per login";
    EXPECT_TRUE(screen().ComboBox50.text().isEmpty());
    // Counted after the panel was opened, because opening it may log lines of its own; the two
    // refused clicks must add none.
    const int before = audits().size();
    post().OkLetSend.click();
    // A single blank counts as no choice, just like the empty box before it.
    screen().ComboBox50.type(" ");
    post().OkLetSend.click();
    EXPECT_TRUE(items().isEmpty());
    EXPECT_EQ(audits().size(), before);
    EXPECT_TRUE(screen().Panel47.visible());
    post().CanLetSend.click();
    EXPECT_FALSE(screen().Panel47.visible());
}

TEST_F(PostRegisterTest, OnlyHeadOfficeSeesSendPost)
{
    lookUp(Member);
    EXPECT_TRUE(screen().SendPostNw.visible());
    // The branch is changed before another member is looked up, so the second check sees what a
    // fresh lookup makes of the button.
    form.login.UserBranch = "Korvash";
    policy("00004712");
    lookUp("00004712");
    EXPECT_FALSE(screen().SendPostNw.visible());
}

TEST_F(PostRegisterTest, TheListShowsWaitingReturnedAndScannedPost)
{
    const QDateTime when(QDate(2024, 3, 5), QTime(11, 0));
    // Differs from the default only in the capital letter. Both spellings mean that nobody has
    // received the post, so the grid leaves Received empty for either.
    const qint64 upper = item("Card", {{"recby", "Nobody"}});
    const qint64 lower = item("Letter");
    // All three dates are the same moment, so a date missing from the grid row comes from the rule
    // for showing it and not from the data.
    const qint64 given = item("Notice", {{"recby", "ann"}, {"recdate", when}, {"formback", "Thandi"},
                                         {"formbackdate", when}, {"scanby", "System Scan"}, {"scandate", when}});
    openSend();
    EXPECT_TRUE(screen().Label1269.visible()) << "both spellings wait";
    // Three items give five rows: the titles, the items and one blank row. Seven items further
    // down give eight, the titles and the items with no blank row left.
    EXPECT_EQ(post().sg29.rowCount(), 5);
    EXPECT_EQ(gridRow(0), QStringList({"Send", "Sender", "Post", "Received", "Date", "Ref", "Returned",
                                       "Return Date", "Scanned", "Scan Date"}));
    EXPECT_EQ(gridRow(1), QStringList({"01/02/2024", "bob", "Card", "", "", QString::number(upper), "", "", "", ""}));
    EXPECT_EQ(gridRow(2), QStringList({"01/02/2024", "bob", "Letter", "", "", QString::number(lower), "", "", "", ""}));
    // "Thandi" has six characters: its date is not shown; "System Scan" has more.
    EXPECT_EQ(gridRow(3), QStringList({"01/02/2024", "bob", "Notice", "ann", "05/03/2024", QString::number(given),
                                       "Thandi", "", "System Scan", "05/03/2024"}));
    EXPECT_EQ(gridRow(4), QStringList(10, QString()));

    for (int i = 0; i < 4; ++i)
        item("More");
    screen().SendPostNw.click();
    EXPECT_EQ(post().sg29.rowCount(), 8) << "rows grow past the fourth";
}

TEST_F(PostRegisterTest, TheNewUnderwriterNoticeOfTheSystemAdminPanelWaitsLikeAnyOtherPost)
{
    // The panel's list holds login names.
    settings = platform::EditionSettings::parse(QStringLiteral("AdminOperators=%1\n").arg(form.loginName()));
    exec("UPDATE lededata SET `status` = '3', betmet = '1' WHERE lidno = '00004711'");
    // The handler is called through the dispatcher, and the next line looks in desktop.errors(),
    // so a failure there shows its own text instead of a missing grid row later on.
    desktop.dispatcher().fire([&] { form.SystemAdmin->Button718Click(); }); // "create post"
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    openSend();
    EXPECT_TRUE(screen().Label1269.visible());
    const QStringList row = gridRow(1);
    // mid(1, 2) takes the Sender and Post columns, and mid(3, 2) below takes Received and Date,
    // which stay empty while the notice waits.
    EXPECT_EQ(row.mid(1, 2), QStringList({"System Attendant", "Policy Owner Notification of New Underwriter"}));
    EXPECT_EQ(row.mid(3, 2), QStringList({"", ""})) << "not yet received";
}

TEST_F(PostRegisterTest, ReturnsAndScansWriteTheirOwnColumns)
{
    // Sets the application's clock only. The grid shows this date, while the row's scandate is
    // compared with the server's NOW(), so the two are checked against different clocks.
    desktop.fakeClock().set(QDateTime(QDate(2024, 6, 14), QTime(10, 0)));
    // The return cell is filled from the start and the scan cell is free, so one item serves for
    // both the refused and the accepted click.
    const qint64 id = item("Card", {{"formback", "Thandi"}});
    openSend();
    // Without right 78, and on a filled cell or an empty row, nothing is asked.
    withoutRights({78});
    post().sg29.selectCell(8, 1);
    EXPECT_FALSE(post().Panel85.visible());
    // Gives every right back, so the two refusals that follow come from the cell and the row and
    // not from the missing right.
    form.login.SecureString = testsupport::rightsWithout({});
    post().sg29.selectCell(6, 1);
    EXPECT_FALSE(post().Panel85.visible()) << "returned already";
    post().sg29.selectCell(8, 3);
    EXPECT_FALSE(post().Panel85.visible()) << "no item on the row";

    post().sg29.selectCell(8, 1);
    ASSERT_TRUE(post().Panel85.visible());
    EXPECT_EQ(post().Label1084.caption(), "Scanned this doc : Card ?");
    post().Button181.click();
    EXPECT_FALSE(post().Panel85.visible());
    // The grid takes the new name and date at once, without the panel being opened again.
    EXPECT_EQ(post().sg29.cell(8, 1), "ann");
    EXPECT_EQ(post().sg29.cell(9, 1), "14/06/2024");
    // The scan fills scanby and scandate only: formback keeps "Thandi" and formbackdate stays
    // NULL. The time is allowed to be up to a minute from the server's.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(formback, '|', scanby, '|', formbackdate IS NULL, '|', "
                                   "ABS(TIMESTAMPDIFF(SECOND, scandate, NOW())) < 60) AS v FROM postsend "
                                   "WHERE tranid = %1").arg(id)),
              "Thandi|ann|1|1");

    // Inserted behind the screen's back, so the list has to be opened again before the item stands
    // in row 2.
    const qint64 second = item("Letter");
    screen().SendPostNw.click();
    // Column 6 is the return and column 8 the scan; the column clicked decides both the question
    // asked and the pair of columns that "yes" writes.
    post().sg29.selectCell(6, 2);
    EXPECT_EQ(post().Label1084.caption(), "Receive back post : Letter ?");
    post().Button181.click();
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(formback, '|', scanby, '|', formbackdate IS NOT NULL, '|', "
                                   "scandate IS NULL) AS v FROM postsend WHERE tranid = %1").arg(second)),
              "ann||1|1");
    // A return must not be logged with the text used for sending. The item was inserted directly,
    // so no such line can come from its creation either.
    EXPECT_FALSE(audits().contains("Post send : Letter"));
    // "Cancel" records nothing.
    post().sg29.selectCell(8, 2);
    post().Button180.click();
    EXPECT_FALSE(post().Panel85.visible());
    EXPECT_EQ(value(QStringLiteral("SELECT scanby AS v FROM postsend WHERE tranid = %1").arg(second)), "");
}

TEST_F(PostRegisterTest, SevenWaitingItemsOverwriteTheFirstLines)
{
    std::vector<qint64> ids;
    // Odd items are held by "nobody" and even ones by "Nobody", so both spellings have to be
    // collected for seven lines to come out.
    for (int i = 1; i <= 7; ++i)
        ids.push_back(item(QStringLiteral("Item %1").arg(i), {{"recby", i % 2 ? "nobody" : "Nobody"}}));
    // Already received, so it must not take a line.
    item("Given", {{"recby", "ann"}});
    lookUp(Member);
    screen().Label1269.click();
    EXPECT_TRUE(screen().Panel48.visible());
    const auto line = [&](int i) { return QStringLiteral("%1 Item %2").arg(ids[i - 1]).arg(i); };
    EXPECT_EQ(shownLines(), QStringList({line(6), line(7), line(3), line(4), line(5)}));
    EXPECT_TRUE(audits().contains("Post send label."));
    post().ClosePostRec.click();
    EXPECT_FALSE(screen().Panel48.visible());
    EXPECT_TRUE(audits().contains("Post closed."));
}

TEST_F(PostRegisterTest, ALineOpensTheHandOverWithTheMembersContacts)
{
    const qint64 id = item("Card");
    lookUp(Member);
    screen().Label1269.click();
    EXPECT_EQ(shownLines(), QStringList({QStringLiteral("%1 Card").arg(id), "-", "-", "-", "-"}));
    // Old text in a box for which this member has nothing; opening the hand-over must empty it.
    screen().Edit770.setText("left over");
    post().Label1274.click();
    members::MemberScreen& m = screen();
    ASSERT_TRUE(m.Panel12.visible());
    EXPECT_EQ(m.Label2019.caption(), QStringLiteral("%1 Card").arg(id));
    EXPECT_EQ(QStringList({m.Edit770.text(), m.Edit771.text(), m.Edit772.text(), m.Edit773.text(), m.Edit774.text(),
                           m.Edit775.text(), m.Edit776.text()}),
              QStringList({"", "", "0825550303", "PO Box 12", "4 Main Road", "Korvash", "0042"}));
    // Leaves the panel without handing anything over, so the item still waits under "nobody".
    post().Button370.click();
    EXPECT_FALSE(m.Panel12.visible());
    EXPECT_EQ(value(QStringLiteral("SELECT recby AS v FROM postsend WHERE tranid = %1").arg(id)), "nobody");
}

TEST_F(PostRegisterTest, TheMoveAnswersRecordTheRequest)
{
    // Two waiting items lie at the same other branch, which shows that an answer moves one item
    // and not all of the member's post.
    const qint64 first = item("Card", {{"lidbranch", "Tarvikton"}});
    const qint64 second = item("Letter", {{"lidbranch", "Tarvikton"}});
    form.login.UserBranch = "Korvash";
    lookUp(Member);
    EXPECT_FALSE(screen().Panel135.visible()) << "the lookup never offers the prompt";
    post().Button431Click(); // the prompt is never shown: its answers are reached directly
    EXPECT_EQ(value(QStringLiteral("SELECT lidbranch AS v FROM postsend WHERE tranid = %1").arg(first)), "Tarvikton");
    // Both answers write a postmove row, but only this one changes the item's lidbranch. The rows
    // read at the end differ in mustmove alone: N from Button431Click, Y from this one.
    post().Button432Click();
    EXPECT_EQ(value(QStringLiteral("SELECT lidbranch AS v FROM postsend WHERE tranid = %1").arg(first)), "Korvash");
    EXPECT_EQ(value(QStringLiteral("SELECT lidbranch AS v FROM postsend WHERE tranid = %1").arg(second)), "Tarvikton");
    QStringList moves;
    data::Query q(db(), "SELECT CONCAT(lidno, '|', `user`, '|', origbranch, '|', destbranch, '|', mustmove, '|', "
                        "reqdate IS NOT NULL) AS v FROM postmove ORDER BY tranid");
    for (q.open(); !q.eof(); q.next())
        moves << q.field("v").asString();
    EXPECT_EQ(moves, QStringList({"00004711|ann|Tarvikton|Korvash|N|1", "00004711|ann|Tarvikton|Korvash|Y|1"}));
}

TEST_F(PostRegisterTest, PostLookupFindsAnItemByItsReference)
{
    const qint64 id = item("Card");
    memberdocs::PostLookupPanel& look = form.memberDocScreens->postlook;
    form.get<ui::MenuItem>(QStringLiteral("PostLookup1")).click();
    ASSERT_TRUE(look.postlook.visible());
    const auto shown = [&] {
        return QStringList({look.Label1121.caption(), look.Label1123.caption(), look.Label1125.caption()});
    };
    const QStringList found{Member, "Card", "01/02/2024"};
    const QStringList none{"", "", ""};
    // The cases run in order and lean on each other: the empty box is tried while an answer is
    // showing, and the item is found again before "12a" so that there is something to clear. One
    // item exists, so id + 100 finds nothing.
    struct Case
    {
        QString typed;
        QStringList expected;
    } cases[] = {{QString::number(id), found}, {QString(), found} /* an empty box leaves them */,
                 {QString::number(id + 100), none}, {QString::number(id), found}, {"12a", none}};
    for (const Case& c : cases) {
        look.Edit403.setText(c.typed);
        look.Button206.click();
        EXPECT_EQ(shown(), c.expected) << c.typed.toStdString();
    }
    look.Button205.click();
    EXPECT_FALSE(look.postlook.visible());
    // Opening it again empties the box and the answers.
    form.get<ui::MenuItem>(QStringLiteral("PostLookup1")).click();
    EXPECT_TRUE(look.Edit403.text().isEmpty());
    EXPECT_EQ(shown(), none);
}

} // namespace
