/*
 * Holds the fixed table of operator rights, each with its position, caption and tab, and makes the
 * text that stores them as one '0' or '1' per right. Positions count from 1 while arrays and texts
 * count from 0, so the right at position p is found at index p - 1 in both. The caption lookup
 * relies on that order, which is checked when the program is compiled. The functions keep no
 * state, so they can be called in any order.
 */
#include "app/rights.h"

namespace app {
namespace rights {

namespace {

// The position ties a right to its character in the stored text: "Alarm Code", position 84, is the
// character at index 83. Moving a row or reusing a number would hand an operator's existing '1' to
// a different right, so a new right belongs at the end, with Count raised. Captions are for
// display and no good as keys: "Delete Images" (138) and "Delete image" (142) are two rights.
constexpr std::array<Right, Count> Rights{{
    {1, "Login Enabled", Tab::Misc},
    {2, "Update Contacts", Tab::Policies},
    {3, "Update Dependants", Tab::Policies},
    {4, "Update Accounts", Tab::Policies},
    {5, "Update Members", Tab::Policies},
    {6, "View Claims", Tab::ClaimsFunerals},
    {7, "Update Claims", Tab::ClaimsFunerals},
    {8, "Issue Receipt", Tab::Policies},
    {9, "Print Reports Policies", Tab::StockReports},
    {10, "Update Notes", Tab::Policies},
    {11, "Issue Alerts", Tab::Policies},
    {12, "Remove Alerts", Tab::Policies},
    {13, "Create Users", Tab::Misc},
    {14, "Submit Claim Note", Tab::ClaimsFunerals},
    {15, "Accept Claim Note", Tab::ClaimsFunerals},
    {16, "Cancell Receipt", Tab::Policies},
    {17, "Edit Stock Items", Tab::StockReports},
    {18, "Tranfer Stock", Tab::StockReports},
    {19, "View Stock", Tab::StockReports},
    {20, "View Lowering Dev", Tab::Misc},
    {21, "Edit Lowering Dev", Tab::Misc},
    {22, "Service Devices", Tab::Misc},
    {23, "View Funerals", Tab::ClaimsFunerals},
    {24, "New Funeral", Tab::ClaimsFunerals},
    {25, "Authorize Funerals", Tab::ClaimsFunerals},
    {26, "Edit After Authorize", Tab::ClaimsFunerals},
    {27, "Funeral Receipt", Tab::ClaimsFunerals},
    {28, "View Tombstones", Tab::Tombstone},
    {29, "New Tombstone", Tab::Tombstone},
    {30, "Authorize Tombstone", Tab::Tombstone},
    {31, "Cut Tombstone", Tab::Tombstone},
    {32, "Erect Tombstone", Tab::Tombstone},
    {33, "TombStone Receipt", Tab::Tombstone},
    {34, "Claim Comments", Tab::ClaimsFunerals},
    {35, "Beneficiary Name", Tab::ClaimsFunerals},
    {36, "View Vehicles", Tab::Vehicles},
    {37, "Add Vehicles", Tab::Vehicles},
    {38, "Remove Vehicles", Tab::Vehicles},
    {39, "Print Reports Financial", Tab::StockReports},
    {40, "Print Reports Other", Tab::StockReports},
    {41, "Print Reports Branch", Tab::StockReports},
    {42, "Create Members", Tab::Policies},
    {43, "Import Payments", Tab::Policies},
    {44, "Update Additionals", Tab::Policies},
    {45, "Policy Information", Tab::Misc},
    {46, "Accept Changes", Tab::Policies},
    {47, "Monitor Cashiers", Tab::StockReports},
    {48, "Cash Sales", Tab::Misc},
    {49, "Send Messages", Tab::Misc},
    {50, "Log Off Users", Tab::Misc},
    {51, "Asset Management", Tab::Misc},
    {52, "New Orders", Tab::StockReports},
    {53, "Accept Orders", Tab::StockReports},
    {54, "Bodies", Tab::Misc},
    {55, "Upload Images", Tab::Misc},
    {56, "View Images", Tab::Misc},
    {57, "Print Letters", Tab::Misc},
    {58, "Auth Orders", Tab::StockReports},
    {59, "View All OP", Tab::Policies},
    {60, "Edit OP", Tab::Policies},
    {61, "New Complaint", Tab::Policies},
    {62, "Edit Complaint", Tab::Policies},
    {63, "Create Trip", Tab::Vehicles},
    {64, "Admin Trip", Tab::Vehicles},
    {65, "Out Of Area", Tab::Vehicles},
    {66, "Inspect Vehicle", Tab::Vehicles},
    {67, "Vehicle Report", Tab::Vehicles},
    {68, "Re-Print Rec", Tab::Policies},
    {69, "Assign Tasks", Tab::Tasks},
    {70, "Except Tasks", Tab::Tasks},
    {71, "Print Member Cards", Tab::Policies},
    {72, "Print Multiple", Tab::Policies},
    {73, "Mailing List", Tab::Policies},
    {74, "Export SMS", Tab::Policies},
    {75, "Manual trips", Tab::ClaimsFunerals},
    {76, "Task Reports", Tab::Tasks},
    {77, "Grocery", Tab::Policies},
    {78, "Post Back", Tab::Policies},
    {79, "Tele-Sales", Tab::Misc},
    {80, "Document Requests", Tab::Misc},
    {81, "Change Task From", Tab::Tasks},
    {82, "Trip Passengers", Tab::ClaimsFunerals},
    {83, "Report own only", Tab::Tasks},
    {84, "Alarm Code", Tab::Other},
    {85, "Check Battery", Tab::Vehicles},
    {86, "Check Tyre", Tab::Vehicles},
    {87, "Warrantee Claims", Tab::Vehicles},
    {88, "Add Damages", Tab::Vehicles},
    {89, "Service", Tab::Vehicles},
    {90, "Branch Transfer", Tab::Vehicles},
    {91, "Update finance", Tab::Vehicles},
    {92, "Update Insurance", Tab::Vehicles},
    {93, "Consumables", Tab::Vehicles},
    {94, "Order Parts", Tab::Vehicles},
    {95, "Netstar Battery", Tab::Vehicles},
    {96, "Netstar test", Tab::Vehicles},
    {97, "Update general", Tab::Vehicles},
    {98, "Update registration", Tab::Vehicles},
    {99, "Update odometer", Tab::Vehicles},
    {100, "Reurn undelivered", Tab::Tombstone},
    {101, "Generator", Tab::Misc},
    {102, "Marketing", Tab::Tombstone},
    {103, "Print Offline", Tab::Policies},
    {104, "Auth Bank Fees", Tab::Policies},
    {105, "Upload Contracts", Tab::Misc},
    {106, "Sell Vehicles", Tab::Vehicles},
    {107, "Stones back to stock", Tab::Tombstone},
    {108, "Confirm gen run", Tab::Misc},
    {109, "Vigil trips", Tab::Misc},
    {110, "View Incidents", Tab::Tasks},
    {111, "Print Order", Tab::Tombstone},
    {112, "Train Users", Tab::Tasks},
    {113, "Stocktake", Tab::StockReports},
    {114, "SM Trips", Tab::Other},
    {115, "Keys", Tab::Other},
    {116, "Register cv", Tab::Other},
    {117, "Pol Change Vote1", Tab::Other},
    {118, "Pol Change Vote2", Tab::Other},
    {119, "Pol Change Vote3", Tab::Other},
    {120, "Policy Amend", Tab::Other},
    {121, "Transfer Item", Tab::StockReports},
    {122, "Transfer driver", Tab::StockReports},
    {123, "Management transfer", Tab::StockReports},
    {124, "Cancel Transfer", Tab::StockReports},
    {125, "Coffin inspect", Tab::Other},
    {126, "Safe Code", Tab::Other},
    {127, "Other Alerts", Tab::Policies},
    {128, "Print Tasks", Tab::Tasks},
    {129, "Tombstone late fees", Tab::Tombstone},
    {130, "Ex Mun Auth", Tab::Other},
    {131, "Sign for post", Tab::Other},
    {132, "Banking", Tab::Other},
    {133, "Accept Banking", Tab::Other},
    {134, "Complete Events", Tab::Vehicles},
    {135, "Stop / Debit dates", Tab::Other},
    {136, "Delete Notes", Tab::Other},
    {137, "Auth Cash Claim", Tab::Other},
    {138, "Delete Images", Tab::Other},
    {139, "Del Pol Hist", Tab::Other},
    {140, "Auth Trips", Tab::Other},
    {141, "Auth Rec", Tab::Other},
    {142, "Delete image", Tab::Tasks},
    {143, "Receipt Utils", Tab::Other},
    {144, "See All", Tab::Tasks},
    {145, "Task log", Tab::Other},
    {146, "Create urgent", Tab::Tasks},
    {147, "Mem Age Auth", Tab::Other},
    {148, "Import cancel file", Tab::Policies},
    {149, "Remove Claim docs", Tab::Misc},
    {150, "Show Location", Tab::Tasks},
}};

// The order here is the order tabs() hands out. A new tab needs an entry here with the array size
// raised, and a case in tabCaption, or it has no caption.
constexpr std::array<Tab, 8> Tabs{Tab::Policies, Tab::ClaimsFunerals, Tab::Vehicles, Tab::StockReports,
                                  Tab::Misc,     Tab::Tasks,          Tab::Tombstone, Tab::Other};

// Compares each row's number with its index plus one. Should the table have fewer rows than Count,
// the remaining entries are zero-filled, and their position 0 fails the test too.
constexpr bool positionsInOrder()
{
    for (int i = 0; i < Count; ++i) {
        if (Rights[i].position != i + 1)
            return false;
    }
    return true;
}
// Stops the build on a swapped, repeated or left-out row, which would otherwise show wrong
// captions without any error.
static_assert(positionsInOrder(), "the rights table must list positions 1 to 150 in order");

} // namespace

// The span only points at the table. That is fine to keep, because the table lives as long as the
// program.
std::span<const Right, Count> table()
{
    return Rights;
}

QString caption(int position)
{
    // Guards the array access: 0 and 151 give an empty text, while 1 reads index 0 ("Login
    // Enabled") and 150 reads index 149 ("Show Location").
    if (position < 1 || position > Count)
        return {};
    return QString::fromUtf8(Rights[position - 1].caption);
}

QString tabCaption(Tab tab)
{
    // There is no default case, so a compiler that checks switches over enums can report a tab
    // without a caption. The return after the switch covers a value that matches no case.
    switch (tab) {
    case Tab::Policies: return QStringLiteral("Policies");
    case Tab::ClaimsFunerals: return QStringLiteral("Claims / Funerals");
    case Tab::Vehicles: return QStringLiteral("Vehicles");
    case Tab::StockReports: return QStringLiteral("Stock / Reports");
    case Tab::Misc: return QStringLiteral("Misc");
    case Tab::Tasks: return QStringLiteral("Tasks");
    case Tab::Tombstone: return QStringLiteral("Tombstone");
    case Tab::Other: return QStringLiteral("Other");
    }
    return {};
}

// The length is not part of the returned type, unlike table(), so callers take the number of tabs
// from the span.
std::span<const Tab> tabs()
{
    return Tabs;
}

QString padded(const QString& stored)
{
    // A text longer than Count is passed on whole, so callers may rely on at least Count
    // characters, not on exactly that many. The early return also keeps the count of zeros below
    // from going negative.
    if (stored.size() >= Count)
        return stored;
    // The zeros go at the end because the first character is position 1; put in front, they would
    // shift every right. A text of 126 characters gets 24 zeros, which leaves rights 127 to 150
    // switched off.
    return stored + QString(Count - stored.size(), QLatin1Char('0'));
}

// Index 0 of ticked is position 1. Ticks at indexes 0 and 2 alone give "101" followed by 147
// zeros. The result is always Count characters long, so padded returns it unchanged.
QString build(const std::array<bool, Count>& ticked)
{
    QString out;
    out.reserve(Count);
    for (bool t : ticked)
        out += t ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

} // namespace rights

} // namespace app
