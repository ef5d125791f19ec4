// The printed documents of an order: the order form and the acknowledgement
// as rows of the page grid, the purchase order at its places, the order
// request's saves against the real server, the failures, and the three
// documents read back from the test print server's "Report" queue.

#include "platform/editionsettings.h"
#include "print/printerror.h"
#include "print/printers.h"
#include "print/recordingcanvas.h"
#include "support/mainwindowfixture.h"
#include "support/printserver.h"
#include "support/recordedqueues.h"
#include "tombstones/stonedocuments.h"
#include "tombstones/tombstonescreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using testsupport::Cell;

// The height of a grid row, handed to the form as PrintSpaceRec. Row r is drawn at y = 60 + r ×
// 40, so row 13 stands at 580.
constexpr int Spacing = 40;

/** A page's grid rows as drawn: row number to (size, text); the head line apart. */
struct DrawnPage
{
    // Only rows that were drawn have an entry, an empty text included, so the size of the map is
    // the number of rows drawn. A second text on the same row would replace the first.
    std::map<int, std::pair<double, QString>> rows;
    QString head;
    double headSize = 0;
    QPoint headAt;
    QRect logo;
};

// Turns the recorded drawing back into rows by reversing y = 60 + row × spacing. The spacing must
// be the one the page was printed with, or the row numbers come out wrong.
DrawnPage drawnPage(const print::RecordingCanvas& canvas, int spacing = Spacing)
{
    DrawnPage page;
    for (const print::CanvasOp& op : canvas.ops()) {
        if (op.kind == print::CanvasOp::Kind::Picture)
            page.logo = op.at;
        if (op.kind != print::CanvasOp::Kind::Text)
            continue;
        // The head line is known by its place, (80, 50) at the usual spacing. It has to be taken
        // out first, because it lies off the row grid and would fail the checks below.
        if (op.at.topLeft() == QPoint(80, spacing + 10)) {
            page.head = op.text;
            page.headSize = op.font.size;
            page.headAt = op.at.topLeft();
            continue;
        }
        EXPECT_EQ(op.at.x(), 10) << op.text.toStdString();
        // The division below rounds down, so without this check a text drawn a few dots too low
        // would quietly count as being on its row.
        EXPECT_EQ((op.at.y() - 60) % spacing, 0) << op.text.toStdString();
        EXPECT_EQ(op.font.name, "Arial");
        // A text at y = 340 gives (340 - 60) / 40 = row 7.
        page.rows[(op.at.y() - 60) / spacing] = {op.font.size, op.text};
    }
    return page;
}

QString rowText(const DrawnPage& page, int row)
{
    const auto found = page.rows.find(row);
    return found == page.rows.end() ? QStringLiteral("<none>") : found->second.second;
}

/** Queues whose page job number `failAt` fails to start, as a printer that goes off line; the others are recorded. */
class FailingJobQueues final : public print::PrintQueues
{
public:
    QStringList names() const override { return {QStringLiteral("Report")}; }
    QString systemDefault() const override { return QStringLiteral("Report"); }
    std::unique_ptr<print::PageJob> startPageJob(const QString& queue, const QString& title,
                                                 const print::PageFormat& format) override
    {
        // Counting starts at 1 and includes the job that fails, so once that one has failed later
        // jobs are recorded again.
        if (++started == failAt)
            throw print::PrintError(QStringLiteral("The printer is off line"));
        return recorded.startPageJob(queue, title, format);
    }
    // Raw data is dropped without being recorded; the tests that use these queues look at page
    // jobs only.
    int sendRaw(const QString&, const QString&, const QByteArray&) override { return 0; }

    // By default the second job fails, which is the second copy of an order form. For a document
    // printed as one job it must be set to 1.
    int failAt = 2;
    int started = 0;
    testsupport::RecordedQueues recorded;
};

// The parts of a value are separated by "|", here once with blanks around it and once without;
// both must give the same trimmed lines.
const char* const PurchaseSettings = "PurchaseOrderLetterhead=VAT Reg No 4120000001 | PO Box 44 | Korvash 1200 | "
                                     "Tel 013 555 0100\n"
                                     "BranchPostalKorvash=12 Church Street | Korvash | 1200\n"
                                     "BranchPostalBrimhollow=5 High Street|Brimhollow|1350\n"
                                     "TombstoneSupplier=Korvash Granite Works\n";

/** The tombstone screen of Ann Smith at head office on 15 March 2024 at 10:30, the logo in the program folder. */
class StonePrints : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base set-up does not end this function by itself, so it is
        // checked before the database is used.
        if (HasFatalFailure())
            return;
        insert("branch", {{"branchname", "Head Office"}});
        signIn(params(), QStringLiteral("Ann Smith"), QStringLiteral("Head Office"));
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(10, 30, 5)));
        // Neither the order form nor the acknowledgement prints without this picture, so it must
        // be there before any of them is asked for.
        writePicture(testsupport::kProgramFolder + QStringLiteral("/tarvik.BMP"), Qt::black);
        settings = platform::EditionSettings::parse(QString::fromLatin1(PurchaseSettings));
        form.login.PrintSpaceRec = Spacing;
        // The first text becomes the large head line and the others follow from row 2. The order
        // form prints the first three only; the acknowledgement prints the telephone line as well.
        form.login.recHeader = {"QUENDALE DIGNITY MUTUAL", "12 Main Road", "Korvash", "Tel 013 555 0100"};
        // The acknowledgement prints this caption before "Representative", above the user's name.
        form.get<ui::Label>(QStringLiteral("Label2693")).setCaption(QStringLiteral("Quendale"));
        recordPrints();
        s.TombStClick();
        ASSERT_TRUE(s.TombPan.visible());
    }

    // Also called in the middle of a test to start again with no jobs, so that job(0) is the next
    // document printed.
    void recordPrints()
    {
        auto queues = std::make_unique<testsupport::RecordedQueues>();
        // The form takes ownership on the next line, so the plain pointer is taken before the
        // move. It is valid only until form.printQueues is replaced again.
        recorded = queues.get();
        form.printQueues = std::move(queues);
        // The printers are built from the queues, so they have to be made anew whenever the queues
        // are exchanged.
        form.printers = std::make_unique<print::Printers>(*form.printQueues);
    }

    /** A stored, authorised order of Thandi Mokoena at Korvash; the cells given replace the defaults. */
    qint64 order(std::initializer_list<Cell> cells = {})
    {
        // The given cells go in first and a default is added only when its column is not among
        // them. order({{"layb", "Y"}}) therefore leaves out the default "N", and no column is
        // named twice in the insert.
        std::vector<Cell> all(cells);
        for (Cell d : {Cell{"Deceased", "Thandi Mokoena"}, Cell{"Branch", "Korvash"}, Cell{"StoneNr", "ST003"},
                       Cell{"AuthNo", "TR5521"}, Cell{"AuthName", "Sipho Ndlovu"}, Cell{"TombStoneOrder", "40017"},
                       Cell{"DateRec", QDate(2024, 2, 1)}, Cell{"Purchaser", "Lindiwe Mokoena"},
                       Cell{"PurTelW", "013 555 0101"}, Cell{"PurTelH", "013 555 0102"},
                       Cell{"PurTelC", "082 555 0103"}, Cell{"Destination", "Erection"},
                       Cell{"ErectDate", QDate(2027, 3, 31)}, Cell{"coldate", QDate(2027, 1, 10)},
                       Cell{"GraveCleaned", "Family"}, Cell{"GraveCover", "Concrete"},
                       Cell{"StoneName", "THANDI MOKOENA"}, Cell{"StoneDate1", QDate(1950, 6, 1)},
                       Cell{"StoneDate2", QDate(2023, 11, 20)}, Cell{"StoneMess", "Forever loved"},
                       Cell{"stonemess2", "Rest in peace"}, Cell{"layb", "N"}, Cell{"balance", "1250"},
                       Cell{"ArrangeName", "Lindiwe Mokoena"}})
            if (std::none_of(all.begin(), all.end(), [&](const Cell& c) { return c.column == d.column; }))
                all.push_back(d);
        return insertAll("tombstone", all);
    }

    void open(qint64 tranid)
    {
        // The order was stored after the screen filled its grid, so its key is set by hand and the
        // selection is called directly.
        s.StoneGrid.setCell(0, 1, QString::number(tranid));
        s.StoneGridSelectCell(0, 1);
        // A failed assertion here leaves only this helper; the calling test still goes on, but is
        // marked as failed.
        ASSERT_EQ(s.StoneRow, tranid);
    }

    /** Opens an order and its action panel, where "Print" stands. */
    void openActions(qint64 tranid)
    {
        open(tranid);
        s.pageOne.Button275.click();
        ASSERT_TRUE(s.Actions.Panel115.visible());
        ASSERT_TRUE(s.Actions.PrintTomb.enabled());
    }

    QString column(qint64 tranid, const char* name)
    {
        // A column name cannot be bound as a parameter, so it is put into the statement's text;
        // the key is bound.
        data::Query q(db(), QStringLiteral("SELECT `%1` FROM tombstone WHERE tranid = :id").arg(QString::fromLatin1(name)));
        q.bind("id", tranid).open();
        // "<null>" keeps a column that was never set apart from one that holds an empty text.
        return q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString();
    }

    /** The audit descriptions written, in order. */
    QStringList audits()
    {
        // Sorted by key, so last() on the list is the row written most recently.
        data::Query q(db(), QStringLiteral("SELECT Description FROM accesslog ORDER BY tranid"));
        q.open();
        QStringList out;
        for (data::Query& r : q.rows())
            out << r.field(0).asString();
        return out;
    }

    DrawnPage job(std::size_t i)
    {
        // Returning an empty page after the failure keeps the test from reading past the recorded
        // jobs, and its further checks still report.
        if (i >= recorded->jobs.size()) {
            ADD_FAILURE() << "no job " << i;
            return {};
        }
        // Every page read through this helper must also have been ended by the code that printed
        // it.
        EXPECT_TRUE(recorded->jobs[i]->finished);
        return drawnPage(recorded->jobs[i]->canvas);
    }

    tombstones::TombstoneScreen& s = *form.Tombstones;
    // Set by recordPrints, and not to be used once a test has put other queues into the form.
    testsupport::RecordedQueues* recorded = nullptr;
};

// The two deadlines are counted differently. A month before keeps the day or falls back to the end
// of a shorter month, so 31 March gives 28 February, or 29 in a leap year. Thirty days before
// counts days and gives 1 March in both years.
TEST(StoneDocumentDates, plain_dates_a_month_and_thirty_days_before)
{
    const struct
    {
        QDate day;
        // Day and month are unpadded in both orders. From 5 March 2024 the two rules differ by a
        // day, 5 and 4 February, because that February has 29 days.
        const char *ymd, *dmy, *monthBefore, *thirtyBefore;
    } cases[] = {
        {{2027, 3, 31}, "2027/3/31", "31/3/2027", "2027/2/28", "2027/3/1"},
        {{2028, 3, 31}, "2028/3/31", "31/3/2028", "2028/2/29", "2028/3/1"},
        {{2027, 1, 10}, "2027/1/10", "10/1/2027", "2026/12/10", "2026/12/11"},
        {{2024, 5, 31}, "2024/5/31", "31/5/2024", "2024/4/30", "2024/5/1"},
        {{2024, 3, 5}, "2024/3/5", "5/3/2024", "2024/2/5", "2024/2/4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tombstones::PlainYmd(c.day), c.ymd);
        EXPECT_EQ(tombstones::PlainDmy(c.day), c.dmy);
        EXPECT_EQ(tombstones::PlainYmd(tombstones::OneMonthBefore(c.day)), c.monthBefore) << c.ymd;
        EXPECT_EQ(tombstones::PlainYmd(tombstones::ThirtyDaysBefore(c.day)), c.thirtyBefore) << c.ymd;
    }
}

TEST_F(StonePrints, the_order_form_prints_the_page_twice_as_two_jobs_then_its_audit_row)
{
    const qint64 id = order();
    openActions(id);
    s.Actions.PrintTomb.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    // Each copy is a print job of its own, not a second page, and the two together leave a single
    // audit row.
    ASSERT_EQ(recorded->jobs.size(), 2u);
    EXPECT_EQ(recorded->jobs[0]->title, "Tombstone order ST003, copy 1 of 2");
    EXPECT_EQ(recorded->jobs[1]->title, "Tombstone order ST003, copy 2 of 2");
    EXPECT_EQ(audits().filter("Tombstone printed").join("|"), "Tombstone printed : Thandi Mokoena");

    const DrawnPage page = job(0);
    // A rectangle built from two points includes both corners, so the logo is 70 by 50 dots.
    EXPECT_EQ(page.logo, QRect(QPoint(1, 1), QPoint(70, 50)));
    EXPECT_EQ(page.head, "QUENDALE DIGNITY MUTUAL");
    EXPECT_EQ(page.headSize, 30);
    const struct
    {
        // The gaps in these numbers are rows on which nothing is drawn, such as 4, 6 and 16.
        int row;
        double size;
        const char* text;
    } rows[] = {
        {2, 10, "12 Main Road"},
        {3, 10, "Korvash"},
        {5, 12, "Tombstone Order"},
        {7, 8, "Date Received : 01/02/2024"},
        {8, 8, "Branch : Korvash"},
        {9, 8, "Stone Nr : ST003"},
        {10, 8, "Purchaser : Lindiwe Mokoena"},
        {11, 8, "Tel(W) : 013 555 0101   Tel(H) : 013 555 0102"},
        {12, 8, "Tel(C) : 082 555 0103"},
        {13, 8, "Requested erection date : 31/03/2027"},
        {14, 8, "Grave cleaned by : Family"},
        {15, 8, "Grave covered by : Concrete"},
        {17, 8, "Destination : Erection"},
        {19, 8, "       Wording on stone"},
        {20, 8, "THANDI MOKOENA"},
        {21, 8, "01/06/1950"},
        {22, 8, "20/11/2023"},
        {23, 8, "Forever loved"},
        {24, 8, "Rest in peace"},
        {25, 8, "This stone must be collected"},
        {26, 8, "      within 60 days."},
        {27, 8, "Date : ___________   Time : __________ "},
        {29, 8, "Place : ______________________"},
        {31, 8, "Cashier :  __________________"},
        {33, 8, "Family member :   __________________"},
        {35, 8, "*"},
    };
    // The loop looks only at the rows listed, so this count is what catches a row too many on the
    // page.
    ASSERT_EQ(page.rows.size(), std::size(rows));
    for (const auto& r : rows) {
        EXPECT_EQ(rowText(page, r.row), r.text) << r.row;
        EXPECT_EQ(page.rows.at(r.row).first, r.size) << r.row;
    }
    // Only the rows of the second copy are compared; its logo and head line are not.
    EXPECT_EQ(job(1).rows, page.rows);
}

TEST_F(StonePrints, row_13_of_the_order_form_follows_the_destination)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Erection", "Requested erection date : 31/03/2027"},
        {"Branch", "Requested collection date : 10/01/2027"},
        {"", "<none>"},
    };
    for (const auto& [destination, row13] : cases) {
        // Fresh queues for each case, so job(0) is the first copy of this order and not that of an
        // earlier one.
        recordPrints();
        open(order({{"Destination", destination}}));
        // The handler is called directly, so the action panel does not have to be open.
        s.PrintTombClick();
        const DrawnPage page = job(0);
        // "Erection" takes the erection date and "Branch" the collection date. An empty
        // destination leaves the row out, while row 17 is still drawn with nothing after its
        // label.
        EXPECT_EQ(rowText(page, 13), row13) << destination;
        EXPECT_EQ(rowText(page, 17), QStringLiteral("Destination : ") + destination);
    }
}

TEST_F(StonePrints, a_layby_names_its_final_payment_a_month_before_erection_and_moves_the_closing_block)
{
    open(order({{"layb", "Y"}}));
    ASSERT_TRUE(s.pageTwo.CheckBox402.checked());
    // The tick set the dates from the last payment; the form prints what the page shows.
    s.pageOne.ErectDate.setDate(QDate(2027, 3, 31));
    s.PrintTombClick();
    const DrawnPage page = job(0);
    // The payment text takes rows 28 to 34 and pushes the closing block down by nine, from rows 27
    // to 35 to rows 36 to 44. One month before 31 March 2027 is 28 February, printed unpadded with
    // the year first, unlike the dates higher up.
    const std::pair<int, const char*> rows[] = {
        {27, "<none>"},
        {28, "Final payment for this tombstone"},
        {29, "must be done before : 2027/2/28."},
        {30, "If final payment has not been received"},
        {31, "by 2027/2/28 then this transaction"},
        {32, "will be cancelled."},
        {33, "If this tombstone is cancelled"},
        {34, "then admin fees will be charged."},
        {35, "<none>"},
        {36, "Date : ___________   Time : __________ "},
        {38, "Place : ______________________"},
        {40, "Cashier :  __________________"},
        {42, "Family member :   __________________"},
        {44, "*"},
    };
    for (const auto& [row, text] : rows)
        EXPECT_EQ(rowText(page, row), text) << row;
    // The map is sorted by row, so its last key is the lowest row on the page and nothing may be
    // drawn below the closing star.
    EXPECT_EQ(page.rows.rbegin()->first, 44);
}

TEST_F(StonePrints, the_order_form_prints_nothing_without_its_logo_and_no_audit_row_when_a_copy_fails)
{
    const qint64 id = order();
    openActions(id);
    QFile::remove(local(testsupport::kProgramFolder + QStringLiteral("/tarvik.BMP")));
    s.Actions.PrintTomb.click();
    EXPECT_EQ(desktop.errors().size(), 1);
    // The missing logo stops the print before its first job, so not even half an order form comes
    // out.
    EXPECT_TRUE(recorded->jobs.empty());
    EXPECT_TRUE(audits().filter("Tombstone printed").isEmpty());

    // The picture is put back so that the next failure can only come from the printer.
    writePicture(testsupport::kProgramFolder + QStringLiteral("/tarvik.BMP"), Qt::black);
    auto queues = std::make_unique<FailingJobQueues>();
    FailingJobQueues& failing = *queues;
    form.printQueues = std::move(queues);
    form.printers = std::make_unique<print::Printers>(*form.printQueues);
    s.Actions.PrintTomb.click();
    // The error of the first part is still in the list, so this one makes two.
    EXPECT_EQ(desktop.errors().size(), 2);
    // The first copy is complete and stays printed; the second never started. The audit row is
    // written only after both copies, so it is absent here.
    ASSERT_EQ(failing.recorded.jobs.size(), 1u);
    EXPECT_TRUE(failing.recorded.jobs[0]->finished);
    EXPECT_TRUE(audits().filter("Tombstone printed").isEmpty());
}

TEST_F(StonePrints, the_acknowledgement_writes_its_audit_row_then_prints_the_balance_and_deadline)
{
    const qint64 id = order();
    open(id);
    ASSERT_TRUE(s.pageOne.Button616.visible());
    // The amount is printed as typed, with its blank, and not reformatted.
    s.pageOne.RecAmount.setText(QStringLiteral("1 250.50"));
    s.pageOne.Button616.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    // This audit text ends in the order's key, whereas that of the order form ends in the name of
    // the deceased.
    EXPECT_EQ(audits().filter("debt ack").join("|"), QStringLiteral("Tombstone debt ack printed %1").arg(id));
    ASSERT_EQ(recorded->jobs.size(), 1u);
    EXPECT_EQ(recorded->jobs[0]->title, "Tombstone payment ST003");
    const DrawnPage page = job(0);
    EXPECT_EQ(page.head, "QUENDALE DIGNITY MUTUAL");
    const struct
    {
        // Rows 17 to 19, 22, 23, 27 and 28 are drawn with an empty text, so they are listed here
        // and count in the size. The deadline on row 13 is thirty days before the collection date:
        // 10 January 2027 gives 2026/12/11.
        int row;
        double size;
        const char* text;
    } rows[] = {
        {2, 10, "12 Main Road"},
        {3, 10, "Korvash"},
        {4, 10, "Tel 013 555 0100"},
        {7, 10, "Tombstone Payment"},
        {8, 8, "Cashier : Ann Smith"},
        {9, 8, "15/03/2024 10:30:05"},
        {10, 8, "Deceased : Thandi Mokoena"},
        {11, 8, "The outstanding amount of R 1 250.50"},
        {12, 8, " for this tombstone needs to be"},
        {13, 8, "paid before 2026/12/11"},
        {14, 8, "If this amount is not paid before"},
        {15, 8, "the specified date then this"},
        {16, 8, "application will be cancelled"},
        {17, 8, ""},
        {18, 8, ""},
        {19, 8, ""},
        {20, 8, "__________________________"},
        {21, 8, "Lindiwe Mokoena"},
        {22, 8, ""},
        {23, 8, ""},
        {24, 8, "__________________________"},
        {25, 8, "Quendale Representative"},
        {26, 8, "Ann Smith"},
        {27, 8, ""},
        {28, 8, ""},
        {29, 8, "*"},
    };
    ASSERT_EQ(page.rows.size(), std::size(rows));
    for (const auto& r : rows) {
        EXPECT_EQ(rowText(page, r.row), r.text) << r.row;
        EXPECT_EQ(page.rows.at(r.row).first, r.size) << r.row;
    }
}

// The order of steps is the reverse of the order form's: the audit row comes before the printing
// and so remains when the print fails.
TEST_F(StonePrints, a_failing_acknowledgement_keeps_its_audit_row)
{
    const qint64 id = order();
    open(id);
    QFile::remove(local(testsupport::kProgramFolder + QStringLiteral("/tarvik.BMP")));
    s.pageOne.Button616.click();
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(recorded->jobs.empty());
    EXPECT_EQ(audits().filter("debt ack").size(), 1);
}

TEST_F(StonePrints, the_purchase_order_draws_its_rectangles_and_texts_in_arial_8)
{
    tombstones::PurchaseOrderValues v;
    // Filled by hand and drawn straight on a canvas, so neither a stored order nor a printer has a
    // part in the result.
    v.letterhead = tombstones::PurchaseOrderLetterhead(settings);
    v.branch = "Korvash";
    v.branchLines = tombstones::BranchPostalLines(settings, v.branch);
    v.supplier = "Korvash Granite Works";
    v.orderNr = "40017";
    // A day and month of one digit each, to show that the printed date is unpadded: 5/3/2024.
    v.today = QDate(2024, 3, 5);
    v.stoneNr = "ST003";
    v.trNr = "TR5521";
    v.deceased = "Thandi Mokoena";
    v.purchaser = "Lindiwe Mokoena";
    v.amount = "4500.00";
    print::RecordingCanvas canvas;
    tombstones::DrawPurchaseOrder(canvas, v);

    std::vector<QRect> rectangles;
    std::vector<tombstones::PlacedText> texts;
    for (const print::CanvasOp& op : canvas.ops()) {
        // Checked for every operation, the rectangles included, so the font must be set before the
        // first of them is drawn.
        EXPECT_EQ(op.font, print::Font{.size = 8});
        if (op.kind == print::CanvasOp::Kind::Rectangle)
            rectangles.push_back(op.at);
        else if (op.kind == print::CanvasOp::Kind::Text)
            texts.push_back({op.at.topLeft(), op.text});
    }
    // Left, top, right and bottom; both corner points belong to the rectangle.
    const int boxes[][4] = {{50, 50, 2700, 1100},    {50, 1150, 2700, 2150},  {2750, 50, 4700, 1200},
                            {2750, 1250, 4700, 2150}, {50, 2170, 4700, 2770}, {50, 2770, 4700, 5640},
                            {50, 5670, 3400, 6300},  {3450, 5670, 4700, 6300}};
    // Fatal, because the loop below reads eight entries whatever was drawn.
    ASSERT_EQ(rectangles.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(rectangles[i], QRect(QPoint(boxes[i][0], boxes[i][1]), QPoint(boxes[i][2], boxes[i][3]))) << i;

    // The texts are compared by index, so their drawing order is fixed as well as their places.
    // The first letterhead line stands alone at 100 and the others go on from 300 in steps of 100.
    const std::vector<tombstones::PlacedText> expected = {
        {{500, 100}, "VAT Reg No 4120000001"},
        {{500, 300}, "PO Box 44"},
        {{500, 400}, "Korvash 1200"},
        {{500, 500}, "Tel 013 555 0100"},
        {{100, 700}, "VLM Group Korvash"},
        {{100, 800}, "12 Church Street"},
        {{100, 900}, "Korvash"},
        {{100, 1000}, "1200"},
        {{100, 1500}, "Korvash Granite Works"},
        {{2800, 100}, "Purchase Order  40017"},
        {{2800, 300}, "Date                       5/3/2024"},
        {{2800, 500}, "Page                        1"},
        {{2800, 700}, "Document No "},
        {{2800, 1400}, "Deliver To "},
        {{100, 2200}, "Account         Your reference             Tax Exempt               Tax Reference                   Sales Code                  Delivery "},
        {{100, 2300}, "R009                                                   N                                                                  5/3/2024   Exclusive"},
        {{100, 2500}, "Code            Description             Quantity Unit            Unit Price           Disc %                 Tax                  Nett Price"},
        {{100, 2800}, "2110603"},
        {{750, 2800}, "1 X Tombstone"},
        {{750, 2900}, "Stone No : ST003"},
        {{750, 3000}, "TR No : TR5521"},
        {{750, 3100}, "Deceased : Thandi Mokoena"},
        {{750, 3200}, "Purchaser : Lindiwe Mokoena"},
        {{3500, 5800}, "Sub Total :           4500.00"},
        {{3500, 5900}, "Discount @    0.00% :       0.00"},
        {{3500, 6000}, "Amount Excl Tax : 4500.00"},
        {{3500, 6100}, "Tax :                     0.00"},
        {{3500, 6200}, "Total :               4500.00"},
        {{100, 6000}, "Received in good order"},
        {{100, 6200}, "Signed ___________________             Date ____________________"},
    };
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].at, expected[i].at) << i;
        EXPECT_EQ(texts[i].text, expected[i].text) << i;
    }
}

TEST_F(StonePrints, a_branch_prints_its_configured_postal_lines_or_none)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"Korvash", {"12 Church Street", "Korvash", "1200"}},
        {"Brimhollow", {"5 High Street", "Brimhollow", "1350"}},
        {"Dravell", {}},
        {"Head Office", {}},
    };
    for (const auto& [branch, lines] : cases) {
        tombstones::PurchaseOrderValues v;
        v.branch = branch;
        v.branchLines = tombstones::BranchPostalLines(settings, v.branch);
        EXPECT_EQ(v.branchLines, lines) << branch;
        QStringList printed;
        // At the left edge, heights 700 to 1000 hold the branch's title and up to three postal
        // lines. The supplier stands at the same edge but at 1500, outside the range.
        for (const tombstones::PlacedText& t : tombstones::PurchaseOrderTexts(v))
            if (t.at.x() == 100 && t.at.y() >= 700 && t.at.y() <= 1000)
                printed << t.text;
        // A branch without configured lines still gets its title, and nothing in the places below
        // it.
        EXPECT_EQ(printed, QStringList{QStringLiteral("VLM Group ") + branch} + lines) << branch;
    }
    // A branch of several words is named without its blanks.
    settings = platform::EditionSettings::parse("BranchPostalFenrock=1 Mill Lane|Fenrock|1420");
    EXPECT_EQ(tombstones::BranchPostalLines(settings, "Fen rock"), QStringList({"1 Mill Lane", "Fenrock", "1420"}));
}

TEST_F(StonePrints, order_req_opens_the_panel_with_an_empty_amount_only_with_right_111)
{
    // The order already holds a saved request, so that clearing the box can be told apart from a
    // box that was empty from the start.
    const qint64 id = order({{"ordnr", "4500.00"}, {"ordwho", "Sipho Ndlovu"},
                             {"ordwhen", QDateTime(QDate(2024, 3, 1), QTime(9, 15))}, {"ordpay", "Client"}});
    open(id);
    EXPECT_EQ(s.OrderRequest.Edit560.text(), "4500.00");
    EXPECT_EQ(s.OrderRequest.Label2279.caption(), "Sipho Ndlovu");
    s.pageOne.Button365.click();
    ASSERT_TRUE(s.OrderRequest.Panel24.visible());
    // The button clears only the box; the amount stays stored, as the check after the cancel
    // shows.
    EXPECT_EQ(s.OrderRequest.Edit560.text(), "");
    EXPECT_TRUE(s.OrderRequest.Edit560.focused());
    EXPECT_EQ(audits().filter("order req").join("|"), "Tombstone order req clicked : Thandi Mokoena");

    s.OrderRequest.Button367.click();
    EXPECT_FALSE(s.OrderRequest.Panel24.visible());
    EXPECT_EQ(audits().filter("order req").last(), "Tombstone order req cancel : Thandi Mokoena");
    EXPECT_EQ(column(id, "ordnr"), "4500.00");

    form.login.SecureString = testsupport::rightsWithout({111});
    // The text is put back first, because only a filled box can show that the refused call did not
    // clear it.
    s.OrderRequest.Edit560.setText(QStringLiteral("4500.00"));
    s.Button365Click();
    EXPECT_FALSE(s.OrderRequest.Panel24.visible());
    EXPECT_EQ(s.OrderRequest.Edit560.text(), "4500.00");
    // Still just the rows for the click and the cancel: without the right, the call leaves no
    // audit row either.
    EXPECT_EQ(audits().filter("order req").size(), 2);
}

TEST_F(StonePrints, save_stores_the_amount_and_payer_and_keeps_the_panel_open)
{
    const qint64 id = order();
    open(id);
    s.pageOne.Button365.click();
    s.OrderRequest.Edit560.setText(QStringLiteral("4500.00"));
    s.OrderRequest.ComboBox238.setText(QStringLiteral("Branch"));
    // Counted after the panel was opened, because opening writes a row of its own. Saving must add
    // none.
    const int auditsBefore = int(audits().size());
    s.OrderRequest.Button534.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(column(id, "ordnr"), "4500.00");
    EXPECT_EQ(column(id, "ordpay"), "Branch");
    EXPECT_EQ(column(id, "ordwho"), "Ann Smith");
    // Only the presence of the time is checked in the database; its value is compared on the
    // label, which follows the test's clock.
    EXPECT_NE(column(id, "ordwhen"), "<null>");
    EXPECT_TRUE(s.OrderRequest.Panel24.visible());
    EXPECT_EQ(s.OrderRequest.Label2279.caption(), "Ann Smith");
    EXPECT_EQ(s.OrderRequest.Label2280.caption(), "15/03/2024 10:30:05");
    EXPECT_EQ(audits().size(), auditsBefore);
    EXPECT_TRUE(recorded->jobs.empty());
}

TEST_F(StonePrints, print_without_an_order_number_only_writes_its_audit_row)
{
    const qint64 id = order();
    open(id);
    s.pageOne.Button365.click();
    s.OrderRequest.Edit560.setText(QStringLiteral("4500.00"));
    // The order number decides what "Print" does. Empty, it stores nothing and prints nothing,
    // even with an amount typed, and the panel stays open.
    s.OrderRequest.Edit708.setText(QString());
    s.OrderRequest.Button366.click();
    EXPECT_TRUE(s.OrderRequest.Panel24.visible());
    EXPECT_TRUE(recorded->jobs.empty());
    // ordnr is among these, as the typed amount is stored by the save button and not by this one.
    for (const char* c : {"pastord", "pastordwho", "pastordwhen", "ordpay", "ordnr"})
        EXPECT_EQ(column(id, c), "<null>") << c;
    EXPECT_EQ(audits().filter("order req").last(), "Tombstone order req print : Thandi Mokoena");
}

TEST_F(StonePrints, print_with_an_order_number_stores_it_prints_the_purchase_order_and_closes)
{
    const qint64 id = order();
    open(id);
    s.pageOne.Button365.click();
    s.OrderRequest.Edit560.setText(QStringLiteral("4500.00"));
    s.OrderRequest.ComboBox238.setText(QStringLiteral("Client"));
    s.OrderRequest.Edit708.setText(QStringLiteral("PO88123"));
    s.OrderRequest.Button366.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(column(id, "pastord"), "PO88123");
    EXPECT_EQ(column(id, "pastordwho"), "Ann Smith");
    EXPECT_NE(column(id, "pastordwhen"), "<null>");
    EXPECT_EQ(column(id, "ordpay"), "Client");
    // The amount goes from the box to the purchase order without being stored, so a print alone
    // leaves this column empty.
    EXPECT_EQ(column(id, "ordnr"), "<null>");
    EXPECT_EQ(s.OrderRequest.Label2498.caption(), "Ann Smith");
    EXPECT_EQ(s.OrderRequest.Label2499.caption(), "15/03/2024 10:30:05");
    EXPECT_FALSE(s.OrderRequest.Panel24.visible());
    EXPECT_EQ(audits().filter("order req").last(), "Tombstone order req print : Thandi Mokoena");
    ASSERT_EQ(recorded->jobs.size(), 1u);
    // The number in the title is the order's TombStoneOrder, not the PO88123 just typed.
    EXPECT_EQ(recorded->jobs[0]->title, "Purchase order 40017");
    QStringList texts;
    for (const print::CanvasOp& t : recorded->jobs[0]->canvas.texts())
        texts << t.text;
    EXPECT_TRUE(texts.contains("Total :               4500.00"));
    EXPECT_TRUE(texts.contains("Date                       15/3/2024"));
    EXPECT_TRUE(texts.contains("VLM Group Korvash"));

    // Opened again, the saved amount is gone from the box: the purchase order then prints the texts bare.
    recordPrints();
    s.pageOne.Button365.click();
    // The order number is not typed again; the single job that follows shows that its box was
    // still filled, while the amount's was cleared.
    s.OrderRequest.Button366.click();
    ASSERT_EQ(recorded->jobs.size(), 1u);
    texts.clear();
    for (const print::CanvasOp& t : recorded->jobs[0]->canvas.texts())
        texts << t.text;
    // The labels keep their trailing blanks when no amount follows, so the texts must match to the
    // last blank.
    for (const char* bare : {"Sub Total :           ", "Amount Excl Tax : ", "Total :               "})
        EXPECT_TRUE(texts.contains(bare)) << bare;
}

TEST_F(StonePrints, a_printer_fault_on_the_purchase_order_leaves_the_order_stored_and_the_panel_open)
{
    const qint64 id = order();
    open(id);
    s.pageOne.Button365.click();
    s.OrderRequest.Edit708.setText(QStringLiteral("PO88123"));
    auto queues = std::make_unique<FailingJobQueues>();
    // This document is a single job, so the first start has to fail. It is set before the move,
    // while the queues are still at hand.
    queues->failAt = 1;
    form.printQueues = std::move(queues);
    form.printers = std::make_unique<print::Printers>(*form.printQueues);
    s.OrderRequest.Button366.click();
    EXPECT_EQ(desktop.errors().size(), 1);
    // The order number is stored before the printer is asked, while the audit row and the closing
    // of the panel wait for a successful print. After a fault the user can therefore print again
    // from the open panel.
    EXPECT_EQ(column(id, "pastord"), "PO88123");
    EXPECT_TRUE(s.OrderRequest.Panel24.visible());
    EXPECT_TRUE(audits().filter("order req print").isEmpty());
}

/** The documents on the test print server's "Report" queue, made the current printer. */
class StonePrintsPrinted : public StonePrints
{
protected:
    void SetUp() override
    {
        // The base set-up fills the screen with recording queues in place; they are replaced
        // below, after which recorded must not be used.
        StonePrints::SetUp();
        if (HasFatalFailure())
            return;
        form.printQueues = std::make_unique<print::CupsQueues>();
        // Built after the queues were exchanged, as the printers work on the queues they are
        // given. With the spacing of 120 set below, row 44 stands at 60 + 44 × 120 = 5340 dots.
        form.printers = std::make_unique<print::Printers>(*form.printQueues);
        ASSERT_TRUE(form.printers->SetPrinter2());
        // Rows up to 44 on the A4 page at 600 dots an inch.
        form.login.PrintSpaceRec = 120;
    }

    QStringList printed(const QString& title)
    {
        // The job is found by its title, so a test needs titles that no other document on the
        // queue carries.
        const int number = testsupport::jobNumberByTitle(QStringLiteral("Report"), title);
        EXPECT_GT(number, 0) << title.toStdString();
        // The text comes back without empty rows and with runs of blanks reduced to one, so
        // expected lines are written that way.
        return testsupport::slipText(testsupport::pdfLines(testsupport::jobBytes(QStringLiteral("Report"), number)));
    }
};

TEST_F(StonePrintsPrinted, the_three_documents_read_back_as_their_lines)
{
    // The stone and order numbers differ from the defaults of order(), which gives these jobs
    // titles of their own on the shared print queue.
    open(order({{"StoneNr", "ST061"}, {"layb", "Y"}, {"TombStoneOrder", "40061"}}));
    // A layby sets its own dates when the order is opened, so both are set again to get the fixed
    // deadlines expected below.
    s.pageOne.ErectDate.setDate(QDate(2027, 3, 31));
    s.pageOne.dt74.setDate(QDate(2027, 1, 10));
    s.pageOne.Button275.click();
    s.Actions.PrintTomb.click();
    s.Actions.Button276.click();
    s.pageOne.Button616.click();
    s.pageOne.Button365.click();
    s.OrderRequest.Edit560.setText(QStringLiteral("4500.00"));
    s.OrderRequest.Edit708.setText(QStringLiteral("PO88161"));
    s.OrderRequest.Button366.click();
    // Checked once after all three documents, since any failed print would otherwise only show up
    // as a missing job.
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();

    // The longer form of a layby, with the payment text between the sixty days and the signatures.
    const QStringList form = {"QUENDALE DIGNITY MUTUAL", "12 Main Road", "Korvash", "Tombstone Order",
                              "Date Received : 01/02/2024", "Branch : Korvash", "Stone Nr : ST061",
                              "Purchaser : Lindiwe Mokoena", "Tel(W) : 013 555 0101 Tel(H) : 013 555 0102",
                              "Tel(C) : 082 555 0103", "Requested erection date : 31/03/2027",
                              "Grave cleaned by : Family", "Grave covered by : Concrete", "Destination : Erection",
                              "Wording on stone", "THANDI MOKOENA", "01/06/1950", "20/11/2023", "Forever loved",
                              "Rest in peace", "This stone must be collected", "within 60 days.",
                              "Final payment for this tombstone", "must be done before : 2027/2/28.",
                              "If final payment has not been received", "by 2027/2/28 then this transaction",
                              "will be cancelled.", "If this tombstone is cancelled",
                              "then admin fees will be charged.", "Date : ___________ Time : __________",
                              "Place : ______________________", "Cashier : __________________",
                              "Family member : __________________", "*"};
    for (int copy = 1; copy <= 2; ++copy)
        EXPECT_EQ(printed(QStringLiteral("Tombstone order ST061, copy %1 of 2").arg(copy)).join("\n").toStdString(),
                  form.join("\n").toStdString())
            << copy;

    // No amount was typed for this one, so it shows the stored balance, 1250, as it stands.
    const QStringList acknowledgement = {
        "QUENDALE DIGNITY MUTUAL", "12 Main Road", "Korvash", "Tel 013 555 0100", "Tombstone Payment",
        "Cashier : Ann Smith", "15/03/2024 10:30:05", "Deceased : Thandi Mokoena",
        "The outstanding amount of R 1250", "for this tombstone needs to be", "paid before 2026/12/11",
        "If this amount is not paid before", "the specified date then this", "application will be cancelled",
        "__________________________", "Lindiwe Mokoena", "__________________________", "Quendale Representative",
        "Ann Smith", "*"};
    EXPECT_EQ(printed(QStringLiteral("Tombstone payment ST061")).join("\n").toStdString(),
              acknowledgement.join("\n").toStdString());

    const QStringList order = printed(QStringLiteral("Purchase order 40061"));
    // Only the presence of these texts within a line is checked, not their places; those are
    // compared on the recording canvas.
    for (const char* line : {"Total : 4500.00", "VLM Group Korvash", "Korvash Granite Works", "1 X Tombstone", "Stone No : ST061",
                             "TR No : TR5521", "Received in good order"})
        EXPECT_TRUE(std::any_of(order.begin(), order.end(), [&](const QString& l) { return l.contains(line); }))
            << line << "\n" << order.join("\n").toStdString();
}

} // namespace
