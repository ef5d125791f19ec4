/*
 * Builds the program's window: the constructor makes the screens, hands earlier ones to the later
 * ones that work with them, and ties menu items to their click handlers. Once the screens stand,
 * it places the panels, brings the login to the front and adds the reminders, the ticks and the
 * hooks. The application screen and the signature window come from outside and are joined
 * afterwards through useAppScreen() and joinSignatureWindow(), which use what the constructor
 * made. The destructor takes the owned objects down in reverse order.
 */
#include "program/mainwindow.h"

#include "app/appscreen.h"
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
#include "receipts/documentrequests.h"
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
#include "receipts/paymentimportscreen.h"
#include "receipts/bankingscreen.h"
#include "receipts/doubtwatch.h"
#include "receipts/receiptscreen.h"
#include "receipts/receiptscreens.h"
#include "receipts/slipnotes.h"
#include "reports/reportscreen.h"
#include "program/menuitems.h"
#include "program/navigation.h"
#include "shell/pleasewait.h"
#include "program/taskreminders.h"
#include "shell/taskreminderspanel.h"
#include "shell/toplevelpanels.h"
#include "program/sevensecondtick.h"
#include "program/twominutetick.h"
#include "shell/welcomepanel.h"
#include "signing/launchers.h"
#include "signing/tform3.h"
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

namespace program {

// The order of these lines matters. Many arguments are dereferenced on the spot, such as *Members
// or stockScreens->OrderPan, so a screen must stay below those it is given; moved above them, it
// would go through a pointer not yet set.
MainWindow::MainWindow(shell::Services services)
    : shell::TForm1(services)
{
    Login = own<app::LoginPanel>(*this);
    // Three names differ by little: Login is the panel, logon the object that works with it, and
    // login, used in the activity hook at the end, is another thing again.
    logon = own<app::Login>(*this, *Login);
    Welcome = own<shell::WelcomePanel>(*this);
    PleaseWait = own<shell::PleaseWaitPanel>(*this);
    Members = own<members::MemberScreen>(*this);
    // One watch is shared by the receipt, amendment, stock, payment import, document and card
    // request, new-branch and funeral receipt objects, so it is made before them and has to
    // outlive them.
    doubtWatch = own<receipts::DoubtWatch>(*this);
    Receipts = own<receipts::ReceiptScreen>(*this, *Members, *doubtWatch);
    Claims = own<claims::ClaimDetails>(*this, *Members);
    Images = own<memberdocs::ImagesTab>(*this, *Members);
    Voice = own<memberdocs::VoiceTab>(*this, *Members, *Images);
    OrderImage = own<memberdocs::OrderImageViewer>(*this);
    // Label46 belongs to the member screen and is handed to several screens below as well, among
    // them the fleet, stock, task and complaint ones, so they all work with the same label.
    Arrange = own<funerals::ArrangementsScreen>(*this, Members->Label46);
    // The tombstone screen gets a callback in place of the arrangements screen itself. The
    // callback looks Arrange up when it runs, so it needs this window alive at that time.
    Tombstones = own<tombstones::TombstoneScreen>(
        *this, [this](const QString& deceasedId) { Arrange->openArrangementOfDeceased(deceasedId); });
    Bodies = own<tombstones::BodyRegisterScreen>(*this, *Members, *Arrange);
    // One after another as they were always made: their controls' names and Tab order follow.
    amendmentScreens = own<amendments::AmendmentScreens>(*this, *Members, *doubtWatch);
    memberDocScreens = own<memberdocs::MemberDocScreens>(*this, *Voice);
    // Takes the same kind of callback as the tombstone screen, so both open an arrangement by the
    // same route.
    claimScreens = own<claims::ClaimScreens>(
        *this, *Members, [this](const QString& deceasedId) { Arrange->openArrangementOfDeceased(deceasedId); });
    fleetScreens = own<fleet::FleetScreens>(*this, Members->Label46);
    stockScreens = own<stock::StockScreens>(*this, Members->Label46, *OrderImage, *doubtWatch);
    Report = own<reports::ReportScreen>(*this);
    DocRequestList = own<office::DocumentRequestScreen>(*this);
    ImageViewer = own<memberdocs::ImageViewerPanel>(*this);
    RenumberBox = own<members::RenumberPanel>(*this);
    ReminderBox = own<shell::TaskRemindersPanel>(*this);
    // Has to follow the stock screens, whose OrderPan it is given.
    Vehicles = own<fleet::VehicleScreen>(*this, stockScreens->OrderPan);
    // Borrows ClaimOver from the claim screens, as the claims list does further down.
    Tasks = own<tasks::TaskManagerScreen>(*this, Members->Label46, claimScreens->ClaimOver);
    TaskImages = own<tasks::TaskImagesPanel>(*this, *Tasks);
    // Shares the editor of the task manager, so it cannot be made before Tasks.
    Diary = own<diary::DiaryScreen>(*this, Tasks->editor);
    // Button59 sits on the vehicle screen but is handed to this panel; the trips on the next line
    // need both the vehicles and this panel.
    Repat = own<claims::RepatClaimPanel>(*this, *Members, Vehicles->Button59);
    Trips = own<claims::RepatTrips>(*this, *Vehicles, *Repat);
    // Made before the first Menu->item() call below, since each of those goes through this
    // pointer.
    Menu = own<shell::MenuBar>(*this, MenuItems());
    ClaimsList = own<claims::ClaimsTab>(*this, *Members, *Claims, *Repat, claimScreens->ClaimOver);
    receiptScreens = own<receipts::ReceiptScreens>(*this, *Members, *Receipts, *doubtWatch);
    PaymentImport = own<receipts::PaymentImportScreen>(*this, *Members, *doubtWatch);
    Bankings = own<receipts::BankingScreen>(*this);
    Telesales = own<members::TelesalesScreen>(*this);
    Alerts = own<members::AlertsPanel>(*this, *Members);
    CancelFile = own<members::CancellationImport>(*this, *Members);
    OfflineLists = own<members::OfflineLists>(*this);
    // RichEdit1 of the receipt screen is also passed to the card requests and the funeral
    // receipts. The three work on one shared control, so a change to how one of them uses it can
    // show in the others.
    DocRequests = own<receipts::DocumentRequests>(*this, *Members, Receipts->RichEdit1, *doubtWatch);
    // The handlers capture this and read the screen's pointer at the click, not now. The string is
    // the key the item is found by, so it has to be spelled exactly as the menu has it, odd names
    // included.
    Menu->item("DocumentRequests1").onClick = [this] { DocRequestList->DocumentRequests1Click(); };
    CardRequests = own<memberdocs::CardRequests>(*this, *Members, Receipts->RichEdit1, *doubtWatch);
    // Uses the postlook panel, which is made along with the member document screens.
    Post = own<memberdocs::PostRegister>(*this, *Members, memberDocScreens->postlook);
    Letters = own<memberdocs::LetterRun>(*this, *Members);
    CardPrinter = own<memberdocs::CardPrintScreen>(*this, Members->Label46);
    RepCards = own<memberdocs::RepCardScreen>(*this, Members->Label46);
    BodyTags = own<memberdocs::TagPrintScreen>(*this);
    MemberReport = own<members::MemberReport>(*this, *Members);
    // Works on the RenumberBox panel made further up.
    Renumber = own<members::Renumbering>(*this, *RenumberBox);
    // Needs the telesales screen besides the amendment screens, so it cannot move up to where
    // those are made.
    BranchNewOpen = own<amendments::BranchNewOpener>(*this, *amendmentScreens, *Members, *Telesales, *doubtWatch);
    PolicyChanges = own<amendments::ChangeReview>(*this, *Members);
    Settings = own<admin::SettingsScreen>(*this);
    // Here the value of Settings itself is copied into the callback, so Settings must be set
    // before this line; the menu handlers, by contrast, look their pointer up later. ActiveFrom
    // and ActiveTo are the report screen's own controls, shared with this screen.
    SystemAdmin = own<admin::SystemAdminScreen>(
        *this, [settings = Settings] { settings->resetReceiptUtils(); }, Report->ActiveFrom, Report->ActiveTo);
    SmsExport = own<admin::SmsExportScreen>(*this);
    MailingList = own<admin::MailingListScreen>(*this);
    Menu->item("SMS1").onClick = [this] { SmsExport->SMS1Click(); };
    Menu->item("MailingList1").onClick = [this] { MailingList->MailingList1Click(); };
    m_navigation = own<WindowNavigation>(*this);
    // Both names stand for one object: m_navigation has the concrete type that bind() and
    // addWaysBack() are called on here.
    navigation = m_navigation;
    // Needs the welcome panel and the menu, both made above.
    m_navigation->bind(*Welcome, *Menu);
    Menu->item("Additionals1").onClick = [this] { Members->Additionals.Additionals1Click(); };
    Menu->item("Add1").onClick = [this] { Members->NewMember.MemAddClick(); };
    Menu->item("Vehicles1").onClick = [this] { Vehicles->Vehicles1Click(); };
    Menu->item("Arrangements1").onClick = [this] { Arrange->Arrangements1Click(); };
    // Reaches through the group object, because Panel92 is held by memberDocScreens and has no
    // pointer of its own here.
    Menu->item("RecordAudio1").onClick = [this] { memberDocScreens->Panel92.RecordAudio1Click(); };
    Menu->item("ClaimNotification1").onClick = [this] { claimScreens->ClaimNot.ClaimNotification1Click(); };
    FunReceipts = own<tombstones::FuneralReceiptsScreen>(*this, Receipts->RichEdit1, Members->Label46, *doubtWatch);
    Menu->item("PrintReceipt1").onClick = [this] { FunReceipts->PrintReceipt1Click(); };
    CoffinInsp = own<tombstones::CoffinInspectionScreen>(*this);
    GazeboInsp = own<tombstones::GazeboInspectionScreen>(*this, Members->Label46);
    MortTemp = own<tombstones::MortuaryLogScreen>(*this);
    // The branch, lowering machine and vehicle inspections live in fleetScreens, while coffin,
    // gazebo and mortuary have objects of their own; the menu entries are tied together here all
    // the same.
    Menu->item("Branch1").onClick = [this] { fleetScreens->branchinsp.BranchInspection1Click(); };
    Menu->item("Coffin1").onClick = [this] { CoffinInsp->Coffin1Click(); };
    Menu->item("Gazebo1").onClick = [this] { GazeboInsp->Gazebo1Click(); };
    Menu->item("LoweringMachines1").onClick = [this] { fleetScreens->lowerinsp.LoweringMachines1Click(); };
    Menu->item("Vehicle1").onClick = [this] { fleetScreens->vehinsp.InspectVehicle1Click(); };
    Menu->item("MortuaryTemp1").onClick = [this] { MortTemp->MortuaryTemp1Click(); };
    Catalogue = own<tombstones::CatalogueScreen>(*this);
    Menu->item("CoffinCatalogue1").onClick = [this] { Catalogue->CoffinCatalogue1Click(); };
    Ops = own<office::OpScreen>(*this);
    Instructions = own<office::InstructScreen>(*this);
    Contracts = own<office::ContractScreen>(*this);
    Menu->item("ReadOP1").onClick = [this] { Ops->ReadOP1Click(); };
    Menu->item("ReadInstruction1").onClick = [this] { Instructions->ReadInstruction1Click(); };
    Menu->item("ReadMyContract1").onClick = [this] { Contracts->ReadMyContract1Click(); };
    ContactBook = own<office::ContactBookScreen>(*this);
    Menu->item("MyContacts1").onClick = [this] { ContactBook->MyContacts1Click(); };
    Menu->item("Diary1").onClick = [this] { Diary->Diary1Click(); };
    Help = own<office::HelpMenu>(*this);
    HelpIndex = own<office::HelpIndexScreen>(*this);
    TrainingManuals = own<office::TrainingManualScreen>(*this);
    Menu->item("raningManual1").onClick = [this] { TrainingManuals->raningManual1Click(); };
    Complaints = own<office::ComplaintScreen>(*this, Members->Label46);
    CvRegister = own<office::CvRegisterScreen>(*this);
    Generators = own<fleet::GeneratorScreen>(*this);
    Incidents = own<fleet::IncidentScreen>(*this);
    KeyRegister = own<fleet::KeyRegisterScreen>(*this);
    Menu->item("Keys1").onClick = [this] { KeyRegister->Keys1Click(); };
    Menu->item("Complaints1").onClick = [this] { Complaints->Complaints1Click(); };
    Menu->item("CVRegister1").onClick = [this] { CvRegister->CVRegister1Click(); };
    StaffTraining = own<office::TrainingScreen>(*this);
    Menu->item("raining1").onClick = [this] { StaffTraining->raining1Click(); };
    // Despite its name, this item leads to the generator screen.
    Menu->item("Messages2").onClick = [this] { Generators->Messages2Click(); };
    Menu->item("IncidentReport1").onClick = [this] { Incidents->IncidentReport1Click(); };
    KmCheck = own<fleet::KmCheckScreen>(*this);
    VehBookings = own<fleet::VehicleBookingScreen>(*this);
    Menu->item("VehicleBooking1").onClick = [this] { VehBookings->VehicleBooking1Click(); };
    Menu->item("VehicleKm1").onClick = [this] { KmCheck->VehicleKm1Click(); };
    Drivers = own<fleet::DriverScreen>(*this);
    Menu->item("Drivers1").onClick = [this] { Drivers->Drivers1Click(); };
    // No member keeps this screen. The handler captures the reference, which stands for the screen
    // and not for the local name, so it stays good after the constructor returns for as long as
    // the screen lives.
    auto& lowerDevices = make<fleet::LoweringDeviceScreen>(*this, QStringLiteral("Lower"));
    Menu->item("LoweringDevices1").onClick = [&lowerDevices] { lowerDevices.LoweringDevices1Click(); };
    CarWash = own<fleet::CarWashScreen>(*this);
    Menu->item("WashVehicle1").onClick = [this] { CarWash->Wash1Click(); };
    Consumables = own<fleet::ConsumablesPanel>(*this, *Vehicles);
    Menu->item("StockTransfer1").onClick = [this] { stockScreens->stocktrans.StockTransfer1Click(); };
    // Two separate pages: Stocktake answers two menu items, Stocktake2 only "Stoctake21".
    Stocktake = own<stock::StocktakePage>(*this);
    Stocktake2 = own<stock::UnitStocktakePage>(*this);
    Menu->item("Stocktake1").onClick = [this] { Stocktake->Stocktake1Click(); };
    Menu->item("StocktakeDemo1").onClick = [this] { Stocktake->StocktakeDemo1Click(); };
    Menu->item("Stoctake21").onClick = [this] { Stocktake2->Stoctake21Click(); };
    Menu->item("ripAuth1").onClick = [this] { fleetScreens->tripauth.ripAuth1Click(); };
    Security = own<app::SecurityScreen>(*this);
    ChangePass = own<app::ChangePassScreen>(*this, *Login, *logon);
    update = own<app::ProgramUpdate>(*this);
    // The images tab was made long before the updater existed, so it gets it through a setter; the
    // log-off below takes it in its constructor.
    Images->setProgramUpdate(*update);
    logoff = own<app::LogOff>(*this, *update);
    Launchers = own<signing::Launchers>(*this);
    // The post book and the PDF panel, which the enlarged layouts place but no screen fills.
    make<shell::ScreenPanel>(*this, QStringLiteral("postbook"));
    make<shell::ScreenPanel>(*this, QStringLiteral("PdfPan"));
    // Last, after every screen: every top-level panel's design place and
    // start visibility, with the login screen on top of those shown beneath it.
    shell::toplevel::place(*this);
    // Comes after place(), which sets the panels' places and visibility.
    Login->Login.bringToFront();
    m_navigation->addWaysBack();
    app::displaylayout::makeFrames(*this);
    // Made after place() and makeFrames() have run, so neither of these passes deals with it.
    ALScrollingText1 = own<ui::ScrollingText>(*this, QStringLiteral("ALScrollingText1"));
    // The reminders and both ticks are given the whole window, and by now every screen above is
    // set.
    reminders = own<TaskReminders>(*this);
    twoMinuteTick = own<TwoMinuteTick>(*this);
    sevenSecondTick = own<SevenSecondTick>(*this);
    // Typing runs no handler that resets the idle counter: the dispatcher
    // tells of it (and of input kept during a tick) here.
    desktop().dispatcher().setActivityHook([this] { login.Nowlogged = 0; });
    // A receipt stored whose slip never printed (the program ended while it
    // waited) is named at the next log-on at this desk.
    logon->loggedOn = [this] { receipts::TellSlipsNotPrinted(*this); };
}

// Call it after construction, as it goes through logon and BodyTags. Only the address of the
// screen is kept, so the caller owns it and must keep it alive for as long as this window may use
// it.
void MainWindow::useAppScreen(app::TAppScreen& screen)
{
    appScreen = &screen;
    logon->useAppScreen(screen);
    BodyTags->useAppScreen(screen);
}

// Lends the signature window the launchers and seven screens or panels that it works with. They
// still belong to this window, so the signature window must not use them once this one is gone.
// The list is matched by position, so its order has to follow the type that attach() takes.
void MainWindow::joinSignatureWindow(signing::TForm3& window)
{
    window.attach(*this, *Launchers,
                  {*Members, *Receipts, amendmentScreens->Panel123, amendmentScreens->BranchNew, claimScreens->ClaimNot,
                   claimScreens->ClaimOver, *Claims});
}

// Emptied by hand because the language does not promise in which order a vector destroys its
// elements. Doing it in the destructor's body also means that the screens go while the window's
// own members and its TForm1 base still exist.
MainWindow::~MainWindow()
{
    // The last made first: a screen may hold on to one made before it.
    while (!m_owned.empty())
        m_owned.pop_back();
}

} // namespace program
