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

#include <span>

namespace reports {

namespace {

/** How a column of a worksheet takes its value from the funeral. */
enum class WeekForm {
    Text,         ///< the column's text as stored
    Date,         ///< "dd/mm/yyyy"
    DateTime,     ///< "dd/mm/yyyy hh:mm:ss"
    Repatriation, ///< WeekRepatriation of `invAmount`
};

struct WeekColumn
{
    int column;
    const char* heading;
    const char* field;
    WeekForm form = WeekForm::Text;
};

constexpr int WeekPolicySheet = 1;
constexpr int WeekCashSheet = 2;
constexpr int WeekHeadingRow = 3;
constexpr int WeekFirstFuneralRow = 5;
constexpr int WeekTitleColumn = 5;
constexpr int WeekDaysBefore = 7;

/** "Members Weekly Returns"; 38 "Cash For Tent" and 44 stay empty. */
constexpr WeekColumn WeekPolicyColumns[] = {
    {1, "User", "user"},
    {2, "Date Done", "datedone", WeekForm::DateTime},
    {3, "Member", "lidno"},
    {4, "Policy Type", "memtype"},
    {5, "Branch", "branch"},
    {6, "Body Nr", "bodytag"},
    {7, "Auth No", "AuthNo"},
    {8, "Deceased", "decname"},
    {9, "Date Death", "deathDate", WeekForm::Date},
    {10, "Amount", "invAmount"},
    {11, "Mortuary Nr", "mortno"},
    {12, "Transport Cost", "transAmount"},
    {13, "Funeral Veh Cost", "vehcost"},
    {14, "Vehicle", "VehReg"},
    {15, "Coffin Price", "Cofcost"},
    {16, "Coffin Type", "coffin"},
    {17, "Cremation", "cremfee"},
    {18, "Tent Chairs", "tentchaircost"},
    {19, "P/A System", "publiccost"},
    {20, "Toilet", "ToiletCost"},
    {21, "Mortuary Fee", "MortCost"},
    {22, "Lowering Device", "LowerCost"},
    {23, "Grave Tent", "Gravetentcost"},
    {24, "Programmes", "ProgCost"},
    {25, "Flowers", "FlowerCost"},
    {26, "Flowers Desc", "FlowerDesc"},
    {27, "Shroud", "Shroud"},
    {28, "Shroud Cost", "ShroudCost"},
    {29, "TombStone", "StoneCost"},
    {30, "TombStone No", "StoneDesc"},
    {31, "Wooden Cross", "crosscost"},
    {32, "Body Bag", "bodybagcost"},
    {33, "Blanket", "blanketcost"},
    {34, "Admin Fee", "admincost"},
    {35, "Handling Fee", "handlingcost"},
    {36, "Service Fee", "ServiceCost"},
    {37, "Grocery Money", "groceryCost"},
    {38, "Cash For Tent", nullptr},
    {39, "Coffin Stand", "Cofstandcost"},
    {40, "Vat", "vat"},
    {41, "Commision", "funcomm"},
    {42, "Auth By", "Authby"},
    {43, "Auth Date", "authdate", WeekForm::DateTime},
    {45, "Booking Vehicle", "bnveh"},
    {46, "Booking Lowering", "bnlow"},
    {47, "Booking Tent", "bntent"},
    {48, "Booking Gazebo", "bngaz"},
    {49, "Booking High Stands", "bnhig"},
    {50, "Coffin Upgrade", "cofupname"},
    {51, "Coffin Upgrade Amount", "cofupam"},
    {52, "Upgrade Total", "upgradetot"},
    {53, "Repatriation", "invAmount", WeekForm::Repatriation},
};

/**
 * "Cash Weekly Returns"; 31 "Telephone" and 42 to 44 stay empty. Its
 * "Auth No" is the first receipt's number: a cash funeral is paid, not
 * authorised.
 */
constexpr WeekColumn WeekCashColumns[] = {
    {1, "User", "user"},
    {2, "Date Done", "datedone", WeekForm::DateTime},
    {3, "Member", "lidno"},
    {4, "Branch", "branch"},
    {5, "Body Nr", "bodytag"},
    {6, "Auth No", "Rec1Nr"},
    {7, "Deceased", "decname"},
    {8, "Date Death", "deathDate", WeekForm::Date},
    {9, "Amount", "invAmount"},
    {10, "Mortuary Nr", "mortno"},
    {11, "Transport Cost", "transAmount"},
    {12, "Funeral Veh Cost", "vehcost"},
    {13, "Vehicle", "VehReg"},
    {14, "Coffin Price", "Cofcost"},
    {15, "Coffin Type", "coffin"},
    {16, "Cremation", "cremfee"},
    {17, "Tent Chairs", "tentchaircost"},
    {18, "P/A System", "publiccost"},
    {19, "Toilet", "ToiletCost"},
    {20, "Mortuary Fee", "MortCost"},
    {21, "Lowering Device", "LowerCost"},
    {22, "Grave Tent", "Gravetentcost"},
    {23, "Programmes", "ProgCost"},
    // Headed by what they hold: the flowers and the stone.
    {24, "Flowers", "FlowerCost"},
    {25, "TombStone", "StoneCost"},
    {26, "Shroud", "Shroud"},
    {27, "Shroud Cost", "ShroudCost"},
    {28, "Wooden Cross", "crosscost"},
    {29, "Body Bag", "bodybagcost"},
    {30, "Blanket", "blanketcost"},
    {31, "Telephone", nullptr},
    {32, "Admin Fee", "admincost"},
    {33, "Handling Fee", "handlingcost"},
    {34, "Service Fee", "ServiceCost"},
    {35, "After Hours", "ahOutCost"},
    {36, "Body Preperation", "preparebody"},
    {37, "Coffin Stand", "Cofstandcost"},
    {38, "Vat", "vat"},
    {39, "Commision", "funcomm"},
    {40, "Auth By", "Authby"},
    {41, "Auth Date", "authdate", WeekForm::DateTime},
    {45, "Booking Vehicle", "bnveh"},
    {46, "Booking Lowering", "bnlow"},
    {47, "Booking Tent", "bntent"},
    {48, "Booking Gazebo", "bngaz"},
    {49, "Booking High Stands", "bnhig"},
    {50, "Coffin Upgrade", "cofupname"},
    {51, "Coffin Upgrade Amount", "cofupam"},
    {52, "Upgrade Total", "upgradetot"},
};

/** A value of the policy file: its name in the header and its column; no column, an empty value. */
struct WeekPolicyValue
{
    const char* name;
    const char* field;
    WeekForm form = WeekForm::Text;
};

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

QString WeekValue(const data::Query& row, const char* field, WeekForm form, const app::FormatSettings& format)
{
    if (!field)
        return {};
    switch (form) {
    case WeekForm::Text:
        return row.field(field).asString();
    case WeekForm::Date:
        return ReportDate(format, row.field(field).asDate());
    case WeekForm::DateTime:
        return format.dateTimeText(row.field(field).asDateTime());
    case WeekForm::Repatriation:
        return WeekRepatriation(row.field(field).asString());
    }
    return {};
}

void WeekSheetHead(platform::Workbook& book, int sheet, const QString& branch, const QString& title,
                   std::span<const WeekColumn> columns)
{
    book.setCell(sheet, 1, 1, QStringLiteral("Branch : ") + branch);
    book.setCell(sheet, 1, WeekTitleColumn, title);
    for (const WeekColumn& c : columns)
        book.setCell(sheet, WeekHeadingRow, c.column, QString::fromLatin1(c.heading));
}

void WeekSheetRow(platform::Workbook& book, int sheet, int row, std::span<const WeekColumn> columns,
                  const data::Query& funeral, const app::FormatSettings& format)
{
    for (const WeekColumn& c : columns) {
        const QString text = WeekValue(funeral, c.field, c.form, format);
        if (!text.isEmpty())
            book.setCell(sheet, row, c.column, text);
    }
}

} // namespace

QString WeekRepatriation(const QString& invAmount)
{
    static const QStringList repatriated = {QStringLiteral("17000.00"), QStringLiteral("12000.00"),
                                            QStringLiteral(" 12000.00"), QStringLiteral(" 17000.00")};
    return repatriated.contains(invAmount) ? QStringLiteral("4385.97") : QString();
}

bool WeekSeesEveryBranch(const QString& userBranch)
{
    const QString upper = userBranch.toUpper();
    return upper == QLatin1String("FINANCE") || upper == QLatin1String("WORKSHOP")
           || upper == QLatin1String("HEAD OFFICE");
}

QString WeekPolicyFileHeader()
{
    QStringList names;
    for (const WeekPolicyValue& v : WeekPolicyValues)
        names << QString::fromLatin1(v.name);
    return names.join(WeekJoin);
}

void FuneralsWeekEnding(ReportRun& run)
{
    shell::TForm1& form = run.form;
    const app::FormatSettings& format = form.login.aformat;
    const QString& branch = form.login.UserBranch;
    const QDate lastDay = run.screen.FunDay2.date();
    const std::optional<data::InstallRow> install = data::ReadInstallRow(form.db());
    const QString policyType = (install ? install->instNaam : QString()) + QStringLiteral(" Policy");

    platform::Workbook book(2);
    WeekSheetHead(book, WeekPolicySheet, branch, QStringLiteral("Members Weekly Returns"), WeekPolicyColumns);
    WeekSheetHead(book, WeekCashSheet, branch, QStringLiteral("Cash Weekly Returns"), WeekCashColumns);
    const auto saveAndOpen = [&] {
        const QString name = data::ReportFileName(form.desktop().clock(), QStringLiteral("FuneralLastWeek_"),
                                                  data::Stamp::MonthDayHourMinuteSecond, QStringLiteral(".xlsx"));
        ui::SaveAndOpenWorkbook(form.desktop(), form.paths(), book, name);
    };
    try {
        const platform::Clock& clock = form.desktop().clock();
        RunFile policies(run, data::ReportFileName(clock, QStringLiteral("FuneralLastWeek_cash"), data::Stamp::MonthDay));
        policies.line(WeekPolicyFileHeader());
        RunFile pol(run, data::ReportFileName(clock, QStringLiteral("FuneralLastWeek_Pol"), data::Stamp::MonthDay));
        pol.line(QStringLiteral("Auth No , Member , Deceased , Date , Amount , Mortuary ,"));

        const bool everyBranch = WeekSeesEveryBranch(branch);
        data::Query funerals(form.db(), WeekSelect(everyBranch));
        funerals.bind("after", PeriodBound(lastDay.addDays(-WeekDaysBefore), 0, 1));
        funerals.bind("before", PeriodBound(lastDay, 23, 59));
        if (!everyBranch)
            funerals.bind("branch", branch);
        run.keepAwake();
        funerals.open();
        run.setReadTotal(funerals.recordCount());
        int policyRow = WeekFirstFuneralRow;
        int cashRow = WeekFirstFuneralRow;
        for (; !funerals.eof(); funerals.next()) {
            run.countRead();
            if (funerals.field("funtype").asString() != policyType) {
                WeekSheetRow(book, WeekCashSheet, cashRow++, WeekCashColumns, funerals, format);
                continue;
            }
            WeekSheetRow(book, WeekPolicySheet, policyRow++, WeekPolicyColumns, funerals, format);
            QStringList values;
            for (const WeekPolicyValue& v : WeekPolicyValues)
                values << WeekValue(funerals, v.field, v.form, format);
            policies.line(values.join(WeekJoin));
        }
        book.setLandscape(WeekPolicySheet);
        book.setLandscape(WeekCashSheet);
        pol.close();
        policies.close();
    } catch (...) {
        // The operator keeps the rows done: the workbook as far as it got.
        try {
            saveAndOpen();
        } catch (const std::exception&) {
            // The first failure is the one the operator is told.
        }
        throw;
    }
    saveAndOpen();
    run.audit(QStringLiteral("Report, Branch : Funeral last week."));
}

} // namespace reports
