/*
 * Turns the funerals lowered in the week up to a chosen day into a two-sheet workbook and
 * accompanying text files. A funeral whose `funtype` equals the installation's policy type goes to
 * the policy sheet and gets a line in a text file; the others go to the cash sheet. Two tables
 * drive the output: `WeekColumns` places values on the sheets, and `WeekPolicyValues` sets the
 * order of the text file's header and lines. `WeekSelect` must fetch each column these tables
 * name, since values are looked up by name in the open row.
 */
#include "reports/funeralweekreturns.h"

#include "data/installrow.h"
#include "data/query.h"
#include "data/reportfile.h"
#include "platform/workbook.h"
#include "reports/reportformats.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/workbookfile.h"

namespace reports {

namespace {

/** How a column of a worksheet takes its value from the funeral. */
enum class WeekForm {
    Text,         ///< the column's text as stored
    // The pattern comes from the login's format settings, which `WeekValue` passes on.
    Date,         ///< "dd/mm/yyyy"
    DateTime,     ///< "dd/mm/yyyy hh:mm:ss"
    Repatriation, ///< WeekRepatriation of `invAmount`
};

/** What a worksheet cell holds: member, body and authorisation numbers stay text (they may begin with 0). */
enum class WeekCell { Text, Amount, Date };

/**
 * A column of the worksheets: its heading, the funeral's column it shows
 * (none: the cell stays empty), its place on each sheet (0: not there) and
 * the kind of its cells.
 */
struct WeekColumn
{
    const char* heading;
    // A name given here must also stand in the SELECT of `WeekSelect`. A null pointer keeps the
    // heading on the sheet with no value under it.
    const char* field;
    WeekForm form;
    // Counted from 1, which frees 0 to mean that the sheet lacks the column. Two entries with the
    // same number on one sheet would write over each other's cells.
    int policyColumn;
    int cashColumn;
    // Defaults to text, so only amounts and dates need a sixth value in the table.
    WeekCell cell = WeekCell::Text;
};

// Sheet numbers count from 1 and must stay within the number of sheets the workbook is created
// with in `FuneralsWeekEnding`.
constexpr int WeekPolicySheet = 1;
constexpr int WeekCashSheet = 2;
constexpr int WeekHeadingRow = 3;
// Two below the heading row, which leaves row 4 empty between headings and funerals.
constexpr int WeekFirstFuneralRow = 5;
constexpr int WeekTitleColumn = 5;
// Days from the chosen last day back to the lower bound of the period.
constexpr int WeekDaysBefore = 7;

/**
 * "Members Weekly Returns" (policy) and "Cash Weekly Returns" (the others);
 * policy column 44 and cash columns 42 to 44 stay empty. A cash funeral's
 * "Auth No" is its first receipt's number: it is paid, not authorised; its
 * flowers and stone stand under their own names.
 */
constexpr WeekColumn WeekColumns[] = {
    {"User", "user", WeekForm::Text, 1, 1},
    {"Date Done", "datedone", WeekForm::DateTime, 2, 2, WeekCell::Date},
    {"Member", "lidno", WeekForm::Text, 3, 3},
    {"Policy Type", "memtype", WeekForm::Text, 4, 0},
    {"Branch", "branch", WeekForm::Text, 5, 4},
    {"Body Nr", "bodytag", WeekForm::Text, 6, 5},
    {"Auth No", "AuthNo", WeekForm::Text, 7, 0},
    {"Auth No", "Rec1Nr", WeekForm::Text, 0, 6},
    {"Deceased", "decname", WeekForm::Text, 8, 7},
    {"Date Death", "deathDate", WeekForm::Date, 9, 8, WeekCell::Date},
    {"Amount", "invAmount", WeekForm::Text, 10, 9, WeekCell::Amount},
    {"Mortuary Nr", "mortno", WeekForm::Text, 11, 10},
    {"Transport Cost", "transAmount", WeekForm::Text, 12, 11, WeekCell::Amount},
    {"Funeral Veh Cost", "vehcost", WeekForm::Text, 13, 12, WeekCell::Amount},
    {"Vehicle", "VehReg", WeekForm::Text, 14, 13},
    {"Coffin Price", "Cofcost", WeekForm::Text, 15, 14, WeekCell::Amount},
    {"Coffin Type", "coffin", WeekForm::Text, 16, 15},
    {"Cremation", "cremfee", WeekForm::Text, 17, 16, WeekCell::Amount},
    {"Tent Chairs", "tentchaircost", WeekForm::Text, 18, 17, WeekCell::Amount},
    {"P/A System", "publiccost", WeekForm::Text, 19, 18, WeekCell::Amount},
    {"Toilet", "ToiletCost", WeekForm::Text, 20, 19, WeekCell::Amount},
    {"Mortuary Fee", "MortCost", WeekForm::Text, 21, 20, WeekCell::Amount},
    {"Lowering Device", "LowerCost", WeekForm::Text, 22, 21, WeekCell::Amount},
    {"Grave Tent", "Gravetentcost", WeekForm::Text, 23, 22, WeekCell::Amount},
    {"Programmes", "ProgCost", WeekForm::Text, 24, 23, WeekCell::Amount},
    {"Flowers", "FlowerCost", WeekForm::Text, 25, 24, WeekCell::Amount},
    {"Flowers Desc", "FlowerDesc", WeekForm::Text, 26, 0},
    {"Shroud", "Shroud", WeekForm::Text, 27, 26},
    {"Shroud Cost", "ShroudCost", WeekForm::Text, 28, 27, WeekCell::Amount},
    {"TombStone", "StoneCost", WeekForm::Text, 29, 25, WeekCell::Amount},
    {"TombStone No", "StoneDesc", WeekForm::Text, 30, 0},
    {"Wooden Cross", "crosscost", WeekForm::Text, 31, 28, WeekCell::Amount},
    {"Body Bag", "bodybagcost", WeekForm::Text, 32, 29, WeekCell::Amount},
    {"Blanket", "blanketcost", WeekForm::Text, 33, 30, WeekCell::Amount},
    {"Telephone", nullptr, WeekForm::Text, 0, 31},
    {"Admin Fee", "admincost", WeekForm::Text, 34, 32, WeekCell::Amount},
    {"Handling Fee", "handlingcost", WeekForm::Text, 35, 33, WeekCell::Amount},
    {"Service Fee", "ServiceCost", WeekForm::Text, 36, 34, WeekCell::Amount},
    {"Grocery Money", "groceryCost", WeekForm::Text, 37, 0, WeekCell::Amount},
    {"Cash For Tent", nullptr, WeekForm::Text, 38, 0},
    {"After Hours", "ahOutCost", WeekForm::Text, 0, 35, WeekCell::Amount},
    {"Body Preperation", "preparebody", WeekForm::Text, 0, 36},
    {"Coffin Stand", "Cofstandcost", WeekForm::Text, 39, 37, WeekCell::Amount},
    {"Vat", "vat", WeekForm::Text, 40, 38, WeekCell::Amount},
    {"Commision", "funcomm", WeekForm::Text, 41, 39, WeekCell::Amount},
    {"Auth By", "Authby", WeekForm::Text, 42, 40},
    {"Auth Date", "authdate", WeekForm::DateTime, 43, 41, WeekCell::Date},
    {"Booking Vehicle", "bnveh", WeekForm::Text, 45, 45},
    {"Booking Lowering", "bnlow", WeekForm::Text, 46, 46},
    {"Booking Tent", "bntent", WeekForm::Text, 47, 47},
    {"Booking Gazebo", "bngaz", WeekForm::Text, 48, 48},
    {"Booking High Stands", "bnhig", WeekForm::Text, 49, 49},
    {"Coffin Upgrade", "cofupname", WeekForm::Text, 50, 50},
    {"Coffin Upgrade Amount", "cofupam", WeekForm::Text, 51, 51, WeekCell::Amount},
    {"Upgrade Total", "upgradetot", WeekForm::Text, 52, 52, WeekCell::Amount},
    {"Repatriation", "invAmount", WeekForm::Repatriation, 53, 0, WeekCell::Amount},
};

/** A value of the policy file: its name in the header and its column; no column, an empty value. */
struct WeekPolicyValue
{
    const char* name;
    // A null pointer still yields a value, an empty one, so the later values stay under their
    // names in the header.
    const char* field;
    WeekForm form = WeekForm::Text;
};

// The header and the lines both walk this table, so reordering or adding an entry changes both
// together. It is independent of `WeekColumns`: a change to the sheets does not reach the text
// file.
constexpr WeekPolicyValue WeekPolicyValues[] = {
    {"Auth No", "AuthNo"},
    {"Deceased", "decname"},
    {"Date", "deathDate", WeekForm::Date},
    {"Amount", "invAmount"},
    {"Body Tag", "mortno"},
    {"Transport", "transAmount"},
    {"Vehicle", "VehReg"},
    {"Coffin Price", "Cofcost"},
    {"Coffin", "coffin"},
    {"Cremation", nullptr},
    {"Tent Chairs", "tentchaircost"},
    {"P/A System", "publiccost"},
    {"Toilet", "ToiletCost"},
    {"Mortuary Fee", "MortCost"},
    {"Lowering Device", "LowerCost"},
    {"Programmes", "ProgCost"},
    {"Flowers", "FlowerCost"},
    {"Flowers Desc", "FlowerDesc"},
    {"TombStone", "StoneCost"},
    {"TombStone No", "StoneDesc"},
    {"Shroud", "ShroudCost"},
    {"Wooden Cross", "crosscost"},
    {"Bodybag", "bodybagcost"},
    {"Blanket", "blanketcost"},
    {"Telephone", nullptr},
    {"Admin Fee", "admincost"},
    {"Handling Fee", "handlingcost"},
    {"Service Fee", "ServiceCost"},
    {"After Hours In", "ahInCost"},
    {"After Hours Out", "ahOutCost"},
    {"Body Preparation", "PrepareCost"},
    {"Coffin Stand", "Cofstandcost"},
};

const QString WeekJoin = QStringLiteral(" , ");

/** The week's funerals: every column the sheets and the file read, the branch bound when it is one branch. */
QString WeekSelect(bool everyBranch)
{
    // With one branch the statement gains a `:branch` placeholder that the caller must bind; with
    // every branch there is none, so both sides must go by the same flag. `funtype` is fetched for
    // the choice of sheet and shown in no column.
    return QStringLiteral(
               "SELECT `user`, datedone, lidno, memtype, branch, bodytag, AuthNo, Rec1Nr, decname, deathDate, "
               "invAmount, mortno, transAmount, vehcost, VehReg, Cofcost, coffin, cremfee, tentchaircost, "
               "publiccost, ToiletCost, MortCost, LowerCost, Gravetentcost, ProgCost, FlowerCost, FlowerDesc, "
               "Shroud, ShroudCost, StoneCost, StoneDesc, crosscost, bodybagcost, blanketcost, admincost, "
               "handlingcost, ServiceCost, groceryCost, ahInCost, ahOutCost, PrepareCost, preparebody, "
               "Cofstandcost, vat, funcomm, Authby, authdate, bnveh, bnlow, bntent, bngaz, bnhig, cofupname, "
               "cofupam, upgradetot, funtype FROM funeral WHERE lowerdate > :after AND lowerdate < :before")
        + (everyBranch ? QString() : QStringLiteral(" AND branch = :branch")) + QStringLiteral(" ORDER BY tranid");
}

// Gives the text used by both the sheets and the text file, so a value reads the same in either. A
// column without a field gives empty text before the row is touched.
QString WeekValue(const data::Query& row, const char* field, WeekForm form, const shell::FormatSettings& format)
{
    if (!field)
        return {};
    switch (form) {
    case WeekForm::Text:
        return row.field(field).asString();
    case WeekForm::Date:
        return ReportDate(format, row.field(field).asDate());
    case WeekForm::DateTime:
        return format.dateTimeText(row.field(field));
    case WeekForm::Repatriation:
        return WeekRepatriation(row.field(field).asString());
    }
    // Each enumerator returns inside the switch; this covers a value outside the enumeration.
    return {};
}

/** A sheet and where it puts each column. */
struct WeekSheet
{
    int number;
    // A pointer to the member of `WeekColumn` that holds this sheet's column numbers, which lets
    // one loop serve both sheets. For "Branch", `WeekPolicies` reads 5 and `WeekCash` reads 4.
    int WeekColumn::*column;
};
constexpr WeekSheet WeekPolicies = {WeekPolicySheet, &WeekColumn::policyColumn};
constexpr WeekSheet WeekCash = {WeekCashSheet, &WeekColumn::cashColumn};

// Writes the branch and title in row 1 and the headings in row 3. A heading whose number for this
// sheet is 0 is passed over, as "Policy Type" is on the cash sheet.
void WeekSheetHead(platform::Workbook& book, const WeekSheet& sheet, const QString& branch, const QString& title)
{
    book.setCell(sheet.number, 1, 1, QStringLiteral("Branch : ") + branch);
    book.setCell(sheet.number, 1, WeekTitleColumn, title);
    for (const WeekColumn& c : WeekColumns)
        if (const int column = c.*sheet.column)
            book.setCell(sheet.number, WeekHeadingRow, column, QString::fromLatin1(c.heading));
}

// Writes one funeral into the given row, walking the same table as the headings so that values and
// headings share their columns. The caller chooses the row and moves it on.
void WeekSheetRow(platform::Workbook& book, const WeekSheet& sheet, int row, const data::Query& funeral,
                  const shell::FormatSettings& format)
{
    for (const WeekColumn& c : WeekColumns) {
        const int column = c.*sheet.column;
        // A column absent from this sheet gives empty text without a lookup, so the single test
        // below skips both absent columns and empty values and leaves their cells untouched.
        const QString text = column ? WeekValue(funeral, c.field, c.form, format) : QString();
        if (text.isEmpty())
            continue;
        switch (c.cell) {
        case WeekCell::Text:
            book.setCell(sheet.number, row, column, text);
            break;
        case WeekCell::Amount:
            book.setAmount(sheet.number, row, column, text);
            break;
        // The formatted text has only shown that there is something to write. The date itself is
        // read again from the field, and the form decides whether the cell keeps a time of day.
        case WeekCell::Date:
            // A date the sheet cannot hold as one keeps its text.
            if (c.form == WeekForm::Date && funeral.field(c.field).asDate().isValid())
                book.setDate(sheet.number, row, column, funeral.field(c.field).asDate());
            else if (c.form == WeekForm::DateTime && funeral.field(c.field).asDateTime().isValid())
                book.setDateTime(sheet.number, row, column, funeral.field(c.field).asDateTime());
            else
                book.setCell(sheet.number, row, column, text);
            break;
        }
    }
}

} // namespace

// Compares the stored text, not its value: "17000.00" and "12000.00" match, with or without one
// leading blank, while "17000" or "17000.0" does not. Otherwise the result is empty and
// `WeekSheetRow` leaves the cell blank. Only the policy sheet has this column.
QString WeekRepatriation(const QString& invAmount)
{
    static const QStringList repatriated = {QStringLiteral("17000.00"), QStringLiteral("12000.00"),
                                            QStringLiteral(" 12000.00"), QStringLiteral(" 17000.00")};
    return repatriated.contains(invAmount) ? QStringLiteral("4385.97") : QString();
}

// Case is ignored but the whole name must match: "Finance" sees every branch, "Finance 2" only its
// own. The answer decides both the query's condition and whether a branch is bound.
bool WeekSeesEveryBranch(const QString& userBranch)
{
    const QString upper = userBranch.toUpper();
    return upper == QLatin1String("FINANCE") || upper == QLatin1String("WORKSHOP")
           || upper == QLatin1String("HEAD OFFICE");
}

// Built from the table at each call, in the order in which `FuneralsWeekEnding` collects a line's
// values.
QString WeekPolicyFileHeader()
{
    QStringList names;
    for (const WeekPolicyValue& v : WeekPolicyValues)
        names << QString::fromLatin1(v.name);
    return names.join(WeekJoin);
}

// Prepares the workbook's heads, then hands the reading and filling to
// `ui::FillSaveAndOpenWorkbook` as a callback. One pass over the query feeds the sheets and the
// text file together.
void FuneralsWeekEnding(ReportRun& run)
{
    shell::TForm1& form = run.form;
    const shell::FormatSettings& format = form.login.aformat;
    const QString& branch = form.login.UserBranch;
    const QDate lastDay = run.screen.FunDay2.date();
    const std::optional<data::InstallRow> install = data::ReadInstallRow(form.db());
    // The type a funeral must carry to count as a policy: an `instNaam` of "Abc" gives "Abc
    // Policy". Without an installation row only " Policy" remains, with its leading blank.
    const QString policyType = (install ? install->instNaam : QString()) + QStringLiteral(" Policy");

    platform::Workbook book(2);
    // The heads are written before the callback runs, so a workbook saved after a failed fill
    // still carries its titles and headings.
    WeekSheetHead(book, WeekPolicies, branch, QStringLiteral("Members Weekly Returns"));
    WeekSheetHead(book, WeekCash, branch, QStringLiteral("Cash Weekly Returns"));
    // A callable, not a fixed text: the clock is read when the name is asked for, not at this
    // point.
    const auto name = [&] {
        return data::ReportFileName(form.desktop().clock(), QStringLiteral("FuneralLastWeek_"),
                                    data::Stamp::MonthDayHourMinuteSecond, QStringLiteral(".xlsx"));
    };
    // After a failure the operator keeps the rows done: the workbook as far as it got.
    ui::FillSaveAndOpenWorkbook(form.desktop(), form.paths(), book, name, [&] {
        const platform::Clock& clock = form.desktop().clock();
        RunFile policies(run, data::ReportFileName(clock, QStringLiteral("FuneralLastWeek_cash"), data::Stamp::MonthDay));
        policies.line(WeekPolicyFileHeader());
        RunFile pol(run, data::ReportFileName(clock, QStringLiteral("FuneralLastWeek_Pol"), data::Stamp::MonthDay));
        pol.line(QStringLiteral("Auth No , Member , Deceased , Date , Amount , Mortuary ,"));

        // Worked out once and used for both the statement and the binding, which keeps the
        // placeholder and its value in step.
        const bool everyBranch = WeekSeesEveryBranch(branch);
        data::Query funerals(form.db(), WeekSelect(everyBranch));
        // With the 14th as last day the bounds are the 7th 00:01 and the 14th 23:59, both
        // exclusive. A `lowerdate` held at midnight is thus listed from the 8th to the 14th, seven
        // days.
        funerals.bind("after", PeriodBound(lastDay.addDays(-WeekDaysBefore), 0, 1));
        funerals.bind("before", PeriodBound(lastDay, 23, 59));
        if (!everyBranch)
            funerals.bind("branch", branch);
        run.keepAwake();
        funerals.open();
        run.setReadTotal(funerals.recordCount());
        // Each sheet has its own row counter, so its funerals stand without gaps however the two
        // kinds alternate in the query.
        int policyRow = WeekFirstFuneralRow;
        int cashRow = WeekFirstFuneralRow;
        for (; !funerals.eof(); funerals.next()) {
            run.countRead();
            // An exact comparison, case and blanks included; any other text, an empty one too,
            // sends the funeral to the cash sheet and past the text file.
            if (funerals.field("funtype").asString() != policyType) {
                WeekSheetRow(book, WeekCash, cashRow++, funerals, format);
                continue;
            }
            WeekSheetRow(book, WeekPolicies, policyRow++, funerals, format);
            QStringList values;
            for (const WeekPolicyValue& v : WeekPolicyValues)
                values << WeekValue(funerals, v.field, v.form, format);
            // `data::ReportJoin` quotes a value that holds a comma, so a comma in a description
            // does not shift the cells after it.
            policies.line(data::ReportJoin(values, WeekJoin));
        }
        // Set after the last funeral, so a fill that throws earlier does not get this far.
        book.setLandscape(WeekPolicySheet);
        book.setLandscape(WeekCashSheet);
        // Closed inside the callback, so both text files are complete before the fill returns and
        // the audit row is written.
        pol.close();
        policies.close();
    });
    // Reached only when the fill, the save and the opening have returned without throwing.
    run.audit(QStringLiteral("Report, Branch : Funeral last week."));
}

} // namespace reports
