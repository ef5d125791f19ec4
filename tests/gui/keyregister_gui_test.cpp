// The key register with its lists filled and the holder panel open on a
// holder of two keys, then key administration, the inventory with its
// condition panel and the key reports after a run, as the Qt renderer shows them: every control whole and
// apart; screenshots beside the test program.

#include "fleet/keyscreen.h"
#include "layoutfaults.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// Sets up two users, three keys and two keys handed out, so that the register has a holder with
// several keys, a user with none and a key still free.
class KeyRegisterGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        loadSeed({"01-shared.sql"});
        signIn(params(), QStringLiteral("System Administrator"), QStringLiteral("Head Office"));
        form.get<ui::Panel>("Login").hide();
        for (const auto& [name, branch] : {std::pair{"Anele Khumalo", "Korvash"}, std::pair{"Zola Ndlovu", "Dravell"}})
            insert("users", {{"Name", name}, {"Code", name}, {"Branch", branch}, {"LidNo", "1101"}});
        // Columns are key number, description and branch; the loops below pick them by position,
        // so the order must stay.
        const char* keys[][3] = {{"K-101", "Front gate", "Korvash"},
                                 {"K-102", "Coffin store", "Korvash"},
                                 {"K-201", "Chapel side door", "Dravell"}};
        for (const auto& key : keys)
            insert("generics", {{"GenGroupID", 40},
                                {"GenericDescriptionAFR", key[0]},
                                {"GenericDescriptionENG", key[1]},
                                {"BranchDesc", key[2]}});
        // Stops at the first two keys, K-101 and K-102, and gives both to Anele Khumalo. K-201
        // stays free and Zola Ndlovu holds nothing.
        for (int i = 0; i < 2; ++i)
            insert("pkeys", {{"user", "Anele Khumalo"},
                             {"daterec", QDateTime(QDate(2024, 5, 20), QTime(9, 15))},
                             {"userrec", "Lebo"},
                             {"keyrec", keys[i][0]},
                             {"keydesc", keys[i][1]},
                             {"keybranch", keys[i][2]}});
    }
};

TEST_F(KeyRegisterGui, the_register_with_the_holder_panel_key_admin_the_inventory_and_the_reports_show_whole)
{
    gui::MainWindowHost host(form);
    host.show();
    fleet::KeyRegisterScreen& k = *form.KeyRegister;
    k.Keys1Click();
    ASSERT_TRUE(k.Keys.visible());
    grabTo(host, QStringLiteral("key-register"));
    EXPECT_EQ(lines(layoutFaults(host, k.Keys)), "");

    // The search starts below the heading row and does not rely on how the list is sorted. The row
    // count is tested before the cell is read, so a missing name ends the loop with row equal to
    // the count.
    int row = 1;
    while (row < k.sg64.rowCount() && k.sg64.cell(0, row) != QLatin1String("Anele Khumalo"))
        ++row;
    // Catches the name not being found, before a row past the end is selected.
    ASSERT_LT(row, k.sg64.rowCount());
    k.sg64.selectCell(0, row);
    ASSERT_TRUE(k.Panel64.visible());
    grabTo(host, QStringLiteral("key-register-holder"));
    EXPECT_EQ(lines(layoutFaults(host, k.Panel64)), "");
    k.Button518.click();

    k.Button427.click();
    // The message is put in by hand because an empty label is passed over by the text check. With
    // its words in place, the label is measured for them.
    k.Label2462.setCaption(QStringLiteral("This key is in use !"));
    grabTo(host, QStringLiteral("key-register-admin"));
    EXPECT_EQ(lines(layoutFaults(host, k.Panel62)), "");
    k.Button484.click();

    k.Button519.click();
    k.ComboBox231.choose(QStringLiteral("Anele Khumalo"));
    k.sg61.selectCell(0, 1);
    // Chosen by position here, not by text as in the line for the user. This choice is what must
    // make Edit749 show.
    k.ComboBox232.choose(3);
    ASSERT_TRUE(k.Edit749.visible());
    grabTo(host, QStringLiteral("key-register-inventory"));
    EXPECT_EQ(lines(layoutFaults(host, k.Panel169)), "");
    // Panel169 was measured by itself just above, so it is named here while the panel around it is
    // checked.
    EXPECT_EQ(lines(layoutFaults(host, k.Panel81, {QStringLiteral("Panel169")})), "");
    k.Button520.click();

    k.Button524.click();
    k.CheckBox517.toggle();
    k.CheckBox518.toggle();
    k.Button526.click();
    // A report run that raised an error ends the test before the grab, with the messages joined
    // one to a line.
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join(u'\n').toStdString();
    grabTo(host, QStringLiteral("key-register-reports"));
    EXPECT_EQ(lines(layoutFaults(host, k.Panel86)), "");
}

} // namespace
