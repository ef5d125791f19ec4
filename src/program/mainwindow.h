#pragma once

#include "shell/tform1.h"

#include <memory>
#include <utility>
#include <vector>

namespace admin {
class MailingListScreen;
class SettingsScreen;
class SmsExportScreen;
class SystemAdminScreen;
}
namespace amendments {
struct AmendmentScreens;
class BranchNewOpener;
class ChangeReview;
}
namespace app {
class ChangePassScreen;
class LogOff;
class Login;
class LoginPanel;
class ProgramUpdate;
class SecurityScreen;
class TAppScreen;
}
namespace claims {
class ClaimDetails;
struct ClaimScreens;
class ClaimsTab;
class RepatClaimPanel;
class RepatTrips;
}
namespace diary {
class DiaryScreen;
}
namespace fleet {
class CarWashScreen;
class ConsumablesPanel;
class DriverScreen;
struct FleetScreens;
class GeneratorScreen;
class IncidentScreen;
class KeyRegisterScreen;
class KmCheckScreen;
class VehicleBookingScreen;
class VehicleScreen;
}
namespace memberdocs {
class CardPrintScreen;
class CardRequests;
class ImageViewerPanel;
class ImagesTab;
class LetterRun;
struct MemberDocScreens;
class OrderImageViewer;
class PostRegister;
class RepCardScreen;
class TagPrintScreen;
class VoiceTab;
}
namespace members {
class MemberScreen;
class AlertsPanel;
class CancellationImport;
class MemberReport;
class OfflineLists;
class RenumberPanel;
class Renumbering;
class TelesalesScreen;
}
namespace office {
class ComplaintScreen;
class ContactBookScreen;
class ContractScreen;
class CvRegisterScreen;
class DocumentRequestScreen;
class HelpIndexScreen;
class HelpMenu;
class InstructScreen;
class OpScreen;
class TrainingManualScreen;
class TrainingScreen;
}
namespace receipts {
class DoubtWatch;
class ReceiptScreen;
class BankingScreen;
class DocumentRequests;
class PaymentImportScreen;
struct ReceiptScreens;
}
namespace reports {
class ReportScreen;
}
namespace shell {
class TaskRemindersPanel;
}
namespace signing {
class TForm3;
class Launchers;
}
namespace stock {
struct StockScreens;
class StocktakePage;
class UnitStocktakePage;
}
namespace tasks {
class TaskImagesPanel;
class TaskManagerScreen;
}
namespace tombstones {
class BodyRegisterScreen;
class CatalogueScreen;
class CoffinInspectionScreen;
class FuneralReceiptsScreen;
class GazeboInspectionScreen;
class MortuaryLogScreen;
class TombstoneScreen;
}
namespace shell {
class TaskRemindersPanel;
}
namespace ui {
class ScrollingText;
}
namespace funerals {
class ArrangementsScreen;
}

namespace program {

class WindowNavigation;
class TaskReminders;
class TwoMinuteTick;
class SevenSecondTick;

/**
 * The composition root: the main window with every screen made, in the one
 * order their controls' names and Tab order follow, the menu items bound to
 * them and the navigation, the task reminders and the ticks, which reach every
 * screen. Only the program's entry (program::Program) and the test support
 * include it; a screen knows the window as shell::TForm1.
 */
class MainWindow : public shell::TForm1
{
public:
    explicit MainWindow(shell::Services services);
    ~MainWindow() override;

    /** Gives the login and the body tags the application's screen object (pixels per inch, font size). */
    void useAppScreen(app::TAppScreen& screen);

    /** Joins the signature window, made after this window, to it and to the screens it works on. */
    void joinSignatureWindow(signing::TForm3& window);

    // The screens, in the order the constructor makes them; a screen is
    // handed the others it uses by that constructor, never through the window.
    /** The application's screen object (pixels per inch, font size), set by start-up. */
    app::TAppScreen* appScreen = nullptr;
    app::LoginPanel* Login = nullptr;
    /** The login itself ("Enter" on the login panel). */
    app::Login* logon = nullptr;
    /** The member screen `Members`. */
    members::MemberScreen* Members = nullptr;
    /** The desk's watch over its receipts in doubt, handed to every panel that takes money. */
    receipts::DoubtWatch* doubtWatch = nullptr;
    /** The counter receipt on the member screen's Receipts tab, and "Open CashRegister". */
    receipts::ReceiptScreen* Receipts = nullptr;
    /** Claim capture on the member screen: "Add Claim", `SelectClaim` and the claim details `ClaimDet`. */
    claims::ClaimDetails* Claims = nullptr;
    /** The member screen's Images tab: documents, upload, opening, deletion, update files. */
    memberdocs::ImagesTab* Images = nullptr;
    /** The member screen's Voice tab: recordings, upload, playing, deletion. */
    memberdocs::VoiceTab* Voice = nullptr;
    /** The post register of the member screen's Home tab and the Post Lookup box. */
    memberdocs::PostRegister* Post = nullptr;
    /** The member screen's Letters tab and its "Print". */
    memberdocs::LetterRun* Letters = nullptr;
    /** The image viewer `Panel36` of the order screens. */
    memberdocs::OrderImageViewer* OrderImage = nullptr;
    /** The funeral arrangements list and wizard `ViewArrange`. */
    funerals::ArrangementsScreen* Arrange = nullptr;
    /** The tombstone screen `TombPan`: the register of tombstone orders and the order pages over it. */
    tombstones::TombstoneScreen* Tombstones = nullptr;
    /** The body register `bodyman`: the bodies of the mortuaries and the panels over their list. */
    tombstones::BodyRegisterScreen* Bodies = nullptr;
    /** The funeral-side receipts screen `recfune` (Funerals > "Print Receipt"). */
    tombstones::FuneralReceiptsScreen* FunReceipts = nullptr;
    /** The coffin inspection `coffininsp` (Tasks > Inspections > "Coffin"). */
    tombstones::CoffinInspectionScreen* CoffinInsp = nullptr;
    /** The gazebo inspection `Gazebo` (Tasks > Inspections > "Gazebo"). */
    tombstones::GazeboInspectionScreen* GazeboInsp = nullptr;
    /** The mortuary log `morttemp` (Tasks > "Mortuary Temp"). */
    tombstones::MortuaryLogScreen* MortTemp = nullptr;
    /** The product catalogue `cofcat` (Help > "Coffin Catalogue"). */
    tombstones::CatalogueScreen* Catalogue = nullptr;
    /** The operating procedures store `opPanel` (Tasks > "Read OP"). */
    office::OpScreen* Ops = nullptr;
    /** The instructions store `Instruct` (Tasks > "Read Instruction"). */
    office::InstructScreen* Instructions = nullptr;
    /** Tasks > "Read My Contract" and the contract upload screen `contracts`. */
    office::ContractScreen* Contracts = nullptr;
    /** The contact book `contact` (Help > "My Contacts"). */
    office::ContactBookScreen* ContactBook = nullptr;
    /** The Help menu's user manuals, alarm codes `alarmcode` and version history `Verpan`. */
    office::HelpMenu* Help = nullptr;
    /** The help index `ghelp` (Help > "Index", the Welcome panel's "Help"). */
    office::HelpIndexScreen* HelpIndex = nullptr;
    /** The training manuals store `traman` (Help > "Training Manual"). */
    office::TrainingManualScreen* TrainingManuals = nullptr;
    /** The branch application, the change request and the amendment screen. */
    amendments::AmendmentScreens* amendmentScreens = nullptr;
    /** The recording panel and the post lookup box. */
    memberdocs::MemberDocScreens* memberDocScreens = nullptr;
    /** The claim notification form, its list and the claim overview. */
    claims::ClaimScreens* claimScreens = nullptr;
    /** The inspections and the trip authorisations. */
    fleet::FleetScreens* fleetScreens = nullptr;
    /** The stock, asset, order, cash sale and transfer screens. */
    stock::StockScreens* stockScreens = nullptr;
    /** The report screen `Report`. */
    reports::ReportScreen* Report = nullptr;
    /** The list of policy document requests `Panel94` (Members > "Document Requests"). */
    office::DocumentRequestScreen* DocRequestList = nullptr;
    /** The image viewer `ViewImage` of the Images tab. */
    memberdocs::ImageViewerPanel* ImageViewer = nullptr;
    /** The renumbering panel `f9nr`. */
    members::RenumberPanel* RenumberBox = nullptr;
    /** The box `Panel211` ("My Task Reminders"). */
    shell::TaskRemindersPanel* ReminderBox = nullptr;
    /** The vehicle register `Vehicle` (Funerals > "Vehicles"), its record and the vehicle images. */
    fleet::VehicleScreen* Vehicles = nullptr;
    /** The task manager `taskman`: the task lists, the new task form and the task editor. */
    tasks::TaskManagerScreen* Tasks = nullptr;
    /** The task manager's `taskimag`: the files attached to the task open in the editor. */
    tasks::TaskImagesPanel* TaskImages = nullptr;
    /** The diary panel `diary`: the diary shown, the entry form, the people panel and the notes panel. */
    diary::DiaryScreen* Diary = nullptr;
    /** The repatriation claim panel `RepatClaimPan` on the member screen ("New Claim" of the Claims tab). */
    claims::RepatClaimPanel* Repat = nullptr;
    /** The repatriation transport trips on the fleet screen's vehicle panel ("Trip" of a repatriation claim). */
    claims::RepatTrips* Trips = nullptr;
    /** The member's Claims tab, the claim finance marks and the claims list `ClaimPan` (Members > Claims). */
    claims::ClaimsTab* ClaimsList = nullptr;
    /** The receipt screens made after the menu, whose items they serve. */
    receipts::ReceiptScreens* receiptScreens = nullptr;
    /** The payment import panel `Import` on the member screen, opened by Import > "Payments". */
    receipts::PaymentImportScreen* PaymentImport = nullptr;
    /** The branch bankings `Banking` (Tasks > "Banking"), made after the menu. */
    receipts::BankingScreen* Bankings = nullptr;
    /** The tele-sales call sheet `Telesales` (Members > "Tele-Sales"), made after the menu. */
    members::TelesalesScreen* Telesales = nullptr;
    /** The member alerts dialog `Alert` (Tasks > "Branch Alert"), made after the menu. */
    members::AlertsPanel* Alerts = nullptr;
    /** The cancellation-file panel `Panel203` on the member screen (Import > "Cancel File"), made after the menu. */
    members::CancellationImport* CancelFile = nullptr;
    /** Members > "Print Offline Lists", made after the menu. */
    members::OfflineLists* OfflineLists = nullptr;
    /** The document request box `Panel93` on the member screen, made after the menu. */
    receipts::DocumentRequests* DocRequests = nullptr;
    memberdocs::CardRequests* CardRequests = nullptr;
    /** The card printing screen `CardPrint` (Members > "Membership Cards"), made after the menu. */
    memberdocs::CardPrintScreen* CardPrinter = nullptr;
    /** The representative card panel `printrepcard` (Members > "Print Rep Card"), made after the menu. */
    memberdocs::RepCardScreen* RepCards = nullptr;
    /** The body tag panel `tagprint` (Funerals > "Print Tag"), made after the menu. */
    memberdocs::TagPrintScreen* BodyTags = nullptr;
    /** The member screen's "Print" and Members > "Print Multiple" with `PrintRange`, made after the menu. */
    members::MemberReport* MemberReport = nullptr;
    /** Members > "Get F9 number" and the panel `f9nr`, made after the menu. */
    members::Renumbering* Renumber = nullptr;
    /** Members > "Branch New": the opener of the branch application screen, made after the menu. */
    amendments::BranchNewOpener* BranchNewOpen = nullptr;
    /** The change review screen `HeadChange` (Import > "Policy Changes"), made after the menu. */
    amendments::ChangeReview* PolicyChanges = nullptr;
    /** The Settings screen `PanSett`: policy settings, printer settings and the receipt utilities, made after the menu. */
    admin::SettingsScreen* Settings = nullptr;
    /** The System Admin panel `Sysadmin` (Settings > "System Admin"), made after the Settings screen. */
    admin::SystemAdminScreen* SystemAdmin = nullptr;
    /** The SMS export `smsexport` (Export > "SMS"). */
    admin::SmsExportScreen* SmsExport = nullptr;
    /** The mailing list `maillist` (Export > "Mailing List"). */
    admin::MailingListScreen* MailingList = nullptr;
    /** The complaints register `complaint` and the new-complaint form `complainnew` (Tasks > "Complaints"). */
    office::ComplaintScreen* Complaints = nullptr;
    /** The CV register `cvreg` (Tasks > "CV Register"). */
    office::CvRegisterScreen* CvRegister = nullptr;
    /** The operators' training records `Training` (Security > "Training"). */
    office::TrainingScreen* StaffTraining = nullptr;
    /** The generators `Generate` (Tasks > "Generators"). */
    fleet::GeneratorScreen* Generators = nullptr;
    /** The incident reports `accidentrep` (Tasks > "Incident Report"). */
    fleet::IncidentScreen* Incidents = nullptr;
    /** The key register `Keys` (Security > "Keys"). */
    fleet::KeyRegisterScreen* KeyRegister = nullptr;
    /** The count by stock code `stocktake` (Stock > "Stocktake" and "Stocktake Demo"). */
    stock::StocktakePage* Stocktake = nullptr;
    /** The unit stocktake `Panel80` (Stock > "Stocktake 2") and its coffin stock report. */
    stock::UnitStocktakePage* Stocktake2 = nullptr;
    /** The daily km check `vehcheckkm`. */
    fleet::KmCheckScreen* KmCheck = nullptr;
    /** The vehicle bookings `vehbook` (Funerals > "Vehicle Bookings"). */
    fleet::VehicleBookingScreen* VehBookings = nullptr;
    /** The driver register `driverinf` (Funerals > "Drivers"). */
    fleet::DriverScreen* Drivers = nullptr;
    /** The car wash `carwash` (Funerals > "Wash Vehicle"). */
    fleet::CarWashScreen* CarWash = nullptr;
    /** The vehicle register's "Consumables" `Panel110` ("Consumable"). */
    fleet::ConsumablesPanel* Consumables = nullptr;
    /** The Security screen `Security` (operators and their rights). */
    app::SecurityScreen* Security = nullptr;
    /** The password-change panel `ChangePass`. */
    app::ChangePassScreen* ChangePass = nullptr;
    /** The program update: Settings > "Check for Updates" and its panels `Panel2` and `UpdateProg`. */
    app::ProgramUpdate* update = nullptr;
    /** The Welcome panel's "Exit". */
    app::LogOff* logoff = nullptr;
    /** The signature launchers `sign_now`, `sign_now3` to `sign_now6`, and the signing step `Label2565`. */
    signing::Launchers* Launchers = nullptr;
    /** The task marquee at the window's foot, made after the panels so that it lies over their lower edge. */
    ui::ScrollingText* ALScrollingText1 = nullptr;

    /** Settings > "Tasks" and "My Task Reminders". */
    TaskReminders* reminders = nullptr;
    /** The two-minute tick `Timer1`, made last: it reaches every screen. */
    TwoMinuteTick* twoMinuteTick = nullptr;
    /** The seven-second tick `Timer2`: very urgent tasks not yet seen, the task manager and the alert tune. */
    SevenSecondTick* sevenSecondTick = nullptr;

private:
    /** Makes a screen (or any part of the window) and keeps it until the window goes. */
    template <class T, class... Args>
    T* own(Args&&... args)
    {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T* screen = made.get();
        m_owned.push_back(std::shared_ptr<void>(std::move(made)));
        return screen;
    }

    std::vector<std::shared_ptr<void>> m_owned; // in the order made
    WindowNavigation* m_navigation = nullptr;
};

} // namespace program
