// The vehicle images against the real server: the table of a registration,
// the upload and the list, opening an image, the folder import and two
// uploads at once.

#include "fleet/vehicleimages.h"
#include "fleet/vehiclescreen.h"
#include "platform/editionsettings.h"
#include "shell/pleasewait.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The single-digit day, month and minute show which formats pad: the grid prints 05/03/2024, while
// the working file is named tempFile5_3_14_7.
const QDateTime ImagesNow(QDate(2024, 3, 5), QTime(14, 7, 30));

// A number listed in the settings wins over the registration's own digits: NP 99 goes to
// vehimage10001, not vehimage99. Without a listed number the digits are joined, so "ND 123-456"
// gives 123456, and without digits the plain table is used.
TEST(VehicleImageTable, listed_number_else_the_digits_else_the_plain_table)
{
    // BAD has a letter in its number and LONG has nineteen digits. Both are refused with an
    // exception instead of falling back to the plain table, and so is a registration that itself
    // holds nineteen digits.
    const platform::EditionSettings settings = platform::EditionSettings::parse(
        QStringLiteral("VehImageTables = HEARSE ONE:10000, NP 99:10001, BAD:12a, LONG:1234567890123456789\n"));
    const struct
    {
        const char* registration;
        const char* table; // nullptr: refused
    } cases[] = {
        {"ND 123-456", "`vehimage123456`"}, {"NP 12", "`vehimage12`"},      {"NP 99", "`vehimage10001`"},
        {"HEARSE ONE", "`vehimage10000`"},  {"HEARSE", "`vehimage`"},       {"All", "`vehimage`"},
        {"hearse one", "`vehimage`"},       {"NP\xd9\xa3 1`; DROP", "`vehimage1`"}, {"BAD", nullptr},
        {"LONG", nullptr},                  {"1234567890123456789", nullptr},
    };
    // Listed names match by exact letter case, so "hearse one" misses its entry and, having no
    // digits, ends at the plain table. In the "DROP" case just the ASCII 1 survives; the backtick
    // and the words after it must not reach the table name.
    for (const auto& c : cases) {
        // Read as UTF-8 so that the two bytes D9 A3 become one character, the Arabic-Indic digit
        // three. It counts as a digit in Unicode but must not enter the table name.
        const QString reg = QString::fromUtf8(c.registration);
        // A null table selects the branch that expects the exception.
        if (c.table)
            EXPECT_EQ(fleet::VehicleImageTable(settings, reg), QString::fromLatin1(c.table)) << c.registration;
        else
            EXPECT_THROW(fleet::VehicleImageTable(settings, reg), std::runtime_error) << c.registration;
    }
}

// The stored type is cut by length, not at the dot, so "scan.jpeg" is kept as "peg". The type
// becomes a file extension later, so a value with a dot, a backslash or a non-ASCII character
// gives an empty one.
TEST(VehicleImageTypesOnDisk, stored_type_is_the_last_three_characters_and_an_extension_only_when_plain)
{
    EXPECT_EQ(fleet::StoredImageType(QStringLiteral("scan.jpeg")), "peg");
    EXPECT_EQ(fleet::StoredImageType(QStringLiteral("c:\\docs\\disk.pdf")), "pdf");
    EXPECT_EQ(fleet::WorkingFileType(QStringLiteral("peg")), "peg");
    EXPECT_EQ(fleet::WorkingFileType(QStringLiteral("..\\")), "");
    EXPECT_EQ(fleet::WorkingFileType(QStringLiteral(".gz")), "");
    EXPECT_EQ(fleet::WorkingFileType(QStringLiteral("j\xc3\xa9g")), "");
}

// Starts every test signed in as Thandiwe with the images panel open, over known vehicles and
// emptied image tables. The tests then work the controls as an operator would and check the result
// in the grid, the database or the drive root.
class VehicleImages : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // AdminUser is the name the folder import compares with the signed-in operator, so it has to
    // match the name given to signIn in SetUp.
    VehicleImages()
        : testsupport::MainWindow(QStringLiteral("AdminUser=Thandiwe\nVehImageTables=HEARSE ONE:10000\n"))
    {
    }

    void SetUp() override
    {
        // The tables and rows below need the database that the base prepares.
        DbTest::SetUp();
        // A fatal failure in the base returns from the base's SetUp alone, so it has to be checked
        // here before going on.
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(ImagesNow);
        // LIKE copies the structure of vehimage without its rows. A table left by an earlier run
        // is kept as it is, which is why both are emptied below.
        exec("CREATE TABLE IF NOT EXISTS vehimage123456 LIKE vehimage");
        exec("CREATE TABLE IF NOT EXISTS vehimage12 LIKE vehimage");
        exec("DELETE FROM vehimage123456");
        exec("DELETE FROM vehimage12");
        // ZZ 777 must have no table, since several tests check what a missing one does.
        exec("DROP TABLE IF EXISTS vehimage777");
        // The four vehicles cover the cases: two with a numbered table, HEARSE without digits and
        // so in the plain table, and the sold ZZ 777 whose table does not exist.
        insert("vehicle", {{"RegNr", "ND 123-456"}, {"branch", "Korvash"}});
        insert("vehicle", {{"RegNr", "NP 12"}, {"branch", "Dravell"}});
        insert("vehicle", {{"RegNr", "HEARSE"}, {"branch", "Saltrey"}});
        insert("vehicle", {{"RegNr", "ZZ 777"}, {"branch", "Saltrey"}, {"vehsold", "Y"}});
        signIn(params(), QStringLiteral("Thandiwe"), QStringLiteral("Head Office"));
        // The workstation and the server agree on the time, as login makes sure.
        form.db().exec(QStringLiteral("SET timestamp = %1").arg(ImagesNow.toSecsSinceEpoch()));
        s.Vehicles1Click();
        s.CreateVeh.click();
        s.Button207.click();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a closed panel.
        ASSERT_TRUE(s.images.Panel99.visible());
    }

    // Gives the first field of the first row. "(none)" keeps a query without rows apart from a row
    // holding an empty string.
    QString one(const QString& sql)
    {
        data::Query q(form.db(), sql);
        q.open();
        return q.eof() ? QStringLiteral("(none)") : q.field(0).asString();
    }

    /** A file under the drive root with these bytes; its Windows name. */
    QString file(const QString& relative, const QByteArray& bytes)
    {
        // The variable hides the method of the same name from its own initialiser on, so this-> is
        // needed to reach the method.
        const QString local = this->local(relative);
        QDir().mkpath(QFileInfo(local).path());
        // Closed and flushed when the function returns, so the bytes are on disk before a caller
        // uses the name.
        QFile f(local);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return paths.toWindows(local);
    }

    // Fills in the upload panel and presses its save button. It does not check the outcome, since
    // some callers expect an error. The ASSERT leaves this helper alone; the calling test goes on.
    void upload(const QString& windowsFile, const QString& reg, const QString& type, const QString& description)
    {
        s.images.Button208.click();
        ASSERT_TRUE(s.images.Panel97.visible());
        s.images.Edit404.type(windowsFile);
        s.images.combobox101.choose(reg);
        s.images.combobox102.choose(type);
        s.images.Edit405.type(description);
        s.images.Button210.click();
    }

    /** The listed rows, "type | description" each, after choosing both filters. */
    QStringList listedFor(const QString& reg, const QString& type)
    {
        // Choosing a registration by itself lists nothing, so the type has to follow it.
        s.images.combobox99.choose(reg);
        s.images.combobox100.choose(type);
        QStringList out;
        // Row 0 is the header. An empty list still has one blank row, recognised by its empty
        // first column, and that row is skipped.
        for (int row = 1; row < s.images.sg39.rowCount(); ++row)
            if (!s.images.sg39.cell(0, row).isEmpty())
                out << s.images.sg39.cell(3, row) + QStringLiteral(" | ") + s.images.sg39.cell(4, row);
        // Sorted so that the expectations do not depend on the order of the grid.
        out.sort();
        return out;
    }

    fleet::VehicleScreen& s = *form.Vehicles;
};

TEST_F(VehicleImages, the_panel_opens_with_the_registrations_once_and_its_audit_row)
{
    // "All", then every registration in the server's order, the sold one too.
    const QStringList every = {"HEARSE", "ND 123-456", "NP 12", "ZZ 777"};
    QStringList listed = s.images.combobox99.items();
    // takeFirst below must not run on an empty list.
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed.takeFirst(), "All");
    // The upload's box offers the same registrations without "All", because an image has to belong
    // to one vehicle. The two are compared before the sort, so their order must agree as well.
    EXPECT_EQ(s.images.combobox101.items(), listed);
    listed.sort();
    EXPECT_EQ(listed, every);
    EXPECT_EQ(s.images.combobox100.items().size(), 11);
    EXPECT_EQ(s.images.combobox102.items().last(), "Vehicle-Info");
    EXPECT_EQ(s.images.sg39.rowCells(0).mid(1), (QStringList{"Date", "User", "Type", "Description"}));
    EXPECT_EQ(s.images.sg39.colWidth(0), -1);
    // A second click has to refill the boxes, not append to them: "All" and four registrations
    // make 5.
    s.Button207.click();
    EXPECT_EQ(s.images.combobox99.count(), 5);
    // One row from the click in SetUp and one from the click above.
    EXPECT_EQ(one("SELECT COUNT(*) FROM accesslog WHERE Description = 'Vehicle images opened : '"), "2");
}

TEST_F(VehicleImages, uploads_are_listed_by_registration_and_type_and_all)
{
    upload(file("c/scans/disk.pdf", "PDF1"), "ND 123-456", "Licence-Disk", "Disk 2024");
    // A stored upload closes its panel and clears both filters, which leaves the grid with its
    // header and one blank row.
    EXPECT_FALSE(s.images.Panel97.visible());
    EXPECT_EQ(s.images.combobox99.itemIndex(), -1);
    EXPECT_EQ(s.images.combobox100.itemIndex(), -1);
    EXPECT_EQ(s.images.sg39.rowCount(), 2);
    EXPECT_EQ(s.images.sg39.cell(0, 1), "");
    upload(file("c/scans/front.jpg", "JPG1"), "ND 123-456", "General", "Front");
    upload(file("c/scans/plain.jpg", "JPG2"), "HEARSE", "General", "Plain table");
    upload(file("c/scans/np.jpg", "JPG3"), "NP 12", "General", "Small");

    // CONCAT_WS leaves out NULL values, so a column that was not stored would shorten the string.
    // The time is the one the session was pinned to in SetUp.
    EXPECT_EQ(one("SELECT CONCAT_WS('|', vehreg, `user`, description, datemod, imagetype, itype, image1) "
                  "FROM vehimage123456 WHERE itype = 'Licence-Disk'"),
              "ND 123-456|Thandiwe|Disk 2024|2024-03-05 14:07:30|pdf|Licence-Disk|PDF1");
    EXPECT_EQ(listedFor("ND 123-456", "Licence-Disk"), QStringList{"Licence-Disk | Disk 2024"});
    EXPECT_EQ(listedFor("ND 123-456", "All"), (QStringList{"General | Front", "Licence-Disk | Disk 2024"}));
    // "All" as registration reads the plain table only.
    EXPECT_EQ(listedFor("All", "General"), QStringList{"General | Plain table"});
    EXPECT_EQ(listedFor("All", "All"), QStringList{"General | Plain table"});
    // Reads the grid as the last listing left it, with the HEARSE image in row 1.
    EXPECT_EQ(s.images.sg39.cell(1, 1), "05/03/2024");
    EXPECT_EQ(s.images.sg39.cell(2, 1), "Thandiwe");
    // The table exists and holds a General image, so here the type filter alone empties the list.
    EXPECT_EQ(listedFor("NP 12", "Hire"), QStringList());
    EXPECT_EQ(listedFor("ZZ 777", "All"), QStringList()) << "a missing table lists nothing";
    // Listing a vehicle without a table is no error, unlike an upload to one.
    EXPECT_EQ(desktop.errors(), QStringList());
}

TEST_F(VehicleImages, with_a_registration_and_no_type_the_list_stays_empty)
{
    upload(file("c/scans/front.jpg", "JPG1"), "ND 123-456", "General", "Front");
    s.images.combobox99.choose(QStringLiteral("ND 123-456"));
    // The header and the blank row: the image stored above is not shown until a type is chosen
    // too.
    EXPECT_EQ(s.images.sg39.rowCount(), 2);
    EXPECT_EQ(s.images.sg39.cell(0, 1), "");
}

TEST_F(VehicleImages, an_empty_field_or_an_unreadable_file_uploads_nothing)
{
    const QString disk = file("c/scans/disk.pdf", "PDF1");
    s.images.Button208.click();
    s.images.Edit404.type(disk);
    s.images.combobox101.choose(QStringLiteral("ND 123-456"));
    s.images.combobox102.choose(QStringLiteral("General"));
    s.images.Button210.click();
    // With just the description missing, the save does nothing: the panel stays open and no
    // message appears.
    EXPECT_TRUE(s.images.Panel97.visible()) << "no description";
    EXPECT_EQ(desktop.messages().size(), 0u);

    // The registration and the type still stand from the first attempt, so now the file is the
    // only thing wrong.
    s.images.Edit404.setText(QStringLiteral("c:\\scans\\missing.pdf"));
    s.images.Edit405.type(QStringLiteral("Lost"));
    s.images.Button210.click();
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(one("SELECT COUNT(*) FROM vehimage123456"), "0");
}

TEST_F(VehicleImages, an_upload_to_a_missing_table_ends_with_the_error_and_makes_no_table)
{
    upload(file("c/scans/a.jpg", "A"), "ZZ 777", "General", "Nowhere");
    EXPECT_EQ(desktop.errors().size(), 1);
    // Limited to the current database, so that a table of this name in another schema does not
    // count.
    EXPECT_EQ(one("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE() "
                  "AND table_name = 'vehimage777'"),
              "0");
}

TEST_F(VehicleImages, opening_writes_the_bytes_to_the_working_file_and_records_both_audit_rows)
{
    // Three types that are treated differently: jpg is written and opened, while peg, cut from
    // .jpeg, and exe are written but not opened.
    upload(file("c/scans/front.jpg", "JPEGBYTES"), "ND 123-456", "General", "Front");
    upload(file("c/scans/scan.jpeg", "PEGBYTES"), "ND 123-456", "Inspection", "Scan");
    upload(file("c/scans/setup.exe", "MZ"), "ND 123-456", "Reports", "Program");
    s.images.combobox99.choose(QStringLiteral("ND 123-456"));
    s.images.combobox100.choose(QStringLiteral("All"));
    // Finds a row by its type, as the tests do not rely on the order of the grid. A type that is
    // missing gives 0, the header row.
    const auto rowOf = [this](const char* type) {
        for (int row = 1; row < s.images.sg39.rowCount(); ++row)
            if (s.images.sg39.cell(3, row) == QLatin1String(type))
                return row;
        return 0;
    };
    // Selecting a cell is what opens the image; there is no separate button.
    s.images.sg39.selectCell(2, rowOf("General"));
    // Day, month, hour and minute of the fixed clock without padding, then the stored type: 5
    // March, 14:07 gives 5_3_14_7.
    const QString jpg = local("c/reports/tempFile5_3_14_7.jpg");
    QFile written(jpg);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "JPEGBYTES");
    EXPECT_EQ(desktop.openedFiles(), QStringList{jpg});
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());
    EXPECT_EQ(one("SELECT CONCAT_WS('|', User, Description, mac) FROM accesslog WHERE Description LIKE "
                  "'Vehicle viewed%'"),
              "Thandiwe|Vehicle viewed : General|AA-BB-CC-DD-EE-FF");

    s.images.sg39.selectCell(2, rowOf("Inspection"));
    EXPECT_TRUE(QFile::exists(local("c/reports/tempFile5_3_14_7.peg")));
    s.images.sg39.selectCell(2, rowOf("Reports"));
    EXPECT_TRUE(QFile::exists(local("c/reports/tempFile5_3_14_7.exe")));
    // Still just the jpg, so the peg file was not opened either.
    EXPECT_EQ(desktop.openedFiles().size(), 1) << "a program is written, not opened";
    // Viewing is recorded for the two files that were not opened as well.
    EXPECT_EQ(one("SELECT COUNT(*) FROM accesslog WHERE Description LIKE 'Vehicle viewed%'"), "3");
}

TEST_F(VehicleImages, the_import_stores_each_file_of_a_folder_in_its_own_row_for_the_admin_user_only)
{
    // Made out of order, with one type in capitals and one file in a subfolder, so the expected
    // rows show the sorting, the kept letter case and that subfolders are passed over.
    file("c/import/b.jpg", "BBB");
    file("c/import/a.jpg", "AAA");
    file("c/import/c.PDF", "CCC");
    file("c/import/other/d.jpg", "DDD");
    s.images.Button208.click();
    s.images.Edit404.type(QStringLiteral("c:\\import"));
    s.images.combobox101.choose(QStringLiteral("ND 123-456"));
    s.images.combobox102.choose(QStringLiteral("Log-Book"));

    // Differs from AdminUser in the case of one letter, which is enough to be refused.
    form.login.UserName = QStringLiteral("thandiwe");
    s.images.Button223.click();
    EXPECT_EQ(one("SELECT COUNT(*) FROM vehimage123456"), "0") << "another operator imports nothing";

    form.login.UserName = QStringLiteral("Thandiwe");
    s.images.Button223.click();
    data::Query q(form.db(), QStringLiteral("SELECT description, imagetype, itype, image1 FROM vehimage123456 "
                                            "ORDER BY tranid"));
    q.open();
    QStringList rows;
    for (data::Query& r : q.rows())
        rows << QStringList{r.field("description").asString(), r.field("imagetype").asString(),
                            r.field("itype").asString(), QString::fromLatin1(r.field("image1").asBytes())}
                    .join('|');
    // The description is the file name without its last three characters, so the dot stays:
    // "a.jpg" gives "a." and "jpg".
    EXPECT_EQ(rows, (QStringList{"a.|jpg|Log-Book|AAA", "b.|jpg|Log-Book|BBB", "c.|PDF|Log-Book|CCC"}));
    EXPECT_EQ(rowCount("accesslog"), 2) << "the import writes no audit row";

    // A pattern in the last part, letter case ignored.
    exec("DELETE FROM vehimage123456");
    s.images.Edit404.setText(QStringLiteral("c:\\IMPORT\\*.pdf"));
    s.images.Button223.click();
    EXPECT_EQ(one("SELECT GROUP_CONCAT(image1) FROM vehimage123456"), "CCC");
}

TEST_F(VehicleImages, an_unreadable_file_or_a_missing_table_ends_the_import_with_the_error)
{
    file("c/import/a.jpg", "AAA");
    // A file that lists but cannot be read, even by an administrator.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), local("c/import/b.jpg")));
    s.images.Button208.click();
    s.images.Edit404.type(QStringLiteral("c:\\import"));
    s.images.combobox101.choose(QStringLiteral("ND 123-456"));
    s.images.combobox102.choose(QStringLiteral("General"));
    s.images.Button223.click();
    EXPECT_EQ(desktop.errors().size(), 1);
    // Files are stored one by one in name order, so the row of a.jpg stays when b.jpg fails after
    // it.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(image1) FROM vehimage123456"), "AAA") << "no row for the unreadable file";

    s.images.combobox101.choose(QStringLiteral("ZZ 777"));
    // A full file name serves as a pattern for that one file. It is readable, so this second error
    // comes from the missing table.
    s.images.Edit404.setText(QStringLiteral("c:\\import\\a.jpg"));
    s.images.Button223.click();
    EXPECT_EQ(desktop.errors().size(), 2);
    EXPECT_EQ(one("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE() "
                  "AND table_name = 'vehimage777'"),
              "0");
}

// Calls StoreVehicleImage directly, without the screen, from two calls that each get a connection
// of their own.
TEST_F(VehicleImages, two_uploads_for_one_vehicle_at_once_keep_their_own_bytes_in_their_own_rows)
{
    const int stored = testsupport::CountAtOnce(params(), 2, [](data::Connection& db, int i) {
        // A block of one repeated letter, "a" for the first call and "b" for the second, so bytes
        // mixed between the rows would show in the comparison.
        const QByteArray bytes = QByteArray(200000, char('a' + i));
        fleet::StoreVehicleImage(db, QStringLiteral("`vehimage123456`"),
                                 {QStringLiteral("ND 123-456"), QStringLiteral("W%1").arg(i), QStringLiteral("D%1").arg(i),
                                  QStringLiteral("jpg"), QStringLiteral("General")},
                                 bytes);
        return true;
    });
    EXPECT_EQ(stored, 2);
    for (int i = 0; i < 2; ++i) {
        // Each row is found again by its user, W0 or W1, because the order in which the two were
        // stored is not fixed.
        data::Query q(form.db(), QStringLiteral("SELECT image1 FROM vehimage123456 WHERE `user` = :u"));
        q.bind("u", QStringLiteral("W%1").arg(i));
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field("image1").asBytes(), QByteArray(200000, char('a' + i))) << i;
    }
}

} // namespace
