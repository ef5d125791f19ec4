// The tele-sales call sheet: the call-list and ID checks on the real
// server, the payment details, the checklist, the opening, and the
// recording through a scripted recorder.
#include "members/telesalesscreen.h"

#include "shell/menubar.h"
#include "support/mainwindowfixture.h"
#include "support/scriptedrecorder.h"

#include <gtest/gtest.h>

namespace {

// Works the tele-sales call sheet from the menu of a signed-in operator, with the sheet already
// open when a test body begins. The phone and identity number checks answer as the text changes,
// and the payment button labels its panel by the chosen method. Opening the sheet clears it and
// sets its date from the clock. The recorder lives apart from the sheet: closing and reopening
// reset the label but leave a recording running until it is stopped. Recordings take their file
// names from the fake clock, so the tests can state them exactly.
constexpr ui::Colour RecordingRed = 0x960000;

class TelesalesTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // Signing in comes first because the menu rules read the user's name and branch from the
        // login.
        signIn(params(), "ann", "Korvash");
        form.setRecorder(recorder);
        // Right 79 is what shows the menu item that `open()` clicks, so the rules are applied
        // before it.
        applyMenuRules(testsupport::rightsWith({1, 79}));
        open();
    }

    /** The menu as login leaves it for an operator with these rights. */
    void applyMenuRules(const QString& rights)
    {
        shell::MenuBar::Context ctx;
        ctx.userName = form.login.UserName;
        ctx.userBranch = form.login.UserBranch;
        ctx.secureString = rights;
        ctx.settings = &settings;
        form.Menu->applyLoginRules(ctx);
    }

    members::TelesalesScreen& s() { return *form.Telesales; }
    /** Members > "Tele-Sales". */
    void open() { form.get<ui::MenuItem>(QStringLiteral("eleSales1")).click(); }
    // The local file that stands for a name under c:\reports\, the path the sheet itself shows.
    QString reports(const char* name) { return local(QStringLiteral("c/reports/") + QLatin1String(name)); }

    testsupport::ScriptedRecorder recorder;
};

TEST_F(TelesalesTest, OnlyTheMenuAsksForRight79)
{
    auto& item = form.get<ui::MenuItem>(QStringLiteral("eleSales1"));
    EXPECT_TRUE(item.visible());
    EXPECT_TRUE(s().Telesales.showing());
    // Closed first, so that the sheet showing at the end can only come from the direct call of the
    // handler.
    s().Button189.click();
    applyMenuRules(testsupport::rightsWithout({79}));
    EXPECT_FALSE(item.visible());
    s().eleSales1Click(); // the handler itself tests no right
    EXPECT_TRUE(s().Telesales.showing());
}

TEST_F(TelesalesTest, NumberPhonedIsCheckedAgainstTheCallList)
{
    // The two rows carry different dates, so the caption also tells which row was matched: it
    // shows that row's `datemod` as day/month/year.
    insert("telesales", {{"telhome", "0117770000"}, {"telcell", "0821110000"}, {"telwork", "0215551234"},
                         {"datemod", QDate(2016, 11, 4)}});
    insert("telesales", {{"telhome", "0312223333"}, {"datemod", QDate(2015, 1, 20)}});
    ASSERT_TRUE(s().Telesales.showing());
    // The cases run in order on the same sheet, so the nine digits follow a match and prove that
    // its date is cleared. The check goes by ten characters, not ten digits: "021555123" with a
    // trailing blank is looked up and found on no row, while nine or eleven characters give an
    // empty caption.
    const struct
    {
        const char* typed;
        const char* shown;
        ui::Colour colour;
    } cases[] = {
        {"0215551234", "04/11/2016", ui::colour::Red}, // the work number of a row
        {"021555123", "", ui::colour::Red},            // nine digits clear it
        {"0312223333", "20/01/2015", ui::colour::Red}, // a home number
        {"0829990000", "OK", ui::colour::Green},       // on no row
        {"021555123 ", "OK", ui::colour::Green},       // a trailing blank is another number
        {"02155512345", "", ui::colour::Green},        // eleven digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        s().Edit357.type(QString::fromLatin1(c.typed));
        EXPECT_EQ(s().Label1586.caption(), QString::fromLatin1(c.shown));
        // An empty caption shows no colour, so its colour is not checked.
        if (*c.shown) {
            EXPECT_EQ(s().Label1586.fontColour(), c.colour);
        }
    }
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(TelesalesTest, IdNumberShowsWhatIsMissingOrWhoHoldsIt)
{
    insert("lededata", {{"lidno", "00012345"}, {"idno", "7804125009087"}, {"status", "6"}});
    insert("afhank", {{"lidno", "00054321"}, {"idno", "0310025009083"}, {"status", "CANCELLED"}});
    // An identity number has thirteen digits. Eleven typed show "2", the digits still missing, and
    // fifteen show "+2", the digits too many; only at thirteen is the holder looked for.
    const struct
    {
        const char* typed;
        const char* shown;
        ui::Colour colour;
    } cases[] = {
        {"78041250090", "2", ui::colour::Red},
        {"780412500908712", "+2", ui::colour::Red},
        {"7804125009087", "00012345", ui::colour::Red}, // a policy of any status
        {"0310025009083", "00054321", ui::colour::Red}, // a dependant: the dependant's policy
        {"6501015009081", "OK", ui::colour::Green},     // nobody
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        s().Edit367.type(QString::fromLatin1(c.typed));
        EXPECT_EQ(s().Label1592.caption(), QString::fromLatin1(c.shown));
        EXPECT_EQ(s().Label1592.fontColour(), c.colour);
    }
}

TEST_F(TelesalesTest, DetailsFollowThePaymentMethod)
{
    // These five labels are shared by the payment methods and get new captions with each, so they
    // are compared as one list.
    const auto captions = [this] {
        QStringList c;
        for (ui::Label* l : {&s().Label1599, &s().Label1600, &s().Label1601, &s().Label1602, &s().Label1603})
            c << l->caption();
        return c;
    };

    s().Button190.click(); // no method chosen
    EXPECT_FALSE(s().Panel91.visible());

    s().ComboBox81.choose("Stop Order");
    s().Button190.click();
    ASSERT_TRUE(s().Panel91.showing());
    EXPECT_EQ(captions(), (QStringList{"Employer 1", "Employer 2", "Payer Name", "Payer ID", "Salary Nr"}));
    // The sixth label and its box serve only the debit order's day to deduct and stay hidden for a
    // stop order.
    EXPECT_FALSE(s().Label1604.visible());
    EXPECT_FALSE(s().Edit398.visible());
    EXPECT_EQ(s().Label1605.caption(), "Start Date");

    s().ComboBox81.choose("Debit Order");
    s().Button190.click();
    EXPECT_EQ(captions(), (QStringList{"Bank Name", "Acc Type", "Acc Holder", "Acc Nr", "Branch Nr"}));
    EXPECT_TRUE(s().Label1604.showing());
    EXPECT_EQ(s().Label1604.caption(), "Day to deduct");
    EXPECT_TRUE(s().Edit398.showing());

    // Closed before "Cash" is tried, because a panel still open from the debit order would hide
    // whether "Cash" opens it.
    s().Button191.click();
    EXPECT_FALSE(s().Panel91.visible());

    s().ComboBox81.type("Cash");
    s().Button190.click();
    EXPECT_FALSE(s().Panel91.visible()) << "any other method opens nothing";
}

TEST_F(TelesalesTest, ChecklistColoursAndOpeningClearsTheSheet)
{
    const auto boxes = s().checklist();
    for (ui::CheckBox* b : boxes)
        EXPECT_EQ(b->colour(), ui::colour::Red) << b->name().toStdString();
    s().CheckBox359.click();
    s().CheckBox364.click();
    for (ui::CheckBox* b : boxes) {
        // Ticking turns a box green; the others must stay red, so a click may colour only its own
        // box.
        const bool ticked = b == &s().CheckBox359 || b == &s().CheckBox364;
        EXPECT_EQ(b->checked(), ticked) << b->name().toStdString();
        EXPECT_EQ(b->colour(), ticked ? ui::colour::Green : ui::colour::Red) << b->name().toStdString();
    }

    // Everything filled in, then "Save" (nothing) and "Cancel".
    std::vector<ui::Edit*> edits;
    std::vector<ui::ComboBox*> combos;
    // Boxes 357 to 398 and combos 81 to 92 are fetched by name, 42 and 12 controls, and kept so
    // that the same ones can be checked after reopening.
    for (int n = 357; n <= 398; ++n)
        edits.push_back(&form.get<ui::Edit>(QStringLiteral("Edit%1").arg(n)));
    for (int n = 81; n <= 92; ++n)
        combos.push_back(&form.get<ui::ComboBox>(QStringLiteral("ComboBox%1").arg(n)));
    for (ui::Edit* e : edits)
        e->setText(QStringLiteral("x"));
    for (ui::ComboBox* c : combos)
        c->setText(QStringLiteral("y"));
    s().CheckBox356.click();
    s().ComboBox81.choose("Debit Order");
    s().Button190.click();
    // A date that differs from the clock's, so the date seen after reopening shows that this
    // choice was dropped.
    s().dt1.choose(QDate(2019, 1, 1));
    s().Button188.click();
    EXPECT_EQ(s().Edit358.text(), "x") << "Save does nothing";
    s().Button189.click();
    EXPECT_FALSE(s().Telesales.visible());

    // Moved on while the sheet is closed: the picker must show 12 June 2018, the day of this
    // opening, and not the day the sheet was first opened.
    desktop.fakeClock().set(QDateTime(QDate(2018, 6, 12), QTime(14, 0)));
    open();
    EXPECT_TRUE(s().Telesales.showing());
    EXPECT_EQ(form.topPanel(), &s().Telesales);
    EXPECT_EQ(s().Label1606.caption(), "Not Recording !!!");
    EXPECT_EQ(s().Label1606.fontColour(), ui::colour::Red);
    EXPECT_FALSE(s().Panel91.visible());
    EXPECT_FALSE(s().CheckBox356.checked());
    for (ui::Edit* e : edits)
        EXPECT_EQ(e->text(), "") << e->name().toStdString();
    for (ui::ComboBox* c : combos)
        EXPECT_EQ(c->text(), "") << c->name().toStdString();
    EXPECT_EQ(s().dt1.date(), QDate(2018, 6, 12));
    for (ui::CheckBox* b : boxes) {
        EXPECT_FALSE(b->checked()) << b->name().toStdString();
        EXPECT_EQ(b->colour(), ui::colour::Red) << b->name().toStdString();
    }
    EXPECT_EQ(s().Label1586.caption(), "");
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(TelesalesTest, ARecordingRunsOnAfterCancelUntilStopRecord)
{
    // Single-digit parts show that the file name is not padded with zeros: 9:05:07 on 3 March
    // gives 2017_3_3_9_5_7.
    desktop.fakeClock().set(QDateTime(QDate(2017, 3, 3), QTime(9, 5, 7)));
    s().BitBtn26.click();
    EXPECT_TRUE(recorder.recording());
    EXPECT_EQ(s().Label1606.caption(), "Recording");
    EXPECT_EQ(s().Label1606.fontColour(), RecordingRed);
    EXPECT_EQ(s().Label1607.caption(), "c:\\reports\\2017_3_3_9_5_7.wav");
    // The label is never seen by the operator here; it holds the name of the file.
    EXPECT_FALSE(s().Label1607.visible());

    // The clock now stands at 9:06:42, so a name formed when the recording stops would differ from
    // the one expected below.
    desktop.fakeClock().advanceSeconds(95);
    s().Button189.click();
    EXPECT_FALSE(s().Telesales.visible());
    EXPECT_TRUE(recorder.recording());
    open();
    // Opening sets this caption whatever the recorder does, so the label cannot be used to tell
    // whether a recording runs. The text with exclamation marks comes from opening, the one
    // without from the stop button.
    EXPECT_EQ(s().Label1606.caption(), "Not Recording !!!");
    EXPECT_TRUE(recorder.recording()) << "reopening does not stop it";
    EXPECT_TRUE(recorder.saved.isEmpty());

    s().BitBtn27.click();
    EXPECT_FALSE(recorder.recording());
    EXPECT_EQ(recorder.saved, QStringList{reports("2017_3_3_9_5_7.wav")}) << "named by its start";
    EXPECT_TRUE(testsupport::readWave(reports("2017_3_3_9_5_7.wav")));
    EXPECT_EQ(s().Label1606.caption(), "Not Recording");
    EXPECT_EQ(s().Label1606.fontColour(), ui::colour::Red);
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(TelesalesTest, WithoutADeviceOrARecordingOnlyTheStateLabelChanges)
{
    s().BitBtn27.click(); // nothing recording
    EXPECT_EQ(s().Label1606.caption(), "Not Recording");
    EXPECT_TRUE(recorder.saved.isEmpty());

    recorder.hasInputDevice = false;
    s().BitBtn26.click();
    // The start was tried once and failed for want of a device, yet the label says "Recording" and
    // no message appears.
    EXPECT_EQ(recorder.starts, 1);
    EXPECT_EQ(s().Label1606.caption(), "Recording");
    s().BitBtn27.click();
    EXPECT_EQ(s().Label1606.caption(), "Not Recording");
    EXPECT_TRUE(recorder.saved.isEmpty());
    // The file name is formed even when nothing is recorded, here from the fixture's clock at
    // 9:00:00 on 15 March 2024; no file follows from it.
    EXPECT_EQ(s().Label1607.caption(), "c:\\reports\\2024_3_15_9_0_0.wav");
    EXPECT_FALSE(QFile::exists(reports("2024_3_15_9_0_0.wav")));
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(TelesalesTest, StartingAgainKeepsTheRecordingAndNamesTheNewerFile)
{
    desktop.fakeClock().set(QDateTime(QDate(2017, 3, 3), QTime(9, 5, 7)));
    s().BitBtn26.click();
    desktop.fakeClock().set(QDateTime(QDate(2017, 3, 3), QTime(10, 0, 0)));
    // The second start neither saves nor splits what is running; it only replaces the name, so the
    // stop leaves one file, called after 10:00:00 and not 9:05:07.
    s().BitBtn26.click();
    s().BitBtn27.click();
    EXPECT_EQ(recorder.saved, QStringList{reports("2017_3_3_10_0_0.wav")});
}

} // namespace
