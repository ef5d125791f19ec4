// The Parts tab and the repair decision against the real server: an order's
// checks and its list line, which list lines offer a receipt, the receipt
// from two workstations at once, and the two decision boxes of a damage
// report for the operators of RepairDeciders and for the others.

#include "fleetscreentest.h"
#include "platform/editionsettings.h"
#include "support/atonce.h"

#include <gtest/gtest.h>

namespace {

const QDateTime PartsNow(QDate(2027, 4, 6), QTime(14, 20));

// Runs the parts tests on a fixed clock, with two sources behind the Parts list: the parts kept in
// vehpart and the lines of the order system in orders. The helpers below fill each on its own, so
// that the two can disagree.
class VehicleParts : public testsupport::FleetScreenTest
{
protected:
    VehicleParts()
        : FleetScreenTest(PartsNow, {1, 23, 94})
    {
    }

    // The stored odometer of 48200 differs from each reading the tests pass on, so a receipt that
    // took it from the row would be noticed.
    void vehicle(const QString& reg)
    {
        insert("vehicle", {{"RegNr", reg}, {"branch", "Workshop"}, {"type", "4 X 4"}, {"odometer", "48200"}});
    }

    /** A part ordered for the vehicle, not yet received. */
    qint64 ordered(const QString& reg, const QString& part)
    {
        // The receiver "None" and the date 1 January 2001 are what the screen itself stores for a
        // new order, as the first test shows. They mean not yet received.
        return insert("vehpart", {{"vehreg", reg}, {"part", part}, {"quan", "2"}, {"price", "900"}, {"pord", "PO 100"},
                                  {"partwho", "ann"}, {"partrec", "N"}, {"partrecwho", "None"},
                                  {"partrecwhen", QDateTime(QDate(2001, 1, 1), QTime(0, 0))}});
    }

    /** A part order of the order system under this key, its first line for the vehicle. */
    void orderLine(qint64 key, const QString& reg, const QString& item, const char* received)
    {
        insert("orders", {{"tranid", key}, {"ordcat", "Parts"}, {"veh1", reg}, {"item1", item}, {"item1quan", "2"},
                          {"pr1", "900"}, {"Item1rec", received}});
    }

    /** The row of the Parts list showing the part. */
    int partRow(const QString& part) const
    {
        // Starts below the heading row. The result 0 means that no line shows the part.
        for (int row = 1; row < s.parts.sg23.rowCount(); ++row)
            if (s.parts.sg23.cell(0, row) == part)
                return row;
        return 0;
    }

    QString receipt(qint64 key)
    {
        // A waiting part reads "N|None|0|-" and a received one "Y|Sipho|1|48350". The third value
        // says whether the date is later than the placeholder. IFNULL is needed because CONCAT_WS
        // would drop a NULL odometer without a trace.
        return one(QStringLiteral("SELECT CONCAT_WS('|', partrec, partrecwho, partrecwhen > '2001-01-01', IFNULL(partkm, '-')) "
                                  "FROM vehpart WHERE tranid = %1")
                       .arg(key));
    }
};

TEST_F(VehicleParts, an_order_needs_part_quantity_price_and_order_number_long_enough)
{
    struct Case
    {
        const char *part, *quantity, *price, *order;
        bool accepted;
    };
    // Each refused case fails in one box only. The last one sits on the limits: a part of 4
    // characters, any quantity, a price of 2 characters and an order number of 4.
    const Case cases[] = {
        {"Pad", "2", "450", "PO 77", false},     // "Part " of 3 characters
        {"Pads", "", "450", "PO 77", false},     // no quantity
        {"Pads", "2", "9", "PO 77", false},      // "Total Price" of 1 character
        {"Pads", "2", "450", "P77", false},      // "Order Nr" of 3 characters
        {"Pads", "2", "45", "PO77", true},       // each just long enough
    };
    vehicle(QStringLiteral("PT 1"));
    open(QStringLiteral("PT 1"));
    s.PageControl4.setActivePage(&s.TabSheet22);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + "/" + c.quantity + "/" + c.price + "/" + c.order);
        s.parts.Edit480.type(QString::fromLatin1(c.part));
        s.parts.Edit481.type(QString::fromLatin1(c.quantity));
        s.parts.Edit482.type(QString::fromLatin1(c.price));
        s.parts.Edit483.type(QString::fromLatin1(c.order));
        s.parts.Button266.click();
        EXPECT_EQ(s.parts.Edit480.text().isEmpty(), c.accepted) << "the boxes emptied only when taken";
    }
    EXPECT_EQ(desktop.errors(), QStringList());
    // The single row also proves that the four refused orders wrote nothing.
    EXPECT_EQ(all(QStringLiteral("SELECT vehreg, part, quan, price, pord, partwho, partwhen IS NOT NULL, partrec, partrecwho, "
                                 "DATE_FORMAT(partrecwhen, '%Y/%m/%d'), partkm IS NULL FROM vehpart")),
              QStringList{"PT 1|Pads|2|45|PO77|Sipho|1|N|None|2001/01/01|1"});
    EXPECT_EQ(listed(s.parts.sg23), QStringList{"Pads|2|45|PO77||N"}) << "in the empty first row, without a key";
    for (ui::Edit* box : {&s.parts.Edit481, &s.parts.Edit482, &s.parts.Edit483})
        EXPECT_EQ(box->text(), QString());

    // A line without a key offers no receipt.
    s.parts.sg23.selectCell(0, partRow(QStringLiteral("Pads")));
    EXPECT_FALSE(s.parts.Panel111.visible());
}

TEST_F(VehicleParts, a_receipt_is_offered_only_for_a_waiting_part_of_this_vehicle_and_marks_it_with_the_odometer)
{
    vehicle(QStringLiteral("PT 2"));
    vehicle(QStringLiteral("PT 3"));
    const qint64 mine = ordered(QStringLiteral("PT 2"), QStringLiteral("Fan belt"));
    const qint64 received = ordered(QStringLiteral("PT 2"), QStringLiteral("Wiper blades"));
    exec(QStringLiteral("UPDATE vehpart SET partrec = 'Y', partrecwho = 'ann' WHERE tranid = %1").arg(received));
    const qint64 theirs = ordered(QStringLiteral("PT 3"), QStringLiteral("Radiator"));
    // The order system's lines for PT 2 under those keys.
    orderLine(mine, QStringLiteral("PT 2"), QStringLiteral("Fan belt"), "");
    orderLine(received, QStringLiteral("PT 2"), QStringLiteral("Wiper blades"), "Y");
    // The key belongs to a waiting part of PT 3, while the order line names PT 2. Matching the key
    // alone would offer, and then mark, the wrong vehicle's part.
    orderLine(theirs, QStringLiteral("PT 2"), QStringLiteral("Bumper"), "");
    orderLine(theirs + 50, QStringLiteral("PT 2"), QStringLiteral("Mirror"), ""); // names no part
    open(QStringLiteral("PT 2"));
    s.PageControl4.setActivePage(&s.TabSheet22);
    // Four lines although vehpart holds only two parts for PT 2: the list comes from the order
    // system's lines.
    ASSERT_EQ(listed(s.parts.sg23).size(), 4);
    const QString theirsBefore = receipt(theirs);

    // None is offered, each for its own reason: the first is already received, the second's key is
    // another vehicle's part, and the third's key is in no part row.
    for (const char* part : {"Wiper blades", "Bumper", "Mirror"}) {
        SCOPED_TRACE(part);
        s.parts.sg23.selectCell(0, partRow(QString::fromLatin1(part)));
        EXPECT_FALSE(s.parts.Panel111.visible());
    }
    EXPECT_EQ(receipt(theirs), theirsBefore) << "another vehicle's part is never marked";

    // "No" only hides the panel; "Yes" marks the part with the header's odometer.
    s.parts.sg23.selectCell(0, partRow(QStringLiteral("Fan belt")));
    ASSERT_TRUE(s.parts.Panel111.visible());
    EXPECT_EQ(s.parts.Label1790.caption(), "2 X Fan belt");
    EXPECT_EQ(s.parts.Label1792.caption(), QString::number(mine));
    s.parts.Button268.click();
    EXPECT_FALSE(s.parts.Panel111.visible());
    EXPECT_EQ(receipt(mine), "N|None|0|-");
    s.parts.sg23.selectCell(0, partRow(QStringLiteral("Fan belt")));
    // Typed after the panel has opened and never saved to the vehicle, so the 48350 in the receipt
    // is read from the box at the moment of "Yes".
    s.Edit463.type(QStringLiteral("48350"));
    s.parts.Button267.click();
    EXPECT_FALSE(s.parts.Panel111.visible());
    EXPECT_EQ(receipt(mine), "Y|Sipho|1|48350");
    EXPECT_EQ(s.parts.sg23.cell(5, partRow(QStringLiteral("Fan belt"))), "N") << "the list waits for the next opening";

    // Received now, it is offered no more.
    s.parts.sg23.selectCell(0, partRow(QStringLiteral("Fan belt")));
    EXPECT_FALSE(s.parts.Panel111.visible());
    EXPECT_EQ(desktop.errors(), QStringList());
}

TEST_F(VehicleParts, a_part_received_at_two_workstations_at_once_is_received_once)
{
    vehicle(QStringLiteral("PT 4"));
    // Several rounds, each with a fresh part, give the two calls more chances to overlap.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const qint64 key = ordered(QStringLiteral("PT 4"), QStringLiteral("Alternator"));
        const QString users[] = {QStringLiteral("Sipho"), QStringLiteral("Thandi")};
        const QString km[] = {QStringLiteral("48300"), QStringLiteral("48400")};
        const int marked = testsupport::CountAtOnce(params(), 2, [&](data::Connection& db, int i) {
            return fleet::ReceiveVehiclePart(db, QString::number(key), QStringLiteral("PT 4"), users[i], km[i]);
        });
        EXPECT_EQ(marked, 1);
        const QString stored = receipt(key);
        // Either may win, but name and odometer must come from the same call: Sipho with 48400
        // would mean that two receipts were mixed.
        EXPECT_TRUE(stored == "Y|Sipho|1|48300" || stored == "Y|Thandi|1|48400") << stored.toStdString();
    }
}

class RepairDecision : public testsupport::FleetScreenTest
{
protected:
    RepairDecision()
        : FleetScreenTest(PartsNow, {1, 23})
    {
    }

    void SetUp() override
    {
        FleetScreenTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so this one has to stop by
        // itself before it inserts anything.
        if (HasFatalFailure())
            return;
        insert("vehicle", {{"RegNr", "PT 5"}, {"branch", "Workshop"}});
        // A single blank in mustrep means undecided, and withdrawing a decision returns to it.
        report = insert("vehhist", {{"vehreg", "PT 5"}, {"detail", "Dented rear door"}, {"mustrep", " "}});
    }

    /** The report opened on the damage detail panel as its opener does. */
    void openReport(const char* deciders)
    {
        // The deciders are set before the report is shown, and the report's key is put in its
        // label before showRepairDecision(), which sets up the boxes and the caption for that
        // report.
        settings = platform::EditionSettings::parse(QStringLiteral("RepairDeciders = %1\n").arg(QLatin1String(deciders)));
        open(QStringLiteral("PT 5"));
        s.damageReport.Panel65.show();
        s.damageReport.Label1406.setCaption(QString::number(report));
        s.damageReport.showRepairDecision();
    }

    QString decision()
    {
        // Reads without a WHERE because the fixture keeps a single report. An untouched one gives
        // " |-|0", its name still NULL.
        return one(QStringLiteral("SELECT CONCAT(mustrep, '|', IFNULL(mustrepwho, '-'), '|', mustrepwhen IS NOT NULL) FROM vehhist"));
    }

    // The expected captions take the day from the stored row, so they hold whichever clock
    // supplied it.
    QString decidedOn()
    {
        return one(QStringLiteral("SELECT DATE_FORMAT(mustrepwhen, '%d/%m/%Y') FROM vehhist"));
    }

    qint64 report = 0;
};

TEST_F(RepairDecision, the_last_click_decides_and_unticking_withdraws_whatever_the_other_box_shows)
{
    // Sipho stands second and after a blank, so the names must be split at the comma and trimmed
    // to match.
    openReport("Thandi, Sipho");
    EXPECT_TRUE(s.damageReport.CheckBox394.visible());
    EXPECT_TRUE(s.damageReport.CheckBox395.visible());
    EXPECT_EQ(s.damageReport.Label1771.caption(), "Do you want to repair this ?");

    s.damageReport.CheckBox394.toggle();
    EXPECT_EQ(decision(), "Y|Sipho|1");
    s.damageReport.showRepairDecision();
    EXPECT_EQ(s.damageReport.Label1771.caption(), QStringLiteral("This damage must be repaired : Sipho ") + decidedOn());

    s.damageReport.CheckBox395.toggle();
    EXPECT_EQ(decision(), "N|Sipho|1");
    EXPECT_TRUE(s.damageReport.CheckBox394.checked()) << "the boxes are independent";
    s.damageReport.showRepairDecision();
    EXPECT_EQ(s.damageReport.Label1771.caption(), QStringLiteral("This damage may not be repaired : Sipho ") + decidedOn());

    s.damageReport.CheckBox395.toggle();
    // Withdrawing blanks the decision and the name but leaves a time, which tells it from a report
    // never decided. CheckBox394 is still ticked, yet its earlier Y does not come back.
    EXPECT_EQ(decision(), " | |1");
    EXPECT_TRUE(s.damageReport.CheckBox394.checked());
    s.damageReport.showRepairDecision();
    EXPECT_EQ(s.damageReport.Label1771.caption(), "Do you want to repair this ?");
    EXPECT_EQ(desktop.errors(), QStringList());
}

TEST_F(RepairDecision, an_operator_outside_the_deciders_sees_no_boxes_and_their_clicks_write_nothing)
{
    // Another name, the operator's own name in lower case and an empty list: none of them makes
    // Sipho a decider, so the comparison heeds case and an empty setting admits nobody.
    for (const char* deciders : {"Thandi", "sipho", ""}) {
        SCOPED_TRACE(deciders);
        openReport(deciders);
        EXPECT_FALSE(s.damageReport.CheckBox394.visible());
        EXPECT_FALSE(s.damageReport.CheckBox395.visible());
        EXPECT_EQ(s.damageReport.Label1771.caption(), "Please wait for management decision !");
        s.damageReport.CheckBox394.toggle();
        s.damageReport.CheckBox395.toggle();
        // Toggled twice so that both ticking and unticking are tried, since unticking writes too
        // when a decider does it.
        s.damageReport.CheckBox395.toggle();
        EXPECT_EQ(decision(), " |-|0");
    }
}

} // namespace
