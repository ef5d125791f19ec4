// The claim notification form's own handlers and its save: the checklist
// the boxes make, the checks, the still-born defaults, the claim type's
// boxes, a new notification stored and signed on the pad, a stored one
// updated with its authorisation stamp, and the receipt printed twice.
#include "claims/claimfixture.h"
#include "claims/printouts.h"

#include "claims/claimnotificationlist.h"
#include "claims/claimnotifications.h"
#include "claims/claimnotificationscreen.h"
#include "claims/claimscreens.h"
#include "claims/notificationreceipt.h"
#include "shell/tform1.h"
#include "signing/tform3.h"
#include "support/pdfboxes.h"
#include "support/printserver.h"
#include "support/scriptedpad.h"

#include <algorithm>

namespace {

using claimstest::ClaimFixture;

// One day before the morning of 15 March 2024 on which the saves take place, so an old date cannot
// be taken for a new stamp.
const QDateTime kSaveYesterday(QDate(2024, 3, 14), QTime(10, 5, 7));
// The distance between two receipt rows in dots. Row r is drawn at 10 + r * 40, which puts row 13
// at 530.
constexpr int Spacing = 40;

/** A checklist of eighteen "1" with "0" at these positions. */
QString allBut(std::initializer_list<int> positions)
{
    // The positions count from 1, as the checklist does: allBut({1, 10}) is "011111111011111111"
    // and allBut({}) has everything handed in.
    QString list(18, QLatin1Char('1'));
    for (int p : positions)
        list[p - 1] = QLatin1Char('0');
    return list;
}

class NotificationSave : public ClaimFixture
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base only leaves the base's function. The check after it keeps
        // the rest from working on a fixture that is half set up.
        ClaimFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Kept past the signature window, which holds on to its driver.
        s_pads = std::make_unique<testsupport::ScriptedPad>();
        s_pads->addDevice(0xA1);
        signatureWindow.setPadDriver(*s_pads);
        // The server's time is the workstation's.
        form.db().exec(QStringLiteral("SET timestamp = %1").arg(desktop.fakeClock().now().toSecsSinceEpoch()));
        // The branches the notifications below are recorded for, both marked as funeral branches
        // by funbr.
        insert("branch", {{"branchname", "Fenrock"}, {"funbr", "Y"}});
        insert("branch", {{"branchname", "Dravell"}, {"funbr", "Y"}});
        // Row positions on the receipt depend on this value. rowOf counts with the same constant,
        // so the two have to stay equal.
        form.login.PrintSpaceRec = Spacing;
        form.login.recHeader = {"VLM GROUP", "Korvash Road 1", "Tel 011 555 0100", "Reg 1999/1"};
        // The receipt's logo has to be there, or the save stops with an error after writing the
        // row and before printing.
        writePicture(testsupport::kProgramFolder + "/tarvik.BMP", Qt::white, QSize(70, 50));
    }

    claims::ClaimNotificationScreen& note() { return form.claimScreens->ClaimNot; }
    claims::ClaimNotificationList& list() { return form.claimScreens->claimnotif; }
    testsupport::ScriptedPad& pads() { return *s_pads; }

    /** A notification of the member recorded at this time; more: other columns. */
    qint64 notification(const char* lidno, const char* deceased, const QDateTime& done,
                        std::initializer_list<testsupport::Cell> more = {})
    {
        // The columns a test does not care about get fixed values: claim number BC 7, recorded by
        // ben, not accepted.
        const qint64 id = insert("claimnotify", {{"LidNo", lidno}, {"Deceased", deceased}, {"datedone", done},
                                                 {"BranchClaim", "BC 7"}, {"User", "ben"}, {"Accepted", "0"}});
        // Written as a second step so that the caller's columns win over the values above, for
        // example {"Accepted", "1"}.
        update("claimnotify", id, more);
        return id;
    }
    /** A stored "Funeral" notification with every document handed in and authorisation number A-77. */
    qint64 storedFuneral(std::initializer_list<testsupport::Cell> more = {})
    {
        const qint64 id = notification(
            "00002001", "Lerato Mokoena SPOUSE", kSaveYesterday,
            {{"BranchClaim", "BC 21"}, {"DateDeath", QDate(2024, 3, 3)}, {"CauseDeath", "Natural Causes"},
             {"claimtype", "Funeral"}, {"branch", "Fenrock"}, {"CheckList", allBut({})}, {"PersonReport", "Sipho Dube"},
             {"Claimant", "Kagiso Mokoena"}, {"authnr", "A-77"}, {"authby", "Ann"},
             {"authdate", QDateTime(QDate(2024, 3, 14), QTime(11, 0))}});
        // Overrides what storedFuneral has just set, so a test can turn it into a cash claim by
        // naming two columns.
        update("claimnotify", id, more);
        return id;
    }
    /** The member 00002001 on screen, then Tasks > "Claim Notification". */
    void open()
    {
        lookUp(QStringLiteral("00002001"));
        form.get<ui::MenuItem>(QStringLiteral("ClaimNotification1")).click();
    }
    /** The notification opened from "Show All" of the list, by its key. */
    void openFromList(qint64 tranid)
    {
        open();
        // The opening lists the open ones whatever "Show All" shows.
        if (list().CheckBox521.checked())
            list().CheckBox521.click();
        list().CheckBox521.click();
        // Row 0 holds the headings. cell takes the column first, so cell(0, r) is the key of row
        // r.
        for (int r = 1; r < list().St6.rowCount(); ++r)
            if (list().St6.cell(0, r) == QString::number(tranid)) {
                // Selecting the row is what loads the notification into the form; its key is then
                // in currnoti.
                list().St6.selectCell(0, r);
                return;
            }
        // A nonfatal failure: the test goes on with whatever the form holds, but names the missing
        // key.
        ADD_FAILURE() << "notification " << tranid << " is not listed";
    }
    /** The operator's answers of a complete new notification. */
    void fillIn(const char* claimType)
    {
        note().BClaimNr.type(QStringLiteral("BC 7"));
        note().Branch.choose(QStringLiteral("Fenrock"));
        // The second entry, "Lerato Mokoena SPOUSE"; the saved row is checked against that name.
        note().DecName.choose(1);
        note().Cause.choose(QStringLiteral("Natural Causes"));
        // Choosing the type sets the document boxes back to their default. A test that wants other
        // ticks must set them after fillIn.
        note().ClaimType.choose(QString::fromLatin1(claimType));
        note().Reporting.type(QStringLiteral("Sipho Dube"));
        note().Edit233.type(QStringLiteral("0821110000"));
        note().Edit826.type(QStringLiteral("7001015009081"));
        note().Claimant.type(QStringLiteral("Kagiso Mokoena"));
        note().Edit234.type(QStringLiteral("0832220000"));
        note().Edit827.type(QStringLiteral("0310025009082"));
        note().ComboBox429.choose(QStringLiteral("Child"));
        note().DeathNote.type(QStringLiteral("Body at Dravell Hospital."));
    }
    QString column(qint64 tranid, const char* name) { return columnOf("claimnotify", tranid, name); }
    qint64 count() { return value(QStringLiteral("SELECT COUNT(*) AS v FROM claimnotify")).toLongLong(); }
    static QString rightsLacking(std::initializer_list<int> positions) { return testsupport::rightsWithout(positions); }

    /** The text drawn on this receipt row. */
    static QString rowOf(const claimstest::PrintedJob& job, int row)
    {
        // Takes the first text at the left margin of that row. A text placed elsewhere, such as
        // the heading at 80, is not found by it.
        for (const print::CanvasOp& op : job)
            if (op.at.left() == 10 && op.at.top() == 10 + row * Spacing)
                return op.text;
        // A text no receipt contains, so a comparison fails and names the row. It also serves to
        // check that a row was left empty.
        return QStringLiteral("(no row %1)").arg(row);
    }

    static QStringList texts(const claimstest::PrintedJob& job)
    {
        // Place and text in one string each, so that two copies can be compared in one step.
        QStringList out;
        for (const print::CanvasOp& op : job)
            out << QStringLiteral("%1,%2 %3").arg(op.at.left()).arg(op.at.top()).arg(op.text);
        return out;
    }

    // Static, so that it stays alive when a fixture ends; the next SetUp replaces it when that
    // test's window is no longer there.
    static inline std::unique_ptr<testsupport::ScriptedPad> s_pads;
};

TEST_F(NotificationSave, TheChecklistIsOneFunctionOfTheBoxesTheClaimTypeAndTheCause)
{
    // Filled by a lambda called on the spot, so the array can be const and serve as the starting
    // point of the cases.
    const std::array<bool, claims::DocumentCount> every = [] {
        std::array<bool, claims::DocumentCount> a;
        a.fill(true);
        return a;
    }();
    // Box i stands at position i + 2: "Medical Report" 10, "Declaration By Police" 11, "BI-1663" 17.
    const auto without = [&](std::initializer_list<int> positions) {
        // Works on a copy of the full array. Positions start at 2 here: position 10 is index 8,
        // and position 1 has no box because the claim type decides it.
        auto a = every;
        for (int p : positions)
            a[std::size_t(p - 2)] = false;
        return a;
    };
    const struct
    {
        const char* name;
        std::array<bool, claims::DocumentCount> ticked;
        const char* claimType;
        const char* cause;
        QString stored;
    } cases[] = {
        {"funeral without the cash documents", without({10, 17}), "Funeral", "Natural Causes", allBut({})},
        {"cash without the medical report", without({10}), "Cash", "Natural Causes", allBut({1, 10})},
        {"cash without BI-1663", without({17}), "Cash", "Natural Causes", allBut({1, 17})},
        {"unnatural without the police", without({11}), "Funeral", "UnNatural Causes", allBut({11})},
        {"unnatural in capitals", without({11}), "Funeral", "UNNATURAL CAUSES", allBut({11})},
        {"natural without the police", without({11}), "Funeral", "Natural Causes", allBut({})},
        {"another claim type", every, "cash", "Natural Causes", allBut({1})},
        {"nothing handed in", {}, "Funeral", "Natural Causes", QStringLiteral("100000000110000010")},
    };
    // A funeral claim counts positions 10 and 17 as handed in whatever the boxes say, and a cause
    // that is not unnatural does so for 11. With no box ticked that leaves 1, 10, 11 and 17 set,
    // which is the last case. The unnatural cause is recognised in capitals as well, but "cash" in
    // lower case is no funeral and gets "0" at position 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(claims::NotificationCheckList(c.ticked, QString::fromLatin1(c.claimType), QString::fromLatin1(c.cause)),
                  c.stored);
    }
}

TEST_F(NotificationSave, AFuneralClaimStoresItsCashDocumentsAsHandedInAndLoadsThemTicked)
{
    open();
    fillIn("Funeral");
    // Unticked after the type was chosen, because that choice would tick the medical report again.
    note().MedRep.setChecked(false);
    note().BI.setChecked(false);
    note().SaveNot.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();

    const qint64 saved = lastKey("claimnotify");
    const QString stored = column(saved, "CheckList");
    ASSERT_EQ(stored.size(), 18);
    // Positions 10 and 17 are "1" although both boxes were unticked, since a funeral claim does
    // not ask for them. Position 11 is "1" because the death was natural.
    EXPECT_EQ(stored, "100100000110100011");
    EXPECT_EQ(note().currnoti, QString::number(saved));
    // The save loads the stored row back into the form, so the boxes now show the checklist and
    // not what the operator left.
    EXPECT_TRUE(note().MedRep.checked());
    EXPECT_TRUE(note().BI.checked());
}

TEST_F(NotificationSave, ACashClaimWithoutTheMedicalReportKeepsItOutstandingThroughAnotherSave)
{
    // Position 1 is "0" for being a cash claim, position 10 for the missing medical report.
    const qint64 id = storedFuneral({{"claimtype", "Cash"}, {"CheckList", allBut({1, 10})}});
    openFromList(id);
    EXPECT_FALSE(note().MedRep.checked());
    // Clicks the save and takes the receipt's jobs from it; only the stored row matters here.
    claimstest::printedBy(form, note().SaveNot);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_EQ(column(id, "CheckList"), allBut({1, 10}));

    // Loaded afresh from the database, so the second save works from the checklist that the first
    // one wrote.
    openFromList(id);
    EXPECT_FALSE(note().MedRep.checked());
    claimstest::printedBy(form, note().SaveNot);
    EXPECT_EQ(column(id, "CheckList"), allBut({1, 10})) << "loading and saving again changes nothing";
}

TEST_F(NotificationSave, TheLastFailingCheckIsShownAndNothingIsStored)
{
    struct Case
    {
        const char* branchClaim;
        const char* branch;
        const char* deceased;
        const char* cause;
        const char* claimType;
        const char* message;
    };
    // The checks run from the branch claim number to the claim type, and a later failure replaces
    // an earlier message. With everything empty but "Funeral" the cause is the last to fail; with
    // everything empty it is the claim type. One blank counts as an empty claim number, and "cash"
    // is not a known type.
    const Case cases[] = {
        {" ", "Fenrock", "Thabo Mokoena MainMember", "Natural Causes", "Cash", "Enter Branch Claim Number."},
        {"", "Fenrock", "Thabo Mokoena MainMember", "Natural Causes", "Cash", "Enter Branch Claim Number."},
        {"BC 7", "", "Thabo Mokoena MainMember", "Natural Causes", "Cash", "Select Branch name"},
        {"BC 7", "Fenrock", "", "Natural Causes", "Cash", "Select Deceased Name"},
        {"", "", "", "", "Funeral", "Select Cause Of Death"},
        {"BC 7", "Fenrock", "Thabo Mokoena MainMember", "Natural Causes", "cash", "Select Claim Type"},
        {"", "", "", "", "", "Select Claim Type"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        note().BClaimNr.setText(QString::fromLatin1(c.branchClaim));
        note().Branch.setText(QString::fromLatin1(c.branch));
        note().DecName.setText(QString::fromLatin1(c.deceased));
        note().Cause.setText(QString::fromLatin1(c.cause));
        note().ClaimType.setText(QString::fromLatin1(c.claimType));
        note().SaveNot.click();
        EXPECT_EQ(note().ErrorMess.caption(), c.message);
        // A failed check must stop before the database and before the pad: no row, no key in the
        // form and no connection.
        EXPECT_EQ(count(), 0);
        EXPECT_EQ(note().currnoti, "0");
        EXPECT_TRUE(pads().connects().empty());
    }

    // Two blanks are a branch claim number.
    note().BClaimNr.setText(QStringLiteral("  "));
    note().Branch.setText(QStringLiteral("Fenrock"));
    note().DecName.setText(QStringLiteral("Thabo Mokoena MainMember"));
    note().Cause.setText(QStringLiteral("Natural Causes"));
    note().ClaimType.setText(QStringLiteral("Cash"));
    note().SaveNot.click();
    EXPECT_EQ(note().ErrorMess.caption(), "");
    // Exactly one row, so none of the failed attempts above left anything behind.
    EXPECT_EQ(count(), 1);
}

TEST_F(NotificationSave, WithoutRightFourteenSaveDoesNothing)
{
    open();
    fillIn("Cash");
    // Taken away only after the form was filled, so that the right affects nothing but the save.
    form.login.SecureString = rightsLacking({14});
    // An empty claim number would bring up a message. That the message stays empty shows the right
    // is tested before the checks.
    note().BClaimNr.setText(QString());
    note().SaveNot.click();
    EXPECT_EQ(note().ErrorMess.caption(), "") << "not even the checks";
    EXPECT_EQ(count(), 0);
}

TEST_F(NotificationSave, AStillbornChildGetsTheBabysNameAndTodayAsItsId)
{
    // A date other than the fixture's, with a one-digit month and day, so that the zeros in the id
    // can be seen: 3 March 2026 becomes 260303.
    desktop.fakeClock().set(QDateTime(QDate(2026, 3, 3), QTime(9, 0)));
    open();
    form.login.Nowlogged = 5;
    // Sets both answers to "No" and fills in the corrections: "Baby" with the member's surname,
    // and today as year, month and day of two digits each.
    note().DecName.choose(QStringLiteral("Stillborn Stillborn"));
    EXPECT_EQ(note().ComboBox430.text(), "No");
    EXPECT_EQ(note().ComboBox431.text(), "No");
    EXPECT_EQ(note().Edit843.text(), "Baby Mokoena");
    EXPECT_EQ(note().Edit844.text(), "260303");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&note().Label3039, &note().Edit843, &note().Label3041,
                                                               &note().Edit844})
        EXPECT_TRUE(c->visible()) << c->name().toStdString();
    EXPECT_EQ(form.login.Nowlogged, 5) << "the deceased's handler leaves the idle counter";

    // Another deceased empties the answers; the corrections stay in sight.
    note().DecName.choose(0);
    EXPECT_EQ(note().ComboBox430.text(), "");
    EXPECT_EQ(note().ComboBox431.text(), "");
    EXPECT_TRUE(note().Edit843.visible());

    // The answers show and hide their corrections.
    note().ComboBox430.choose(QStringLiteral("Yes"));
    EXPECT_FALSE(note().Edit843.visible());
    EXPECT_FALSE(note().Label3039.visible());
    EXPECT_TRUE(note().Edit844.visible());
    note().ComboBox431.choose(QStringLiteral("Yes"));
    EXPECT_FALSE(note().Edit844.visible());
    note().ComboBox431.choose(QStringLiteral("No"));
    EXPECT_TRUE(note().Label3041.visible());
    EXPECT_EQ(form.login.Nowlogged, 5);
}

TEST_F(NotificationSave, TheClaimTypeSetsTheBoxesByTheAuthorisationNumber)
{
    struct Case
    {
        const char* type;
        bool auth137;
        const char* authnr;
        bool authEnabled;
        bool othersEnabled; ///< "Declaration By Police", which a natural cause disabled
    };
    // Right 137 alone decides whether the number can be edited. Whether the other boxes open
    // depends on the number for a cash claim only: "A-7" opens them, "A7" and an empty number do
    // not. Funeral and the free text "Burial" open them with any number.
    const Case cases[] = {
        {"Cash", true, "A-7", true, true},   {"Cash", true, "A7", true, false},
        {"Cash", false, "A-7", false, true}, {"Cash", false, "", false, false},
        {"Funeral", true, "", true, true},   {"Funeral", false, "A7", false, true},
        {"Burial", true, "", true, true},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.authnr + (c.auth137 ? " with 137" : " without 137"));
        form.login.SecureString = c.auth137 ? rightsLacking({}) : rightsLacking({137});
        // Starts from a freshly opened form, so the type set by the case before has no effect on
        // this one.
        note().ClaimNotification1Click();
        // A natural cause disables the police declaration. If it is enabled at the end, the claim
        // type did that.
        note().Cause.choose(QStringLiteral("Natural Causes"));
        ASSERT_FALSE(note().DecPol.enabled());
        // A tick that the type's handler has to remove again, which shows that it resets the
        // boxes.
        note().ClaimNoti.setChecked(true);
        // Set before the type, because the handler reads the number at the moment the type
        // changes.
        note().Edit636.setText(QString::fromLatin1(c.authnr));
        form.login.Nowlogged = 5;
        // "Burial" is typed instead of chosen, as an operator enters a type of his own.
        if (QLatin1String(c.type) == QLatin1String("Burial"))
            note().ClaimType.type(QStringLiteral("Burial"));
        else
            note().ClaimType.choose(QString::fromLatin1(c.type));

        EXPECT_EQ(form.login.Nowlogged, 0);
        EXPECT_TRUE(note().Edit636.visible());
        EXPECT_EQ(note().Edit636.enabled(), c.authEnabled);
        EXPECT_EQ(note().Label2218.visible(), QLatin1String(c.type) == QLatin1String("Cash"));
        EXPECT_FALSE(note().ClaimNoti.checked()) << "the boxes back to their default";
        // Four boxes are ticked and locked after the type was set; the rest must be unticked. This
        // holds for every type and with or without right 137.
        for (ui::CheckBox* box : note().documentBoxes()) {
            const bool asked = box == &note().OrderReq || box == &note().MedRep || box == &note().ApplicForm
                               || box == &note().FunCheck;
            EXPECT_EQ(box->checked(), asked) << box->name().toStdString();
            if (asked) {
                EXPECT_FALSE(box->enabled()) << box->name().toStdString();
            }
        }
        EXPECT_EQ(note().DecPol.enabled(), c.othersEnabled);
        // Stays enabled even where the police declaration is not, so the lock does not cover the
        // whole form.
        EXPECT_TRUE(note().ClaimNoti.enabled());
    }
}

TEST_F(NotificationSave, TheCauseEnablesThePoliceDeclarationUnlessTheDeathWasNatural)
{
    open();
    const struct
    {
        const char* cause;
        // Only the exact "Natural Causes" closes the box; the lower case form counts as another
        // cause and opens it. It appears twice to show that the box closes again after having been
        // open.
        bool police;
    } cases[] = {{"Natural Causes", false}, {"UnNatural Causes", true}, {"natural causes", true},
                 {"Natural Causes", false}, {"Drowned", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        form.login.Nowlogged = 5;
        // Enabled by hand each time, so that every change of the cause has to lock it anew.
        note().MedRep.setEnabled(true);
        note().Cause.type(QString::fromLatin1(c.cause));
        EXPECT_EQ(note().DecPol.enabled(), c.police);
        EXPECT_FALSE(note().MedRep.enabled());
        EXPECT_EQ(form.login.Nowlogged, 0);
    }
}

TEST_F(NotificationSave, ANewNotificationIsStoredSignedAndHeldByTheForm)
{
    // An older notification of the member with the same branch claim number, recorded yesterday.
    const qint64 older = notification("00002001", "Thabo Mokoena MainMember", kSaveYesterday);
    open();
    ASSERT_EQ(note().currnoti, QString::number(older));
    // Leaves the loaded notification for a new one. The key "0" makes the next save insert a row
    // instead of updating the older one.
    note().Button574.click();
    ASSERT_EQ(note().currnoti, "0");
    fillIn("Cash");
    note().Accepted.setChecked(true); // with right 15 the box is the operator's
    note().SaveNot.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();

    const qint64 saved = lastKey("claimnotify");
    ASSERT_NE(saved, older);
    // Read back through the program's own reader, so the columns are compared as the form would
    // get them.
    const std::optional<claims::NotificationRow> r = claims::ReadNotification(db(), saved);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->branchClaim, "BC 7");
    // No date of death was entered, so the form's default of today was stored.
    EXPECT_EQ(r->dateDeath, QDate(2024, 3, 15));
    EXPECT_EQ(r->lidno, "00002001");
    EXPECT_EQ(r->deceased, "Lerato Mokoena SPOUSE");
    EXPECT_EQ(r->causeDeath, "Natural Causes");
    EXPECT_EQ(r->relation, "0");
    // Position 17 is "0" here, while the funeral claim with the same answers has "1". Position 1
    // differs for the same reason, the claim type.
    EXPECT_EQ(r->checkList, "000100000110100001") << "a cash claim's BI-1663 is outstanding";
    EXPECT_EQ(r->notes, "Body at Dravell Hospital.");
    EXPECT_EQ(r->accepted, "1");
    EXPECT_EQ(r->personReport, "Sipho Dube");
    EXPECT_EQ(r->claimant, "Kagiso Mokoena");
    EXPECT_EQ(r->user, "ann");
    EXPECT_EQ(r->branch, "Fenrock");
    EXPECT_EQ(r->telrep, "0821110000");
    EXPECT_EQ(r->telclaim, "0832220000");
    EXPECT_EQ(r->datedone, QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    EXPECT_EQ(r->claimtype, "Cash");
    EXPECT_EQ(r->id1, "7001015009081");
    EXPECT_EQ(r->id2, "0310025009082");
    EXPECT_EQ(r->rel1, "Child");
    // No authorisation number was given, so neither a name nor a time is stamped.
    EXPECT_EQ(r->authby, "");
    EXPECT_FALSE(r->authdate.isValid());

    // The reference is the new row's, though the older one has the same branch claim number.
    EXPECT_EQ(signatureWindow.Label5.caption(), "Your Reference Number : " + QString::number(saved));
    ASSERT_EQ(pads().connects().size(), 1u) << "the pad's page";
    EXPECT_EQ(signatureWindow.Label7.caption(), "VLM GROUP Claim Notification");
    EXPECT_TRUE(signatureWindow.visible());

    // The form holds what was signed, behind the refreshed list of open
    // notifications, where the accepted one is not.
    EXPECT_EQ(note().currnoti, QString::number(saved));
    EXPECT_EQ(note().DecName.text(), "Lerato Mokoena SPOUSE");
    EXPECT_EQ(note().ComboBox260.text(), "Lerato Mokoena SPOUSE");
    EXPECT_TRUE(note().ClaimNot.visible());
    EXPECT_EQ(form.topPanel(), &list().claimnotif);
    EXPECT_EQ(list().St6.cell(0, 1), QString::number(older));
    // The headings and the older notification. The new one is missing because it was stored as
    // accepted and the list shows the open ones.
    EXPECT_EQ(list().St6.rowCount(), 2);
}

TEST_F(NotificationSave, ANewNotificationOfAnOperatorWhoDoesNotAcceptIsOpen)
{
    notification("00002001", "Thabo Mokoena MainMember", kSaveYesterday, {{"Accepted", "1"}});
    open(); // loads the accepted one: the box ticked
    ASSERT_TRUE(note().Accepted.checked());
    // Withdrawn after the opening, so the form still carries the tick of the accepted notification
    // when the new one is started.
    form.login.SecureString = rightsLacking({15});
    note().Button574.click();
    ASSERT_TRUE(note().Accepted.checked()) << "\"New\" leaves the box as it was";
    fillIn("Funeral");
    // With the list closed the save has nothing to bring to the front and hides the form instead.
    list().CloseClNote.click();
    note().SaveNot.click();

    const qint64 saved = lastKey("claimnotify");
    // The box was ticked, but without right 15 the tick is not taken over and a new row starts as
    // not accepted.
    EXPECT_EQ(column(saved, "Accepted"), "0");
    EXPECT_FALSE(note().ClaimNot.visible()) << "no list: the form hidden after the save";
    EXPECT_EQ(note().currnoti, QString::number(saved));
}

TEST_F(NotificationSave, AStoredNotificationIsUpdatedAndStampedOnlyWhenItsNumberChanged)
{
    const qint64 id = storedFuneral({{"id1", "7001015009081"}, {"claimtype", "Funeral"}});
    openFromList(id);
    ASSERT_EQ(note().currnoti, QString::number(id));
    // Changes four things at once: claim number, claimant and acceptance have to reach the row,
    // the identity number must not.
    note().BClaimNr.type(QStringLiteral("BC 22"));
    note().Claimant.type(QStringLiteral("Lerato N Mokoena"));
    note().Edit826.type(QStringLiteral("changed"));
    note().Accepted.click();
    std::vector<claimstest::PrintedJob> jobs = claimstest::printedBy(form, note().SaveNot);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();

    EXPECT_EQ(column(id, "BranchClaim"), "BC 22");
    EXPECT_EQ(column(id, "Claimant"), "Lerato N Mokoena");
    EXPECT_EQ(column(id, "Accepted"), "1");
    EXPECT_EQ(column(id, "id1"), "7001015009081") << "the identity numbers are the first save's";
    // The stored "Ann" and the operator's "ann" differ in the capital, so a stamp written by
    // mistake would show.
    EXPECT_EQ(column(id, "authby"), "Ann") << "an unchanged number writes no stamp";
    EXPECT_EQ(column(id, "authnr"), "A-77");
    EXPECT_EQ(jobs.size(), 2u) << "the receipt twice";
    EXPECT_EQ(count(), 1);

    // A changed number is stamped; an emptied one too, and then nothing is printed.
    const struct
    {
        const char* authnr;
        std::size_t jobs;
    } changes[] = {{"A-78", 2}, {"", 0}};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.authnr);
        // Loaded again in each round, so the number typed next is compared with the one now
        // stored.
        openFromList(id);
        note().Edit636.type(QString::fromLatin1(c.authnr));
        jobs = claimstest::printedBy(form, note().SaveNot);
        EXPECT_EQ(column(id, "authby"), "ann");
        EXPECT_EQ(column(id, "authnr"), c.authnr);
        EXPECT_EQ(claims::ReadNotification(db(), id)->authdate, QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        EXPECT_EQ(jobs.size(), c.jobs);
        // Puts the old name back; otherwise the next round could not tell its own stamp from this
        // one.
        update("claimnotify", id, {{"authby", "Ann"}});
    }
}

TEST_F(NotificationSave, WithoutRightFifteenTheStoredAcceptanceStays)
{
    // One open and one accepted notification, so that the test covers an acceptance wrongly given
    // as well as one wrongly taken away.
    const qint64 open0 = storedFuneral();
    const qint64 accepted = notification("00002001", "Kagiso Mokoena CHILD", kSaveYesterday,
                                         {{"Accepted", "1"}, {"CauseDeath", "Natural Causes"}, {"claimtype", "Cash"},
                                          {"branch", "Fenrock"}, {"authnr", "A-1"}});
    const struct
    {
        const char* name;
        qint64 id;
        bool tick;
        const char* stays;
    } cases[] = {{"open, ticked by the operator", open0, true, "0"},
                 {"accepted, unticked by the operator", accepted, false, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened with every right, then saved without 15 and 137. The form is thus fully loaded
        // and only the save is limited.
        form.login.SecureString = rightsLacking({});
        openFromList(c.id);
        form.login.SecureString = rightsLacking({15, 137});
        // Set directly, as if the operator had managed to change box and number in spite of the
        // missing rights.
        note().Accepted.setChecked(c.tick);
        note().Edit636.setText(QStringLiteral("B-9"));
        claimstest::printedBy(form, note().SaveNot);
        EXPECT_EQ(column(c.id, "Accepted"), c.stays);
        EXPECT_NE(column(c.id, "authnr"), "B-9") << "no stamp without right 137";
    }

}

TEST_F(NotificationSave, AnotherNotificationOfTheMemberIsLoadedByItsDeceased)
{
    // Two notifications of the same deceased, the first of which has the lower key, and one of the
    // same name under another member, which must not be offered.
    const qint64 first = storedFuneral({{"BranchClaim", "BC 31"}});
    storedFuneral({{"BranchClaim", "BC 32"}});
    notification("00009999", "Lerato Mokoena SPOUSE", kSaveYesterday, {{"BranchClaim", "BC 33"}});
    const qint64 child = notification("00002001", "Kagiso Mokoena CHILD", kSaveYesterday, {{"BranchClaim", "BC 34"}});
    open();
    // In the order they were recorded, with the repeated name kept twice and without the one of
    // member 00009999.
    ASSERT_EQ(note().ComboBox260.items(), (QStringList{"Lerato Mokoena SPOUSE", "Lerato Mokoena SPOUSE",
                                                       "Kagiso Mokoena CHILD"}));
    const struct
    {
        const char* name;
        QString rights;
        bool saves;
    } cases[] = {{"every right", rightsLacking({}), true}, {"no 15", rightsLacking({15}), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.login.SecureString = c.rights;
        form.login.Nowlogged = 5;
        // Loading works whatever the rights; right 15 only decides whether Save and the acceptance
        // box are enabled afterwards.
        note().ComboBox260.choose(2);
        EXPECT_EQ(note().currnoti, QString::number(child));
        EXPECT_EQ(note().BClaimNr.text(), "BC 34");
        EXPECT_EQ(note().SaveNot.enabled(), c.saves);
        EXPECT_EQ(note().Accepted.enabled(), c.saves);
        EXPECT_EQ(form.login.Nowlogged, 0);

        // The second entry of that name is chosen, yet the first notification is loaded: the
        // search goes by the name and stops at its first match.
        note().ComboBox260.choose(1);
        EXPECT_EQ(note().currnoti, QString::number(first)) << "the first of that deceased";
    }
    // A deceased of no notification of the member changes nothing.
    form.login.SecureString = rightsLacking({});
    // The text fits no notification, so the one loaded last has to stay, key and fields alike.
    note().ComboBox260.type(QStringLiteral("Someone Else"));
    EXPECT_EQ(note().currnoti, QString::number(first));
    EXPECT_EQ(note().BClaimNr.text(), "BC 31");
}

TEST_F(NotificationSave, CloseHidesTheForm)
{
    open();
    // Any value but 0 would do; closing the form counts as activity of the operator and resets it.
    form.login.Nowlogged = 5;
    note().CloseNot.click();
    EXPECT_FALSE(note().ClaimNot.visible());
    EXPECT_EQ(form.login.Nowlogged, 0);
}

TEST_F(NotificationSave, TheReceiptListsTheOutstandingDocumentsAndItsNotices)
{
    // Single digits in month, day, hour and minute show that the receipt prints no leading zeros:
    // 2024/3/5  9:5.
    desktop.fakeClock().set(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)));
    form.db().exec(QStringLiteral("SET timestamp = %1").arg(desktop.fakeClock().now().toSecsSinceEpoch()));
    // Every document is handed in, so the list of outstanding ones shrinks to the one sentence in
    // row 24.
    const qint64 funeral = storedFuneral({{"datedone", QDateTime(QDate(2024, 3, 4), QTime(8, 0))}});
    openFromList(funeral);
    std::vector<claimstest::PrintedJob> jobs = claimstest::printedBy(form, note().SaveNot);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    ASSERT_EQ(jobs.size(), 2u);
    // The heading does not start at the left margin of 10 like the rows, so rowOf would not find
    // it.
    EXPECT_EQ(jobs[0].front().at.topLeft(), QPoint(80, 10));
    EXPECT_EQ(jobs[0].front().text, "VLM GROUP");
    EXPECT_EQ(jobs[0].front().font.size, 30);
    // Only rows with a meaning of their own are listed. The numbers are rows and not dots, so row
    // 24 is drawn at 10 + 24 * 40 = 970.
    const std::pair<int, QString> rows[] = {
        {9, "  Your claim has been received : "},
        {10, "Deceased : Lerato Mokoena SPOUSE"},
        {11, "  Cashier : ann"},
        {12, "   Your Reference number : " + QString::number(funeral)},
        {13, "  Policy Nr : 00002001"},
        {15, "Lerato Mokoena SPOUSE"},
        {16, "  Date of death : 2024/3/3"},
        {17, "  Claim Type : Funeral"},
        {19, "  Claim reported by : Sipho Dube"},
        {20, "  Claimant : Kagiso Mokoena"},
        {23, "          are outstanding :"},
        {24, "    There are no outstanding documents."},
        {25, "Tombstones claims must be done"},
        {28, "otherwise additional cost will occur."},
        {30, "All claim and or requested documents"},
        {35, "such date."},
        {39, "________________________"},
        {40, "Claimant Signature"},
        {41, "2024/3/5  9:5"},
        {43, "."},
    };
    for (const auto& [row, text] : rows)
        EXPECT_EQ(rowOf(jobs[1], row), text) << row;
    // The copies are compared by place and text, which lets the rows above be checked on one of
    // them only.
    EXPECT_EQ(texts(jobs[0]), texts(jobs[1]));

    // A cash claim without the medical report and the funeral checklist: no
    // arrangements line, no tombstone notice.
    const qint64 cash = storedFuneral({{"claimtype", "Cash"}, {"CheckList", allBut({1, 10, 18})},
                                       {"datedone", QDateTime(QDate(2024, 3, 4), QTime(8, 0))}});
    openFromList(cash);
    jobs = claimstest::printedBy(form, note().SaveNot);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(rowOf(jobs[0], 24), "     Medical Report.");
    // The row of the tombstone notice stays empty, and the general notice follows in row 26
    // instead of row 30, because the rows depend on what is printed above them.
    EXPECT_EQ(rowOf(jobs[0], 25), "(no row 25)");
    EXPECT_EQ(rowOf(jobs[0], 26), "All claim and or requested documents");
    EXPECT_EQ(rowOf(jobs[0], 13), "  Policy Nr : 00002001");
}

TEST_F(NotificationSave, TheReceiptOfAnotherMembersNotificationNamesThatMember)
{
    policy("00003001");
    // Recorded for the other policy with the same claim number as the next one, so that a lookup
    // by claim number could pick the wrong member.
    const qint64 other = notification("00003001", "Zanele Khumalo MainMember", kSaveYesterday,
                                      {{"BranchClaim", "BC 7"}, {"CauseDeath", "Natural Causes"},
                                       {"claimtype", "Cash"}, {"branch", "Dravell"}, {"authnr", "A-5"}});
    notification("00002001", "Thabo Mokoena MainMember", kSaveYesterday, {{"BranchClaim", "BC 7"}});
    // The member on screen is 00002001, while the row opened from the list belongs to 00003001.
    // The receipt has to take the policy number from the row.
    openFromList(other);
    const std::vector<claimstest::PrintedJob> jobs = claimstest::printedBy(form, note().SaveNot);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(rowOf(jobs[0], 12), "   Your Reference number : " + QString::number(other));
    EXPECT_EQ(rowOf(jobs[0], 13), "  Policy Nr : 00003001");
}

TEST_F(NotificationSave, TheOutstandingDocumentsFollowTheChecklistInTheReceiptsOrder)
{
    // With nothing handed in, a funeral claim gives the whole list in printing order. The last two
    // strings are one entry that takes two rows.
    EXPECT_EQ(claims::OutstandingDocuments(QString(18, QLatin1Char('0')), QStringLiteral("Funeral")),
              (QStringList{"     Claim Notification. ", "     Death Claim Notification.", "     Deceased Proof Of ID.",
                           "     Claimant Proof Of ID.", "     VLM Affidavit. ", "     Medical Report.",
                           "     Police Declaration.", "     Death Certificate.", "     BI-1663",
                           "    Funeral Arrangements ", "         have not been done."}));
    // Position 18 belongs to the funeral arrangements and adds nothing to a claim of another type.
    EXPECT_EQ(claims::OutstandingDocuments(allBut({18}), QStringLiteral("CASH")), QStringList{});
    EXPECT_EQ(claims::OutstandingDocuments(allBut({4, 7, 9, 12, 13, 14, 15}), QStringLiteral("Funeral")),
              QStringList{}) << "documents the receipt does not ask for";
}

TEST_F(NotificationSave, BothCopiesReachTheReportPrinter)
{
    const qint64 cash = storedFuneral({{"claimtype", "Cash"}, {"CheckList", allBut({1, 10})}});
    openFromList(cash);
    // Selects the report printer before the click; the save itself prints to whichever printer is
    // current.
    ASSERT_TRUE(form.printers->SetPrinter2());
    note().SaveNot.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    const QString title = "Claim Notification " + QString::number(cash);
    // The copies are two jobs told apart by their titles, and each has to hold the complete text.
    for (int copy = 1; copy <= 2; ++copy)
        claimstest::expectReportPage(title + QStringLiteral(", copy %1 of 2").arg(copy),
                                     {"Your Reference number : " + QString::number(cash), "Policy Nr : 00002001",
                                      "Claim Type : Cash", "Medical Report.", "Claimant Signature"});
}

TEST_F(NotificationSave, OnTheSlipPrinterTheReceiptIsDrawnInTheSlipsDotsItsLinesApart)
{
    const qint64 cash = storedFuneral({{"claimtype", "Cash"}, {"CheckList", allBut({1, 10})}});
    openFromList(cash);
    ASSERT_TRUE(form.printers->SetPrinter());
    note().SaveNot.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    // The number is needed to fetch the job's bytes. A job that was not found fails the next check
    // instead of reading another one.
    const int job = testsupport::jobNumberByTitle("Receipt", "Claim Notification " + QString::number(cash) + ", copy 1 of 2");
    ASSERT_GT(job, 0);
    const std::vector<testsupport::PdfPageBoxes> pages = testsupport::pdfPageBoxes(testsupport::jobBytes("Receipt", job));
    ASSERT_EQ(pages.size(), 1u);
    // The 80 mm roll, and rows Spacing of its 203 dots an inch apart.
    EXPECT_NEAR(pages[0].width, 80 / 25.4 * 72, 1);
    // -1 until the word has been met. Only its first place counts, since both words could occur
    // again further down the slip.
    double policyTop = -1, typeTop = -1;
    for (const testsupport::PdfWordBox& w : pages[0].words) {
        if (w.text == "Policy" && policyTop < 0)
            policyTop = w.box.top();
        if (w.text == "Type" && typeTop < 0)
            typeTop = w.box.top();
    }
    ASSERT_GE(policyTop, 0);
    // "Policy" stands in row 13 and "Type" in row 17, so four rows lie between them: 4 * 40 dots
    // at 203 to the inch and 72 points to the inch are about 56.7 points.
    EXPECT_NEAR(typeTop - policyTop, 4 * Spacing * 72.0 / 203, 1.5) << "rows 13 and 17";
    // From row 9 on no line runs into the next (the header block above keeps its places: the large
    // first line's box reaches a dot or two into the second line's, as on every slip).
    testsupport::PdfPageBoxes rows = pages[0];
    // Row 9 starts at dot 10 + 9 * 40 = 370, which is about 131.2 points. One point is taken off
    // so that rounding does not drop the row itself.
    const double row9 = (10 + 9 * Spacing) * 72.0 / 203 - 1;
    std::erase_if(rows.words, [&](const testsupport::PdfWordBox& w) { return w.box.top() < row9; });
    // Makes sure that enough words are left after the header was removed; an empty page would have
    // no faults either.
    EXPECT_GT(rows.words.size(), 40u);
    EXPECT_EQ(testsupport::pdfLayoutFaults({rows}).join('\n').toStdString(), "");
}

TEST_F(NotificationSave, AMissingLogoEndsTheSaveWithTheRowWritten)
{
    // Takes away the picture SetUp wrote, so the printing fails while everything before it works.
    QFile::remove(local(testsupport::kProgramFolder + "/tarvik.BMP"));
    const qint64 id = storedFuneral();
    openFromList(id);
    note().BClaimNr.type(QStringLiteral("BC 30"));
    const std::vector<claimstest::PrintedJob> jobs = claimstest::printedBy(form, note().SaveNot);
    EXPECT_EQ(desktop.errors().size(), 1);
    // The error comes before the first copy, so no half receipt is left on the printer.
    EXPECT_TRUE(jobs.empty());
    // The row is updated before the receipt is drawn and is not rolled back, so the change stays
    // although the save ended with an error.
    EXPECT_EQ(column(id, "BranchClaim"), "BC 30");
}

} // namespace
