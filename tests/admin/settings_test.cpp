// The Settings screen against the real server: the premium table and its
// form, policy types, the receipt printing switch, the print spacings and
// their settings file, and the receipt utilities.
#include "admin/premiumsettings.h"
#include "admin/settingsscreen.h"
#include "data/query.h"
#include "support/atonce.h"
#include "support/dbfixture.h"
#include "support/mainwindowfixture.h"
#include "ui/ui.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using admin::premium::Premium;

TEST(PremiumValues, CentsShowAsRandsAndGoBackIntoFivePlaces)
{
    // The last two digits are the cents, with zeros put in front where digits are missing: "5"
    // becomes 0.05 and "1250" becomes 12.50. No digits at all count as nothing.
    const std::pair<const char*, const char*> shown[] = {
        {"5", "0.05"}, {"75", "0.75"}, {"1250", "12.50"}, {"12345", "123.45"}, {"", "0.00"}, {"000", "0.00"}};
    for (const auto& [cents, rands] : shown)
        EXPECT_EQ(admin::premium::centsAsRands(cents), rands) << cents;
    // The way back drops the point and sets the digits to the right of five places: "12.50" gives
    // "1250" and one blank in front. At least three digits remain, so 0.05 gives "005" behind two
    // blanks.
    const std::pair<const char*, const char*> places[] = {
        {"12.50", " 1250"}, {"0.05", "  005"}, {"123.45", "12345"}, {"", "  000"}};
    for (const auto& [rands, five] : places)
        EXPECT_EQ(admin::premium::randsAsPlaces(rands), five) << rands;
}

TEST(PremiumValues, ThePremiumFieldIsReadAsWholeRands)
{
    struct Case {
        // What the field hands over by place: three for the rands, then two for the cents. "65 50"
        // is therefore 65 rands and 50 cents, while "06500" is 065 and 00, stored without its
        // leading zero.
        const char* yielded;
        Premium::Outcome outcome;
        const char* rands;
    };
    const Case cases[] = {
        {"65", Premium::Outcome::Rands, "65"},       // R65, cents left empty
        {"65 00", Premium::Outcome::Rands, "65"},    // R65.00 typed in full
        {"06500", Premium::Outcome::Rands, "65"},    // R065.00
        {"12000", Premium::Outcome::Rands, "120"},   // R120.00
        {"65 50", Premium::Outcome::NotWhole, ""},   // R65.50
        {"65  5", Premium::Outcome::NotWhole, ""},   // R65.05 with the tenth left empty
        {"   00", Premium::Outcome::Empty, ""},      // only the cents
        {"", Premium::Outcome::Empty, ""},
    };
    for (const Case& c : cases) {
        const Premium p = admin::premium::readPremium(c.yielded);
        EXPECT_EQ(p.outcome, c.outcome) << c.yielded;
        // A refused or empty premium must also leave no rands behind that a caller could store.
        EXPECT_EQ(p.rands, c.rands) << c.yielded;
    }
}

/** The main window on the test database, an operator with every right signed in. */
class SettingsTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The sign-in below needs the database that the base SetUp prepares, and a failed ASSERT
        // there does not end this function.
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Anna"), QStringLiteral("Head Office"));
        form.login.PrinterOn = QStringLiteral("Y");
        // This is the member that audit rows are written under, whatever policy is typed on the
        // screen, so the tests can tell the two apart.
        form.member.CurrentMem = QStringLiteral("00000777");
        // The date boxes take today from the fake clock, which is why the receipt utilities open
        // on 5 March 2017.
        desktop.fakeClock().set(QDateTime(QDate(2017, 3, 5), QTime(9, 0)));
    }

    admin::SettingsScreen& s() { return *form.Settings; }
    ui::MenuItem& item(const char* name) { return form.get<ui::MenuItem>(QString::fromLatin1(name)); }
    QString value(const QString& sql)
    {
        data::Query q(db(), sql);
        q.open();
        return q.eof() ? QStringLiteral("<none>") : q.field("v").asString();
    }
    /** The data rows of the grid that hold a record. */
    int filledRows()
    {
        int n = 0;
        // Row 0 holds the headings. The grid keeps blank rows when there are few records, so its
        // row count alone does not say how many are shown; a row counts here when its first cell
        // is filled.
        for (int r = 1; r < s().PolGrid.rowCount(); ++r)
            n += !s().PolGrid.cell(0, r).isEmpty();
        return n;
    }
    void codes()
    {
        // The arguments are the group, the first id and the names, which get ids in turn: group 32
        // has the organizations, 33 the policy types and 14 the member types.
        insertCodes(32, 1, {"Acme Mining", "Harbour Union"});
        insertCodes(33, 1, {"Standard", "Family Plus"});
        insertCodes(14, 1, {"SPOUSE", "CHILD"});
        // The main member has id 0, so zero is a real member type here and must not be read as no
        // choice.
        insertCodes(14, 0, {"MAIN MEMBER"});
    }
    qint64 premiumRow(const QString& contr = "1250", const QString& comm = "75")
    {
        // The premium is stored in whole rands, but InsurerContr and comision in cents: 65 is R65,
        // while 1250 is R12.50 and 75 is R0.75.
        return insert("tblpremium", {{"OrgID", "1"}, {"GroupID", "2"}, {"MemberTypeID", "0"}, {"PremAgeFrom", "18"},
                                     {"PremAgeTo", "65"}, {"PremPremium", "65"}, {"PremInitialPremium", "50"},
                                     {"PremNoMPaid", "3"}, {"PremActiveAfterNoM", "6"}, {"InsurerContr", contr},
                                     {"CoverAmount", "10000"}, {"comision", comm}});
    }
    /** The form filled for a new row with this premium typed. */
    void newRow(const QString& premium)
    {
        // Opens the form on a new row before the boxes are filled. The tests have stored the codes
        // and opened the screen by then, so the three lists hold the names chosen here.
        s().NewPolSettClick();
        s().PolOrg.choose("Acme Mining");
        s().PolGroup.choose("Family Plus");
        s().PoloTipe.choose("MAIN MEMBER");
        s().PolAgeFrom.type("18");
        s().PolAgeTo.type("65");
        s().PolPrem.type(premium);
        s().PolActive.type("6");
        s().PolContr.type("R12.50");
        s().PolCover.type("10000");
        // The commission is the one box that may stay empty, so the row can still be saved.
        s().PolComm.type("");
    }
};

TEST_F(SettingsTest, TheGridShowsEveryRecordWithItsNamesAndAmountsInRands)
{
    codes();
    // The first record differs from the other eleven: 5 cents as the contribution and an empty
    // commission, the two values where padding matters.
    for (int i = 0; i < 12; ++i)
        premiumRow(i == 0 ? QStringLiteral("5") : QStringLiteral("1250"), i == 0 ? QString() : QStringLiteral("75"));
    s().PolicyInformation1Click();
    EXPECT_TRUE(s().PanSett.visible());
    EXPECT_TRUE(s().PolSett.visible());
    // One heading and twelve records, so the grid has grown beyond the ten rows it shows at least.
    EXPECT_EQ(s().PolGrid.rowCount(), 13);
    EXPECT_EQ(filledRows(), 12);
    EXPECT_EQ(s().PolGrid.rowCells(0).join("|"),
              "Organization|Group ID|Member Tipe|Age From|Age To|Premium|Claim Months|Insurer Contr|Cover Amount|ID|"
              "Commission");
    QStringList first = s().PolGrid.rowCells(1);
    // The id is given by the server and differs from run to run, so a fixed word takes its place
    // before the row is compared.
    first[9] = "id";
    // The stored ids 1, 2 and 0 appear as names, 5 cents as 0.05 and the empty commission as 0.00;
    // the premium stays in whole rands.
    EXPECT_EQ(first.join("|"), "Acme Mining|Family Plus|MAIN MEMBER|18|65|65|6|0.05|10000|id|0.00");
    EXPECT_EQ(s().PolGrid.cell(7, 2), "12.50");
    EXPECT_EQ(s().PolGrid.cell(10, 2), "0.75");

    // A save rebuilds the grid: still twelve rows, not more.
    s().PolGridSelectCell(0, 3);
    s().OkNewPolClick();
    EXPECT_FALSE(s().NewPol.visible());
    EXPECT_EQ(s().PolGrid.rowCount(), 13);
    EXPECT_EQ(filledRows(), 12);

    // Fewer records: the heading and nine rows all the same.
    exec("DELETE FROM tblpremium WHERE tranid > (SELECT m FROM (SELECT MIN(tranid) + 1 AS m FROM tblpremium) t)");
    s().PolicyInformation1Click();
    EXPECT_EQ(s().PolGrid.rowCount(), 10);
    EXPECT_EQ(filledRows(), 2);
}

TEST_F(SettingsTest, AnEditedRowIsStoredAsShownAndKeepsItsJoiningFee)
{
    codes();
    const qint64 id = premiumRow();
    s().PolicyInformation1Click();
    s().PolGridSelectCell(4, 1);
    // The rest of the test reads and saves this form, so it stops here if the form did not open.
    ASSERT_TRUE(s().NewPol.visible());
    EXPECT_FALSE(s().NewPolNow);
    EXPECT_EQ(s().PolContr.text(), "R 12.50");
    EXPECT_EQ(s().PolComm.text(), "R   0.75");
    // The two digits fill the first of three rand places and the cents stay blank. The unchanged
    // box must still be read as a whole 65 when saved.
    EXPECT_EQ(s().PolPrem.text(), "R65 .  ");
    EXPECT_EQ(s().PolOrg.text(), "Acme Mining");
    s().OkNewPolClick();
    const QString row = QStringLiteral("SELECT CONCAT_WS('|', OrgID, GroupID, MemberTypeID, PremAgeFrom, PremAgeTo, "
                                       "PremPremium, PremInitialPremium, PremNoMPaid, PremActiveAfterNoM, "
                                       "InsurerContr, CoverAmount, comision) AS v FROM tblpremium WHERE tranid = %1");
    // The commission comes back as "075" in place of "75": the form returns its digits with the
    // zero for the rands, and the amount is the same. All other columns are as they were.
    EXPECT_EQ(value(row.arg(id)), "1|2|0|18|65|65|50|3|6|1250|10000|075");
    EXPECT_EQ(rowCount("tblpremium"), 1);

    // The same row changed: the new premium and cover, the fee and paid months kept.
    s().PolGridSelectCell(0, 1);
    s().PolPrem.type("R120.00");
    s().PolCover.type("15000");
    s().OkNewPolClick();
    // The joining fee 50 and the paid months 3 are not on the form, so the update has to leave
    // those two columns alone.
    EXPECT_EQ(value(row.arg(id)), "1|2|0|18|65|120|50|3|6|1250|15000|075");

    // "New Policy Setting" after a selection: a second row with the same values.
    s().PolGridSelectCell(0, 1);
    // The values of the selected row stay in the boxes and only NewPolNow changes, which makes the
    // next save add a row and not change the selected one.
    s().NewPolSettClick();
    EXPECT_TRUE(s().NewPolNow);
    EXPECT_EQ(s().PolOrg.text(), "Acme Mining");
    s().OkNewPolClick();
    EXPECT_EQ(rowCount("tblpremium"), 2);
    // The id after the first belongs to the added row. Its joining fee and paid months are 0, not
    // the 50 and 3 of the row it was copied from.
    EXPECT_EQ(value(row.arg(id + 1)), "1|2|0|18|65|120|0|0|6|1250|15000|075");
}

TEST_F(SettingsTest, AnEmptyGridRowOpensNothing)
{
    codes();
    premiumRow();
    s().PolicyInformation1Click();
    // One record fills row 1, so row 5 is one of the blank rows kept below it.
    s().PolGridSelectCell(0, 5);
    EXPECT_FALSE(s().NewPol.visible());
    s().NewPolSettClick();
    s().PolPrem.type("99");
    // A click on a blank row while a new row is being typed must not touch the form. If NewPolNow
    // changed here, the next save would no longer add the row.
    s().PolGridSelectCell(0, 5);
    EXPECT_TRUE(s().NewPolNow) << "the form stays on its new row";
    EXPECT_EQ(s().PolPrem.value(), "99");
}

TEST_F(SettingsTest, PremiumsAreStoredAsWholeRandsAndTheRestRefused)
{
    codes();
    s().PolicyInformation1Click();
    struct Case {
        const char* typed;
        const char* stored; // nullptr: nothing written
        const char* message;
    };
    const Case cases[] = {
        {"65", "65", nullptr},
        {"R65.00", "65", nullptr},
        {"R120.00", "120", nullptr},
        {"R65.50", nullptr, "Premium must be whole rands !"},
        {"", nullptr, "All fields are required !"},
    };
    for (const Case& c : cases) {
        // Emptied before each case, so the row read afterwards can only be the one this case
        // stored.
        exec("DELETE FROM tblpremium");
        newRow(c.typed);
        s().OkNewPolClick();
        if (c.stored) {
            EXPECT_EQ(value("SELECT PremPremium AS v FROM tblpremium"), c.stored) << c.typed;
            // In MySQL, CONCAT gives NULL as soon as one part is NULL. "1250//" therefore shows
            // that the commission was stored as an empty text.
            EXPECT_EQ(value("SELECT CONCAT(InsurerContr, '/', comision, '/') AS v FROM tblpremium"), "1250//")
                << "the commission left empty stays empty";
            EXPECT_FALSE(s().NewPol.visible());
            // Empty in the table but 0.00 in the grid, as for any commission without digits.
            EXPECT_EQ(s().PolGrid.cell(10, 1), "0.00");
        } else {
            EXPECT_EQ(rowCount("tblpremium"), 0) << c.typed;
            EXPECT_TRUE(s().NewPolMessage.visible()) << c.typed;
            EXPECT_EQ(s().NewPolMessage.caption(), c.message);
        }
    }

    // Every required field, one at a time, left empty.
    for (ui::Edit* box : std::initializer_list<ui::Edit*>{&s().PolAgeFrom, &s().PolAgeTo, &s().PolActive,
                                                          &s().PolContr, &s().PolCover}) {
        exec("DELETE FROM tblpremium");
        // All boxes are filled again on each turn, so the box emptied next is the only one
        // missing.
        newRow("65");
        box->type("");
        s().OkNewPolClick();
        EXPECT_EQ(rowCount("tblpremium"), 0) << box->name().toStdString();
        EXPECT_EQ(s().NewPolMessage.caption(), "All fields are required !");
    }

    // A name that left its group: nothing written, nothing shown, the form open.
    newRow("65");
    // Typed and not chosen from the list, so there is no policy type, and no id, behind the name.
    s().PolGroup.type("Gone Plan");
    s().OkNewPolClick();
    EXPECT_EQ(rowCount("tblpremium"), 0);
    // The message of the last refused save was showing before, so it must have been hidden again
    // on the way here.
    EXPECT_FALSE(s().NewPolMessage.visible());
    EXPECT_TRUE(s().NewPol.visible());

    // "&Close" hides the screen; the form keeps its state for the next opening.
    s().ClosePolSettClick();
    EXPECT_FALSE(s().PanSett.visible());
    EXPECT_TRUE(s().NewPol.visible());
    EXPECT_EQ(s().PolGroup.text(), "Gone Plan");
    EXPECT_EQ(rowCount("accesslog"), 0) << "the screen writes no audit row";
}

TEST_F(SettingsTest, ANewPolicyTypeTakesTheNextId)
{
    struct Case {
        const char* name;
        std::vector<int> ids;
        int next;
    };
    // The next id is the highest plus one, and gaps are not filled: 1 to 9 and 40 gives 41, not
    // 10. That case also catches a highest id taken as text, where "9" comes after "40" and the
    // next would be 10.
    const Case cases[] = {{"1 to 40", {}, 41}, {"1 to 9 and 40", {1, 2, 3, 4, 5, 6, 7, 8, 9, 40}, 41}, {"empty", {-1}, 1}};
    for (const Case& c : cases) {
        exec("DELETE FROM generics");
        std::vector<int> ids = c.ids;
        // An empty list stands for the ids 1 to 40, to keep the table short. The list {-1} stands
        // for no policy type at all, since only ids above zero are inserted below.
        if (ids.empty())
            for (int i = 1; i <= 40; ++i)
                ids.push_back(i);
        for (int id : ids)
            if (id > 0)
                insert("generics", {{"GenGroupID", 33}, {"GenericID", id}, {"GenericDescriptionENG", "Plan"}});
        // A higher id in another group: if the search for the highest left out the group, the new
        // type would get 100.
        insert("generics", {{"GenGroupID", 34}, {"GenericID", 99}, {"GenericDescriptionENG", "Other group"}});
        s().PolicyInformation1Click();
        s().NewPolTipeClick();
        ASSERT_TRUE(s().NewPolTT.visible());
        s().NewTipePol.type("Golden");
        s().AddPolTipeClick();
        EXPECT_FALSE(s().NewPolTT.visible()) << c.name;
        // The new row carries "0" as its GenericDescriptionAFR, behind the id.
        EXPECT_EQ(value("SELECT CONCAT(GenericID, '/', GenericDescriptionAFR) AS v FROM generics WHERE "
                        "GenGroupID = 33 AND GenericDescriptionENG = 'Golden'"),
                  QStringLiteral("%1/0").arg(c.next))
            << c.name;
    }

    // An empty name does nothing.
    s().NewPolTipeClick();
    s().AddPolTipeClick();
    EXPECT_TRUE(s().NewPolTT.visible());
    // The last case began without policy types, so its "Golden" is the only one, and the click
    // without a name has added none.
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM generics WHERE GenGroupID = 33"), "1");
}

TEST_F(SettingsTest, TwoWorkstationsAddingAPolicyTypeAtOnceGetTwoIds)
{
    // An empty group is the harder case, as there is no highest id for either workstation to start
    // from; both must still end up with different ids.
    for (const bool empty : {true, false}) {
        exec("DELETE FROM generics");
        if (!empty)
            insertCodes(33, 1, {"Standard", "Family Plus"});
        // Each of the two runs gets its own connection and its number i, which makes the two names
        // different.
        const int added = testsupport::CountAtOnce(params(), 2, [](data::Connection& db, int i) {
            admin::premium::addPolicyType(db, QStringLiteral("Plan %1").arg(i));
            return true;
        });
        EXPECT_EQ(added, 2);
        // Lists the ids in order, so a shared id would show as "1,1". Which of the two plans got
        // the lower one is left open.
        EXPECT_EQ(value("SELECT GROUP_CONCAT(GenericID ORDER BY GenericID) AS v FROM generics WHERE GenGroupID = 33"),
                  empty ? "1,2" : "1,2,3,4");
    }
}

TEST_F(SettingsTest, PrintReceiptsOnTogglesOncePerClick)
{
    ui::MenuItem& print = item("Print1");
    ASSERT_TRUE(print.checked());
    // A click must turn the setting and the check mark over once. If both the menu item and its
    // handler did so, the mark would be back where it began.
    print.click();
    EXPECT_EQ(form.login.PrinterOn, "N");
    EXPECT_FALSE(print.checked());
    print.click();
    EXPECT_EQ(form.login.PrinterOn, "Y");
    EXPECT_TRUE(print.checked());
    EXPECT_EQ(print.caption(), "Print Receipts On");
}

/** The spacings and the program folder's settings file. */
class SpacingTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // The same values as lines three and four of the settings file in Old, so login and file
        // agree before each test.
        form.login.PrintSpaceRec = 30;
        form.login.PrintSpaceRep = 90;
    }
    QString file() const { return local(testsupport::kProgramFolder + "/DataSet.Ini"); }
    void putFile(const QByteArray& bytes) const
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray fileBytes() const
    {
        QFile f(file());
        // A missing file gives a text of its own, so it cannot be mistaken for an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    std::pair<int, int> spacings() const { return {form.login.PrintSpaceRec, form.login.PrintSpaceRep}; }
    // Mixed line ends and a byte outside ASCII: a rewrite shows in the line ends, all CR LF
    // afterwards, while the \xe9 has to come through unchanged. A file that still equals this was
    // not written.
    static inline const QByteArray Old = "qdm \xe9\r\n10.0.0.5\n30\r\n90\r\n";
};

TEST_F(SpacingTest, SaveSetsBothSpacingsAndRewritesLinesThreeAndFour)
{
    putFile(Old);
    item("Printer1").click();
    EXPECT_TRUE(s().PrinterSetup.visible());
    EXPECT_EQ(s().RecSpace.text(), "30");
    EXPECT_EQ(s().Repspace.text(), "90");
    // The third box starts at 110 although the spacings are 30 and 90, so it does not show either
    // of them.
    EXPECT_EQ(s().Edit343.text(), "110");

    struct Case {
        const char* rec;
        const char* rep;
        std::pair<int, int> after;
        QByteArray file;
    };
    // The refused pairs come first and the accepted one last, since all run on the same file. Both
    // numbers are checked before either is set: with 45 and 300 the receipt spacing stays 30
    // although 45 alone would do.
    const Case cases[] = {
        {"300", "120", {30, 90}, Old},
        {"45", "300", {30, 90}, Old},
        {"0", "120", {30, 90}, Old},
        {"45", "-1", {30, 90}, Old},
        {"45", "120", {45, 120}, "qdm \xe9\r\n10.0.0.5\r\n45\r\n120\r\n"},
    };
    for (const Case& c : cases) {
        s().RecSpace.type(c.rec);
        s().Repspace.type(c.rep);
        s().SavePrintSetup.click();
        EXPECT_EQ(spacings(), c.after) << c.rec << " " << c.rep;
        EXPECT_EQ(fileBytes(), c.file) << c.rec << " " << c.rep;
    }
    EXPECT_TRUE(s().PrinterSetup.visible()) << "Save leaves the screen open";
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(SpacingTest, UpdateSetsBothForThisLoginAloneAndCloses)
{
    putFile(Old);
    // Zero is taken here, unlike by the save button, which refuses it.
    for (const auto& [typed, n] : {std::pair{"110", 110}, std::pair{"0", 0}}) {
        // Opened again on each turn, because the update closes the screen.
        item("Printer1").click();
        s().Edit343.type(typed);
        s().Button607.click();
        EXPECT_EQ(spacings(), std::pair(n, n));
        EXPECT_FALSE(s().PrinterSetup.visible());
        EXPECT_FALSE(s().PanSett.visible());
        // The file keeps its old bytes, so the new spacings are gone at the next login that reads
        // it.
        EXPECT_EQ(fileBytes(), Old);
    }
}

TEST_F(SpacingTest, ABoxWithoutAWholeNumberOrAMissingFileEndsWithTheErrorMessage)
{
    putFile(Old);
    item("Printer1").click();
    // Each button reads its own boxes, so the two wrong entries give two messages, in the order of
    // the clicks.
    s().RecSpace.type("4x5");
    s().SavePrintSetup.click();
    s().Edit343.type("abc");
    s().Button607.click();
    EXPECT_EQ(desktop.errors(), QStringList({"'4x5' is not a valid integer value", "'abc' is not a valid integer value"}));
    // Nothing is set when a box cannot be read, not even the report spacing, whose box still held
    // a good number.
    EXPECT_EQ(spacings(), std::pair(30, 90));
    EXPECT_EQ(fileBytes(), Old);

    QFile::remove(file());
    s().RecSpace.type("45");
    s().Repspace.type("120");
    s().SavePrintSetup.click();
    EXPECT_EQ(spacings(), std::pair(45, 120)) << "set for this login before the file is read";
    // The two messages from above and one for the missing file.
    ASSERT_EQ(desktop.errors().size(), 3);
    EXPECT_TRUE(desktop.errors().last().contains("DataSet.Ini")) << desktop.errors().last().toStdString();
    // The failed save must not leave a new file behind, which would lack the first two lines.
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(SpacingTest, AnEditionRewritesItsOwnSettingsFileFoundWithoutRegardToCase)
{
    // The edition decides which folder and settings file the save looks for, so it is set before
    // the screen is used.
    form.edition = shell::Edition::Dorsql6;
    writeFile("c/DORSQL6/Dataset.ini", {"tarvik", "10.0.0.9", "30", "90"});
    item("Printer1").click();
    s().RecSpace.type("45");
    s().Repspace.type("120");
    s().SavePrintSetup.click();
    QFile f(local("c/DORSQL6/Dataset.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first two lines are kept, the spacings replaced, and the file is reached although its
    // name is written "Dataset.ini" here.
    EXPECT_EQ(f.readAll(), "tarvik\r\n10.0.0.9\r\n45\r\n120\r\n");
    EXPECT_TRUE(desktop.errors().isEmpty());
}

/** Receipt utilities: one receipt and one member of the test database. */
class ReceiptUtilsTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // Two receipts share the number R1001 and differ only in the policy, so an update that
        // looked at the receipt number alone would change both.
        insert("lidkwit", {{"lidno", "00004711"}, {"kwitno", "R1001"}, {"bedrag", "65"}});
        insert("lidkwit", {{"lidno", "F12345678901"}, {"kwitno", "R1001"}, {"bedrag", "65"}});
        insert("lededata", {{"lidno", "00004711"}, {"krediet", "0"}});
        item("ReceiptUtils1").show();
        item("ReceiptUtils1").click();
        // The tests type into boxes on this panel, so they do not start if it failed to open.
        ASSERT_TRUE(s().Panel194.visible());
    }
    void receiptRow(const QString& receipt, const QString& policy)
    {
        s().Edit137.type(receipt);
        s().Edit138.type(policy);
        // The date is chosen anew on each call, so a row that is accepted gets 5 March 2017
        // whatever the box showed before.
        s().SysDat1.choose(QDate(2017, 3, 5));
        s().Button24.click();
    }
    void creditRow(const QString& member, const QString& credit)
    {
        s().Edit140.type(member);
        s().Edit141.type(credit);
        s().Button39.click();
    }
    // A hidden label reads as "-" whatever caption it still carries, so an old "Done !" cannot
    // pass for a new one.
    QString label(const ui::Label& l) const { return l.visible() ? l.caption() : QStringLiteral("-"); }
    qint64 audits() { return rowCount("accesslog"); }
};

TEST_F(ReceiptUtilsTest, TheReceiptRowSetsThePaidUntilDateOfOneReceipt)
{
    struct Case {
        const char* receipt;
        const char* policy;
        const char* shown; // "-" hidden
        // The number of audit rows so far, not for the one case: it goes up to 2 with the two
        // updates and stays there, as refused and unknown receipts write none.
        int audits;
    };
    const Case cases[] = {
        {"R1001", "00004711", "Done !", 1},
        {"R1001", "F12345678901", "Done !", 2},
        {"R1", "00004711", "-", 2},          // a two-character receipt number
        {"R1001", "0004711", "-", 2},        // seven characters
        {"R9999", "00004711", "Not found !", 2},
        {"R1001", "00009999", "Not found !", 2},
    };
    for (const Case& c : cases) {
        receiptRow(c.receipt, c.policy);
        EXPECT_EQ(label(s().Label818), c.shown) << c.receipt << " " << c.policy;
        EXPECT_EQ(label(s().Label824), "-");
        EXPECT_EQ(audits(), c.audits) << c.receipt << " " << c.policy;
    }
    // Both receipts have the date, each set by its own case; the four cases after them changed
    // nothing.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(DATE_FORMAT(Bettot, '%Y-%m-%d') ORDER BY tranid) AS v FROM lidkwit"),
              "2017-03-05,2017-03-05");
    // The first audit row. Its member is the current one, 00000777, and not the policy 00004711
    // that was typed, and the date is written day first.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', `User`, Member, mac, Description) AS v FROM accesslog ORDER BY tranid LIMIT 1"),
              "Anna|00000777|AA-BB-CC-DD-EE-FF|Updated receipt nr: R1001 ,set date to: 05/03/2017. ");
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM lidkwit WHERE Bettot = '2017/3/5'"), "2");

    // Typing in any box hides the label.
    for (ui::Edit* box : {&s().Edit137, &s().Edit138, &s().Edit140, &s().Edit141}) {
        // Typing the receipt again hides the label as well, so each turn needs a new "Done !"
        // before the next box is tried.
        receiptRow("R1001", "00004711");
        ASSERT_EQ(label(s().Label818), "Done !");
        // One more character makes sure that the text really changes.
        box->type(box->text() + "1");
        EXPECT_EQ(label(s().Label818), "-") << box->name().toStdString();
    }
}

TEST_F(ReceiptUtilsTest, TheCreditRowSetsOneMembersCredit)
{
    struct Case {
        const char* member;
        const char* credit;
        const char* shown;
        int audits;
    };
    const Case cases[] = {
        {"00004711", "120", "Done !", 1},
        {"F12345678901", "50", "-", 1}, // "F" and 11 digits: eight characters only
        {"00004711", "", "-", 1},
        {"00009999", "80", "Not found !", 1},
    };
    for (const Case& c : cases) {
        // This update writes an audit row of its own, so the count is taken after it and only the
        // credit row's share is compared.
        receiptRow("R1001", "00004711"); // a "Done !" showing in the other row
        const qint64 before = audits();
        creditRow(c.member, c.credit);
        EXPECT_EQ(label(s().Label824), c.shown) << c.member;
        // Typing in the credit row must also clear the result of the receipt row, even where the
        // credit itself is refused.
        EXPECT_EQ(label(s().Label818), "-") << c.member;
        // One audit row for a credit that was set, none for a refused entry or an unknown member;
        // only the first case has both the 1 and "Done !".
        EXPECT_EQ(audits() - before, c.audits == 1 && QString(c.shown) == "Done !" ? 1 : 0) << c.member;
    }
    EXPECT_EQ(value("SELECT krediet AS v FROM lededata WHERE lidno = '00004711'"), "120");
    EXPECT_EQ(auditCount("Updated Credit for : 00004711 , set to : 120"), 1);

    // The opening again: the boxes empty, today's date, both labels hidden.
    creditRow("00004711", "130");
    s().ReceiptUtils1Click();
    // The four texts are joined, so one comparison shows that all the boxes are empty.
    EXPECT_EQ(s().Edit140.text() + s().Edit141.text() + s().Edit137.text() + s().Edit138.text(), "");
    EXPECT_EQ(s().SysDat1.date(), QDate(2017, 3, 5));
    EXPECT_EQ(label(s().Label824), "-");
    s().Button568.click();
    EXPECT_FALSE(s().Panel194.visible());
    EXPECT_FALSE(s().PanSett.visible());
}

} // namespace
