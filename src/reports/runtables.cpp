/*
 * Holds, for each tab with a Run button, the fixed list of its reports as rows of check box,
 * caption, rights position and report function. RunTable() picks the list of a tab and hands out a
 * view of it, so whoever walks it meets the rows in the order written here. The boxes are pointers
 * to members of ReportScreen, which lets the lists be compile-time constants that work with
 * whichever screen object they are applied to. A check at compile time refuses a row without a
 * report function.
 */
#include "reports/accessreports.h"
#include "reports/alertreports.h"
#include "reports/allactivemembers.h"
#include "reports/bankfeespaid.h"
#include "reports/bodyregister.h"
#include "reports/cashierbranch.h"
#include "reports/cashierfunds.h"
#include "reports/cashiertimes.h"
#include "reports/changereports.h"
#include "reports/commissionreports.h"
#include "reports/debitorderexport.h"
#include "reports/debitorderpayments.h"
#include "reports/financiallists.h"
#include "reports/funeralchecks.h"
#include "reports/funeraldaysheets.h"
#include "reports/funeralweekreturns.h"
#include "reports/groceryreports.h"
#include "reports/insurercontribution.h"
#include "reports/memberlists.h"
#include "reports/movementreports.h"
#include "reports/otherpayments.h"
#include "reports/postreports.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "reports/vehiclestockreports.h"

// The run tables, one row a report box in run order, each naming in its
// fourth field the block of its report (declared in the report's own unit).

namespace reports {

namespace {

// The position belongs to the row, not to the tab: CheckBox21 asks for 41, which TabRight() gives
// for the Branch tab, while the other rows here ask for 9 or 0. Captions keep the screen's spacing
// and colons; ReportRun::begin() tidies them for the progress text.
constexpr RunRow PoliciesRun[] = {
    {&ReportScreen::CheckBox599, "Memb History", 0, &MemberHistory},
    {&ReportScreen::CheckBox545, "Debit Order Export for day :", 0, &DebitOrderExport},
    {&ReportScreen::CheckBox543, "Dependent movement", 0, &DependantsMovement},
    {&ReportScreen::CheckBox464, "Branch Alerts", 0, &BranchAlerts},
    {&ReportScreen::CheckBox446, "Post for day :", 0, &PostOfPeriod},
    {&ReportScreen::CheckBox438, "Bank Fees Paid", 0, &BankFeesPaid},
    {&ReportScreen::CheckBox349, "Post At Branch", 0, &PostAtBranch},
    {&ReportScreen::CheckBox350, "Post Not At Branch", 0, &PostBackAtHeadOffice},
    {&ReportScreen::CheckBox343, "Policies with grocery", 0, &PoliciesWithGrocery},
    {&ReportScreen::CheckBox211, "Images scanned by :", 0, &DocumentsFiledBy},
    {&ReportScreen::CheckBox67, "All Post With Rec Issued", 0, &PostWithReceipts},
    {&ReportScreen::CheckBox64, "Policy Alerts Updated", 0, &AlertsAcknowledged},
    {&ReportScreen::CheckBox58, "Quaterly Commission", 0, &QuarterlyCommission},
    {&ReportScreen::CheckBox41, "Commission For Month :", 9, &MonthCommission},
    {&ReportScreen::PolNotPaid, "Policy not paid untill :", 9, &PoliciesNotPaidUntil},
    {&ReportScreen::CheckBox21, "include member branch", 41, &CashierFundsMemberBranch},
    {&ReportScreen::ActivePol, "All active policies    from", 9, &AllActiveMembers},
    {&ReportScreen::Debit30, "Debit order payments in last 30 days", 9, &DebitOrderPayments},
    {&ReportScreen::AllAdds, "All active policy addresses", 9, &AllAddresses},
    {&ReportScreen::NewMem, "New Members     From", 9, &NewMembers},
    {&ReportScreen::PolChange, "Policy  plan changes  ", 9, &PlanChanges},
    {&ReportScreen::StatChange, "Status Changes   From", 9, &StatusChanges},
};

// TombPay asks for 40, the position of the Other tab; the other rows ask for 39 or 0. The caption
// "Cancelled Receipts" stands in the Branch table too, with a different function, so a caption
// does not identify a report; the box does.
constexpr RunRow FinancialRun[] = {
    {&ReportScreen::CheckBox559, "Cashier Times", 0, &CashierTimes},
    {&ReportScreen::CheckBox540, "Member discount", 0, &MemberDiscount},
    {&ReportScreen::CheckBox494, "Funeral Upgrade", 0, &FuneralUpgrade},
    {&ReportScreen::OtherPaym, "Other Payments        From", 39, &OtherPaymentsFinancial},
    {&ReportScreen::CheckBox279, "New Commission", 39, &NewCommission},
    {&ReportScreen::TombPay, "TombStone Payments", 40, &TombstonePayments},
    {&ReportScreen::MonthIns, "Insurer Contribution Active Policies", 39, &InsurerContributionActive},
    {&ReportScreen::InsContru, "Insurer Contribution Payments", 39, &InsurerContributionPayments},
    {&ReportScreen::AccessLog, "Members Access     From", 39, &MembersAccessByPeriod},
    {&ReportScreen::CashBranch, "Cashiers     For  ", 39, &CashierBranch},
    {&ReportScreen::CheckBox15, "Bodies In Motuary", 0, &BodiesInMortuary},
    {&ReportScreen::CheckBox16, "Body Inventory", 0, &BodyInventory},
    {&ReportScreen::CheckBox17, "All Bodies", 0, &AllBodies},
    {&ReportScreen::CheckBox31, "Member Access for member :", 39, &MemberAccess},
    {&ReportScreen::CheckBox32, "Cancelled Receipts", 0, &CancelledReceiptsFinancial},
};

// VehSche asks for 39, the position of the Financial tab, and the remaining rows for 40 or 0.
// Stocktake and StocktakeUnits take their branch and day from the same two controls, so ticking
// both reports on one choice, each in a file of its own.
constexpr RunRow OtherRun[] = {
    {&ReportScreen::CheckBox604, "Stocktake 2", 0, &StocktakeUnits},
    {&ReportScreen::CheckBox600, "Coffin stock", 0, &CoffinStock},
    {&ReportScreen::CheckBox550, "Tombstones not claimed", 0, &TombstonesNotClaimed},
    {&ReportScreen::CheckBox492, "Stocktake Demo", 0, &StocktakeDemo},
    {&ReportScreen::CheckBox489, "Stocktake", 0, &Stocktake},
    {&ReportScreen::CheckBox466, "Vehicle Washes", 0, &VehicleWashes},
    {&ReportScreen::FunPast, "Funerals in past", 40, &FuneralsInPast},
    {&ReportScreen::FunFuture, "Funerals in future", 40, &FuneralsInFuture},
    {&ReportScreen::FunNextWeek, "Funerals next week", 40, &FuneralsNextWeek},
    {&ReportScreen::FunNotAuth, "Funerals not yet authorized", 40, &FuneralsNotAuthorized},
    {&ReportScreen::CheckBox351, "Mem Card Used", 0, &MemberCardUse},
    {&ReportScreen::StockOnHand, "Stock on hand", 40, &StockOnHandList},
    {&ReportScreen::StockMovement, "Stock movement     From", 40, &StockMovements},
    {&ReportScreen::VehSche, "Vehicle schedules", 39, &VehicleSchedule},
    {&ReportScreen::AllVeh, "All vehicles", 40, &AllVehicles},
    {&ReportScreen::CheckBox291, "Funeral Estimate Wrong", 0, &FuneralEstimateWrong},
};

// A row with 0, such as "Funeral Payments", adds no rights test to the one the Run button's
// handler makes; the others repeat the tab's own 41.
constexpr RunRow BranchRun[] = {
    {&ReportScreen::CheckBox469, "Funeral Arrangements :", 41, &FuneralArrangements},
    {&ReportScreen::FunLastWeek, "Funerals Week Ending :", 41, &FuneralsWeekEnding},
    {&ReportScreen::CashierFunds, "Cashier funds received", 41, &CashierFundsBranch},
    {&ReportScreen::CheckBox33, "Cancelled Receipts", 0, &CancelledReceiptsBranch},
    {&ReportScreen::CheckBox40, "Cancelled Receipts By Date", 0, &CancelledReceiptsByDate},
    {&ReportScreen::CheckBox35, "Other Payments ", 41, &OtherPaymentsBranch},
    {&ReportScreen::CheckBox63, "Funeral Payments", 0, &FuneralPayments},
};

/** Every row runs its report: a box whose row had no block would do nothing when ticked. */
template <std::size_t N>
constexpr bool EveryRowHasItsReport(const RunRow (&rows)[N])
{
    // A row written with only three values still compiles, because C++ fills the omitted block
    // with a null pointer. This loop is what finds it.
    for (const RunRow& r : rows)
        if (r.block == nullptr)
            return false;
    return true;
}
// The tables are named one by one, so a new table is checked only once it is added here.
static_assert(EveryRowHasItsReport(PoliciesRun) && EveryRowHasItsReport(FinancialRun)
              && EveryRowHasItsReport(OtherRun) && EveryRowHasItsReport(BranchRun));

} // namespace

std::span<const RunRow> RunTable(RunKind kind)
{
    switch (kind) {
    case RunKind::Policies:
        // The span points at an array that lives as long as the program, so nothing is copied and
        // a caller may keep it.
        return PoliciesRun;
    case RunKind::Financial:
        return FinancialRun;
    case RunKind::Other:
        return OtherRun;
    case RunKind::Branch:
        return BranchRun;
    }
    // Reached only by a value outside the four enumerators; a loop over the empty span does
    // nothing.
    return {};
}

} // namespace reports
