#pragma once

#include "app/edition.h"
#include "app/loginstate.h"
#include "data/connection.h"
#include "members/currentmember.h"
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
class DocumentRequests;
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
class TaskReminders;
class TwoMinuteTick;
class SevenSecondTick;

/** What the main window is given from outside: the desktop, the folders, the edition's settings and the workstation. */
struct Services
{
    ui::Desktop& desktop;
    platform::Paths& paths;
    platform::EditionSettings& settings;
    platform::Workstation& workstation;
};

/**
 * The main window. Every screen is a panel on it; each screen is a class of
 * its own (holding its controls as members named as the screen names them and
 * its handlers as methods) created here and reached through this window. The
 * window also owns the login state, the current member and the database
 * connection.
 *
 * A screen class takes `TForm1&` in its constructor and builds its panel as a
 * child of the form; it includes only the headers of the screens it touches.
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
    data::Connection m_db; // before the screens, whose queries must go first
    /** The hourglass, the window repainting, while a statement waits for the server. */
    void statementWaits(bool waiting);
    bool m_waitShown = false;
    ui::Cursor m_cursorBeforeWait = ui::Cursor::Default;
    std::optional<data::WaitSign> m_waitSign;

public:
    app::LoginState login;
    /** The edition chosen at start-up; it holds for the whole run. */
    app::Edition edition = app::Edition::Default;
    /** The member shown on the member screen, read by the audit rows and the other screens. */
    members::CurrentMember member;
    /** The application's screen object (pixels per inch, font size), set by start-up. */
    app::TAppScreen* appScreen = nullptr;
    /** The FTP account of this login (host of the login, the edition's FTP user), set by login. */
    platform::FtpAccount ftp;
    /** The running total in cents of the cash sale being captured; 0 at every opening of the sale screen. */
    qint64 totalsale = 0;
    /** The sales price of the item last looked up on the sale screen: cents, or whole rands for a coffin code. */
    qint64 cprice = 0;
    /** The item in the sale screen's item box was found by its barcode. */
    bool stockScan = false;
    /** The vehicle register's list row of the vehicle last opened in the record. */
    int VehRow = 0;
    /** The vehicle record was opened by "New", not from the list: its Save inserts. */
    bool NewVehicle = false;
    /** The vehicle record's Fuel and Wash tabs still load when they are next shown. */
    bool fuelloaded = false;
    bool washloaded = false;

    /** The workstation's print queues (CUPS), and the program's printers over them. */
    std::unique_ptr<print::PrintQueues> printQueues;
    std::unique_ptr<print::Printers> printers;

    // Screens, in the order they are created.
    std::unique_ptr<app::LoginPanel> Login;
    /** The login itself ("Enter" on the login panel). */
    std::unique_ptr<app::Login> logon;
    std::unique_ptr<WelcomePanel> Welcome;
    std::unique_ptr<PleaseWaitPanel> PleaseWait;
    /** The member screen `Members`. */
    std::unique_ptr<members::MemberScreen> Members;
    /** The counter receipt on the member screen's Receipts tab, and "Open CashRegister". */
    std::unique_ptr<receipts::ReceiptScreen> Receipts;
    /** Claim capture on the member screen: "Add Claim", `SelectClaim` and the claim details `ClaimDet`. */
    std::unique_ptr<claims::ClaimDetails> Claims;
    /** The member screen's Images tab: documents, upload, opening, deletion, update files. */
    std::unique_ptr<memberdocs::ImagesTab> Images;
    /** The member screen's Voice tab: recordings, upload, playing, deletion. */
    std::unique_ptr<memberdocs::VoiceTab> Voice;
    /** The post register of the member screen's Home tab and the Post Lookup box. */
    std::unique_ptr<memberdocs::PostRegister> Post;
    /** The member screen's Letters tab and its "Print". */
    std::unique_ptr<memberdocs::LetterRun> Letters;
    /** The image viewer `Panel36` of the order screens. */
    std::unique_ptr<memberdocs::OrderImageViewer> OrderImage;
    /** The funeral arrangements list and wizard `ViewArrange`. */
    std::unique_ptr<funerals::ArrangementsScreen> Arrange;
    /** The tombstone screen `TombPan`: the register of tombstone orders and the order pages over it. */
    std::unique_ptr<tombstones::TombstoneScreen> Tombstones;
    /** The body register `bodyman`: the bodies of the mortuaries and the panels over their list. */
    std::unique_ptr<tombstones::BodyRegisterScreen> Bodies;
    /** The funeral-side receipts screen `recfune` (Funerals > "Print Receipt"). */
    std::unique_ptr<tombstones::FuneralReceiptsScreen> FunReceipts;
    /** The coffin inspection `coffininsp` (Tasks > Inspections > "Coffin"). */
    std::unique_ptr<tombstones::CoffinInspectionScreen> CoffinInsp;
    /** The gazebo inspection `Gazebo` (Tasks > Inspections > "Gazebo"). */
    std::unique_ptr<tombstones::GazeboInspectionScreen> GazeboInsp;
    /** The mortuary log `morttemp` (Tasks > "Mortuary Temp"). */
    std::unique_ptr<tombstones::MortuaryLogScreen> MortTemp;
    /** The product catalogue `cofcat` (Help > "Coffin Catalogue"). */
    std::unique_ptr<tombstones::CatalogueScreen> Catalogue;
    /** The operating procedures store `opPanel` (Tasks > "Read OP"). */
    std::unique_ptr<office::OpScreen> Ops;
    /** The instructions store `Instruct` (Tasks > "Read Instruction"). */
    std::unique_ptr<office::InstructScreen> Instructions;
    /** Tasks > "Read My Contract" and the contract upload screen `contracts`. */
    std::unique_ptr<office::ContractScreen> Contracts;
    /** The contact book `contact` (Help > "My Contacts"). */
    std::unique_ptr<office::ContactBookScreen> ContactBook;
    /** The Help menu's user manuals, alarm codes `alarmcode` and version history `Verpan`. */
    std::unique_ptr<office::HelpMenu> Help;
    /** The help index `ghelp` (Help > "Index", the Welcome panel's "Help"). */
    std::unique_ptr<office::HelpIndexScreen> HelpIndex;
    /** The training manuals store `traman` (Help > "Training Manual"). */
    std::unique_ptr<office::TrainingManualScreen> TrainingManuals;
    /** The branch application, the change request and the amendment screen. */
    std::unique_ptr<amendments::AmendmentScreens> amendmentScreens;
    /** The recording panel and the post lookup box. */
    std::unique_ptr<memberdocs::MemberDocScreens> memberDocScreens;
    /** The claim notification form, its list and the claim overview. */
    std::unique_ptr<claims::ClaimScreens> claimScreens;
    /** The inspections and the trip authorisations. */
    std::unique_ptr<fleet::FleetScreens> fleetScreens;
    /** The stock, asset, order, cash sale and transfer screens. */
    std::unique_ptr<stock::StockScreens> stockScreens;
    /** The report screen `Report`. */
    std::unique_ptr<reports::ReportScreen> Report;
    /** The list of policy document requests `Panel94` (Members > "Document Requests"). */
    std::unique_ptr<office::DocumentRequestScreen> DocRequestList;
    /** The image viewer `ViewImage` of the Images tab. */
    std::unique_ptr<memberdocs::ImageViewerPanel> ImageViewer;
    /** The renumbering panel `f9nr`. */
    std::unique_ptr<members::RenumberPanel> RenumberBox;
    /** The box `Panel211` ("My Task Reminders"). */
    std::unique_ptr<TaskRemindersPanel> ReminderBox;
    /** The vehicle register `Vehicle` (Funerals > "Vehicles"), its record and the vehicle images. */
    std::unique_ptr<fleet::VehicleScreen> Vehicles;
    /** The task manager `taskman`: the task lists, the new task form and the task editor. */
    std::unique_ptr<tasks::TaskManagerScreen> Tasks;
    /** The task manager's `taskimag`: the files attached to the task open in the editor. */
    std::unique_ptr<tasks::TaskImagesPanel> TaskImages;
    /** The diary panel `diary`: the diary shown, the entry form, the people panel and the notes panel. */
    std::unique_ptr<diary::DiaryScreen> Diary;
    /** The repatriation claim panel `RepatClaimPan` on the member screen ("New Claim" of the Claims tab). */
    std::unique_ptr<claims::RepatClaimPanel> Repat;
    /** The repatriation transport trips on the fleet screen's vehicle panel ("Trip" of a repatriation claim). */
    std::unique_ptr<claims::RepatTrips> Trips;
    /** The main menu `MainMenu1`, attached by login. */
    std::unique_ptr<MenuBar> Menu;
    /** The member's Claims tab, the claim finance marks and the claims list `ClaimPan` (Members > Claims). */
    std::unique_ptr<claims::ClaimsTab> ClaimsList;
    /** The receipt screens made after the menu, whose items they serve. */
    std::unique_ptr<receipts::ReceiptScreens> receiptScreens;
    /** The payment import panel `Import` on the member screen, opened by Import > "Payments". */
    std::unique_ptr<receipts::PaymentImportScreen> PaymentImport;
    /** The branch bankings `Banking` (Tasks > "Banking"), made after the menu. */
    std::unique_ptr<receipts::BankingScreen> Bankings;
    /** The tele-sales call sheet `Telesales` (Members > "Tele-Sales"), made after the menu. */
    std::unique_ptr<members::TelesalesScreen> Telesales;
    /** The member alerts dialog `Alert` (Tasks > "Branch Alert"), made after the menu. */
    std::unique_ptr<members::AlertsPanel> Alerts;
    /** The cancellation-file panel `Panel203` on the member screen (Import > "Cancel File"), made after the menu. */
    std::unique_ptr<members::CancellationImport> CancelFile;
    /** Members > "Print Offline Lists", made after the menu. */
    std::unique_ptr<members::OfflineLists> OfflineLists;
    /** The document request box `Panel93` on the member screen, made after the menu. */
    std::unique_ptr<members::DocumentRequests> DocRequests;
    std::unique_ptr<memberdocs::CardRequests> CardRequests;
    /** The card printing screen `CardPrint` (Members > "Membership Cards"), made after the menu. */
    std::unique_ptr<memberdocs::CardPrintScreen> CardPrinter;
    /** The representative card panel `printrepcard` (Members > "Print Rep Card"), made after the menu. */
    std::unique_ptr<memberdocs::RepCardScreen> RepCards;
    /** The body tag panel `tagprint` (Funerals > "Print Tag"), made after the menu. */
    std::unique_ptr<memberdocs::TagPrintScreen> BodyTags;
    /** The member screen's "Print" and Members > "Print Multiple" with `PrintRange`, made after the menu. */
    std::unique_ptr<members::MemberReport> MemberReport;
    /** Members > "Get F9 number" and the panel `f9nr`, made after the menu. */
    std::unique_ptr<members::Renumbering> Renumber;
    /** Members > "Branch New": the opener of the branch application screen, made after the menu. */
    std::unique_ptr<amendments::BranchNewOpener> BranchNewOpen;
    /** The change review screen `HeadChange` (Import > "Policy Changes"), made after the menu. */
    std::unique_ptr<amendments::ChangeReview> PolicyChanges;
    /** The Settings screen `PanSett`: policy settings, printer settings and the receipt utilities, made after the menu. */
    std::unique_ptr<admin::SettingsScreen> Settings;
    /** The System Admin panel `Sysadmin` (Settings > "System Admin"), made after the Settings screen. */
    std::unique_ptr<admin::SystemAdminScreen> SystemAdmin;
    /** The SMS export `smsexport` (Export > "SMS"). */
    std::unique_ptr<admin::SmsExportScreen> SmsExport;
    /** The mailing list `maillist` (Export > "Mailing List"). */
    std::unique_ptr<admin::MailingListScreen> MailingList;
    /** The launchers of the Welcome panel and the menu. */
    std::unique_ptr<Navigation> navigation;
    /** The complaints register `complaint` and the new-complaint form `complainnew` (Tasks > "Complaints"). */
    std::unique_ptr<office::ComplaintScreen> Complaints;
    /** The CV register `cvreg` (Tasks > "CV Register"). */
    std::unique_ptr<office::CvRegisterScreen> CvRegister;
    /** The operators' training records `Training` (Security > "Training"). */
    std::unique_ptr<office::TrainingScreen> StaffTraining;
    /** The generators `Generate` (Tasks > "Generators"). */
    std::unique_ptr<fleet::GeneratorScreen> Generators;
    /** The incident reports `accidentrep` (Tasks > "Incident Report"). */
    std::unique_ptr<fleet::IncidentScreen> Incidents;
    /** The key register `Keys` (Security > "Keys"). */
    std::unique_ptr<fleet::KeyRegisterScreen> KeyRegister;
    /** The count by stock code `stocktake` (Stock > "Stocktake" and "Stocktake Demo"). */
    std::unique_ptr<stock::StocktakePage> Stocktake;
    /** The unit stocktake `Panel80` (Stock > "Stocktake 2") and its coffin stock report. */
    std::unique_ptr<stock::UnitStocktakePage> Stocktake2;
    /** The daily km check `vehcheckkm`. */
    std::unique_ptr<fleet::KmCheckScreen> KmCheck;
    /** The vehicle bookings `vehbook` (Funerals > "Vehicle Bookings"). */
    std::unique_ptr<fleet::VehicleBookingScreen> VehBookings;
    /** The driver register `driverinf` (Funerals > "Drivers"). */
    std::unique_ptr<fleet::DriverScreen> Drivers;
    /** The car wash `carwash` (Funerals > "Wash Vehicle"). */
    std::unique_ptr<fleet::CarWashScreen> CarWash;
    /** The vehicle register's "Consumables" `Panel110` ("Consumable"). */
    std::unique_ptr<fleet::ConsumablesPanel> Consumables;
    /** The Security screen `Security` (operators and their rights). */
    std::unique_ptr<app::SecurityScreen> Security;
    /** The password-change panel `ChangePass`. */
    std::unique_ptr<app::ChangePassScreen> ChangePass;
    /** The program update: Settings > "Check for Updates" and its panels `Panel2` and `UpdateProg`. */
    std::unique_ptr<app::ProgramUpdate> update;
    /** The Welcome panel's "Exit". */
    std::unique_ptr<app::LogOff> logoff;
    /** The signature launchers `sign_now`, `sign_now3` to `sign_now6`, and the signing step `Label2565`. */
    std::unique_ptr<signing::Launchers> Launchers;
    /** The signature window, made after this window (it joins through TForm3::attach). */
    signing::TForm3* Form3 = nullptr;
    /** The task marquee at the window's foot, made after the panels so that it lies over their lower edge. */
    std::unique_ptr<ui::ScrollingText> ALScrollingText1;
    /** Settings > "Tasks" and "My Task Reminders". */
    std::unique_ptr<TaskReminders> reminders;
    /** The two-minute tick `Timer1`, made last: it reaches every screen. */
    std::unique_ptr<TwoMinuteTick> twoMinuteTick;
    /** The seven-second tick `Timer2`: very urgent tasks not yet seen, the task manager and the alert tune. */
    std::unique_ptr<SevenSecondTick> sevenSecondTick;
};

} // namespace shell
