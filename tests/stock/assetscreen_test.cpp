// The asset register against the real server and the private print server:
// the list by branch or "All", an asset added once under its number, an
// opened asset's parts and service mark, a change of branch recorded once,
// and the printed list, page by page, with its text file line for line.

#include "print/printers.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "stock/assets.h"
#include "stock/assetscreen.h"
#include "stock/stockscreens.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "support/printserver.h"
#include "support/recordedqueues.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The fixture signs a user in on a main window over a test database, opens the asset register and
// works the screen through its own controls. Most tests insert rows first and then choose a branch
// in ComboBox22, since that choice fills StringGrid3, and opening a row depends on the filled
// grid. A save is checked on the screen and again by a query. The report is checked in steps: the
// layout function alone, then what reaches the print queue and the text file.
class AssetScreenTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base set-up returns only from that function, so without this test
        // the code below would run on without its database.
        if (HasFatalFailure())
            return;
        // Two results depend on this fixed time: the report file is named asset_9_5.txt, hour and
        // minute without leading zeros, and a newly ticked service mark gets 15 March 2024.
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(9, 5)));
        signIn(params(), QStringLiteral("Thandiwe"), QStringLiteral("Head Office"));
        paths.makeFolder(QStringLiteral("c:\\reports")); // as login makes it
        // As login fills them.
        a().ComboBox21.setItems({"IT", "Fenrock", "Korvash"});
        // This is the filter box, so it also offers "All"; ComboBox21 holds the branch of a single
        // asset and has no such entry.
        a().ComboBox22.setItems({"IT", "All", "Fenrock", "Korvash"});
        // The distance between printed rows. With 20, the row numbered 4 prints at 80 and the row
        // numbered 6 at 120.
        form.login.PrintSpaceRec = 20;
        form.navigation->openAssetRegister();
    }

    stock::AssetScreen& a() { return form.stockScreens->assetman; }
    /** The column "v" of the statement's first row. */
    QString value(const QString& sql)
    {
        // A query without a row gives a null string, so a comparison with the expected text fails
        // plainly.
        data::Query q(db(), sql);
        q.open();
        return q.eof() ? QString() : q.field("v").asString();
    }

    // Description and serial number are made from the asset number, "IT-020" giving "Desc IT-020"
    // and "S-IT-020", so a grid cell shows which row and column it came from. Further columns,
    // such as parts or the service mark, go in `more`.
    qint64 asset(const char* nr, const char* branch, std::initializer_list<testsupport::Cell> more = {})
    {
        return insertAll("asset", testsupport::MergedCells({{"AssetNr", nr},
                                                            {"Branch", branch},
                                                            {"AssetDesc", QStringLiteral("Desc ") + nr},
                                                            {"SerialNr", QStringLiteral("S-") + nr}},
                                                           more));
    }
    QStringList listed()
    {
        // Row 0 is the heading, and empty rows are passed over because the grid keeps spare rows
        // below a short list.
        QStringList numbers;
        for (int row = 1; row < a().StringGrid3.rowCount(); ++row)
            if (!a().StringGrid3.cell(1, row).isEmpty())
                numbers << a().StringGrid3.cell(1, row);
        return numbers;
    }
    /** "Add New" with the branch chosen, the number and description typed. */
    void fillNew(const QString& branch, const QString& nr, const QString& description)
    {
        a().Butt76.click();
        // A listed branch is chosen, and text outside the list is typed instead. That is how
        // "Select Branch" and "Nowhere" get into the box in the refused cases.
        if (a().ComboBox21.items().contains(branch))
            a().ComboBox21.choose(branch);
        else
            a().ComboBox21.type(branch);
        a().Edit160.type(nr);
        a().Edit161.type(description);
    }
    int rowOf(const QString& nr)
    {
        // The search starts below the heading, so the 0 returned for a missing number cannot be
        // mistaken for a match. With equal numbers the first row is returned.
        for (int row = 1; row < a().StringGrid3.rowCount(); ++row)
            if (a().StringGrid3.cell(1, row) == nr)
                return row;
        return 0;
    }
    // The asset must be in the list as last filled. A failed ASSERT leaves only this helper, so
    // the calling test still runs its remaining lines after the failure is reported.
    void open(const QString& nr)
    {
        const int row = rowOf(nr);
        ASSERT_GT(row, 0) << nr.toStdString();
        a().StringGrid3.selectCell(1, row);
        ASSERT_TRUE(a().Panel7.visible());
    }
    QStringList errors() const { return desktop.errors(); }
};

TEST_F(AssetScreenTest, the_filter_lists_one_branch_or_every_asset_by_number)
{
    // The four rows go in out of order, so the expected lists prove the sorting by number. This
    // one also has a fourth part, which has a column in the grid, and a fifth, which has none.
    asset("IT-020", "IT", {{"Part1", "Screen"}, {"Part4", "Mouse"}, {"Part5", "not listed"}});
    asset("KV-003", "Korvash");
    asset("IT-007", "IT");
    asset("FR-001", "Fenrock");
    const struct
    {
        const char* filter;
        QStringList numbers;
    } cases[] = {
        {"All", {"FR-001", "IT-007", "IT-020", "KV-003"}},
        {"IT", {"IT-007", "IT-020"}},
        {"Korvash", {"KV-003"}},
    };
    for (const auto& c : cases) {
        a().ComboBox22.choose(QString::fromLatin1(c.filter));
        EXPECT_EQ(listed(), c.numbers) << c.filter;
        // Four, two or one assets all leave fifteen rows: the heading and fourteen lines.
        EXPECT_EQ(a().StringGrid3.rowCount(), 15) << c.filter;
    }
    a().ComboBox22.choose("IT");
    // Without column 0 the cells are number, serial number, description and Part1 to Part4.
    // "Mouse" in the last one shows that the empty Part2 and Part3 keep their places.
    EXPECT_EQ(a().StringGrid3.rowCells(2).mid(1),
              (QStringList{"IT-020", "S-IT-020", "Desc IT-020", "Screen", "", "", "Mouse"}));
    // Column 0 is filled for a row read from the table; a row just added by a save has it empty.
    EXPECT_FALSE(a().StringGrid3.cell(0, 2).isEmpty());
}

TEST_F(AssetScreenTest, more_assets_than_rows_grow_the_list)
{
    // Sixteen assets and the heading need 17 rows, two more than the usual fifteen, so A15 stands
    // in row 16. The bytes from toLatin1 live until the whole statement ends, so the pointer is
    // valid throughout the call.
    for (int k = 0; k < 16; ++k)
        asset(QStringLiteral("A%1").arg(k, 2, 10, QLatin1Char('0')).toLatin1().constData(), "IT");
    a().ComboBox22.choose("IT");
    EXPECT_EQ(a().StringGrid3.rowCount(), 17);
    EXPECT_EQ(a().StringGrid3.cell(1, 16), "A15");
    // A branch without assets brings the grid back to fifteen rows, and none of the sixteen
    // numbers may remain in it.
    a().ComboBox22.choose("Korvash");
    EXPECT_EQ(a().StringGrid3.rowCount(), 15);
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(AssetScreenTest, a_new_asset_is_stored_once_under_its_number_and_opens_only_after_the_list_is_filled_again)
{
    asset("IT-001", "IT");
    a().ComboBox22.choose("IT");

    // Without a branch from the list, a number or a description: not saved, not a word.
    const struct
    {
        const char* branch;
        const char* nr;
        const char* description;
    } refused[] = {{"Select Branch", "IT-002", "Laptop"}, {"Nowhere", "IT-002", "Laptop"}, {"IT", "", "Laptop"}, {"IT", "IT-002", ""}};
    // Each case spoils one entry and leaves the others usable; IT-002 is free, so a clash of
    // numbers cannot be the cause. The panel stays open, and the notice about a used number stays
    // hidden.
    for (const auto& r : refused) {
        fillNew(r.branch, r.nr, r.description);
        a().Button77.click();
        EXPECT_TRUE(a().Panel7.visible()) << r.branch << r.nr << r.description;
        EXPECT_FALSE(a().AssetInUse.visible());
    }
    // The one row is IT-001 from the start of the test.
    EXPECT_EQ(rowCount("asset"), 1);

    // IT-001 belongs to branch IT and is now entered for Korvash: a number is taken across
    // branches, not within one.
    fillNew("Korvash", "IT-001", "Printer");
    a().Button77.click();
    EXPECT_TRUE(a().AssetInUse.visible());
    EXPECT_EQ(a().AssetInUse.caption(), "This asset number is allready in use !");
    EXPECT_TRUE(a().Panel7.visible());
    EXPECT_EQ(rowCount("asset"), 1);

    fillNew("Korvash", "KV-009", "Printer");
    // Starting a new asset has to clear the notice left by the refused attempt.
    EXPECT_FALSE(a().AssetInUse.visible());
    a().Edit162.type("SN-77");
    // This tick shows the part boxes, so it comes before text is typed into them.
    a().CheckBox29.click();
    a().Parts[0].name->type("Toner");
    a().Parts[0].serial->type("T-1");
    a().ComboBox113.choose("Good");
    a().Button77.click();
    ASSERT_TRUE(errors().isEmpty()) << errors().join("; ").toStdString();
    EXPECT_FALSE(a().Panel7.visible());
    // CONCAT_WS leaves out NULL values, so eight values in the result mean that no column was left
    // NULL. The service mark is stored as "N" although its box was never touched.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', AssetNr, Branch, AssetDesc, SerialNr, Part1, Part1Serial, asscond, asserv) "
                    "AS v FROM asset WHERE AssetNr = 'KV-009'"),
              "KV-009|Korvash|Printer|SN-77|Toner|T-1|Good|N");
    // The new asset takes the next free line although the filter still says IT and the asset
    // belongs to Korvash: the save adds a line and does not read the list again.
    EXPECT_EQ(a().StringGrid3.rowCells(2), (QStringList{"", "KV-009", "SN-77", "Printer", "Toner", "", "", ""}));

    // Selecting the added line opens nothing. Only after the filter has read the table again does
    // the same asset open.
    a().StringGrid3.selectCell(1, 2);
    EXPECT_FALSE(a().Panel7.visible());
    a().ComboBox22.choose("Korvash");
    open("KV-009");
    EXPECT_EQ(a().Edit161.text(), "Printer");
}

TEST_F(AssetScreenTest, two_workstations_adding_one_number_at_once_store_it_once)
{
    stock::Asset laptop;
    laptop.assetNr = "IT-100";
    laptop.branch = "IT";
    laptop.description = "Laptop";
    // What is counted is the calls of AddAsset that returned true. One of the two has to report
    // that it stored nothing, and the row count then confirms that the table agrees with the
    // answers.
    const int stored = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int) {
        return stock::AddAsset(own, laptop);
    });
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(rowCount("asset"), 1);
}

TEST_F(AssetScreenTest, an_opened_asset_shows_its_parts_and_service_as_stored)
{
    // A single part, even the fifth with the first four empty, is enough to tick the parts box on
    // opening.
    asset("IT-005", "IT", {{"Part5", "Dock"}, {"Part5Serial", "D-5"}});
    asset("IT-006", "IT", {{"asserv", "Y"}, {"asservdate", QDate(2024, 5, 1)}, {"asservcomm", "New battery"}});
    // A date without the mark "Y" is loaded but stays hidden, so the mark alone decides what is
    // shown.
    asset("IT-007", "IT", {{"asserv", "N"}, {"asservdate", QDate(2024, 5, 1)}});
    a().ComboBox22.choose("IT");
    const struct
    {
        const char* nr;
        bool parts, service;
    } cases[] = {{"IT-005", true, false}, {"IT-006", false, true}, {"IT-007", false, false}};
    for (const auto& c : cases) {
        open(c.nr);
        EXPECT_EQ(a().CheckBox29.checked(), c.parts) << c.nr;
        // Parts counts from 0, so index 4 is Part5.
        EXPECT_EQ(a().Parts[4].name->visible(), c.parts) << c.nr;
        EXPECT_EQ(a().Parts[0].serial->visible(), c.parts) << c.nr;
        EXPECT_EQ(a().CheckBox374.checked(), c.service) << c.nr;
        EXPECT_EQ(a().dt32.visible(), c.service) << c.nr;
        EXPECT_EQ(a().Edit412.visible(), c.service) << c.nr;
        // Only IT-005 was stored without a service date, and it is also the only case with parts,
        // so c.parts picks the expected value here.
        EXPECT_EQ(a().dt32.date(), c.parts ? QDate() : QDate(2024, 5, 1)) << c.nr;
        // Closing the panel makes the check in open() for the next asset prove a real opening.
        a().Button78.click();
        EXPECT_FALSE(a().Panel7.visible());
    }
    open("IT-005");
    EXPECT_EQ(a().Parts[4].name->text(), "Dock");
    EXPECT_EQ(a().Parts[4].serial->text(), "D-5");
    // Hidden part boxes keep their contents and are saved with the asset.
    a().CheckBox29.click();
    EXPECT_FALSE(a().Parts[4].name->visible());
    a().Button77.click();
    EXPECT_EQ(value("SELECT Part5 AS v FROM asset WHERE AssetNr = 'IT-005'"), "Dock");
}

TEST_F(AssetScreenTest, unticking_needs_service_stores_n_and_keeps_the_date_and_comment)
{
    asset("IT-006", "IT", {{"asserv", "Y"}, {"asservdate", QDate(2024, 5, 1)}, {"asservcomm", "New battery"}});
    a().ComboBox22.choose("IT");
    open("IT-006");
    EXPECT_EQ(a().Edit412.text(), "New battery");
    a().CheckBox374.click();
    EXPECT_FALSE(a().dt32.visible());
    a().Button77.click();
    // All three values must be there: a NULL date or comment would drop out of the joined text and
    // shorten it.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', asserv, asservdate, asservcomm) AS v FROM asset"), "N|2024-05-01|New battery");

    // Ticked on a new asset: today, and the comment emptied.
    a().Butt76.click();
    // Text is put in before the tick so that its emptying can be seen. Unticking above kept the
    // comment; ticking is what clears it.
    a().Edit412.setText("left over");
    a().CheckBox374.click();
    EXPECT_TRUE(a().dt32.visible());
    EXPECT_EQ(a().dt32.date(), QDate(2024, 3, 15));
    EXPECT_EQ(a().Edit412.text(), "");
}

TEST_F(AssetScreenTest, a_change_of_branch_writes_one_movement_and_an_unchanged_save_none)
{
    asset("KV-001", "Korvash");
    a().ComboBox22.choose("Korvash");
    open("KV-001");
    a().ComboBox21.choose("Fenrock");
    a().Edit161.type("Office chair");
    a().Button77.click();
    ASSERT_TRUE(errors().isEmpty()) << errors().join("; ").toStdString();
    // The movement names the branch before and after and the signed-in user. Its date is tested
    // only for being present, which gives the final 1.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', assetnr, branchold, branchnew, `user`, movedate IS NOT NULL) AS v "
                    "FROM assetmove"),
              "KV-001|Korvash|Fenrock|Thandiwe|1");
    EXPECT_EQ(value("SELECT CONCAT_WS('|', Branch, AssetDesc) AS v FROM asset"), "Fenrock|Office chair");
    // The line in the grid takes the new description although the asset has left the branch the
    // list was filled for.
    EXPECT_EQ(a().StringGrid3.cell(3, 1), "Office chair");

    // The list is filled for the new branch, then the asset is saved with nothing changed; the
    // count must stay at the one earlier movement.
    a().ComboBox22.choose("Fenrock");
    open("KV-001");
    a().Button77.click();
    EXPECT_EQ(rowCount("assetmove"), 1);

    // An edit tests nothing: a number another asset has is saved as it is.
    asset("FR-002", "Fenrock");
    a().ComboBox22.choose("Fenrock");
    open("KV-001");
    a().Edit160.type("FR-002");
    a().Button77.click();
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM asset WHERE AssetNr = 'FR-002'"), "2");
}

TEST_F(AssetScreenTest, the_report_lays_out_parts_three_to_a_line_and_begins_a_page_past_sixty_rows)
{
    stock::Asset lonely;
    lonely.assetNr = "IT-001";
    lonely.branch = "IT";
    lonely.description = "Server";
    lonely.serialNr = "SV-1";
    // Index 6 is the seventh part, alone on the third parts line. The two empty parts lines before
    // it are left out, so this asset takes four rows: heading, serial number, description and
    // "Rack".
    lonely.parts[6] = "Rack";
    stock::Asset full = lonely;
    full.assetNr = "IT-002";
    // Five spaces join the parts of a line, so an empty middle part leaves ten between "A" and
    // "C". The second line has two empty parts before "F" and so begins with ten spaces.
    full.parts = {"A", "", "C", "", "", "F", "G"};
    full.comments = "In the cellar";
    const stock::AssetReport r = stock::LayOutAssetReport({lonely, full});
    ASSERT_EQ(r.pages.size(), 1u);
    // The first asset ends on row 7 and the second starts on row 10, leaving two rows free. The
    // text file has a single blank line there instead.
    const std::vector<print::PageRow> expected = {
        {4, 10, "IT     IT-001", true},     {5, 10, "Serial Nr   :   SV-1"}, {6, 10, "Description :   Server"},
        {7, 10, "Rack"},                     {10, 10, "IT     IT-002", true}, {11, 10, "Serial Nr   :   SV-1"},
        {12, 10, "Description :   Server"}, {13, 10, "A          C"},        {14, 10, "          F"},
        {15, 10, "G"},                       {16, 10, "In the cellar"}};
    EXPECT_EQ(r.pages[0], expected);
    EXPECT_EQ(r.title, (print::PageRow{1, 15, "Asset Report.", true}));
    EXPECT_EQ(r.fileLines.mid(0, 7),
              (QStringList{"Asset Report.", " ", "IT     IT-001", "Serial Nr   :   SV-1", "Description :   Server", "Rack", " "}));

    // Assets of four rows stand six apart from row 4: the tenth ends on row 61, past 60, and the
    // eleventh begins a page from row 3.
    std::vector<stock::Asset> many(13, lonely);
    const stock::AssetReport paged = stock::LayOutAssetReport(many);
    ASSERT_EQ(paged.pages.size(), 2u);
    EXPECT_EQ(paged.pages[0].back().row, 61);
    EXPECT_EQ(paged.pages[1].front().row, 3);
    // Three of the thirteen assets are left for the second page, at four rows each.
    EXPECT_EQ(paged.pages[1].size(), 12u);
    // The last asset passing 60 begins no empty page.
    EXPECT_EQ(stock::LayOutAssetReport(std::vector<stock::Asset>(10, lonely)).pages.size(), 1u);
    // Without assets even the title is left out, which is why printing an empty branch leaves an
    // empty file.
    EXPECT_TRUE(stock::LayOutAssetReport({}).pages.empty());
    EXPECT_TRUE(stock::LayOutAssetReport({}).fileLines.isEmpty());
}

TEST_F(AssetScreenTest, a_stored_line_break_keeps_each_line_of_the_report_one_line_on_the_page_and_in_the_file)
{
    stock::Asset a;
    a.assetNr = "IT-001";
    a.branch = "IT";
    // A line feed, a carriage return, the two together and a tab each become one space. The comma
    // and the quotes in the comments stay as they are.
    a.serialNr = "SV\n1";
    a.description = "Server\r\nrack 2";
    a.parts = {"A\tB", "", "", "", "", "", "Rack\r3"};
    a.comments = "In the\ncellar, \"dry\"";
    const stock::AssetReport r = stock::LayOutAssetReport({a});
    // The ten spaces after "A B" come from the two empty parts that follow it; they are kept at
    // the end of the line.
    const QStringList want{"IT     IT-001", "Serial Nr   :   SV 1", "Description :   Server rack 2",
                           "A B" + QString(10, ' '), "Rack 3", "In the cellar, \"dry\""};
    // The title and the blank lines belong to the file only. The page rows leave them out, as the
    // title is kept apart in r.title.
    EXPECT_EQ(r.fileLines, (QStringList{"Asset Report.", " "} + want + QStringList{" "}));
    ASSERT_EQ(r.pages.size(), 1u);
    QStringList printed;
    for (const print::PageRow& row : r.pages[0])
        printed << row.text;
    EXPECT_EQ(printed, want);
}

TEST_F(AssetScreenTest, the_print_reads_back_as_its_lines_in_two_jobs_and_the_file_holds_them_all)
{
    // With only the seventh part filled each asset takes four rows, so ten fit on the first page
    // and three go to the second.
    for (int k = 1; k <= 13; ++k)
        asset(QStringLiteral("IT-%1").arg(k, 2, 10, QLatin1Char('0')).toLatin1().constData(), "IT",
              {{"Part7", "Rack"}});
    // Rows far enough apart for the page printer's 600 dots an inch to keep the lines apart.
    form.login.PrintSpaceRec = 100;
    // The print server may hold earlier jobs of the same title, so only those with a higher number
    // count as this test's own.
    const int before = testsupport::jobNumberByTitle("Report", "Asset Report");
    ASSERT_TRUE(form.printers->SetPrinter2());
    a().ComboBox22.choose("IT");
    a().PrintAss.click();
    ASSERT_TRUE(errors().isEmpty()) << errors().join("; ").toStdString();

    std::vector<int> jobs;
    for (int n : testsupport::jobNumbersByTitle("Report", "Asset Report"))
        if (n > before)
            jobs.push_back(n);
    ASSERT_EQ(jobs.size(), 2u);
    // The expected text comes from the layout function over the same stored rows, so this test
    // checks the way to the printer and the file, not the layout itself.
    const stock::AssetReport r = stock::LayOutAssetReport(stock::ReadAssets(db(), "IT"));
    // The title is expected on the first page only.
    QStringList first{"Asset Report."}, second;
    for (const print::PageRow& row : r.pages[0])
        first << row.text;
    for (const print::PageRow& row : r.pages[1])
        second << row.text;
    EXPECT_EQ(second.first(), "IT     IT-11");
    EXPECT_EQ(testsupport::slipText(testsupport::pdfLines(testsupport::jobBytes("Report", jobs[0]))),
              testsupport::slipText(first));
    EXPECT_EQ(testsupport::slipText(testsupport::pdfLines(testsupport::jobBytes("Report", jobs[1]))),
              testsupport::slipText(second));

    QFile file(local("c/reports/asset_9_5.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QStringList lines = QString::fromLatin1(bytes).split("\r\n");
    // The file ends with a line break, so splitting leaves an empty last piece. Taking it off also
    // proves that the last line was ended.
    ASSERT_EQ(lines.takeLast(), "");
    EXPECT_EQ(lines, r.fileLines);
    // Title and blank line, then four lines and a blank for each of thirteen assets: 67.
    EXPECT_EQ(lines.size(), 2 + 13 * 5);

    // Printed again within the minute, for a branch without assets: the file is emptied, nothing printed.
    a().ComboBox22.choose("Korvash");
    a().PrintAss.click();
    // The clock has not moved, so the second print writes to the same file name and replaces the
    // 67 lines with nothing.
    EXPECT_EQ(QFileInfo(local("c/reports/asset_9_5.txt")).size(), 0);
    EXPECT_EQ(testsupport::jobNumbersByTitle("Report", "Asset Report").back(), jobs[1]);
}

TEST_F(AssetScreenTest, the_title_and_the_rows_stand_where_the_line_spacing_puts_them)
{
    asset("IT-001", "IT");
    auto queues = std::make_unique<testsupport::RecordedQueues>();
    // The reference is taken before ownership passes to the form. Moving the pointer leaves the
    // object where it is, so the recorded jobs can still be read through it.
    testsupport::RecordedQueues& recorded = *queues;
    form.printQueues = std::move(queues);
    // The printers are built on the queues they are given, so this has to follow the replacement
    // of form.printQueues.
    form.printers = std::make_unique<print::Printers>(*form.printQueues);
    a().ComboBox22.choose("IT");
    a().PrintAss.click();
    ASSERT_EQ(recorded.jobs.size(), 1u);
    const std::vector<print::CanvasOp> texts = recorded.jobs[0]->canvas.texts();
    // The title, then number, serial number and description; the asset has no parts to add a line.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "Asset Report.");
    EXPECT_EQ(texts[0].at.topLeft(), QPoint(10, 30));
    EXPECT_TRUE(texts[0].font.bold);
    EXPECT_EQ(texts[0].font.size, 15);
    // Row 4 at a spacing of 20 stands at 80, and the description in row 6 at 120.
    EXPECT_EQ(texts[1].at.topLeft(), QPoint(10, 80));
    EXPECT_TRUE(texts[1].font.bold);
    EXPECT_EQ(texts[1].font.size, 10);
    EXPECT_EQ(texts[3].at.topLeft(), QPoint(10, 120));
    EXPECT_FALSE(texts[3].font.bold);
    EXPECT_EQ(texts[0].font.name, "Arial");
}

} // namespace
