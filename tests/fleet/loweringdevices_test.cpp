// The lowering device register against the real server: the list and its
// rows, adding with its refusals, editing every row of an id with the
// service dates moving on only when the date changes, removing, and two
// workstations saving one device at once.

#include "fleet/loweringdevices.h"
#include "support/atonce.h"
#include "fleetscreentest.h"

namespace loweringdevices {

const QDateTime Now(QDate(2024, 5, 20), QTime(10, 15, 0));
const QDate March(2024, 3, 4), April(2024, 4, 8);

class LoweringDevices : public testsupport::FleetScreenTest
{
protected:
    LoweringDevices()
        : FleetScreenTest(Now, {1, 23})
    {
    }

    fleet::LoweringDeviceScreen& d = form.get<fleet::LoweringDeviceScreen>(QStringLiteral("Lower"));

    qint64 device(const char* id, const char* branch, int uses, const data::Value& serviced = data::Value(March),
                  const data::Value& previous = data::null)
    {
        return insert("lowerdev", {{"devid", id}, {"branch", branch}, {"LastServ", uses}, {"servdate", serviced},
                                   {"Prevserv", previous}});
    }

    void open() { form.get<ui::MenuItem>(QStringLiteral("LoweringDevices1")).click(); }

    /** "New" and the boxes typed in, then "Save". */
    void add(const QString& id, const QString& branch, const QString& uses, const QDate& serviced = April)
    {
        d.Button5.click();
        d.NewDevId.setText(id);
        d.NewDevBr.setText(branch);
        d.NewDevServ.setText(uses);
        d.ServDate.setDate(serviced);
        d.NewLowerSave.click();
    }

    /** Each stored device: id, branch, uses, service date and previous service, in table order. */
    QStringList devices() { return all("SELECT devid, branch, LastServ, servdate, Prevserv FROM lowerdev ORDER BY tranid"); }

    /** Every data row of the list, empty ones too, cells joined by "|". */
    QStringList rows() const
    {
        QStringList out;
        for (int r = 1; r < d.LowerGrid.rowCount(); ++r)
            out << d.LowerGrid.rowCells(r).join(QLatin1Char('|'));
        return out;
    }

    static QStringList emptyRows(int n) { return QStringList(n, QStringLiteral("||||")); }
};

TEST_F(LoweringDevices, the_register_lists_every_device_in_table_order_in_never_fewer_than_six_rows)
{
    device("LD-1", "Korvash", 12, March, April);
    device("LD-2", "Dravell", 31, data::null);
    open();
    EXPECT_EQ(form.topPanel(), &d);
    EXPECT_EQ(d.LowerGrid.rowCells(0),
              (QStringList{"Device ID", "Branch", "Last Service", "Service Date", "Previous Service"}));
    EXPECT_EQ(rows(), QStringList({"LD-1|Korvash|12|04/03/2024|08/04/2024", "LD-2|Dravell|31||"}) + emptyRows(4));

    for (int i = 3; i <= 8; ++i)
        device(QStringLiteral("LD-%1").arg(i).toUtf8().constData(), "Saltrey", i);
    open();
    EXPECT_EQ(d.LowerGrid.rowCount(), 9);
    EXPECT_EQ(rows().last(), "LD-8|Saltrey|8|04/03/2024|");

    exec("DELETE FROM lowerdev");
    open();
    EXPECT_EQ(rows(), emptyRows(6));
}

TEST_F(LoweringDevices, an_incomplete_device_or_uses_that_are_no_whole_number_are_refused_in_red_and_write_nothing)
{
    open();
    const struct
    {
        const char *id, *branch, *uses, *message;
    } cases[] = {
        {"", "Korvash", "3", "All fields are required !"},
        {" ", "Korvash", "3", "All fields are required !"},
        {"LD-9", "", "3", "All fields are required !"},
        {"LD-9", "Korvash", "", "All fields are required !"},
        {"LD-9", "Korvash", "3a", "Uses After Last Service must be a whole number !"},
        {"LD-9", "Korvash", "-1", "Uses After Last Service must be a whole number !"},
        {"LD-9", "Korvash", "2.5", "Uses After Last Service must be a whole number !"},
    };
    for (const auto& c : cases) {
        add(QString::fromUtf8(c.id), QString::fromUtf8(c.branch), QString::fromUtf8(c.uses));
        EXPECT_TRUE(d.Label287.visible()) << c.id << "/" << c.branch << "/" << c.uses;
        EXPECT_EQ(d.Label287.caption(), QString::fromUtf8(c.message));
        EXPECT_EQ(d.Label287.fontColour(), ui::colour::Red);
        EXPECT_TRUE(d.NewLower.visible());
    }
    EXPECT_TRUE(devices().isEmpty());
    EXPECT_EQ(rows(), emptyRows(6));

    // "New" again shows an empty panel without the refusal.
    d.Button5.click();
    EXPECT_FALSE(d.Label287.visible());
    EXPECT_EQ(d.Label282.caption(), "New Lowering Device");
    EXPECT_TRUE(d.NewDevId.enabled());
    EXPECT_EQ(d.ServDate.date(), Now.date());
    EXPECT_TRUE(d.NewDevServ.text().isEmpty());
}

TEST_F(LoweringDevices, a_new_device_is_stored_and_listed_in_the_first_empty_of_six_rows_else_a_new_last_row)
{
    for (int i = 1; i <= 4; ++i)
        device(QStringLiteral("LD-%1").arg(i).toUtf8().constData(), "Korvash", i);
    open();
    add("LD-5", "Fenrock", " 7 ");
    EXPECT_FALSE(d.NewLower.visible());
    EXPECT_EQ(devices().last(), "LD-5|Fenrock|7|08/04/2024|");
    EXPECT_EQ(rows()[4], "LD-5|Fenrock|7|08/04/2024|");
    EXPECT_EQ(d.LowerGrid.rowCount(), 7);

    add("LD-6", "Workshop", "0");
    EXPECT_EQ(rows()[5], "LD-6|Workshop|0|08/04/2024|");
    add("LD-7", "Saltrey", "2");
    EXPECT_EQ(d.LowerGrid.rowCount(), 8);
    EXPECT_EQ(rows()[6], "LD-7|Saltrey|2|08/04/2024|");
}

TEST_F(LoweringDevices, saving_an_opened_device_moves_the_previous_service_on_only_when_the_date_changes)
{
    device("LD-1", "Korvash", 12, March, QDate(2023, 9, 1));
    open();
    d.LowerGrid.selectCell(2, 1);
    EXPECT_EQ(d.Label282.caption(), "Edit Lowering Device");
    EXPECT_FALSE(d.NewDevId.enabled());
    EXPECT_EQ(d.NewDevId.text(), "LD-1");
    EXPECT_EQ(d.NewDevBr.text(), "Korvash");
    EXPECT_EQ(d.NewDevServ.text(), "12");
    EXPECT_EQ(d.ServDate.date(), March);

    // The branch corrected, the date kept: the service before stays.
    d.NewDevBr.setText("Dravell");
    d.NewLowerSave.click();
    EXPECT_FALSE(d.NewLower.visible());
    EXPECT_EQ(devices(), QStringList{"LD-1|Dravell|12|04/03/2024|01/09/2023"});
    EXPECT_EQ(rows()[0], "LD-1|Dravell|12|04/03/2024|01/09/2023");

    // Serviced again: the count starts over and the last service becomes the previous one.
    d.LowerGrid.selectCell(0, 1);
    d.NewDevServ.setText("0");
    d.ServDate.setDate(April);
    d.NewLowerSave.click();
    EXPECT_EQ(devices(), QStringList{"LD-1|Dravell|0|08/04/2024|04/03/2024"});
    EXPECT_EQ(rows()[0], "LD-1|Dravell|0|08/04/2024|04/03/2024");

    // An edit with a count that is no number is refused like a new device.
    d.LowerGrid.selectCell(0, 1);
    d.NewDevServ.setText("3a");
    d.NewLowerSave.click();
    EXPECT_TRUE(d.Label287.visible());
    EXPECT_EQ(devices(), QStringList{"LD-1|Dravell|0|08/04/2024|04/03/2024"});
}

TEST_F(LoweringDevices, an_empty_row_opens_nothing_and_a_device_removed_meanwhile_only_closes_the_panel)
{
    device("LD-1", "Korvash", 12);
    open();
    d.LowerGrid.selectCell(0, 2);
    EXPECT_FALSE(d.NewLower.visible());

    d.LowerGrid.selectCell(0, 1);
    exec("DELETE FROM lowerdev");
    d.NewDevServ.setText("4");
    d.NewLowerSave.click();
    EXPECT_FALSE(d.NewLower.visible());
    EXPECT_TRUE(devices().isEmpty());
    EXPECT_EQ(rows()[0], "LD-1|Korvash|12|04/03/2024|");
}

TEST_F(LoweringDevices, an_id_already_there_gets_a_second_row_and_an_edit_updates_both)
{
    device("LD-1", "Korvash", 12, March);
    open();
    add("LD-1", "Saltrey", "5", April);
    EXPECT_EQ(devices(), (QStringList{"LD-1|Korvash|12|04/03/2024|", "LD-1|Saltrey|5|08/04/2024|"}));

    d.LowerGrid.selectCell(0, 2);
    EXPECT_EQ(d.ServDate.date(), March); // the first row's date
    d.NewDevServ.setText("1");
    d.ServDate.setDate(April);
    d.NewLowerSave.click();
    // Each row keeps its own service before: the second already had this date.
    EXPECT_EQ(devices(), (QStringList{"LD-1|Saltrey|1|08/04/2024|04/03/2024", "LD-1|Saltrey|1|08/04/2024|"}));
    EXPECT_EQ(rows().mid(0, 2), (QStringList{"LD-1|Saltrey|1|08/04/2024|04/03/2024", "LD-1|Saltrey|1|08/04/2024|"}));
}

TEST_F(LoweringDevices, remove_needs_i_am_sure_and_a_known_id_and_takes_out_the_last_row_of_the_id)
{
    device("LD-1", "Korvash", 1);
    open();
    d.DelDev.click();
    EXPECT_TRUE(d.RemDev.visible());
    EXPECT_EQ(d.SelDevRem.items(), (QStringList{"LD-1", "", "", "", "", ""}));
    EXPECT_FALSE(d.SureDelDev.checked());

    d.SelDevRem.setText("LD-1");
    d.DelDevYes.click(); // not sure
    d.SureDelDev.setChecked(true);
    d.SelDevRem.setText("LD-9");
    d.DelDevYes.click(); // unknown
    EXPECT_EQ(devices().size(), 1);
    EXPECT_TRUE(d.RemDev.visible());

    d.SelDevRem.setText("LD-1");
    d.DelDevYes.click();
    EXPECT_TRUE(devices().isEmpty());
    EXPECT_FALSE(d.RemDev.visible());
    EXPECT_FALSE(d.SureDelDev.checked());
    EXPECT_EQ(rows(), emptyRows(6));

    // Of seven devices the one removed leaves its row; the rows below move up.
    for (int i = 1; i <= 7; ++i)
        device(QStringLiteral("LD-%1").arg(i).toUtf8().constData(), "Korvash", i);
    open();
    d.DelDev.click();
    d.SelDevRem.setText("LD-3");
    d.SureDelDev.setChecked(true);
    d.DelDevYes.click();
    EXPECT_EQ(d.LowerGrid.rowCount(), 7);
    EXPECT_EQ(rows()[2], "LD-4|Korvash|4|04/03/2024|");
    EXPECT_EQ(rows()[5], "LD-7|Korvash|7|04/03/2024|");
}

TEST_F(LoweringDevices, two_workstations_saving_one_device_with_a_new_date_keep_the_service_before)
{
    device("LD-1", "Korvash", 12, March, QDate(2023, 9, 1));
    const int updated = testsupport::CountAtOnce(params(), 2, [](data::Connection& db, int i) {
        const fleet::LoweringDevice serviced{QStringLiteral("LD-1"), QStringLiteral("Korvash"), i, April};
        return fleet::UpdateLoweringDevice(db, serviced);
    });
    EXPECT_EQ(updated, 2);
    // Whichever saved second found the new date already there: the service before is still March.
    const QStringList stored = devices();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(stored[0].endsWith("|08/04/2024|04/03/2024")) << stored[0].toStdString();
}

} // namespace loweringdevices
