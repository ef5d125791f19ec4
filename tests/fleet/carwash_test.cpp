// The car wash against the real server: what a wash stores and takes off
// the branch's stock, the second wash of a day and its reason, the amounts
// as typed (a decimal comma refused), a branch without the stock row, and
// the polish confirmation for the workshop and head office, also from two
// workstations at once.

#include "fleet/carwash.h"
#include "fleetscreentest.h"
#include "support/atonce.h"

#include <gtest/gtest.h>

namespace {

// The moment the screen takes as now. It fixes the stored washdate at "2027/03/09 10:15" and makes
// 9 March the day the second-wash rule looks at. The earlier washes seeded below are dated around
// it, so moving it means moving them too.
const QDateTime WashNow(QDate(2027, 3, 9), QTime(10, 15));

class CarWash : public testsupport::FleetScreenTest
{
protected:
    // The branch is a parameter so that a derived fixture can seat the same operator elsewhere;
    // the default matches the branch whose operator is offered the polish confirmation.
    explicit CarWash(QString branch = QStringLiteral("Workshop"))
        : FleetScreenTest(WashNow, {1}, QStringLiteral("Sipho"), std::move(branch))
    {
    }

    void SetUp() override
    {
        FleetScreenTest::SetUp();
        // A fatal failure in the base SetUp ends only that function, not this one. Without the
        // check the inserts below would run on a fixture that was never set up and bury the first
        // error under their own.
        if (HasFatalFailure())
            return;
        insert("vehicle", {{"RegNr", "CA 123"}, {"branch", "Workshop"}, {"odometer", "52000"}});
        // With these rows and the odometer above, figures() reads "100|50|70|52000" until a wash
        // is stored. The expected figures of the tests are worked out from that start.
        stockRow("vehw001", "Workshop", "100");
        stockRow("vehst07", "Workshop", "50");
        stockRow("vehw001", "Dravell", "70"); // another branch's liquid is never touched
    }

    void stockRow(const char* code, const char* branch, const char* onhand)
    {
        insert("stock", {{"stockcode", code}, {"description", code}, {"branch", branch}, {"onhand", onhand}});
    }

    // Writes the row straight to the table, past the screen, so no stock is taken for it and
    // washdate keeps exactly the text given, unpadded months and hours included. Polish "N" keeps
    // the row out of the confirmation list.
    void earlierWash(const QString& washdate)
    {
        insert("vehwash", {{"vehreg", "CA 123"}, {"washdate", washdate}, {"polish", "N"}});
    }

    /** The screen opened and a wash of CA 123 entered, as an operator fills it. */
    void enter(const QString& liquid, bool polished, const QString& polish, const QString& km = QStringLiteral("52340"))
    {
        // Opening the screen again is what lets the tests call enter() in a loop: it clears the
        // polish tick and hides the reason left by the entry before. The toggle below counts on
        // it, since on a box still ticked it would take the tick off.
        w.Wash1Click();
        w.WashVehicle.type(QStringLiteral("CA 123"));
        w.WashKm.type(km);
        w.WashLiquid.type(liquid);
        if (polished)
            w.WashPolished.toggle();
        // The polish amount is typed whether or not the box is ticked, so a test can show that an
        // amount without its tick is stored but not taken off the stock.
        w.WashPolish.type(polish);
        w.WashParaffin.type(QStringLiteral("1 l"));
        w.WashInterior.type(QStringLiteral("Yes"));
        w.WashVacuumed.type(QStringLiteral("No"));
        w.WashPreInsp.type(QStringLiteral("Dusty"));
    }

    /** On hand of the liquid and the polish at the workshop, of the liquid at Dravell, and the odometer. */
    QString figures()
    {
        // CONCAT_WS leaves out NULL values, so a missing stock row shortens the text instead of
        // leaving a gap. The test that deletes stock rows therefore uses its own query with a "-"
        // for each missing row.
        return one(QStringLiteral(
            "SELECT CONCAT_WS('|', (SELECT onhand FROM stock WHERE stockcode = 'vehw001' AND branch = 'Workshop'), "
            "(SELECT onhand FROM stock WHERE stockcode = 'vehst07' AND branch = 'Workshop'), "
            "(SELECT onhand FROM stock WHERE stockcode = 'vehw001' AND branch = 'Dravell'), "
            "(SELECT odometer FROM vehicle WHERE RegNr = 'CA 123'))"));
    }

    QStringList washes()
    {
        // The two IS NULL checks come back as 1 or 0: nowdate is tested only for being set, so the
        // expected text needs no clock value, and conwho for the polish not being confirmed yet.
        return all(QStringLiteral("SELECT vehreg, washdate, `user`, branch, reason, vehkm, polish, washam, polam, "
                                  "param, intclean, vacu, preinsp, nowdate IS NOT NULL, conwho IS NULL "
                                  "FROM vehwash ORDER BY tranid"));
    }

    fleet::CarWashScreen& w = *form.CarWash;
};

TEST_F(CarWash, a_wash_stores_its_row_takes_its_stock_off_the_branch_and_sets_the_odometer)
{
    struct Case
    {
        const char* name;
        const char* liquid;
        bool polished;
        const char* polish;
        const char* stored;  // washam|polam|polish
        const char* figures; // liquid|polish at the workshop|liquid at Dravell|odometer
    };
    // Only the digits of an amount count, and they are stored as typed but subtracted as a number:
    // "25 ml" stores 25 and leaves 100 - 25 = 75, while "007" stores 007 and leaves 100 - 7 = 93.
    // The polish goes off the stock only when ticked, so the first case stores 10 and leaves 50.
    const Case cases[] = {
        {"digits of the entry, polish not ticked", "25 ml", false, "10", "25|10|N", "75|50|70|52340"},
        {"polished: the polish too", "25", true, "10 ml", "25|10|Y", "75|40|70|52340"},
        {"no digits count 0", "none", true, "", "0|0|Y", "100|50|70|52340"},
        {"digits as typed", "007", false, "", "007|0|N", "93|50|70|52340"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has to be the first wash of its day. A row left from the case before carries
        // the same day, and the save would ask for a reason instead of storing. It also keeps the
        // one-row query below unambiguous.
        exec(QStringLiteral("DELETE FROM vehwash"));
        exec(QStringLiteral("UPDATE stock SET onhand = IF(stockcode = 'vehst07', '50', IF(branch = 'Dravell', '70', '100'))"));
        enter(QString::fromLatin1(c.liquid), c.polished, QString::fromLatin1(c.polish));
        w.Button340.click();
        EXPECT_FALSE(w.carwash.visible()) << "stored: the screen is hidden";
        EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', washam, polam, polish) FROM vehwash")), c.stored);
        EXPECT_EQ(figures(), c.figures);
    }
    // The row is that of the last case, the others having been deleted. The empty place after the
    // branch is the reason, which a first wash of the day does not have; the closing "1|1" means
    // nowdate set and conwho still NULL.
    EXPECT_EQ(washes(), QStringList{"CA 123|2027/03/09 10:15|Sipho|Workshop||52340|N|007|0|1 l|Yes|No|Dusty|1|1"});
    EXPECT_EQ(rowCount("stockmove"), 0) << "a wash writes no journal row";
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(CarWash, a_decimal_separator_between_digits_refuses_the_save_with_nothing_written)
{
    // Reading digits alone would turn "2,5" into 25, ten times the amount meant, so a comma or
    // point between two digits stops the save. The last pair has a good liquid and a bad polish:
    // both boxes are checked before anything is written.
    const std::pair<const char*, const char*> refused[] = {{"2,5 x", ""}, {"2.5", ""}, {"20", "1,5"}};
    for (auto [liquid, polish] : refused) {
        SCOPED_TRACE(std::string(liquid) + "/" + polish);
        desktop.clearMessages();
        enter(QString::fromLatin1(liquid), true, QString::fromLatin1(polish));
        w.Button340.click();
        EXPECT_TRUE(w.carwash.visible());
        EXPECT_EQ(w.WashLiquid.text(), QString::fromLatin1(liquid)) << "what was typed stays";
        EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Warning).size(), 1u);
    }
    EXPECT_EQ(rowCount("vehwash"), 0);
    EXPECT_EQ(figures(), "100|50|70|52000");
    // A separator beside no digit on both sides is no decimal.
    EXPECT_EQ(fleet::WashAmount(QStringLiteral("5, 2")), QStringLiteral("52"));
    EXPECT_EQ(fleet::WashAmount(QStringLiteral(".5")), QStringLiteral("5"));
    // This value would still fit a signed 64-bit integer, so the limit lies below that of the
    // type. The result is then empty rather than a number cut short, and a caller has to test for
    // it.
    EXPECT_EQ(fleet::WashAmount(QStringLiteral("1234567890123456789")), std::nullopt) << "more than a count holds";
}

TEST_F(CarWash, a_quantity_beyond_one_move_of_stock_is_refused_by_value_with_nothing_written)
{
    struct Case
    {
        const char* name;
        const char* liquid;
        const char* polish;
        const char* refused; // the value the warning names; null: stored
        const char* figures; // liquid|polish at the workshop|liquid at Dravell|odometer
    };
    // The limit is 999999999 for one move, not the stock at hand: the first case is taken and
    // drives the liquid to 100 - 999999999 = -999999899. In the polish cases the liquid of 5 is
    // fine, yet it stays at 100, so one bad amount holds back the whole wash. The spaces in "1 000
    // 000 000 ml" are dropped and are no decimal separators.
    const Case cases[] = {
        {"the largest move of liquid is taken", "999999999", "1", nullptr, "-999999899|49|70|52340"},
        {"liquid one past it", "1000000000", "1", "1000000000", "100|50|70|52000"},
        {"liquid of 18 digits", "999999999999999999", "1", "999999999999999999", "100|50|70|52000"},
        {"polish one past it, the digits of the entry", "5", "1 000 000 000 ml", "1000000000", "100|50|70|52000"},
        {"polish of 18 digits", "5", "123456789012345678", "123456789012345678", "100|50|70|52000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM vehwash"));
        exec(QStringLiteral("UPDATE stock SET onhand = IF(stockcode = 'vehst07', '50', IF(branch = 'Dravell', '70', '100'))"));
        // The stored first case raises the odometer to 52340. It is put back so that the 52000
        // expected of a refused case proves that the refusal left the vehicle alone.
        exec(QStringLiteral("UPDATE vehicle SET odometer = '52000'"));
        desktop.clearMessages();
        enter(QString::fromLatin1(c.liquid), true, QString::fromLatin1(c.polish));
        w.Button340.click();
        EXPECT_EQ(figures(), c.figures);
        if (!c.refused) {
            EXPECT_FALSE(w.carwash.visible());
            EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', washam, polam) FROM vehwash")),
                      QString::fromLatin1(c.liquid) + "|" + QString::fromLatin1(c.polish));
            EXPECT_TRUE(desktop.messagesOf(ui::MessageKind::Warning).empty());
            continue;
        }
        EXPECT_TRUE(w.carwash.visible()) << "what was typed stays to be put right";
        EXPECT_EQ(rowCount("vehwash"), 0);
        const auto warnings = desktop.messagesOf(ui::MessageKind::Warning);
        // Fatal on purpose: front() on an empty list in the next line is undefined, so the test
        // must stop here when no warning came.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(warnings.front().text.contains(QString::fromLatin1(c.refused))) << warnings.front().text.toStdString();
    }
}

TEST_F(CarWash, a_second_wash_of_the_day_needs_a_reason_of_more_than_five_characters)
{
    // The seeded wash has the same vehicle and day as the one entered next, so the first click
    // stores nothing and only brings up the reason. The later clicks save from the same open
    // screen.
    earlierWash(QStringLiteral("2027/03/09 07:40"));
    enter(QStringLiteral("20"), false, QString());
    w.Button340.click();
    EXPECT_TRUE(w.ReasonCaption.visible());
    EXPECT_TRUE(w.WashReason.visible());
    EXPECT_EQ(w.ReasonCaption.fontColour(), ui::colour::Red);
    EXPECT_EQ(rowCount("vehwash"), 1) << "nothing saved yet";

    struct Case
    {
        const char* reason;
        const char* liquid;
        bool stored;
    };
    // The order matters: the first two are refused and leave the screen open for the next, and the
    // third stores and hides it. "Muddy" has five characters and fails, "Muddy!" has six and
    // passes. An empty liquid box is refused here, although an entry without digits such as "none"
    // counts as 0.
    const Case cases[] = {
        {"Muddy", "20", false},   // five characters
        {"Muddy!", "", false},    // no liquid entered
        {"Muddy!", "20", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Typed straight into the boxes and not through enter(), which would open the screen again
        // and hide the reason that the first click brought up.
        w.WashReason.type(QString::fromLatin1(c.reason));
        w.WashLiquid.type(QString::fromLatin1(c.liquid));
        w.Button340.click();
        EXPECT_EQ(rowCount("vehwash"), c.stored ? 2 : 1);
        EXPECT_EQ(w.carwash.visible(), !c.stored);
    }
    EXPECT_EQ(one(QStringLiteral("SELECT reason FROM vehwash ORDER BY tranid DESC")), "Muddy!");
    // 100 - 20 = 80 shows that the liquid was taken once over four clicks, by the one that stored.
    // The polish stays at 50, its box never having been ticked.
    EXPECT_EQ(figures(), "80|50|70|52340");

    w.Wash1Click();
    EXPECT_FALSE(w.WashReason.visible()) << "opened again: the reason hidden";
}

TEST_F(CarWash, the_same_day_search_leaves_out_the_first_and_the_last_minute_and_other_days)
{
    for (const char* earlier : {"2027/03/09 00:00", "2027/03/09 23:59", "2027/03/08 12:00", "2027/03/10 08:00",
                                "2027/3/9 0:00", "2027/3/8 12:00"}) {
        SCOPED_TRACE(earlier);
        // Without this the wash stored in the round before, at 10:15 on 9 March, would be found
        // and the screen would ask for a reason whatever the earlier row says.
        exec(QStringLiteral("DELETE FROM vehwash"));
        earlierWash(QString::fromLatin1(earlier));
        enter(QStringLiteral("5"), false, QString());
        w.Button340.click();
        EXPECT_FALSE(w.WashReason.visible());
        EXPECT_EQ(rowCount("vehwash"), 2) << "stored without a reason";
    }
    // The last round left its own wash of 10:15 in the table, and that is the one found here.
    // Another registration on the same day finds nothing, so the search goes by vehicle as well as
    // by day.
    EXPECT_TRUE(fleet::WashedOnDay(db(), QStringLiteral("CA 123"), QDate(2027, 3, 9)));
    EXPECT_FALSE(fleet::WashedOnDay(db(), QStringLiteral("CA 999"), QDate(2027, 3, 9)));
}

TEST_F(CarWash, a_wash_of_the_same_day_is_found_however_its_moment_was_written)
{
    // Month, day and hour come with and without their leading zero, so comparing washdate as plain
    // text would miss some of them. 23:58 is the last minute that still counts, as the test above
    // leaves out 23:59. The days on both sides must find nothing for any spelling.
    for (const char* earlier : {"2027/03/09 08:05", "2027/3/9 8:05", "2027/3/09 14:30", "2027/03/9 23:58"}) {
        SCOPED_TRACE(earlier);
        exec(QStringLiteral("DELETE FROM vehwash"));
        earlierWash(QString::fromLatin1(earlier));
        EXPECT_TRUE(fleet::WashedOnDay(db(), QStringLiteral("CA 123"), QDate(2027, 3, 9)));
        EXPECT_FALSE(fleet::WashedOnDay(db(), QStringLiteral("CA 123"), QDate(2027, 3, 8)));
        EXPECT_FALSE(fleet::WashedOnDay(db(), QStringLiteral("CA 123"), QDate(2027, 3, 10)));
    }
}

TEST_F(CarWash, an_odometer_reading_that_is_no_whole_number_of_kilometres_is_refused_with_nothing_stored)
{
    // Unlike a wash amount, the reading is not reduced to its digits: "52 340" is refused where an
    // amount of "25 ml" passes. 10000000 is one past the highest reading taken, 9999999, and the
    // last entry is too large for a signed 64-bit integer, so it must be refused and not wrap
    // round to some other number.
    const char* refused[] = {"12abc", "-52340", "52 340", "52340.5", "10000000", "12345678901234567890"};
    for (const char* km : refused) {
        SCOPED_TRACE(km);
        desktop.clearMessages();
        enter(QStringLiteral("5"), false, QString(), QString::fromLatin1(km));
        w.Button340.click();
        EXPECT_TRUE(w.carwash.visible());
        const auto warnings = desktop.messagesOf(ui::MessageKind::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(warnings.front().text.contains(QString::fromLatin1(km))) << warnings.front().text.toStdString();
    }
    EXPECT_EQ(rowCount("vehwash"), 0);
    EXPECT_EQ(figures(), "100|50|70|52000");

    // The highest reading a form takes is stored and raises the odometer.
    desktop.clearMessages();
    enter(QStringLiteral("5"), false, QString(), QStringLiteral("9999999"));
    w.Button340.click();
    EXPECT_FALSE(w.carwash.visible());
    EXPECT_EQ(one(QStringLiteral("SELECT vehkm FROM vehwash")), "9999999");
    EXPECT_EQ(figures(), "95|50|70|9999999");
}

TEST_F(CarWash, a_short_vehicle_or_odometer_stores_nothing)
{
    enter(QStringLiteral("5"), false, QString(), QStringLiteral("5"));
    w.Button340.click();
    // The reading is made good before the vehicle is made short, so each of the two clicks has
    // exactly one bad entry and the empty table speaks for both checks.
    w.WashKm.type(QStringLiteral("52340"));
    w.WashVehicle.type(QStringLiteral("CA1"));
    w.Button340.click();
    EXPECT_EQ(rowCount("vehwash"), 0);
    EXPECT_TRUE(w.carwash.visible());
}

TEST_F(CarWash, a_branch_without_the_stock_a_wash_takes_is_told_so_and_nothing_is_stored)
{
    struct Case
    {
        const char* name;
        const char* missing; // the stock row the branch lacks
        bool polished;
        bool secondOfDay;    // stored with its reason, the vehicle washed earlier that day
    };
    // The first case is the telling one: the liquid is there and the polish is not, so the liquid
    // must not be taken on the way to finding that out. The third comes to the same refusal by way
    // of the reason.
    for (const Case& c : {Case{"no polish", "vehst07", true, false}, Case{"no liquid", "vehw001", false, false},
                          Case{"no polish, second wash of the day", "vehst07", true, true}}) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM vehwash"));
        exec(QStringLiteral("DELETE FROM stock"));
        stockRow("vehw001", "Workshop", "100");
        stockRow("vehst07", "Workshop", "50");
        exec(QStringLiteral("DELETE FROM stock WHERE stockcode = '%1' AND branch = 'Workshop'").arg(c.missing));
        if (c.secondOfDay)
            earlierWash(QStringLiteral("2027/03/09 08:05"));
        desktop.clearMessages();
        enter(QStringLiteral("5"), c.polished, QStringLiteral("3"));
        w.Button340.click();
        // On a second wash of the day the first click only asks for the reason; the missing stock
        // is met on the second click.
        if (c.secondOfDay) {
            ASSERT_TRUE(w.WashReason.visible());
            w.WashReason.type(QStringLiteral("Mud, after the \"farm\" funeral"));
            w.Button340.click();
        }
        EXPECT_EQ(rowCount("vehwash"), c.secondOfDay ? 1 : 0) << "the wash is not stored";
        // COALESCE puts a "-" for the deleted row, which CONCAT_WS would otherwise drop. With the
        // polish missing the expected text is "100|-|52000": the liquid whole and the odometer not
        // raised.
        EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', COALESCE((SELECT onhand FROM stock WHERE stockcode = "
                                     "'vehw001' AND branch = 'Workshop'), '-'), COALESCE((SELECT onhand FROM stock "
                                     "WHERE stockcode = 'vehst07' AND branch = 'Workshop'), '-'), "
                                     "(SELECT odometer FROM vehicle))")),
                  QString::fromLatin1(c.missing) == "vehst07" ? "100|-|52000" : "-|50|52000")
            << "no stock taken, the odometer as it was";
        EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
        // Messages were cleared before the first click, so in the third case this also shows that
        // asking for the reason puts up no message of its own.
        ASSERT_EQ(desktop.messages().size(), 1u);
        EXPECT_EQ(desktop.messages().front().text,
                  QStringLiteral("Workshop holds no stock item %1: the wash is not stored.").arg(c.missing));
        EXPECT_TRUE(w.carwash.visible()) << "the form stays open with what was entered";
        EXPECT_EQ(w.WashLiquid.text(), "5");
    }
}

TEST_F(CarWash, opening_lists_every_vehicle_while_fewer_than_five_and_writes_its_audit_row)
{
    insert("vehicle", {{"RegNr", "CA 200"}, {"vehsold", "Y"}});
    w.Wash1Click();
    EXPECT_EQ(w.WashVehicle.items(), (QStringList{"CA 123", "CA 200"})) << "sold ones too, in table order";
    EXPECT_TRUE(w.Button480.visible());
    EXPECT_EQ(w.WashDate.date(), WashNow.date());
    EXPECT_EQ(w.WashTime.time(), WashNow.time());
    // These three bring the vehicles to five. The list held two at the last opening, so the next
    // one reads the table again and finds all five; from then on the list is full enough to be
    // kept, and the sixth vehicle does not appear.
    for (const char* reg : {"CA 300", "CA 400", "CA 500"})
        insert("vehicle", {{"RegNr", reg}});
    w.Wash1Click();
    EXPECT_EQ(w.WashVehicle.count(), 5);
    insert("vehicle", {{"RegNr", "CA 600"}});
    w.Wash1Click();
    EXPECT_EQ(w.WashVehicle.count(), 5) << "five listed: kept";
    EXPECT_EQ(all(QStringLiteral("SELECT CONCAT_WS('|', `User`, Member) FROM accesslog WHERE Description = "
                                 "'Vehicle wash clicked.'")),
              (QStringList(3, QStringLiteral("Sipho|00012345"))));
}

TEST_F(CarWash, a_no_of_the_confirmation_list_confirms_its_polish_once)
{
    const qint64 waiting = insert("vehwash", {{"vehreg", "CA 123"}, {"washdate", "2027/03/08 09:05"},
                                             {"branch", "Dravell"}, {"user", "ann"}, {"polish", "Y"}});
    // This row and the next are the two kinds the list must leave out: a wash without polish, and
    // a polish that someone has already confirmed.
    insert("vehwash", {{"vehreg", "CA 123"}, {"washdate", "2027/03/07 09:05"}, {"polish", "N"}});
    insert("vehwash", {{"vehreg", "CA 124"}, {"washdate", "2027/03/06 09:05"}, {"polish", "Y"}, {"conwho", "bob"}});
    w.Wash1Click();
    w.Button480.click();
    ASSERT_TRUE(w.WashConfirm.visible());
    EXPECT_EQ(w.StringGrid15.rowCells(0), fleet::CarWashScreen::ConfirmHeadings);
    EXPECT_EQ(w.StringGrid15.colWidth(0), -1) << "the key hidden";
    // Column 0 is the row's tranid, by which a click finds the wash, and column 5 is the answer
    // that a click changes. The stored "2027/03/08 09:05" is shown day first and without its time.
    EXPECT_EQ(listed(w.StringGrid15), QStringList{QString::number(waiting) + "|CA 123|Dravell|ann|08/03/2027|No"});

    w.StringGrid15.selectCell(1, 1); // the vehicle's cell does nothing
    EXPECT_EQ(one(QStringLiteral("SELECT IFNULL(conwho, 'none') FROM vehwash WHERE polish = 'Y' ORDER BY tranid")),
              "none");
    w.StringGrid15.selectCell(5, 1);
    EXPECT_EQ(w.StringGrid15.cell(5, 1), "Yes");
    const QString confirmed = QStringLiteral("SELECT CONCAT_WS('|', conwho, conwhen IS NOT NULL) FROM vehwash "
                                             "WHERE tranid = %1")
                                  .arg(waiting);
    EXPECT_EQ(one(confirmed), "Sipho|1");
    // Another user name makes a second confirmation visible: if the click wrote again, conwho
    // would change.
    form.login.UserName = QStringLiteral("Thandi");
    w.StringGrid15.selectCell(5, 1);
    EXPECT_EQ(one(confirmed), "Sipho|1") << "the second click meets \"Yes\"";

    w.Button481.click();
    EXPECT_FALSE(w.WashConfirm.visible());
    w.Button480.click();
    EXPECT_TRUE(listed(w.StringGrid15).isEmpty()) << "cut back to the header and one empty row";
    EXPECT_EQ(w.StringGrid15.rowCount(), 2);
}

TEST_F(CarWash, two_workstations_confirming_one_polish_confirm_it_once_and_both_washes_take_their_stock)
{
    const qint64 id = insert("vehwash", {{"vehreg", "CA 123"}, {"washdate", "2027/03/08 09:05"}, {"polish", "Y"}});
    // Both connections go for the same row, and the count is of the calls that returned true. One
    // of them must find the polish already confirmed and say so, or two people would each believe
    // the confirmation was theirs.
    EXPECT_EQ(testsupport::CountAtOnce(params(), 2,
                                       [&](data::Connection& c, int i) {
                                           return fleet::ConfirmPolish(c, id, i == 0 ? "ann" : "bob");
                                       }),
              1);
    EXPECT_EQ(rowCount("vehwash"), 1);

    // The count is of no use here, since each call returns true; the proof is in the figures. Two
    // washes take 2 x 30 from 100 and 2 x 4 from 50, giving 40 and 42. If both had read the stock
    // before either wrote it, one wash would be lost and 70 and 46 would remain.
    testsupport::CountAtOnce(params(), 2, [&](data::Connection& c, int i) {
        fleet::Wash wash;
        wash.vehreg = QStringLiteral("CA 123");
        wash.washdate = QStringLiteral("2027/03/09 10:0%1").arg(i);
        wash.branch = QStringLiteral("Workshop");
        wash.vehkm = QStringLiteral("52340");
        wash.polished = true;
        wash.washam = QStringLiteral("30");
        wash.polam = QStringLiteral("4");
        fleet::StoreWash(c, wash);
        return true;
    });
    EXPECT_EQ(figures(), "40|42|70|52340") << "both washes counted";
}

// TEST_F builds its fixture without arguments, so another branch needs a class of its own. SetUp
// is inherited and the seeded rows are the same; only the operator's branch differs.
class CarWashElsewhere : public CarWash
{
protected:
    CarWashElsewhere()
        : CarWash(QStringLiteral("Dravell"))
    {
    }
};

TEST_F(CarWashElsewhere, an_operator_of_another_branch_gets_no_confirm_and_its_handler_lists_nothing)
{
    insert("vehwash", {{"vehreg", "CA 123"}, {"washdate", "2027/03/08 09:05"}, {"polish", "Y"}});
    w.Wash1Click();
    EXPECT_FALSE(w.Button480.visible());
    // Called directly because the button is hidden: the handler must refuse by itself and not rely
    // on nobody being able to click. A polish is waiting in the table, so an empty grid means
    // refused and not merely nothing to show.
    w.Button480Click();
    EXPECT_FALSE(w.WashConfirm.visible());
    EXPECT_TRUE(listed(w.StringGrid15).isEmpty());
}

} // namespace
