// The CV register against the real server: registering at a branch and at
// head office, the branch interview's result, head office's stages, the
// register's filters, the CV document and the ID search.

#include "office/cvregisterscreen.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using testsupport::rightsWith;

// Each test works the real widgets of the main window and then reads the rows of cvreg with its
// own queries, so screen and table are checked apart. SetUp() signs in one operator, as() moves
// that operator between a branch and head office, and open() or details() brings up the list or a
// single CV. cv() writes rows straight into the table, which lets a test begin at a later stage.
// The desktop clock stands still at 14:07:09 on 5 March 2026 while the server's clock runs, so a
// stored time tells which clock it came from.
class CvRegister : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion ends only the function it stands in, so a failed base set-up would
        // otherwise go on to the sign-in below.
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Korvash"));
        form.get<ui::Panel>("Login").hide();
        desktop.fakeClock().set(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    }

    // Changes only the login state: the operator stays Nomsa and the rights are the same for every
    // branch. Two runs that differ in as() therefore differ in the branch alone.
    void as(const QString& branch)
    {
        form.login.UserBranch = branch;
        form.login.SecureString = rightsWith({1, 116});
    }
    void open() { form.get<ui::MenuItem>(QStringLiteral("CVRegister1")).click(); }

    /** The new-CV form filled and OK pressed. */
    void registerCv(const QString& name, const QString& id, const QString& position = QStringLiteral("Driver"))
    {
        // OK is pressed last and nothing is checked here, so that tests can also use these steps
        // for input that must be refused.
        cvs.Button109.click();
        cvs.Edit295.type(name);
        cvs.Edit296.type(id);
        cvs.ComboBox220.choose(position);
        cvs.Button299.click();
    }

    // Returns the key of a new row. The rows go past the registering code, so several may carry
    // the same ID number, which the filter and stage tests rely on.
    qint64 cv(std::initializer_list<testsupport::Cell> extra)
    {
        const qint64 id = insert("cvreg", {{"cvname", "Anna Mokoena"}, {"cvid", "8001015009087"},
                                           {"cvdate", QDateTime(QDate(2026, 2, 1), QTime(10, 0))},
                                           {"datedone", QDateTime(QDate(2026, 2, 2), QTime(10, 0))},
                                           {"brintday", QDateTime(QDate(2026, 2, 9), QTime(0, 0))},
                                           {"cvcat", "Driver"}, {"recbranch", "Korvash"}, {"recuser", "Lindiwe"}});
        // The extra values come as an update because they may name columns the base row has filled
        // already, such as cvcat or cvid. With an empty list there is nothing to set.
        if (extra.size() > 0)
            update("cvreg", id, extra);
        return id;
    }

    QString text(qint64 id, const char* column)
    {
        data::Query q(db(), QStringLiteral("SELECT %1 FROM cvreg WHERE tranid = :id").arg(QLatin1String(column)));
        q.bind("id", id).open();
        return q.eof() ? QStringLiteral("<none>") : q.field(column).asString();
    }
    // Stamps made by the server are compared with this, so a difference between the two machines'
    // clocks does not matter.
    QDateTime serverNow()
    {
        data::Query q(db(), QStringLiteral("SELECT NOW() AS now"));
        q.open();
        return q.field("now").asDateTime();
    }
    // Column 0 holds the key and row 0 the headings. Blank rows are left out, so a list without
    // CVs gives an empty result even when the grid keeps an empty row.
    static QStringList keys(const ui::StringGrid& g)
    {
        QStringList out;
        for (int r = 1; r < g.rowCount(); ++r)
            if (!g.cell(0, r).isEmpty())
                out << g.cell(0, r);
        return out;
    }
    /** The register list as head office opens it, then one CV chosen into the details form. */
    void details(qint64 id)
    {
        as(QStringLiteral("Head Office"));
        // Ticked before the register opens, so that a declined CV would be found as well.
        cvs.CheckBox593.setChecked(true);
        open();
        // The heading takes row 0, so the third key, index 2, stands in row 3. A missing key gives
        // -1 + 1 = 0, which the next line refuses before the heading row can be chosen.
        const int row = int(keys(cvs.sg72).indexOf(QString::number(id))) + 1;
        ASSERT_GT(row, 0);
        cvs.sg72.selectCell(1, row);
        ASSERT_TRUE(cvs.Panel32.visible());
    }

    // The form comes from a base class, which is constructed before this member, so the reference
    // can be bound here.
    office::CvRegisterScreen& cvs = *form.CvRegister;
};

TEST_F(CvRegister, a_branch_registers_a_cv_on_the_server_clock_and_lists_it_waiting)
{
    as(QStringLiteral("Korvash"));
    open();
    registerCv(QStringLiteral("Thandi Nkosi"), QStringLiteral("8001015009087"));
    // No message and a closed form together mean the CV was accepted; a refusal leaves both
    // standing.
    EXPECT_TRUE(cvs.Message.caption().isEmpty());
    EXPECT_FALSE(cvs.Panel6.visible());
    ASSERT_EQ(rowCount("cvreg"), 1);
    data::Query q(db(), QStringLiteral("SELECT * FROM cvreg"));
    q.open();
    EXPECT_EQ(q.field("cvname").asString(), "Thandi Nkosi");
    EXPECT_EQ(q.field("cvcat").asString(), "Driver");
    EXPECT_EQ(q.field("recuser").asString(), "Nomsa");
    EXPECT_EQ(q.field("recbranch").asString(), "Korvash");
    // No interview day was entered, so it is the desktop's date with the time at midnight.
    EXPECT_EQ(q.field("brintday").asDateTime(), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    // The server's clock, not the workstation's (which stands in 2026).
    EXPECT_EQ(q.field("cvdate").asDateTime(), q.field("datedone").asDateTime());
    // The minute allows for the time between the insert and this query; the absolute value accepts
    // a difference either way.
    EXPECT_LE(std::abs(q.field("datedone").asDateTime().secsTo(serverNow())), 60);
    EXPECT_TRUE(q.field("brintres").asString().isEmpty());
    EXPECT_EQ(keys(cvs.sg71), QStringList{q.field("tranid").asString()});
    EXPECT_TRUE(cvs.sg71.visible());
}

TEST_F(CvRegister, head_office_gives_the_received_day_and_the_desk_gives_the_time_of_day)
{
    as(QStringLiteral("Head Office"));
    open();
    cvs.Button109.click();
    EXPECT_TRUE(cvs.ReceivedDate.enabled());
    EXPECT_FALSE(cvs.ComboBox219.visible());
    cvs.Edit295.type(QStringLiteral("Thandi Nkosi"));
    cvs.Edit296.type(QStringLiteral("8001015009087"));
    cvs.ReceivedDate.choose(QDate(2026, 3, 2));
    cvs.Button299.click();
    data::Query q(db(), QStringLiteral("SELECT cvdate, datedone FROM cvreg"));
    q.open();
    ASSERT_FALSE(q.eof());
    // Two sources meet in one value: 2 March is the day chosen above, 14:07:09 the time on the
    // desktop clock. The entry's own stamp, datedone, still comes from the server.
    EXPECT_EQ(q.field("cvdate").asDateTime(), QDateTime(QDate(2026, 3, 2), QTime(14, 7, 9)));
    EXPECT_LE(std::abs(q.field("datedone").asDateTime().secsTo(serverNow())), 60);

    // A branch's operator cannot change the received date.
    as(QStringLiteral("Korvash"));
    // The same window goes on without being opened again. The date box was enabled for head
    // office, so opening the form has to set it anew from the current branch.
    cvs.Button109.click();
    EXPECT_FALSE(cvs.ReceivedDate.enabled());
}

TEST_F(CvRegister, a_wrong_number_or_a_short_name_writes_nothing_and_keeps_the_form_open)
{
    as(QStringLiteral("Korvash"));
    const qint64 chosen = cv({});
    // The numbers have twelve digits, a space in the middle, or thirteen digits. "Ann B" with a
    // bad number gets the number's message, so the number is checked before the name.
    // 8001015009088 passes that check and differs from the stored number, which leaves the name as
    // the only reason to refuse.
    const struct
    {
        // True changes the CV already stored, false registers a new one; both ways must apply the
        // same number check.
        bool chosenCv;
        const char* name;
        const char* id;
        const char* message;
    } cases[] = {
        {false, "Thandi Nkosi", "800101500908", "ID Wrong !"},
        {false, "Thandi Nkosi", "800101 009087", "ID Wrong !"},
        {false, "Ann B", "800101 009087", "ID Wrong !"},
        {false, "Ann B", "8001015009088", "Name too short !"},
        {true, "Anna Mokoena", "800101500908", "ID Wrong !"},
        {true, "Anna Mokoena", "800101 009087", "ID Wrong !"},
    };
    for (const auto& c : cases) {
        open();
        if (c.chosenCv) {
            cvs.sg71.selectCell(1, 1);
            ASSERT_EQ(cvs.chosen(), chosen);
            // A result is chosen along with the bad number, so the check on brintres below shows
            // that a refusal holds back the whole form and not just the number.
            cvs.ComboBox219.choose(QStringLiteral("Recommend"));
            cvs.Edit296.type(QString::fromLatin1(c.id));
            cvs.Button299.click();
        } else {
            registerCv(QString::fromLatin1(c.name), QString::fromLatin1(c.id));
        }
        EXPECT_EQ(cvs.Message.caption(), QString::fromLatin1(c.message)) << c.name << " " << c.id;
        EXPECT_TRUE(cvs.Panel6.visible()) << c.id;
        // The one row is the CV stored before the loop; a refused registration must not add a
        // second.
        EXPECT_EQ(rowCount("cvreg"), 1) << c.id;
        EXPECT_EQ(text(chosen, "cvid"), "8001015009087") << c.id;
        EXPECT_EQ(text(chosen, "brintres"), "") << c.id;
        // Leaving the name clears the message.
        cvs.Edit295.focus();
        cvs.Edit296.focus();
        EXPECT_TRUE(cvs.Message.caption().isEmpty());
    }
}

TEST_F(CvRegister, a_number_is_registered_once_also_from_two_desks_at_once)
{
    as(QStringLiteral("Korvash"));
    open();
    registerCv(QStringLiteral("Thandi Nkosi"), QStringLiteral("8001015009087"));
    // The form is filled with the same number again, which passes the form checks and is refused
    // only because the number is stored.
    registerCv(QStringLiteral("Thandi Nkosi"), QStringLiteral("8001015009087"));
    EXPECT_EQ(cvs.Message.caption(), "CV allready registered !");
    EXPECT_TRUE(cvs.Panel6.visible());
    EXPECT_EQ(rowCount("cvreg"), 1);

    // Enough rounds for the two desks to meet on the table's locks now and then.
    for (int round = 0; round < 20; ++round) {
        // Eleven fixed digits and the round in two make thirteen: round 7 gives 9002025009007.
        // Each round needs a number not yet stored, or both desks would be refused.
        const QString id = QStringLiteral("90020250090%1").arg(round, 2, 10, QLatin1Char('0'));
        // Each desk works on a connection of its own, as two workstations would; the count is of
        // the desks whose registration was stored.
        const int stored = testsupport::CountAtOnce(params(), 2, [&id](data::Connection& own, int desk) {
            return office::RegisterCv(own, {QStringLiteral("Sipho Dlamini"), id, QStringLiteral("IT"),
                                            QDateTime(QDate(2026, 3, 5), QTime(0, 0)),
                                            QStringLiteral("desk%1").arg(desk), QStringLiteral("Korvash"), std::nullopt});
        });
        // Two would mean a duplicate, none that the desks had shut each other out.
        EXPECT_EQ(stored, 1) << "round " << round;
    }
    // One CV from the form and one from each of the twenty rounds.
    EXPECT_EQ(rowCount("cvreg"), 21);
}

TEST_F(CvRegister, the_branch_result_stamps_its_recorder_and_takes_the_cv_off_the_branch_list)
{
    const qint64 id = cv({});
    as(QStringLiteral("Korvash"));
    open();
    cvs.sg71.selectCell(1, 1);
    EXPECT_TRUE(cvs.ComboBox219.visible());
    EXPECT_EQ(cvs.Edit295.text(), "Anna Mokoena");
    EXPECT_EQ(cvs.InterviewDate.date(), QDate(2026, 2, 9));
    // Saved unchanged, nobody is named as the result's recorder.
    cvs.Button299.click();
    EXPECT_EQ(text(id, "brintuser"), "");
    // Saving closes the form, so the list is opened and the CV chosen again before a result is
    // given.
    open();
    cvs.sg71.selectCell(1, 1);
    cvs.ComboBox219.choose(QStringLiteral("Recommend"));
    cvs.Button299.click();
    EXPECT_FALSE(cvs.Panel6.visible());
    EXPECT_EQ(text(id, "brintres"), "Recommend");
    EXPECT_EQ(text(id, "brintuser"), "Nomsa");
    EXPECT_FALSE(text(id, "brintusdate").isEmpty());
    // The CV itself remains in the table; it leaves this list because it now has a branch result.
    EXPECT_TRUE(keys(cvs.sg71).isEmpty());

    details(id);
    EXPECT_EQ(cvs.BranchInterview.caption(), "Nomsa 09/02/2026 Recommend");
    // The day shown is datedone, 2 February, and not cvdate, which is 1 February in the same row.
    EXPECT_EQ(cvs.ReceivedBy.caption(), "Lindiwe On : 02/02/2026 10:00:00");
    // Only the recorder is shortened; the result stays in the row. The caption falls back to the
    // scheduled day all the same, so it depends on the recorder's name. Five characters, as in
    // "Nomsa", were enough above, while a stage needs six.
    exec("UPDATE cvreg SET brintuser = 'Nom'");
    details(id);
    EXPECT_EQ(cvs.BranchInterview.caption(), "Scheduled for : 09/02/2026");
}

// Names of none, five and seven characters stand on both sides of the limit. All three rows hold
// the result "Passed", so what the screen shows differs only through the recorder.
TEST_F(CvRegister, a_stage_shows_closed_only_with_a_recorder_of_six_characters_or_more)
{
    const struct
    {
        const char* user;
        bool closed;
    } cases[] = {{"", false}, {"Sipho", false}, {"Sipho M", true}};
    for (const auto& c : cases) {
        const qint64 id = cv({{"drivuser", c.user}, {"drivres", "Passed"},
                              {"drivdate", QDateTime(QDate(2026, 2, 20), QTime(0, 0))}});
        details(id);
        EXPECT_EQ(cvs.Driving.done.checked(), c.closed) << c.user;
        EXPECT_EQ(cvs.Driving.done.enabled(), !c.closed) << c.user;
        EXPECT_EQ(cvs.Driving.result.enabled(), !c.closed) << c.user;
        // For an open stage the stored result is not shown, and the date box offers the desktop's
        // day, 5 March, in place of the stored 20 February.
        EXPECT_EQ(cvs.Driving.result.text(), c.closed ? "Passed" : "") << c.user;
        EXPECT_EQ(cvs.Driving.recorder.caption(), c.closed ? c.user : "") << c.user;
        EXPECT_EQ(cvs.Driving.date.date(), c.closed ? QDate(2026, 2, 20) : QDate(2026, 3, 5)) << c.user;
        // Showing a closed stage recorded nothing anew.
        EXPECT_EQ(text(id, "drivuser"), QString::fromLatin1(c.user));
    }
}

TEST_F(CvRegister, a_stage_is_recorded_once_done_and_a_result_of_five_characters_are_both_given)
{
    const qint64 id = cv({});
    details(id);
    // Four characters: not recorded even with "Done" ticked.
    cvs.Interview.result.type(QStringLiteral("Hire"));
    cvs.Interview.done.toggle();
    EXPECT_EQ(text(id, "intuser"), "");
    // The box stays usable, because a result that is too short leaves the stage open.
    EXPECT_TRUE(cvs.Interview.done.enabled());
    cvs.Interview.result.choose(QStringLiteral("Hired"));
    // "Done" is still ticked from before, so choosing a result of five characters is enough to
    // record the stage at once.
    EXPECT_EQ(text(id, "intuser"), "Nomsa");
    EXPECT_EQ(text(id, "intres"), "Hired");
    EXPECT_EQ(cvs.Interview.recorder.caption(), "Nomsa");
    EXPECT_FALSE(cvs.Interview.done.enabled());

    // Result first, then "Done"; another desk's driving test stays.
    cvs.Telephone.result.choose(QStringLiteral("Recommend"));
    EXPECT_EQ(text(id, "telintuser"), "");
    // Written behind the form's back, after it loaded the CV with an empty driving test. Recording
    // the telephone stage must write that stage's columns alone, or these values would be lost.
    exec("UPDATE cvreg SET drivuser = 'Bongani', drivres = 'Passed'");
    // The day has to be chosen before "Done" is ticked, since ticking records the stage with the
    // date then shown.
    cvs.Telephone.date.choose(QDate(2026, 3, 1));
    cvs.Telephone.done.toggle();
    EXPECT_EQ(text(id, "telintuser"), "Nomsa");
    EXPECT_EQ(text(id, "telintres"), "Recommend");
    data::Query day(db(), QStringLiteral("SELECT telintdate FROM cvreg WHERE tranid = :id"));
    day.bind("id", id).open();
    EXPECT_EQ(day.field("telintdate").asDateTime(), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    EXPECT_EQ(text(id, "drivres"), "Passed");
    EXPECT_EQ(text(id, "drivuser"), "Bongani");
}

TEST_F(CvRegister, save_stores_the_form_and_refills_the_register)
{
    const qint64 id = cv({});
    details(id);
    cvs.Edit691.type(QStringLiteral("Anna M Mokoena"));
    cvs.Notes.setText(QStringLiteral("Called twice\r\nStarts in April"));
    // "Done" is left alone on purpose, so the result reaches the table only through the save of
    // the whole form.
    cvs.Driving.result.choose(QStringLiteral("Failed"));
    cvs.Button311.click();
    EXPECT_FALSE(cvs.Panel32.visible());
    EXPECT_EQ(text(id, "cvname"), "Anna M Mokoena");
    EXPECT_EQ(text(id, "cvnote"), "Called twice\r\nStarts in April");
    // Chosen without "Done": stored without recorder or date.
    EXPECT_EQ(text(id, "drivres"), "Failed");
    EXPECT_EQ(text(id, "drivuser"), "");
    // The list shows the changed name without being opened again, so saving fills it anew.
    EXPECT_EQ(cvs.sg72.cell(1, 1), "Anna M Mokoena");
}

// Each CV differs in the few columns the filters look at. "hired" has a telephone result but no
// telintuser and so counts as not telephoned: that filter goes by the recorder.
TEST_F(CvRegister, each_status_lists_its_cvs_and_the_declined_only_when_asked)
{
    const qint64 fresh = cv({});
    const qint64 recommended = cv({{"brintres", "Recommend"}, {"cvcat", "IT"}});
    const qint64 phoned = cv({{"brintres", "Not Recommend"}, {"telintuser", "Bongani"}, {"telintres", "Recommend"}});
    const qint64 interviewed = cv({{"telintuser", "Bongani"}, {"telintres", "Not Recommend"}, {"intuser", "Bongani"},
                                   {"drivres", "Failed"}});
    const qint64 hired = cv({{"telintres", "Recommend"}, {"intuser", "Bongani"}, {"intres", "Hired"},
                             {"drivres", "Passed"}});
    const qint64 declined = cv({{"telintres", "Recommend"}, {"intuser", "Bongani"}, {"intres", "declined"}});
    const auto ids = [](std::initializer_list<qint64> list) {
        QStringList out;
        for (qint64 i : list)
            out << QString::number(i);
        return out;
    };
    as(QStringLiteral("Head Office"));
    open();
    // "Interview not done" lists only "phoned", the one CV with a recommended telephone interview
    // and no intuser. "interviewed" has an intuser but is not listed as done; its telephone result
    // is "Not Recommend" and its intres is empty.
    const struct
    {
        const char* status;
        QStringList listed;
    } cases[] = {
        {"No branch result", ids({fresh, interviewed, hired})},
        {"Branch result recommend", ids({recommended})},
        {"Branch result not recommend", ids({phoned})},
        {"Telephone interview done", ids({phoned, interviewed})},
        {"Telephone interview not done", ids({fresh, recommended, hired})},
        {"Driver test passed", ids({hired})},
        {"Driver test failed", ids({interviewed})},
        {"Interview done", ids({hired})},
        {"Interview not done", ids({phoned})},
        {"Final result hired", ids({hired})},
    };
    for (const auto& c : cases) {
        // Choosing a status fills the list at once. Both sides are sorted before comparing, so the
        // order under a status is left open.
        cvs.ComboBox222.choose(QString::fromLatin1(c.status));
        QStringList got = keys(cvs.sg72);
        got.sort();
        QStringList want = c.listed;
        want.sort();
        EXPECT_EQ(got, want) << c.status;
    }
    // No status: every CV but the declined, in key order, until "Include declined" is ticked.
    cvs.ComboBox222.type(QString());
    // Compared unsorted on purpose: the rows were inserted in this order, so their keys rise with
    // it.
    EXPECT_EQ(keys(cvs.sg72), ids({fresh, recommended, phoned, interviewed, hired}));
    cvs.CheckBox593.toggle();
    EXPECT_EQ(keys(cvs.sg72), ids({fresh, recommended, phoned, interviewed, hired, declined}));
    cvs.ComboBox222.choose(QStringLiteral("Interview done"));
    QStringList both = keys(cvs.sg72);
    both.sort();
    QStringList want = ids({hired, declined});
    want.sort();
    EXPECT_EQ(both, want);
    cvs.CheckBox593.toggle();
    EXPECT_EQ(keys(cvs.sg72), ids({hired}));
    // The status is cleared first, because it would otherwise still narrow the list when the
    // position is chosen.
    cvs.ComboBox222.type(QString());
    cvs.ComboBox221.choose(QStringLiteral("IT"));
    EXPECT_EQ(keys(cvs.sg72), ids({recommended}));
}

TEST_F(CvRegister, the_document_is_read_before_it_is_stored_and_view_opens_only_a_stored_one)
{
    const qint64 id = cv({});
    details(id);
    // No document is stored yet, so the button must not open a file.
    cvs.Button334.click();
    EXPECT_TRUE(desktop.openedFiles().isEmpty());

    writeFile("c/cvs/anna.pdf", {"%PDF-1.4 anna"});
    cvs.Button313.click();
    EXPECT_TRUE(cvs.Panel53.visible());
    // The answer is laid ready before the button is pressed, because the file dialog takes it
    // during the click. The box then shows the path as the program writes it, with drive and
    // backslashes.
    desktop.chooseFile(local("c/cvs/anna.pdf"));
    cvs.Button376.click();
    EXPECT_EQ(cvs.UploadFile.text(), "c:\\cvs\\anna.pdf");
    cvs.Button387.click();
    EXPECT_FALSE(cvs.Panel53.visible());

    // An unreadable file: the standard error, the old document kept.
    cvs.Button313.click();
    EXPECT_TRUE(cvs.UploadFile.text().isEmpty());
    cvs.UploadFile.type(QStringLiteral("c:\\cvs\\missing.pdf"));
    cvs.Button387.click();
    EXPECT_EQ(desktop.errors().size(), 1);

    // Pressed after the failed upload, so the bytes read below also show that the first document
    // survived it.
    cvs.Button334.click();
    ASSERT_EQ(desktop.openedFiles().size(), 1);
    EXPECT_TRUE(desktop.openedFiles()[0].endsWith(QLatin1String("tempFile53_1479.pdf")))
        << desktop.openedFiles()[0].toStdString();
    QFile opened(desktop.openedFiles()[0]);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    // The written line ends in CR LF, and the whole content is compared, so a changed line end
    // would fail too.
    EXPECT_EQ(opened.readAll(), QByteArray("%PDF-1.4 anna\r\n"));
}

TEST_F(CvRegister, the_id_search_takes_the_typed_text_literally_and_fills_a_line_a_match)
{
    // As a pattern, "80%" and "8_0" would both match the plain number 8001015009087 as well. That
    // row is there to show up if a typed sign is ever taken as a wildcard.
    const qint64 literal = cv({{"cvid", "80%1015009087"}, {"cvname", "Percy Literal"}});
    cv({{"cvid", "8001015009087"}});
    const qint64 underscore = cv({{"cvid", "8_01015009087"}, {"cvname", "Usha Underscore"}});
    as(QStringLiteral("Head Office"));
    open();
    cvs.Button622.click();
    EXPECT_TRUE(cvs.Panel179.visible());
    // Each ID here ends in 7, yet "7" finds none: the text must match from the start of the
    // number. "8!0" must find none either; an exclamation mark taken as an escape sign would turn
    // it into "80".
    const struct
    {
        const char* typed;
        QStringList lines;
    } cases[] = {
        {"80%", {QStringLiteral("%1 Percy Literal").arg(literal), "", ""}},
        {"8_0", {QStringLiteral("%1 Usha Underscore").arg(underscore), "", ""}},
        {"8!0", {"", "", ""}},
        {"7", {"", "", ""}},
    };
    for (const auto& c : cases) {
        cvs.SearchId.type(QString::fromLatin1(c.typed));
        cvs.Button624.click();
        EXPECT_EQ((QStringList{cvs.SearchLine1.text(), cvs.SearchLine2.text(), cvs.SearchLine3.text()}), c.lines)
            << c.typed;
    }
    cvs.Button623.click();
    EXPECT_FALSE(cvs.Panel179.visible());
}

} // namespace
