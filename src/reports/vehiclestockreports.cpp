/*
 * Writes the vehicle, stock, stocktake and card-use reports, each as a text file of
 * comma-separated lines. A report takes its inputs from the screen, opens its RunFile, runs its
 * query and writes lines as it walks the rows, counting what it reads for the progress. It ends in
 * CloseStockReport(), which closes the file before the audit row is written. Two plain lists share
 * WriteRegisterList(), and the real and the practice stocktake share WriteStocktake(), which
 * differs only by the constants handed to it.
 */
#include "reports/vehiclestockreports.h"

#include "data/connection.h"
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

// The blanks are part of what is written: lines joined with this have " , " between fields, while
// those built with StockComma have a bare comma. Changing either changes the file format.
const QString StockJoin = QStringLiteral(" , ");
const QLatin1Char StockComma(',');

/** The end of every report here: its file closed, then its audit row, then the connection open again. */
void CloseStockReport(ReportRun& run, RunFile& file, const QString& audit)
{
    // Closed first, so that an error thrown while closing ends the report before an audit row says
    // it was made.
    file.close();
    run.audit(audit);
    // The next report of the run takes this same connection from the form, so it must not be left
    // closed.
    data::Connection& db = run.form.db();
    if (!db.isOpen())
        db.open();
}

/** A register list: its select, its file's prefix, its header (none when null) and its audit text. */
struct RegisterList
{
    // The select must return every column that WriteRegisterList() is asked for, because the
    // fields are fetched by name.
    const char* select;
    const char* prefix;
    const char* audit;
};

// Writes one line a row and no line of column titles. The order of the fields follows the columns
// list, not the select, so a field can be moved in the file without touching the SQL.
void WriteRegisterList(ReportRun& run, const RegisterList& list, const QStringList& columns)
{
    shell::TForm1& form = run.form;
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QString::fromLatin1(list.prefix),
                                           data::Stamp::MonthDay));
    data::Query rows(form.db(), QString::fromLatin1(list.select));
    rows.open();
    // Set before the first row is read, so the progress shows "0 of n read" from the start instead
    // of a bare count.
    run.setReadTotal(rows.recordCount());
    for (; !rows.eof(); rows.next()) {
        run.countRead();
        QStringList fields;
        for (const QString& column : columns)
            fields << rows.field(column).asString();
        file.line(data::ReportJoin(fields, StockJoin));
    }
    rows.close();
    CloseStockReport(run, file, QString::fromLatin1(list.audit));
}

/** What "Stocktake" and "Stocktake Demo" differ in. */
struct StocktakeKind
{
    // Put into the SQL text itself, since a table name cannot be bound as a parameter. It must
    // therefore stay a constant of the program and never come from the screen.
    const char* table;
    // Pointers to members, so that one function can read a different branch box and date control
    // for each kind of count.
    ui::ComboBox ReportScreen::*branch;
    ui::DateTimePicker ReportScreen::*day;
    const char* prefix;
    // Names the columns up to "Must Have" only; the "Not Correct" mark, the funerals and the
    // receipts follow it as columns without a title.
    const char* header;
    bool dated; ///< each line begins with the moment of the count
    // Its commas push the totals under "On Hand" and "Must Have". Without the date column that
    // takes four commas, with it five, so this text must change together with the header and the
    // dated flag.
    const char* totalBeginning;
};

// StocktakeUnits() reads the same ComboBox190 and dt80, so a change to these two controls affects
// both reports.
constexpr StocktakeKind RealCount = {"stocktake",
                                     &ReportScreen::ComboBox190,
                                     &ReportScreen::dt80,
                                     "stocktake_",
                                     "Branch , User, Code, Description, On Hand, Must Have",
                                     false,
                                     "Total , , , , "};
// A name of its own: under the real count's name, ticking both in one run
// would replace the real count's file within the same second.
constexpr StocktakeKind PracticeCount = {"stocktakedemo",
                                         &ReportScreen::ComboBox192,
                                         &ReportScreen::dt81,
                                         "stocktakedemo_",
                                         "Date Time , Branch , User, Code, Description, On Hand, Must Have",
                                         true,
                                         "Total , , , , , "};

/** A stocktake's branch text of fewer characters than this reads every branch. */
constexpr int StocktakeBranchShortest = 3;
/** "Stocktake 2"'s branch text of fewer characters than this reads every branch. */
constexpr int UnitCountBranchShortest = 2;

/** The funerals of the week before the count that took this coffin at this branch, each "authno - recnr / ". */
QString CountedCoffinFunerals(data::Connection& db, const QString& branch, const QString& coffin, const QDate& day)
{
    // The receipt is the first of the deceased's ID number; none gives the authorisation alone.
    data::Query funerals(db, QStringLiteral("SELECT f.authno, (SELECT r.RecNr FROM funrec r WHERE r.decid = f.DecId "
                                            "ORDER BY r.tranid LIMIT 1) AS recnr FROM funeral f "
                                            "WHERE f.authdate > :from AND f.authdate < :to "
                                            "AND (f.actcof = :coffin OR f.cofupname = :coffin OR f.Coffin = :coffin) "
                                            "AND f.authcan IS NULL AND f.Branch = :branch ORDER BY f.tranid"));
    // Both bounds are exclusive. For a count on the 15th, an authorisation stamped exactly 00:00
    // on the 8th is left out, one a minute later is taken, and nothing from the 15th itself is.
    funerals.bind("from", QDateTime(day.addDays(-7), QTime(0, 0)));
    funerals.bind("to", QDateTime(day, QTime(0, 0)));
    // The one value is compared with three columns of the funeral, actcof, cofupname and Coffin; a
    // match in one of them is enough, and a funeral matching in several is still listed once.
    funerals.bind("coffin", coffin);
    funerals.bind("branch", branch);
    funerals.open();
    QString list;
    for (; !funerals.eof(); funerals.next()) {
        // Two funerals, the second without a receipt, give "A12 - 1045 / A13 / ". The closing " /
        // " stays on the last entry, and no funeral at all gives an empty text.
        list += funerals.field("authno").asString();
        if (!funerals.field("recnr").isNull())
            list += QStringLiteral(" - ") + funerals.field("recnr").asString();
        list += QStringLiteral(" / ");
    }
    return list;
}

/** The coffin receipts of this coffin at this branch from 08:00 of D-7 to 08:00 of D, each "recnr / ". */
QString CountedCoffinReceipts(data::Connection& db, const QString& branch, const QString& coffin, const QDate& day)
{
    data::Query receipts(db, QStringLiteral("SELECT RecNr FROM funrec WHERE DateMod > :from AND DateMod < :to "
                                            "AND cofname = :coffin AND branch = :branch ORDER BY tranid"));
    // Unlike the funerals above, this week turns at 08:00: for a count on the 15th it runs from
    // the 8th at 08:00 to the 15th at 08:00, so receipts of that early morning still belong to it.
    receipts.bind("from", PeriodBound(day.addDays(-7), 8, 0));
    receipts.bind("to", PeriodBound(day, 8, 0));
    receipts.bind("coffin", coffin);
    receipts.bind("branch", branch);
    receipts.open();
    QString list;
    for (; !receipts.eof(); receipts.next())
        list += receipts.field("RecNr").asString() + QStringLiteral(" / ");
    return list;
}

// Writes the header, one line for each counted item and a total line. For each row it runs two
// more queries on the same connection, for the funerals and the receipts that may explain a
// difference, while the outer query is still open. A long count therefore costs about three
// queries' worth of waiting for every one seen here.
void WriteStocktake(ReportRun& run, const StocktakeKind& kind)
{
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    const QString branchText = (run.screen.*kind.branch).text();
    const QDate day = (run.screen.*kind.day).date();
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QString::fromLatin1(kind.prefix),
                                           data::Stamp::HourMinuteSecond));
    file.line(QString::fromLatin1(kind.header));
    // The length alone decides: an empty box or "AB" reads every branch, "ABC" only the branch of
    // that name. The text is used as it stands, without trimming.
    const bool everyBranch = branchText.size() < StocktakeBranchShortest;
    data::Query counts(db, QStringLiteral("SELECT datedone, branch, `user`, code1, desc1, tot1, actonhand FROM ")
                               + QString::fromLatin1(kind.table)
                               + QStringLiteral(" WHERE datedone > :from AND datedone < :to")
                               + (everyBranch ? QStringLiteral(" ORDER BY branch, tranid")
                                              : QStringLiteral(" AND branch = :branch ORDER BY tranid")));
    // The comparison excludes both bounds, so the day is what lies between 00:01 and 23:59.
    counts.bind("from", PeriodBound(day, 0, 1));
    counts.bind("to", PeriodBound(day, 23, 59));
    // Bound only when the SQL built above contains :branch; this condition and the one in the
    // query text must stay the same.
    if (!everyBranch)
        counts.bind("branch", branchText);
    counts.open();
    run.setReadTotal(counts.recordCount());
    const shell::FormatSettings& format = form.login.aformat;
    qint64 counted = 0, held = 0;
    for (; !counts.eof(); counts.next()) {
        run.countRead();
        // Taken from the row and not from the screen, because the lookups below need the branch of
        // this very count even when every branch is being read.
        const QString branch = counts.field("branch").asString();
        const QString coffin = counts.field("desc1").asString();
        const QString tot1 = counts.field("tot1").asString();
        const QString actonhand = counts.field("actonhand").asString();
        const QString funerals = CountedCoffinFunerals(db, branch, coffin, day);
        const QString receipts = CountedCoffinReceipts(db, branch, coffin, day);
        // Counts compared as numbers: "05" counted against 5 held is correct.
        const qint64 countedHere = ui::wholeNumber(tot1);
        const qint64 heldHere = ui::wholeNumber(actonhand);
        // The totals add the parsed numbers, while the line prints the stored text: a stored "05"
        // appears as 05 and adds 5.
        counted += countedHere;
        held += heldHere;
        // Both outcomes of the comparison use the same number of commas. 4 counted against 5 held
        // gives " , Not Correct," after the counts, and 5 against 5 gives ",,", an empty field, so
        // the funerals and receipts stay in their columns.
        QString line;
        if (kind.dated) {
            const QDateTime done = counts.field("datedone").asDateTime();
            line = ReportDate(format, done.date()) + QLatin1Char(' ') + ReportTime(done.time()) + StockComma;
        }
        // Every stored text a field of its own: a branch or description with a comma moved the counts.
        line += data::ReportJoin({branch, counts.field("user").asString(), counts.field("code1").asString(), coffin,
                                  tot1, actonhand})
                + (countedHere != heldHere ? QStringLiteral(" , Not Correct") : QString(StockComma)) + StockComma
                + data::ReportJoin({funerals, receipts});
        file.line(line);
    }
    counts.close();
    // With 12 counted and 13 held the undated form ends in "Total , , , , 12,13". The line is
    // written for an empty day too, with two zeros.
    file.line(QString::fromLatin1(kind.totalBeginning) + QString::number(counted) + StockComma
              + QString::number(held));
    // The real and the practice count leave the same audit text; only the file name tells them
    // apart.
    CloseStockReport(run, file, QStringLiteral("Report other : stocktake"));
}

/** A branch of the card-use report: its line's beginning and the first digit of its receipt numbers. */
struct CardBranch
{
    // Carries its own comma after the branch name, so the total that CardUseLine() appends falls
    // in the second column of the header.
    const char* beginning;
    // Becomes a LIKE pattern in MemberCardUse(): "1" turns into "1%", which matches the receipt
    // numbers that begin with 1.
    const char* digit;
};

// A receipt number that starts with another digit is in no line of the report, nor in its "All
// Branches" line, which only adds up these rows. A new branch needs a row here to be counted.
constexpr CardBranch CardBranches[] = {
    {"Korvash : , ", "1"}, {"Brimhollow : , ", "2"}, {"Dravell : , ", "3"}, {"Saltrey : , ", "4"}, {"Fenrock : , ", "5"},
};

} // namespace

// Lists every vehicle in the order of tranid, with no filter from the screen.
void AllVehicles(ReportRun& run)
{
    WriteRegisterList(run,
                      {"SELECT RegNr, branch, Available, funeral, description, `type` FROM vehicle ORDER BY tranid",
                       "AllVehicle_", "Report other : All veh"},
                      {QStringLiteral("RegNr"), QStringLiteral("Branch"), QStringLiteral("Available"),
                       QStringLiteral("Funeral"), QStringLiteral("Description"), QStringLiteral("Type")});
}

// Lists the funerals whose lowering is 1 to 6 days ahead. With the server's date on the 10th,
// those of the 11th to the 16th are written and the 17th is not. A funeral without a lowering date
// drops out, since a comparison with NULL is never true.
void VehicleSchedule(ReportRun& run)
{
    shell::TForm1& form = run.form;
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("VehSchedule_"),
                                           data::Stamp::MonthDay));
    // Whole days on the server's calendar: a lowering today is 0 days away whatever its time.
    data::Query funerals(form.db(), QStringLiteral("SELECT VehReg, LowerDate, LowerPlace, DecName FROM funeral "
                                                   "WHERE DATEDIFF(LowerDate, CURDATE()) > 0 "
                                                   "AND DATEDIFF(LowerDate, CURDATE()) < 7 ORDER BY tranid"));
    funerals.open();
    run.setReadTotal(funerals.recordCount());
    const shell::FormatSettings& format = form.login.aformat;
    for (; !funerals.eof(); funerals.next()) {
        run.countRead();
        // The registration is read from the funeral itself and the query does not test it, so a
        // funeral that has no vehicle assigned is listed as well.
        file.line(data::ReportValue(funerals.field("VehReg").asString()) + StockJoin
                  + ReportDate(format, funerals.field("LowerDate").asDateTime().date()) + StockJoin
                  + data::ReportValue(funerals.field("LowerPlace").asString()) + StockJoin
                  + data::ReportValue(funerals.field("DecName").asString()));
    }
    funerals.close();
    CloseStockReport(run, file, QStringLiteral("Report other : Veh schedule"));
}

// Sorted by branch first, so the items of a branch stand together although the branch is the last
// field of the line.
void StockOnHandList(ReportRun& run)
{
    WriteRegisterList(run,
                      {"SELECT stockcode, description, onhand, branch FROM stock ORDER BY branch, tranid",
                       "StockOnHand_", "Report other : stock on hand"},
                      {QStringLiteral("StockCode"), QStringLiteral("Description"), QStringLiteral("OnHand"),
                       QStringLiteral("Branch")});
}

void StockMovements(ReportRun& run)
{
    shell::TForm1& form = run.form;
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("StockMove_"),
                                           data::Stamp::MonthDay));
    // "Description" is the item's, looked up in the stock table, while "Comments" is the
    // movement's own description column. The fields below must be kept in this order.
    file.line(QStringLiteral("Stock Code ,Description, Movement Amount , Comments , Date , Branch , Stock On Hand , "
                             "Operator, CT Nr, Order, Pastel"));
    // The item's description is that of the first stock row of its code, at whichever branch.
    data::Query moves(form.db(),
                      QStringLiteral("SELECT m.stockcode, m.moveamount, m.description, m.movedate, m.branch, "
                                     "m.stockonhand, m.`user`, m.ctnr, m.purord, m.pastnr, "
                                     "(SELECT s.description FROM stock s WHERE s.stockcode = m.stockcode "
                                     "ORDER BY s.tranid LIMIT 1) AS itemdesc FROM stockmove m "
                                     "WHERE m.movedate >= :from AND m.movedate <= :to ORDER BY m.tranid"));
    // The bounds are inclusive here (>= and <=), unlike those of the other dated reports in this
    // unit: a movement stamped exactly 00:00 on the first day is taken.
    moves.bind("from", PeriodBound(run.screen.StockMov1.date(), 0, 0));
    moves.bind("to", PeriodBound(run.screen.StockMov2.date(), 23, 59));
    moves.open();
    run.setReadTotal(moves.recordCount());
    const shell::FormatSettings& format = form.login.aformat;
    // A movement whose code has no stock row is still written: the inner select then yields NULL
    // for itemdesc instead of removing the row.
    for (; !moves.eof(); moves.next()) {
        run.countRead();
        // Written as the parsed number, whereas stockonhand below goes out as it is stored.
        const qint64 amount = ui::wholeNumber(moves.field("moveamount").asString());
        file.line(data::ReportValue(moves.field("stockcode").asString()) + StockComma
                  + data::ReportValue(moves.field("itemdesc").asString()) + StockJoin + QString::number(amount)
                  + StockJoin + data::ReportValue(moves.field("description").asString()) + StockJoin
                  + ReportDate(format, moves.field("movedate").asDateTime().date()) + StockJoin
                  + data::ReportValue(moves.field("branch").asString()) + StockJoin
                  + data::ReportValue(moves.field("stockonhand").asString()) + StockJoin
                  + data::ReportValue(moves.field("user").asString()) + StockJoin
                  + data::ReportValue(moves.field("ctnr").asString()) + StockJoin
                  + data::ReportValue(moves.field("purord").asString()) + StockJoin
                  + data::ReportValue(moves.field("pastnr").asString()));
    }
    moves.close();
    CloseStockReport(run, file, QStringLiteral("Report other : stock movement"));
    run.repaint();
}

// Writes a block for each vehicle: a line with its registration and description, its washes in
// order of time, then a spacer line. A vehicle without a wash in the period keeps its heading and
// spacer. The total shown in the progress counts vehicles, not washes.
void VehicleWashes(ReportRun& run)
{
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("Veh_wash_"),
                                           data::Stamp::HourMinuteSecond));
    data::Query vehicles(db, QStringLiteral("SELECT RegNr, description FROM vehicle ORDER BY tranid"));
    vehicles.open();
    run.setReadTotal(vehicles.recordCount());
    // The wash's moment is stored as the text "yyyy/mm/dd hh:mm": compared as the moment it holds.
    data::Query washes(db, QStringLiteral("SELECT moment, `user`, branch FROM (SELECT STR_TO_DATE(washdate, "
                                          "'%Y/%m/%d %H:%i') AS moment, `user`, branch, tranid FROM vehwash "
                                          "WHERE vehreg = :reg) w WHERE moment > :from AND moment < :to "
                                          "ORDER BY moment, tranid"));
    // The first day starts at 01:00 and the last ends at 23:59, both excluded. A washdate that
    // cannot be read as a date becomes NULL in the query and so falls outside every period.
    const QDateTime from = PeriodBound(run.screen.dt140.date(), 1, 0);
    const QDateTime to = PeriodBound(run.screen.dt141.date(), 23, 59);
    const shell::FormatSettings& format = form.login.aformat;
    for (; !vehicles.eof(); vehicles.next()) {
        run.countRead();
        const QString reg = vehicles.field("RegNr").asString();
        file.line(data::ReportValue(reg) + StockComma + data::ReportValue(vehicles.field("description").asString()));
        // One query object serves all vehicles: it is given its values and opened for each one,
        // and closed again before the next takes its turn.
        washes.bind("reg", reg);
        washes.bind("from", from);
        washes.bind("to", to);
        washes.open();
        for (; !washes.eof(); washes.next()) {
            const QDateTime at = washes.field("moment").asDateTime();
            file.line(ReportDate(format, at.date()) + QLatin1Char(' ') + ReportTime(at.time()) + StockComma
                      + data::ReportValue(washes.field("user").asString()) + StockComma
                      + data::ReportValue(washes.field("branch").asString()));
        }
        washes.close();
        // A single blank, so that the blocks of two vehicles are visibly apart.
        file.line(QStringLiteral(" "));
    }
    vehicles.close();
    CloseStockReport(run, file, QStringLiteral("Report vehicle washes"));
}

// Puts two sources side by side: the quantity held in the stock row, and the item numbers of the
// units in stockitem that are not yet used. Nothing compares them, so a line may show a quantity
// of 3 and only two numbers.
void CoffinStock(ReportRun& run)
{
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("cofin_stock_-"),
                                           data::Stamp::HourMinuteSecondDash));
    file.line(QStringLiteral("Branch, Stock Nr, Description, Items"));
    data::Query coffins(db, QStringLiteral("SELECT branch, stockcode, description, onhand FROM stock "
                                           "WHERE stockcode LIKE :coffins ORDER BY branch, tranid"));
    // Only stock codes that begin with cf are taken as coffins; another code prefix would not
    // appear in this report.
    coffins.bind("coffins", QStringLiteral("cf%"));
    coffins.open();
    run.setReadTotal(coffins.recordCount());
    data::Query units(db, QStringLiteral("SELECT itemnr FROM stockitem WHERE branch = :branch "
                                         "AND stockcode = :code AND used IS NULL ORDER BY tranid"));
    for (; !coffins.eof(); coffins.next()) {
        run.countRead();
        const QString branch = coffins.field("branch").asString();
        const QString code = coffins.field("stockcode").asString();
        units.bind("branch", branch);
        units.bind("code", code);
        units.open();
        // Each number is preceded by a blank, so units 12 and 15 give " 12 15". Without commas
        // between them they stay one field, however many there are; no free unit leaves the field
        // empty.
        QString numbers;
        for (; !units.eof(); units.next())
            numbers += QLatin1Char(' ') + units.field("itemnr").asString();
        units.close();
        file.line(QStringList{data::ReportValue(branch), data::ReportValue(code), data::ReportValue(coffins.field("description").asString()),
                              data::ReportValue(coffins.field("onhand").asString()), numbers}
                      .join(StockComma));
    }
    coffins.close();
    CloseStockReport(run, file, QStringLiteral("Report other : Coffin Stock 2"));
}

void Stocktake(ReportRun& run)
{
    WriteStocktake(run, RealCount);
}

void StocktakeDemo(ReportRun& run)
{
    WriteStocktake(run, PracticeCount);
}

// Writes each answer of a unit count beside the real item, sorted by user and then item. It uses
// the branch box and date of the real stocktake but reads the stocktake2 table, and it writes no
// total line.
void StocktakeUnits(ReportRun& run)
{
    shell::TForm1& form = run.form;
    const QString branchText = run.screen.ComboBox190.text();
    const QDate day = run.screen.dt80.date();
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("stock_take2-"),
                                           data::Stamp::HourMinuteSecondDash));
    file.line(QStringLiteral("User,Branch, Date, Item, Answer 1, Answer 2, Answer 3, Real Item"));
    // The limit is lower than in WriteStocktake(): a two-letter branch text such as "AB" selects
    // that branch here, while there it reads every branch.
    const bool oneBranch = branchText.size() >= UnitCountBranchShortest;
    data::Query counts(form.db(),
                       QStringLiteral("SELECT `user`, branch, datedone, item, icond, nron, ton, itemr FROM stocktake2 "
                                      "WHERE datedone > :from AND datedone < :to")
                           + (oneBranch ? QStringLiteral(" AND branch = :branch") : QString())
                           + QStringLiteral(" ORDER BY `user`, item, tranid"));
    // The day begins at 01:00 here, not at 00:01 as in WriteStocktake(), so a count made between
    // the two is in that report's range only.
    counts.bind("from", PeriodBound(day, 1, 0));
    counts.bind("to", PeriodBound(day, 23, 59));
    if (oneBranch)
        counts.bind("branch", branchText);
    counts.open();
    run.setReadTotal(counts.recordCount());
    const shell::FormatSettings& format = form.login.aformat;
    for (; !counts.eof(); counts.next()) {
        run.countRead();
        const QDateTime done = counts.field("datedone").asDateTime();
        file.line(QStringList{
            data::ReportValue(counts.field("user").asString()), data::ReportValue(counts.field("branch").asString()),
            ReportDate(format, done.date()) + QLatin1Char(' ') + ReportTime(done.time()),
            data::ReportValue(counts.field("item").asString()), data::ReportValue(counts.field("icond").asString()),
            data::ReportValue(counts.field("nron").asString()), data::ReportValue(counts.field("ton").asString()),
            data::ReportValue(counts.field("itemr").asString())}
                      .join(StockComma));
    }
    counts.close();
    CloseStockReport(run, file, QStringLiteral("Report other : stocktake 3"));
}

QString CardUseLine(const QString& beginning, qint64 used, qint64 notUsed)
{
    // The total is the sum of the two counts, so a card flag that is neither of them does not
    // lower the percentage.
    const qint64 total = used + notUsed;
    QString line = beginning + QString::number(total) + StockComma + QString::number(used) + StockComma
                   + QString::number(notUsed);
    // Without a receipt there is no percentage field at all, which also avoids a division by zero.
    // Otherwise whole-number division cuts the fraction: 2 used and 1 not used give "3,2,1,66%"
    // after the beginning.
    if (total > 0)
        line += StockComma + QString::number(used * 100 / total) + QLatin1Char('%');
    return line;
}

void MemberCardUse(ReportRun& run)
{
    shell::TForm1& form = run.form;
    RunFile file(run, data::ReportFileName(form.desktop().clock(), QStringLiteral("card_used_"),
                                           data::Stamp::HourMinuteSecond));
    file.line(QStringLiteral("Branch, Total, Card Used , Card Not Used, Usage %"));
    // A card flag of neither "Y" nor "N" is in no count.
    data::Query counts(form.db(), QStringLiteral("SELECT COALESCE(SUM(cardused = :used), 0) AS used, "
                                                 "COALESCE(SUM(cardused = :notused), 0) AS notused FROM lidkwit "
                                                 "WHERE KWITNO LIKE :digit AND DATUM > :from AND DATUM < :to"));
    // The period starts with dt63 and ends with dt62, the reverse of what their numbers suggest.
    const QDateTime from = PeriodBound(run.screen.dt63.date(), 0, 0);
    const QDateTime to = PeriodBound(run.screen.dt62.date(), 23, 59);
    qint64 allUsed = 0, allNotUsed = 0;
    for (const CardBranch& branch : CardBranches) {
        // In MySQL a comparison yields 1 or 0, so each SUM counts the rows whose flag equals the
        // bound letter. All five values are bound again for each branch, although only the digit
        // changes.
        counts.bind("used", QStringLiteral("Y"));
        counts.bind("notused", QStringLiteral("N"));
        counts.bind("digit", QString::fromLatin1(branch.digit) + QLatin1Char('%'));
        counts.bind("from", from);
        counts.bind("to", to);
        counts.open();
        // Read without testing eof(): a select of sums without GROUP BY returns exactly one row,
        // and COALESCE makes its values 0 when no receipt matched.
        const qint64 used = counts.field("used").asInt64();
        const qint64 notUsed = counts.field("notused").asInt64();
        counts.close();
        run.countRead();
        allUsed += used;
        allNotUsed += notUsed;
        file.line(CardUseLine(QString::fromLatin1(branch.beginning), used, notUsed));
    }
    // The percentage is worked out from the summed counts, not averaged over the branches: 1 of 1
    // in one branch and 0 of 99 in another give 1%, not 50%.
    file.line(CardUseLine(QStringLiteral("All Branches : , "), allUsed, allNotUsed));
    CloseStockReport(run, file, QStringLiteral("Report other : Card used"));
}

} // namespace reports
