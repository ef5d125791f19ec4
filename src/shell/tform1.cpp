#include "shell/tform1.h"

#include "app/displaylayout.h"

#include "admin/settingsscreen.h"
#include "admin/systemadminscreen.h"
#include "admin/mailinglist.h"
#include "admin/smsexport.h"
#include "amendments/amendmentscreens.h"
#include "app/login.h"
#include "app/changepassscreen.h"
#include "app/loginpanel.h"
#include "app/logoff.h"
#include "app/programupdate.h"
#include "app/securityscreen.h"
#include "claims/claimdetails.h"
#include "claims/claimscreens.h"
#include "claims/claimstab.h"
#include "claims/repatclaimpanel.h"
#include "claims/repattrippanel.h"
#include "diary/diaryscreen.h"
#include "amendments/branchnewscreen.h"
#include "amendments/changereview.h"
#include "fleet/fleetscreens.h"
#include "fleet/generatorscreen.h"
#include "fleet/incidentscreen.h"
#include "fleet/keyscreen.h"
#include "fleet/kmcheckscreen.h"
#include "fleet/vehiclebookingscreen.h"
#include "fleet/driverscreen.h"
#include "fleet/loweringdevices.h"
#include "fleet/carwash.h"
#include "fleet/consumables.h"
#include "fleet/vehiclescreen.h"
#include "stock/stockscreens.h"
#include "stock/stocktakescreen.h"
#include "funerals/arrangementsscreen.h"
#include "memberdocs/imagestab.h"
#include "memberdocs/imageviewerpanel.h"
#include "memberdocs/memberdocscreens.h"
#include "memberdocs/orderimageviewer.h"
#include "memberdocs/cardprint.h"
#include "memberdocs/cardrequests.h"
#include "memberdocs/letterrun.h"
#include "memberdocs/postregister.h"
#include "memberdocs/repcardprint.h"
#include "memberdocs/tagprint.h"
#include "memberdocs/voicetab.h"
#include "members/alertspanel.h"
#include "members/cancellationimport.h"
#include "members/documentrequests.h"
#include "members/memberscreen.h"
#include "members/offlinelists.h"
#include "members/memberreport.h"
#include "members/renumber.h"
#include "members/renumberpanel.h"
#include "members/telesalesscreen.h"
#include "office/complaintscreen.h"
#include "office/contactbookscreen.h"
#include "office/contractscreen.h"
#include "office/cvregisterscreen.h"
#include "office/documentrequestscreen.h"
#include "office/helpindex.h"
#include "office/helpmenu.h"
#include "office/trainingmanuals.h"
#include "office/trainingscreen.h"
#include "office/instructscreen.h"
#include "office/opscreen.h"
#include "platform/soundrecorder.h"
#include "platform/tunedevice.h"
#include "print/printers.h"
#include "print/printqueues.h"
#include "receipts/paymentimportscreen.h"
#include "receipts/bankingscreen.h"
#include "receipts/receiptscreen.h"
#include "receipts/receiptscreens.h"
#include "reports/reportscreen.h"
#include "shell/menubar.h"
#include "shell/navigation.h"
#include "shell/pleasewait.h"
#include "shell/taskreminders.h"
#include "shell/taskreminderspanel.h"
#include "shell/toplevelpanels.h"
#include "shell/sevensecondtick.h"
#include "shell/twominutetick.h"
#include "shell/welcomepanel.h"
#include "signing/launchers.h"
#include "tasks/taskimages.h"
#include "tasks/taskmanagerscreen.h"
#include "tombstones/bodyregisterscreen.h"
#include "tombstones/catalogue.h"
#include "tombstones/coffininspection.h"
#include "tombstones/funeralreceipts.h"
#include "tombstones/gazeboinspection.h"
#include "tombstones/mortuarylog.h"
#include "tombstones/tombstonescreen.h"
#include "ui/scrollingtext.h"

namespace shell {

TForm1::TForm1(Services services)
    : ui::Form(services.desktop, QStringLiteral("Form1"))
    , m_services(services)
    , m_ownRecorder(std::make_unique<platform::QtSoundRecorder>())
    , m_recorder(m_ownRecorder.get())
    , m_ownTuneDevice(std::make_unique<platform::QtTuneDevice>())
    , m_tuneDevice(m_ownTuneDevice.get())
{
    reserveNames(6000); // the screens below name about 5,500 controls
    // A refused counter transaction waits on the desktop's clock before it runs again.
    m_db.setPause([this](int ms) { desktop().pause(ms); });
    showStatementWaitsHere();
    printQueues = std::make_unique<print::CupsQueues>();
    printers = std::make_unique<print::Printers>(*printQueues);
    Login = std::make_unique<app::LoginPanel>(*this);
    logon = std::make_unique<app::Login>(*this);
    Welcome = std::make_unique<WelcomePanel>(*this);
    PleaseWait = std::make_unique<PleaseWaitPanel>(*this);
    Members = std::make_unique<members::MemberScreen>(*this);
    Receipts = std::make_unique<receipts::ReceiptScreen>(*this);
    Claims = std::make_unique<claims::ClaimDetails>(*this);
    Images = std::make_unique<memberdocs::ImagesTab>(*this);
    Voice = std::make_unique<memberdocs::VoiceTab>(*this);
    OrderImage = std::make_unique<memberdocs::OrderImageViewer>(*this);
    Arrange = std::make_unique<funerals::ArrangementsScreen>(*this);
    Tombstones = std::make_unique<tombstones::TombstoneScreen>(*this);
    Bodies = std::make_unique<tombstones::BodyRegisterScreen>(*this);
    // One after another as they were always made: their controls' names and Tab order follow.
    amendmentScreens = std::make_unique<amendments::AmendmentScreens>(*this);
    memberDocScreens = std::make_unique<memberdocs::MemberDocScreens>(*this);
    claimScreens = std::make_unique<claims::ClaimScreens>(*this);
    fleetScreens = std::make_unique<fleet::FleetScreens>(*this);
    stockScreens = std::make_unique<stock::StockScreens>(*this);
    Report = std::make_unique<reports::ReportScreen>(*this);
    DocRequestList = std::make_unique<office::DocumentRequestScreen>(*this);
    ImageViewer = std::make_unique<memberdocs::ImageViewerPanel>(*this);
    RenumberBox = std::make_unique<members::RenumberPanel>(*this);
    ReminderBox = std::make_unique<TaskRemindersPanel>(*this);
    Vehicles = std::make_unique<fleet::VehicleScreen>(*this);
    Tasks = std::make_unique<tasks::TaskManagerScreen>(*this);
    TaskImages = std::make_unique<tasks::TaskImagesPanel>(*this);
    Diary = std::make_unique<diary::DiaryScreen>(*this);
    Repat = std::make_unique<claims::RepatClaimPanel>(*this);
    Trips = std::make_unique<claims::RepatTrips>(*this);
    Menu = std::make_unique<MenuBar>(*this);
    ClaimsList = std::make_unique<claims::ClaimsTab>(*this);
    receiptScreens = std::make_unique<receipts::ReceiptScreens>(*this);
    PaymentImport = std::make_unique<receipts::PaymentImportScreen>(*this);
    Bankings = std::make_unique<receipts::BankingScreen>(*this);
    Telesales = std::make_unique<members::TelesalesScreen>(*this);
    Alerts = std::make_unique<members::AlertsPanel>(*this);
    CancelFile = std::make_unique<members::CancellationImport>(*this);
    OfflineLists = std::make_unique<members::OfflineLists>(*this);
    DocRequests = std::make_unique<members::DocumentRequests>(*this);
    Menu->item("DocumentRequests1").onClick = [this] { DocRequestList->DocumentRequests1Click(); };
    CardRequests = std::make_unique<memberdocs::CardRequests>(*this);
    Post = std::make_unique<memberdocs::PostRegister>(*this);
    Letters = std::make_unique<memberdocs::LetterRun>(*this);
    CardPrinter = std::make_unique<memberdocs::CardPrintScreen>(*this);
    RepCards = std::make_unique<memberdocs::RepCardScreen>(*this);
    BodyTags = std::make_unique<memberdocs::TagPrintScreen>(*this);
    MemberReport = std::make_unique<members::MemberReport>(*this);
    Renumber = std::make_unique<members::Renumbering>(*this);
    BranchNewOpen = std::make_unique<amendments::BranchNewOpener>(*this);
    PolicyChanges = std::make_unique<amendments::ChangeReview>(*this);
    Settings = std::make_unique<admin::SettingsScreen>(*this);
    SystemAdmin = std::make_unique<admin::SystemAdminScreen>(*this);
    SmsExport = std::make_unique<admin::SmsExportScreen>(*this);
    MailingList = std::make_unique<admin::MailingListScreen>(*this);
    Menu->item("SMS1").onClick = [this] { SmsExport->SMS1Click(); };
    Menu->item("MailingList1").onClick = [this] { MailingList->MailingList1Click(); };
    navigation = std::make_unique<Navigation>(*this);
    navigation->bind(*Welcome, *Menu);
    Menu->item("Additionals1").onClick = [this] { Members->Additionals.Additionals1Click(); };
    Menu->item("Add1").onClick = [this] { Members->NewMember.MemAddClick(); };
    Menu->item("Vehicles1").onClick = [this] { Vehicles->Vehicles1Click(); };
    Menu->item("Arrangements1").onClick = [this] { Arrange->Arrangements1Click(); };
    Menu->item("RecordAudio1").onClick = [this] { memberDocScreens->Panel92.RecordAudio1Click(); };
    Menu->item("ClaimNotification1").onClick = [this] { claimScreens->ClaimNot.ClaimNotification1Click(); };
    FunReceipts = std::make_unique<tombstones::FuneralReceiptsScreen>(*this);
    Menu->item("PrintReceipt1").onClick = [this] { FunReceipts->PrintReceipt1Click(); };
    CoffinInsp = std::make_unique<tombstones::CoffinInspectionScreen>(*this);
    GazeboInsp = std::make_unique<tombstones::GazeboInspectionScreen>(*this);
    MortTemp = std::make_unique<tombstones::MortuaryLogScreen>(*this);
    Menu->item("Branch1").onClick = [this] { fleetScreens->branchinsp.BranchInspection1Click(); };
    Menu->item("Coffin1").onClick = [this] { CoffinInsp->Coffin1Click(); };
    Menu->item("Gazebo1").onClick = [this] { GazeboInsp->Gazebo1Click(); };
    Menu->item("LoweringMachines1").onClick = [this] { fleetScreens->lowerinsp.LoweringMachines1Click(); };
    Menu->item("Vehicle1").onClick = [this] { fleetScreens->vehinsp.InspectVehicle1Click(); };
    Menu->item("MortuaryTemp1").onClick = [this] { MortTemp->MortuaryTemp1Click(); };
    Catalogue = std::make_unique<tombstones::CatalogueScreen>(*this);
    Menu->item("CoffinCatalogue1").onClick = [this] { Catalogue->CoffinCatalogue1Click(); };
    Ops = std::make_unique<office::OpScreen>(*this);
    Instructions = std::make_unique<office::InstructScreen>(*this);
    Contracts = std::make_unique<office::ContractScreen>(*this);
    Menu->item("ReadOP1").onClick = [this] { Ops->ReadOP1Click(); };
    Menu->item("ReadInstruction1").onClick = [this] { Instructions->ReadInstruction1Click(); };
    Menu->item("ReadMyContract1").onClick = [this] { Contracts->ReadMyContract1Click(); };
    ContactBook = std::make_unique<office::ContactBookScreen>(*this);
    Menu->item("MyContacts1").onClick = [this] { ContactBook->MyContacts1Click(); };
    Menu->item("Diary1").onClick = [this] { Diary->Diary1Click(); };
    Help = std::make_unique<office::HelpMenu>(*this);
    HelpIndex = std::make_unique<office::HelpIndexScreen>(*this);
    TrainingManuals = std::make_unique<office::TrainingManualScreen>(*this);
    Menu->item("raningManual1").onClick = [this] { TrainingManuals->raningManual1Click(); };
    Complaints = std::make_unique<office::ComplaintScreen>(*this);
    CvRegister = std::make_unique<office::CvRegisterScreen>(*this);
    Generators = std::make_unique<fleet::GeneratorScreen>(*this);
    Incidents = std::make_unique<fleet::IncidentScreen>(*this);
    KeyRegister = std::make_unique<fleet::KeyRegisterScreen>(*this);
    Menu->item("Keys1").onClick = [this] { KeyRegister->Keys1Click(); };
    Menu->item("Complaints1").onClick = [this] { Complaints->Complaints1Click(); };
    Menu->item("CVRegister1").onClick = [this] { CvRegister->CVRegister1Click(); };
    StaffTraining = std::make_unique<office::TrainingScreen>(*this);
    Menu->item("raining1").onClick = [this] { StaffTraining->raining1Click(); };
    Menu->item("Messages2").onClick = [this] { Generators->Messages2Click(); };
    Menu->item("IncidentReport1").onClick = [this] { Incidents->IncidentReport1Click(); };
    KmCheck = std::make_unique<fleet::KmCheckScreen>(*this);
    VehBookings = std::make_unique<fleet::VehicleBookingScreen>(*this);
    Menu->item("VehicleBooking1").onClick = [this] { VehBookings->VehicleBooking1Click(); };
    Menu->item("VehicleKm1").onClick = [this] { KmCheck->VehicleKm1Click(); };
    Drivers = std::make_unique<fleet::DriverScreen>(*this);
    Menu->item("Drivers1").onClick = [this] { Drivers->Drivers1Click(); };
    auto& lowerDevices = make<fleet::LoweringDeviceScreen>(*this, QStringLiteral("Lower"));
    Menu->item("LoweringDevices1").onClick = [&lowerDevices] { lowerDevices.LoweringDevices1Click(); };
    CarWash = std::make_unique<fleet::CarWashScreen>(*this);
    Menu->item("WashVehicle1").onClick = [this] { CarWash->Wash1Click(); };
    Consumables = std::make_unique<fleet::ConsumablesPanel>(*this, *Vehicles);
    Menu->item("StockTransfer1").onClick = [this] { stockScreens->stocktrans.StockTransfer1Click(); };
    Stocktake = std::make_unique<stock::StocktakePage>(*this);
    Stocktake2 = std::make_unique<stock::UnitStocktakePage>(*this);
    Menu->item("Stocktake1").onClick = [this] { Stocktake->Stocktake1Click(); };
    Menu->item("StocktakeDemo1").onClick = [this] { Stocktake->StocktakeDemo1Click(); };
    Menu->item("Stoctake21").onClick = [this] { Stocktake2->Stoctake21Click(); };
    Menu->item("ripAuth1").onClick = [this] { fleetScreens->tripauth.ripAuth1Click(); };
    Security = std::make_unique<app::SecurityScreen>(*this);
    ChangePass = std::make_unique<app::ChangePassScreen>(*this);
    update = std::make_unique<app::ProgramUpdate>(*this);
    logoff = std::make_unique<app::LogOff>(*this, *update);
    Launchers = std::make_unique<signing::Launchers>(*this);
    // Last, after every screen class: the remaining top-level panels, and
    // every top-level panel's design place and start visibility.
    toplevel::createAndPlace(*this);
    navigation->addWaysBack();
    app::displaylayout::makeFrames(*this);
    ALScrollingText1 = std::make_unique<ui::ScrollingText>(*this, QStringLiteral("ALScrollingText1"));
    reminders = std::make_unique<TaskReminders>(*this);
    twoMinuteTick = std::make_unique<TwoMinuteTick>(*this);
    sevenSecondTick = std::make_unique<SevenSecondTick>(*this);
    // Typing runs no handler that resets the idle counter: the dispatcher
    // tells of it (and of input kept during a tick) here.
    desktop().dispatcher().setActivityHook([this] { login.Nowlogged = 0; });
}

void TForm1::showStatementWaitsHere()
{
    m_waitSign.reset();
    m_waitSign.emplace([this](bool waiting) { statementWaits(waiting); });
}

void TForm1::statementWaits(bool waiting)
{
    if (!waiting) {
        if (m_waitShown)
            setCursor(m_cursorBeforeWait);
        m_waitShown = false;
        return;
    }
    if (!m_waitShown) {
        m_cursorBeforeWait = cursor();
        m_waitShown = true;
        setCursor(ui::Cursor::HourGlass);
    }
    // Only within an action: the ticks that fall due wait for its end and
    // no input is taken meanwhile, so nothing else reaches the connection.
    if (desktop().dispatcher().busy())
        desktop().processMessages();
}

TForm1::~TForm1()
{
    desktop().dispatcher().setActivityHook({});
}

QString TForm1::loginName() const
{
    return login.loginCode.isEmpty() ? Login->UsersName1.text() : login.loginCode;
}

} // namespace shell
