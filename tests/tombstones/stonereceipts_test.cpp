// The receipt list of the tombstone detail page against the real server:
// the order's six stored slots each in its own row, the tombstone receipts
// of its deceased id over them from row 1, else the receipts of its job
// number of any kind; the grid growing and keeping its rows; the button
// showing and hiding the list, a cell hiding it, and a failing read
// leaving what was listed so far.

#include "support/mainwindowfixture.h"
#include "tombstones/tombstonescreen.h"

#include <gtest/gtest.h>

namespace {

/** A receipt slot of an order: its number, amount and date, stored in Rec<n>Nr, Rec<n>Am and Rec<n>Date. */
struct StoneSlot
{
    // Becomes part of the column names, so it must lie in 1 to 6: slot 3 fills Rec3Nr, Rec3Am and
    // Rec3Date and is expected back in row 3.
    int n;
    const char* number;
    const char* amount;
    QDate date;
};

/** A funeral-side receipt: kind, deceased id, job number, number, amount, when it was written. */
struct FunReceipt
{
    // Decides which lookup finds the receipt: by the deceased id only "Tombstone" counts, by the
    // job number any kind does.
    const char* what;
    const char* decid;
    const char* jobnr;
    int number;
    const char* amount;
    QDateTime written;
};

// The main window is a base class, so `form` exists before SetUp signs in and opens the tombstone
// screen. GoogleTest builds a new fixture for each test, so no screen state passes from one to the
// next.
class StoneReceipts : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the sign-in would still be tried.
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Ann Smith"), QStringLiteral("Head Office"));
        s.TombStClick();
    }

    void TearDown() override
    {
        // The receipts back under their name, should a failed check have left them renamed.
        data::Query away(db(), QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                              "WHERE table_schema = DATABASE() AND table_name = 'funrec_away'"));
        away.open();
        // The failing-read test does not rename the table back itself, so this step is needed
        // after it passes too. The lookup in information_schema keeps the rename from failing
        // after tests that left funrec alone.
        if (away.field(0).asInt() > 0)
            exec(QStringLiteral("RENAME TABLE funrec_away TO funrec"));
        DbTest::TearDown();
    }

    // Returns the key of the new row, which open() then puts in the grid. Slots not listed in
    // `stored` are not written at all.
    qint64 order(const char* decid, const char* jobNo, const std::vector<StoneSlot>& stored = {})
    {
        std::vector<testsupport::Cell> cells{{"Deceased", "Thandi Mokoena"}, {"decid", decid}, {"JobNo", jobNo},
                                                {"StoneNr", "ST003"}, {"AuthNo", "TR1"}};
        for (const StoneSlot& slot : stored) {
            const QString prefix = QStringLiteral("Rec") + QString::number(slot.n);
            cells.emplace_back(prefix + QStringLiteral("Nr"), slot.number);
            cells.emplace_back(prefix + QStringLiteral("Am"), slot.amount);
            cells.emplace_back(prefix + QStringLiteral("Date"), slot.date);
        }
        return insertAll(QStringLiteral("tombstone"), cells);
    }

    // DateMod holds a time as well, while the list shows the day alone. The branch is not the
    // user's Head Office, so a listed receipt also proves that the list is not limited to the
    // user's branch.
    void receipt(const FunReceipt& r)
    {
        insert(QStringLiteral("funrec"), {{"what", r.what}, {"decid", r.decid}, {"jobnr", r.jobnr}, {"RecNr", r.number},
                                          {"Amount", r.amount}, {"DateMod", r.written}, {"branch", "Korvash"}});
    }

    // Puts the key in the grid cell and calls the select handler directly, so no list has to be
    // loaded first. A failed ASSERT leaves only this helper; the calling test runs on.
    void open(qint64 stone)
    {
        s.StoneGrid.setCell(0, 1, QString::number(stone));
        s.StoneGridSelectCell(0, 1);
        ASSERT_TRUE(s.pageOne.StoneDet.visible());
    }

    /** The receipt rows, each as "number amount date", an empty row as "". */
    QStringList rows() const
    {
        QStringList out;
        // Row 0 holds the headings. Three empty cells join to two spaces, which trimmed() reduces
        // to "".
        for (int row = 1; row < s.pageOne.StoneRecGrid.rowCount(); ++row)
            out << s.pageOne.StoneRecGrid.rowCells(row).join(QLatin1Char(' ')).trimmed();
        return out;
    }

    tombstones::TombstoneScreen& s = *form.Tombstones;
};

TEST_F(StoneReceipts, the_slots_keep_their_rows_and_the_receipts_of_the_id_or_else_the_job_go_over_them_from_row_1)
{
    const QDateTime march15(QDate(2024, 3, 15), QTime(14, 5, 9));
    // In the third case receipt 803 takes row 1 from slot R21, while R22 stays in row 2. In the
    // fourth the id has only a funeral receipt, so the job number decides: 804 and 805 carry J1004
    // and are listed, 806 carries J9999 and is not.
    const struct
    {
        const char* what;
        const char* decid;
        const char* jobNo;
        std::vector<StoneSlot> stored;
        std::vector<FunReceipt> receipts;
        QStringList shown;
    } cases[] = {
        {"nothing recorded: three headings, six empty rows", "6001015009081", "J1001", {}, {},
         {"", "", "", "", "", ""}},
        {"slots only, the job number of 2 characters not searched",
         "6001015009082",
         "J2",
         {{1, "R11", "500", QDate(2023, 1, 5)}, {3, "R13", "750", QDate(2023, 2, 7)}},
         {{"Funeral", "7001015009080", "J2", 801, "1200", march15}},
         {"R11 500 05/01/2023", "", "R13 750 07/02/2023", "", "", ""}},
        {"one tombstone receipt of the id over slot 1; a funeral receipt of the id is not one",
         "6001015009083",
         "J1003",
         {{1, "R21", "300", QDate(2023, 1, 5)}, {2, "R22", "400", QDate(2023, 3, 9)}},
         {{"Funeral", "6001015009083", "", 802, "9000.00", march15},
          {"Tombstone", "6001015009083", "", 803, "2500", march15}},
         {"803 2500 15/03/2024", "R22 400 09/03/2023", "", "", "", ""}},
        {"no tombstone receipt of the id: the job number's receipts of any kind",
         "6001015009084",
         "J1004",
         {},
         {{"Funeral", "6001015009084", "J1004", 804, "1500.00", march15},
          {"Coffin / Flower", "", "J1004", 805, "850.50", QDateTime(QDate(2024, 3, 16), QTime(8, 0))},
          {"Tombstone", "", "J9999", 806, "100", march15}},
         {"804 1500.00 15/03/2024", "805 850.50 16/03/2024", "", "", "", ""}},
        {"an order without an id lists none of the receipts taken without one",
         "",
         "J1",
         {},
         {{"Tombstone", "", "", 807, "100", march15}},
         {"", "", "", "", "", ""}},
    };
    // Orders and receipts of earlier cases stay in the tables, so a new case needs an id and a job
    // number of its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 stone = order(c.decid, c.jobNo, c.stored);
        for (const FunReceipt& r : c.receipts)
            receipt(r);
        open(stone);
        s.pageOne.Button10.click();
        ASSERT_TRUE(s.pageOne.StoneRecGrid.visible());
        EXPECT_EQ(s.pageOne.StoneRecGrid.rowCells(0), QStringList({"Receipt Nr", "Amount", "Date"}));
        EXPECT_EQ(rows(), c.shown);
        // The button toggles, so the list has to be hidden again here or the next case's first
        // click would hide it instead of filling it.
        s.pageOne.Button10.click();
        EXPECT_FALSE(s.pageOne.StoneRecGrid.visible());
    }
}

TEST_F(StoneReceipts, nine_receipts_grow_the_grid_which_keeps_its_rows_emptied_for_the_next_order)
{
    // Slot R32 belongs in row 2, where receipt 902 covers it, so it is missing from the expected
    // rows.
    const qint64 nine = order("6001015009085", "J1005", {{2, "R32", "200", QDate(2023, 4, 1)}});
    QStringList shown;
    for (int i = 1; i <= 9; ++i) {
        // For i = 3 this gives "903 100 03/03/2024". Number and day rise together, so the expected
        // order fits a sort by either.
        receipt({"Tombstone", "6001015009085", "J1005", 900 + i, "100", QDateTime(QDate(2024, 3, i), QTime(9, 0))});
        shown << QStringLiteral("%1 100 %2/03/2024").arg(900 + i).arg(i, 2, 10, QLatin1Char('0'));
    }
    const qint64 one = order("6001015009086", "J1006");
    receipt({"Tombstone", "6001015009086", "", 950, "450", QDateTime(QDate(2024, 3, 20), QTime(9, 0))});

    open(nine);
    s.pageOne.Button10.click();
    // One heading row and nine receipts, up from the seven rows that six slots need.
    EXPECT_EQ(s.pageOne.StoneRecGrid.rowCount(), 10);
    EXPECT_EQ(rows(), shown);

    // Opening another order leaves the list as it was until it is shown again.
    s.pageOne.StoneRecGrid.selectCell(1, 3);
    EXPECT_FALSE(s.pageOne.StoneRecGrid.visible());
    open(one);
    // Read while the grid is hidden: the button fills the list, opening an order does not.
    EXPECT_EQ(rows(), shown);
    s.pageOne.Button10.click();
    EXPECT_EQ(s.pageOne.StoneRecGrid.rowCount(), 10);
    // The grid does not shrink, so rows 2 to 9 must be emptied, or receipts 902 to 909 would
    // appear under the wrong order.
    EXPECT_EQ(rows(), QStringList({"950 450 20/03/2024", "", "", "", "", "", "", "", ""}));
}

TEST_F(StoneReceipts, the_button_shows_and_hides_the_list_a_cell_hides_it_and_nothing_is_recorded)
{
    open(order("6001015009087", "J1007", {{1, "R41", "600", QDate(2023, 5, 2)}}));
    // Counted after the order is open, so that an entry made by opening it does not disturb the
    // comparison.
    const qint64 audit = rowCount(QStringLiteral("accesslog"));
    EXPECT_FALSE(s.pageOne.StoneRecGrid.visible());
    s.pageOne.Button10.click();
    EXPECT_TRUE(s.pageOne.StoneRecGrid.visible());
    s.pageOne.Button10.click();
    EXPECT_FALSE(s.pageOne.StoneRecGrid.visible());
    s.pageOne.Button10.click();
    s.pageOne.StoneRecGrid.selectCell(2, 1);
    EXPECT_FALSE(s.pageOne.StoneRecGrid.visible());
    s.pageOne.Button10.click();
    s.pageOne.StoneRecGrid.clickFixedCell(0, 0);
    EXPECT_FALSE(s.pageOne.StoneRecGrid.visible());
    EXPECT_EQ(rowCount(QStringLiteral("accesslog")), audit);
    EXPECT_TRUE(desktop.errors().isEmpty());

    // "Cash Sales" takes the button away.
    s.NewStone.click();
    EXPECT_FALSE(s.pageOne.Button10.enabled());
}

TEST_F(StoneReceipts, a_failing_read_of_the_receipts_shows_the_error_and_leaves_the_slots_listed)
{
    // Opened before the table is renamed, so that the button's read is the one that fails.
    open(order("6001015009088", "J1008", {{2, "R52", "650", QDate(2023, 6, 3)}}));
    exec(QStringLiteral("RENAME TABLE funrec TO funrec_away"));
    s.pageOne.Button10.click();
    // A single message, although both the id and the job number could be searched.
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(s.pageOne.StoneRecGrid.visible());
    // The slots come from the order's own row in tombstone, which the rename does not touch.
    EXPECT_EQ(rows(), QStringList({"", "R52 650 03/06/2023", "", "", "", ""}));
}

} // namespace
