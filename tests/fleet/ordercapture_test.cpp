// The capture form of the order screen against the real server: its lists,
// the lines "Add" takes, the request "&OK" stores, and the link of an order
// raised from a damage report back to that report.

#include "fleet/vehiclescreen.h"
#include "shell/tform1.h"
#include "stock/ordercapture.h"
#include "stock/orders.h"
#include "stock/orderscreen.h"
#include "stock/stockscreens.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

// --- The rules of the form, without the server ----------------------------------

TEST(OrderCategoryFilter, each_category_offers_the_codes_of_its_first_letters)
{
    // The match is on leading letters and is case-sensitive: "VEH01" is a vehicle code, "Veh01" is
    // not. ST500 and STA01 share two letters yet part ways, the first to "Funeral", the second to
    // "Stationary". "Other" takes several groups but not every leftover code, as WR3 shows, and an
    // unknown category such as "Stationery" offers nothing.
    const struct
    {
        const char* category;
        const char* code;
        bool offered;
    } cases[] = {
        {"Print Cartridge", "PCA12", true}, {"Print Cartridge", "PC1", false},
        {"Hire", "HIR001", true},           {"Hire", "HI", false},
        {"Groceries", "FOO7", true},        {"Colddrinks", "CD330", true},
        {"Cleaning", "CLE2", true},         {"Stationary", "STA01", true},
        {"Stationary", "ST500", false},     {"Vehicle", "VEH01", true},
        {"Vehicle", "Veh01", false},        {"Funeral", "ST500", true},
        {"Funeral", "STA01", false},        {"Funeral", "CF100", true},
        {"Funeral", "W2X", true},           {"Funeral", "UR01", false},
        {"Other", "UR01", true},            {"Other", "PCA12", true},
        {"Other", "HIR001", true},          {"Other", "FOO7", true},
        {"Other", "CLE2", true},            {"Other", "ST500", false},
        {"Other", "STA01", false},          {"Other", "CD330", false},
        {"Other", "VEH01", false},          {"Other", "WR3", false},
        {"Other", "", false},               {"Hire", "", false},
        {"Vehicles", "VEH01", false},       {"Stationery", "STA01", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stock::OrderCategoryOffers(QString::fromLatin1(c.category), QString::fromLatin1(c.code)), c.offered)
            << c.category << " / " << c.code;
}

TEST(OrderPrice, add_completes_an_amount_to_two_decimals_and_refuses_any_other_text)
{
    // An empty optional stands for a refused text. A comma counts as the decimal sign, so "7,5"
    // becomes "7.50", and for that reason "1,250.00" is refused rather than read as thousands.
    // Digits are required on both sides of the sign, two at most after it; "12,5O" ends in a
    // letter.
    const struct
    {
        const char* typed;
        std::optional<QString> stored;
    } cases[] = {{"", "0.00"},        {"7", "7.00"},          {"7.5", "7.50"},     {"7,5", "7.50"},
                 {" 0.00 ", "0.00"},  {"125.00", "125.00"},   {".5", std::nullopt}, {"12.", std::nullopt},
                 {"7.505", std::nullopt}, {"abc", std::nullopt}, {"12,5O", std::nullopt},
                 {"1,250.00", std::nullopt}, {"-5", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(stock::CompleteOrderPrice(QString::fromLatin1(c.typed)), c.stored) << c.typed;
}

TEST(OrderPrice, the_damage_report_total_sums_the_digits_of_each_price_as_cents)
{
    // Everything but digits is dropped and the rest read as cents: "100.00" and "5.50" give 10000
    // + 550 = 10550, so "105.50", and "R1 200,50" gives 120050. A text without digits adds
    // nothing. The sum is right only for prices that already have two decimals.
    const struct
    {
        QStringList prices;
        const char* total;
    } cases[] = {
        {{"100.00", "5.50"}, "105.50"},
        {{"12.00", "0.05"}, "12.05"},
        {{"", "", "0.00"}, "0.00"},
        {{"R1 200,50", "abc"}, "1200.50"},
        {{"7.5"}, "0.75"}, // the digits as typed: completion happens at "Add"
        {{}, "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stock::OrderPricesTotal(c.prices), QString::fromLatin1(c.total)) << c.prices.join(u'|').toStdString();
}

// --- The form on the order screen --------------------------------------------------

class OrderCaptureTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The base set-up may have failed fatally and returned, and then there is no database to
        // insert into.
        if (HasFatalFailure())
            return;
        // The order date and the proposed quote date are both reckoned from this day.
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 15), QTime(9, 0)));
        // Inserted out of alphabetical order, so that the sorted list of addressees differs from
        // the order of the rows.
        for (const char* b : {"Korvash", "Dravell", "Head Office"})
            insert("branch", {{"branchname", b}});
        // The two sets differ only in right 1, the one an operator needs to be offered as an
        // addressee.
        const QString mayLogIn = testsupport::rightsWith({1, 52});
        const QString mayNot = testsupport::rightsWith({52});
        // Two of the four qualify as addressees: "Locked Out" lacks the right and "No Orders" has
        // orders set to "N". Thandi is inserted before Anna and is listed before her, so operators
        // are not sorted by name.
        insert("users", {{"Name", "Thandi Orders"}, {"Code", "thandi"}, {"orders", "Y"}, {"LidNo", mayLogIn}});
        insert("users", {{"Name", "Locked Out"}, {"Code", "locked"}, {"orders", "Y"}, {"LidNo", mayNot}});
        insert("users", {{"Name", "No Orders"}, {"Code", "none"}, {"orders", "N"}, {"LidNo", mayLogIn}});
        insert("users", {{"Name", "Anna Buyer"}, {"Code", "anna"}, {"orders", "Y"}, {"LidNo", mayLogIn}});
        // Another branch's row of a description comes first: the code is looked up in any branch.
        stockRow("PCA99", "Toner black", "Dravell", "0");
        // The order of these inserts is the order the item list is expected in. The last two rows
        // are there to be left out in places: one has no code and so fits no category, the other
        // belongs to Dravell and is missing from Korvash's list.
        stockRow("HIR001", "Gazebo hire", "Korvash", "2");
        stockRow("PCA12", "Toner black", "Korvash", "5");
        stockRow("STA01", "Paper A4", "Korvash", "40");
        stockRow("ST500", "Granite stone", "Korvash", "1");
        stockRow("UR01", "Urn brass", "Korvash", "3");
        stockRow("VEH01", "Brake pads", "Korvash", "4");
        stockRow("HIR002", "Chairs hire", "Korvash", "60");
        stockRow("", "No code", "Korvash", "9");
        stockRow("HIR003", "Tent hire", "Dravell", "1");
        // The operator becomes the sender of the orders stored, and the branch decides whose stock
        // the item list offers.
        signIn(params(), QStringLiteral("Sipho"), QStringLiteral("Korvash"));
        s().OrderPan.show();
    }

public:
    // Public because the lambdas of the endings test reach it through an OrderCaptureTest
    // reference, which a derived test class may not do with a protected member.
    stock::OrderScreen& s() { return form.stockScreens->OrderPan; }
    fleet::VehicleScreen& v() { return *form.Vehicles; }

protected:

    // The order of calls matters: where a description occurs twice, the row inserted first gives
    // the order line its code.
    void stockRow(const char* code, const char* description, const char* branch, const char* onhand)
    {
        insert("stock", {{"stockcode", code}, {"description", description}, {"branch", branch}, {"onhand", onhand}});
    }

    // Returns the first field of the first row, and "(none)" when there is no row, so that a
    // missing row cannot pass for an empty value.
    QString value(const QString& sql)
    {
        data::Query q(db(), sql);
        q.open();
        return q.eof() ? QStringLiteral("(none)") : q.field(0).asString();
    }

    int orders() { return value(QStringLiteral("SELECT COUNT(*) FROM orders")).toInt(); }

    /** The operator presses "New" and picks the addressee. */
    void capture(const char* to = "Dravell")
    {
        // New empties the addressee, so a null argument leaves the form without one.
        s().But76.click();
        if (to)
            s().OrderTo.choose(QString::fromUtf8(to));
    }

    /** A line as the operator adds it: the item chosen, the amount and price typed, "Add". */
    void addLine(const char* item, const char* amount, const char* price = "")
    {
        // The item has to be on the list at this moment. A category chosen earlier may have
        // narrowed the list and left it out.
        s().combobox37.choose(QString::fromUtf8(item));
        s().OrderAmount.type(QString::fromUtf8(amount));
        s().OrderPrice.type(QString::fromUtf8(price));
        s().AddOrdItem.click();
    }

    QStringList gridItems()
    {
        // Cells are addressed by column, then row, and row 0 holds the captions. Column 0 is
        // captioned "Category" but holds the item. Unused rows come back as empty strings, so a
        // fresh form gives five of them.
        QStringList items;
        for (int row = 1; row < s().OrdGrid.rowCount(); ++row)
            items << s().OrdGrid.cell(0, row);
        return items;
    }

    /** A stored damage report of a vehicle, its key as the panel holds it. */
    qint64 damageReport(const char* registration)
    {
        // The key returned is what the panel keeps in Label1406 and what the tests look the report
        // up by.
        return insert("vehhist", {{"vehreg", registration}, {"detail", "Dented door"}});
    }

    /**
     * What the damage report does to raise an order: `fromveh` set, the
     * order screen in front, New, the category "Vehicle", the registration
     * in the vehicle box shown, and the items of vehicle stock.
     */
    void raiseFromDamageReport(const QString& reportKey, const QString& registration)
    {
        // The caption is the link to the stored report; an empty one stands for a report that has
        // no row yet.
        v().damageReport.Label1406.setCaption(reportKey);
        v().damageReport.Panel65.show();
        // While this flag is set, a saved order is written back to the report. It has to be set
        // again for each order, since saving, cancelling, closing and pressing New all clear it.
        form.login.fromveh = true;
        s().OrderPan.show();
        s().OrderPan.bringToFront();
        // The handler is called directly, because a press of the button itself ends the link to
        // the report and clears fromveh.
        s().But76Click();
        // The category and the registration are filled in after New, which resets both boxes.
        s().combobox41.setText(QStringLiteral("Vehicle"));
        s().ComboBox42.setText(registration);
        s().Label1149.show();
        s().ComboBox42.show();
        QStringList items = {QStringLiteral("Other")};
        // The tests go on to choose "Brake pads", whose code is VEH01, so this pattern relies on
        // the server comparing without regard to case. It also takes vehicle stock of any branch,
        // unlike the list New loads.
        data::Query q(db(), QStringLiteral("SELECT description FROM stock WHERE stockcode LIKE 'Veh%' ORDER BY tranid"));
        for (q.open(); !q.eof(); q.next())
            items << q.field(0).asString();
        s().combobox37.setItems(items);
    }
};

TEST_F(OrderCaptureTest, new_loads_the_addressees_items_and_resets_the_form_with_the_quote_a_month_ahead)
{
    // No addressee is picked, so the form is seen just as New leaves it.
    capture(nullptr);

    EXPECT_TRUE(s().Panel25.visible());
    EXPECT_EQ(s().OrderTo.items(), (QStringList{"Dravell", "Head Office", "Korvash", "Thandi Orders", "Anna Buyer"}))
        << "branches by name, then operators who handle orders and may log in";
    // "Tent hire" is Dravell's and is missing. "Toner black" is there for the Korvash row, not for
    // the Dravell row inserted earlier. An item without a code is still offered as long as no
    // category is chosen.
    EXPECT_EQ(s().combobox37.items(), (QStringList{"Other", "Gazebo hire", "Toner black", "Paper A4", "Granite stone",
                                                   "Urn brass", "Brake pads", "Chairs hire", "No code"}))
        << "only the own branch's stock";
    EXPECT_EQ(s().combobox41.text(), "Select Category");
    EXPECT_EQ(s().ComboBox42.text(), "Select Vehicle");
    // Thirty days, not a calendar month: 15 March plus 16 days is 31 March, and 14 more make 14
    // April.
    EXPECT_EQ(s().OrderQuoteValid.date(), QDate(2018, 4, 14));
    // One row of captions and five empty ones for lines.
    EXPECT_EQ(s().OrdGrid.rowCount(), 6);
    EXPECT_EQ(s().OrdGrid.cell(0, 0), "Category");
    EXPECT_EQ(s().OrdGrid.cell(5, 0), "Price");
    // The element type is spelled out because the addresses are of different control classes, from
    // which no common type can be deduced.
    for (const ui::Control* hidden : std::initializer_list<const ui::Control*>{
             &s().ComboBox42, &s().OrderKm, &s().OrderOtherDesc, &s().ComboBox181, &s().OrderIrNr, &s().OrderOldAsset,
             &s().OrderNewAsset, &s().OrderWaitPeriod, &s().Label1149})
        EXPECT_FALSE(hidden->visible()) << hidden->name().toStdString();
    EXPECT_EQ(s().combobox41.items().count(QStringLiteral("Vehicles")), 0) << "a town branch";

    // A second New keeps the lists loaded: a branch added meanwhile is not read.
    insert("branch", {{"branchname", "Ashby"}});
    // Entries are made first, so that the second New has something to clear while the lists stay
    // as they are.
    s().OrderTo.setText(QStringLiteral("Dravell"));
    s().OrderAmount.setText(QStringLiteral("3"));
    s().But76.click();
    // Still three branches and two operators, without "Ashby".
    EXPECT_EQ(s().OrderTo.count(), 5);
    EXPECT_EQ(s().OrderTo.text(), "");
    EXPECT_EQ(s().OrderAmount.text(), "");
}

TEST_F(OrderCaptureTest, the_workshop_and_head_office_see_vehicles_once_however_often_new_is_pressed)
{
    // Both branches run on the same form, so the second one starts with "Vehicles" already in the
    // list from the first, and the count of 1 covers that case too.
    for (const char* branch : {"Workshop", "Head Office"}) {
        form.login.UserBranch = QString::fromLatin1(branch);
        for (int i = 0; i < 3; ++i)
            s().But76.click();
        EXPECT_EQ(s().combobox41.items().count(QStringLiteral("Vehicles")), 1) << branch;
        EXPECT_EQ(s().combobox41.items().last(), "Vehicles") << branch;
    }
}

TEST_F(OrderCaptureTest, a_category_narrows_the_items_to_its_codes_and_vehicle_shows_the_vehicle_boxes)
{
    // The second vehicle belongs to another branch and must still be offered, whereas items are
    // limited to the operator's own branch.
    insert("vehicle", {{"RegNr", "KRV 101"}, {"branch", "Korvash"}});
    insert("vehicle", {{"RegNr", "DRV 202"}, {"branch", "Dravell"}});
    capture();

    s().combobox41.choose(QStringLiteral("Hire"));
    EXPECT_EQ(s().combobox37.items(), (QStringList{"Other", "Gazebo hire", "Chairs hire"}));
    s().combobox41.choose(QStringLiteral("Funeral"));
    // Only ST500 fits here: the paper's code STA01 begins with the same two letters but belongs to
    // "Stationary".
    EXPECT_EQ(s().combobox37.items(), (QStringList{"Other", "Granite stone"}));
    s().combobox41.choose(QStringLiteral("Other"));
    // Left out are STA01, ST500, VEH01 and the item without a code; HIR codes appear under "Hire"
    // and under "Other" alike.
    EXPECT_EQ(s().combobox37.items(), (QStringList{"Other", "Gazebo hire", "Toner black", "Urn brass", "Chairs hire"}));
    EXPECT_FALSE(s().ComboBox42.visible());

    s().combobox41.choose(QStringLiteral("Vehicle"));
    EXPECT_EQ(s().combobox37.items(), (QStringList{"Other", "Brake pads"}));
    // The three controls appear together, and all of them are hidden on a fresh form.
    EXPECT_TRUE(s().ComboBox42.visible() && s().Label1149.visible() && s().OrderKm.visible());
    EXPECT_EQ(s().ComboBox42.items(), (QStringList{"KRV 101", "DRV 202"})) << "every vehicle, any branch";

    // Typed, the category narrows nothing and leaves "Other" out.
    s().combobox41.type(QStringLiteral("Hir"));
    EXPECT_EQ(s().combobox37.items(), (QStringList{"Gazebo hire", "Toner black", "Paper A4", "Granite stone",
                                                   "Urn brass", "Brake pads", "Chairs hire", "No code"}));
    EXPECT_FALSE(s().ComboBox42.visible());

    // The next New keeps the narrowed list.
    s().combobox41.choose(QStringLiteral("Hire"));
    // New resets the category's text but not the items, so the list can be narrower than the
    // "Select Category" on display suggests.
    s().But76.click();
    EXPECT_EQ(s().combobox37.items(), (QStringList{"Other", "Gazebo hire", "Chairs hire"}));
}

TEST_F(OrderCaptureTest, the_item_shows_its_stock_and_other_its_free_description)
{
    capture();
    // The caption is the quantity on hand followed by the code. It comes from the own branch, 5 of
    // PCA12, while the code stored with an order line for the same item is PCA99, from the first
    // row of any branch.
    s().combobox37.choose(QStringLiteral("Toner black"));
    EXPECT_EQ(s().OrderStockInfo.caption(), "5 PCA12") << "the own branch's row";
    EXPECT_FALSE(s().OrderOtherDesc.visible());

    s().combobox37.choose(QStringLiteral("Other"));
    EXPECT_EQ(s().OrderStockInfo.caption(), "");
    EXPECT_TRUE(s().OrderOtherDesc.visible() && s().OtherDescCaption.visible());
    s().OrderOtherDesc.type(QStringLiteral("Kettle"));
    s().combobox37.choose(QStringLiteral("Paper A4"));
    EXPECT_EQ(s().OrderStockInfo.caption(), "40 STA01");
    EXPECT_FALSE(s().OrderOtherDesc.visible());
    s().combobox37.choose(QStringLiteral("Urn brass"));
    EXPECT_EQ(s().OrderOtherDesc.text(), "") << "a hidden description is emptied at the next item";
}

TEST_F(OrderCaptureTest, leaving_the_vehicle_shows_its_last_replacement_of_the_item)
{
    insert("vehicle", {{"RegNr", "KRV 101"}});
    // Two replacements of the same part on one vehicle and one on another: a lookup that ignored
    // the date would show Km 41000, and one that ignored the vehicle could show Km 1.
    insert("vehpart", {{"vehreg", "KRV 101"}, {"part", "Brake pads"}, {"price", "800.00"}, {"partkm", "41000"},
                       {"partrecwhen", QDateTime(QDate(2017, 5, 2), QTime(10, 0))}});
    insert("vehpart", {{"vehreg", "KRV 101"}, {"part", "Brake pads"}, {"price", "950.00"}, {"partkm", "88000"},
                       {"partrecwhen", QDateTime(QDate(2018, 1, 9), QTime(10, 0))}});
    insert("vehpart", {{"vehreg", "DRV 202"}, {"part", "Brake pads"}, {"price", "1.00"}, {"partkm", "1"}});
    capture();
    s().combobox41.choose(QStringLiteral("Vehicle"));
    s().combobox37.choose(QStringLiteral("Brake pads"));
    s().ComboBox42.choose(QStringLiteral("KRV 101"));
    // The lookup runs when the vehicle box loses the focus, so the box must first have it and then
    // hand it on to another control.
    s().ComboBox42.focus();
    s().OrderKm.focus();
    EXPECT_EQ(s().OrderLastReplaced.caption(), "Last Replaced 09/01/2018 Km 88000 Price 950.00") << "the newest";

    // With "Other" chosen the caption is left standing rather than cleared, so it can still speak
    // of the item chosen before.
    s().combobox37.choose(QStringLiteral("Other"));
    s().ComboBox42.focus();
    s().OrderKm.focus();
    EXPECT_EQ(s().OrderLastReplaced.caption(), "Last Replaced 09/01/2018 Km 88000 Price 950.00") << "Other looks nothing up";
    // No replacement is stored for this registration, so the lookup runs, finds nothing and
    // empties the caption.
    s().ComboBox42.type(QStringLiteral("NEW 1"));
    s().combobox37.choose(QStringLiteral("Brake pads"));
    s().ComboBox42.focus();
    s().OrderKm.focus();
    EXPECT_EQ(s().OrderLastReplaced.caption(), "") << "a vehicle that never had one";
}

TEST_F(OrderCaptureTest, the_answers_show_and_hide_their_fields_and_a_hidden_field_keeps_what_was_typed)
{
    capture();
    // The answers form a chain: the first opens the replacement question and the new asset number,
    // and only a "yes" to the replacement question opens the other two fields.
    s().ComboBox180.choose(QStringLiteral("Yes"));
    EXPECT_TRUE(s().ComboBox181.visible() && s().OrderNewAsset.visible());
    EXPECT_FALSE(s().OrderIrNr.visible() || s().OrderOldAsset.visible());
    // Typed in small letters it still counts as a yes, and it is stored as typed, as the row below
    // shows.
    s().ComboBox181.type(QStringLiteral("yes"));
    EXPECT_TRUE(s().OrderIrNr.visible() && s().OrderOldAsset.visible() && s().OldAssetCaption.visible());
    s().OrderIrNr.type(QStringLiteral("IR77"));
    s().OrderNewAsset.type(QStringLiteral("A-9"));
    // Going back to "No" closes the whole chain at once, including the fields opened by the second
    // answer.
    s().ComboBox180.choose(QStringLiteral("No"));
    EXPECT_FALSE(s().ComboBox181.visible() || s().OrderIrNr.visible() || s().OrderNewAsset.visible()
                 || s().NewAssetCaption.visible());

    s().ComboBox182.choose(QStringLiteral("No"));
    EXPECT_TRUE(s().OrderWaitPeriod.visible());
    s().OrderWaitPeriod.type(QStringLiteral("Two weeks"));
    // The same answer chosen again still empties the period, so it has to be typed after the final
    // choice.
    s().ComboBox182.choose(QStringLiteral("No"));
    EXPECT_EQ(s().OrderWaitPeriod.text(), "") << "every answer empties the waiting period";
    s().OrderWaitPeriod.type(QStringLiteral("Ten days"));

    addLine("Paper A4", "2");
    s().OkOrd.click();
    // "IR77" and "A-9" are stored although their fields were hidden when the order was saved:
    // hiding a field does not drop its value.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', isasset, repasset, repassir, newassnr, havestock, stockwait) "
                                   "FROM orders")),
              "No|yes|IR77|A-9|No|Ten days");
}

TEST_F(OrderCaptureTest, add_takes_a_line_only_with_an_addressee_an_item_and_an_amount_of_digits)
{
    const QString noAmount = QStringLiteral("Please enter the amount as a whole number of items.");
    // Each case lacks exactly one thing, so its message can come from one rule only. A null item
    // or addressee means that none is chosen.
    const struct
    {
        const char* name;
        const char* to;
        const char* item;
        const char* amount;
        QString message;
    } refused[] = {
        {"empty amount", "Dravell", "Paper A4", "", noAmount},
        {"amount with a letter", "Dravell", "Paper A4", "1a", noAmount},
        {"negative amount", "Dravell", "Paper A4", "-1", noAmount},
        {"no item", "Dravell", nullptr, "2", QStringLiteral("Please choose an item before adding a line.")},
        {"no addressee", nullptr, "Paper A4", "2",
         QStringLiteral("Please choose who the order is to before adding a line.")},
    };
    for (const auto& c : refused) {
        // Cleared for each case, because the count of one message below would otherwise include
        // those of earlier cases.
        desktop.clearMessages();
        capture(c.to);
        if (c.item)
            s().combobox37.choose(QString::fromLatin1(c.item));
        s().OrderAmount.type(QString::fromLatin1(c.amount));
        // Typed as "7" and found as "7.00" after the refusal, which shows that Add completes the
        // price before it checks the rest.
        s().OrderPrice.type(QStringLiteral("7"));
        s().AddOrdItem.click();
        // Five empty strings are the five unused rows of a fresh grid; New runs in each round, so
        // nothing carries over.
        EXPECT_EQ(gridItems(), QStringList(5, QString())) << c.name;
        EXPECT_EQ(s().OrderAmount.text(), QString::fromLatin1(c.amount)) << c.name << ": the entries stay";
        EXPECT_EQ(s().OrderPrice.text(), "7.00") << c.name << ": the price is completed first";
        // Fatal, because the next line reads the first message.
        ASSERT_EQ(desktop.messages().size(), 1u) << c.name;
        EXPECT_EQ(desktop.messages().front().text, c.message);
    }
}

TEST_F(OrderCaptureTest, ok_without_a_line_or_without_an_addressee_stores_nothing)
{
    capture();
    s().OkOrd.click();
    EXPECT_EQ(orders(), 0) << "no line";
    EXPECT_TRUE(s().Panel25.visible());

    // The line must go in while a proper addressee is still chosen, since Add refuses without one;
    // only then is the addressee typed over.
    addLine("Paper A4", "2");
    s().OrderTo.type(QStringLiteral("Someone typed"));
    s().OkOrd.click();
    // The text in the box is not enough: an addressee counts only when it is picked from the list.
    EXPECT_EQ(orders(), 0) << "an addressee typed, not chosen";
    EXPECT_TRUE(s().Panel25.visible());
    EXPECT_EQ(gridItems().first(), "Paper A4") << "the form keeps its entries";
    // OK turns the order down without a word, unlike Add, which gives a message.
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(OrderCaptureTest, ok_stores_the_lines_with_their_codes_from_any_branch_and_the_header)
{
    capture("Thandi Orders");
    // Picking a category narrows the items, and "Toner black" stays on the list because its
    // Korvash code PCA12 fits "Other".
    s().combobox41.choose(QStringLiteral("Other"));
    addLine("Toner black", "2", "7.5");
    // Entered step by step, because the description can be typed only after "Other" has opened its
    // field. No price is typed: the line is stored with "0.00", so Add emptied the 7.5 of the line
    // before.
    s().combobox37.choose(QStringLiteral("Other"));
    s().OrderOtherDesc.type(QStringLiteral("Kettle"));
    s().OrderAmount.type(QStringLiteral("1"));
    s().AddOrdItem.click();
    s().OrderCompany.type(QStringLiteral("Office World"));
    s().OrderComments.setText(QStringLiteral("Urgent\r\nBefore Friday"));
    // Replaces the proposed 14 April, so that the stored date must be the operator's and not the
    // default.
    s().OrderQuoteValid.choose(QDate(2018, 4, 1));
    // Column 5 is the price and column 2 the free description; row 0 being the captions, the first
    // line is row 1.
    EXPECT_EQ(s().OrdGrid.cell(5, 1), "7.50");
    EXPECT_EQ(s().OrdGrid.cell(2, 2), "Kettle");
    EXPECT_EQ(s().OrderOtherDesc.text(), "Kettle") << "the description stays for the next line";
    s().OkOrd.click();

    ASSERT_EQ(orders(), 1);
    // With a single order in the table the query needs no condition to find its key.
    const qint64 id = value(QStringLiteral("SELECT tranid FROM orders")).toLongLong();
    const std::optional<stock::OrderRequest> o = stock::OpenOrder(db(), id);
    // The checks below go through the optional, so an order that is not found has to end the test
    // here.
    ASSERT_TRUE(o);
    EXPECT_EQ(o->from, "Sipho");
    EXPECT_EQ(o->to, "Thandi Orders");
    EXPECT_EQ(o->date, QDate(2018, 3, 15));
    EXPECT_EQ(o->company, "Office World");
    EXPECT_EQ(o->comment, "Urgent\r\nBefore Friday");
    EXPECT_EQ(o->quoteValid, QDate(2018, 4, 1));
    EXPECT_EQ(o->category, "") << "not a vehicle order";
    EXPECT_EQ(o->authBy, "None");
    EXPECT_EQ(o->status, "Waiting");
    EXPECT_EQ(o->lines[0].item, "Toner black");
    // The two Toner rows differ in branch and code, and PCA99 was inserted first. The category and
    // the stock caption go by PCA12, the order line does not.
    EXPECT_EQ(o->lines[0].code, "PCA99") << "the first row of that description, another branch's";
    EXPECT_EQ(o->lines[0].price, "7.50");
    EXPECT_EQ(o->lines[1].item, "Other");
    EXPECT_EQ(o->lines[1].code, "") << "no stock row is called Other";
    EXPECT_EQ(o->lines[1].otherDesc, "Kettle");
    EXPECT_EQ(o->lines[1].price, "0.00");
    // A line not used is stored as "0" for item and quantity but with an empty price, whereas a
    // line added without a price has "0.00".
    EXPECT_EQ(o->lines[2].item, "0");
    EXPECT_EQ(o->lines[2].quantity, "0");
    EXPECT_EQ(o->lines[2].price, "");

    // Saving closes the capture form only; the order screen stays open.
    EXPECT_FALSE(s().Panel25.visible());
    EXPECT_TRUE(s().OrderPan.visible());
    EXPECT_TRUE(s().RadioButton6.checked()) << "the launcher shows Assigned to me - Waiting";
}

TEST_F(OrderCaptureTest, eleven_lines_are_shown_and_the_first_ten_stored)
{
    capture();
    // The amount equals the line's number, so a stored quantity tells which line it came from. The
    // temporary byte array lives until the call returns, which is long enough for its pointer.
    for (int n = 1; n <= 11; ++n)
        addLine("Paper A4", QByteArray::number(n).constData(), "1");
    // The captions and eleven lines: the grid grows past its five empty rows.
    EXPECT_EQ(s().OrdGrid.rowCount(), 12);
    EXPECT_EQ(s().OrdGrid.cell(1, 11), "11");
    s().OkOrd.click();
    // The tenth place holds 10 and not 11, so the eleventh line did not overwrite it.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(Item1Quan, '/', Item10Quan, '/', Item10Code) FROM orders")), "1/10/STA01");
}

TEST_F(OrderCaptureTest, a_vehicle_order_is_marked_as_parts_and_a_stationery_order_not)
{
    insert("vehicle", {{"RegNr", "KRV 101"}});
    // The first case is a plain capture with no damage report behind it: the mark "Parts" follows
    // from the category alone.
    const struct
    {
        const char* category;
        const char* item;
        const char* ordcat;
    } cases[] = {{"Vehicle", "Brake pads", "Parts"}, {"Stationary", "Paper A4", ""}};
    for (const auto& c : cases) {
        capture();
        s().combobox41.choose(QString::fromLatin1(c.category));
        addLine(c.item, "1");
        s().OkOrd.click();
        // Both orders remain in the table, so the newest is read by its descending key.
        EXPECT_EQ(value(QStringLiteral("SELECT ordcat FROM orders ORDER BY tranid DESC LIMIT 1")),
                  QString::fromLatin1(c.ordcat))
            << c.category;
    }
}

TEST_F(OrderCaptureTest, an_order_from_a_damage_report_writes_its_id_total_and_company_into_the_report)
{
    insert("vehicle", {{"RegNr", "KRV 101"}});
    // The amounts are the sums of completed prices: 10000 + 550 cents make 105.50, and 1200 + 5
    // make 12.05. The second pair would go wrong if the leading zero of the cents were lost.
    const struct
    {
        const char* first;
        const char* second;
        const char* amount;
    } cases[] = {{"100.00", "5.50", "105.50"}, {"12.00", "0.05", "12.05"}};
    for (const auto& c : cases) {
        // A fresh report in each round, so the values of the round before cannot satisfy the
        // check.
        const qint64 report = damageReport("KRV 101");
        raiseFromDamageReport(QString::number(report), QStringLiteral("KRV 101"));
        // Picked only after the form was raised, because New empties the addressee.
        s().OrderTo.choose(QStringLiteral("Head Office"));
        addLine("Brake pads", "2", c.first);
        addLine("Other", "1", c.second);
        s().OrderCompany.type(QStringLiteral("Fix-It Motors"));
        s().OkOrd.click();

        const QString id = value(QStringLiteral("SELECT MAX(tranid) FROM orders"));
        // The three values are written to the report's row and also shown on its panel, and the
        // checks cover both places.
        EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', ordnr, amount, repaired) FROM vehhist WHERE tranid = %1")
                            .arg(report)),
                  id + QStringLiteral("|") + QString::fromLatin1(c.amount) + QStringLiteral("|Fix-It Motors"));
        EXPECT_EQ(v().damageReport.Edit306.text(), id);
        EXPECT_EQ(v().damageReport.Label1447.caption(), id);
        EXPECT_EQ(v().damageReport.Edit305.text(), QString::fromLatin1(c.amount));
        EXPECT_EQ(v().damageReport.Edit307.text(), "Fix-It Motors");
        // The second line's item is "Other", yet it carries the registration too: the vehicle goes
        // with each line, not just with vehicle stock.
        EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(ordcat, '/', veh1, '/', veh2) FROM orders WHERE tranid = %1").arg(id)),
                  "Parts/KRV 101/KRV 101");
        // Cleared by the save, so the next order does not write to this report.
        EXPECT_FALSE(form.login.fromveh);
        EXPECT_TRUE(s().OrderPan.visible()) << "the launcher shows the order screen again";
    }
}

TEST_F(OrderCaptureTest, a_report_not_yet_stored_keeps_the_three_values_in_its_fields_only)
{
    // A stored report of the same vehicle. It would be hit if the order were linked by
    // registration, so it must stay untouched when the panel has no key.
    const qint64 other = damageReport("KRV 101");
    raiseFromDamageReport(QString(), QStringLiteral("KRV 101"));
    s().OrderTo.choose(QStringLiteral("Head Office"));
    addLine("Brake pads", "1", "300");
    s().OrderCompany.type(QStringLiteral("Fix-It Motors"));
    s().OkOrd.click();

    // The panel shows the price as Add completed it, "300" becoming "300.00".
    EXPECT_EQ(v().damageReport.Edit305.text(), "300.00");
    EXPECT_EQ(v().damageReport.Edit307.text(), "Fix-It Motors");
    EXPECT_FALSE(v().damageReport.Edit306.text().isEmpty());
    // A row counts as touched if either value is set, so a partial write would be noticed too.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM vehhist WHERE ordnr IS NOT NULL OR amount IS NOT NULL")), "0")
        << "report " << other << " is another's";
}

TEST_F(OrderCaptureTest, an_order_another_workstation_saves_for_the_vehicle_meanwhile_is_not_linked)
{
    const qint64 report = damageReport("KRV 101");
    raiseFromDamageReport(QString::number(report), QStringLiteral("KRV 101"));
    s().OrderTo.choose(QStringLiteral("Head Office"));
    addLine("Brake pads", "1", "250");
    s().OrderCompany.type(QStringLiteral("Fix-It Motors"));
    // While the window repaints after the insert, another workstation stores an order of the same vehicle.
    desktop.duringRepaint([this] {
        // The other workstation gets a connection of its own. Its order has the same vehicle and
        // would have the higher key, so finding our order by registration or by the highest key
        // would link "Wrong Garage" and 4000.00.
        testsupport::CountAtOnce(params(), 1, [](data::Connection& other, int) {
            stock::NewOrder o;
            o.from = QStringLiteral("Pieter");
            o.to = QStringLiteral("Workshop");
            o.company = QStringLiteral("Wrong Garage");
            o.lines = {{"Tyre", "4", "", "", "KRV 101", "", "4000.00"}};
            stock::CreateOrder(other, o);
            return true;
        });
    });
    s().OkOrd.click();

    // Fatal, because with one order only the repaint did not bring in the rival, and the checks
    // below would prove nothing.
    ASSERT_EQ(orders(), 2) << "the other order was stored in between";
    // Our order is found by its sender; the highest key may be the other workstation's.
    const QString ours = value(QStringLiteral("SELECT tranid FROM orders WHERE OrdFrom = 'Sipho'"));
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', ordnr, amount, repaired) FROM vehhist")),
              ours + QStringLiteral("|250.00|Fix-It Motors"));
    EXPECT_EQ(v().damageReport.Edit306.text(), ours);
}

TEST_F(OrderCaptureTest, a_vehicle_changed_after_the_lines_still_links_the_order_just_stored)
{
    // An older order for the vehicle that is typed in later: a search by the registration in the
    // box at the time of saving would find this one.
    stock::NewOrder older;
    older.from = QStringLiteral("Pieter");
    older.lines = {{"Tyre", "4", "", "", "DRV 202", "", "4000.00"}};
    stock::CreateOrder(db(), older);
    const qint64 report = damageReport("KRV 101");
    raiseFromDamageReport(QString::number(report), QStringLiteral("KRV 101"));
    s().OrderTo.choose(QStringLiteral("Head Office"));
    addLine("Brake pads", "1", "250");
    // Changed after Add, so the line and the box now name different vehicles.
    s().ComboBox42.type(QStringLiteral("DRV 202"));
    s().OkOrd.click();

    // The report must hold the key of the order just saved, whatever the box says by then.
    EXPECT_EQ(value(QStringLiteral("SELECT ordnr FROM vehhist")),
              value(QStringLiteral("SELECT tranid FROM orders WHERE OrdFrom = 'Sipho'")));
}

TEST_F(OrderCaptureTest, a_capture_from_a_report_that_ends_without_a_save_leaves_the_report_to_later_orders)
{
    // Three ways to leave the capture. Each must clear fromveh, or the next order saved would be
    // written into a report it has nothing to do with.
    const struct
    {
        const char* name;
        std::function<void(OrderCaptureTest&)> end;
    } endings[] = {
        {"Cancel", [](OrderCaptureTest& t) { t.s().CanOrd.click(); }},
        {"Close", [](OrderCaptureTest& t) { t.s().But72.click(); }},
        {"New on the order screen", [](OrderCaptureTest& t) { t.s().But76.click(); }},
    };
    for (const auto& e : endings) {
        const qint64 report = damageReport("KRV 101");
        raiseFromDamageReport(QString::number(report), QStringLiteral("KRV 101"));
        s().OrderTo.choose(QStringLiteral("Head Office"));
        addLine("Brake pads", "1", "250");
        e.end(*this);
        // Checked before the later order is raised, because pressing New there clears the flag as
        // well and would hide an ending that left it set.
        EXPECT_FALSE(form.login.fromveh) << e.name;

        // A later order of the order screen's own.
        s().OrderPan.show();
        // The order screen is opened again, as the ending may have closed it.
        s().OrderPan.bringToFront();
        capture("Korvash");
        // New keeps the report's vehicle items: a category brings the branch's back.
        s().combobox41.choose(QStringLiteral("Stationary"));
        addLine("Paper A4", "3", "20");
        s().OrderCompany.type(QStringLiteral("Paper Co"));
        s().OkOrd.click();
        // CONCAT_WS skips nulls, so a report whose three columns were never written gives an empty
        // string without bars.
        EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', ordnr, amount, repaired) FROM vehhist WHERE tranid = %1")
                            .arg(report)),
                  "") << e.name;
        // The panel is checked as well as the row, since a linked save fills both.
        EXPECT_NE(v().damageReport.Edit307.text(), "Paper Co") << e.name;
    }
}

} // namespace
