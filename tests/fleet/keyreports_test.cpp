// The key reports against the real server: the panel as "Reports" opens it,
// each report's bytes for a small register, the one chosen key, a day of the
// inventory with and without findings, no box ticked, and two runs in one
// second.

#include "fleet/keyscreen.h"
#include "fleetscreentest.h"
#include "support/awkwardvalues.h"
#include "support/calcreadback.h"
#include "support/xlsxreadback.h"
#include "support/csvreadback.h"

#include <QDir>
#include <QFile>

namespace keyreports {

// The single-digit hour, minute and second show how the report names are built: 9:05:07 must give
// "9-5-7" with no leading zeros. The date is also the one the date box has to open on.
const QDateTime Now(QDate(2024, 6, 3), QTime(9, 5, 7));

// Every test starts with three users, three keys and four handouts, drives the register's own
// buttons, and compares the files that come out with exact text. The clock stands still at Now, so
// file names can be written out in the expectations and two runs in one test fall in the same
// second.
class KeyReports : public testsupport::FleetScreenTest
{
protected:
    KeyReports()
        : FleetScreenTest(Now, {1, 115}, QStringLiteral("Sipho Dube"), QStringLiteral("Workshop"))
    {
    }

    void SetUp() override
    {
        // The base sets up first because the inserts below need its database. A fatal failure
        // there returns only from the base's own function, so it has to be asked for here before
        // going on.
        FleetScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // Inserted in neither name nor branch order, so the people report's order (Bongani and
        // Zola of Dravell, then Anele of Korvash) cannot come from the table. Bongani's rights
        // begin with 0 and no key is given to that name, yet the report must still list it.
        for (const auto& [name, branch, rights] : {std::tuple{"Zola", "Dravell", "1101"},
                                                   std::tuple{"Anele", "Korvash", "1101"},
                                                   std::tuple{"Bongani", "Dravell", "0101"}})
            insert("users", {{"Name", name}, {"Code", name}, {"Branch", branch}, {"LidNo", rights}});
        // K2 and K3 belong to Dravell while every handout below is stored with Korvash. A report
        // that mixed up the key's branch and the handout's branch would therefore show it.
        for (const auto& [number, description, branch] : {std::tuple{"K1", "Gate", "Korvash"},
                                                          std::tuple{"K2", "Store", "Dravell"},
                                                          std::tuple{"K3", "Safe", "Dravell"}})
            insert("generics", {{"GenGroupID", 40},
                                {"GenericDescriptionAFR", number},
                                {"GenericDescriptionENG", description},
                                {"BranchDesc", branch}});
        // The last argument is who took the key back. A null string means nobody did, and the two
        // K2 handouts stand on either side of the length at which a name counts as a return.
        given("Zola", "K1", "Gate", QDate(2024, 5, 20), QString());
        given("Zola", "K2", "Store", QDate(2024, 5, 21), "Lebo."); // back by five characters: not held
        given("Anele", "K2", "Store", QDate(2024, 5, 22), "Lebo"); // four: still held
        given("Zola", "K3", "Safe", QDate(2024, 5, 23), QString());
    }

    // Stores one handout at 08:00 on the given day. A null `back` becomes a database null, while
    // an empty but non-null string would be stored as text, so pass QString() for a key never
    // returned.
    void given(const QString& holder, const QString& number, const QString& description, const QDate& on,
               const QString& back)
    {
        insert("pkeys", {{"user", holder},
                         {"daterec", QDateTime(on, QTime(8, 0))},
                         {"userrec", "Lebo"},
                         {"keyrec", number},
                         {"keydesc", description},
                         {"keybranch", "Korvash"},
                         {"userback", back.isNull() ? data::Value(data::null) : data::Value(back)}});
    }

    fleet::KeyRegisterScreen& k = *form.KeyRegister;

    /** The register's "Reports", these boxes ticked, and "Run". */
    void run(std::initializer_list<ui::CheckBox*> ticked, const QString& key = QStringLiteral("All"))
    {
        // The order matters: Button524 clears the boxes and puts the key back to "All", so ticks
        // and key must follow it. The boxes are toggled, not set, which ticks them only because
        // they have just been cleared.
        k.Keys1Click();
        k.Button524.click();
        for (ui::CheckBox* box : ticked)
            box->toggle();
        k.ComboBox261.setText(key);
        k.Button526.click();
        // A run that is meant to fail cannot go through this helper; such a test clicks the steps
        // itself.
        EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join(u'\n').toStdString();
    }

    /** A report file's bytes as text, one character a byte, "(missing)" when it is not there. */
    QString file(const QString& name)
    {
        // Opened without text mode, so line ends stay as the two bytes \r\n and are compared too.
        // Latin-1 maps each byte to one character, whatever the byte is.
        QFile f(paths.toLocal(QStringLiteral("c:\\reports\\") + name));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("(missing)");
    }

    // QDir sorts by name unless told otherwise, so the lists can be compared in a fixed order. A
    // folder that does not exist gives an empty list.
    QStringList reports() { return QDir(paths.toLocal(QStringLiteral("c:\\reports"))).entryList(QDir::Files); }
};

TEST_F(KeyReports, reports_opens_on_today_with_nothing_ticked_and_every_key)
{
    k.Keys1Click();
    // A tick and an old date are left behind on purpose; without them the checks below would pass
    // even if opening the panel reset nothing.
    k.CheckBox518.setChecked(true);
    k.dt137.setDate(QDate(2020, 1, 1));
    k.Button524.click();
    ASSERT_TRUE(k.Panel86.visible());
    EXPECT_EQ(k.dt137.date(), Now.date());
    for (ui::CheckBox* box : {&k.CheckBox517, &k.CheckBox518, &k.CheckBox519})
        EXPECT_FALSE(box->checked());
    EXPECT_EQ(k.Label2469.caption(), "Select report, then click run to start");
    EXPECT_EQ(k.Label2469.fontColour(), ui::colour::Green);
    EXPECT_EQ(k.ComboBox261.items(), QStringList({"All", "K1", "K2", "K3"}));
    EXPECT_EQ(k.ComboBox261.text(), "All");
    k.Button525.click();
    EXPECT_FALSE(k.Panel86.visible());
}

TEST_F(KeyReports, the_people_and_keys_reports_hold_every_user_and_key_with_every_key_given)
{
    // One run with two boxes ticked writes two files, both named with the same time.
    run({&k.CheckBox517, &k.CheckBox518});
    // A block starts with a line holding one space, then the user and branch, then that user's
    // handouts. Bongani has none and gets the heading alone. Zola's K2 ends in N because "Lebo."
    // has five characters, Anele's in Y because "Lebo" has four.
    EXPECT_EQ(file("key_people-9-5-7.csv"), QStringLiteral("Key Nr , Description , Date Rec, Branch , Have Key\r\n"
                                                           " \r\n"
                                                           "Bongani,Dravell\r\n"
                                                           " \r\n"
                                                           "Zola,Dravell\r\n"
                                                           "K1,Gate,20/05/2024,Korvash,Y\r\n"
                                                           "K2,Store,21/05/2024,Korvash,N\r\n"
                                                           "K3,Safe,23/05/2024,Korvash,Y\r\n"
                                                           " \r\n"
                                                           "Anele,Korvash\r\n"
                                                           "K2,Store,22/05/2024,Korvash,Y\r\n"));
    // The line naming a key carries the branch from the key list, the lines under it the branch
    // stored with the handout: K2 is of Dravell, but both its handouts say Korvash.
    EXPECT_EQ(file("key_keys-9-5-7.csv"), QStringLiteral("User , Date Rec, Branch , Have Key\r\n"
                                                         " \r\n"
                                                         "K1,Gate,Korvash\r\n"
                                                         "Zola,20/05/2024,Korvash,Y\r\n"
                                                         " \r\n"
                                                         "K2,Store,Dravell\r\n"
                                                         "Zola,21/05/2024,Korvash,N\r\n"
                                                         "Anele,22/05/2024,Korvash,Y\r\n"
                                                         " \r\n"
                                                         "K3,Safe,Dravell\r\n"
                                                         "Zola,23/05/2024,Korvash,Y\r\n"));
    // The inventory box was not ticked, so there must be no third file.
    EXPECT_EQ(reports().size(), 2);
    EXPECT_EQ(k.Label2469.caption(), "Select report, then click run to start");
    EXPECT_EQ(k.Label2469.fontColour(), ui::colour::Green);
}

TEST_F(KeyReports, a_key_chosen_reports_that_key_only)
{
    run({&k.CheckBox518}, "K2");
    EXPECT_EQ(file("key_keys-9-5-7.csv"), QStringLiteral("User , Date Rec, Branch , Have Key\r\n"
                                                         " \r\n"
                                                         "K2,Store,Dravell\r\n"
                                                         "Zola,21/05/2024,Korvash,N\r\n"
                                                         "Anele,22/05/2024,Korvash,Y\r\n"));
    // The choice of one key narrows the content of the report; the file name stays the same as for
    // all keys.
    EXPECT_EQ(reports(), QStringList({"key_keys-9-5-7.csv"}));
}

TEST_F(KeyReports, the_inventory_report_lists_the_findings_of_the_day_with_the_keys_held_now)
{
    // Stores one finding, with the keys going to key1, key2 and so on in the order given. Columns
    // beyond the last key are not set and must come out as empty fields.
    const auto finding = [&](const QString& holder, const QDateTime& at, std::initializer_list<const char*> keys) {
        std::vector<testsupport::Cell> cells{{"keyhold", holder}, {"infdate", at}, {"user", "Lebo"}};
        int i = 1;
        for (const char* key : keys)
            cells.push_back({QStringLiteral("key%1").arg(i++), key});
        insertAll("pkeyinf", cells);
    };
    const QDate day(2024, 5, 30);
    // Only the two findings at 10:00 and 11:00 count for the day. The ones at 00:00:30 and
    // 23:59:30 lie in its first and last minute, and a finding in either minute is left out.
    finding("Zola", QDateTime(day, QTime(10, 0)), {"K1"});
    finding("Anele", QDateTime(day, QTime(11, 0)), {"K2", "K9"});
    finding("Zola", QDateTime(day, QTime(0, 0, 30)), {"K2"});   // not of the day
    finding("Zola", QDateTime(day, QTime(23, 59, 30)), {"K2"}); // nor this
    finding("Zola", QDateTime(day.addDays(1), QTime(9, 0)), {"K3"});
    // The date has to be set between Button524, which puts it back to today, and the run, so run()
    // cannot be used here.
    k.Keys1Click();
    k.Button524.click();
    k.CheckBox519.toggle();
    k.dt137.setDate(day);
    k.Button526.click();
    // "Must have" comes from the handouts as they stand now, "Now have" from the finding. The
    // latter always fills ten key fields: one key is followed by nine commas, two keys by eight.
    // K9 is in no key list and is still shown as found. The date is written without leading zeros.
    EXPECT_EQ(file("key_inf-9-5-7.csv"), QStringLiteral("Key Inventory , 2024/5/30\r\n"
                                                        " \r\n"
                                                        "Zola\r\n"
                                                        "Must have ,K1,K3\r\n"
                                                        "Now have , K1,,,,,,,,,\r\n"
                                                        " \r\n"
                                                        "Anele\r\n"
                                                        // K2 was taken back, by a short name: not held now
                                                        "Must have \r\n"
                                                        "Now have , K2,K9,,,,,,,,\r\n"));

    // The box is still ticked from the first run. No finding exists for 29 May, so the file holds
    // its heading only, and since the clock has not moved the name is taken and "-2" is added.
    k.dt137.setDate(day.addDays(-1));
    k.Button526.click();
    EXPECT_EQ(file("key_inf-9-5-7-2.csv"), QStringLiteral("Key Inventory , 2024/5/29\r\n"))
        << "a second run in the same second keeps the first file";
    // The "-2" file sorts first because '-' comes before '.' in the character order.
    EXPECT_EQ(reports(), QStringList({"key_inf-9-5-7-2.csv", "key_inf-9-5-7.csv"}));
}

TEST_F(KeyReports, a_run_with_no_box_ticked_writes_no_file)
{
    run({});
    EXPECT_EQ(reports(), QStringList());
    EXPECT_EQ(k.Label2469.caption(), "Select report, then click run to start");
}

TEST_F(KeyReports, a_name_typed_with_a_character_latin1_lacks_is_written_with_a_question_mark)
{
    insert("users", {{"Name", QStringLiteral("Łukasz")}, {"Code", "luk"}, {"Branch", "Saltrey"}, {"LidNo", "1"}});
    run({&k.CheckBox517});
    // Saltrey sorts after Dravell and Korvash and this user has no keys, so the user's heading is
    // the last line of the file.
    EXPECT_TRUE(file("key_people-9-5-7.csv").endsWith(" \r\n?ukasz,Saltrey\r\n")) << file("key_people-9-5-7.csv").toStdString();
}

TEST_F(KeyReports, awkward_holders_and_keys_stay_one_field_each_in_the_three_reports_for_both_readers)
{
    // Each value comes in two forms: `stored` goes into the database, `inFile` is what the report
    // is expected to hold.
    const std::vector<testsupport::CodePageValue> values = testsupport::FileValues();
    // The comma is deliberate: unless the field is quoted, a reader would split the branch in two.
    const QString branch = QStringLiteral("Saltrey, West");
    const QDate day(2024, 5, 30);
    // The name column takes 60 characters, so the same cut is made on insert and on the expected
    // name; otherwise a longer value would never match.
    const auto holder = [](const QString& v) { return v.left(60); }; // `users`.`Name`
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QString& v = values[i].stored;
        // The plain number is unique to each value, so a row found by it belongs to that value
        // alone.
        const QString number = QStringLiteral("KX%1").arg(i);
        insert("users", {{"Name", holder(v)}, {"Code", number}, {"Branch", branch}, {"LidNo", "1"}});
        insert("generics",
               {{"GenGroupID", 40}, {"GenericDescriptionAFR", number}, {"GenericDescriptionENG", v}, {"BranchDesc", v}});
        insert("pkeys", {{"user", holder(v)}, {"daterec", QDateTime(QDate(2024, 5, 20), QTime(8, 0))},
                         {"userrec", "Lebo"}, {"keyrec", number}, {"keydesc", v}, {"keybranch", v}});
        // The index serves as the minute, which keeps every finding on the day and apart from the
        // others; this holds for up to 60 values.
        insert("pkeyinf", {{"keyhold", holder(v)}, {"infdate", QDateTime(day, QTime(10, int(i)))}, {"user", "Lebo"},
                           {"key1", v}, {"key2", number}});
    }
    k.Keys1Click();
    k.Button524.click();
    for (ui::CheckBox* box : {&k.CheckBox517, &k.CheckBox518, &k.CheckBox519})
        box->toggle();
    k.dt137.setDate(day);
    k.Button526.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join(u'\n').toStdString();

    const QString folder = QStringLiteral("c:\\reports\\");
    const auto back = testsupport::readBackWithBoth({paths.toLocal(folder + "key_people-9-5-7.csv"),
                                                     paths.toLocal(folder + "key_keys-9-5-7.csv"),
                                                     paths.toLocal(folder + "key_inf-9-5-7.csv")});
    ASSERT_EQ(back.size(), 3u);
    // Whole rows are compared, so a value broken into two fields, or one joined to its neighbour,
    // is not found.
    const auto has = [](const testsupport::CalcRows& rows, const QStringList& row) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    };
    for (std::size_t f = 0; f < 3; ++f)
        for (const testsupport::ReaderRows& read : back[f]) {
            SCOPED_TRACE(QStringLiteral("report %1, %2").arg(f).arg(read.reader).toStdString());
            ASSERT_FALSE(read.rows.empty());
            for (std::size_t i = 0; i < values.size(); ++i) {
                // The expectation goes through the reader's own value(), since the two readers
                // need not give back the same text for one field.
                const QString v = read.value(values[i].inFile);
                const QString name = read.value(holder(values[i].inFile));
                const QString number = QStringLiteral("KX%1").arg(i);
                if (f == 0) {
                    EXPECT_TRUE(has(read.rows, {name, branch})) << "holder " << i;
                    EXPECT_TRUE(has(read.rows, {number, v, "20/05/2024", v, "Y"})) << "the heading's five, key " << i;
                } else if (f == 1) {
                    EXPECT_TRUE(has(read.rows, {number, v, v})) << "key " << i;
                    EXPECT_TRUE(has(read.rows, {name, "20/05/2024", v, "Y"})) << "the heading's four, key " << i;
                } else {
                    EXPECT_TRUE(has(read.rows, {name})) << "holder " << i;
                    EXPECT_TRUE(has(read.rows, {"Must have ", number})) << "holder " << i;
                    // Calc leaves out the empty key fields at the line's end.
                    const QStringList now{"Now have ", ' ' + v, number};
                    EXPECT_TRUE(has(read.rows, read.reader == "calc" ? now : now + QStringList(8, QString())))
                        << "holder " << i;
                }
            }
        }
}

TEST_F(KeyReports, a_holder_or_key_typed_as_a_formula_is_read_as_its_text_and_run_by_no_spreadsheet)
{
    const QStringList values = testsupport::FormulaValues();
    const QString branch = QStringLiteral("Saltrey");
    const QDate day(2024, 5, 30);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString& v = values[i];
        const QString number = QStringLiteral("KF%1").arg(i);
        insert("users", {{"Name", v}, {"Code", number}, {"Branch", branch}, {"LidNo", "1"}});
        insert("generics",
               {{"GenGroupID", 40}, {"GenericDescriptionAFR", number}, {"GenericDescriptionENG", v}, {"BranchDesc", v}});
        insert("pkeys", {{"user", v}, {"daterec", QDateTime(QDate(2024, 5, 20), QTime(8, 0))},
                         {"userrec", "Lebo"}, {"keyrec", number}, {"keydesc", v}, {"keybranch", v}});
        insert("pkeyinf", {{"keyhold", v}, {"infdate", QDateTime(day, QTime(10, int(i)))}, {"user", "Lebo"},
                           {"key1", v}, {"key2", number}});
    }
    k.Keys1Click();
    k.Button524.click();
    for (ui::CheckBox* box : {&k.CheckBox517, &k.CheckBox518, &k.CheckBox519})
        box->toggle();
    k.dt137.setDate(day);
    k.Button526.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join(u'\n').toStdString();

    const QString folder = QStringLiteral("c:\\reports\\");
    const QStringList local{paths.toLocal(folder + "key_people-9-5-7.csv"), paths.toLocal(folder + "key_keys-9-5-7.csv"),
                            paths.toLocal(folder + "key_inf-9-5-7.csv")};
    // This reader gives the fields as plain text, so it shows what was written into the file,
    // before any spreadsheet has its say.
    const std::vector<testsupport::CalcRows> python = testsupport::readBackWithPythonCsv(local);
    ASSERT_EQ(python.size(), 3u);
    const auto has = [](const testsupport::CalcRows& rows, const QStringList& row) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    };
    for (qsizetype i = 0; i < values.size(); ++i) {
        // The report puts an apostrophe before such a value: a stored =1+1 would be expected back
        // as '=1+1. The key number needs none and is expected unchanged.
        const QString v = QLatin1Char('\'') + values[i];
        const QString number = QStringLiteral("KF%1").arg(i);
        EXPECT_TRUE(has(python[0], {v, branch})) << "holder " << i;
        EXPECT_TRUE(has(python[0], {number, v, "20/05/2024", v, "Y"})) << "key " << i;
        EXPECT_TRUE(has(python[1], {number, v, v})) << "key " << i;
        EXPECT_TRUE(has(python[2], {v})) << "holder " << i;
    }
    // The second half of the check: the same files are opened in Calc, and no sheet of the
    // resulting workbooks may contain a formula.
    const QStringList books = testsupport::openAsAPersonDoesWithCalc(local);
    ASSERT_EQ(books.size(), 3);
    for (const QString& book : books)
        for (const testsupport::ReadSheet& sheet : testsupport::readBackWorkbook(book))
            EXPECT_EQ(sheet.formulas(), QStringList()) << book.toStdString();
}

TEST_F(KeyReports, a_report_that_cannot_be_created_ends_the_run_with_the_error_and_writes_no_later_one)
{
    // With a plain file in its place the reports folder cannot be made, so the first report
    // already fails.
    writeFile("c/reports", {"a file where the folder should be"});
    k.Keys1Click();
    k.Button524.click();
    k.CheckBox517.toggle();
    // Two boxes are ticked so that the count below tells the cases apart: a run that went on to
    // the inventory report would be expected to raise a second error.
    k.CheckBox519.toggle();
    k.Button526.click();
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(k.Label2469.caption(), "Select report, then click run to start") << "the busy notice goes";
    EXPECT_EQ(k.Label2469.fontColour(), ui::colour::Green);
}

} // namespace keyreports
