// "Funeral Arrangements :" of the Branch run: the half-hour slots, the legs
// each day lists and how, the seven day files and the seven worksheets, the
// branch text, and a run that fails part way. Against the real server on
// the fake clock; the workbook read back by openpyxl, the files by Calc.

#include "reports/funeraldaysheets.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "support/awkwardvalues.h"
#include "support/calcreadback.h"
#include "support/csvreadback.h"
#include "support/mainwindowfixture.h"
#include "support/testhelpers.h"
#include "support/xlsxreadback.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using reports::ReportScreen;
using reports::RunKind;

/** The run is at 14:05:07 on Wednesday 20 March 2024; the week chosen ends on Sunday 17 March. */
const QDateTime kRunAt(QDate(2024, 3, 20), QTime(14, 5, 7));
// Being a Sunday, it makes the seven days that end on it run from Monday 11 to Sunday 17 March,
// the order of the sheets.
const QDate kSunday(2024, 3, 17);
// The date comes first and then the time, both without leading zeros. The day files put the time
// first and the date last.
const QString kWorkbook = QStringLiteral("c:\\reports\\Funeral_arrang_3_20_14-5-7.xlsx");

// Seventeen headings, with the blanks round the commas and the closing blank that the file has. An
// entry fills thirteen fields, so it ends under "Rec / FFA".
const QString kFileHeadings = QStringLiteral(
    "Body No , Surname , Coffin , Actual Time , Vehicle , Driver , Assistant , Area , Lowering Machine , Shift , "
    "Tent , Distance , Rec / FFA , RBP NO , PR , FL , Message ");
// The sheet does not repeat the file's headings exactly: it has "Body Nr" and "RBP No" where the
// file has "Body No" and "RBP NO", and no blanks round them. The two lists therefore cannot be
// made from one another by cutting at the commas.
const QStringList kSheetHeadings = {"Body Nr", "Surname", "Coffin",  "Actual Time", "Vehicle", "Driver",
                                    "Assistant", "Area", "Lowering Machine", "Shift", "Tent", "Distance",
                                    "Rec / FFA", "RBP No", "PR", "FL", "Message"};

// The label sits in the fourth field, under "Actual Time". The fourteen commas make fifteen
// pieces, of which the last is empty and gets no cell, so an empty slot becomes fourteen cells on
// the sheet.
QString emptySlot(const QString& label) { return " , , ," + label + " , , , , , , , , , , ,"; }

// Written out by hand and not taken from reports::FuneralSlotLabels, so that the test has its own
// statement of the nineteen slots. A label's index here is also its line in a day file, counted
// after the four head lines.
QStringList slotLabels()
{
    return {"08:00", "08:30", "09:00", "09:30", "10:00", "10:30", "11:00", "11:30", "12:00", "12:30",
            "13:00", "13:30", "14:00", "14:30", "15:00", "15:30", "16:00", "16:30", "17:00"};
}

// A leg belongs to the half hour already begun, so 12:45 goes to 12:30. Before 08:00 there is no
// slot at all, while the last slot is open-ended and takes 21:15 and 23:59 too.
TEST(FuneralSlots, a_leg_goes_to_the_half_hour_it_starts_in_from_eight_and_to_17_00_from_five)
{
    const struct
    {
        QTime time;
        const char* label; ///< "" for no slot
    } cases[] = {
        {QTime(0, 0), ""},         {QTime(7, 59, 59), ""},   {QTime(8, 0), "08:00"},  {QTime(8, 29, 59), "08:00"},
        {QTime(8, 30), "08:30"},   {QTime(12, 45), "12:30"}, {QTime(16, 59), "16:30"}, {QTime(17, 0), "17:00"},
        {QTime(21, 15), "17:00"},  {QTime(23, 59), "17:00"},
    };
    // Checked with ASSERT before the loop, because the loop uses these labels to name the slot it
    // got.
    ASSERT_EQ(reports::FuneralSlotLabels(), slotLabels());
    for (const auto& c : cases) {
        const int slot = reports::FuneralSlotOf(c.time);
        // A negative slot means none and becomes the empty text. The fallback makes an index past
        // the end show as a mismatch; otherwise it would look like "no slot".
        const QString got = slot < 0 ? QString() : reports::FuneralSlotLabels().value(slot, "out of range");
        EXPECT_EQ(got, c.label) << c.time.toString().toStdString();
    }
}

// Thirteen pieces make an entry, and what follows starts a new row if there is enough of it. The
// blanks round the commas stay in the cells, so the expected texts carry them.
TEST(FuneralSheetRows, a_slot_is_cut_at_its_commas_with_a_row_for_each_entry)
{
    const QString one = "T1 , Dube , Pine , 8:5 , CA1 , Sipho , Thabo , Town , 3 ,  , Y , 12 , A7";
    const QStringList oneCells = {"T1 ", " Dube ", " Pine ", " 8:5 ", " CA1 ", " Sipho ", " Thabo ",
                                  " Town ", " 3 ", "  ", " Y ", " 12 ", " A7"};
    // Two entries are joined by " ,  ". The blank before the comma stays with the last piece of
    // the first entry, giving " A7 ", and the two after it go to the head of the second, giving "
    // T1 ".
    QStringList twoFirst = oneCells;
    twoFirst.last() = " A7 ";
    QStringList twoSecond = oneCells;
    twoSecond.first() = "  T1 ";
    // Fourteen cells and yet one row: the rest after the thirteenth piece is too short to begin
    // another.
    QStringList emptyCells(14, " ");
    emptyCells[3] = "08:00 ";
    const struct
    {
        const char* what;
        QString text;
        std::vector<QStringList> rows;
    } cases[] = {
        {"empty slot: its label in column 4, nothing after the last comma", emptySlot("08:00"), {emptyCells}},
        {"one entry", one, {oneCells}},
        {"two entries: a row each", one + " ,  " + one, {twoFirst, twoSecond}},
        {"a last piece of one character is left out", "T1 , x , ,", {{"T1 ", " x ", " "}}},
        // A 14th piece: too little follows the 13th cell for a new row.
        {"a comma in a value moves the later pieces right",
         "T1 , Dube, Jr , Pine , 8:5 , CA1 , Sipho , Thabo , Town , 3 ,  , Y , 12 , A7",
         {{"T1 ", " Dube", " Jr ", " Pine ", " 8:5 ", " CA1 ", " Sipho ", " Thabo ", " Town ", " 3 ", "  ", " Y ",
           " 12 ", " A7"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::FuneralSheetRows(c.text), c.rows) << c.what;
}

/** A transport leg of an arrangement: when (the database's text, "" for none) and its estimate. */
struct Leg
{
    // Year/month/day hour:minute without leading zeros, such as 2024/3/13 8:5. The first leg shows
    // its time just as it is written here.
    QString when;
    // Kept as text, so that a test can store none at all or one that is no number, such as "12a".
    QString estimate;
};

/**
 * "ann" of Head Office with every right, on the Branch tab of the report
 * panel at kRunAt, "c:\reports\" made, the week ending kSunday chosen for
 * Dravell, only "Funeral Arrangements :" ticked.
 */
class FuneralDaySheetsTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The database fixture comes first because signIn needs its params(), and a fatal failure in
    // it has to stop this method as well. The week, the branch and the ticked box are what a run
    // reads from the form, so a test that wants others changes them before run().
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), "ann", "Head Office");
        desktop.fakeClock().set(kRunAt);
        paths.makeFolder(QStringLiteral("c:\\reports"));
        s.Report.show();
        s.PageControl1.setActivePage(&s.TabBranch);
        s.dt77.setDate(kSunday);
        s.ComboBox158.setText("Dravell");
        // The clearing comes before the one tick below; the other way round it could take that
        // tick away again.
        for (const reports::RunRow& row : reports::RunTable(RunKind::Branch))
            (s.*row.box).setChecked(false);
        s.CheckBox469.setChecked(true);
    }

    /** An arrangement of Dravell with its three legs; the other values are the test's own. */
    qint64 arrangement(const Leg& home, const Leg& church, const Leg& grave, std::vector<testsupport::Cell> more = {})
    {
        // Defaults that give a listed leg its values: the two-character tent cost shows as "Y",
        // travmtoh is the Area and tohomeest the Distance. The third leg's time is parsed here and
        // stored as a date and time, or as NULL when there is none; the other two go in as the
        // text given.
        std::vector<testsupport::Cell> cells = {
            {"Branch", "Dravell"}, {"bodytag", "T1"},     {"DecName", "Dube"},    {"Coffin", "Pine"},
            {"VehReg", "CA1"},     {"fundrv", "Sipho"},   {"funass", "Thabo"},    {"travmtoh", "Town"},
            {"LowerPlace", "3"},   {"TentChairCost", "50"}, {"authno", "A7"},
            {"MortToHome", home.when}, {"tohomeest", home.estimate},
            {"HomeToChurch", church.when}, {"toShuEst", church.estimate},
            {"ChurchToGrave", grave.when.isEmpty() ? data::Value(data::null)
                                                   : data::Value(QDateTime::fromString(grave.when, "yyyy/M/d H:m"))},
            {"toGraEst", grave.estimate}};
        // A later cell of the same column replaces the default.
        for (testsupport::Cell& c : more) {
            // Overwriting keeps each column once in the insert. A column without a default, such
            // as authcan, is added at the end.
            bool replaced = false;
            for (testsupport::Cell& d : cells)
                if (d.column == c.column) {
                    d = c;
                    replaced = true;
                }
            if (!replaced)
                cells.push_back(c);
        }
        return insertAll("funeral", cells);
    }

    // Earlier messages are cleared, so the errors checked afterwards are those of this run, also
    // where a test runs several times in a loop.
    void run()
    {
        desktop.clearMessages();
        s.Button156.click();
    }
    // The seven files of a run share its time, so the month and day at the end keep the names
    // apart: 14 March gives Funeral_arrang_14-5-7_3_14.csv.
    QString dayFileName(const QDate& day) const
    {
        return QStringLiteral("c:\\reports\\Funeral_arrang_14-5-7_%1_%2.csv").arg(day.month()).arg(day.day());
    }
    // Splits at CR LF only, so a bare line feed would stay inside its line. A file that cannot be
    // opened gives the single line "missing", which then shows up in the failed comparison.
    QStringList dayFile(const QDate& day) const
    {
        QFile f(paths.toLocal(dayFileName(day)));
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("missing")};
        const QByteArray all = f.readAll();
        EXPECT_TRUE(all.endsWith("\r\n"));
        QStringList lines = QString::fromLatin1(all).split(QStringLiteral("\r\n"));
        // The closing CR LF leaves an empty piece behind it, which is no line of the file.
        lines.removeLast();
        return lines;
    }
    /** The 19 slot lines of a day's file. */
    QStringList slotLines(const QDate& day) const { return dayFile(day).mid(4); }
    // Reads the workbook from disk at each call, so it has to be called after the run whose result
    // is wanted.
    std::vector<testsupport::ReadSheet> sheets() const
    {
        return testsupport::readBackWorkbook(paths.toLocal(kWorkbook));
    }

    ReportScreen& s = *form.Report;
};

/** The slot lines of a day with these slots filled (label, text), the others empty. */
QStringList slotsWith(std::initializer_list<std::pair<QString, QString>> filled)
{
    QStringList out;
    for (const QString& label : slotLabels())
        out << emptySlot(label);
    // The given slots are laid over the empty ones. Each label must be one of slotLabels(): for
    // another, indexOf gives -1, which is no valid index.
    for (const auto& [label, text] : filled)
        out[slotLabels().indexOf(label)] = text;
    return out;
}

// No arrangement is inserted, so this shows the frame of the report alone: the names, the heads,
// the empty slots, the audit row and the date left in the form.
TEST_F(FuneralDaySheetsTest, a_week_ending_on_a_sunday_gives_seven_files_and_sheets_monday_to_sunday)
{
    run();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    QStringList wantFiles;
    for (int d = 11; d <= 17; ++d)
        wantFiles << QStringLiteral("Funeral_arrang_14-5-7_3_%1.csv").arg(d);
    wantFiles << "Funeral_arrang_3_20_14-5-7.xlsx";
    // Sorted because the two lists are compared in order, and the workbook's name was added last.
    wantFiles.sort();
    EXPECT_EQ(testsupport::ReportFiles(paths), wantFiles) << "a name for each day, though all were made within the second";
    EXPECT_EQ(s.dt77.date(), QDate(2024, 3, 10)) << "the Sunday before: a second run covers the week before";
    EXPECT_EQ(desktop.openedFiles(), QStringList{paths.toLocal(kWorkbook)});
    EXPECT_EQ(auditCount("Report, Branch : Funeral arrangements."), 1);
    // The table holds that row and no other: one for the run, not one for each day.
    EXPECT_EQ(rowCount("accesslog"), 1);

    // A day without legs: its head and 19 empty slots.
    QStringList want = {"Branch : ,Dravell", " , , ", "Date , 14/03/2024 , , , , ,Thursday", kFileHeadings};
    for (const QString& label : slotLabels())
        want << emptySlot(label);
    EXPECT_EQ(dayFile(QDate(2024, 3, 14)), want);

    const auto got = sheets();
    ASSERT_EQ(got.size(), 7u);
    // Index n stands for 11 March plus n, so sheet and date rise together, although the run itself
    // starts from the Sunday.
    const QStringList days = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    for (int n = 0; n < 7; ++n) {
        const testsupport::ReadSheet& sheet = got[std::size_t(n)];
        SCOPED_TRACE(days[n].toStdString());
        EXPECT_EQ(sheet.title, QStringLiteral("Sheet%1").arg(n + 1));
        EXPECT_EQ(sheet.orientation, "landscape");
        EXPECT_EQ(sheet.cell(1, 1), "Branch : Dravell");
        EXPECT_EQ(sheet.cell(2, 1), "Head Office");
        // The day name is in the sixth cell here, whereas in the file's date line it is the
        // seventh field.
        EXPECT_EQ(sheet.row(3, 6), (QStringList{"Date", QStringLiteral("%1/03/2024").arg(11 + n), "", "", "", days[n]}));
        EXPECT_EQ(sheet.row(4, 17), kSheetHeadings);
        // Four head rows and nineteen slots.
        ASSERT_EQ(sheet.lastRow(), 23);
        for (int r = 0; r < 19; ++r) {
            // Fifteen cells are read against fourteen filled ones, to show that the empty piece
            // after the last comma leaves nothing on the sheet.
            QStringList cells(14, " ");
            cells[3] = slotLabels()[r] + " ";
            EXPECT_EQ(sheet.row(5 + r, 15), cells + QStringList{""}) << "row " << 5 + r;
        }
    }
}

// An arrangement is taken apart into its legs, and each leg finds its day and slot by its own
// time. Its own estimate decides whether it is listed but is not what the line shows: the 25 and
// 30 below appear nowhere, and 12 stands in their place.
TEST_F(FuneralDaySheetsTest, each_listed_leg_shows_in_its_slot_with_its_own_time_and_the_first_legs_area_and_distance)
{
    // Wednesday 13 March: the first two legs in one half hour, the third later; each leg its own estimate.
    // Every listed leg shows the mortuary-to-home leg's Area and Distance (`travmtoh`, `tohomeest`).
    arrangement({"2024/3/13 8:5", "12"}, {"2024/3/13 8:5", "25"}, {"2024/3/13 10:40", "30"});
    // Not listed: cancelled; no estimate, a 0 one, one before eight; another branch.
    arrangement({"2024/3/13 9:0", "5"}, {}, {}, {{"authcan", "Y"}, {"bodytag", "CAN"}});
    arrangement({"2024/3/13 9:10", ""}, {"2024/3/13 9:20", "0"}, {"2024/3/13 7:59", "5"}, {{"bodytag", "NOEST"}});
    arrangement({"2024/3/13 9:0", "5"}, {}, {}, {{"Branch", "Fenrock"}, {"bodytag", "FEN"}});
    // Legs on two days: each day lists its own; no tent on one character.
    arrangement({"2024/3/12 16:59", "7"}, {"2024/3/13 17:00", "8"}, {"2024/3/14 21:15", "9"},
                {{"bodytag", "T2"}, {"TentChairCost", "0"}, {"authno", ""}});

    run();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    // The first leg's time appears as it was entered, 8:5. The second and third legs show theirs
    // as hh:mm:ss, so the same time reads 08:05:00.
    const QString first = "T1 , Dube , Pine , 8:5 , CA1 , Sipho , Thabo , Town , 3 ,  , Y , 12 , A7";
    const QString second = "T1 , Dube , Pine , 08:05:00 , CA1 , Sipho , Thabo , Town , 3 ,  , Y , 12 , A7";
    const QString third = "T1 , Dube , Pine , 10:40:00 , CA1 , Sipho , Thabo , Town , 3 ,  , Y , 12 , A7";
    // The tent field is blank for the one-character cost, and the empty authorisation number
    // leaves a lone blank at the end. The 7 comes from the first leg, although that one is listed
    // a day earlier.
    const QString t2Church = "T2 , Dube , Pine , 17:00:00 , CA1 , Sipho , Thabo , Town , 3 ,  ,  , 7 , ";
    // Two legs in the same half hour share one line, the earlier leg of the arrangement first, so
    // a slot line can hold more than one entry.
    EXPECT_EQ(slotLines(QDate(2024, 3, 13)),
              slotsWith({{"08:00", first + " ,  " + second}, {"10:30", third}, {"17:00", t2Church}}));
    EXPECT_EQ(slotLines(QDate(2024, 3, 12)),
              slotsWith({{"16:30", "T2 , Dube , Pine , 16:59 , CA1 , Sipho , Thabo , Town , 3 ,  ,  , 7 , "}}));
    EXPECT_EQ(slotLines(QDate(2024, 3, 14)),
              slotsWith({{"17:00", "T2 , Dube , Pine , 21:15:00 , CA1 , Sipho , Thabo , Town , 3 ,  ,  , 7 , "}}));
    // Friday has none of these legs, so its file must be as empty as if there were no
    // arrangements.
    EXPECT_EQ(slotLines(QDate(2024, 3, 15)), slotsWith({}));

    // Read back as the office reads it: every entry's Distance (field 12 of 13) is the first leg's.
    const QStringList days = {paths.toLocal(dayFileName(QDate(2024, 3, 13))),
                              paths.toLocal(dayFileName(QDate(2024, 3, 14)))};
    const auto back = testsupport::readBackWithPythonCsv(days);
    ASSERT_EQ(back.size(), 2u);
    // Slot lines are counted from 0, so 5 is 10:30 and 18 is 17:00. The entry of 14 March must
    // show 7, the estimate of a leg on 12 March, whose file is not read here.
    const struct
    {
        int file;
        int line;      ///< 0: the first slot line
        QStringList distances;
    } expected[] = {{0, 0, {" 12 ", " 12 "}}, {0, 5, {" 12 "}}, {0, 18, {" 7 "}}, {1, 18, {" 7 "}}};
    for (const auto& d : expected) {
        SCOPED_TRACE(testing::Message() << "file " << d.file << ", slot line " << d.line);
        // The lines are taken by index below, so their number has to hold first.
        ASSERT_GE(back[std::size_t(d.file)].size(), std::size_t(4 + 19));
        const QStringList& fields = back[std::size_t(d.file)][std::size_t(4 + d.line)];
        ASSERT_EQ(fields.size(), 13 * d.distances.size());
        QStringList got;
        for (qsizetype e = 0; e < d.distances.size(); ++e) {
            // Distance is the twelfth field of an entry, at 13 * e + 11: index 11 for the first
            // entry and 24 for the second.
            got << fields[13 * e + 11];
            EXPECT_EQ(fields[13 * e + 7], " Town ") << "Area";
        }
        EXPECT_EQ(got, d.distances);
    }

    const auto got = sheets();
    ASSERT_EQ(got.size(), 7u);
    // Sheets count from Monday at 0, so Wednesday is 2.
    const testsupport::ReadSheet& wednesday = got[2];
    // The distance is a number on the sheet; the other cells text as the file writes them.
    EXPECT_EQ(wednesday.row(5, 14), (QStringList{"T1 ", " Dube ", " Pine ", " 8:5 ", " CA1 ", " Sipho ", " Thabo ",
                                                 " Town ", " 3 ", "  ", " Y ", "12", " A7 ", ""}));
    EXPECT_EQ(wednesday.type(5, 12), "number");
    EXPECT_EQ(wednesday.type(5, 1), "text");
    // The second entry of the half hour has a row of its own under the first. Its leading blanks
    // come from the join, and as the last entry it ends in " A7" without a blank.
    EXPECT_EQ(wednesday.row(6, 14), (QStringList{"  T1 ", " Dube ", " Pine ", " 08:05:00 ", " CA1 ", " Sipho ",
                                                 " Thabo ", " Town ", " 3 ", "  ", " Y ", "12", " A7", ""}));
    EXPECT_EQ(wednesday.cell(7, 4), "08:30 ") << "the next slot on the next row";
    // 08:00 starts at row 5 and 10:30 is five slots later. With the extra row of the shared half
    // hour that makes 5 + 5 + 1 = 11.
    EXPECT_EQ(wednesday.cell(11, 4), " 10:40:00 ");
    // The first leg's 12 again, and not this leg's own 30.
    EXPECT_EQ(wednesday.cell(11, 12), "12");
    // The last piece of the 17:00 entry, one blank, is left out.
    EXPECT_EQ(wednesday.row(24, 14), (QStringList{"T2 ", " Dube ", " Pine ", " 17:00:00 ", " CA1 ", " Sipho ",
                                                  " Thabo ", " Town ", " 3 ", "  ", "  ", "7", "", ""}));
    // Four head rows, nineteen slots and one more row for the half hour with two entries.
    EXPECT_EQ(wednesday.lastRow(), 24);
}

// Commas separate both the fields of a line and the pieces that become cells, so a value with a
// comma of its own could push everything after it to the right. The values are followed through
// the file with two readers, and then onto the sheet.
TEST_F(FuneralDaySheetsTest, a_value_holding_a_comma_quote_or_line_break_stays_one_field_and_one_cell)
{
    // One leg a value, each in its own half hour of Sunday from 08:00; the body tag of the second entry
    // of 08:00 holds a comma, so the quoted value begins the entry.
    const QStringList awkward = testsupport::AwkwardValues();
    // Value i lands in slot i: the hour rises with every second value and the minute is 5 or 35,
    // so value 3 is at 9:35 in the 09:30 slot. The tags count from 1, which makes that one T4.
    for (qsizetype i = 0; i < awkward.size(); ++i)
        arrangement({QStringLiteral("2024/3/17 %1:%2").arg(8 + i / 2).arg(i % 2 * 30 + 5), "4"}, {}, {},
                    {{"DecName", awkward[i]}, {"bodytag", QStringLiteral("T%1").arg(i + 1)}});
    // At 8:10 it shares the first slot with value 0, which makes that the one line with two
    // entries.
    arrangement({"2024/3/17 8:10", "6"}, {}, {}, {{"bodytag", "T, 2"}, {"DecName", "Dube"}});
    run();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // A CSV reader takes a quote as an opening one only at the very start of a field. The blanks
    // that normally stand beside a value therefore go inside the quotes, with no blank left before
    // the first quote.
    EXPECT_EQ(slotLines(kSunday)[2].left(17), "T3 ,\" c/o Dube, F") << "a quoted value takes the blanks beside it";

    const QString file = paths.toLocal(dayFileName(kSunday));
    const auto back = testsupport::readBackWithBoth({file});
    ASSERT_EQ(back.size(), 1u);
    for (const testsupport::ReaderRows& read : back[0]) {
        SCOPED_TRACE(read.reader.toStdString());
        ASSERT_EQ(read.rows.size(), 23u) << "four head lines and the 19 slots: a line break ends no line";
        for (qsizetype i = 0; i < awkward.size(); ++i) {
            // After the four head lines, slot i holds value i.
            const QStringList& slot = read.rows[std::size_t(4 + i)];
            const int entries = i == 0 ? 2 : 1;
            ASSERT_EQ(slot.size(), 13 * entries) << "13 fields an entry, slot " << i;
            const QString name = read.value(awkward[i]);
            EXPECT_EQ(slot[1], " " + name + " ");
            // Trimmed because the number carries the join's blank when another entry follows and
            // has none after it in the last entry.
            EXPECT_EQ(slot[12].trimmed(), "A7");
            if (entries == 2) {
                EXPECT_EQ(slot[13], "  T, 2 ") << "the second entry's first value, the join's blanks inside";
            }
        }
    }

    const auto got = sheets();
    ASSERT_EQ(got.size(), 7u);
    const testsupport::ReadSheet& sunday = got[6];
    // The comma in the surname moves nothing here, unlike in the plain-text case of
    // FuneralSheetRows: the coffin is still the third cell and the distance still the twelfth,
    // without blanks.
    EXPECT_EQ(sunday.row(5, 14), (QStringList{"T1 ", " Mkhize, Nomsa ", " Pine ", " 8:5 ", " CA1 ", " Sipho ",
                                              " Thabo ", " Town ", " 3 ", "  ", " Y ", "4", " A7 ", ""}));
    EXPECT_EQ(sunday.row(6, 3), (QStringList{"  T, 2 ", " Dube ", " Pine "}));
    // The second entry of 08:00 takes row 6, so from value 1 on, value i is at row 6 + i: value 1
    // at 7, value 3 at 9, value 5 at 11. The quotes and the line feed are back as in the data,
    // without the file's quoting.
    EXPECT_EQ(sunday.cell(7, 2), " 12 Long St, Orlando East ");
    EXPECT_EQ(sunday.cell(9, 2), " \"TJ\" Dube ");
    EXPECT_EQ(sunday.cell(11, 2), " Nomvula\nDlamini ");
    EXPECT_EQ(sunday.cell(11, 13), " A7");
    // The day in the head is a real date cell, although it reads like the text in the file.
    EXPECT_EQ(sunday.type(3, 2), "date");
    EXPECT_EQ(sunday.cell(3, 2), "17/03/2024");
}

// A short text is replaced by the default branch, while a longer one is kept as typed even when it
// matches nothing. Such a run is no error: it writes its files with the typed text in the head and
// the slot empty.
TEST_F(FuneralDaySheetsTest, the_branch_text_is_matched_exactly_and_a_short_one_becomes_korvash)
{
    // Both branches have a leg on the same day at the same hour, so the tag found in the 09:00
    // slot tells which branch was read.
    arrangement({"2024/3/17 9:0", "4"}, {}, {}, {{"Branch", "Korvash"}, {"bodytag", "KOR"}});
    arrangement({"2024/3/17 9:0", "4"}, {}, {}, {{"bodytag", "DRA"}});
    const struct
    {
        const char* typed;
        const char* used;
        const char* listed; ///< the body tag in the 09:00 slot, "" for none
    } cases[] = {
        {"", "Korvash", "KOR"},
        {"Drav", "Korvash", "KOR"},
        {"Dravell", "Dravell", "DRA"},
        {"DRAVELL", "DRAVELL", ""}, // the server finds it; case counts
        {"Dravel ", "Dravel ", ""}, // names no branch
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A run moves the date back by a week, so it is set again each time; otherwise the second
        // case would cover the week ending 10 March. The file names stay the same from case to
        // case, so each run has to replace what the one before it wrote.
        s.dt77.setDate(kSunday);
        s.ComboBox158.setText(c.typed);
        run();
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        // The replacement is put into the box itself, so the form shows the branch that was really
        // used.
        EXPECT_EQ(s.ComboBox158.text(), c.used);
        EXPECT_EQ(dayFile(kSunday).value(0), QStringLiteral("Branch : ,") + c.used);
        // Index 2 is the 09:00 slot.
        const QString nine = slotLines(kSunday).value(2);
        if (*c.listed)
            EXPECT_TRUE(nine.startsWith(QString::fromLatin1(c.listed) + " , ")) << nine.toStdString();
        else
            EXPECT_EQ(nine, emptySlot("09:00"));
        const auto got = sheets();
        ASSERT_EQ(got.size(), 7u);
        EXPECT_EQ(got[6].cell(1, 1), QStringLiteral("Branch : ") + c.used);
    }
}

// The days are taken backwards: Sunday 17 March is day one and Saturday 16 March day two. A fault
// on day three therefore leaves two files and the last two sheets filled.
TEST_F(FuneralDaySheetsTest, an_estimate_that_is_no_number_ends_the_run_with_the_days_done_kept)
{
    // Day three of the run is Friday 15 March.
    arrangement({"2024/3/16 9:0", "4"}, {}, {});
    // The first leg of this day is good and the second is not. No file for 15 March is expected
    // all the same, so a day that fails leaves no partial file.
    arrangement({"2024/3/15 9:0", "4"}, {"2024/3/15 10:0", "12a"}, {});
    QStringList progress;
    bool watching = true;
    // Gathers the progress captions and registers itself again at each repaint until the flag is
    // lowered.
    std::function<void()> watch = [&] {
        if (!watching)
            return;
        progress << s.RepProgress.caption();
        desktop.duringRepaint(watch);
    };
    desktop.duringRepaint(watch);
    run();
    watching = false;
    desktop.processMessages(); // the last watch ends the chain

    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains("'12a' is not a valid integer value")) << desktop.errorsText().toStdString();
    EXPECT_EQ(testsupport::ReportFiles(paths), (QStringList{"Funeral_arrang_14-5-7_3_16.csv", "Funeral_arrang_14-5-7_3_17.csv",
                                          "Funeral_arrang_3_20_14-5-7.xlsx"}));
    // The date goes back one day for each day finished, from 17 to 15 March, so a further run
    // would begin with the day that failed.
    EXPECT_EQ(s.dt77.date(), QDate(2024, 3, 15)) << "back by the two days done";
    EXPECT_EQ(rowCount("accesslog"), 0);
    // The workbook is saved and opened although the run failed, so the finished days can be seen.
    EXPECT_EQ(desktop.openedFiles(), QStringList{paths.toLocal(kWorkbook)});
    // The line count runs on over the days: two finished days of 23 lines each, four of the head
    // and nineteen slots, make 46.
    EXPECT_TRUE(progress.contains("Funeral Arrangements : Day 3 of 7 : 0 read, 46 lines")) << progress.join('\n').toStdString();
    EXPECT_TRUE(progress.contains("Funeral Arrangements : Day 2 of 7 : 0 read, 23 lines")) << progress.join('\n').toStdString();

    const auto got = sheets();
    ASSERT_EQ(got.size(), 7u);
    // Monday to Friday were not finished, but their sheets are there and empty, so the two
    // finished days keep their places at the end.
    for (int n = 0; n < 5; ++n)
        EXPECT_TRUE(got[std::size_t(n)].cells.empty()) << "sheet " << n + 1;
    EXPECT_EQ(got[5].cell(3, 6), "Saturday");
    // 08:00 is at row 5, so the 09:00 slot with this leg is at row 7.
    EXPECT_EQ(got[5].cell(7, 1), "T1 ");
    EXPECT_EQ(got[6].cell(3, 6), "Sunday");
    EXPECT_EQ(got[6].lastRow(), 23);
}

TEST_F(FuneralDaySheetsTest, without_the_reports_folder_no_file_is_left_and_the_error_names_the_file)
{
    // SetUp made this folder; without it the very first file of the run cannot be written.
    QDir(paths.toLocal("c:\\reports")).removeRecursively();
    run();
    ASSERT_EQ(desktop.errors().size(), 1);
    // The run begins with the Sunday, so that day's file is the one named.
    EXPECT_TRUE(desktop.errors()[0].contains(dayFileName(kSunday))) << desktop.errorsText().toStdString();
    // Nothing is opened here, in contrast to the run that failed only after two finished days.
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
    // No day was finished, so the date has not moved.
    EXPECT_EQ(s.dt77.date(), kSunday);
    EXPECT_EQ(rowCount("accesslog"), 0);
}

// The csv export of a workbook gives one sheet, the first, so finding Monday's lines in it proves
// the order of the sheets.
TEST_F(FuneralDaySheetsTest, calc_opens_the_workbook_with_the_monday_sheet_first)
{
    arrangement({"2024/3/11 8:30", "6"}, {}, {});
    run();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // The filter options ask for commas, double quotes and UTF-8, and the decoding and cutting
    // below rely on that.
    const QByteArray csv =
        testsupport::convertWithLibreOffice(paths.toLocal(kWorkbook), "csv:Text - txt - csv (StarCalc):44,34,76", "csv");
    const QStringList lines = QString::fromUtf8(csv).split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
    // Four head rows and nineteen slots have to be there before lines are taken by index.
    ASSERT_GE(lines.size(), 23);
    EXPECT_EQ(lines[0].section(',', 0, 0), "Branch : Dravell");
    EXPECT_EQ(lines[2].section(',', 0, 1), "Date,11/03/2024");
    EXPECT_EQ(lines[2].section(',', 5, 5), "Monday");
    // Index 5 is the sheet's sixth row, the 08:30 slot. Cutting at each comma is enough because
    // none of these values holds one, and the blanks of the cells come through unchanged.
    EXPECT_EQ(lines[5].section(',', 0, 3), "T1 , Dube , Pine , 8:30 ");
}

} // namespace
