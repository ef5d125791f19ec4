/*
 * Holds the main menu as a constant table and hands it out through one function. Each row names
 * its parent, its own item, its caption, two conditions and, where needed, a cut rule and flags.
 * The small helper functions build the conditions while compiling, so nothing here tests an
 * operator, a branch or a database; the rows only carry the data for such a test. A row with a
 * null parent opens a top-level menu, and a parent's row stands before the rows that name it, as
 * Inspections1 does before Coffin1. Rows refer to a parent by item name, since captions such as
 * "Claims" occur more than once.
 */
#include "program/menuitems.h"

#include "platform/editionsettings.h"

namespace program {

namespace {

using E = shell::MenuBar::Entry;
using C = shell::MenuBar::Condition;
using W = shell::MenuBar::When;
using Cut = shell::MenuBar::Cut;
using platform::EditionKey;

// The empty condition, value-initialised. A row has to spell out both condition columns even when
// it has no rule, because the cut rule and the flags after them are matched by position.
constexpr C none{};
// Takes one to five right numbers; a sixth needs both another parameter and room in the condition.
// Unused places are filled with 0, so 0 can't serve as the number of a real right: it would look
// the same as an empty place.
constexpr C anyRight(int a, int b = 0, int c = 0, int d = 0, int e = 0)
{
    // anyRight(132, 133), for example, gives {132, 133, 0, 0, 0}. The names stay empty, and -1
    // stands where the list conditions put their edition key, as this kind consults no list.
    return {W::AnyRight, {a, b, c, d, e}, {}, -1};
}
// Uses all five places. Three Funerals rows share it in their second condition column (Lowering
// Devices, New Arrangements and View Arrangements), so a change here reaches all three.
constexpr C funeralRights = anyRight(23, 24, 25, 26, 27);
// Accepts one or two branch names. The pointers are stored as given, not copied here, so pass
// string literals, which last as long as the program.
constexpr C branch(const char* a, const char* b = nullptr)
{
    // branch("Head Office") gives {"Head Office", nullptr}: the null marks the second place as
    // unused. Print Tag needs the separate kind BranchNoCase and so writes its condition out in
    // its row instead of calling this.
    return {W::Branch, {}, {a, b}, -1};
}
// Used by Drivers and Lowering Devices. Vehicles lists the same two branches but under the kind
// BranchOrRnl, written out in its own row, so a branch added here must be added there separately
// if it should apply to both.
constexpr C headOfficeOrWorkshop = branch("Head Office", "Workshop");
// Ties the row to an operator list named by an edition key rather than to names written here, so
// the table needs no change when the list's contents do.
constexpr C loginIn(EditionKey k)
{
    // The key is cast because the condition keeps it as a plain int, the same place that holds -1
    // in conditions without a list.
    return {W::LoginInList, {}, {}, int(k)};
}
// The order of the arguments matters: the item's own list comes first, the one to fall back on
// second. Both have the same type, so the compiler won't notice if they are swapped.
constexpr C loginInOr(EditionKey k, EditionKey fallback)
{
    // The only helper that fills the fifth place; the others leave it at the condition's default.
    return {W::LoginInListOr, {}, {}, int(k), int(fallback)};
}
// Differs from loginIn only in the kind it sets, which has the list matched by name instead of
// login. The two take the same argument, so choose by what the list's entries hold.
constexpr C nameIn(EditionKey k)
{
    return {W::NameInList, {}, {}, int(k)};
}

// The nine menus and their items, in menu order. Items whose rule says
// "when 0: hide" and those that say "shown only with" come to the same thing
// here: every item starts shown, and login runs once per program run.
constexpr E Items[] = {
    {nullptr, "Member1", "Members", none, none, Cut::Hide},
    {"Member1", "Additionals1", "Additionals", anyRight(44), none},
    {"Member1", "BranchNew1", "Branch New", none, none},
    {"Member1", "Claims1", "Claims", none, none},
    {"Member1", "DocumentRequests1", "Document Requests", anyRight(80), none},
    {"Member1", "GetF9number1", "Get F9 number", {W::Database, {}, {"medrin", nullptr}, -1}, none},
    {"Member1", "Mem1", "Membership Cards", anyRight(71), none},
    {"Member1", "Add1", "New", anyRight(42), none},
    {"Member1", "PostLookup1", "Post Lookup", none, none},
    {"Member1", "PrintCertificate1", "Print Certificate", none, none},
    {"Member1", "Printmultiple1", "Print Multiple", anyRight(72), none},
    {"Member1", "PrintOfflineLists1", "Print Offline Lists", anyRight(103), none},
    // Its own list decides once an edition names it; until then the administrators keep it.
    {"Member1", "PrintRepCard1", "Print Rep Card", loginInOr(EditionKey::RepCardOperators, EditionKey::AdminOperators),
     none},
    {"Member1", "ReceiptLookup1", "Receipt Lookup", none, none},
    {"Member1", "RecordAudio1", "Record Audio", none, none},
    {"Member1", "eleSales1", "Tele-Sales", anyRight(79), none},

    {nullptr, "Import1", "Import", none, none, Cut::Hide},
    {"Import1", "CancelFile1", "Cancel File", anyRight(148), none},
    // Shown in place of Members > "New" to operators who may not create members; it starts shown.
    {"Import1", "NewMembers1", "New Members", none, none},
    {"Import1", "ImportDebitOrder1", "Payments", anyRight(43), none},
    {"Import1", "PolicyChanges1", "Policy Changes", anyRight(46), none},

    {nullptr, "Export1", "Export", none, none, Cut::Hide},
    {"Export1", "MailingList1", "Mailing List", anyRight(73), none},
    {"Export1", "Reports1", "Reports", none, anyRight(9, 39, 40, 41)},
    {"Export1", "SMS1", "SMS", anyRight(74), none},

    {nullptr, "Alerts1", "Tasks", none, none},
    {"Alerts1", "Banking1", "Banking", anyRight(132, 133), none, Cut::Hide},
    {"Alerts1", "BranchAlert1", "Branch Alert", anyRight(11), none, Cut::Hide},
    // The member lookup shows it while a member number is on the member screen.
    {"Alerts1", "ClaimNotification1", "Claim Notification", none, none, Cut::Hide, true},
    {"Alerts1", "Complaints1", "Complaints", anyRight(61, 62), none, Cut::Hide},
    {"Alerts1", "CVRegister1", "CV Register", none, none, Cut::Hide},
    {"Alerts1", "Messages2", "Generators", none, none, Cut::Hide},
    {"Alerts1", "IncidentReport1", "Incident Report", none, none, Cut::Hide},
    {"Alerts1", "Inspections1", "Inspections", none, none, Cut::Hide},
    {"Inspections1", "Branch1", "Branch", none, none},
    {"Inspections1", "Coffin1", "Coffin", none, none},
    {"Inspections1", "Gazebo1", "Gazebo", none, none},
    {"Inspections1", "LoweringMachines1", "Lowering Machines", none, none},
    {"Inspections1", "Vehicle1", "Vehicle", anyRight(66), none},
    {"Alerts1", "MortuaryTemp1", "Mortuary Temp", none, none, Cut::Hide},
    {"Alerts1", "PostatBranch1", "Post at Branch", none, none, Cut::Hide, true},
    {"Alerts1", "ReadInstruction1", "Read Instruction", none, none, Cut::Hide},
    {"Alerts1", "ReadMyContract1", "Read My Contract", none, none, Cut::KdvShows},
    {"Alerts1", "ReadOP1", "Read OP", none, none, Cut::KdvShows},
    {"Alerts1", "StockTransfer1", "Stock Transfer", none, none, Cut::Hide},
    {"Alerts1", "Open1", "Task Manager", anyRight(69, 70), none},
    {"Alerts1", "ripAuth1", "Trip Auth", anyRight(63, 64), none, Cut::KdvShows},

    {nullptr, "Funerals1", "Funerals", none, none, Cut::Hide},
    {"Funerals1", "Drivers1", "Drivers", headOfficeOrWorkshop, none},
    {"Funerals1", "LoweringDevices1", "Lowering Devices", headOfficeOrWorkshop, funeralRights},
    {"Funerals1", "Arrangements1", "New Arrangements", none, funeralRights},
    {"Funerals1", "PrintReceipt1", "Print Receipt", none, none},
    {"Funerals1", "Print2", "Print Tag", {W::BranchNoCase, {}, {"HEAD OFFICE", nullptr}, -1}, none},
    {"Funerals1", "TombStones1", "TombStones", none, none},
    {"Funerals1", "Vehicles1", "Vehicles", {W::BranchOrRnl, {}, {"Head Office", "Workshop"}, -1}, none},
    {"Funerals1", "ViewArrangements1", "View Arrangements", none, funeralRights},
    {"Funerals1", "VehicleBooking1", "Vehicle Bookings", none, none},
    {"Funerals1", "VehicleKm1", "Vehicle Km", none, none},
    {"Funerals1", "WashVehicle1", "Wash Vehicle", none, none},

    {nullptr, "Stock1", "Stock", none, none, Cut::Hide},
    {"Stock1", "Maintenance1", "Maintenance", none, none},
    {"Stock1", "Sales1", "Sales", anyRight(48), none},
    {"Stock1", "Stoctake21", "Stocktake 2", none, none},
    {"Stock1", "Stocktake1", "Stocktake", none, none},
    {"Stock1", "StocktakeDemo1", "Stocktake Demo", none, none},

    {nullptr, "Security1", "Security", none, none},
    {"Security1", "Auth1", "Auth", none, none, Cut::Hide},
    {"Auth1", "WrongPayment1", "Wrong Payment", branch("Head Office"), none},
    {"Auth1", "BankFeesAuth2", "Bank Fees Auth", anyRight(104), none},
    {"Auth1", "NewMemberAge1", "New Member Age", anyRight(147), none},
    {"Security1", "Keys1", "Keys", anyRight(115), none, Cut::Hide},
    {"Security1", "raining1", "Training", anyRight(112), none, Cut::Hide},
    {"Security1", "Users1", "Users", none, anyRight(13, 50)},

    {nullptr, "Settings1", "Settings", none, none},
    {"Settings1", "CheckforUpdates1", "Check for Updates", none, none, Cut::Hide},
    {"Settings1", "MyTaskReminders1", "My Task Reminders", none, none},
    {"Settings1", "PolicyInformation1", "&Policy Information", anyRight(45), none, Cut::Hide},
    {"Settings1", "Printer1", "Printers", none, none},
    {"Settings1", "Print1", "Print Receipts On", none, none, Cut::Hide, false, true},
    {"Settings1", "ReceiptUtils1", "Receipt Utils", anyRight(143), none, Cut::Hide},
    {"Settings1", "ReceiveFiles1", "Receive Files", none, none, Cut::Hide},
    {"Settings1", "Stopdebitorderdates1", "Stop / Debit order dates", anyRight(135), none, Cut::Hide},
    {"Settings1", "SystemAdmin1", "System Admin", loginIn(EditionKey::AdminOperators), none, Cut::Hide, true},
    {"Settings1", "Reminders1", "Tasks", none, none, Cut::Hide},

    {nullptr, "Help1", "Help", none, none},
    {"Help1", "AlarmCodes1", "Alarm Codes", nameIn(EditionKey::AlarmCodeOperators), none, Cut::Hide},
    {"Help1", "CoffinCatalogue1", "Coffin Catalogue", none, none, Cut::Hide},
    {"Help1", "Index1", "Index", none, none, Cut::Hide},
    {"Help1", "MyContacts1", "My Contacts", none, none, Cut::Hide},
    {"Help1", "raningManual1", "Training Manual", none, none, Cut::Hide},
    {"Help1", "VersionInformation2", "Version Information", none, none, Cut::Hide},
    {"Help1", "Diary1", "Diary", none, none},
    {"Help1", "UserManual1", "User Manual", none, none},
    {"UserManual1", "Claims2", "Claims", none, none},
    {"UserManual1", "Funerals2", "Funerals", none, none},
    {"UserManual1", "Keys2", "Keys", none, none},
    {"UserManual1", "Members1", "Members", none, none},
    {"UserManual1", "Stock2", "Stock", none, none},
    {"UserManual1", "askDiary1", "Task / Diary", none, none},
    {"UserManual1", "ombStone1", "TombStone", none, none},
    {"UserManual1", "Vehicle2", "Vehicle", none, none},
    {"UserManual1", "Security2", "Security", none, none},
};

} // namespace

// The way out for the table, which is otherwise private to this source file. Callers get a
// read-only view in row order.
std::span<const shell::MenuBar::Entry> MenuItems()
{
    // The span takes its length from the array, so a new row needs no count changed. The array has
    // static storage, so the view stays valid for the whole run and may be kept.
    return Items;
}

} // namespace program
