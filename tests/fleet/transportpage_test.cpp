// The transport page through its controls: the travel kilometres at the
// installation's rate, the funeral vehicles free for the church-to-grave
// leg, the booked-vehicle flag, the transport amount of the Harwick and
// Tarvik editions, the mortuary-to-home distance warning, the leg dates and
// the lowering devices free at the lowering moment.

#include "fleet/fleetscreens.h"
#include "funerals/transportamount.h"
#include "fleet/tripscreen.h"
#include "shell/tform1.h"
#include "ui/wholenumber.h"
#include "funerals/vlmwizard.h"

#include <gtest/gtest.h>

namespace {

using funerals::TransportInput;

// 8 May 2024 is a Wednesday, the 10th a Friday, the 11th a Saturday.
const QDate kWednesday(2024, 5, 8), kFriday(2024, 5, 10), kSaturday(2024, 5, 11);

TEST(TransportAmount, by_edition_legs_and_funeral)
{
    const struct
    {
        shell::Edition edition;
        const char *toMortuary, *toHome, *toChurch, *toGrave;
        QDateTime homeStart;
        const char *funeralType, *vehicle;
        bool package;
        const char* expected; // nullptr: the edition estimates nothing
    } cases[] = {
        // Harwick: three pairs driven on a Wednesday.
        {shell::Edition::Rnl, "0", "50", "10", "20", QDateTime(kWednesday, QTime(9, 0)), "", "", false, "3000.00"},
        // A long mortuary-to-home leg on a Friday evening.
        {shell::Edition::Rnl, "0", "150", "10", "20", QDateTime(kFriday, QTime(17, 30)), "", "", false, "3675.00"},
        // Early on a Saturday; before five on a Friday is no surcharge.
        {shell::Edition::Rnl, "0", "50", "10", "20", QDateTime(kSaturday, QTime(8, 59)), "", "", false, "3500.00"},
        {shell::Edition::Rnl, "0", "50", "10", "20", QDateTime(kFriday, QTime(16, 59)), "", "", false, "3000.00"},
        // One pair, and a long leg to the mortuary that pairs with nothing.
        {shell::Edition::Rnl, "120", "50", "0", "20", QDateTime(kWednesday, QTime(9, 0)), "", "", false, "1570.00"},
        {shell::Edition::Rnl, "0", "0", "0", "0", QDateTime(kFriday, QTime(18, 0)), "", "", false, "0"},
        // Tarvik: a cash funeral by executive vehicle, a policy funeral by small vehicle.
        {shell::Edition::Dorsql6, "0", "150", "0", "0", {}, "Cash Funeral", "Executive", false, "15.00"},
        {shell::Edition::Dorsql6, "60", "100", "50", "50", {}, "Cash Funeral", "Executive", false, "465.00"},
        {shell::Edition::Dorsql6, "0", "1", "0", "0", {}, "Cash Funeral", "Executive", false, "0"},
        {shell::Edition::Dorsql6, "0", "10", "0", "0", {}, "Cash Funeral", "2 X 4", false, "65.00"},
        {shell::Edition::Dorsql6, "0", "300", "0", "0", {}, "VLM Policy", "2 X 4", false, "0"},
        {shell::Edition::Dorsql6, "40", "300", "0", "0", {}, "VLM Policy", "2 X 4", false, "260.00"},
        // Vehicle types without a rate, and a funeral of neither kind, are charged nothing.
        {shell::Edition::Dorsql6, "40", "300", "0", "0", {}, "VLM Policy", "Executive", false, "0"},
        {shell::Edition::Dorsql6, "0", "90", "0", "0", {}, "Cash Funeral", "Hired", false, "0"},
        {shell::Edition::Dorsql6, "0", "900", "0", "0", {}, "Other Policy", "2 X 4", false, "0"},
        // A package deal has its own rate past 50 km, whatever the rest.
        {shell::Edition::Dorsql6, "0", "40", "0", "0", {}, "Cash Funeral", "Executive", true, "0"},
        {shell::Edition::Dorsql6, "10", "50", "0", "0", {}, "Cash Funeral", "Executive", true, "90.00"},
        // Eight digits of cents and more are written the same way.
        {shell::Edition::Dorsql6, "0", "12000", "0", "0", {}, "Cash Funeral", "2 X 4", true, "107550.00"},
        {shell::Edition::Default, "0", "150", "10", "20", {}, "Cash Funeral", "2 X 4", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.toHome) + " " + c.funeralType + " " + c.vehicle);
        TransportInput in;
        in.edition = c.edition;
        in.toMortuary = QString::fromLatin1(c.toMortuary);
        in.mortuaryToHome = QString::fromLatin1(c.toHome);
        in.homeToChurch = QString::fromLatin1(c.toChurch);
        in.churchToGrave = QString::fromLatin1(c.toGrave);
        in.mortuaryToHomeStart = c.homeStart;
        in.homeToChurchStart = in.churchToGraveStart = QDateTime(kWednesday, QTime(10, 0));
        in.funeralType = QString::fromLatin1(c.funeralType);
        in.policyFuneral = QStringLiteral("VLM Policy");
        in.vehicleType = QString::fromLatin1(c.vehicle);
        in.package = c.package;
        const std::optional<QString> amount = funerals::transportAmount(in);
        if (c.expected) {
            EXPECT_EQ(amount, QString::fromLatin1(c.expected));
        } else {
            EXPECT_EQ(amount, std::nullopt);
        }
    }

    // A leg not driven at an odd hour adds nothing; a distance that is no number is refused.
    TransportInput in;
    in.edition = shell::Edition::Rnl;
    in.toMortuary = in.mortuaryToHome = in.homeToChurch = QStringLiteral("0");
    in.churchToGrave = QStringLiteral("2.5");
    EXPECT_THROW(funerals::transportAmount(in), ui::NotWholeNumber);
}

/** A new arrangement of the Tarvik edition with the transport page in front, at Korvash, on a Wednesday. */
class TransportPage : public funeraltest::VlmWizard
{
protected:
    void SetUp() override
    {
        VlmWizard::SetUp();
        if (HasFatalFailure())
            return;
        startOnTransportPage(QDateTime(kWednesday, QTime(8, 0)));
        away = &s.transportPage.VehCost;
    }

    void vehicle(const char* reg, const char* type, const char* branch, const char* available = "Y",
                 const char* funeral = "Y")
    {
        insert("vehicle",
               {{"RegNr", reg}, {"type", type}, {"branch", branch}, {"Available", available}, {"funeral", funeral}});
    }

    /** The church-to-grave leg on the funeral day. */
    void graveLeg(QTime start, QTime end)
    {
        s.transportPage.ChurchToGrave.setDate(kWednesday);
        s.transportPage.T5.setTime(start);
        s.transportPage.DateTimePicker3.setTime(end);
    }
};

/** The captions of the labels placed directly on the control, in the order they were made. */
QStringList transportPageCaptions(ui::Control& parent)
{
    QStringList captions;
    for (ui::Control* c : parent.children())
        if (auto* label = dynamic_cast<ui::Label*>(c))
            captions << label->caption();
    return captions;
}

TEST_F(TransportPage, the_leg_columns_and_the_travel_group_carry_their_captions)
{
    const QStringList page = transportPageCaptions(s.transportPage.Panel19);
    for (const char* column : {"Start Time", "End Time", "Estimate", "OdoMeter 1", "OdoMeter 2",
                               "Select Places For Transport", "Amount :  R"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(column))) << column;
    // Incoming and outgoing kilometres, each "from" "To" "to".
    EXPECT_EQ(transportPageCaptions(s.transportPage.GroupBox2).count(QStringLiteral("To")), 2);
}

TEST_F(TransportPage, travel_kilometres_at_the_installation_rate)
{
    // The page keeps the group hidden; its boxes are typed into here as if it showed.
    EXPECT_FALSE(s.transportPage.GroupBox2.visible());
    s.transportPage.GroupBox2.show();
    // Without an installation row the distance shows and the charge stays.
    s.transportPage.KmInTot.setText(QStringLiteral("1.00"));
    typeAndLeave(s.transportPage.KmIn1, QStringLiteral("1000"));
    EXPECT_EQ(s.transportPage.Label207.caption(), "Total : ");
    typeAndLeave(s.transportPage.KmIn2, QStringLiteral("1120"));
    EXPECT_EQ(s.transportPage.Label207.caption(), "Total : 120");
    EXPECT_EQ(s.transportPage.KmInTot.text(), "1.00");

    insert("install", {{"Km_Rate", 450}});
    leave(s.transportPage.KmIn2);
    EXPECT_EQ(s.transportPage.KmInTot.text(), "540.00");
    typeAndLeave(s.transportPage.KmIn2, QStringLiteral("1000"));
    EXPECT_EQ(s.transportPage.Label207.caption(), "Total : 0");
    EXPECT_EQ(s.transportPage.KmInTot.text(), "0.00");

    // The outgoing kilometres follow the same rule in their own boxes.
    typeAndLeave(s.transportPage.KmOut1, QStringLiteral("20"));
    typeAndLeave(s.transportPage.KmOut2, QStringLiteral("21"));
    EXPECT_EQ(s.transportPage.Label210.caption(), "Total : 1");
    EXPECT_EQ(s.transportPage.KmOutTot.text(), "4.50");
    EXPECT_EQ(s.transportPage.KmInTot.text(), "0.00");

    // A reading that is no whole number is refused; the charge keeps its text.
    typeAndLeave(s.transportPage.KmOut2, QStringLiteral("21.5"));
    EXPECT_EQ(lastError(), "'21.5' is not a valid integer value");
    EXPECT_EQ(s.transportPage.KmOutTot.text(), "4.50");
}

TEST_F(TransportPage, vehicle_type_sets_its_cost)
{
    s.transportPage.VehTipe.choose(QStringLiteral("Own Vehicle"));
    EXPECT_EQ(s.transportPage.VehCost.text(), "375");
    s.transportPage.VehTipe.choose(QStringLiteral("LDV"));
    EXPECT_EQ(s.transportPage.VehCost.text(), "375");
    s.transportPage.VehTipe.choose(QStringLiteral("Executive"));
    EXPECT_EQ(s.transportPage.VehCost.text(), "1500");
    s.transportPage.VehTipe.type(QStringLiteral("HIRED"));
    EXPECT_EQ(s.transportPage.VehCost.text(), "375");
    s.transportPage.VehTipe.type(QStringLiteral("executive"));
    EXPECT_EQ(s.transportPage.VehCost.text(), "375");
}

TEST_F(TransportPage, funeral_vehicles_free_for_the_grave_leg)
{
    vehicle("KO 1", "Executive", "Korvash");
    vehicle("KO 2", "Executive", "Korvash", "N");
    vehicle("KO 3", "Executive", "Korvash", "Y", "N");
    vehicle("KO 4", "2 X 4", "Korvash");
    vehicle("DR 1", "Executive", "Dravell");
    insert("bookings", {{"bookwhat", "1"},
                        {"whatnr", "KO 1"},
                        {"starttime", QDateTime(kWednesday, QTime(10, 0))},
                        {"endtime", QDateTime(kWednesday, QTime(11, 0))}});
    // A booking of something else under the same number holds no vehicle.
    insert("bookings", {{"bookwhat", "2"},
                        {"whatnr", "KO 1"},
                        {"starttime", QDateTime(kWednesday, QTime(11, 0))},
                        {"endtime", QDateTime(kWednesday, QTime(13, 0))}});
    const struct
    {
        QTime start, end;
        bool subTrip;
        QStringList offered;
    } cases[] = {
        {QTime(9, 0), QTime(12, 0), false, {}},
        {QTime(10, 30), QTime(12, 0), false, {}},
        {QTime(9, 0), QTime(10, 30), false, {}},
        {QTime(11, 0), QTime(12, 0), false, {"KO 1"}},
        {QTime(8, 0), QTime(10, 0), false, {"KO 1"}},
        {QTime(9, 0), QTime(12, 0), true, {"KO 1"}},
        {QTime(10, 30), QTime(12, 0), true, {"KO 1"}},
        {QTime(11, 0), QTime(12, 0), true, {"KO 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toString().toStdString() + " " + c.end.toString().toStdString() +
                     (c.subTrip ? " sub-trip" : ""));
        graveLeg(c.start, c.end);
        s.transportPage.CheckBox280.setChecked(c.subTrip);
        s.transportPage.VehTipe.choose(QStringLiteral("Executive"));
        EXPECT_EQ(s.transportPage.VehReg.items(), c.offered);
    }

    // Ticking the sub-trip box offers the booked vehicle at once.
    graveLeg(QTime(9, 0), QTime(12, 0));
    s.transportPage.CheckBox280.setChecked(false);
    EXPECT_EQ(s.transportPage.VehReg.items(), QStringList());
    s.transportPage.CheckBox280.click();
    EXPECT_EQ(s.transportPage.VehReg.items(), QStringList{"KO 1"});

    // Head office sees every branch's vehicles; the home vehicle is offered without a booking check.
    form.login.UserBranch = QStringLiteral("Head Office");
    s.transportPage.VehTipe.choose(QStringLiteral("Executive"));
    EXPECT_EQ(s.transportPage.VehReg.items(), (QStringList{"KO 1", "DR 1"}));
    form.login.UserBranch = QStringLiteral("Korvash");
    s.transportPage.CheckBox280.setChecked(false);
    s.transportPage.ComboBox44.choose(QStringLiteral("Executive"));
    EXPECT_EQ(s.transportPage.ComboBox45.items(), QStringList{"KO 1"});
    s.transportPage.ComboBox44.choose(QStringLiteral("2 X 4"));
    EXPECT_EQ(s.transportPage.ComboBox45.items(), QStringList{"KO 4"});
}

TEST_F(TransportPage, vehicle_already_booked_by_another_arrangement)
{
    vehicle("KO 1", "Executive", "Korvash");
    vehicle("KO 5", "Executive", "Korvash");
    const qint64 open = insert("funeral", {{"VehReg", "KO 1"}, {"ChurchToGrave", QDateTime(kWednesday, QTime(11, 0))}});
    insert("funeral", {{"VehReg", "KO 5"}, {"ChurchToGrave", QDateTime(kWednesday, QTime(14, 0))}});
    graveLeg(QTime(11, 0), QTime(12, 0));
    s.transportPage.VehTipe.choose(QStringLiteral("Executive"));
    ASSERT_EQ(s.transportPage.VehReg.items(), (QStringList{"KO 1", "KO 5"}));

    // A new arrangement: the other funeral leaves for the grave as the leg starts.
    s.transportPage.VehReg.choose(QStringLiteral("KO 1"));
    EXPECT_TRUE(s.transportPage.Label1500.visible());
    EXPECT_TRUE(s.transportPage.VehReg.focused());
    s.transportPage.VehReg.choose(QStringLiteral("KO 5"));
    EXPECT_FALSE(s.transportPage.Label1500.visible());

    // The stored arrangement open in the wizard is no clash with itself.
    s.holdArrangement(int(open));
    s.transportPage.VehReg.choose(QStringLiteral("KO 1"));
    EXPECT_FALSE(s.transportPage.Label1500.visible());
    // Another one at the leg's very end is.
    insert("funeral", {{"VehReg", "KO 1"}, {"ChurchToGrave", QDateTime(kWednesday, QTime(12, 0))}});
    s.transportPage.VehReg.choose(QStringLiteral("KO 1"));
    EXPECT_TRUE(s.transportPage.Label1500.visible());

    // A sub-trip is never flagged, nor is a registration typed rather than chosen.
    s.transportPage.CheckBox280.setChecked(true);
    s.transportPage.VehReg.choose(QStringLiteral("KO 1"));
    EXPECT_FALSE(s.transportPage.Label1500.visible());
    s.transportPage.CheckBox280.setChecked(false);
    s.transportPage.VehReg.choose(QStringLiteral("KO 1"));
    ASSERT_TRUE(s.transportPage.Label1500.visible());
    s.transportPage.VehReg.type(QStringLiteral("KO 9"));
    EXPECT_FALSE(s.transportPage.Label1500.visible());
}

TEST_F(TransportPage, transport_amount_follows_the_estimates_and_the_package)
{
    s.pageOne.FunTipe.setText(QStringLiteral("Cash Funeral"));
    typeAndLeave(s.transportPage.Edit190, QStringLiteral("150"));
    // The empty estimates now read "0"; a cash funeral without a vehicle type pays nothing.
    EXPECT_EQ(s.transportPage.Edit191.text(), "0");
    EXPECT_EQ(s.transportPage.Edit188.text(), "0");
    EXPECT_EQ(s.transportPage.Edit194.text(), "0");
    s.transportPage.VehTipe.choose(QStringLiteral("Executive"));
    EXPECT_EQ(s.transportPage.Edit194.text(), "15.00");
    typeAndLeave(s.transportPage.Edit188, QStringLiteral("110"));
    EXPECT_EQ(s.transportPage.Edit194.text(), "465.00");

    // The firm's policy funeral by small vehicle.
    s.pageOne.FunTipe.setText(QStringLiteral("VLM Policy"));
    s.transportPage.VehTipe.type(QStringLiteral("2 X 4"));
    EXPECT_EQ(s.transportPage.Edit194.text(), "0");
    typeAndLeave(s.transportPage.Edit191, QStringLiteral("40"));
    EXPECT_EQ(s.transportPage.Edit194.text(), "0");
    typeAndLeave(s.transportPage.Edit189, QStringLiteral("40"));
    EXPECT_EQ(s.transportPage.Edit194.text(), "260.00");

    // A package chosen on page 1, or the one a stored arrangement was saved with.
    s.pageOne.ComboBox259.show();
    s.pageOne.ComboBox259.setItemIndex(0);
    for (ui::Edit* e : {&s.transportPage.Edit188, &s.transportPage.Edit189, &s.transportPage.Edit191})
        e->setText(QStringLiteral("0"));
    typeAndLeave(s.transportPage.Edit190, QStringLiteral("40"));
    EXPECT_EQ(s.transportPage.Edit194.text(), "0");
    typeAndLeave(s.transportPage.Edit190, QStringLiteral("60"));
    EXPECT_EQ(s.transportPage.Edit194.text(), "90.00");
    const QString saved = s.pageOne.ComboBox259.selectedItem();
    s.pageOne.ComboBox259.setItemIndex(-1);
    s.pageOne.ComboBox259.setText(QStringLiteral("Not a package deal"));
    leave(s.transportPage.Edit190);
    EXPECT_EQ(s.transportPage.Edit194.text(), "0");
    s.holdArrangement(s.openArrangement());
    s.pageOne.ComboBox259.setItems({});
    s.pageOne.ComboBox259.setText(saved);
    leave(s.transportPage.Edit190);
    EXPECT_EQ(s.transportPage.Edit194.text(), "90.00");
    s.pageOne.ComboBox259.hide();
    leave(s.transportPage.Edit190);
    EXPECT_EQ(s.transportPage.Edit194.text(), "0");

    // An estimate that is no number is refused; other editions estimate nothing.
    typeAndLeave(s.transportPage.Edit190, QStringLiteral("sixty"));
    EXPECT_EQ(lastError(), "'sixty' is not a valid integer value");
    form.edition = shell::Edition::Default;
    s.transportPage.Edit188.setText(QString());
    typeAndLeave(s.transportPage.Edit190, QStringLiteral("600"));
    EXPECT_EQ(s.transportPage.Edit194.text(), "0");
    EXPECT_EQ(s.transportPage.Edit188.text(), "");
}

TEST_F(TransportPage, mortuary_to_home_estimate_against_recorded_trips)
{
    for (auto [place, start, end] : {std::tuple{"Dravell Cemetery", "100", "120"},
                                     {"Dravell Cemetery", "200", "230"},
                                     // open, and no distance at all
                                     {"Dravell Cemetery", "300", "0"},
                                     {"Dravell Cemetery", "400", "390"},
                                     {"Saltrey Chapel", "100", "900"}})
        insert("trip", {{"tplace", place}, {"startkm", start}, {"endkm", end}});
    s.transportPage.ComboBox108.setItems({"Dravell Cemetery", "Fenrock Hall", "Saltrey Chapel"});
    const struct
    {
        const char *estimate, *place, *warning; // nullptr: hidden
    } cases[] = {
        {"30", "Dravell Cemetery", "Mort to home too small !"},
        {"70", "Dravell Cemetery", "Mort to home too big !"},
        {"45", "Dravell Cemetery", nullptr},
        {"42", "Dravell Cemetery", nullptr},
        {"41", "Dravell Cemetery", "Mort to home too small !"},
        {"30", "Fenrock Hall", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.estimate) + " " + c.place);
        s.transportPage.Label1664.show();
        s.transportPage.Edit190.setText(QString::fromLatin1(c.estimate));
        s.transportPage.ComboBox108.choose(QString::fromLatin1(c.place));
        EXPECT_EQ(s.transportPage.Label1664.visible(), c.warning != nullptr);
        if (c.warning) {
            EXPECT_EQ(s.transportPage.Label1664.caption(), c.warning);
        }
    }
    // A place typed rather than chosen is left alone.
    s.transportPage.Label1664.show();
    s.transportPage.ComboBox108.type(QStringLiteral("Fenrock"));
    EXPECT_TRUE(s.transportPage.Label1664.visible());
}

TEST_F(TransportPage, a_trip_captured_and_ended_on_the_trip_form_gives_the_estimate_its_distance)
{
    vehicle("ND 100-200", "2 X 4", "Korvash");
    insert("users", {{"Name", "Lebo Mokoena"}, {"Code", "lebo"}, {"driver", "Y"}, {"driverex", QDate(2030, 1, 1)}, {"Branch", "Korvash"}});
    insert("generics", {{"GenGroupID", 37}, {"GenericDescriptionENG", "Dravell Cemetery"}});
    fleet::TripScreen& trips = form.fleetScreens->tripauth;
    const auto fill = [&] {
        trips.Button103.click();
        trips.ComboBox52.setText(QStringLiteral("ND 100-200"));
        trips.ComboBox53.setText(QStringLiteral("Lebo Mokoena"));
        trips.ComboBox54.setText(QStringLiteral("Shift of Corps"));
        trips.RichEdit13.setText(QStringLiteral("Mortuary to the home"));
        trips.ComboBox111.setText(QStringLiteral("Dravell Cemetery"));
        trips.Edit293.setText(QStringLiteral("100"));
    };
    trips.ripAuth1Click();
    fill();
    trips.Button104.click();
    ASSERT_FALSE(trips.Panel60.visible());
    fill();
    trips.trips = QStringLiteral("010");
    data::Query saved(db(), QStringLiteral("SELECT tranid FROM trip"));
    saved.open();
    trips.Label1373.setCaption(saved.field("tranid").asString());
    trips.Label2277.setCaption(QStringLiteral("Thandi Mbeki"));
    trips.Edit294.setText(QStringLiteral("150"));
    trips.Button104.click();
    ASSERT_FALSE(trips.Panel60.visible());

    s.transportPage.ComboBox108.setItems({"Dravell Cemetery"});
    for (auto [estimate, warned] : {std::pair{"45", false}, {"30", true}}) {
        s.transportPage.Edit190.setText(QString::fromLatin1(estimate));
        s.transportPage.ComboBox108.choose(QStringLiteral("Dravell Cemetery"));
        EXPECT_EQ(s.transportPage.Label1664.visible(), warned) << estimate;
    }
    EXPECT_EQ(s.transportPage.Label1664.caption(), "Mort to home too small !");
}

TEST_F(TransportPage, leg_dates_and_times_follow_each_other)
{
    for (ui::DateTimePicker* d : {&s.transportPage.MortOut, &s.transportPage.MortToHome, &s.transportPage.HomeToChurch,
                                  &s.transportPage.ChurchToGrave, &s.transportPage.dt51})
        d->setDate(kWednesday);
    s.transportPage.ChurchToGrave.setDate(kSaturday);

    s.transportPage.MortOut.focus();
    s.transportPage.MortOut.choose(kFriday);
    s.transportPage.VehCost.focus();
    EXPECT_EQ(s.transportPage.HomeToChurch.date(), kFriday);
    EXPECT_EQ(s.transportPage.MortToHome.date(), kFriday);
    EXPECT_EQ(s.transportPage.dt51.date(), kFriday);
    EXPECT_EQ(s.transportPage.ChurchToGrave.date(), kSaturday);
    // Back again, the later dates stay.
    s.transportPage.MortOut.focus();
    s.transportPage.MortOut.choose(kWednesday);
    s.transportPage.VehCost.focus();
    EXPECT_EQ(s.transportPage.HomeToChurch.date(), kFriday);

    s.transportPage.MortToHome.focus();
    s.transportPage.MortToHome.choose(kSaturday);
    s.transportPage.VehCost.focus();
    EXPECT_EQ(s.transportPage.HomeToChurch.date(), kSaturday);
    EXPECT_EQ(s.transportPage.MortOut.date(), kWednesday);

    // Leaving the church-to-grave date moves no other date; the window repaints.
    const int repaints = desktop.repaints();
    s.transportPage.ChurchToGrave.focus();
    s.transportPage.ChurchToGrave.choose(kFriday);
    s.transportPage.VehCost.focus();
    EXPECT_GT(desktop.repaints(), repaints);
    EXPECT_EQ(s.transportPage.HomeToChurch.date(), kSaturday);
    EXPECT_EQ(s.transportPage.dt51.date(), kSaturday);

    s.transportPage.T2.setTime(QTime(7, 45));
    leave(s.transportPage.T2);
    for (ui::DateTimePicker* t : {&s.transportPage.dt52, &s.transportPage.T3, &s.transportPage.T5})
        EXPECT_EQ(t->time(), QTime(7, 45)) << t->name().toStdString();
    s.transportPage.Label224.click();
    EXPECT_EQ(s.transportPage.DateTimePicker2.time(), QTime(23, 15));
}

TEST_F(TransportPage, lowering_devices_free_at_the_lowering)
{
    for (auto [devid, branch] :
         {std::pair{"LD1", "Korvash"}, {"LD2", "Korvash"}, {"LD3", "Korvash"}, {"LD9", "Dravell"}})
        insert("lowerdev", {{"devid", devid}, {"branch", branch}});
    insert("funeral", {{"LowerPlace", "LD1"},
                       {"LowerDate", QDateTime(kWednesday, QTime(10, 0))},
                       {"lowerfin", "2024/5/8 12:0:0"}});
    insert("funeral", {{"LowerPlace", "LD2"},
                       {"LowerDate", QDateTime(kWednesday, QTime(11, 0))},
                       {"lowerfin", "2024/5/8 13:0:0"}});
    s.pageTwo.LowerDate.setDate(kWednesday);
    s.pageOne.FunBranch.setText(QStringLiteral("Dravell"));
    const auto offered = [this](QTime at) {
        s.pageTwo.T4.setTime(at);
        s.pageTwo.listDevicesFreeInOperatorScope();
        return s.pageTwo.LowerDev.items();
    };
    EXPECT_EQ(offered(QTime(11, 0)), QStringList{"LD3"});
    EXPECT_EQ(offered(QTime(12, 0)), (QStringList{"LD1", "LD3"}));
    EXPECT_EQ(offered(QTime(13, 30)), (QStringList{"LD1", "LD2", "LD3"}));
    form.login.UserBranch = QStringLiteral("Finance");
    EXPECT_EQ(offered(QTime(11, 0)), (QStringList{"LD3", "LD9"}));
}

} // namespace
