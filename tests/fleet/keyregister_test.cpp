// The key register against the real server: the two lists of the opening,
// key administration, giving and taking back keys on the holder panel, the
// inventory with its day, the three row openers, and two workstations
// giving and removing one key at once.

#include "app/rights.h"
#include "fleet/keyregister.h"
#include "fleet/keyscreen.h"
#include "fleetscreentest.h"
#include "support/atonce.h"

namespace keyregister {

// The screen's clock stands still at this moment, so a line added for a key given in a test shows
// 03/06/2024. The times written to the tables are compared with the server's NOW() instead, so the
// two clocks must not be mixed in an expectation.
const QDateTime Now(QDate(2024, 6, 3), QTime(14, 20, 45));

// Fixture for the register's tests. Rows are written straight to the tables first and the screen
// is opened afterwards, because the opening is what fills the people and keys lists. The
// expectations then read either the grids or the tables.
class KeyRegister : public testsupport::FleetScreenTest
{
protected:
    // Right 115 is the one the opening depends on: KeyRegisterWithoutRight passes 1 alone and the
    // register stays hidden. The first name given here is the operator that the tests expect in
    // userrec, userback and the inventory's user column.
    explicit KeyRegister(std::initializer_list<int> rights = {1, 115})
        : FleetScreenTest(Now, rights, QStringLiteral("Sipho Dube"), QStringLiteral("Workshop"))
    {
    }

    // Bound in a member initialiser, which runs after the base class is constructed, so form
    // already exists at this point.
    fleet::KeyRegisterScreen& k = *form.KeyRegister;

    // Goes through the menu item, as a user would. The test without the right calls Keys1Click
    // directly instead.
    void openRegister() { form.get<ui::MenuItem>(QStringLiteral("Keys1")).click(); }

    // The rights argument becomes the first character of LidNo: "1" gives 10101 and "0" gives
    // 00101. A user with the leading 0 is expected to be missing from the people list.
    qint64 person(const QString& name, const QString& branch, const QString& rights = QStringLiteral("1"))
    {
        return insert("users",
                      {{"Name", name}, {"Code", name}, {"Branch", branch}, {"LidNo", rights + QStringLiteral("0101")}});
    }

    // Group 40 is the group the screen itself writes when a key is added, so these rows look like
    // its own. A left-out orig must arrive as an empty string, not NULL: CONCAT_WS skips NULLs,
    // and the update test expects "K3|Office|Korvash|" with its closing bar.
    qint64 companyKey(const QString& number, const QString& description, const QString& branch = "Korvash",
                      const QString& orig = QString())
    {
        return insert("generics", {{"GenGroupID", 40},
                                   {"GenericDescriptionAFR", number},
                                   {"GenericDescriptionENG", description},
                                   {"BranchDesc", branch},
                                   {"origkey", orig}});
    }

    /** A key given to the holder, held (no operator back) or returned by that operator. */
    qint64 given(const QString& holder, const QString& number, const QString& description,
                 const QString& back = QString())
    {
        // Every history row starts on 20/05/2024, two weeks before the screen's day, so lines
        // loaded from the table are easy to tell from lines added during a test. A returned key
        // comes back two days later, on 22 May.
        const QDateTime at(QDate(2024, 5, 20), QTime(9, 15));
        // The test is for a null string, not an empty one: passing "" would write a returned row
        // with an empty operator. An open row needs a real NULL in userback, since openRows
        // selects on IS NULL.
        if (back.isNull())
            return insert("pkeys", {{"user", holder}, {"daterec", at}, {"userrec", "Lebo"}, {"keyrec", number},
                                    {"keydesc", description}, {"keybranch", "Korvash"}, {"userback", data::null}});
        return insert("pkeys", {{"user", holder}, {"daterec", at}, {"userrec", "Lebo"}, {"keyrec", number},
                                {"keydesc", description}, {"keybranch", "Korvash"}, {"dateback", at.addDays(2)},
                                {"userback", back}});
    }

    /** The key's row of the keys list, 0 without one. */
    int keyRow(const QString& number)
    {
        // Row 0 is the heading, so the search begins at 1 and 0 stays free to mean "not found".
        // Where a number occurs twice the first row wins.
        for (int row = 1; row < k.sg65.rowCount(); ++row)
            if (k.sg65.cell(0, row) == number)
                return row;
        return 0;
    }

    // Works like keyRow on the people list, including 0 for a missing name. Callers check for that
    // before selecting, because selecting row 0 would hit the heading.
    int personRow(const QString& name)
    {
        for (int row = 1; row < k.sg64.rowCount(); ++row)
            if (k.sg64.cell(0, row) == name)
                return row;
        return 0;
    }

    /** The register opened and the person's row chosen. */
    void openHolder(const QString& name)
    {
        // The register is opened anew here, so rows inserted after this call are not in the lists
        // the test then works with. A failed ASSERT leaves just this helper, and the calling test
        // carries on.
        openRegister();
        const int row = personRow(name);
        ASSERT_GT(row, 0) << name.toStdString();
        k.sg64.selectCell(0, row);
        ASSERT_TRUE(k.Panel64.visible());
    }

    // Open rows in the order they were written, each as holder|number|description|branch|operator.
    // A newly given key therefore comes last, and a return makes its row disappear from the
    // result.
    QStringList openRows()
    {
        return all("SELECT CONCAT_WS('|', `user`, keyrec, keydesc, keybranch, userrec) FROM pkeys "
                   "WHERE userback IS NULL ORDER BY tranid");
    }
};

// ---- the lists of the opening ----

TEST_F(KeyRegister, a_person_shows_ten_of_eleven_keys_and_a_key_eight_of_nine_holders)
{
    person("Anele", "Korvash");
    // Eleven keys are one more than a person's row shows, so K11 must drop out of that row while
    // still having its own row, with its holder, in the keys list.
    for (int i = 1; i <= 11; ++i) {
        companyKey(QStringLiteral("K%1").arg(i), QStringLiteral("Door %1").arg(i));
        given("Anele", QStringLiteral("K%1").arg(i), QStringLiteral("Door %1").arg(i));
    }
    companyKey("SAFE", "Safe");
    // Nine holders of one key are one more than a key's row shows. It also shows that a number may
    // be held by several people at once.
    for (int i = 1; i <= 9; ++i) {
        person(QStringLiteral("Holder %1").arg(i), "Saltrey");
        given(QStringLiteral("Holder %1").arg(i), "SAFE", "Safe");
    }
    given("Anele", "K3", "Door 3", "Thandiwe"); // returned: not held

    openRegister();
    ASSERT_TRUE(k.Keys.visible());
    EXPECT_EQ(k.sg64.rowCells(0), fleet::KeyRegisterScreen::PeopleHeadings);
    EXPECT_EQ(k.sg65.rowCells(0), fleet::KeyRegisterScreen::KeysHeadings);
    const int anele = personRow("Anele");
    ASSERT_GT(anele, 0);
    // Expected row: name, branch, then ten cells of number and description, such as "K1 Door 1".
    // The whole row is compared, so K11 turning up in it would fail the test.
    QStringList ten{"Anele", "Korvash"};
    for (int i = 1; i <= 10; ++i)
        ten << QStringLiteral("K%1 Door %1").arg(i);
    EXPECT_EQ(k.sg64.rowCells(anele), ten);

    ASSERT_GT(keyRow("K11"), 0);
    EXPECT_EQ(k.sg65.cell(1, keyRow("K11")), "Anele");
    QStringList eight{"SAFE"};
    for (int i = 1; i <= 8; ++i)
        eight << QStringLiteral("Holder %1").arg(i);
    EXPECT_EQ(k.sg65.rowCells(keyRow("SAFE")), eight);
    EXPECT_EQ(k.sg65.rowCount(), 13) << "the heading and twelve keys in table order";
    EXPECT_EQ(k.sg65.cell(0, 1), "K1");
}

// The people are inserted out of order on purpose. Sorting by name alone would put Ayanda first;
// sorting by branch first puts Dravell ahead of Saltrey, and the names are ordered within Saltrey.
TEST_F(KeyRegister, people_are_the_users_with_login_enabled_by_branch_then_name)
{
    person("Zola", "Dravell");
    person("Bongani", "Saltrey");
    person("Ayanda", "Saltrey");
    person("Disabled", "Dravell", "0");
    openRegister();
    QStringList names;
    for (int row = 1; row < k.sg64.rowCount(); ++row)
        names << k.sg64.cell(0, row) + "/" + k.sg64.cell(1, row);
    EXPECT_EQ(names, QStringList({"Zola/Dravell", "Ayanda/Saltrey", "Bongani/Saltrey"}));
    EXPECT_EQ(k.sg65.rowCount(), 2) << "no keys: the heading and one empty row";
    EXPECT_EQ(k.sg65.cell(0, 1), "");
}

// One form is switched through the editions and reopened each time, so the opening has to read the
// edition afresh and refill the list instead of adding to it. The two extra rows come after the
// people and have no users row behind them.
TEST_F(KeyRegister, the_spare_key_rows_follow_the_people_only_in_the_dorsql6_edition)
{
    person("Zola", "Dravell");
    for (const auto& [edition, rows] : {std::pair{shell::Edition::Default, QStringList{"Zola"}},
                                        std::pair{shell::Edition::Pellbrook, QStringList{"Zola"}},
                                        std::pair{shell::Edition::Dorsql6,
                                                  QStringList{"Zola", "Spare Keys Workshop", "Spare Keys SM"}}}) {
        form.edition = edition;
        openRegister();
        QStringList names;
        for (int row = 1; row < k.sg64.rowCount(); ++row)
            names << k.sg64.cell(0, row);
        EXPECT_EQ(names, rows) << int(edition);
    }
}

TEST_F(KeyRegister, the_opening_hides_its_panels_and_empties_the_original_key_number)
{
    openRegister();
    // Button427 shows Panel62 and Button519 shows Panel81, and the original number is typed in
    // between. The second opening therefore has panels to hide and a text to empty; a first
    // opening alone would prove little.
    k.Button427.click();
    k.Edit733.setText("OLD-7");
    k.Button519.click();
    openRegister();
    EXPECT_EQ(k.Edit733.text(), "");
    for (ui::Panel* p : {&k.Panel62, &k.Panel64, &k.Panel81, &k.Panel86})
        EXPECT_FALSE(p->visible()) << p->name().toStdString();
}

// Same fixture with right 115 left out.
class KeyRegisterWithoutRight : public KeyRegister
{
protected:
    KeyRegisterWithoutRight()
        : KeyRegister({1})
    {
    }
};

// Calls the handler itself, so the refusal has to come from the handler and not from the state of
// the menu item. The person inserted beforehand shows that the list was not even filled behind the
// hidden screen.
TEST_F(KeyRegisterWithoutRight, the_opener_shows_nothing)
{
    person("Zola", "Dravell");
    k.Keys1Click();
    EXPECT_FALSE(k.Keys.visible());
    EXPECT_EQ(k.sg64.cell(0, 1), "");
}

// ---- key administration ----

TEST_F(KeyRegister, a_key_needs_a_number_a_description_of_four_and_a_branch_from_the_list)
{
    // Inserted in reverse, so that the expected Korvash, Saltrey proves the branch list is sorted
    // and not in table order.
    insert("branch", {{"branchname", "Saltrey"}});
    insert("branch", {{"branchname", "Korvash"}});
    openRegister();
    k.Button427.click();
    ASSERT_TRUE(k.Panel62.visible());
    EXPECT_EQ(k.Button434.caption(), "Add");
    EXPECT_EQ(k.ComboBox230.items(), QStringList({"Korvash", "Saltrey"}));

    // Refills number, description and original number before each attempt and leaves the branch to
    // the caller, so each refusal below has a single cause.
    const auto type = [&](const QString& number, const QString& description) {
        k.Edit693.setText(number);
        k.Edit695.setText(description);
        k.Edit733.setText("K1-OLD");
    };
    // Three attempts, each with one thing wrong: a description of three characters, a branch typed
    // as "Saltre" that is not in the list, and an empty number. A refusal writes no row and gives
    // no message, so Label2462 stays empty.
    type("K1", "Gat");
    k.ComboBox230.choose("Saltrey");
    k.Button434.click();
    type("K1", "Gate");
    k.ComboBox230.type("Saltre");
    k.Button434.click();
    type("", "Gate");
    k.ComboBox230.choose("Saltrey");
    k.Button434.click();
    EXPECT_EQ(rowCount("generics"), 0);
    EXPECT_EQ(k.Label2462.caption(), "");

    // "Gate" has exactly four characters, the shortest description that is accepted.
    type("K1", "Gate");
    k.ComboBox230.choose("Saltrey");
    k.Button434.click();
    EXPECT_EQ(all("SELECT CONCAT_WS('|', GenGroupID, GenericDescriptionAFR, GenericDescriptionENG, BranchDesc, "
                  "origkey) FROM generics"),
              QStringList({"40|K1|Gate|Saltrey|K1-OLD"}));
    EXPECT_EQ(k.Label2462.caption(), "Done");
    EXPECT_EQ(k.Label2462.fontColour(), ui::colour::Green);
    EXPECT_EQ(k.Edit693.text(), "");
    EXPECT_EQ(k.Edit695.text(), "");
    EXPECT_EQ(k.ComboBox230.text(), "");
    EXPECT_EQ(k.Edit733.text(), "K1-OLD") << "the original number is kept";
    EXPECT_EQ(k.ComboBox227.items(), QStringList({"K1"})) << "the removal list refilled";
}

TEST_F(KeyRegister, a_held_key_is_refused_removal_and_a_free_one_is_removed)
{
    companyKey("K1", "Gate");
    companyKey("K2", "Store");
    // Two rows share the number K2. Removal goes by number, so both must go together, although the
    // list offers the number twice.
    companyKey("K2", "Store, second copy");
    given("Anele", "K1", "Gate");
    // A returned key has history but no open row, so it does not block the removal of K2; the open
    // row of K1 does.
    given("Anele", "K2", "Store", "Thandiwe");
    openRegister();
    k.Button427.click();
    ASSERT_EQ(k.ComboBox227.items(), QStringList({"K1", "K2", "K2"}));

    // A typed number that is not in the list gives the general refusal, which differs from the
    // message for a key that is held.
    k.ComboBox227.type("K9");
    k.Button482.click();
    EXPECT_EQ(k.Label2462.caption(), "Not Done !");
    EXPECT_EQ(k.Label2462.fontColour(), ui::colour::Red);

    k.ComboBox227.choose("K1");
    k.Button482.click();
    EXPECT_EQ(k.Label2462.caption(), "This key is in use !");
    EXPECT_EQ(k.Label2462.fontColour(), ui::colour::Red);
    EXPECT_EQ(rowCount("generics"), 3);

    k.ComboBox227.choose("K2");
    k.Button482.click();
    EXPECT_EQ(k.Label2462.caption(), "Done");
    EXPECT_EQ(k.Label2462.fontColour(), ui::colour::Green);
    EXPECT_EQ(all("SELECT GenericDescriptionAFR FROM generics"), QStringList({"K1"})) << "every row of the number";
    EXPECT_EQ(k.ComboBox227.items(), QStringList({"K1"}));
    EXPECT_EQ(rowCount("pkeys"), 2) << "the history stays";
}

TEST_F(KeyRegister, a_key_of_the_list_opens_in_update_mode_and_update_changes_that_row_only)
{
    insert("branch", {{"branchname", "Korvash"}});
    insert("branch", {{"branchname", "Saltrey"}});
    companyKey("K1", "Gate", "Korvash", "G-0");
    const qint64 second = companyKey("K2", "Store", "Korvash", "S-0");
    companyKey("K3", "Office", "Korvash");
    given("Anele", "K2", "Store");
    openRegister();
    k.Button427.click();
    // Leftovers from the admin panel are set up first: a chosen removal key, a message and a
    // nonzero idle counter. Opening a key from the list must clear the first two and leave the
    // counter at 7.
    k.ComboBox227.choose("K1");
    k.Label2462.setCaption("Done");
    form.login.Nowlogged = 7;
    k.sg65.selectCell(0, keyRow("K2"));
    EXPECT_EQ(form.login.Nowlogged, 7) << "no reset of the idle counter";
    ASSERT_TRUE(k.Panel62.visible());
    EXPECT_EQ(k.Button434.caption(), "Update");
    EXPECT_EQ(k.Edit693.text(), "K2");
    EXPECT_EQ(k.Edit695.text(), "Store");
    EXPECT_EQ(k.ComboBox230.text(), "Korvash");
    EXPECT_EQ(k.Edit733.text(), "S-0");
    // Label2689 carries the id of the row being edited, here the value insert returned for K2.
    // Button427 empties it again when the panel goes back to adding.
    EXPECT_EQ(k.Label2689.caption(), QString::number(second));
    EXPECT_EQ(k.ComboBox227.text(), "");
    EXPECT_EQ(k.Label2462.caption(), "");

    // The number itself is changed, so the update cannot depend on the new text to find its row.
    // The rows of K1 and K3 are compared as well, to show that they were left alone.
    k.Edit693.setText("K2B");
    k.Edit695.setText("St"); // no checks on an update
    k.ComboBox230.type("Typed branch");
    k.Button434.click();
    EXPECT_FALSE(k.Panel62.visible());
    EXPECT_EQ(all("SELECT CONCAT_WS('|', GenericDescriptionAFR, GenericDescriptionENG, BranchDesc, origkey) "
                  "FROM generics ORDER BY tranid"),
              QStringList({"K1|Gate|Korvash|G-0", "K2B|St|Typed branch|S-0", "K3|Office|Korvash|"}));
    // A given key holds its own copy of number, description and branch in pkeys, so a change to
    // the company key does not reach it.
    EXPECT_EQ(openRows(), QStringList({"Anele|K2|Store|Korvash|Lebo"})) << "the given key keeps its old number";

    k.Button427.click();
    EXPECT_EQ(k.Button434.caption(), "Add") << "Key Admin returns to adding";
    EXPECT_EQ(k.Label2689.caption(), "");
}

// An empty grid still has two rows, the heading and a blank one, and both can be clicked. Each
// grid is tried in the state where row 1 has no data, and no panel may open.
TEST_F(KeyRegister, the_heading_row_and_an_empty_row_open_nothing)
{
    person("Zola", "Dravell");
    openRegister();
    k.sg64.selectCell(0, 0);
    k.sg65.selectCell(0, 0);
    k.sg65.selectCell(0, 1); // no keys: the row is empty
    k.Button519.click();
    k.sg61.selectCell(0, 0);
    k.sg61.selectCell(0, 1);
    EXPECT_FALSE(k.Panel64.visible());
    EXPECT_FALSE(k.Panel62.visible());
    EXPECT_FALSE(k.Panel169.visible());
}

// ---- the holder panel ----

TEST_F(KeyRegister, a_person_without_keys_shows_the_heading_and_one_empty_row_and_every_key_to_give)
{
    person("Zola", "Dravell");
    companyKey("K1", "Gate");
    companyKey("K2", "Store");
    openHolder("Zola");
    // Both boxes and the counter are touched after the first opening, so that choosing the person
    // again has something to reset or leave alone. Column 1 is used this time: the row decides who
    // is opened, not the column.
    k.CheckBox525.setChecked(true);
    form.login.Nowlogged = 4;
    k.sg64.selectCell(1, personRow("Zola"));
    EXPECT_EQ(form.login.Nowlogged, 4) << "no reset of the idle counter";
    EXPECT_EQ(k.Label2460.caption(), "Zola");
    EXPECT_FALSE(k.CheckBox516.checked());
    EXPECT_FALSE(k.CheckBox525.checked());
    EXPECT_EQ(k.sg66.rowCount(), 2);
    EXPECT_EQ(k.sg66.rowCells(0), fleet::KeyRegisterScreen::CurrentHeadings);
    EXPECT_EQ(listed(k.sg66), QStringList());
    EXPECT_EQ(k.ComboBox229.items(), QStringList());
    EXPECT_EQ(k.ComboBox228.items(), QStringList({"K1", "K2"}));
    EXPECT_EQ(k.ComboBox228.text(), "");
}

TEST_F(KeyRegister, giving_writes_the_holder_the_operator_and_the_time_once_and_adds_one_line)
{
    person("Zola", "Dravell");
    companyKey("K1", "Gate", "Saltrey");
    companyKey("K2", "Store", "Korvash");
    given("Zola", "K2", "Store");
    openHolder("Zola");
    ASSERT_EQ(listed(k.sg66), QStringList({"20/05/2024|K2|Store|Korvash|No"}));
    ASSERT_EQ(k.ComboBox229.items(), QStringList({"K2"}));

    // The holder already has K2, so no second open row is written and no line is added. The box is
    // emptied all the same.
    k.ComboBox228.choose("K2");
    k.Button502.click();
    EXPECT_EQ(rowCount("pkeys"), 1) << "the key is held already";
    EXPECT_EQ(listed(k.sg66).size(), 1);
    EXPECT_EQ(k.ComboBox228.text(), "");

    k.ComboBox228.setItemIndex(-1); // none chosen
    k.Button502.click();
    EXPECT_EQ(rowCount("pkeys"), 1);

    k.ComboBox228.choose("K1");
    k.Button502.click();
    // Description and branch of the new row come from the company key: K1 carries Saltrey,
    // although the holder belongs to Dravell. The operator is the person logged in.
    EXPECT_EQ(openRows(), QStringList({"Zola|K2|Store|Korvash|Lebo", "Zola|K1|Gate|Saltrey|Sipho Dube"}));
    // Gives 1 when the stored time is less than a minute old by the server's clock. The difference
    // is taken in the database, so the fixed clock of the screen plays no part.
    EXPECT_EQ(one("SELECT TIMESTAMPDIFF(SECOND, daterec, NOW()) < 60 FROM pkeys WHERE keyrec = 'K1'"), "1");
    // The new line is added to the grid and the list is not read again, which shows in its empty
    // last column: a line loaded from the table would say "No" there.
    EXPECT_EQ(listed(k.sg66), QStringList({"20/05/2024|K2|Store|Korvash|No", "03/06/2024|K1|Gate|Saltrey|"}));
    EXPECT_EQ(k.ComboBox228.text(), "");
}

TEST_F(KeyRegister, a_line_given_to_a_holder_without_keys_goes_into_the_first_row)
{
    person("Zola", "Dravell");
    companyKey("K1", "Gate", "Saltrey");
    openHolder("Zola");
    k.ComboBox228.choose("K1");
    k.Button502.click();
    // Still two rows, so the blank row was filled. Appending below it would leave a gap under the
    // heading and give three.
    EXPECT_EQ(k.sg66.rowCount(), 2);
    EXPECT_EQ(k.sg66.rowCells(1), QStringList({"03/06/2024", "K1", "Gate", "Saltrey", ""}));
}

TEST_F(KeyRegister, receiving_writes_the_operator_and_time_and_marks_every_line_of_the_key)
{
    person("Zola", "Dravell");
    companyKey("K1", "Gate");
    // Three rows of one key: returned by this holder, still held by this holder, and held by
    // somebody else. The return may close the second one and nothing more.
    given("Zola", "K1", "Gate", "Lebo M");
    given("Zola", "K1", "Gate");
    given("Anele", "K1", "Gate");
    openHolder("Zola");
    k.CheckBox516.toggle(); // all: the returned line too
    ASSERT_EQ(listed(k.sg66), QStringList({"20/05/2024|K1|Gate|Korvash|Yes", "20/05/2024|K1|Gate|Korvash|No"}));
    // With returned lines shown, K1 stands in the box twice; index 1 is the second entry, which
    // belongs to the line still held.
    k.ComboBox229.choose(1);
    k.Button517.click();
    EXPECT_EQ(openRows(), QStringList({"Anele|K1|Gate|Korvash|Lebo"})) << "only the holder's key";
    // The newest row comes first, and that is the one that was open. The earlier return by another
    // operator is not what is being read here.
    EXPECT_EQ(one("SELECT CONCAT(userback, '|', TIMESTAMPDIFF(SECOND, dateback, NOW()) < 60) FROM pkeys "
                  "WHERE `user` = 'Zola' ORDER BY tranid DESC"),
              "Sipho Dube|1");
    EXPECT_EQ(listed(k.sg66), QStringList({"20/05/2024|K1|Gate|Korvash|Yes", "20/05/2024|K1|Gate|Korvash|Yes"}));
    EXPECT_EQ(k.ComboBox229.text(), "");
    EXPECT_EQ(k.ComboBox229.count(), 2) << "the key stays in the list";
}

TEST_F(KeyRegister, show_all_counts_a_return_by_a_five_character_name_as_not_back)
{
    person("Zola", "Dravell");
    // The two names sit on either side of the limit: five characters show as "No", six as "Yes".
    // The held list goes by userback being NULL, so before the box is ticked neither K1 nor K2 is
    // in it.
    given("Zola", "K1", "Gate", "Lebo.");  // five characters
    given("Zola", "K2", "Store", "Lebo M"); // six
    given("Zola", "K3", "Office");
    openHolder("Zola");
    EXPECT_EQ(listed(k.sg66), QStringList({"20/05/2024|K3|Office|Korvash|No"}));
    // Text is left in the giving box so that the toggle can be seen to empty it.
    k.ComboBox228.type("K1");
    k.CheckBox516.toggle();
    EXPECT_EQ(listed(k.sg66), QStringList({"20/05/2024|K1|Gate|Korvash|No", "20/05/2024|K2|Store|Korvash|Yes",
                                           "20/05/2024|K3|Office|Korvash|No"}));
    EXPECT_EQ(k.ComboBox229.items(), QStringList({"K1", "K2", "K3"}));
    EXPECT_EQ(k.ComboBox228.text(), "");

    // Choosing the heading row unticks the box and lists the held keys again.
    k.sg64.selectCell(0, 0);
    EXPECT_FALSE(k.CheckBox516.checked());
    EXPECT_EQ(listed(k.sg66), QStringList({"20/05/2024|K3|Office|Korvash|No"}));
    // The heading row names nobody, so the panel stays with the holder it already had and just
    // refreshes the list.
    EXPECT_EQ(k.Label2460.caption(), "Zola");
}

TEST_F(KeyRegister, a_spare_key_holder_opens_like_a_person)
{
    form.edition = shell::Edition::Dorsql6;
    companyKey("K1", "Gate");
    // The holder exists in pkeys alone; no users row is inserted. The keys list can still name it
    // as holder, while its own row in the people list stays blank after the name.
    given("Spare Keys Workshop", "K1", "Gate");
    openRegister();
    EXPECT_EQ(k.sg64.rowCells(personRow("Spare Keys Workshop")).mid(0, 3),
              QStringList({"Spare Keys Workshop", "", ""}))
        << "no keys shown in its row";
    EXPECT_EQ(k.sg65.cell(1, keyRow("K1")), "Spare Keys Workshop");
    k.sg64.selectCell(0, personRow("Spare Keys Workshop"));
    ASSERT_TRUE(k.Panel64.visible());
    EXPECT_EQ(listed(k.sg66), QStringList({"20/05/2024|K1|Gate|Korvash|No"}));
    k.Button518.click();
    EXPECT_FALSE(k.Panel64.visible());
}

// ---- the inventory ----

class KeyInventory : public KeyRegister
{
protected:
    // One holder has four open keys, K1 to K4, and a returned K5 that must not be offered for
    // checking. The second person holds nothing and is there for the holder list and for a check
    // recorded under another name.
    void SetUp() override
    {
        KeyRegister::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the inserts would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        person("Zola", "Dravell");
        person("Anele", "Korvash");
        for (const char* n : {"K1", "K2", "K3", "K4"}) {
            companyKey(n, QStringLiteral("Door ") + n);
            given("Zola", n, QStringLiteral("Door ") + n);
        }
        given("Zola", "K5", "Door K5", "Lebo M"); // returned
    }

    // Records a finished check of one of the holder's keys on the screen's day; the time is the
    // caller's, to probe the edges of that day.
    void checked(const QString& key, const QTime& at)
    {
        insert("pkeyinf", {{"user", "Lebo"}, {"infdate", QDateTime(Now.date(), at)}, {"keyhold", "Zola"},
                           {"key1", key}, {"keycond1", "Key is present and is working"}});
    }

    // The inventory panel has to be open before a holder is chosen, and the choice is what fills
    // sg61.
    void chooseZola()
    {
        openRegister();
        k.Button519.click();
        ASSERT_TRUE(k.Panel81.visible());
        k.ComboBox231.choose("Zola");
    }

    // Entry i of the result stands in grid row i + 1. Blank rows are kept, so an empty inventory
    // gives one empty string and not an empty list.
    QStringList keysListed()
    {
        QStringList keys;
        for (int row = 1; row < k.sg61.rowCount(); ++row)
            keys << k.sg61.cell(0, row);
        return keys;
    }

    void condition(const QString& key, int item, const QString& ir = QString())
    {
        // With K1 to K4 listed, K3 has index 2 and so row 3. A key that is not listed gives -1 + 1
        // = 0, the heading row, which opens nothing, and the ASSERT below stops the helper.
        k.sg61.selectCell(0, int(keysListed().indexOf(key)) + 1);
        ASSERT_TRUE(k.Panel169.visible());
        k.ComboBox232.choose(item);
        k.Edit749.setText(ir);
        k.Button521.click();
    }
};

TEST_F(KeyInventory, a_key_checked_during_the_day_is_not_offered_again_and_one_at_its_edges_is)
{
    // K1 at 10:00 counts as checked. 00:00:30 and 23:59:30 fall outside the period that counts, so
    // K2 and K3 are offered again, and the check of K4 is recorded under the other holder. K5 is
    // missing because it was returned.
    checked("K1", QTime(10, 0));
    checked("K2", QTime(0, 0, 30));
    checked("K3", QTime(23, 59, 30));
    insert("pkeyinf", {{"infdate", QDateTime(Now.date(), QTime(9, 0))}, {"keyhold", "Anele"}, {"key1", "K4"}});
    chooseZola();
    EXPECT_EQ(k.ComboBox231.items(), QStringList({"Anele", "Zola"}));
    EXPECT_EQ(k.sg61.rowCells(0), fleet::KeyRegisterScreen::InventoryHeadings);
    EXPECT_EQ(keysListed(), QStringList({"K2", "K3", "K4"}));
}

TEST_F(KeyInventory, a_condition_other_than_the_first_asks_for_the_ir_number_and_saves_without_it)
{
    // The order of the conditions matters, not just their texts: index 0 is the one that hides the
    // IR box, and indexes 1 to 7 show it.
    EXPECT_EQ(k.ComboBox232.items(), fleet::KeyConditions());
    ASSERT_EQ(fleet::KeyConditions().size(), 8);
    EXPECT_EQ(fleet::KeyConditions().last(), "key requires attention and not working");
    chooseZola();
    form.login.Nowlogged = 3;
    k.sg61.selectCell(0, 2);
    EXPECT_EQ(form.login.Nowlogged, 3) << "no reset of the idle counter";
    EXPECT_EQ(k.Label2628.caption(), "K2");
    EXPECT_FALSE(k.Label2627.visible());
    for (int item = 1; item < 8; ++item) {
        k.ComboBox232.choose(item);
        EXPECT_TRUE(k.Label2627.visible()) << item;
        EXPECT_TRUE(k.Edit749.visible()) << item;
    }
    k.ComboBox232.choose(0);
    EXPECT_FALSE(k.Edit749.visible());
    // Index 3 asks for an IR number, yet leaving it empty does not stop the save: the condition
    // reaches the grid with a blank last cell.
    k.ComboBox232.choose(3);
    k.Button521.click();
    EXPECT_FALSE(k.Panel169.visible());
    EXPECT_EQ(k.sg61.rowCells(2), QStringList({"K2", "Key is not present", ""}));
}

TEST_F(KeyInventory, the_same_key_chosen_twice_empties_the_condition_and_the_ir_box)
{
    chooseZola();
    k.sg61.selectCell(0, 1);
    k.ComboBox232.choose(4);
    k.Edit749.setText("0012/24");
    // Same row, another column. Selecting the key again starts its entry over, so nothing half
    // entered is carried on.
    k.sg61.selectCell(2, 1);
    EXPECT_EQ(k.ComboBox232.text(), "");
    EXPECT_EQ(k.ComboBox232.itemIndex(), -1);
    EXPECT_EQ(k.Edit749.text(), "");
    EXPECT_FALSE(k.Edit749.visible());
    // Without a condition Button521 neither closes the panel nor writes to the grid; Button523 is
    // the way out.
    k.Button521.click(); // no condition chosen
    EXPECT_TRUE(k.Panel169.visible());
    EXPECT_EQ(k.sg61.cell(1, 1), "");
    k.Button523.click();
    EXPECT_FALSE(k.Panel169.visible());
}

TEST_F(KeyInventory, saving_writes_the_rows_with_a_condition_and_offers_the_others_again)
{
    chooseZola();
    // Two of the four keys get a condition, which so far stands in the grid alone. Button522
    // writes those two to pkeyinf and passes over K2 and K4.
    condition("K1", 0);
    condition("K3", 5, "0044/24");
    k.Button522.click();
    EXPECT_TRUE(k.ComboBox231.enabled());
    EXPECT_EQ(k.sg61.rowCount(), 2);
    EXPECT_EQ(k.sg61.cell(0, 1), "");
    // The holder's branch, Dravell, comes from the person and not from the key, whose branch is
    // Korvash. K1's unused IR number must be an empty string: as a NULL it would be skipped and
    // the double bar would be missing.
    EXPECT_EQ(all("SELECT CONCAT_WS('|', `user`, keyhold, holdbranch, key1, key1desc, keycond1, irnr, "
                  "TIMESTAMPDIFF(SECOND, infdate, NOW()) < 60) FROM pkeyinf ORDER BY tranid"),
              QStringList({"Sipho Dube|Zola|Dravell|K1|Door K1|Key is present and is working||1",
                           "Sipho Dube|Zola|Dravell|K3|Door K3|Key is damaged and not working|0044/24|1"}));

    // Checked on the day the screen stands on: those two are done, the others still to check.
    exec(QStringLiteral("UPDATE pkeyinf SET infdate = '%1 11:00:00'").arg(Now.date().toString(Qt::ISODate)));
    // Choosing the holder again reads the list anew. The rows were saved with the server's time,
    // not the screen's day, so without the UPDATE above K1 and K3 would be offered once more.
    k.ComboBox231.choose("Zola");
    EXPECT_EQ(keysListed(), QStringList({"K2", "K4"}));
    k.Button520.click();
    EXPECT_FALSE(k.Panel81.visible());
}

// ---- two workstations at once ----

TEST_F(KeyRegister, one_key_given_to_one_holder_from_two_workstations_leaves_one_open_row)
{
    companyKey("K1", "Gate");
    // A new holder each round, so every round starts with no open row. The rule under test is one
    // open row for each holder and key, which is why K1 can serve all four.
    for (int round = 0; round < 4; ++round) {
        const QString holder = QStringLiteral("Holder %1").arg(round);
        const int wrote = testsupport::CountAtOnce(params(), 2, [&](data::Connection& db, int i) {
            return fleet::GiveKey(db, holder, "K1", QStringLiteral("Operator %1").arg(i)).has_value();
        });
        // Exactly one of the two calls may report a row. The count in the table is checked too,
        // since a correct answer alone would not prove that a second row was not written.
        EXPECT_EQ(wrote, 1) << round;
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM pkeys WHERE `user` = '%1' AND userback IS NULL")
                          .arg(holder)),
                  "1");
    }
}

// Giving a key and removing it each depend on what the other changes. If the give comes first, the
// removal must find the key in use; if the removal comes first, the give must find no company key.
TEST_F(KeyRegister, a_removal_racing_a_give_never_leaves_a_removed_key_held)
{
    for (int round = 0; round < 6; ++round) {
        // A fresh number for each round, because the round before may have deleted its key or left
        // it held.
        const QString number = QStringLiteral("R%1").arg(round);
        companyKey(number, "Race");
        // Set from the two concurrent callbacks and read after CountAtOnce has returned. They tell
        // which side won, something the plain count cannot, so each callback simply returns true.
        std::atomic<bool> gave{false}, removed{false};
        testsupport::CountAtOnce(params(), 2, [&](data::Connection& db, int i) {
            if (i == 0)
                gave = fleet::GiveKey(db, "Zola", number, "Lebo").has_value();
            else
                removed = fleet::RemoveCompanyKey(db, number) == fleet::KeyRemoval::Removed;
            return true;
        });
        EXPECT_NE(gave.load(), removed.load()) << round << ": one of the two, never both";
        const QString keys = one(QStringLiteral("SELECT COUNT(*) FROM generics WHERE GenericDescriptionAFR = '%1'")
                                     .arg(number));
        const QString held = one(QStringLiteral("SELECT COUNT(*) FROM pkeys WHERE keyrec = '%1' AND userback IS NULL")
                                     .arg(number));
        // Two end states are valid: the key exists and is held (1/1), or it is gone and nobody
        // holds it (0/0). A result of 0/1 would be a removed key that is still held.
        EXPECT_TRUE((keys == "1" && held == "1") || (keys == "0" && held == "0")) << round << " " << keys.toStdString()
                                                                                  << "/" << held.toStdString();
    }
}

} // namespace keyregister
