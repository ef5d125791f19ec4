// The transport page's side panels through their controls: the transfers'
// vehicle lists and kilometres, and the tracker panel's Save into the open
// arrangement with its "Not in SA !" coordinate check.

#include "vlmwizard.h"

#include <gtest/gtest.h>

namespace {

// Drives the side panels of the transport page by clicking and typing, then checks both what the
// controls show and what the funeral table holds. SetUp leaves an arrangement open at 08:00 on a
// fixed day; a test adds the rows it needs, opens a panel with Button382 or Button217 and reads
// the outcome back. The inherited TearDown demands an empty error list, so a test that provokes an
// error box must take it away with lastError().
const QDate kPanelsDay(2024, 5, 8);

/** A stored Tarvik arrangement open on the transport page, at Korvash. */
class TransportPanels : public funeraltest::VlmWizard
{
protected:
    void SetUp() override
    {
        VlmWizard::SetUp();
        // An ASSERT that fails in the base SetUp only returns from that function, so the failure
        // has to be looked for before the screen is used.
        if (HasFatalFailure())
            return;
        startOnTransportPage(QDateTime(kPanelsDay, QTime(8, 0)));
        s.holdArrangement(s.openArrangement());
        // The fixture starts this pointer at null, and typeAndLeave() and leave() dereference it,
        // so it must be set before either is called.
        away = &s.transfers.Edit565;
    }

    void vehicle(const char* reg, const char* branch, const char* available, const char* funeral)
    {
        insert("vehicle", {{"RegNr", reg}, {"branch", branch}, {"Available", available}, {"funeral", funeral}});
    }

    /** The stored text of a column of the arrangement. */
    QString stored(qint64 id, const char* column)
    {
        // A column name cannot be a bound parameter, so it goes into the text of the statement,
        // while the id is bound.
        data::Query q(db(), QStringLiteral("SELECT `%1` AS c FROM funeral WHERE tranid = :id").arg(QLatin1String(column)));
        q.bind("id", id).open();
        // A missing row gives its own text, so it cannot be mistaken for an empty column.
        return q.eof() ? QStringLiteral("(no row)") : q.field("c").asString();
    }
};

TEST_F(TransportPanels, transfers_list_every_branchs_vehicles_once)
{
    // A vehicle is listed when either flag is Y: KO 1 is available, DR 1 is marked for funerals,
    // and SA 1 with two N's stays out. The branch plays no part.
    vehicle("KO 1", "Korvash", "Y", "N");
    vehicle("DR 1", "Dravell", "N", "Y");
    vehicle("SA 1", "Saltrey", "N", "N");
    s.transportPage.Button382.click();
    EXPECT_TRUE(s.transfers.Panel72.visible());
    const QStringList fleet{"KO 1", "DR 1"};
    for (ui::ComboBox* list : {&s.transfers.ComboBox163, &s.transfers.ComboBox164, &s.transfers.ComboBox165,
                               &s.transfers.ComboBox166, &s.transfers.ComboBox167})
        EXPECT_EQ(list->items(), fleet) << list->name().toStdString();
    s.transfers.Button383.click();
    EXPECT_FALSE(s.transfers.Panel72.visible());
    // Opening the panel a second time runs the filling again over lists that already hold two
    // vehicles, which must not become four.
    s.transportPage.Button382.click();
    EXPECT_EQ(s.transfers.ComboBox167.items(), fleet) << "a small fleet is not listed twice";

    // Once the lists hold five, a later vehicle waits for the next start.
    for (const char* reg : {"KO 2", "KO 3", "KO 4"})
        vehicle(reg, "Korvash", "Y", "Y");
    // The lists held two, so this opening still reads the table: 2 + 3 gives the five that stop
    // later refills.
    s.transportPage.Button382.click();
    ASSERT_EQ(s.transfers.ComboBox163.count(), 5);
    vehicle("KO 5", "Korvash", "Y", "Y");
    s.transportPage.Button382.click();
    EXPECT_EQ(s.transfers.ComboBox165.count(), 5);
}

TEST_F(TransportPanels, a_transfers_kilometres_follow_its_odometers)
{
    s.transportPage.Button382.click();
    typeAndLeave(s.transfers.Edit568, QStringLiteral("15230"));
    typeAndLeave(s.transfers.Edit569, QStringLiteral("15410"));
    // End less start: 15410 - 15230 = 180.
    EXPECT_EQ(s.transfers.Edit570.text(), "180");

    typeAndLeave(s.transfers.Edit565, QStringLiteral("100"));
    typeAndLeave(s.transfers.Edit566, QStringLiteral("140"));
    typeAndLeave(s.transfers.Edit571, QStringLiteral("7"));
    typeAndLeave(s.transfers.Edit572, QStringLiteral("9"));
    EXPECT_EQ(s.transfers.Edit567.text(), "40");
    EXPECT_EQ(s.transfers.Edit573.text(), "2");
    // Emptying the start empties the kilometres once the end is left.
    typeAndLeave(s.transfers.Edit565, QString());
    // Edit565 is also the box that focus goes to, so typing in it never moves the focus away. Only
    // leaving the end box brings the calculation about.
    leave(s.transfers.Edit566);
    EXPECT_EQ(s.transfers.Edit567.text(), "");
    typeAndLeave(s.transfers.Edit565, QStringLiteral("1o0"));
    leave(s.transfers.Edit566);
    // The middle character is a letter o. Reading the message also clears it, which TearDown
    // needs.
    EXPECT_EQ(lastError(), "'1o0' is not a valid integer value");
    EXPECT_TRUE(s.transfers.Edit567.readOnly());
}

TEST_F(TransportPanels, tracker_save_writes_the_ticked_legs_and_leaves_the_others)
{
    // The columns of the unticked legs start with values of their own, so an unwanted write would
    // show.
    const qint64 open = insert("funeral", {{"DecName", "A Person"},
                                           {"netstkm1", "100"},
                                           {"netstkm6", "120"},
                                           {"tomorttime1", "2024/5/1 8:0:0"},
                                           {"netodobb1", "55"},
                                           {"netfilled", "100000000"}});
    // This row fills the very column the ticked leg writes, so a Save that reached too many rows
    // would change the 7.
    const qint64 other = insert("funeral", {{"DecName", "Another"}, {"netstkm5", "7"}});
    s.holdArrangement(int(open));
    // A disabled button ignores its click, so the button is enabled by hand for the row just
    // inserted.
    s.transportPage.Button217.setEnabled(true);
    s.transportPage.Button217.click();
    ASSERT_EQ(s.transportPage.Panel19.children().back()->name(), "Panel101") << "in front of the page";

    // Every leg typed in; only "Church To Grave" ticked.
    for (ui::Edit* e : {&s.tracker.Edit425, &s.tracker.Edit430, &s.tracker.Edit583, &s.tracker.Edit584})
        e->setText(QStringLiteral("999"));
    s.tracker.Edit429.setText(QStringLiteral("20410"));
    s.tracker.Edit434.setText(QStringLiteral("20433"));
    s.tracker.DateTimePicker15.setDate(QDate(2024, 5, 11));
    s.tracker.DateTimePicker22.setTime(QTime(13, 5, 0));
    s.tracker.DateTimePicker23.setTime(QTime(14, 30, 0));
    s.tracker.CheckBox485.setChecked(true);
    // The texts are in the order of the six columns read back below, and both loops step through
    // them with the same index.
    const char* coordinates[] = {"28.1", "-26.2", "28.3", "26.4", "28.5", "26.6"};
    int i = 0;
    for (ui::Edit* e : {&s.tracker.Edit336, &s.tracker.Edit337, &s.tracker.Edit585, &s.tracker.Edit592,
                        &s.tracker.Edit593, &s.tracker.Edit594})
        e->setText(QString::fromLatin1(coordinates[i++]));
    s.tracker.Button218.click();

    EXPECT_FALSE(s.tracker.Panel101.visible());
    EXPECT_EQ(stored(open, "netstkm5"), "20410");
    EXPECT_EQ(stored(open, "netstkm10"), "20433");
    // Date and time come from separate pickers and are stored without leading zeros, so 13:05:00
    // becomes 13:5:0.
    EXPECT_EQ(stored(open, "togratime1"), "2024/5/11 13:5:0") << "the date of Home To Church";
    EXPECT_EQ(stored(open, "togratime2"), "2024/5/11 14:30:0");
    // The flags are rewritten as a whole from the ticks: CheckBox485 sets the eighth, and the
    // stored first flag is gone although its leg's columns are kept.
    EXPECT_EQ(stored(open, "netfilled"), "000000010");
    i = 0;
    for (const char* column : {"gpse", "gpsn", "chugpe", "chugps", "gragpe", "gragps"})
        EXPECT_EQ(stored(open, column), coordinates[i++]) << column;
    // The unticked legs keep what was stored, and so does every other arrangement.
    EXPECT_EQ(stored(open, "netstkm1"), "100");
    EXPECT_EQ(stored(open, "netstkm6"), "120");
    EXPECT_EQ(stored(open, "tomorttime1"), "2024/5/1 8:0:0");
    EXPECT_EQ(stored(open, "netodobb1"), "55");
    EXPECT_EQ(stored(other, "netstkm5"), "7");

    // "Back to branch" takes the date of "Mortuary To Home"; a leg with its own date takes that.
    s.tracker.CheckBox485.setChecked(false);
    s.tracker.CheckBox480.setChecked(true);
    s.tracker.CheckBox481.setChecked(true);
    s.tracker.DateTimePicker8.setDate(QDate(2024, 5, 9));
    s.tracker.DateTimePicker10.setTime(QTime(9, 0));
    s.tracker.DateTimePicker12.setDate(QDate(2024, 5, 10));
    s.tracker.DateTimePicker14.setTime(QTime(16, 45, 30));
    s.tracker.Edit427.setText(QStringLiteral("3"));
    s.transportPage.Button217.click();
    s.tracker.Button218.click();
    // The 999 typed before the first Save stayed in its box while the panel was closed, and is
    // written now that its leg is ticked.
    EXPECT_EQ(stored(open, "netodobb1"), "999");
    EXPECT_EQ(stored(open, "branchtime1"), "2024/5/9 9:0:0");
    EXPECT_EQ(stored(open, "netstkm3"), "3");
    EXPECT_EQ(stored(open, "tohometime4"), "2024/5/10 16:45:30");
    // CheckBox480 and CheckBox481 set the third and fourth flags; the eighth falls back to 0 with
    // its tick.
    EXPECT_EQ(stored(open, "netfilled"), "001100000");
    EXPECT_EQ(stored(open, "netstkm5"), "20410");

    // Cancel writes nothing; without an open arrangement Save changes no row.
    s.tracker.CheckBox478.setChecked(true);
    s.transportPage.Button217.click();
    s.tracker.Button219.click();
    EXPECT_FALSE(s.tracker.Panel101.visible());
    EXPECT_EQ(stored(open, "netstkm1"), "100");
    // No row has this id, so Save has nothing to update, and the row count below shows that it
    // does not insert one either.
    s.holdArrangement(int(other + 100));
    s.transportPage.Button217.click();
    s.tracker.Button218.click();
    EXPECT_EQ(stored(open, "netstkm1"), "100");
    EXPECT_EQ(stored(other, "netstkm1"), "");
    EXPECT_EQ(rowCount(QStringLiteral("funeral")), 2);
}

TEST_F(TransportPanels, netstar_km_waits_for_a_stored_arrangement)
{
    s.holdNewArrangement();
    s.cremationPage.FunNext23Click();
    EXPECT_FALSE(s.transportPage.Button217.enabled());
    s.transportPage.Button217.click();
    EXPECT_FALSE(s.tracker.Panel101.visible());
}

TEST_F(TransportPanels, home_coordinates_outside_the_country_are_not_in_sa)
{
    const struct
    {
        const char* text;
        // Only the whole degrees count: 17 and 31.99 pass, 16.9 and 33.5 do not. The last number
        // is too large for a 32-bit integer and must still warn, and it leaves the warning showing
        // for the check after the loop.
        bool warned;
    } cases[] = {{"28.1", false}, {"33.5", true}, {"16.9", true}, {"17", false}, {"31.99", false}, {"999999999999", true}};
    s.transportPage.Button217.click();
    ASSERT_TRUE(s.tracker.Panel101.visible());
    for (auto [box, warning] :
         {std::pair{&s.tracker.Edit336, &s.tracker.Label1530}, {&s.tracker.Edit337, &s.transportPage.Label1531}}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(box->name().toStdString() + " " + c.text);
            box->type(QString::fromLatin1(c.text));
            EXPECT_EQ(warning->visible(), c.warned);
            if (c.warned) {
                EXPECT_EQ(warning->caption(), "Not in SA !");
                EXPECT_EQ(warning->fontColour(), ui::colour::Red);
            }
        }
        // No whole degrees in front: the warning stays as it was.
        ASSERT_TRUE(warning->visible());
        // The text " 28" would clear the warning if its blank were skipped, so it shows that the
        // digits must come first.
        for (const char* text : {"abc", "", " 28", "-26"}) {
            box->type(QString::fromLatin1(text));
            EXPECT_TRUE(warning->visible()) << text;
        }
    }
}

} // namespace
