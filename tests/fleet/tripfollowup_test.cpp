// Around a trip on the vehicle movement screen, against the real server:
// the re-print read back from the test print server, the vigil list and
// its confirmation, the drivers' kilometres on the fake clock, cancelling a
// trip, two workstations confirming and cancelling at once, and the trip
// form's helpers (the start reading, the reason's boxes, the vehicle filter).

#include "fleet/fleetscreens.h"
#include "fleet/tripprint.h"
#include "fleet/tripscreen.h"
#include "members/memberscreen.h"
#include "print/printers.h"
#include "shell/tform1.h"
#include "support/atonce.h"
#include "support/printserver.h"
#include "fleetscreentest.h"

#include <atomic>

namespace tripfollowup {

// The screen's clock is fixed at this moment, and dates and windows expected below follow from it:
// the agreement prints 2024/3/18, a cancellation reads 18/03/2024 09:30:15, and the kilometre
// windows count back from this day. Changing it means recomputing those literals.
const QDateTime Now(QDate(2024, 3, 18), QTime(9, 30, 15));
const QString Reg = QStringLiteral("ND 123-456");
const QString Company = QStringLiteral("Brannock Funeral Services");

// Starts the screens logged in as Sipho Dlamini, by default at Workshop with right 109. A derived
// fixture can pass another branch and other rights, as DravellTrips does. The helpers put rows
// straight into the database and read them back from there, so the tests judge what was stored and
// not just what the screen shows.
class TripFollowUp : public testsupport::FleetScreenTest
{
protected:
    explicit TripFollowUp(QString branch = QStringLiteral("Workshop"), std::initializer_list<int> rights = {109})
        : FleetScreenTest(Now, rights, QStringLiteral("Sipho Dlamini"), std::move(branch))
    {
    }

    // Bound while the fixture is constructed, so it relies on the base class having built the form
    // and its fleet screens by then.
    fleet::TripScreen& t = form.fleetScreens->tripauth;

    /** A trip of the vehicle; `cells` add to or replace the ended trip's defaults. */
    qint64 trip(std::initializer_list<testsupport::Cell> cells)
    {
        // The defaults describe a trip that has ended: 1000 to 1100 km, with an end time set. The
        // vigil and cancellation columns are left out, so a plain trip({}) counts as unconfirmed
        // and not cancelled.
        const qint64 id = insert("trip", {{"user", "Sipho"},
                                          {"branch", "Korvash"},
                                          {"vehreg", Reg},
                                          {"driver", "Lebo Mokoena"},
                                          {"startkm", 1000},
                                          {"endkm", 1100},
                                          {"timeauth", QDateTime(QDate(2024, 3, 17), QTime(7, 50))},
                                          {"timestart", QDateTime(QDate(2024, 3, 17), QTime(8, 0))},
                                          {"timeend", QDateTime(QDate(2024, 3, 17), QTime(11, 0))},
                                          {"reason", "Banking"}});
        // Each cell is written by its own UPDATE after the insert, so a cell may replace a default
        // or set a column the defaults leave out, and the later of two cells for one column wins.
        // The column name is formatted into the SQL because a name cannot be bound; the value is
        // bound.
        for (const testsupport::Cell& c : cells) {
            data::Query q(form.db(), QStringLiteral("UPDATE trip SET `%1` = :v WHERE tranid = :id").arg(c.column));
            q.bind("v", c.value).bind("id", id).execSql();
        }
        return id;
    }

    /** One column of a trip, "(null)" when NULL. */
    QString stored(qint64 id, const char* column)
    {
        // NULL gets its own text so that a column never written can be told apart from one holding
        // an empty string.
        data::Query q(form.db(), QStringLiteral("SELECT `%1` FROM trip WHERE tranid = :id").arg(QLatin1String(column)));
        q.bind("id", id).open();
        return q.field(0).isNull() ? QStringLiteral("(null)") : q.field(0).asString();
    }

    /** The columns the follow-up writes, joined, to show an action wrote nothing. */
    QString followUp(qint64 id)
    {
        // The fixed column order makes two results comparable as plain strings. Tests take one
        // before an action and one after it, and equality shows that none of the five columns
        // changed.
        QStringList out;
        for (const char* c : {"vigil", "violat", "tripcan", "tripcanwho", "tripcanwhen"})
            out << stored(id, c);
        return out.join(QLatin1Char('|'));
    }

    /** The trip form as a loader leaves it for the trip. */
    void shown(qint64 id)
    {
        // The trip's number goes into Label1373 after the form has been opened, so nothing done on
        // opening can overwrite it. Cancelling and re-printing find their trip through that
        // caption. The vigil confirmation also needs Label1977, which its tests set themselves.
        t.ripAuth1Click();
        t.Button103.click();
        t.Label1373.setCaption(QString::number(id));
        t.CheckBox505.setEnabled(true);
        t.Button257.show();
        t.Button345.show();
    }
};

// ---- Re-print -------------------------------------------------------------

class TripReprint : public TripFollowUp
{
protected:
    void SetUp() override
    {
        TripFollowUp::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so the failure has to
        // be checked here before the form is used.
        if (HasFatalFailure())
            return;
        form.Members->Label46.setCaption(Company);
        form.login.PrintSpaceRec = 100;
        // printed() looks for its jobs on "Report", so the test cannot go on unless that printer
        // is selected.
        ASSERT_TRUE(form.printers->SelectNamedPrinter(QStringLiteral("Report")));
        t.ripAuth1Click();
        t.Button103.click();
        t.Label1373.setCaption(QString::number(id));
        t.Button257.show();
        t.ComboBox52.setText(Reg);
        t.ComboBox53.setText(QStringLiteral("Lebo Mokoena"));
        t.Edit293.setText(QStringLiteral("84100"));
        // Chosen with a minute below ten: the authorisation prints this time as 8:5, without a
        // leading zero.
        t.dt331.setTime(QTime(8, 5));
        t.ComboBox54.setText(QStringLiteral("Banking"));
        t.RichEdit13.setLines({QStringLiteral("Korvash to Dravell"), QStringLiteral("back by the N4")});
    }

    /** The printed lines of the newest job of that title on "Report", simplified; none when there is no job. */
    QStringList printed(const QString& title)
    {
        // The trip number is appended directly to the title, so callers pass a title that ends in
        // a space. Because the number is part of the job's title, each test finds its own jobs
        // among whatever else the printer has received.
        const int job = testsupport::jobNumberByTitle(QStringLiteral("Report"), title + QString::number(id));
        if (job == 0)
            return {};
        return testsupport::slipText(testsupport::pdfLines(testsupport::jobBytes(QStringLiteral("Report"), job)));
    }

    // Puts unprinted rows through the same simplification as the printed lines, so that the two
    // lists can be compared directly.
    static QStringList texts(const std::vector<print::PageRow>& rows)
    {
        QStringList out;
        for (const print::PageRow& r : rows)
            out << r.text;
        return testsupport::slipText(out);
    }

    // A number no other run of the program has printed under.
    const qint64 id = 900000000 + QDateTime::currentMSecsSinceEpoch() % 100000000;
};

TEST_F(TripReprint, WithoutAFirstPassengerOnlyTheAuthorisationPrints)
{
    // A first passenger's name of three characters counts as no name, just like an empty box. The
    // second box holds a full name in both rounds, which shows that the first box alone decides
    // whether an agreement is printed.
    for (const char* first : {"", "Ann"}) {
        SCOPED_TRACE(first);
        t.Edit311.setText(QString::fromLatin1(first));
        t.Edit312.setText(QStringLiteral("Thandi Mbeki"));
        // Both rounds use the same trip number, so the test compares the newest agreement job
        // before and after the click. An unchanged number means that this click printed none.
        const int before = testsupport::jobNumberByTitle("Report", "Indemnity Agreement " + QString::number(id));
        t.Button257.click();
        const QStringList authorisation = printed(QStringLiteral("Trip Authorization "));
        ASSERT_FALSE(authorisation.isEmpty());
        EXPECT_EQ(authorisation.first(), Company);
        EXPECT_EQ(testsupport::jobNumberByTitle("Report", "Indemnity Agreement " + QString::number(id)), before);
    }
}

TEST_F(TripReprint, TheAuthorisationPrintsTheFormWithBlankLinesForShortNumbers)
{
    // Three, five and five characters are too short to be printed, so each of these fields gets a
    // blank line to be filled in by hand. The next test uses 16, 9 and 8 characters, which do
    // print.
    t.Edit297.setText(QStringLiteral("Jan"));
    t.Edit298.setText(QStringLiteral("Ko123"));
    t.Edit299.setText(QStringLiteral("12345"));
    t.Button257.click();
    const QString today = form.login.aformat.dateText(Now.date());
    // The expected lines pass through slipText as well, so differences in spacing that it evens
    // out do not matter, but wording and order do. "Signatuer" is the spelling on the form and has
    // to match it.
    EXPECT_EQ(printed(QStringLiteral("Trip Authorization ")),
              testsupport::slipText({Company, "Trip Authorization", "Branch :  Workshop", today, "Vehicle : " + Reg,
                                     "Driver  : Lebo Mokoena", "Start Km : 84100", "End Km   :  _________________",
                                     "Start Time : 8:5", "End Time   : ________________", "Reason : Banking",
                                     "Deceased    : _____________________", "Mortuary Nr : _____________________",
                                     "Member Nr : _____________________", "Done By : Sipho Dlamini",
                                     "______________________________", "Signature", "Driver specified route :",
                                     "Korvash to Dravell", "back by the N4", "Driver Name : ____________________",
                                     "Signatuer : _________________________"}));
}

TEST_F(TripReprint, LongEnoughNumbersPrintAfterTheirCaptions)
{
    t.Edit297.setText(QStringLiteral("Johannes Mokoena"));
    t.Edit298.setText(QStringLiteral("Ko0000123"));
    t.Edit299.setText(QStringLiteral("00012345"));
    t.Button257.click();
    const QStringList lines = printed(QStringLiteral("Trip Authorization "));
    EXPECT_TRUE(lines.contains("Deceased :Johannes Mokoena")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Mortuary Nr : Ko0000123"));
    EXPECT_TRUE(lines.contains("Member Nr : 00012345"));
}

TEST_F(TripReprint, PassengersInBoxesOneAndThreeSignOneBelowTheOther)
{
    // Bob has three characters and is passed over, so Pieter Nel from the third box moves up to
    // the line directly below Thandi Mbeki, both in the list of names and among the signatures.
    t.Edit311.setText(QStringLiteral("Thandi Mbeki"));
    t.Edit312.setText(QStringLiteral("Bob"));
    t.Edit313.setText(QStringLiteral("Pieter Nel"));
    t.Button257.click();
    const QStringList lines = printed(QStringLiteral("Indemnity Agreement "));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.mid(0, 8), (QStringList{Company, "Indemnity Agreement", "between", "( Indemnitor )", Company,
                                            "and", "( Indemnitees )", "Thandi Mbeki"}));
    EXPECT_EQ(lines.value(8), "Pieter Nel");
    EXPECT_FALSE(lines.contains("Bob"));
    EXPECT_TRUE(lines.contains("commence on 2024/3/18 and shall"));
    EXPECT_TRUE(lines.contains("by " + Company));
    // The last twelve lines cover the end of the first passenger's signature block, the whole
    // block of the second and the witness's lines. A passenger who was wrongly counted would push
    // them out of place.
    EXPECT_EQ(lines.mid(lines.size() - 12),
              (QStringList{"SIGNATURE", "Indemnitee :", "Thandi Mbeki", "_______________________________", "SIGNATURE",
                           "Pieter Nel", "_______________________________", "SIGNATURE",
                           "______________________________", "WITNESS : NAME AND SURNAME",
                           "______________________________", "SIGNATURE"}));
    // The agreement prints its rows as they are made, every one of them.
    fleet::TripPrintValues v;
    v.company = Company;
    v.todayDate = Now.date();
    v.passengers = {"Thandi Mbeki", "Bob", "Pieter Nel"};
    EXPECT_EQ(lines, texts(fleet::IndemnityAgreementRows(v)));
}

TEST(TripPrintRows, LinesFollowThePassengersAndTheRoute)
{
    // Expected row numbers for one set of passengers. The array has nine boxes, and those a case
    // does not name stay empty strings.
    struct Case
    {
        const char* what;
        std::array<QString, 9> passengers;
        int lastPassengerLine; // P
        int witnessLine;       // "WITNESS : NAME AND SURNAME"
        int lastLine;
    };
    // The first passenger stands on row 10. Each further one adds a row to the list of names and
    // five rows for a signature block, so the witness line moves by six: 44 for one passenger, 50
    // for two, 56 for three. In the last case Anna and Sara count with four characters, while the
    // empty box and the single blank do not.
    const Case cases[] = {
        {"the first alone", {"Thandi Mbeki"}, 10, 10 + 31 + 3, 10 + 31 + 8},
        {"the first and the third", {"Thandi Mbeki", "Bob", "Pieter Nel"}, 11, 11 + 31 + 5 + 3, 11 + 31 + 5 + 8},
        {"four characters count", {"Thandi Mbeki", "Anna", "", "Sara", " "}, 12, 12 + 31 + 10 + 3, 12 + 31 + 10 + 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fleet::TripPrintValues v;
        v.passengers = c.passengers;
        const std::vector<print::PageRow> rows = fleet::IndemnityAgreementRows(v);
        ASSERT_FALSE(rows.empty());
        // Finds the first row with exactly this text, trailing blanks included. When there is none
        // it returns -1, which no expected row equals, so a missing line fails the comparison.
        const auto lineOf = [&](const QString& text) {
            for (const print::PageRow& r : rows)
                if (r.text == text)
                    return r.row;
            return -1;
        };
        EXPECT_EQ(lineOf(QStringLiteral("Agreement to hold each other harmless ")), c.lastPassengerLine + 1);
        EXPECT_EQ(lineOf(QStringLiteral("WITNESS : NAME AND SURNAME")), c.witnessLine);
        EXPECT_EQ(rows.back().row, c.lastLine);
        EXPECT_EQ(rows.back().text, QStringLiteral(" "));
        // Rows 2 and 4 carry the headings in sizes 14 and 16; everything else is size 10.
        for (const print::PageRow& r : rows)
            EXPECT_EQ(r.size, r.row == 2 ? 14 : r.row == 4 ? 16 : 10) << r.row;
    }
    {
        SCOPED_TRACE("the further passengers' blocks");
        fleet::TripPrintValues v;
        v.passengers = {"Thandi Mbeki", "", "Pieter Nel"};
        const std::vector<print::PageRow> rows = fleet::IndemnityAgreementRows(v);
        // The second box is empty, so the third passenger takes row 11, straight after row 10, and
        // no gap is left for the skipped box.
        EXPECT_EQ(rows[8], (print::PageRow{11, 10, "Pieter Nel"}));
        // A further passenger's block spans five rows: the name on 44, the line on 46, the caption
        // on 47, and the next block starts on 49. The witness's lines then end with a blank row on
        // 55, which agrees with 11 + 31 + 5 + 8 in the table above.
        const std::vector<print::PageRow> tail(rows.end() - 8, rows.end());
        EXPECT_EQ(tail, (std::vector<print::PageRow>{{44, 10, "Pieter Nel"},
                                                     {46, 10, "_______________________________"},
                                                     {47, 10, "        SIGNATURE"},
                                                     {49, 10, "______________________________"},
                                                     {50, 10, "WITNESS : NAME AND SURNAME"},
                                                     {52, 10, "______________________________"},
                                                     {53, 10, "        SIGNATURE"},
                                                     {55, 10, " "}}));
    }
    // The route starts on row 29 and everything after it moves down by one row per route line.
    // With three lines the legs take rows 29 to 31, the driver's name 34, the signature 36 and the
    // closing blank 38. Without a route the last three stand on 31, 33 and 35.
    for (int routeLines : {0, 1, 3}) {
        SCOPED_TRACE(routeLines);
        fleet::TripPrintValues v;
        for (int i = 0; i < routeLines; ++i)
            v.route << QStringLiteral("leg %1").arg(i + 1);
        const std::vector<print::PageRow> rows = fleet::TripAuthorisationRows(v);
        EXPECT_EQ(rows.front(), (print::PageRow{1, 14, "  "}));
        EXPECT_EQ(rows[1], (print::PageRow{3, 16, "    Trip Authorization"}));
        const std::vector<print::PageRow> tail(rows.end() - 3 - routeLines, rows.end());
        std::vector<print::PageRow> expected;
        for (int i = 0; i < routeLines; ++i)
            expected.push_back({29 + i, 10, QStringLiteral("  leg %1").arg(i + 1)});
        expected.push_back({31 + routeLines, 10, "Driver Name : ____________________"});
        expected.push_back({33 + routeLines, 10, "Signatuer : _________________________"});
        expected.push_back({35 + routeLines, 10, " "});
        EXPECT_EQ(tail, expected);
    }
}

// ---- Vigil ----------------------------------------------------------------

TEST_F(TripFollowUp, TheVigilListHoldsEndedUnconfirmedTripsOfEveryBranch)
{
    // Each trip after this one breaks a single condition and must stay off the list: no end
    // reading, already answered with N, an end time that is not yet set, or an end time of 1
    // January 2007 01:01. The last trip shows that an empty vigil counts as unconfirmed, just like
    // NULL. The user is at Workshop, yet trips of Dravell and Korvash are listed.
    const qint64 ended = trip({{"branch", "Dravell"}});
    trip({{"endkm", 0}});
    trip({{"vigil", "N"}});
    trip({{"timeend", fleet::TripNotYetSet()}});
    trip({{"timeend", QDateTime(QDate(2007, 1, 1), QTime(1, 1))}});
    const qint64 blankVigil = trip({{"vigil", ""}, {"driver", "Pieter Nel"}});
    t.ripAuth1Click();
    t.Button343.click();
    EXPECT_TRUE(t.Panel136.visible());
    EXPECT_EQ(t.sg111.rowCells(0), fleet::TripScreen::VigilHeadings);
    EXPECT_EQ(listed(t.sg111),
              (QStringList{QString::number(ended) + "|Dravell|17/03/2024 07:50:00|Sipho|Lebo Mokoena|17/03/2024 "
                                                    "08:00:00|Banking|17/03/2024 11:00:00",
                           QString::number(blankVigil) + "|Korvash|17/03/2024 07:50:00|Sipho|Pieter Nel|17/03/2024 "
                                                         "08:00:00|Banking|17/03/2024 11:00:00"}));
    // The grid keeps nine rows, the headings included, although only two trips fill it.
    EXPECT_EQ(t.sg111.rowCount(), 9);
    t.Button344.click();
    EXPECT_FALSE(t.Panel136.visible());
}

TEST_F(TripFollowUp, TheVigilConfirmationStoresOkWhenTickedAndNothingWithoutATick)
{
    struct Case
    {
        bool ok, notOk;
        const char* vigil;
    };
    // With both boxes ticked, OK wins and Y is stored. The note is stored with either answer.
    for (const Case& c : {Case{true, true, "Y"}, Case{true, false, "Y"}, Case{false, true, "N"}}) {
        SCOPED_TRACE(c.vigil);
        const qint64 id = trip({});
        t.ripAuth1Click();
        t.Button343.click();
        shown(id);
        // Set by hand in place of picking the trip from the list; together with shown() it stands
        // for a trip opened for confirmation.
        t.Label1977.setCaption(QString::number(id));
        t.Button345.click();
        EXPECT_TRUE(t.Panel137.visible());
        t.Memo6.setText(QStringLiteral("Speeding on the N4"));
        t.CheckBox460.setChecked(c.ok);
        t.CheckBox461.setChecked(c.notOk);
        t.Button346.click();
        EXPECT_EQ(stored(id, "vigil"), QString::fromLatin1(c.vigil));
        EXPECT_EQ(stored(id, "violat"), "Speeding on the N4");
        EXPECT_FALSE(t.Panel137.visible());
        EXPECT_FALSE(t.Panel60.visible());
        EXPECT_TRUE(t.Panel136.visible());
        // After a confirmation the list is showing again and must have been refreshed, since the
        // trip is no longer unconfirmed. The bar after the number keeps trip 12 from being found
        // in 123.
        EXPECT_FALSE(listed(t.sg111).join('\n').contains(QString::number(id) + '|'));
    }
    {
        SCOPED_TRACE("neither box");
        const qint64 id = trip({});
        shown(id);
        t.Label1977.setCaption(QString::number(id));
        // The last case above left a box ticked. Opening the confirmation clears it, and this
        // block depends on that to reach the button with neither box ticked.
        t.Button345.click();
        t.Memo6.setText(QStringLiteral("A note"));
        const QString before = followUp(id);
        t.Button346.click();
        EXPECT_EQ(followUp(id), before);
        // The panel stays open so that the user can still tick a box. Button347 then closes it
        // without storing the typed note.
        EXPECT_TRUE(t.Panel137.visible());
        t.Button347.click();
        EXPECT_FALSE(t.Panel137.visible());
        EXPECT_EQ(followUp(id), before);
    }
    {
        // Continues from the block above, which closed the panel with "A note" still typed in. The
        // empty memo therefore comes from the opening and not from a fresh form.
        SCOPED_TRACE("opening again empties the boxes");
        t.Button345.click();
        EXPECT_FALSE(t.CheckBox460.checked());
        EXPECT_FALSE(t.CheckBox461.checked());
        EXPECT_EQ(t.Memo6.text(), QString());
    }
}

TEST_F(TripFollowUp, AConfirmationIsNotChangedAfterwards)
{
    // The trip already holds an answer, so ticking OK and confirming must change neither the N nor
    // its note: the first answer stands.
    const qint64 id = trip({{"vigil", "N"}, {"violat", "Late back"}});
    shown(id);
    t.Label1977.setCaption(QString::number(id));
    t.Button345.click();
    t.CheckBox460.setChecked(true);
    t.Button346.click();
    EXPECT_EQ(stored(id, "vigil"), "N");
    EXPECT_EQ(stored(id, "violat"), "Late back");
}

// ---- Driver km ------------------------------------------------------------

TEST_F(TripFollowUp, DriverKmSumsEachDriversTripsOverItsWindows)
{
    // Today is 18/03/2024: midnight 30 days back is 17/02/2024 00:00, 60 days back 18/01/2024, 90 days 19/12/2023.
    struct Case
    {
        const char* driver;
        std::vector<std::tuple<int, int, QDateTime, const char*>> trips; // start, end, timestart, canceller
        const char* sums;                                                 // 30|60|90|All
    };
    // The exact lower edge of the 30-day window. A trip starting at this very moment is outside
    // it, and one starting a minute later is inside.
    const QDateTime day30(QDate(2024, 2, 17), QTime(0, 0));
    // An end reading below the start, or still 0, adds nothing and is not subtracted. C counts
    // only the trip that was not cancelled, 105 - 100 = 5. F has 20 km today, 50 km 70 days ago
    // and 1000 km three years ago, which gives 20 for 30 and 60 days, 70 for 90 days and 1070 in
    // all.
    const Case cases[] = {
        {"A Backwards", {{12000, 11900, Now.addDays(-2), ""}}, "0|0|0|0"},
        {"B Open", {{5000, 0, Now.addDays(-1), ""}}, "0|0|0|0"},
        {"C Cancelled", {{100, 200, Now.addDays(-1), "Pieter Nel"}, {100, 105, Now.addDays(-1), ""}}, "5|5|5|5"},
        {"D Midnight", {{100, 200, day30, ""}}, "0|100|100|100"},
        {"E Minute later", {{100, 200, day30.addSecs(60), ""}}, "100|100|100|100"},
        {"F Old", {{100, 150, Now.addDays(-70), ""}, {0, 1000, Now.addYears(-3), ""}, {50, 70, Now, ""}},
         "20|20|70|1070"},
        {"G No trips", {}, "0|0|0|0"},
    };
    QStringList expected;
    for (const Case& c : cases) {
        insert("users", {{"Name", c.driver}, {"Code", c.driver}, {"driver", "Y"}, {"LidNo", "1111"},
                         {"Branch", "Korvash"}});
        for (const auto& [start, end, when, canceller] : c.trips)
            trip({{"driver", c.driver}, {"startkm", start}, {"endkm", end}, {"timestart", when},
                  {"tripcanwho", canceller}});
        expected << QStringLiteral("%1|Korvash|%2").arg(QLatin1String(c.driver), QLatin1String(c.sums));
    }
    insert("users", {{"Name", "Dravell Driver"}, {"Code", "dd"}, {"driver", "Y"}, {"LidNo", "1"}, {"Branch", "Dravell"}});
    // Inserted after the others but expected first: the list goes by branch before name, so
    // Dravell comes ahead of Korvash. A driver without trips is still listed, with zeros.
    expected.prepend("Dravell Driver|Dravell|0|0|0|0");
    // A LidNo that starts with 0 keeps a driver off the list even though a trip is stored for him
    // below, and so does a driver flag of N.
    insert("users", {{"Name", "Locked Out"}, {"Code", "lo"}, {"driver", "Y"}, {"LidNo", "0111"}, {"Branch", "Korvash"}});
    insert("users", {{"Name", "Not Driving"}, {"Code", "nd"}, {"driver", "N"}, {"LidNo", "1111"}, {"Branch", "Korvash"}});
    trip({{"driver", "Locked Out"}, {"startkm", 0}, {"endkm", 10}});

    t.ripAuth1Click();
    t.Button596.click();
    EXPECT_TRUE(t.Panel175.visible());
    EXPECT_EQ(t.sg118.rowCells(0), fleet::TripScreen::DriverKmHeadings);
    EXPECT_EQ(listed(t.sg118), expected);
    form.login.Nowlogged = 7;
    t.Button597.click();
    EXPECT_FALSE(t.Panel175.visible());
    EXPECT_EQ(form.login.Nowlogged, 7) << "Driver Km and its Close leave the idle counter alone";
}

// ---- Cancel trip ----------------------------------------------------------

class DravellTrips : public TripFollowUp
{
protected:
    // Neither the branch nor a right allows cancelling here. Workshop would not do for this,
    // because users there can cancel without any right.
    DravellTrips() : TripFollowUp(QStringLiteral("Dravell"), {}) {}
};

TEST_F(DravellTrips, WithoutTheRightTickingCancelsNothing)
{
    const qint64 id = trip({});
    shown(id);
    // Starts red so that the change to black can be seen. The tick itself stays although nothing
    // was cancelled.
    t.Label2399.setFontColour(ui::colour::Red);
    const QString before = followUp(id);
    t.CheckBox505.click();
    EXPECT_TRUE(t.CheckBox505.checked());
    EXPECT_EQ(followUp(id), before);
    EXPECT_EQ(t.Label2399.fontColour(), ui::colour::Black);
}

TEST_F(TripFollowUp, CancellingStoresTheCancellerOnceAndUntickingUndoesNothing)
{
    struct Case
    {
        const char* branch;
        int right;
        const char* canceller; // stored before
        bool cancels;
    };
    // At Dravell right 140 is needed, while Workshop and Head Office cancel without a right. A
    // stored canceller of three characters, Ann, does not count and is overwritten. Pieter Nel
    // does count, so that trip keeps its first canceller.
    const Case cases[] = {
        {"Dravell", 140, "", true},  {"Workshop", 0, "", true},  {"Head Office", 0, "", true},
        {"Dravell", 140, "Ann", true}, {"Dravell", 140, "Pieter Nel", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.branch) + " / " + c.canceller);
        // Branch and rights are changed on the running login between cases, so the screen must
        // look at them when the box is clicked and not only when it is built.
        form.login.UserBranch = QString::fromLatin1(c.branch);
        form.login.SecureString = testsupport::rightsWith(c.right ? std::initializer_list<int>{c.right}
                                                                  : std::initializer_list<int>{});
        const qint64 id = trip({{"tripcanwho", c.canceller}});
        shown(id);
        const QString before = followUp(id);
        t.CheckBox505.click();
        if (c.cancels) {
            EXPECT_EQ(stored(id, "tripcanwho"), "Sipho Dlamini");
            EXPECT_EQ(stored(id, "tripcan"), "Y");
            EXPECT_NE(stored(id, "tripcanwhen"), "(null)");
            EXPECT_EQ(t.Label2399.caption(), "Sipho Dlamini 18/03/2024 09:30:15");
            EXPECT_EQ(t.Label2399.fontColour(), ui::colour::Red);
        } else {
            EXPECT_EQ(followUp(id), before);
        }
        // The second click only removes the tick. It also leaves the box unticked for the next
        // case, whose first click has to tick it again.
        const QString cancelled = followUp(id);
        t.CheckBox505.click();
        EXPECT_FALSE(t.CheckBox505.checked());
        EXPECT_EQ(followUp(id), cancelled) << "unticking undoes nothing";
    }
}

// ---- Two workstations -----------------------------------------------------

TEST_F(TripFollowUp, OfTwoWorkstationsAtOnceOnlyTheFirstConfirmsOrCancels)
{
    const QString names[] = {QStringLiteral("Thandi Mbeki"), QStringLiteral("Pieter Nel")};
    // Which of the two gets in first can differ from run to run, so several rounds on fresh trips
    // give an overlap more chances to show.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const qint64 id = trip({});
        // Written from the two concurrent callbacks, hence atomic. -1 means that nobody has won
        // yet.
        std::atomic<int> confirmedBy{-1}, cancelledBy{-1};
        // Exactly one of the two calls may report success. Each passes its own answer and its own
        // name as the note, so the stored row shows whose write went through and whether answer
        // and note come from the same caller.
        EXPECT_EQ(testsupport::CountAtOnce(params(), 2,
                                           [&](data::Connection& db, int i) {
                                               const bool won = fleet::ConfirmVigil(
                                                   db, id, i == 0 ? QStringLiteral("Y") : QStringLiteral("N"), names[i]);
                                               if (won)
                                                   confirmedBy = i;
                                               return won;
                                           }),
                  1);
        // Runs on the trip that was just confirmed, which shows that a confirmation does not stop
        // a cancellation.
        EXPECT_EQ(testsupport::CountAtOnce(params(), 2,
                                           [&](data::Connection& db, int i) {
                                               const bool won = fleet::CancelTrip(db, id, names[i]);
                                               if (won)
                                                   cancelledBy = i;
                                               return won;
                                           }),
                  1);
        // Guards the array accesses below: without a winner the index would still be -1.
        ASSERT_GE(confirmedBy.load(), 0);
        ASSERT_GE(cancelledBy.load(), 0);
        EXPECT_EQ(stored(id, "vigil"), confirmedBy == 0 ? "Y" : "N");
        EXPECT_EQ(stored(id, "violat"), names[confirmedBy.load()]);
        EXPECT_EQ(stored(id, "tripcanwho"), names[cancelledBy.load()]);
    }
}

// ---- The trip form's helpers ----------------------------------------------

TEST_F(TripFollowUp, AChosenVehicleProposesItsLastEndedReading)
{
    insert("vehicle", {{"RegNr", Reg}, {"Available", "Y"}, {"branch", "Korvash"}});
    insert("vehicle", {{"RegNr", "ND 999-000"}, {"Available", "Y"}, {"branch", "Korvash"}});
    // Only the first two trips can supply the reading, and 15230 is the one proposed. The 16000
    // belongs to a cancelled trip, the 0 to one that has not ended, and the 99999 to another
    // vehicle.
    trip({{"endkm", 15000}});
    trip({{"endkm", 15230}});
    trip({{"endkm", 16000}, {"tripcanwho", "Pieter Nel"}});
    trip({{"endkm", 0}, {"timeend", fleet::TripNotYetSet()}});
    trip({{"vehreg", "ND 555-111"}, {"endkm", 99999}});
    t.ripAuth1Click();
    t.Button103.click();
    form.login.Nowlogged = 7;
    t.ComboBox52.choose(Reg);
    EXPECT_EQ(t.Edit293.text(), "15230");
    t.ComboBox52.choose(QStringLiteral("ND 999-000"));
    // A vehicle without trips proposes 0, whereas typed text that matches no vehicle, as below,
    // empties the box.
    EXPECT_EQ(t.Edit293.text(), "0");
    EXPECT_EQ(form.login.Nowlogged, 7) << "changing the vehicle leaves the idle counter alone";
    t.ComboBox52.type(QStringLiteral("ND 12"));
    EXPECT_EQ(t.Edit293.text(), QString());
}

TEST_F(TripFollowUp, TheReasonShowsItsBoxes)
{
    struct Case
    {
        const char* reason;
        bool trNumber, fuelAuth, newDriver, litres, second;
    };
    // The reason is matched without regard to case. Tombstone Erection is the one case that shows
    // the TR number, and it shows the fuel authorisation without the new driver or the litres.
    const Case cases[] = {
        {"Re-Fuel", false, true, true, true, true},     {"re-FUEL", false, true, true, true, true},
        {"Long Distance", false, true, true, true, true}, {"Tombstone Erection", true, true, false, false, false},
        {"Banking", false, false, false, false, false},
    };
    insert("users", {{"Name", "New Driver One"}, {"Code", "nd1"}, {"driver", "Y"}, {"LidNo", "1"}});
    insert("users", {{"Name", "Locked Driver"}, {"Code", "ld1"}, {"driver", "Y"}, {"LidNo", "0"}});
    t.ripAuth1Click();
    t.Button103.click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Filled again before every reason, so that an empty box afterwards proves it was cleared
        // by the change and was not simply empty from the start.
        t.Edit503.setText(QStringLiteral("TR1"));
        t.Edit536.setText(QStringLiteral("40.00"));
        t.ComboBox149.setText(QStringLiteral("Somebody"));
        t.ComboBox54.type(QString::fromLatin1(c.reason));
        EXPECT_EQ(t.TrNumberCaption.visible(), c.trNumber);
        EXPECT_EQ(t.Edit503.visible(), c.trNumber);
        EXPECT_EQ(t.Edit580.visible(), c.fuelAuth);
        EXPECT_EQ(t.FuelAuthCaption.visible(), c.fuelAuth);
        EXPECT_EQ(t.ComboBox149.visible(), c.newDriver);
        EXPECT_EQ(t.NewDriverCaption.visible(), c.newDriver);
        EXPECT_EQ(t.Edit536.visible(), c.litres);
        EXPECT_EQ(t.Edit686.visible(), c.second);
        EXPECT_EQ(t.Edit687.visible(), c.second);
        EXPECT_EQ(t.Litres2Caption.visible(), c.second);
        if (c.newDriver) {
            EXPECT_EQ(t.ComboBox149.text(), QString());
            EXPECT_EQ(t.Edit536.text(), QString());
            EXPECT_TRUE(t.ComboBox149.items().contains("New Driver One"));
            EXPECT_FALSE(t.ComboBox149.items().contains("Locked Driver"));
        }
        // Only Banking gets here. It hides every box, and the hidden TR number and litres must
        // also lose their text, so that values typed for an earlier reason do not linger out of
        // sight.
        if (!c.trNumber && !c.fuelAuth) {
            EXPECT_EQ(t.Edit503.text(), QString());
            EXPECT_EQ(t.Edit536.text(), QString());
        }
    }
}

TEST_F(DravellTrips, TheBranchFilterWidensTheVehicleList)
{
    insert("vehicle", {{"RegNr", "DR 100"}, {"Available", "Y"}, {"branch", "Dravell"}});
    insert("vehicle", {{"RegNr", "KO 200"}, {"Available", "Y"}, {"branch", "Korvash"}});
    // Belongs to the user's own branch but is not available, so it must be missing with and
    // without the filter. Ticking the box adds other branches' vehicles; it does not lift the
    // availability condition.
    insert("vehicle", {{"RegNr", "AA 300"}, {"Available", "N"}, {"branch", "Dravell"}});
    t.ripAuth1Click();
    t.Button103.click();
    EXPECT_EQ(t.ComboBox52.items(), QStringList{"DR 100"});
    t.CheckBox595.click();
    EXPECT_EQ(t.ComboBox52.items(), (QStringList{"DR 100", "KO 200"}));
    t.CheckBox595.click();
    EXPECT_EQ(t.ComboBox52.items(), QStringList{"DR 100"});
}

} // namespace tripfollowup
