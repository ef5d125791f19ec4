#pragma once

#include "shell/edition.h"
#include "shell/loginstate.h"
#include "data/connection.h"
#include "shell/currentmember.h"
#include "platform/ftpaccount.h"
#include "ui/form.h"

#include <memory>
#include <optional>

namespace platform {
class Paths;
class EditionSettings;
class Workstation;
class SoundRecorder;
class TuneDevice;
} // namespace platform

namespace ui {
class Desktop;
class ScrollingText;
}

namespace admin {
class SettingsScreen;
class SystemAdminScreen;
class SmsExportScreen;
class MailingListScreen;
}

namespace app {
class LoginPanel;
class SecurityScreen;
class Login;
class TAppScreen;
class ChangePassScreen;
class ProgramUpdate;
class LogOff;
} // namespace app

namespace members {
class MemberScreen;
class TelesalesScreen;
class AlertsPanel;
class CancellationImport;
class OfflineLists;
class MemberReport;
class Renumbering;
class RenumberPanel;
}

namespace amendments {
class BranchNewOpener;
class ChangeReview;
struct AmendmentScreens;
}

namespace fleet {
class VehicleScreen;
class GeneratorScreen;
class IncidentScreen;
class KeyRegisterScreen;
class KmCheckScreen;
class VehicleBookingScreen;
class DriverScreen;
class CarWashScreen;
class ConsumablesPanel;
struct FleetScreens;
}

namespace print {
class PrintQueues;
class Printers;
} // namespace print

namespace receipts {
class DocumentRequests;
class ReceiptScreen;
struct ReceiptScreens;
class PaymentImportScreen;
class BankingScreen;
}

namespace signing {
class Launchers;
class TForm3;
} // namespace signing
namespace funerals {
class ArrangementsScreen;
}
namespace stock {
class StocktakePage;
class UnitStocktakePage;
struct StockScreens;
} // namespace stock
namespace tombstones {
class TombstoneScreen;
class FuneralReceiptsScreen;
class BodyRegisterScreen;
class CoffinInspectionScreen;
class GazeboInspectionScreen;
class MortuaryLogScreen;
class CatalogueScreen;
}
namespace claims {
class ClaimDetails;
class RepatClaimPanel;
class RepatTrips;
class ClaimsTab;
struct ClaimScreens;
}
namespace tasks {
class TaskManagerScreen;
class TaskImagesPanel;
}
namespace diary {
class DiaryScreen;
}
namespace reports {
class ReportScreen;
}
namespace memberdocs {
class ImagesTab;
class VoiceTab;
class OrderImageViewer;
class CardRequests;
class PostRegister;
class LetterRun;
class CardPrintScreen;
class RepCardScreen;
class TagPrintScreen;
class ImageViewerPanel;
struct MemberDocScreens;
} // namespace memberdocs
namespace office {
class OpScreen;
class InstructScreen;
class ContactBookScreen;
class ContractScreen;
class ComplaintScreen;
class CvRegisterScreen;
class TrainingScreen;
class HelpMenu;
class TrainingManualScreen;
class HelpIndexScreen;
class DocumentRequestScreen;
} // namespace office

namespace shell {

class WelcomePanel;
class PleaseWaitPanel;
class TaskRemindersPanel;
class MenuBar;
class Navigation;

/** What the main window is given from outside: the desktop, the folders, the edition's settings and the workstation. */
struct Services
{
    ui::Desktop& desktop;
    platform::Paths& paths;
    platform::EditionSettings& settings;
    platform::Workstation& workstation;
};

/**
 * The main window as every screen sees it: the login state, the edition, the
 * member shown, the database connection, the desktop, the folders, the
 * printers and the sound devices, the window's own panels (Welcome, the wait
 * notice, the menu) and the navigation, through which a screen opens or
 * drives a screen of a subsystem above its own. Every screen is a panel on it.
 *
 * It makes no screen: the composition root (program::MainWindow, built on
 * it) makes every screen in one order, keeps them, and sets the pointers
 * below. A screen class takes `TForm1&` in its constructor and builds its
 * panel as a child of the form; it reaches another screen through the
 * pointer of a subsystem below its own, or through the navigation.
 */
class TForm1 : public ui::Form
{
public:
    explicit TForm1(Services services);
    ~TForm1() override;

    ui::Desktop& desktop() const { return m_services.desktop; }
    platform::Paths& paths() const { return m_services.paths; }
    platform::EditionSettings& settings() const { return m_services.settings; }
    /** The computer name and the workstation id of this machine. */
    platform::Workstation& workstation() const { return m_services.workstation; }

    /** The one database connection (closed until login opens it). */
    data::Connection& db() { return m_db; }
    /**
     * Shows the hourglass for the statements of the thread that calls it
     * (the constructor's thread until then): the window made on another
     * thread than its statements run on is told so once it is on theirs.
     */
    void showStatementWaitsHere();

    /**
     * The operator's login name, which the operator lists of the login-name
     * kind match (without regard to case): as the database holds it once
     * the login has found the operator (`login.loginCode`), before that as
     * typed on the login panel; `login.UserName` holds the operator's name.
     */
    QString loginName() const;

    /**
     * The database chosen on the login panel (its `DataName`), which names
     * the login's folder of the document store and the task archive.
     */
    QString dataName() const;

    /**
     * The workstation's sound input, one recording at a time for every
     * screen that records: this machine's own unless another is set.
     */
    platform::SoundRecorder& recorder() const { return *m_recorder; }
    /** Records through this recorder from now on (tests give a scripted one); it must outlive the window. */
    void setRecorder(platform::SoundRecorder& r) { m_recorder = &r; }

    /** The workstation's tune output (the alert tune): this machine's own unless another is set. */
    platform::TuneDevice& tuneDevice() const { return *m_tuneDevice; }
    /** Plays tunes through this device from now on (tests give a recording one); it must outlive the window. */
    void setTuneDevice(platform::TuneDevice& d) { m_tuneDevice = &d; }

private:
    Services m_services;
    std::unique_ptr<platform::SoundRecorder> m_ownRecorder;
    platform::SoundRecorder* m_recorder = nullptr;
    std::unique_ptr<platform::TuneDevice> m_ownTuneDevice;
    platform::TuneDevice* m_tuneDevice = nullptr;
    data::Connection m_db; // the screens, the composition root's, and their queries go first
    /** The hourglass, the window repainting, while a statement waits for the server. */
    void statementWaits(bool waiting);
    bool m_waitShown = false;
    ui::Cursor m_cursorBeforeWait = ui::Cursor::Default;
    std::optional<data::WaitSign> m_waitSign;

public:
    shell::LoginState login;
    /** The edition chosen at start-up; it holds for the whole run. */
    shell::Edition edition = shell::Edition::Default;
    /** The member shown on the member screen, read by the audit rows and the other screens. */
    shell::CurrentMember member;
    /** The application's screen object (pixels per inch, font size), set by start-up. */
    app::TAppScreen* appScreen = nullptr;
    /** The FTP account of this login (host of the login, the edition's FTP user), set by login. */
    platform::FtpAccount ftp;

    /** The workstation's print queues (CUPS), and the program's printers over them. */
    std::unique_ptr<print::PrintQueues> printQueues;
    std::unique_ptr<print::Printers> printers;

    // The screens, made and owned by the composition root (program::MainWindow,
    // in the order of its constructor); null in a window made without them.
    app::LoginPanel* Login = nullptr;
    /** The login itself ("Enter" on the login panel). */
    app::Login* logon = nullptr;
    WelcomePanel* Welcome = nullptr;
    PleaseWaitPanel* PleaseWait = nullptr;
    /** The member screen `Members`. */
    members::MemberScreen* Members = nullptr;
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
    TaskRemindersPanel* ReminderBox = nullptr;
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
    /** The main menu `MainMenu1`, attached by login. */
    MenuBar* Menu = nullptr;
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
    /** The launchers of the Welcome panel and the menu. */
    Navigation* navigation = nullptr;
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
    /** The signature window, made after this window (it joins through TForm3::attach). */
    signing::TForm3* Form3 = nullptr;
    /** The task marquee at the window's foot, made after the panels so that it lies over their lower edge. */
    ui::ScrollingText* ALScrollingText1 = nullptr;
};

} // namespace shell
