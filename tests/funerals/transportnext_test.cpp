// Leaving the transport page: Previous, and Next on to page 2 in the Harwick
// and Tarvik editions: the booked vehicle that keeps a new arrangement, the
// coffin options of a coffin or package, the policy funeral's locks, the
// flower and programme lists, the mortuary days and their cost by age, the
// after-hours intake fee and the two stock warnings.

#include "funerals/pagetwoentry.h"
#include "vlmwizard.h"

#include <gtest/gtest.h>

namespace {

// 8 May 2024 is a Wednesday, the 11th a Saturday, the 12th a Sunday.
const QDate kToday(2024, 5, 8), kTransportSaturday(2024, 5, 11), kSunday(2024, 5, 12);

// A six-digit prefix is read as year, month, day, and the two-digit year falls in the latest
// century that doesn't put the birth after today. With today at 8 May 2024, 240508 is today itself
// and stays 2024, while 240509 would be tomorrow and so becomes 1924. The row "000229" shows that
// six digits are enough and that 2000 counts as a leap year.
TEST(PageTwoEntry, birth_date_from_the_identity_number_lies_on_or_before_today)
{
    const struct
    {
        const char* id;
        QDate birth;
    } cases[] = {
        {"8401015800081", QDate(1984, 1, 1)},
        {"1801015800081", QDate(2018, 1, 1)},
        {"2405085800081", QDate(2024, 5, 8)},
        {"2405095800081", QDate(1924, 5, 9)},
        {"000229", QDate(2000, 2, 29)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funerals::birthDateFromId(QString::fromLatin1(c.id), kToday), c.birth) << c.id;

    // The message puts the parts back as day/month/full year, so 841301 reads as day 01 of month
    // 13. The year is completed before the date is checked, and parts that aren't digits are
    // carried into the text unchanged.
    for (auto [id, message] : {std::pair{"8413015800081", "'01/13/1984' is not a valid date"},
                               {"010229", "'29/02/2001' is not a valid date"},
                               {"84ab01", "'01/ab/1984' is not a valid date"}}) {
        try {
            funerals::birthDateFromId(QString::fromLatin1(id), kToday);
            // Reached only when the call returns normally, so a bad number that is silently
            // accepted fails the test too.
            ADD_FAILURE() << id;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

TEST(PageTwoEntry, mortuary_rate_by_age_and_after_hours_by_the_first_scan)
{
    // The first birth date is one day short of its eighth birthday on 8 May 2024 and the second is
    // two days past it, so the age counts completed years, not the difference of the year numbers.
    EXPECT_EQ(funerals::ageInYears(QDate(2016, 5, 9), kToday), 7);
    EXPECT_EQ(funerals::ageInYears(QDate(2016, 5, 6), kToday), 8);
    // Each pair sits on an edge of a rate band: up to 7 years costs 25 a day, 8 to 14 costs 35,
    // and 15 upwards costs 45.
    for (auto [age, rate] : {std::pair{0, 25}, {7, 25}, {8, 35}, {14, 35}, {15, 45}, {90, 45}})
        EXPECT_EQ(funerals::mortuaryRate(age), rate) << age;
    // Five days at the rate for age 40 is 5 x 45 = 225, returned as text with two decimals because
    // it goes straight into an edit field.
    EXPECT_EQ(funerals::mortuaryCost(5, 40), "225.00");
    // Both end days count: 3 to 7 March is 5 days, not 4, and a body out and home on the same day
    // still makes one day.
    EXPECT_EQ(funerals::mortuaryDays(QDate(2024, 3, 3), QDate(2024, 3, 7)), 5);

    // The opening minute belongs to working hours and the closing minute doesn't: on the Wednesday
    // 07:00 is inside, 16:59:59 is inside and 17:00 is after hours. Saturday closes at 14:00
    // instead, and noon on a Sunday is already after hours.
    const struct
    {
        QDate day;
        QTime time;
        bool afterHours;
    } cases[] = {
        {kToday, QTime(6, 59), true},     {kToday, QTime(7, 0), false},     {kToday, QTime(16, 59, 59), false},
        {kToday, QTime(17, 0), true},     {kTransportSaturday, QTime(13, 59), false}, {kTransportSaturday, QTime(14, 0), true},
        {kTransportSaturday, QTime(6, 0), true},   {kSunday, QTime(12, 0), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funerals::afterHoursIntake(QDateTime(c.day, c.time)), c.afterHours)
            << c.day.toString().toStdString() << " " << c.time.toString().toStdString();

    // The coffin name is matched whole but without regard to case. The trailing space in the last
    // check below is enough to miss the entry, and a miss gives an empty list, not an error.
    EXPECT_EQ(funerals::fixedCoffinOptions(QStringLiteral("casket - dome")),
              (QStringList{"Casket - Dome - Excellance - Kiaat", "Casket - Dome - Pine - Light Stain",
                           "Casket - Dome - Polished Pine"}));
    EXPECT_EQ(funerals::fixedCoffinOptions(QStringLiteral("Painted Coffin - 4ft")),
              QStringList{"Scall - 4ft6 - Pine - Light Stain - Shell"});
    EXPECT_EQ(funerals::fixedCoffinOptions(QStringLiteral("Casket - Dome ")), QStringList());
}

// Two lookups are compared: storedCoffinOptions, used when an arrangement is opened, and
// fixedCoffinOptions, used by Next. Their differences are pinned on purpose, so bringing the two
// tables into line would fail here.
TEST(PageTwoEntry, an_opened_arrangement_lists_the_coffins_next_offers_but_where_its_type_differs)
{
    // Kept in the order the raised open faced foil coffin uses; a later row picks from it by index
    // to spell out its swapped order.
    const QStringList rof{"Mdf - Rof - Foil - Ironwood - Cream Handles", "Mdf - Rof - Foil - Kiaat - Cream Handles",
                          "Mdf - Rof - Foil - Oak - Cream Handles",      "Mdf - Rof - Foil - Wallnut - Cream Handles",
                          "Chip - 6ft - Flat Lid - Shell - Sandalwood",  "Chip - 6ft - Flat Lid - Shell - Maluti"};
    const struct
    {
        const char* coffin;
        QStringList opened; ///< empty: none
        // Compared as whole lists, so the same options in another order count as different.
        bool sameAsNext;
    } cases[] = {
        {"Casket - Dome", {"Casket - Dome - Excellance - Kiaat", "Casket - Dome - Pine - Light Stain",
                           "Casket - Dome - Polished Pine"}, true},
        {"FOIL COFFIN - RAISED OPEN FACED", rof, true},
        {"Painted Coffin - 2ft", {"Scall - 1ft9 - Pine - Light Stain - Shell",
                                  "Scall - 1ft9 - White - Light Stain - Shell"}, true},
        // The Sandalwood flat lid last, not third.
        {"PAINTED COFFIN - 6FT", {"Chip - 6ft - Flat Lid - Shell - Maluti", "Chip - 6ft - Flat Lid - Shell - Wallnut",
                                  "Chip - 6ft - Scall - Shell - Kiaat", "Chip - 6ft - Scall - Shell - Ironwood",
                                  "Chip - 6ft - Flat Lid - Shell - Sandalwood"}, false},
        // One more: the painted Sandalwood flat lid.
        {"Foil Coffin - Flat Lid", {"Mdf - Flat Lid - Foil - Ironwood - Cream Handles",
                                    "Mdf - Flat Lid - Foil - Kiaat - Cream Handles",
                                    "Mdf - Flat Lid - Foil - Oak - Cream Handles",
                                    "Mdf - Flat Lid - Foil - Wallnut - Cream Handles",
                                    "Chip - 6ft - Flat Lid - Shell - Sandalwood"}, false},
        // Kiaat before Ironwood, Wallnut before Oak.
        {"FOIL RAISED OPEN FACED 6FT (ROF)", {rof[1], rof[0], rof[3], rof[2], rof[4], rof[5]}, false},
        {"PAINTED COFFIN - 1FT6", {}, false},
        {"Casket - Dome ", {}, true},
    };
    // The 1ft6 painted coffin expects an empty opened list and a difference, which means Next does
    // have options for it. The name with the trailing space is unknown to both lookups, so two
    // empty lists count as equal.
    for (const auto& c : cases) {
        const QString coffin = QString::fromLatin1(c.coffin);
        const funerals::StoredCoffinOptions opened = funerals::storedCoffinOptions(coffin);
        EXPECT_EQ(opened.options, c.opened) << c.coffin;
        EXPECT_EQ(opened.options == funerals::fixedCoffinOptions(coffin), c.sameAsNext) << c.coffin;
        EXPECT_FALSE(opened.enablesList) << c.coffin;
    }
    EXPECT_EQ(funerals::storedCoffinOptions(QStringLiteral("Plain Deal Coffin - 6ft")).options,
              QStringList{"Chip - 6ft - Scall - Plain - Rope"});
    // Unlike the coffins in the table above, the 6ft plain deal coffin also asks for its option
    // list to be enabled.
    EXPECT_TRUE(funerals::storedCoffinOptions(QStringLiteral("Plain Deal Coffin - 6ft")).enablesList);
}

/** A new Tarvik arrangement of a cash funeral at Korvash with the transport page in front, on a Wednesday. */
class TransportNext : public funeraltest::VlmWizard
{
protected:
    void SetUp() override
    {
        VlmWizard::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // lines below would go on with a half-built wizard.
        if (HasFatalFailure())
            return;
        startOnTransportPage(QDateTime(kToday, QTime(8, 0)));
        s.pageOne.FunTipe.setText(QStringLiteral("Cash Funeral"));
    }

    // The stock code matters as much as the description: the tests rely on its first letters to
    // sort rows into coffins (CF), flowers (WR, FR) and programmes (PR), and on its number for the
    // order of a coffin list. The quantity on hand is text so that a test can also store an empty
    // one.
    void stock(const char* code, const char* description, const char* onhand = "1", const char* branch = "Korvash")
    {
        insert("stock", {{"stockcode", code}, {"description", description}, {"onhand", onhand}, {"branch", branch}});
    }

    // Clicks the real button, so an error raised by the step is read through lastError() and
    // doesn't reach the test as an exception. The click works whichever page is in front, which
    // lets a test press Next repeatedly without going back.
    void next() { s.transportPage.nextpag2.click(); }
};

TEST_F(TransportNext, a_booked_vehicle_keeps_a_new_arrangement_until_it_is_stored)
{
    // The visible label is what marks a vehicle as booked; no booking row is needed.
    s.transportPage.Label1500.show();
    next();
    EXPECT_EQ(front(), "Panel19");
    EXPECT_FALSE(s.pageTwo.FunArrP2.visible());
    // Still empty, so Next stopped before any page 2 field was filled, not merely before the page
    // was shown.
    EXPECT_EQ(s.pageTwo.MortDesc.text(), "");

    // The same arrangement saved and opened again moves on.
    s.holdArrangement(int(insert("funeral", {{"DecName", "A Person"}})));
    next();
    EXPECT_EQ(front(), "FunArrP2");
    EXPECT_FALSE(s.pageOne.FunArr.visible());
    EXPECT_EQ(s.pageTwo.MortDesc.text(), "1");
}

// Days times the daily rate is written both as the cost and as the proposed cost. Worked rows: an
// adult for 5 days is 5 x 45 = 225, a child of six for 2 days is 2 x 25 = 50, a child of ten for 1
// day is 35. The day count itself is filled in for each row, even where the amounts are left
// alone.
TEST_F(TransportNext, mortuary_days_priced_by_the_deceaseds_age_on_a_new_cash_funeral)
{
    const struct
    {
        const char *funeralType, *id;
        QDate out, home;
        bool stored;
        const char *days, *cost, *proposed;
    } cases[] = {
        {"Cash Funeral", "8401015800081", QDate(2024, 3, 3), QDate(2024, 3, 7), false, "5", "225.00", "225.00"},
        // A child of six, born in this century.
        {"Cash Funeral", "1801015800081", QDate(2024, 3, 3), QDate(2024, 3, 4), false, "2", "50.00", "50.00"},
        {"Cash Funeral", "1401015800081", QDate(2024, 3, 3), QDate(2024, 3, 3), false, "1", "35.00", "35.00"},
        // The firm's policy funeral keeps the amount and proposes none.
        {"VLM Policy", "8401015800081", QDate(2024, 3, 3), QDate(2024, 3, 7), false, "5", "120.00", ""},
        // A stored arrangement, and one without an identity number, keep what they hold.
        {"Cash Funeral", "8401015800081", QDate(2024, 3, 3), QDate(2024, 3, 7), true, "5", "120.00", "99.00"},
        {"Cash Funeral", "84010", QDate(2024, 3, 3), QDate(2024, 3, 7), false, "5", "120.00", "99.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.funeralType) + " " + c.id + (c.stored ? " stored" : ""));
        s.pageOne.FunTipe.setText(QString::fromLatin1(c.funeralType));
        s.pageOne.FunId.setText(QString::fromLatin1(c.id));
        s.transportPage.MortOut.setDate(c.out);
        s.transportPage.MortToHome.setDate(c.home);
        if (c.stored)
            s.holdArrangement(s.openArrangement());
        else
            s.holdNewArrangement();
        // Marker amounts that no row would calculate, set again before each click, so a kept value
        // can be told from one that Next wrote.
        s.pageTwo.MortAm.setText(QStringLiteral("120.00"));
        s.pageTwo.oldmortcost.setText(QStringLiteral("99.00"));
        next();
        EXPECT_EQ(s.pageTwo.MortDesc.text(), c.days);
        EXPECT_EQ(s.pageTwo.MortAm.text(), c.cost);
        EXPECT_EQ(s.pageTwo.oldmortcost.text(), c.proposed);
    }
    // The date comes from the third row. The two rows after it carry a 1984 number, so this also
    // proves that a policy funeral and a stored arrangement don't read the identity number at all.
    EXPECT_EQ(s.pageOne.rrdt.date(), QDate(2014, 1, 1)) << "the birth date last read";

    // An identity number that holds no date ends Next once page 2 shows.
    s.holdNewArrangement();
    s.pageOne.FunTipe.setText(QStringLiteral("Cash Funeral"));
    s.pageOne.FunId.setText(QStringLiteral("8413015800081"));
    // A marker: had Next gone on past the error, this list would have been filled again.
    s.pageTwo.LowerDev.setItems({"old"});
    next();
    EXPECT_EQ(lastError(), "'01/13/1984' is not a valid date");
    EXPECT_EQ(front(), "FunArrP2");
    // Left over from the last row of the loop; the error comes before the amount is written.
    EXPECT_EQ(s.pageTwo.MortAm.text(), "120.00");
    EXPECT_EQ(s.pageTwo.LowerDev.items(), QStringList{"old"}) << "the steps after it do not run";
}

TEST_F(TransportNext, a_body_taken_in_after_hours_is_charged_the_intake_fee)
{
    const struct
    {
        QDateTime scanned; // invalid: no body in the register
        const char* plan;
        bool stored;
        const char* fee;
    } cases[] = {
        {QDateTime(kTransportSaturday, QTime(14, 5)), "Economy", false, "350.00"},
        {QDateTime(kTransportSaturday, QTime(13, 30)), "Economy", false, "80.00"},
        {QDateTime(kSunday, QTime(10, 0)), "Economy", false, "350.00"},
        {QDateTime(kToday, QTime(17, 0)), "Economy", false, "350.00"},
        {QDateTime(kToday, QTime(9, 0)), "Economy", false, "80.00"},
        {QDateTime(kSunday, QTime(10, 0)), "Express Plan", false, "80.00"},
        {QDateTime(kSunday, QTime(10, 0)), "Economy", true, "80.00"},
        {QDateTime(), "Economy", false, "80.00"},
    };
    // The body is found through this number, which the register row below repeats as its idno.
    s.pageOne.FunId.setText(QStringLiteral("8401015800081"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scanned.toString().toStdString() + " " + c.plan + (c.stored ? " stored" : ""));
        // Without this, the last row, which has no body, would still find the one from the row
        // before.
        exec("DELETE FROM body");
        if (c.scanned.isValid())
            insert("body", {{"bodytag", "Ko0000001"}, {"idno", "8401015800081"}, {"scan1", c.scanned}});
        s.pageOne.PolTipe.setText(QString::fromLatin1(c.plan));
        if (c.stored)
            s.holdArrangement(s.openArrangement());
        else
            s.holdNewArrangement();
        // Reset for each row, since a 350.00 from an earlier row would otherwise pass for a fee
        // charged now.
        s.pageTwo.AhInAm.setText(QStringLiteral("80.00"));
        next();
        EXPECT_EQ(s.pageTwo.AhInAm.text(), c.fee);
    }
}

TEST_F(TransportNext, a_package_selects_the_coffin_option_it_includes)
{
    const struct
    {
        const char *package, *coffin;
        // Decides whether the wanted coffin sorts before or after the 5ft one. With both orders
        // tested, choosing the first entry instead of the matching one would fail.
        bool optionFirst;
        QStringList options;
        // The list is locked when the coffin brings no fixed options of its own; the 6ft plain
        // deal coffin adds one, so there is still something to choose.
        bool locked;
    } cases[] = {
        {"Adult Plain Deal Coffin", "Plain Deal Coffin - 6ft", true,
         {"Plain Deal Coffin - 6ft", "Plain Deal Coffin - 5ft", "Chip - 6ft - Scall - Plain - Rope"}, false},
        {"Adult Plain Deal Coffin", "Plain Deal Coffin - 6ft", false,
         {"Plain Deal Coffin - 5ft", "Plain Deal Coffin - 6ft", "Chip - 6ft - Scall - Plain - Rope"}, false},
        // A coffin without fixed options stays as the package chose it.
        {"Child Plain Deal 5ft", "Plain Deal Coffin - 5ft", true, {"Plain Deal Coffin - 6ft", "Plain Deal Coffin - 5ft"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.package) + (c.optionFirst ? " first" : " last"));
        exec("DELETE FROM stock");
        stock(c.optionFirst ? "CF001" : "CF009", "Plain Deal Coffin - 6ft");
        stock("CF003", "Plain Deal Coffin - 5ft");
        // The same coffin at another branch; it must not add a second entry.
        stock("CF004", "Plain Deal Coffin - 6ft", "1", "Dravell");
        s.holdNewArrangement();
        s.pageOne.ComboBox259.show();
        s.pageOne.ComboBox259.setText(QString::fromLatin1(c.package));
        // Makes sure the package is a real entry of the list, since a misspelt name would leave
        // nothing selected and test the wrong path.
        ASSERT_GE(s.pageOne.ComboBox259.itemIndex(), 0);
        // Enabled first so that the check after Next proves the coffin was locked by this click
        // and not by the previous row.
        s.pageTwo.Coffin.setEnabled(true);
        s.pageTwo.Coffin.setText(QString::fromLatin1(c.coffin));
        next();
        EXPECT_EQ(front(), "FunArrP2");
        EXPECT_TRUE(s.pageTwo.ComboBox189.visible());
        EXPECT_FALSE(s.pageTwo.Coffin.enabled());
        EXPECT_EQ(s.pageTwo.ComboBox189.items(), c.options) << "each option once";
        EXPECT_EQ(s.pageTwo.ComboBox189.text(), c.coffin);
        EXPECT_EQ(s.pageTwo.ComboBox189.enabled(), !c.locked);
    }

    // A child's painted coffin offers its size's options afresh.
    exec("DELETE FROM stock");
    // Only the 5ft row may appear: the 6ft one shares the opening words but not the size. The
    // plain deal entries left by the loop must be gone as well.
    stock("CF005", "Painted Coffin - 5ft - Pine");
    stock("CF006", "Painted Coffin - 6ft");
    s.pageOne.ComboBox259.setText(QStringLiteral("Child Painted Coffin 5ft"));
    s.pageTwo.Coffin.setText(QStringLiteral("Painted Coffin - 5ft"));
    next();
    EXPECT_EQ(s.pageTwo.ComboBox189.items(),
              (QStringList{"Painted Coffin - 5ft - Pine", "Scall - 4ft6 - Pine - Light Stain - Shell"}));
}

// Stock rows come first, then the fixed options not yet listed. For "Casket - Dome" that is two
// stock rows plus three fixed options, less the Polished Pine found in both, making four. The
// super dome has the wrong beginning and the shroud the wrong kind of stock code. The characters _
// and % stand for themselves: "Pine_Quatro" must not find "PineXQuatro", and "Pine%" finds nothing
// and leaves an empty list.
TEST_F(TransportNext, coffin_options_are_found_by_the_coffins_first_characters_as_typed)
{
    stock("CF010", "Casket - Dome - Kiaat Special");
    stock("CF011", "Casket - Super Dome");
    stock("CF012", "Casket - Dome - Polished Pine");
    stock("CF013", "PineXQuatro Coffin");
    stock("CF014", "Pine_Quatro Coffin");
    stock("SH001", "Casket - Dome shroud");
    const struct
    {
        const char* coffin;
        QStringList options;
    } cases[] = {
        {"Casket - Dome",
         {"Casket - Dome - Kiaat Special", "Casket - Dome - Polished Pine", "Casket - Dome - Excellance - Kiaat",
          "Casket - Dome - Pine - Light Stain"}},
        {"Pine_Quatro Coffin", {"Pine_Quatro Coffin"}},
        {"Pine%", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coffin);
        s.pageTwo.Coffin.setText(QString::fromLatin1(c.coffin));
        next();
        EXPECT_EQ(s.pageTwo.ComboBox189.items(), c.options);
        EXPECT_FALSE(s.pageTwo.ComboBox189.visible()) << "the coffin itself is chosen";
    }
}

TEST_F(TransportNext, warns_of_a_coffin_option_and_a_programme_out_of_stock)
{
    EXPECT_EQ(s.pageTwo.Label2067.caption(), "Coffin not in stock !");
    EXPECT_EQ(s.pageTwo.Label2612.caption(), "No stock");
    // A stored arrangement keeps the option it was saved with.
    s.holdArrangement(s.openArrangement());
    const QString option = QStringLiteral("Casket - Dome - Polished Pine");
    const qint64 unit = insert("stock", {{"stockcode", "CF012"}, {"description", option}, {"branch", "Korvash"}});
    // Same code and description with four on hand, but at another branch, so it must not silence
    // the warning.
    stock("CF012", "Casket - Dome - Polished Pine", "4", "Dravell");
    // An empty quantity counts as none on hand; a single unit is enough to stay quiet.
    for (auto [onhand, warned] : {std::pair{"0", true}, {"", true}, {"1", false}, {"3", false}}) {
        SCOPED_TRACE(onhand);
        update("stock", unit, {{"onhand", onhand}});
        s.pageTwo.ComboBox189.setItems({option});
        s.pageTwo.ComboBox189.setItemIndex(0);
        next();
        EXPECT_EQ(s.pageTwo.Label2067.visible(), warned);
    }
    exec("DELETE FROM stock WHERE branch = 'Korvash'");
    s.pageTwo.ComboBox189.setItems({option});
    s.pageTwo.ComboBox189.setItemIndex(0);
    next();
    EXPECT_TRUE(s.pageTwo.Label2067.visible()) << "the branch holds none";

    // Programmes: the operator's branch's list, the arrangement branch's stock.
    const qint64 programme =
        insert("stock", {{"stockcode", "PR001"}, {"description", "Programme Colour"}, {"branch", "Korvash"}});
    stock("PR002", "Programme Plain", "9", "Dravell");
    s.pageTwo.ProgTipe.setText(QStringLiteral("Programme Colour"));
    // The warning needs fewer on hand than ordered: 3 against 5 warns, 5 against 5 doesn't, and a
    // blank quantity orders nothing.
    for (auto [onhand, quantity, warned] : {std::tuple{"3", "5", true}, {"5", "5", false}, {"9", "", false}}) {
        SCOPED_TRACE(std::string(onhand) + " " + quantity);
        update("stock", programme, {{"onhand", onhand}});
        s.pageTwo.ProgQuan.setText(QString::fromLatin1(quantity));
        next();
        EXPECT_EQ(s.pageTwo.Label2612.visible(), warned);
    }
    // The other branch's programme is left out, and refilling the list keeps the chosen text.
    EXPECT_EQ(s.pageTwo.ProgTipe.items(), QStringList{"Programme Colour"});
    EXPECT_EQ(s.pageTwo.ProgTipe.text(), "Programme Colour");
    s.pageTwo.ProgTipe.setText(QStringLiteral("Programme Plain"));
    s.pageTwo.ProgQuan.setText(QStringLiteral("5"));
    next();
    EXPECT_TRUE(s.pageTwo.Label2612.visible()) << "Korvash holds none of Dravell's programme";
    // The quantity must be a whole number; a fraction is reported as an error and is not rounded.
    s.pageTwo.ProgQuan.setText(QStringLiteral("5.5"));
    next();
    EXPECT_EQ(lastError(), "'5.5' is not a valid integer value");
}

// The flower list takes wreath and flower rows of the branch and skips the shroud and the other
// branch's lilies. The same list goes to page 3. The wreath stands first although both its code
// and its description sort after the roses, so the list isn't alphabetical.
TEST_F(TransportNext, a_policy_funeral_locks_its_coffin_and_flowers)
{
    stock("WR001", "Wreath Small");
    stock("FR002", "Flowers Roses");
    stock("FR003", "Flowers Lilies", "1", "Dravell");
    stock("SH001", "Shroud White");
    s.pageOne.FunTipe.setText(QStringLiteral("VLM Policy"));
    next();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&s.pageTwo.Coffin, &s.pageTwo.CoffinAm, &s.pageTwo.Flower,
                                                              &s.pageTwo.FlowerAm})
        EXPECT_FALSE(c->enabled()) << c->name().toStdString();
    EXPECT_TRUE(s.pageTwo.ComboBox189.visible());
    EXPECT_EQ(s.pageTwo.Flower.items(), (QStringList{"Wreath Small", "Flowers Roses"}));
    EXPECT_EQ(s.pageThree.ComboBox106.items(), (QStringList{"Wreath Small", "Flowers Roses"}));

    // Same arrangement, other funeral type: Next has to undo the locks and hide the option list,
    // not just set them for a policy.
    s.pageOne.FunTipe.setText(QStringLiteral("Cash Funeral"));
    next();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&s.pageTwo.Coffin, &s.pageTwo.CoffinAm, &s.pageTwo.Flower,
                                                              &s.pageTwo.FlowerAm})
        EXPECT_TRUE(c->enabled()) << c->name().toStdString();
    EXPECT_FALSE(s.pageTwo.ComboBox189.visible());
    EXPECT_EQ(s.pageTwo.Flower.items(), (QStringList{"Wreath Small", "Flowers Roses"})) << "listed once";
}

// With two entries in the list, Next adds "Special Order" and then the branch's coffins in stock
// code order, so Coffin One comes before Coffin Two though it was inserted later. Having none on
// hand doesn't keep a coffin out.
TEST_F(TransportNext, harwick_appends_the_branchs_coffins_to_a_short_list)
{
    form.edition = shell::Edition::Rnl;
    stock("CF002", "Coffin Two");
    stock("CF001", "Coffin One", "0");
    stock("CF003", "Coffin Three", "1", "Dravell");
    // This label would hold a new arrangement in the Tarvik edition. It and the two states set
    // next are the opposite of what is expected after the click, so the checks can't pass by
    // default.
    s.transportPage.Label1500.show();
    s.pageTwo.ComboBox189.show();
    s.pageTwo.Coffin.setEnabled(false);
    s.pageTwo.Coffin.setItems({"Flat Lid", "Standard Dome"});
    next();
    EXPECT_EQ(s.pageTwo.Coffin.items(),
              (QStringList{"Flat Lid", "Standard Dome", "Special Order", "Coffin One", "Coffin Two"}));
    EXPECT_TRUE(s.pageTwo.Coffin.enabled());
    EXPECT_FALSE(s.pageTwo.ComboBox189.visible());
    EXPECT_EQ(front(), "FunArrP2") << "no booked vehicle holds it";
    EXPECT_FALSE(s.pageOne.FunArr.visible());

    // A third entry is enough for the list to be left as it is: neither "Special Order" nor any
    // stock is added.
    s.pageTwo.Coffin.setItems({"Flat Lid", "Standard Dome", "Quarter view"});
    next();
    EXPECT_EQ(s.pageTwo.Coffin.items(), (QStringList{"Flat Lid", "Standard Dome", "Quarter view"}));
}

// Where Previous leads depends on the choice in ComboBox34: a cremation returns to Panel23, a
// funeral to FunArr.
TEST_F(TransportNext, previous_goes_back_and_other_editions_stay)
{
    s.pageOne.ComboBox34.setText(QStringLiteral("Cremation"));
    s.transportPage.PrevPag.click();
    EXPECT_EQ(front(), "Panel23");

    s.pageOne.ComboBox34.setText(QStringLiteral("Funeral"));
    // The first Previous left this page, so it is put back in front before the button is tried
    // again.
    s.transportPage.Panel19.show();
    s.transportPage.Panel19.bringToFront();
    s.pageOne.Label2003.show();
    s.transportPage.PrevPag.click();
    EXPECT_EQ(front(), "FunArr");
    EXPECT_FALSE(s.transportPage.Panel19.visible());
    EXPECT_FALSE(s.pageOne.Label2003.visible());

    // In an edition that is neither Harwick nor Tarvik the click does nothing, and the transport
    // page stays in front.
    form.edition = shell::Edition::Default;
    s.transportPage.Panel19.show();
    s.transportPage.Panel19.bringToFront();
    next();
    EXPECT_EQ(front(), "Panel19");
}

} // namespace
