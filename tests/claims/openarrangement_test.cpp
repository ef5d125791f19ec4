// Opening a stored arrangement from the list and the body register: a save
// straight after the opening writes the row back as it was, the size box's
// defaults give way to the stored items, the cancelled authorisation, the
// boxes by funeral type, the stock coffins offered, the authorisation box
// of a cash funeral on credit, the tracker and workshop panels, and which
// caller may open a row without a deceased.

#include "funerals/arrangementcolumns.h"
#include "funerals/vlmwizard.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using funerals::ColumnForm;
using Row = std::map<QString, QString>;

// Tests put rows into the funeral table with storedArrangement() and open them by openFromList(),
// the way an operator would. stored() and shown() then take a picture of the row and of the
// controls, both driven by the same column map, so a column added to the map is compared without a
// change here.
class OpenArrangement : public funeraltest::VlmWizard
{
protected:
    void SetUp() override
    {
        VlmWizard::SetUp();
        if (HasFatalFailure())
            return;
        form.edition = shell::Edition::Dorsql6;
        // The clock stands still, so dates the pages fill in by themselves are the same in every
        // run and between two saves.
        desktop.fakeClock().set(QDateTime(QDate(2024, 5, 8), QTime(8, 0)));
        insert("branch", {{"branchname", "Korvash"}, {"mortno", "120"}, {"funinv", "00417"}});
        // The list is opened before any test writes into its grid, since openFromList() relies on
        // the grid being up.
        s.ViewArrangements1Click();
    }

    /** The operator selects the arrangement in the list's first row. */
    void openFromList(qint64 key, const QString& deceased = QStringLiteral("Thandi Mokoena"))
    {
        // The grid is written by hand and not read from the table: column 0 holds the deceased and
        // column 7 the key. Choosing the cell runs the opening, which goes by these two cells, so
        // the key must be that of an existing row.
        s.list.FunGrid.setCell(0, 1, deceased);
        s.list.FunGrid.setCell(7, 1, QString::number(key));
        s.list.FunGrid.selectCell(7, 1);
    }

    /** Every column of the row as text. */
    Row stored(qint64 key)
    {
        data::Query q(db(), QStringLiteral("SELECT * FROM funeral WHERE tranid = :k"));
        q.bind("k", key).open();
        // A fatal assertion cannot be used in a function that returns a value, so a missing row is
        // reported and the function goes on.
        EXPECT_FALSE(q.eof());
        Row out;
        for (const funerals::FuneralColumn& c : funerals::funeralColumns())
            out[QString::fromLatin1(c.column)] = q.field(QString::fromLatin1(c.column)).asString();
        return out;
    }

    /** What every control of the column map shows. */
    Row shown()
    {
        Row out;
        for (const funerals::FuneralColumn& c : funerals::funeralColumns()) {
            // One column may be spread over several controls, and one control may serve several
            // columns. The result is therefore kept by control name, not by column.
            for (const QString& name : c.controlNames()) {
                ui::Control* control = form.findControl(name);
                QString v;
                // The casts pick out the kind of control in turn. A control of another kind, or a
                // name that is not found, leaves the text empty, so such an entry compares equal
                // without having been checked.
                if (auto* e = dynamic_cast<ui::Edit*>(control))
                    v = e->text();
                else if (auto* l = dynamic_cast<ui::ComboBox*>(control))
                    v = l->text();
                else if (auto* m = dynamic_cast<ui::Memo*>(control))
                    v = m->text();
                else if (auto* b = dynamic_cast<ui::Label*>(control))
                    v = b->caption();
                else if (auto* k = dynamic_cast<ui::CheckBox*>(control))
                    v = k->checked() ? "ticked" : "";
                else if (auto* p = dynamic_cast<ui::DateTimePicker*>(control))
                    v = p->dateTime().toString(Qt::ISODate);
                out[name] = v;
            }
        }
        return out;
    }

    /** A stored arrangement of Korvash with these columns besides the deceased. */
    qint64 storedArrangement(std::initializer_list<testsupport::Cell> cells)
    {
        // The same identity number is used each time, so two calls in one test give two
        // arrangements of one deceased. The extra cells are written afterwards and may replace
        // these defaults.
        const qint64 key = insert("funeral", {{"DecName", "Thandi Mokoena"}, {"DecId", "6501015800081"},
                                              {"Branch", "Korvash"}, {"LidNo", "00001234"}});
        update("funeral", key, cells);
        return key;
    }
};

// The test saves a filled arrangement, opens it, walks the pages and saves again, then compares
// the two rows. Because the controls hold different values, two columns that are swapped when
// loading or saving show up, which equal or empty values would hide.
TEST_F(OpenArrangement, saved_again_unchanged_writes_every_column_as_it_was)
{
    // A new cremation through the wizard, every control of the column map given its own value.
    insert("stock", {{"stockcode", "CF001"}, {"description", "Oak Casket"}, {"branch", "Korvash"}});
    s.Arrangements1Click();
    // Showing the transport page directly skips page 1. The pages are walked once here, before the
    // values are written, so what they fill in on entry cannot replace the numbered values on this
    // first walk.
    s.transportPage.Panel19.show();
    s.pageOne.FunTipe.setText(QStringLiteral("Cash Funeral"));
    s.pageOne.FunName.setText(QStringLiteral("Thandi Mokoena"));
    s.pageOne.FunId.setText(QStringLiteral("6501015800081"));
    s.pageOne.PolTipe.setText(QStringLiteral("Economy"));
    s.pageTwo.Coffin.setText(QStringLiteral("Oak Casket"));
    s.transportPage.nextpag2.click();
    s.pageTwo.NextP2.click();
    ASSERT_EQ(front(), "FunArrP3");
    // Boxes are ticked by hand because the loop below writes edits, lists, memos, labels and date
    // pickers but has no branch for check boxes.
    s.pageOne.CheckBox2.setChecked(true);
    s.pageOne.CheckBox47.setChecked(true);
    s.transportPage.CheckBox280.setChecked(true);
    s.pageThree.CheckBox371.setChecked(true);
    s.pageOne.ComboBox34.setText(QStringLiteral("Cremation"));
    // The loop leaves these columns alone. Several have to hold a meaningful text that the test
    // sets itself, such as the coffin or the name of the deceased, where a number like 1005 would
    // send the wizard another way.
    static const QStringList own = {"Branch", "MortNo", "Invoice", "lowerfin", "user", "datedone", "cremate",
                                    "package", "membpack", "FunType", "MemType", "Coffin", "actcof", "DecName",
                                    "DecId", "CofSize", "quote", "subtrip", "sleepo", "ProgType", "LidNo", "cofupname"};
    // The counter makes the values differ and rises for each name, even one that is skipped. At 5
    // an edit gets "1005"; at 30 a picker gets 3 June at 06:30:07, since 30 % 28 is 2 and 30 % 24
    // is 6. The day stays between 1 and 28, so the date is valid.
    int n = 0;
    std::map<QString, bool> done;
    for (const funerals::FuneralColumn& c : funerals::funeralColumns()) {
        if (c.form == ColumnForm::Other || own.contains(QString::fromLatin1(c.column)))
            continue;
        for (const QString& name : c.controlNames()) {
            ++n;
            ui::Control* control = form.findControl(name);
            // Pickers come before the test for controls already done, so one that serves several
            // columns is set again and keeps the last value. Other controls keep their first.
            if (auto* picker = dynamic_cast<ui::DateTimePicker*>(control))
                picker->setDateTime(QDateTime(QDate(2024, 6, 1 + n % 28), QTime(n % 24, n % 60, 7)));
            else if (done[name])
                continue;
            else if (auto* edit = dynamic_cast<ui::Edit*>(control))
                edit->setText(QString::number(1000 + n));
            else if (auto* list = dynamic_cast<ui::ComboBox*>(control)) {
                // The text is added to the entries before it is set, so the box also has it to
                // choose from.
                list->addItem(QString::number(1000 + n));
                list->setText(QString::number(1000 + n));
            } else if (auto* memo = dynamic_cast<ui::Memo*>(control))
                memo->setLines({QStringLiteral("line %1").arg(n), QStringLiteral("and more")});
            else if (auto* label = dynamic_cast<ui::Label*>(control))
                label->setCaption(QStringLiteral("Total      R %1.25").arg(1000 + n));
            done[name] = true;
        }
    }
    // These values are set after the loop, which would otherwise be free to write numbers over
    // them. The coffin has to be the one that was put in stock at the start.
    s.pageOne.FunLidno.setText(QStringLiteral("00001234"));
    s.pageThree.ComboBox105.setText(QStringLiteral("Oak Casket"));
    s.pageTwo.ComboBox189.setItems({QStringLiteral("Oak Casket")});
    s.pageTwo.ComboBox189.setItemIndex(0);
    // The row is found by whatever the box holds at this point, so it can be inserted only once
    // the loop has finished.
    insert("lowerdev", {{"devid", s.pageTwo.LowerDev.text()}, {"LastServ", 3}});
    // The pages' own figures (mortuary days, transport amount, invoice totals) worked out as the operator
    // goes on; page 1's Next hid the member's upgrades of a cash funeral.
    for (ui::Control* c : s.upgradeBlock())
        c->hide();
    // This second walk lets the pages work out their figures from the numbered values before the
    // first save. Otherwise those figures would be worked out only after the opening, and the two
    // rows would differ for that reason alone.
    s.transportPage.nextpag2.click();
    s.pageTwo.NextP2.click();
    ASSERT_EQ(front(), "FunArrP3");
    s.pageThree.SaveFunArr.click();
    ASSERT_EQ(rowCount("funeral"), 1);
    data::Query k(db(), QStringLiteral("SELECT MAX(tranid) AS k FROM funeral"));
    // The highest key is the saved row without doubt, because the count has just shown that there
    // is only one.
    k.open();
    const qint64 key = k.field("k").asInt64();
    Row first = stored(key);
    // Only the save of an opened arrangement marks it for the workshop's mail.
    first["mailagain"] = "Y";

    openFromList(key);
    EXPECT_EQ(front(), "FunArr");
    EXPECT_EQ(s.openArrangement(), key);
    EXPECT_FALSE(s.newArrangement());
    // The picture is taken before any page is turned, as going on may work out figures again. It
    // is compared with the second opening, which is also read straight away.
    const Row onScreen = shown();
    // On through the pages to "Save >>".
    s.pageOne.NextP1.click();
    ASSERT_EQ(front(), "Panel23") << "a cremation";
    s.cremationPage.FunNext23.click();
    ASSERT_EQ(front(), "Panel19");
    s.transportPage.nextpag2.click();
    ASSERT_EQ(front(), "FunArrP2");
    s.pageTwo.NextP2.click();
    ASSERT_EQ(front(), "FunArrP3");
    s.pageThree.SaveFunArr.click();
    const Row again = stored(key);
    // Columns are compared one by one and named in the message, so a failure points to the column.
    // Both rows come from the same map, so the lookup finds each name.
    for (const auto& [column, value] : first)
        EXPECT_EQ(again.at(column).toStdString(), value.toStdString()) << column.toStdString();

    // Opened once more, the same on every control.
    openFromList(key);
    const Row twice = shown();
    for (const auto& [name, value] : onScreen)
        EXPECT_EQ(twice.at(name).toStdString(), value.toStdString()) << name.toStdString();
}

// Ticking a size box brings in the defaults for that size, so the stored items must be written
// after the tick. Size 3 ticks CheckBox3 and size 0 ticks none of the five.
TEST_F(OpenArrangement, the_size_box_defaults_give_way_to_the_stored_items)
{
    insert("lededata", {{"lidno", "00001234"}, {"betmet", "3"}});
    const qint64 none = storedArrangement({{"CofSize", "0"}, {"MemType", "Economy"}});
    const qint64 teen = storedArrangement({{"CofSize", "3"}, {"MemType", "Economy"}, {"Coffin", "Stored coffin"},
                                           {"CofCost", "4321.00"}, {"TentChairCost", "77"}, {"VehCost", "555"},
                                           {"AdminCost", ""}, {"GroceryCost", "12"}});
    (void)none;
    // Text left in the box shows whether an opening clears it: the first row has no coffin, so the
    // box must end up empty and not keep "as before".
    s.pageTwo.Coffin.setText(QStringLiteral("as before"));
    openFromList(none);
    for (ui::CheckBox* b :
         {&s.pageOne.CheckBox1, &s.pageOne.CheckBox2, &s.pageOne.CheckBox3, &s.pageOne.CheckBox4, &s.pageOne.CheckBox5})
        EXPECT_FALSE(b->checked()) << b->name().toStdString();
    EXPECT_EQ(s.pageTwo.Coffin.text(), "");

    openFromList(teen);
    EXPECT_TRUE(s.pageOne.CheckBox3.checked());
    EXPECT_FALSE(s.pageOne.CheckBox1.checked());
    EXPECT_EQ(s.pageTwo.Coffin.text(), "Stored coffin");
    // The stored cost goes to three boxes, the one on view and two that keep the old amount, and
    // all of them must hold it rather than the default for the size.
    EXPECT_EQ(s.pageTwo.CoffinAm.text(), "4321.00");
    EXPECT_EQ(s.pageTwo.OldCoffinam.text(), "4321.00");
    EXPECT_EQ(s.pageTwo.oldcoffinam2.text(), "4321.00");
    EXPECT_EQ(s.pageTwo.TentAm.text(), "77");
    // An empty amount in the row is a stored value as well. It must leave the box empty and not
    // let a default stand.
    EXPECT_EQ(s.pageTwo.AdminAm.text(), "");
    EXPECT_EQ(s.pageTwo.GrocMonAm.text(), "12");
    EXPECT_EQ(s.transportPage.VehCost.text(), "555");
}

// Both rows belong to the same deceased. Opening the cancelled one looks for another arrangement
// of that person whose authorisation is in force and names its number, 654321, while the page
// still shows the row's own number, 111111.
TEST_F(OpenArrangement, a_cancelled_authorisation_names_the_deceaseds_one_in_force)
{
    const qint64 cancelled = storedArrangement({{"authno", "111111"}, {"authcan", "Y"}, {"authcanwho", "Bea"},
                                                {"authcanwhen", "2024/5/8 10:15:00"}, {"authcanres", "Wrong plan"}});
    const qint64 other = storedArrangement({{"authno", "654321"}});
    openFromList(cancelled);
    EXPECT_EQ(s.pageOne.Label2066.caption(), "This auth cancelled. Please see auth : 654321");
    EXPECT_EQ(s.authCancel.Memo16.text(), "Wrong plan");
    // The time is stored as text without leading zeros, "2024/5/8 10:15:00", and shown as day,
    // month and year with two digits each.
    EXPECT_EQ(s.authCancel.Label2065.caption(), "Bea 08/05/2024 10:15:00");
    EXPECT_EQ(s.pageThree.AuthNo.text(), "111111");
    EXPECT_EQ(s.pageThree.Label1650.caption(), "111111");

    // The one in force shows nothing of it; without one the notice names none.
    openFromList(other);
    EXPECT_EQ(s.pageOne.Label2066.caption(), "");
    EXPECT_EQ(s.authCancel.Memo16.text(), "");
    EXPECT_EQ(s.authCancel.Label2065.caption(), "");
    // With the other row gone there is no number to name. The notice still appears, so that the
    // cancellation is not overlooked, and ends after the colon.
    exec(QStringLiteral("DELETE FROM funeral WHERE tranid = %1").arg(other));
    openFromList(cancelled);
    EXPECT_EQ(s.pageOne.Label2066.caption(), "This auth cancelled. Please see auth : ");
}

// The rows are opened one after the other on the same screen, so each opening must both show its
// own controls and hide those of the row before. The policy row has a package too, which shows
// that the funeral type decides and not the stored package.
TEST_F(OpenArrangement, the_funeral_type_shows_the_upgrades_or_the_package)
{
    const qint64 policy = storedArrangement({{"FunType", "VLM Policy"}, {"package", "Family Package"}});
    const qint64 cash = storedArrangement(
        {{"FunType", "Cash Funeral"}, {"package", "Family Package"}, {"membpack", "00012345"}, {"puplow", "Y"}});
    // It has no puplow, so after the cash row with "Y" CheckBox541 must be unticked again. The
    // dash is shown as it is stored.
    const qint64 none = storedArrangement({{"FunType", "Cash Funeral"}, {"package", "-"}});

    openFromList(policy);
    for (ui::Control* c : s.upgradeBlock())
        EXPECT_TRUE(c->visible()) << c->name().toStdString();
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&s.pageOne.Label2617, &s.pageOne.ComboBox259, &s.pageOne.Label2618,
                                             &s.pageOne.Edit755, &s.pageThree.CheckBox541, &s.pageThree.CheckBox542})
        EXPECT_FALSE(c->visible()) << c->name().toStdString();

    openFromList(cash);
    for (ui::Control* c : s.upgradeBlock())
        EXPECT_FALSE(c->visible()) << c->name().toStdString();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&s.pageOne.Label2617, &s.pageOne.ComboBox259,
                                                              &s.pageOne.Label2618, &s.pageOne.Edit755})
        EXPECT_TRUE(c->visible()) << c->name().toStdString();
    EXPECT_EQ(s.pageOne.ComboBox259.text(), "Family Package");
    EXPECT_EQ(s.pageOne.Edit755.text(), "00012345");
    EXPECT_TRUE(s.pageThree.CheckBox541.checked());
    EXPECT_TRUE(s.pageTwo.ComboBox189.visible()) << "a package keeps its coffin";
    EXPECT_FALSE(s.pageTwo.Coffin.enabled());

    openFromList(none);
    EXPECT_EQ(s.pageOne.ComboBox259.text(), "-");
    EXPECT_FALSE(s.pageThree.CheckBox541.checked());
}

// Only coffins of the arrangement's branch are offered, in the order of their stock codes.
// "Painted Coffin - 2ft" lies in another branch and SH01 is not offered in any case. Letter case
// does not count, and the size at the end does not narrow the choice: a 3FT coffin also brings up
// the 6ft one.
TEST_F(OpenArrangement, offers_the_stock_coffins_by_the_coffins_first_characters_and_its_type)
{
    // Only the first entry names std::tuple. The loop needs it to deduce the type of the list, and
    // the plain braces after it are converted to that type.
    for (auto [code, description, branch] :
         {std::tuple{"CF01", "Painted Coffin - 6ft", "Korvash"}, {"CF02", "Painted Coffin - 3ft", "Korvash"},
          {"CF03", "Scall - 3ft - Pine - Light Stain - Shell", "Korvash"}, {"CF04", "Oak Casket", "Korvash"},
          {"CF05", "Painted Coffin - 2ft", "Dravell"}, {"SH01", "Painted Cofferdam", "Korvash"},
          {"CF06", "Pine_Box large", "Korvash"}, {"CF07", "PineXBox", "Korvash"}})
        insert("stock", {{"stockcode", code}, {"description", description}, {"branch", branch}});
    const struct
    {
        const char *coffin, *actcof;
        // A stored coffin that is not in stock is added at the end, so opening does not lose it,
        // while "Oak Casket" is in stock and appears once. "Pine_Box" does not bring up
        // "PineXBox", so the underscore must be matched as itself and not as a wildcard of a LIKE
        // search.
        QStringList offered;
    } cases[] = {
        {"painted coffin - 3FT", "Scall - 3ft - White - Light Stain - Shell",
         {"Painted Coffin - 6ft", "Painted Coffin - 3ft", "Scall - 3ft - Pine - Light Stain - Shell",
          "Scall - 3ft - White - Light Stain - Shell"}},
        {"Pine_Box", "", {"Pine_Box large"}},
        {"Oak", "Oak Casket",
         {"Painted Coffin - 6ft", "Painted Coffin - 3ft", "Scall - 3ft - Pine - Light Stain - Shell", "Oak Casket",
          "Pine_Box large", "PineXBox"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coffin);
        const qint64 key = storedArrangement({{"Coffin", c.coffin}, {"actcof", c.actcof}});
        openFromList(key);
        EXPECT_EQ(s.pageTwo.ComboBox189.items(), c.offered);
        EXPECT_EQ(s.pageTwo.ComboBox189.text(), c.actcof);
    }
}

// Three things close the authorisation box together: a cash funeral, credit, and no finance
// number. Change any one, such as by giving "FA-1", and it opens. The type and the credit are
// compared without regard to case. Without right 25 the box stays closed even for a funeral paid
// in cash.
TEST_F(OpenArrangement, a_cash_funeral_on_credit_waits_for_finance_before_authorisation)
{
    const struct
    {
        const char *type, *credit, *finauth;
        bool right25, enabled;
    } cases[] = {
        {"Cash Funeral", "Credit", "", true, false},  {"CASH FUNERAL", "CREDIT", "", true, false},
        {"Cash Funeral", "Credit", "FA-1", true, true}, {"Cash Funeral", "Cash", "", true, true},
        {"VLM Policy", "Credit", "", true, true},     {"Cash Funeral", "Cash", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.credit + " " + c.finauth);
        // Right 25 is the character at index 24. It is written in every round, so the case without
        // the right cannot carry over into another.
        form.login.SecureString[24] = QLatin1Char(c.right25 ? '1' : '0');
        openFromList(storedArrangement({{"FunType", c.type}, {"credit", c.credit}, {"finauth", c.finauth}}));
        EXPECT_EQ(s.pageThree.AuthNo.enabled(), c.enabled);
    }
}

// The characters of netfilled tick boxes in turn: "101" ticks 478 and 480, leaves 479 empty, and
// the three boxes after them stay off because the text has ended.
TEST_F(OpenArrangement, fills_the_tracker_and_workshop_panels_from_the_row)
{
    const qint64 key = storedArrangement({{"netfilled", "101"},         {"netstkm1", "120"},
                                          {"tomorttime1", "2024/5/3 9:15:00"}, {"tomorttime2", "2024/5/3 9:55:00"},
                                          {"bookackuser", "Workshop Sam"}, {"bookackdate", "2024/5/4 11:30:00"},
                                          {"ltaauth", "LTA-9"},        {"bnveh", "V12"},
                                          {"transveh1", "CA 1"},       {"subtrip", "1"}});
    // The row has nothing for this box, so the old "35" has to be gone after the opening and not
    // pass for a figure of this arrangement.
    s.transfers.Edit567.setText(QStringLiteral("35"));
    openFromList(key);
    EXPECT_TRUE(s.tracker.CheckBox478.checked());
    EXPECT_FALSE(s.tracker.CheckBox479.checked());
    EXPECT_TRUE(s.tracker.CheckBox480.checked());
    for (ui::CheckBox* b : {&s.tracker.CheckBox481, &s.tracker.CheckBox485, &s.tracker.CheckBox486})
        EXPECT_FALSE(b->checked());
    EXPECT_EQ(s.tracker.Edit425.text(), "120");
    // The date and the time of one stored moment go to separate pickers: 3 May to one and 9:15 to
    // the other.
    EXPECT_EQ(s.tracker.DateTimePicker4.date(), QDate(2024, 5, 3));
    EXPECT_EQ(s.tracker.DateTimePicker5.time(), QTime(9, 15));
    EXPECT_EQ(s.tracker.DateTimePicker7.time(), QTime(9, 55));
    EXPECT_EQ(s.workshop.Label1998.caption(), "Workshop Sam 04/05/2024 11:30:00");
    EXPECT_TRUE(s.workshop.CheckBox465.checked());
    EXPECT_EQ(s.workshop.Edit639.text(), "LTA-9");
    // A stored LTA number disables this button. The second row has no number, and there the button
    // has to be enabled again.
    EXPECT_FALSE(s.workshop.Button437.enabled());
    EXPECT_TRUE(s.workshop.Button375.enabled());
    EXPECT_EQ(s.workshop.Edit549.text(), "V12");
    EXPECT_EQ(s.transfers.ComboBox163.text(), "CA 1");
    EXPECT_EQ(s.transfers.Edit567.text(), "");
    EXPECT_TRUE(s.transportPage.CheckBox280.checked());
    EXPECT_FALSE(s.workshop.Panel140.visible());
    EXPECT_TRUE(s.pageThree.Button353.visible());
    EXPECT_TRUE(s.list.FunGrid.enabled());

    // Nothing of it stays for an arrangement without.
    openFromList(storedArrangement({{"bookackuser", "Bea"}}));
    EXPECT_FALSE(s.tracker.CheckBox478.checked());
    EXPECT_FALSE(s.workshop.CheckBox465.checked());
    EXPECT_EQ(s.workshop.Label1998.caption(), "Bea");
    EXPECT_TRUE(s.workshop.Button437.enabled());
    EXPECT_FALSE(s.transportPage.CheckBox280.checked());
}

// A leg has one date, that of its start column, and the end column gives only a time. MortToHome
// starts on 10 May and its end is stored under 9 May: the picker must show the 10th. Taking the
// date from whichever column is read last would move the leg.
TEST_F(OpenArrangement, each_leg_takes_its_date_from_its_own_column_and_its_end_time_only)
{
    // End times on other days, or none at all, as rows written elsewhere hold them.
    const qint64 key = storedArrangement({{"MortToHome", "2024/5/10 08:00:00"},
                                          {"morttohomeend", "2024/5/9 16:30:00"},
                                          {"HomeToChurch", "2024/5/11 07:00:00"},
                                          {"tttimes2", "2024/5/1 09:45:00"},
                                          {"ChurchToGrave", "2024/5/11 10:00:00"},
                                          {"bodtrandt1", "2024/5/7"},
                                          {"bodtrandt2", "2024/5/2 12:00:00"},
                                          {"bodtrandt3", "2024/5/2 14:00:00"},
                                          {"branchtime1", "2024/5/4 06:00:00"},
                                          {"branchtime2", "2024/5/4 06:40:00"},
                                          {"tohometime1", "2024/5/10 08:05:00"},
                                          {"tohometime2", "2024/5/10 08:50:00"}});
    openFromList(key);
    EXPECT_EQ(s.transportPage.MortToHome.date(), QDate(2024, 5, 10));
    EXPECT_EQ(s.transportPage.T2.time(), QTime(8, 0));
    EXPECT_EQ(s.transportPage.HomeToChurch.date(), QDate(2024, 5, 11));
    EXPECT_EQ(s.transportPage.DateTimePicker2.time(), QTime(9, 45));
    EXPECT_EQ(s.transportPage.ChurchToGrave.date(), QDate(2024, 5, 11)) << "no end time stored: the leg keeps its date";
    EXPECT_EQ(s.transportPage.T5.time(), QTime(10, 0));
    EXPECT_EQ(s.transportPage.dt51.date(), QDate(2024, 5, 7));
    EXPECT_EQ(s.transportPage.dt52.time(), QTime(12, 0));
    EXPECT_EQ(s.transportPage.dt54.time(), QTime(14, 0));
    // The branch times come first: the shared picker keeps the Mortuary To Home times' date.
    EXPECT_EQ(s.tracker.DateTimePicker8.date(), QDate(2024, 5, 10));
    EXPECT_EQ(s.tracker.DateTimePicker10.time(), QTime(6, 0));
    EXPECT_EQ(s.tracker.DateTimePicker11.time(), QTime(6, 40));
    EXPECT_EQ(s.tracker.DateTimePicker9.time(), QTime(8, 5));
    EXPECT_EQ(s.tracker.DateTimePicker6.time(), QTime(8, 50));
}

// The decision rests on the name cell of the grid and not on the row, which does hold a deceased
// here. With an empty cell the list refuses to open and leaves the form and the open key alone,
// while the body register may open the same row.
TEST_F(OpenArrangement, a_row_without_deceased_opens_only_for_the_body_register)
{
    const qint64 key = storedArrangement({{"ReportName", "Sipho"}});
    openFromList(key, QString());
    EXPECT_EQ(s.pageOne.ReportName.text(), "");
    EXPECT_NE(s.openArrangement(), key);
    EXPECT_TRUE(s.list.FunGrid.enabled());

    s.list.FunGrid.setCell(0, 1, QString());
    s.list.FunGrid.setCell(7, 1, QString::number(key));
    // The method is called directly because choosing a cell in the grid counts as a call from the
    // list, and only this argument tells the two callers apart.
    s.FunGridSelectCell(7, 1, funerals::ArrangementsScreen::Caller::BodyRegister);
    EXPECT_EQ(s.pageOne.ReportName.text(), "Sipho");
    EXPECT_EQ(s.openArrangement(), key);
    EXPECT_EQ(front(), "FunArr");
}

} // namespace

// The claim overview's "Funeral Arrangements": the deceased's arrangement by identity number.
#include "claims/claimoverviewscreen.h"
#include "claims/claimscreens.h"
#include "shell/tform1.h"

namespace {

// The helpers for stored arrangements are reused, but the opening starts from the claim overview,
// which knows the deceased's identity number and not the key of the arrangement.
class ArrangementOfClaim : public OpenArrangement
{
protected:
    claims::ClaimOverviewScreen& over() { return form.claimScreens->ClaimOver; }

    void clickFuneral(const QString& decid)
    {
        over().ClaimOver.show();
        // The click takes the identity number from this caption, so it has to be set first.
        over().Label3010.setCaption(decid);
        over().Label2986.click();
    }
};

// Two arrangements share the identity number, and the one with the lower key is opened. A third,
// of someone else, is open beforehand, so the test sees whether the open key really moves. If it
// did not, the later save would write over that other row.
TEST_F(ArrangementOfClaim, opens_the_deceaseds_first_arrangement_as_the_open_one)
{
    insert("users", {{"Name", "Sam Driver"}, {"LidNo", "1"}, {"traini", "01"}});
    // The two lists get their entries by hand so that the stored driver and coffin item have
    // something to match. "U-100" is the first entry, hence index 0 further down.
    s.pageThree.ComboBox151.setItems({QString(), QStringLiteral("Sam Driver")});
    s.pageThree.ComboBox236.setItems({QStringLiteral("U-100"), QStringLiteral("U-200")});
    // Some values are stored unevenly on purpose: "14:0:00" has a one-digit minute and "16:30" has
    // no seconds, and both must still be read as times. The charge of 77.00 stands beside
    // kilometre readings of 10 and 20, so working it out again could show.
    const qint64 first = storedArrangement({{"fundrv", "Sam Driver"}, {"cofitem", "U-100"}, {"Arrange", "first"},
                                            {"FunType", "Cash Funeral"}, {"package", "Family Package"},
                                            {"membpack", "00012345"}, {"bodtrandt3", "2024/5/9 14:0:00"},
                                            {"morttohomeend", "2024/5/9 16:30"}, {"tttimes1", "2024/5/9 9:0:00"},
                                            {"toGraEst", "Edit188"}, {"KmInCost", "77.00"}, {"KmIn1", "10"},
                                            {"KmIn2", "20"}});
    const qint64 second = storedArrangement({{"Arrange", "second"}});
    // Another arrangement opened before from the list.
    const qint64 listed = insert("funeral", {{"DecName", "Other"}, {"DecId", "7001015800088"}, {"Arrange", "listed"}});
    openFromList(listed, QStringLiteral("Other"));
    s.transfers.Edit578.setText(QStringLiteral("12"));
    // The row holds the text "Edit188" for this box, which is its own name and not an estimate.
    // The opening has to skip it, so the text set here must remain.
    s.transportPage.Edit188.setText(QStringLiteral("as before"));

    clickFuneral(QStringLiteral("6501015800081"));
    EXPECT_EQ(s.openArrangement(), first);
    EXPECT_FALSE(s.newArrangement());
    EXPECT_EQ(front(), "FunArr");
    EXPECT_TRUE(s.ViewArrange.visible());
    EXPECT_EQ(form.topPanel(), &s.ViewArrange);
    EXPECT_EQ(s.pageThree.Arrange.text(), "first");
    EXPECT_EQ(s.pageThree.ComboBox151.text(), "Sam Driver");
    EXPECT_EQ(s.pageThree.ComboBox236.itemIndex(), 0);
    EXPECT_EQ(s.pageOne.ComboBox259.text(), "Family Package");
    EXPECT_EQ(s.pageOne.Edit755.text(), "00012345");
    EXPECT_TRUE(s.pageOne.Edit755.visible());
    EXPECT_EQ(s.transportPage.dt54.time(), QTime(14, 0));
    EXPECT_EQ(s.transportPage.t8.time(), QTime(16, 30));
    EXPECT_EQ(s.transportPage.Edit188.text(), "as before") << "the box's own name is no estimate";
    EXPECT_EQ(s.transportPage.KmInTot.text(), "77.00") << "the stored charge, not worked out again";
    EXPECT_EQ(s.transfers.Edit578.text(), "");
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone funeral viewed : 6501015800081")), 1);

    // A later Save writes this arrangement, and the one opened from the list stays as it was.
    s.pageThree.Arrange.setText(QStringLiteral("changed"));
    // The last page is shown directly to reach its Save button without walking the pages, which
    // could work out figures again.
    s.pageThree.FunArrP3.show();
    s.pageThree.SaveFunArr.click();
    data::Query q(db(), QStringLiteral("SELECT tranid, Arrange FROM funeral ORDER BY tranid"));
    q.open();
    std::map<qint64, QString> arranged;
    for (data::Query& r : q.rows())
        arranged[r.field("tranid").asInt64()] = r.field("Arrange").asString();
    // All three rows are checked, since a save with a wrong key would leave the right row
    // unchanged and damage one of the others.
    EXPECT_EQ(arranged[first], "changed");
    EXPECT_EQ(arranged[second], "second");
    EXPECT_EQ(arranged[listed], "listed");
}

// The type is neither a cash funeral nor a VLM policy. The package and the referral must still be
// taken from the row, and the texts set beforehand would remain if the opening filled them only
// for the types it knows.
TEST_F(ArrangementOfClaim, another_funeral_type_shows_the_rows_package_as_the_list_does)
{
    s.pageOne.ComboBox259.setText(QStringLiteral("left"));
    s.pageOne.Edit755.setText(QStringLiteral("00099999"));
    storedArrangement({{"FunType", "Burial Society"}, {"package", "Family Package"}, {"membpack", "00012345"}});
    clickFuneral(QStringLiteral("6501015800081"));
    EXPECT_EQ(s.pageOne.FunTipe.text(), "Burial Society");
    EXPECT_EQ(s.pageOne.Edit755.text(), "00012345") << "the row's referral, as the list's opening shows it";
    EXPECT_EQ(s.pageOne.ComboBox259.text(), "Family Package");
}

// When no row matches, the opening must stop before it touches the form or the open key, and the
// overview stays on view. The audit row is written all the same, so it records the request and not
// its success.
TEST_F(ArrangementOfClaim, without_an_arrangement_fills_nothing_and_still_writes_the_audit_row)
{
    s.pageThree.Arrange.setText(QStringLiteral("as before"));
    const int before = s.openArrangement();
    clickFuneral(QStringLiteral("9001015800089"));
    EXPECT_EQ(s.pageThree.Arrange.text(), "as before");
    EXPECT_EQ(s.openArrangement(), before);
    EXPECT_TRUE(over().ClaimOver.visible());
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone funeral viewed : 9001015800089")), 1);
}

} // namespace
