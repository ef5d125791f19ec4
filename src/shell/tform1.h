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
    /** The FTP account of this login (host of the login, the edition's FTP user), set by login. */
    platform::FtpAccount ftp;

    /** The workstation's print queues (CUPS), and the program's printers over them. */
    std::unique_ptr<print::PrintQueues> printQueues;
    std::unique_ptr<print::Printers> printers;

    // The screens, made and owned by the composition root (program::MainWindow,
    // in the order of its constructor); null in a     // The screens still reached through the window, made and owned by the
    // composition root (program::MainWindow); null in a window made without them.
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
    /** The image viewer `Panel36` of the order screens. */
    memberdocs::OrderImageViewer* OrderImage = nullptr;
    /** The funeral arrangements list and wizard `ViewArrange`. */
    funerals::ArrangementsScreen* Arrange = nullptr;
    /** The branch application, the change request and the amendment screen. */
    amendments::AmendmentScreens* amendmentScreens = nullptr;
    /** The recording panel and the post lookup box. */
    memberdocs::MemberDocScreens* memberDocScreens = nullptr;
    /** The claim notification form, its list and the claim overview. */
    claims::ClaimScreens* claimScreens = nullptr;
    /** The stock, asset, order, cash sale and transfer screens. */
    stock::StockScreens* stockScreens = nullptr;
    /** The report screen `Report`. */
    reports::ReportScreen* Report = nullptr;
    /** The renumbering panel `f9nr`. */
    members::RenumberPanel* RenumberBox = nullptr;
    /** The box `Panel211` ("My Task Reminders"). */
    TaskRemindersPanel* ReminderBox = nullptr;
    /** The vehicle register `Vehicle` (Funerals > "Vehicles"), its record and the vehicle images. */
    fleet::VehicleScreen* Vehicles = nullptr;
    /** The task manager `taskman`: the task lists, the new task form and the task editor. */
    tasks::TaskManagerScreen* Tasks = nullptr;
    /** The repatriation claim panel `RepatClaimPan` on the member screen ("New Claim" of the Claims tab). */
    claims::RepatClaimPanel* Repat = nullptr;
    /** The main menu `MainMenu1`, attached by login. */
    MenuBar* Menu = nullptr;
    /** The tele-sales call sheet `Telesales` (Members > "Tele-Sales"), made after the menu. */
    members::TelesalesScreen* Telesales = nullptr;
    /** The Settings screen `PanSett`: policy settings, printer settings and the receipt utilities, made after the menu. */
    admin::SettingsScreen* Settings = nullptr;
    /** The launchers of the Welcome panel and the menu. */
    Navigation* navigation = nullptr;
    /** The program update: Settings > "Check for Updates" and its panels `Panel2` and `UpdateProg`. */
    app::ProgramUpdate* update = nullptr;
    /** The signature window, made after this window (it joins through TForm3::attach). */
    signing::TForm3* Form3 = nullptr;
    /** The task marquee at the window's foot, made after the panels so that it lies over their lower edge. */
    ui::ScrollingText* ALScrollingText1 = nullptr;
};

} // namespace shell
