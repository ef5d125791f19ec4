/*
 * Checks which menu items the main window offers an operator, by feeding rights strings, branches,
 * editions and operator names to the menu's rules and reading back the visible, enabled and
 * checked state of the items. Tests either log in through the fixture or call applyLoginRules on
 * the menu directly. Several apply the rules more than once to one form, so a later application
 * has to undo what an earlier one hid or showed. The parameterised suites run one body for each
 * item governed by rights and one pair of bodies for each reduced edition.
 */
#include "support/shellfixture.h"

#include <QRegularExpression>

using namespace shelltest;

namespace {

// Returns captions, not item names, in the order of the children, so a comparison with a list
// checks wording and order together. It goes one level down: the items of a submenu need a call of
// their own.
QStringList visibleChildren(const ui::Control& parent)
{
    QStringList names;
    for (ui::Control* c : parent.children())
        if (c->visible())
            names << c->caption();
    return names;
}

} // namespace

// Reads the children whether visible or not, and before a login, so the lists also hold items that
// an operator may not get to see, such as "Claim Notification".
TEST_F(ShellTest, main_menu_has_the_nine_menus_in_order)
{
    QStringList menus;
    for (ui::Control* c : form.Menu->MainMenu1.children())
        menus << c->caption();
    EXPECT_EQ(menus, (QStringList{"Members", "Import", "Export", "Tasks", "Funerals", "Stock", "Security", "Settings",
                                  "Help"}));
    QStringList tasks;
    for (ui::Control* c : item("Alerts1").children())
        tasks << c->caption();
    EXPECT_EQ(tasks, (QStringList{"Banking", "Branch Alert", "Claim Notification", "Complaints", "CV Register",
                                  "Generators", "Incident Report", "Inspections", "Mortuary Temp", "Post at Branch",
                                  "Read Instruction", "Read My Contract", "Read OP", "Stock Transfer", "Task Manager",
                                  "Trip Auth"}));
    EXPECT_TRUE(item("Print1").checked()) << "\"Print Receipts On\" starts ticked";
}

TEST_F(ShellTest, an_operator_with_every_right_sees_every_item_but_the_hidden_ones)
{
    // An empty list of missing rights gives a string with every right granted.
    logIn(rightsWithout({}));
    EXPECT_EQ(form.menu(), &form.Menu->MainMenu1);
    // Walks the menu's own table, so an entry added there is checked without an edit here. One
    // that stays hidden despite full rights must have hiddenAtStart set or join the names below.
    for (const shell::MenuBar::Entry& e : form.Menu->table()) {
        const ui::MenuItem& m = item(e.name);
        // Full rights do not bring out these four names: they depend on the operator's names and
        // the database, as a later test shows. QByteArray makes this a comparison of text, where
        // two plain char pointers would compare addresses.
        const bool hidden = e.hiddenAtStart || QByteArray(e.name) == "PrintRepCard1" ||
                            QByteArray(e.name) == "SystemAdmin1" || QByteArray(e.name) == "AlarmCodes1" ||
                            QByteArray(e.name) == "GetF9number1";
        EXPECT_EQ(m.visible(), !hidden) << e.name;
        // Expected of the hidden items too: hiding an item must not disable it.
        EXPECT_TRUE(m.enabled()) << e.name;
    }
    EXPECT_FALSE(item("ClaimNotification1").visible()) << "shown by the member lookup only";
    EXPECT_FALSE(item("PostatBranch1").visible());
}

// Items governed by rights: hidden (or disabled) when every one of their positions is missing.
struct RightCase
{
    const char* item;
    // Positions in the rights string, counted from 1. Holding one of them is enough to keep the
    // item.
    std::vector<int> rights;
    bool disables; // disabled rather than hidden
};

class MenuRights : public ShellTest, public testing::WithParamInterface<RightCase>
{
};

// Grants everything but the item's own rights, so no other missing right can explain its absence,
// then gives back one at a time. For Banking1 with {132, 133} the item must go without both, and
// return with 132 alone and with 133 alone.
TEST_P(MenuRights, each_of_its_rights_suffices_and_without_them_it_goes)
{
    const RightCase& c = GetParam();
    QString without = rightsWithout({});
    // Positions count from 1 and the string from 0: right 44 is without[43]. The string has to
    // reach the highest position used in the cases, 148.
    for (int p : c.rights)
        without[p - 1] = '0';
    // Applies the rules again to the same form at each call, so an item hidden by the first call
    // has to come back in the later ones. Only the flag the case names is read: a disabling case
    // says nothing about visibility.
    const auto state = [&](const QString& rights) {
        form.Menu->applyLoginRules(context(rights));
        const ui::MenuItem& m = item(c.item);
        return c.disables ? m.enabled() : m.visible();
    };
    EXPECT_FALSE(state(without)) << c.item;
    for (int p : c.rights) {
        QString one = without;
        one[p - 1] = '1';
        EXPECT_TRUE(state(one)) << c.item << " with right " << p;
    }
}

// The item's name becomes the last part of the test's name, so it must be unique in this list and
// hold only letters, digits and underscores, or googletest refuses the suite.
INSTANTIATE_TEST_SUITE_P(
    Login, MenuRights,
    testing::Values(RightCase{"Additionals1", {44}, false}, RightCase{"DocumentRequests1", {80}, false},
                    RightCase{"Mem1", {71}, false}, RightCase{"Add1", {42}, false},
                    RightCase{"Printmultiple1", {72}, false}, RightCase{"PrintOfflineLists1", {103}, false},
                    RightCase{"eleSales1", {79}, false}, RightCase{"CancelFile1", {148}, false},
                    RightCase{"ImportDebitOrder1", {43}, false}, RightCase{"PolicyChanges1", {46}, false},
                    RightCase{"MailingList1", {73}, false}, RightCase{"Reports1", {9, 39, 40, 41}, true},
                    RightCase{"SMS1", {74}, false}, RightCase{"Banking1", {132, 133}, false},
                    RightCase{"BranchAlert1", {11}, false}, RightCase{"Complaints1", {61, 62}, false},
                    RightCase{"Vehicle1", {66}, false}, RightCase{"Open1", {69, 70}, false},
                    RightCase{"ripAuth1", {63, 64}, false}, RightCase{"LoweringDevices1", {23, 24, 25, 26, 27}, true},
                    RightCase{"Arrangements1", {23, 24, 25, 26, 27}, true},
                    RightCase{"ViewArrangements1", {23, 24, 25, 26, 27}, true}, RightCase{"Sales1", {48}, false},
                    RightCase{"BankFeesAuth2", {104}, false}, RightCase{"NewMemberAge1", {147}, false},
                    RightCase{"Keys1", {115}, false}, RightCase{"raining1", {112}, false},
                    RightCase{"Users1", {13, 50}, true}, RightCase{"PolicyInformation1", {45}, false},
                    RightCase{"ReceiptUtils1", {143}, false}, RightCase{"Stopdebitorderdates1", {135}, false}),
    [](const auto& info) { return std::string(info.param.item); });

TEST_F(ShellTest, branch_items_follow_the_operators_branch)
{
    // Rights are complete in every row, so the differences come from branch and edition alone. The
    // two Korvash rows show this: the Rnl edition brings back Vehicles and nothing else.
    const struct
    {
        const char* branch;
        shell::Edition edition;
        bool drivers, lowering, vehicles, printTag, wrongPayment;
    } cases[] = {
        {"Head Office", shell::Edition::Default, true, true, true, true, true},
        {"Workshop", shell::Edition::Default, true, true, true, false, false},
        {"Korvash", shell::Edition::Default, false, false, false, false, false},
        {"Finance", shell::Edition::Default, false, false, false, false, false},
        {"Korvash", shell::Edition::Rnl, false, false, true, false, false},
        // "Print Tag" compares without regard to case, the others exactly.
        {"head office", shell::Edition::Default, false, false, false, true, false},
    };
    // The rows share one form, and the first shows all five items, so the later rows also prove
    // that items are hidden again.
    for (const auto& c : cases) {
        form.Menu->applyLoginRules(context(rightsWithout({}), QString::fromLatin1(c.branch), c.edition));
        const QString at = QStringLiteral("%1 in edition %2").arg(c.branch).arg(int(c.edition));
        EXPECT_EQ(item("Drivers1").visible(), c.drivers) << at.toStdString();
        EXPECT_EQ(item("LoweringDevices1").visible(), c.lowering) << at.toStdString();
        EXPECT_EQ(item("Vehicles1").visible(), c.vehicles) << at.toStdString();
        EXPECT_EQ(item("Print2").visible(), c.printTag) << at.toStdString();
        EXPECT_EQ(item("WrongPayment1").visible(), c.wrongPayment) << at.toStdString();
    }
}

TEST_F(ShellTest, operator_lists_and_the_database_show_their_items)
{
    // The rights stay the same through all three applications, so only the names set below can
    // account for an item appearing or going.
    auto ctx = context(rightsWith({1}));
    form.Menu->applyLoginRules(ctx);
    for (const char* name : {"PrintRepCard1", "SystemAdmin1", "AlarmCodes1", "GetF9number1"})
        EXPECT_FALSE(item(name).visible()) << name;

    ctx.loginName = QStringLiteral("BOSS"); // AdminOperators hold login names, matched without regard to case
    ctx.userName = QStringLiteral("Carol Day"); // AlarmCodeOperators hold operator names, matched exactly
    ctx.databaseName = QStringLiteral("medrin");
    form.Menu->applyLoginRules(ctx);
    for (const char* name : {"PrintRepCard1", "SystemAdmin1", "AlarmCodes1", "GetF9number1"})
        EXPECT_TRUE(item(name).visible()) << name;

    // Only the letter case of the operator name changes, which singles out userName as what
    // governs AlarmCodes1.
    ctx.userName = QStringLiteral("carol day");
    form.Menu->applyLoginRules(ctx);
    EXPECT_FALSE(item("AlarmCodes1").visible());
}

TEST_F(ShellTest, a_head_office_operator_and_a_branch_operator_see_different_menus)
{
    logIn(rightsWith({1, 11, 42, 43, 44, 46, 48, 69, 70}), QStringLiteral("Head Office"));
    EXPECT_EQ(visibleChildren(item("Funerals1")),
              (QStringList{"Drivers", "Lowering Devices", "New Arrangements", "Print Receipt", "Print Tag",
                           "TombStones", "Vehicles", "View Arrangements", "Vehicle Bookings", "Vehicle Km",
                           "Wash Vehicle"}));
    // The item is in the list above and yet disabled: none of its rights 23 to 27 is granted, and
    // that greys it instead of hiding it.
    EXPECT_FALSE(item("ViewArrangements1").enabled());
    EXPECT_TRUE(item("WrongPayment1").visible());

    // A second operator on the same window. Four Funerals items of the first must disappear:
    // Drivers, Lowering Devices, Print Tag and Vehicles.
    form.Menu->applyLoginRules(context(rightsWith({1, 8, 63}), QStringLiteral("Dravell")));
    EXPECT_EQ(visibleChildren(item("Funerals1")),
              (QStringList{"New Arrangements", "Print Receipt", "TombStones", "View Arrangements", "Vehicle Bookings",
                           "Vehicle Km", "Wash Vehicle"}));
    // Trip Auth is here because right 63 alone suffices for it, while Banking is absent for want
    // of 132 or 133.
    EXPECT_EQ(visibleChildren(item("Alerts1")),
              (QStringList{"CV Register", "Generators", "Incident Report", "Inspections", "Mortuary Temp",
                           "Read Instruction", "Read My Contract", "Read OP", "Stock Transfer", "Trip Auth"}));
    EXPECT_EQ(visibleChildren(item("Member1")),
              (QStringList{"Branch New", "Claims", "Post Lookup", "Print Certificate", "Receipt Lookup",
                           "Record Audio"}));
    EXPECT_EQ(visibleChildren(item("Import1")), (QStringList{"New Members"}));
}

// The reduced editions cut the Welcome panel and the menus down to the task manager.
class ReducedEdition : public ShellTest, public testing::WithParamInterface<shell::Edition>
{
};

TEST_P(ReducedEdition, keeps_little_more_than_the_task_manager)
{
    const shell::Edition edition = GetParam();
    const bool kdv = edition == shell::Edition::Kdv;
    // Full rights at Head Office are the widest case, so whatever is missing below was cut by the
    // edition.
    logIn(context(rightsWithout({}), QStringLiteral("Head Office"), edition));

    EXPECT_EQ(visibleChildren(form.Menu->MainMenu1), (QStringList{"Tasks", "Security", "Settings", "Help"}));
    EXPECT_EQ(visibleChildren(item("Alerts1")),
              kdv ? (QStringList{"Read My Contract", "Read OP", "Task Manager", "Trip Auth"})
                  : (QStringList{"Task Manager"}));
    EXPECT_EQ(visibleChildren(item("Security1")), (QStringList{"Users"}));
    EXPECT_EQ(visibleChildren(item("Settings1")), (QStringList{"My Task Reminders", "Printers"}));
    EXPECT_EQ(visibleChildren(item("Help1")), (QStringList{"Diary", "User Manual"}));

    // The panel's children include labels as well as buttons. The pattern keeps captions that
    // begin with a capital letter and drops the rest, empty ones included.
    EXPECT_EQ(visibleChildren(panel("Welcome")).filter(QRegularExpression("^[A-Z]")),
              (QStringList{"VLM", "INTRANET", "Task Manager", "Exit"}))
        << "\"Members\" only for support operators";
}

TEST_P(ReducedEdition, members_button_shows_to_support_operators_and_trip_auth_in_kdv_whatever_the_rights)
{
    const shell::Edition edition = GetParam();
    // Right 1 alone, at a branch, so rights cannot be what shows the items below. Trip Auth would
    // otherwise need 63 or 64.
    auto ctx = context(rightsWith({1}), QStringLiteral("Korvash"), edition);
    // Must be set before logIn, which takes the context. This login name is what brings out the
    // Members button that the test above finds missing.
    ctx.loginName = QStringLiteral("Anna");
    logIn(ctx);
    EXPECT_TRUE(button("BitBtn1").visible());
    EXPECT_TRUE(button("BitBtn19").visible());
    EXPECT_FALSE(button("GoRepo").visible());
    EXPECT_EQ(item("ripAuth1").visible(), edition == shell::Edition::Kdv);
    EXPECT_FALSE(item("Open1").visible()) << "Task Manager still needs right 69 or 70";
}

INSTANTIATE_TEST_SUITE_P(Editions, ReducedEdition,
                         testing::Values(shell::Edition::Dnm, shell::Edition::Pellbrook, shell::Edition::Kdv),
                         [](const auto& info) {
                             // The last branch names whatever the first two do not match, so an
                             // edition added to the values needs a branch of its own to keep the
                             // test names distinct.
                             return info.param == shell::Edition::Dnm         ? std::string("DNM")
                                    : info.param == shell::Edition::Pellbrook ? std::string("PELLBROOK")
                                                                            : std::string("KDV");
                         });

TEST_F(ShellTest, other_editions_keep_everything)
{
    for (shell::Edition e : {shell::Edition::Default, shell::Edition::Dorsql6, shell::Edition::Mycomp, shell::Edition::Rnl}) {
        logIn(context(rightsWithout({}), QStringLiteral("Head Office"), e));
        // Counts visible top-level menus, nine being the full set. The logins follow one another
        // on one form.
        EXPECT_EQ(visibleChildren(form.Menu->MainMenu1).size(), 9) << int(e);
        EXPECT_TRUE(button("GoRepo").visible()) << int(e);
    }
}
