// The fleet forms under the operator's keys in the real window: an amount
// of paraffin that is no amount on the car wash and an odometer reading that
// is no reading on a new vehicle are named, and nothing is stored; put
// right, they are stored as typed.

#include "fleet/carwash.h"
#include "fleet/vehiclescreen.h"
#include "operatorinput.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Works the forms through the hosted window's controls by name, so refused and accepted input
// takes the operator's path. The helpers read the database and the warnings back, to show what a
// press of the save button did.
class FleetFormsGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        loadSeed({"01-shared.sql", "15-fleet.sql", "16-stock.sql"});
        // Checked a second time because loading the seeds can fail too, and the tests rely on the
        // seeded vehicle and stock.
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2026, 12, 14), QTime(9, 5)));
        signIn(params(), QStringLiteral("System Administrator"), QStringLiteral("Head Office"));
        form.get<ui::Panel>("Login").hide();
        host = std::make_unique<gui::MainWindowHost>(form);
        host->show();
        guitest::settle(*host);
    }

    // Lets the window settle after the action, so that the typing and presses that follow meet
    // controls already brought up to date.
    void operate(const std::function<void()>& action)
    {
        form.desktop().dispatcher().operatorInput(action);
        guitest::settle(*host);
    }

    /** The first column of the first row, "(none)" without one. */
    QString one(const char* sql)
    {
        data::Query q(db(), QString::fromUtf8(sql));
        q.open();
        return q.eof() ? QStringLiteral("(none)") : q.field(0).asString();
    }

    // Takes the warnings shown since the last clearMessages, so a test clears the messages before
    // the press it wants to judge.
    QStringList warnings() const
    {
        QStringList texts;
        for (const auto& m : desktop.messagesOf(ui::MessageKind::Warning))
            texts << m.text;
        return texts;
    }

    /** What a wash touches: the washes, the head office's liquid on hand and the vehicle's odometer. */
    QString washState()
    {
        // Joins the three values into one text, so a single comparison shows that none of them
        // moved. CONCAT_WS leaves out a NULL, so a missing stock row would give a shorter text
        // instead of an empty place.
        return one("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM vehwash), "
                   "(SELECT onhand FROM stock WHERE stockcode = 'vehw001' AND branch = 'Head Office'), "
                   "(SELECT odometer FROM vehicle WHERE RegNr = 'ND 123-456'))");
    }

    std::unique_ptr<gui::MainWindowHost> host;
};

TEST_F(FleetFormsGui, a_paraffin_amount_below_nought_is_named_and_the_wash_not_stored)
{
    fleet::CarWashScreen& w = *form.CarWash;
    operate([&] { w.Wash1Click(); });
    ASSERT_TRUE(w.carwash.visible());
    guitest::pickFrom(*host, "WashVehicle", "ND 123-456");
    guitest::typeInto(*host, "WashKm", "99990");
    guitest::typeInto(*host, "WashLiquid", "2");
    // Taken once the vehicle, kilometres and liquid are filled in but before the first press. The
    // form keeps those values through the refusals, so only the amount at fault is typed again.
    const QString before = washState();

    // Two amounts below nought, one with two decimal commas and one that is no number at all.
    for (const char* typed : {"-1,5", "-2", "1,5,5", "plenty"}) {
        SCOPED_TRACE(typed);
        desktop.clearMessages();
        guitest::typeInto(*host, "WashParaffin", QString::fromUtf8(typed));
        // Shows that the field holds exactly what was typed, so the refusal comes from the save
        // and not from the field dropping keys.
        ASSERT_EQ(w.WashParaffin.text(), QString::fromUtf8(typed));
        guitest::press(*host, "Button340");
        // Fatal, because first() must not be called on an empty list.
        ASSERT_EQ(warnings().size(), 1);
        EXPECT_EQ(warnings().first(), QStringLiteral("The paraffin used, \"%1\", is not an amount of 0 or more (such as "
                                                     "2 or 1,5): the wash is not stored.")
                                          .arg(QString::fromUtf8(typed)));
        EXPECT_EQ(washState(), before) << "no wash, no liquid taken, no odometer raised";
        EXPECT_TRUE(w.carwash.visible()) << "the form stays open with what was typed";
    }
    desktop.clearMessages();
    // The paraffin is now a good amount and the silicone a bad one, so the single warning has to
    // name the silicone.
    guitest::typeInto(*host, "WashParaffin", "1,5");
    guitest::typeInto(*host, "WashSilicone", "-3");
    guitest::press(*host, "Button340");
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings().first().startsWith("The silicone used, \"-3\"")) << warnings().first().toStdString();
    EXPECT_EQ(washState(), before);

    // Put right: stored as typed.
    desktop.clearMessages();
    // Silicone takes an amount with its unit, and the row read back below holds "250 ml"
    // unchanged.
    guitest::typeInto(*host, "WashSilicone", "250 ml");
    guitest::press(*host, "Button340");
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join("; ").toStdString();
    // The highest tranid is the wash just stored: paraffin 1,5, silicone 250 ml and liquid 2, as
    // typed.
    EXPECT_EQ(one("SELECT CONCAT_WS('|', param, silam, washam) FROM vehwash ORDER BY tranid DESC LIMIT 1"),
              "1,5|250 ml|2");
    EXPECT_FALSE(w.carwash.visible());
}

TEST_F(FleetFormsGui, a_new_vehicles_odometer_that_is_no_reading_is_named_and_the_vehicle_not_stored)
{
    fleet::VehicleScreen& s = *form.Vehicles;
    operate([&] { s.Vehicles1Click(); });
    guitest::press(*host, "CreateVeh");
    ASSERT_TRUE(s.NewVeh.visible());
    EXPECT_EQ(s.Edit463.text(), QString()) << "a new vehicle's odometer starts empty";
    guitest::typeInto(*host, "NewReg", "NP 77-001");
    guitest::pickFrom(*host, "NewVehBr", "Head Office");
    guitest::pickFrom(*host, "NewVehType", "Executive");
    const int vehicles = rowCount("vehicle");

    // One reading below 0, one that is not whole, and 10000000, which is one above the highest
    // allowed. The caption quotes only the latest text, so typing has to replace what the field
    // held before.
    for (const char* typed : {"-100", "12,5", "10000000"}) {
        SCOPED_TRACE(typed);
        guitest::typeInto(*host, "Edit463", QString::fromUtf8(typed));
        guitest::press(*host, "NewVehSave");
        EXPECT_TRUE(s.NewVehMsg.visible());
        EXPECT_EQ(s.NewVehMsg.caption(), QStringLiteral("The odometer reading \"%1\" is not a whole number of "
                                                        "kilometres from 0 to 9999999: the vehicle is not saved.")
                                             .arg(QString::fromUtf8(typed)));
        EXPECT_TRUE(s.NewVeh.visible());
        EXPECT_EQ(rowCount("vehicle"), vehicles) << "nothing stored";
    }

    guitest::typeInto(*host, "Edit463", "100");
    guitest::press(*host, "NewVehSave");
    EXPECT_FALSE(s.NewVeh.visible());
    // A reading is recorded by "Update" (its right, its event row): the new row's odometer starts empty.
    EXPECT_EQ(one("SELECT CONCAT_WS('|', branch, `type`, IFNULL(odometer, '')) FROM vehicle WHERE RegNr = 'NP 77-001'"),
              "Head Office|Executive|");
}

} // namespace
