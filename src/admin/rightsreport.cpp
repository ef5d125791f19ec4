/*
 * Writes a text report of which operators hold which rights. A button click on the admin screen
 * passes the operator check and starts RunRightsReport inside an AdminRun; that reads the enabled
 * users by branch and hands each one to RightsReportBlock, whose lines go straight to the file.
 * The rights travel as one string of characters in which the place of a character says which right
 * it stands for, and the caption table follows the same order.
 */
#include "admin/rightsreport.h"

#include "admin/adminrun.h"
#include "admin/systemadminscreen.h"
#include "data/query.h"
#include "data/reportfile.h"
#include "shell/tform1.h"

namespace admin {

namespace rightsfile {

// The index is the right's position less one, so position 6 of the rights string takes
// Captions[5]. Inserting or moving an entry shifts the meaning of those after it. Too many entries
// do not compile, but too few do: the rest would be null pointers and give blank lines in the
// report. The wording goes into the file exactly as it stands here.
constexpr const char* Captions[ReportedRights] = {
    "Login Enabled", // 1
    "Policy : Update Contact", // 2
    "Policy : Update Dependants", // 3
    "Policy : Update Account", // 4
    "Policy : Update Member", // 5
    "Claims : View Claims", // 6
    "Claims : Update Claims", // 7
    "Policy : Issue Receipt", // 8
    "Reports : Reports Policies", // 9
    "Policy : Update Notes", // 10
    "Policy : Issue Alert", // 11
    "Policy : Remove Alert", // 12
    "Misc : Create User", // 13
    "Claims / Funerals : Submit Claim Note", // 14
    "Claims / Funerals : Accept Claim Note", // 15
    "Policy : Cancel Receipt", // 16
    "Stock / Reports : Edit Stock", // 17
    "Stock / Reports : Transfer Stock", // 18
    "Stock / Reports : View Stock", // 19
    "Misc : View Lowering Devices", // 20
    "Misc : Edit Lowering Devices", // 21
    "Misc : Service Lowering Devices", // 22
    "Claims / Funerals : View Funerals", // 23
    "Claims / Funerals : Create Funeral", // 24
    "Claims / Funerals : Authorize Funerals", // 25
    "Claims / Funerals : Edit Funeral After Auth", // 26
    "Claims / Funerals : Isuue Funeral Receipt", // 27
    "Tombstones : View Tombstones", // 28
    "Tombstones : Create Tombstone", // 29
    "Tombstones : Authorize Tombstones", // 30
    "Tombstones : Cut Tombstone Vinyl", // 31
    "Tombstones : Erect Tombstone", // 32
    "Tombstones : Issue tobmstone Receipt", // 33
    "Claims / Funerals : Update Claim Comments", // 34
    "Claims / Funerals : Update Beneficiary Name", // 35
    "Vehicles : View Vehicles", // 36
    "Vehicles : Create Vehicle", // 37
    "Vehicles : Remove Vehicle", // 38
    "Stock / Reports : Run Reports Finance", // 39
    "Stock / Reports : Run Reports Other", // 40
    "Stock / Reports : Run Reports Branch", // 41
    "Policy : Create New Member", // 42
    "Policy : Import Payments", // 43
    "Policy : Update Additionals", // 44
    "Policy : Policy Information", // 45
    "Policy : Accept Policy Changes", // 46
    "Stock / Reports : Monitor Cashiers", // 47
    "Misc : Cash Sales", // 48
    "Misc : Send Message", // 49
    "Misc : Log Off Users", // 50
    "Misc : Asset Management", // 51
    "Stock / Reports : New Order Req", // 52
    "Stock / Reports : Accept Order Req", // 53
    "Misc : Body Management", // 54
    "Policy : Upload Images", // 55
    "Policy : View Images", // 56
    "Policy : Print Letters", // 57
    "Stock / Reports : Authorize Order Req", // 58
    "Policy : View All OP", // 59
    "Policy : Edit OP", // 60
    "Policy : New Complaint", // 61
    "Policy : Edit Complaint", // 62
    "Vehicles : Auth Trip", // 63
    "Vehicle : Admin Trip", // 64
    "Vehicle : Trip Out Of Area", // 65
    "Vehicle : Inspect Vehicle", // 66
    "Vehicle : Vehicle Report", // 67
    "Policy : Re-Print Receipt", // 68
    "Tasks : Assign Task", // 69
    "Tasks : Accept Task", // 70
    "Policy : Print Membership Card", // 71
    "Policy : Print Multiple Policies", // 72
    "Misc : Mailing List", // 73
    "Policy : Export SMS", // 74
    "Vehicle : Manual Trips", // 75
    "Tasks : Task Report", // 76
    "Policy : Grocery Money", // 77
    "Policy : Post Back At HO", // 78
    "Misc : Tele Sales", // 79
    "Misc : Document Request", // 80
    "Tasks : Change Task From", // 81
    "Vehicle : Trip Passengers", // 82
    "Tasks : Report Only Own Tasks", // 83
    "Misc : Must Enter Alarm Code", // 84
    "Vehicle : Check Battery", // 85
    "Vehicle : Check Tyres", // 86
    "Vehicle : Warrantee Claims", // 87
    "Vehicle : Damages", // 88
    "Vehicle : Service", // 89
    "Vehicle : Branch Transfer", // 90
    "Vehicle : Update Finance", // 91
    "Vehicle : Update Insurance", // 92
    "Vehicle : Consumables", // 93
    "Vehicle : Order Parts", // 94
    "Vehicle : Tracker Battery", // 95
    "Vehicle : Tracker Test", // 96
    "Vehicle : Update General", // 97
    "Vehicle : Update Registration", // 98
    "Vehicle : Update Odometer", // 99
    "Tombstones : Return Undelivered", // 100
    "Misc : Generator", // 101
    "Tomstones : Marketing", // 102
    "Policy : Print Offline Lists", // 103
    "Policy : Auth Bank Fees", // 104
    "Misc : Upload Contracts", // 105
    "Vehicle : Sell", // 106
    "Tombstone : Back To Stock", // 107
    "Misc : Confirm Generator Run", // 108
    "Vehicle : Vigil Trips", // 109
    "Misc : View Incidents", // 110
    "Tombstone : Print Order", // 111
    "Tasks : Train Users", // 112
    "Stock : Stocktake", // 113
    "Other : SM Trips", // 114
};

} // namespace rightsfile

// The span points into the constant table, which lives as long as the program, so callers may keep
// it. Its fixed extent carries the count in the type.
std::span<const char* const, ReportedRights> RightsReportCaptions()
{
    return rightsfile::Captions;
}

// For rights "1010" the block is the name line, "Login Enabled", "Policy : Update Dependants" for
// position 3 and the closing blank; positions 2 and 4 hold "0" and add nothing.
QStringList RightsReportBlock(const QString& name, const QString& branch, const QString& rights)
{
    // Position 1 is not tested here: the caption is written whatever the string holds, which fits
    // because RunRightsReport selects only operators whose string begins with "1".
    QStringList block{data::ReportJoin({name, branch, rights}), QString::fromLatin1(rightsfile::Captions[0])};
    // The second bound stops the loop at the end of a short string, so rights[p - 1] stays inside
    // it; characters past position 114 have no caption and are left out.
    for (int p = 2; p <= ReportedRights && p <= rights.size(); ++p)
        if (rights[p - 1] == QLatin1Char('1'))
            block << QString::fromLatin1(rightsfile::Captions[p - 1]);
    // A line with a single space, not an empty one, parts this operator from the next.
    block << QStringLiteral(" ");
    return block;
}

void RunRightsReport(AdminRun& run)
{
    data::ReportFile file(run.form.paths(), QString::fromLatin1(RightsReportFile), data::ReportFile::Replace);
    // The branch decides the order; the key keeps operators of one branch in a steady order.
    data::Query users(run.form.db(), QStringLiteral("SELECT `Name`, Branch, lidno FROM users "
                                                    "WHERE lidno LIKE :enabled ORDER BY Branch, tranid"));
    // The percent sign is the LIKE wildcard, so "1%" matches a string of any length whose first
    // character is "1".
    users.bind("enabled", "1%").open();
    for (; !users.eof(); users.next()) {
        for (const QString& line : RightsReportBlock(users.field("Name").asString(), users.field("Branch").asString(),
                                                     users.field("lidno").asString()))
            file.line(line);
        // One step for each operator, after that operator's whole block has been handed to the
        // file.
        run.step();
    }
    file.close();
}

// The operator check comes first, so a refused click leaves Nowlogged as it was and does not touch
// the report file.
void SystemAdminScreen::Button360Click()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    AdminRun::execute(m_form, *this, QStringLiteral("Rep users"), [](AdminRun& run) { RunRightsReport(run); });
}

} // namespace admin
