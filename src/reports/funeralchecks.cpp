/*
 * Checks funerals and tombstones against simple rules and writes what it finds to one text file
 * per report. The four funeral lists differ only in a `FuneralList` constant, which
 * `WriteFuneralList` turns into a query, a file name and an audit text. The tombstone and estimate
 * reports have loops of their own and leave the decision on a row to `StoneClaimed` and
 * `LegDrivenTooFar`, which work on plain text and need no database. In each report the audit comes
 * last, so one that throws on the way records none.
 */
#include "reports/funeralchecks.h"

#include "data/query.h"
#include "data/reportfile.h"
#include "reports/reportformats.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/wholenumber.h"

namespace reports {

namespace {

const QString ChecksJoin = QStringLiteral(" , ");

/** A funeral list: which funerals, its file's prefix, whether a line ends in the authorisation, its audit text. */
struct FuneralList
{
    // Pasted into the statement as SQL, not bound, so it must stay fixed text from this file and
    // never carry input.
    const char* where;
    const char* prefix;
    // False for the list that selects on an empty `authno`, where the extra cell would have
    // nothing to show.
    bool withAuthNo;
    const char* audit;
};

// Whole days counted by the server on its calendar: a lowering today is 0
// days away whatever the time, and no lowering date none at all.
constexpr FuneralList PastList = {"DATEDIFF(CURDATE(), lowerdate) > 0", "FuneralPast_", true, "Funeral past"};
constexpr FuneralList FutureList = {"DATEDIFF(lowerdate, CURDATE()) > 0", "FuneralFuture_", true,
                                    "Funeral in future"};
// With today the 10th this lists the 11th to the 16th; the 17th is 7 days away and falls out. Its
// funerals also appear in the future list.
constexpr FuneralList NextWeekList = {"DATEDIFF(lowerdate, CURDATE()) > 0 AND DATEDIFF(lowerdate, CURDATE()) < 7",
                                      "FuneralNextWeek_", true, "funeral next week"};
// A null number is no empty text: such a funeral is not listed.
constexpr FuneralList NotAuthorizedList = {"authno = ''", "FuneralNoAuth_", false,
                                           "Report other : Funeral no auth"};

// Builds the query from the list's condition and writes one line a funeral in `tranid` order. The
// file is created before the query opens, and the audit row follows its closing.
void WriteFuneralList(ReportRun& run, const FuneralList& list, bool repaintFirst)
{
    shell::TForm1& form = run.form;
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QString::fromLatin1(list.prefix),
                                           data::Stamp::MonthDay));
    data::Query rows(form.db(), QStringLiteral("SELECT lidno, branch, decname, lowerdate, authno FROM funeral WHERE ")
                                    + QString::fromLatin1(list.where) + QStringLiteral(" ORDER BY tranid"));
    rows.open();
    // The total must be set after the open, which yields the count, and before the repaint, so
    // that the screen is redrawn with it known.
    run.setReadTotal(rows.recordCount());
    if (repaintFirst)
        run.repaint();
    for (; !rows.eof(); rows.next()) {
        run.countRead();
        QString line = data::ReportValue(rows.field("lidno").asString()) + ChecksJoin
                       + data::ReportValue(rows.field("branch").asString()) + ChecksJoin
                       + data::ReportValue(rows.field("decname").asString()) + ChecksJoin
                       + data::ReportValue(rows.field("lowerdate").asString());
        // The join is added together with the value, so a list without authorisation ends at
        // `lowerdate` with no trailing comma.
        if (list.withAuthNo)
            line += ChecksJoin + data::ReportValue(rows.field("authno").asString());
        file.line(line);
    }
    file.close();
    run.audit(QString::fromLatin1(list.audit));
}

/** A transport leg of the estimate check: its second and first readings and its estimate. */
struct OdometerLeg
{
    // These are column names looked up in the open row: a leg added to the table below also needs
    // its three columns in the SELECT of `FuneralEstimateWrong`.
    const char* second;
    const char* first;
    const char* estimate;
};

// The table order is the order of a funeral's lines in the file. Each leg is judged alone, so one
// funeral can give from none to four lines.
constexpr OdometerLeg OdometerLegs[] = {
    {"TOMORTODO2", "TOMORTODO1", "TOMORTest"},
    {"TOhomeODO2", "TOhomeODO1", "TOhomeest"},
    {"TOchuODO2", "TOchuODO1", "TOshuest"},
    {"TOgraODO2", "TOgraODO1", "TOgraest"},
};

// Counted in characters, not in value: an estimate of "0" or "8" leaves its leg untested, while
// "10" is tested.
constexpr int LegShortestTested = 2;
// The excess still accepted, in the unit of the readings; exactly 7 over the estimate passes.
constexpr int LegTolerance = 7;
constexpr int ClaimedShortest = 6;

/** The tombstone counts: claimed or not, of the two stone types counted. */
struct StoneCounts
{
    int claimed003 = 0;
    int claimed046 = 0;
    int open003 = 0;
    int open046 = 0;
    // Counts every stone listed, whatever its type, so it can exceed the sum of the four counts
    // above.
    int rows = 0;
};

} // namespace

void FuneralsInPast(ReportRun& run)
{
    WriteFuneralList(run, PastList, true);
}

void FuneralsInFuture(ReportRun& run)
{
    WriteFuneralList(run, FutureList, false);
}

void FuneralsNextWeek(ReportRun& run)
{
    WriteFuneralList(run, NextWeekList, false);
}

void FuneralsNotAuthorized(ReportRun& run)
{
    WriteFuneralList(run, NotAuthorizedList, false);
}

// Judges length alone: any six characters count as a claim, blanks included, and five do not.
bool StoneClaimed(const QString& claimed)
{
    return claimed.size() >= ClaimedShortest;
}

void TombstonesNotClaimed(ReportRun& run)
{
    shell::TForm1& form = run.form;
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("tomstone-"),
                                           data::Stamp::HourMinuteSecondDash));
    file.line(QStringLiteral("Deceased , Stone Nr , Claimed by , Branch"));
    data::Query stones(form.db(), QStringLiteral("SELECT deceased, stonenr, claimed, branch FROM tombstone "
                                                 "WHERE datedeath > :from AND datedeath < :to ORDER BY tranid"));
    // Both comparisons are strict, so a `datedeath` equal to either bound is left out.
    stones.bind("from", run.screen.dt240.date());
    stones.bind("to", run.screen.dt243.date());
    stones.open();
    run.setReadTotal(stones.recordCount());
    StoneCounts counts;
    for (; !stones.eof(); stones.next()) {
        run.countRead();
        const bool claimed = StoneClaimed(stones.field("claimed").asString());
        // Upper case serves the counting only: "st003" counts as ST003, while the line below shows
        // the number as stored.
        const QString stone = stones.field("stonenr").asString().toUpper();
        // The conditional picks which counter to increment. Other stone numbers match neither
        // branch and show up only in their line and the total.
        if (stone == QLatin1String("ST003"))
            ++(claimed ? counts.claimed003 : counts.open003);
        else if (stone == QLatin1String("ST046"))
            ++(claimed ? counts.claimed046 : counts.open046);
        file.line(data::ReportValue(stones.field("deceased").asString()) + QLatin1Char(',')
                  + data::ReportValue(stones.field("stonenr").asString()) + QLatin1Char(',')
                  + data::ReportValue(stones.field("claimed").asString()) + QLatin1Char(',')
                  + data::ReportValue(stones.field("branch").asString()));
        ++counts.rows;
    }
    file.line(QStringLiteral("Stones Claimed : 003 = %1  046 = %2").arg(counts.claimed003).arg(counts.claimed046));
    file.line(QStringLiteral("Stones Not Claimed : 003 = %1  046 = %2").arg(counts.open003).arg(counts.open046));
    file.line(QStringLiteral("Total : %1").arg(counts.rows));
    file.close();
    run.audit(QStringLiteral("Report other : Tombstone 1"));
}

// The length test comes first because blank readings would otherwise reach `wholeNumber`, which
// throws on text that is no number. With readings 1200 and 1260 the leg took 60: an estimate of 52
// allows 59 and the leg is reported, one of 53 allows 60 and it is not.
bool LegDrivenTooFar(const QString& secondReading, const QString& firstReading, const QString& estimate)
{
    if (secondReading.size() < LegShortestTested || firstReading.size() < LegShortestTested
        || estimate.size() < LegShortestTested)
        return false;
    const qint64 second = ui::wholeNumber(secondReading), first = ui::wholeNumber(firstReading),
                 estimated = ui::wholeNumber(estimate);
    return second - first > estimated + LegTolerance;
}

void FuneralEstimateWrong(ReportRun& run)
{
    shell::TForm1& form = run.form;
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("Est_Wrong_"),
                                           data::Stamp::HourMinuteSecond));
    file.line(QStringLiteral("Member , Branch, Date Received , Deceased, Estimate , Odo 1, Odo 2"));
    data::Query funerals(form.db(),
                         QStringLiteral("SELECT lidno, branch, daterec, decname, TOMORTODO2, TOMORTODO1, TOMORTest, "
                                        "TOhomeODO2, TOhomeODO1, TOhomeest, TOchuODO2, TOchuODO1, TOshuest, "
                                        "TOgraODO2, TOgraODO1, TOgraest FROM funeral "
                                        "WHERE daterec > :from AND daterec < :to ORDER BY tranid"));
    // The period starts at `dt45` and ends at `dt44`; the higher-numbered picker holds the earlier
    // date.
    funerals.bind("from", PeriodBound(run.screen.dt45.date(), 0, 1));
    funerals.bind("to", PeriodBound(run.screen.dt44.date(), 23, 59));
    funerals.open();
    run.setReadTotal(funerals.recordCount());
    for (; !funerals.eof(); funerals.next()) {
        run.countRead();
        for (const OdometerLeg& leg : OdometerLegs) {
            // Read once as text for both the test and the line. A tested value that is no whole
            // number throws out of this loop and ends the report before its audit.
            const QString second = funerals.field(leg.second).asString();
            const QString first = funerals.field(leg.first).asString();
            const QString estimate = funerals.field(leg.estimate).asString();
            if (!LegDrivenTooFar(second, first, estimate))
                continue;
            // The last three cells follow the heading: estimate, first reading, second reading.
            // They are written as held, having just been read as whole numbers, and the line does
            // not say which leg it is.
            file.line(QStringList{data::ReportValue(funerals.field("lidno").asString()),
                                  data::ReportValue(funerals.field("branch").asString()),
                                  data::ReportValue(funerals.field("daterec").asString()),
                                  data::ReportValue(funerals.field("decname").asString()), estimate, first, second}
                          .join(QLatin1Char(',')));
        }
    }
    file.close();
    run.audit(QStringLiteral("Report other : Estimate wrong"));
}

} // namespace reports
