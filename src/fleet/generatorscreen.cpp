#include "fleet/generatorscreen.h"

#include "app/rights.h"
#include "data/querycolumn.h"
#include "data/data.h"
#include "platform/clock.h"
#include "fleet/gridlist.h"
#include "platform/editionsettings.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace fleet {

namespace {

/** Right 101 "Generator". */
constexpr int GeneratorRight = 101;

} // namespace

const QStringList GeneratorScreen::Headings = {QStringLiteral("ID"), QStringLiteral("Asset"), QStringLiteral("Branch"),
                                               QStringLiteral("Branch Fuel"), QStringLiteral("Run Time")};

const QStringList GeneratorScreen::ServiceHeadings = {QStringLiteral("id"), QStringLiteral("Date"),
                                                      QStringLiteral("Who"), QStringLiteral("Return"),
                                                      QStringLiteral("What")};

const QStringList GeneratorScreen::PartHeadings = {QStringLiteral("Part"), QStringLiteral("Amount")};

const QStringList GeneratorScreen::SafetyLines = {
    QStringLiteral("Before generator is started"),
    QStringLiteral("1.Check the fuel level before starting the generator."),
    QStringLiteral("2.Check the oil level before starting the generator."),
    QStringLiteral("3.Make sure the fuel line tap is open."),
    QStringLiteral("4.Pull choke out."),
    QStringLiteral("5.Make sure that the engine switch on the Generator is in the \u201cON\u201d position."),
    QStringLiteral("6.Make sure that the electricity breaker on the Generator is in the \u201cOFF\u201d position."),
    QStringLiteral("7.Start the Generator."),
    QStringLiteral("8.Push the choke lever back."),
    QStringLiteral("9.Switch all the switches off on the DV Board one by one, make sure you switch off the main and "
                   "earth switch last, "),
    QStringLiteral("after all of the other switches have been switched off."),
    QStringLiteral("10.Make sure that the mains breaker on the wall is switched to \u201cGenerator\u201d."),
    QStringLiteral("11.Insert electricity point into the generator."),
    QStringLiteral("12.Put the generator breaker \u201cON\u201d."),
    QStringLiteral("13.Switch the main and earth switch on and only then the switches that are needed may be switched on."),
    QStringLiteral("14.Check every 40 \u2013 50 minutes that the fuel level on the Generator to make sure that the "
                   "Generator does not run out of petrol. "),
    QStringLiteral("Otherwise this procedure must be repeated."),
    QStringLiteral("After use \u2013 Switching off"),
    QStringLiteral("1.When the power returns put all the switches on the DV Board off one by one, remember to switch "
                   "the main and earth switch off last."),
    QStringLiteral("2.Switch the Generator Breaker off and remove the electricity point from the Generator."),
    QStringLiteral("3.Close the fuel line tap and wait for the Generator to switch off by itself when it runs out of "
                   "fuel."),
    QStringLiteral("4.Turn the mains breaker on the wall from \u201cGENERATOR\u201d to \u201cON\u201d position."),
    QStringLiteral("5.Switch the main and earth switches to the on position and the only switch all the other "
                   "switched on one by one."),
    QStringLiteral("6.Wait for the generator to cool down before storing."),
    QStringLiteral("NOTE:"),
    QStringLiteral("The power must be stable for at least 15 minutes before steps to switch off the generator may "
                   "followed."),
    QStringLiteral("Estimated running time with 1l of fuel is between 45min to 60min"),
};

const QStringList GeneratorScreen::EventHeadings = {QStringLiteral("Time 1"), QStringLiteral("Time 2"),
                                                    QStringLiteral("User"),   QStringLiteral("What"),
                                                    QStringLiteral("M/L"),    QString()};

GeneratorScreen::GeneratorScreen(shell::TForm1& form)
    : m_form(form)
    , Generate(form, QStringLiteral("Generate"))
{
    using namespace ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;
    Generate.setCaptionApart(QStringLiteral("Generators"));
    heading(Heading, Generate.caption(), ScreenWidth);
    Button486.setCaption(QStringLiteral("Next Auth"));
    buttonRow({&Button486}, 16, 44, 90);
    ComboBox206.setBounds(122, 46, 160, RowHeight);
    Edit654.setBounds(290, 46, 120, RowHeight);

    sg27.setBounds(16, 80, 560, 360);
    listGrid(sg27, Headings, {-1, 130, 130, 130, 130});
    overlayBoxes({{&Panel117, "Generator Details"},
                  {&Panel154, "Generator Safety Checks "},
                  {&Panel156, "Services and Repairs"},
                  {&Panel119, "Fuel Movement"}});
    Panel118.hide();
    Panel130.hide();
    Panel155.hide();
    layOutDetails();
    layOutRunPanel();
    layOutFuelPanel();
    layOutSafetyPanels();
    layOutServicePanels();
    closeAtFoot(Button272, ScreenWidth, ScreenHeight);

    Button272.onClick = [this] { Button272Click(); };
    Button283.onClick = [this] { Button283Click(); };
    Button285.onClick = [this] { Button285Click(); };
    Button287.onClick = [this] { Button287Click(); };
    Button319.onClick = [this] { Button319Click(); };
    Button284.onClick = [this] { Button284Click(); };
    Button286.onClick = [this] { Button286Click(); };
    Button288.onClick = [this] { Button288Click(); };
    Button289.onClick = [this] { Button289Click(); };
    Button527.onClick = [this] { Button527Click(); };
    Button290.onClick = [this] { Button290Click(); };
    Button486.onClick = [this] { Button486Click(); };
    Button112.onClick = [this] { Button112Click(); };
    Button320.onClick = [this] { Button320Click(); };
    Button321.onClick = [this] { Button321Click(); };
    Button322.onClick = [this] { Button322Click(); };
    Button487.onClick = [this] { Button487Click(); };
    Button488.onClick = [this] { Button488Click(); };
    CheckBox500.onClick = [this] { CheckBox500Click(); };
    CheckBox502.onClick = [this] { CheckBox502Click(); };
    CheckBox496.onClick = [this] { CheckBox496Click(); };
    CheckBox497.onClick = [this] { CheckBox497Click(); };
    sg27.onSelectCell = [this](int col, int row, bool&) { sg27SelectCell(col, row); };
    sg44.onSelectCell = [this](int col, int row, bool&) { sg44SelectCell(col, row); };
    Button323.onClick = [this] { Button323Click(); };
    Button324.onClick = [this] { Button324Click(); };
    Button485.onClick = [this] { Button485Click(); };
    Button325.onClick = [this] { Button325Click(); };
    CheckBox498.onClick = [this] { CheckBox498Click(); };
    CheckBox499.onClick = [this] { CheckBox499Click(); };
    Button489.onClick = [this] { Button489Click(); };
    RepairButton.onClick = [this] { Button489Click(); };
    Button495.onClick = [this] { Button495Click(); };
    Button496.onClick = [this] { Button496Click(); };
    Button492.onClick = [this] { Button492Click(); };
    Button493.onClick = [this] { Button493Click(); };
    Button491.onClick = [this] { Button491Click(); };
    Button494.onClick = [this] { Button494Click(); };
    sg51.onSelectCell = [this](int col, int row, bool&) { sg51SelectCell(col, row); };
    sg48.onSelectCell = [this](int col, int row, bool&) { sg48SelectCell(col, row); };
    dt112.onExit = [this] { dt112Exit(); };
    dt113.onExit = [this] { dt113Exit(); };
}

namespace {

/** Where the generator's panels lie: over the list, clear of the screen's Close. */
constexpr int BoxLeft = 16, BoxTop = 76, BoxWidth = 755, BoxHeight = 370;
/** Their Close, at the foot on the right. */
constexpr int BoxCloseLeft = BoxWidth - 90, BoxCloseTop = BoxHeight - 34;

void placeBox(ui::Panel& box, ui::Label& title, const QString& text)
{
    box.setBounds(BoxLeft, BoxTop, BoxWidth, BoxHeight);
    ui::layout::titleBox(box, title, text, BoxWidth);
}

void placeClose(ui::Button& close)
{
    close.setCaption(QStringLiteral("Close"));
    close.setBounds(BoxCloseLeft, BoxCloseTop, 80, ui::layout::ButtonHeight);
}

/** A picker of the time of day. */
void timePicker(ui::DateTimePicker& t) { t.setMode(ui::DateTimePicker::Mode::Time); }

} // namespace

void GeneratorScreen::layOutDetails()
{
    using namespace ui::layout;
    placeBox(Panel117, Panel117Title, Panel117.caption());
    FuelAtBranchCaption.setCaption(QStringLiteral("Fuel At Branch : "));
    FuelAtBranchCaption.setBounds(10, 34, 110, RowHeight);
    Label1830.setBounds(124, 34, 80, RowHeight);
    RunTimeCaption.setCaption(QStringLiteral("Total Run Time :"));
    RunTimeCaption.setBounds(220, 34, 110, RowHeight);
    Label1833.setBounds(334, 34, 80, RowHeight);
    Label1831.setBounds(430, 34, 60, RowHeight);
    Label1831.hide();
    Label1825.setBounds(500, 34, 60, RowHeight);
    Label1825.hide();

    Label1834.setBounds(10, 60, 240, RowHeight);
    Label1835.setBounds(260, 60, 200, RowHeight);
    Label1940.setBounds(470, 60, 270, RowHeight);
    NextServiceCaption.setCaption(QStringLiteral("Next Service"));
    NextServiceCaption.setBounds(10, 88, 110, RowHeight);
    Edit329.setBounds(124, 88, 150, RowHeight);
    dt220.setBounds(280, 88, 110, RowHeight);
    Button112.setCaption(QStringLiteral("Update"));
    Button112.setBounds(396, 86, 90, ButtonHeight);
    sg44.setBounds(10, 116, 560, 200);
    listGrid(sg44, EventHeadings, {130, 130, 150, 80, 60, -1});
    Button285.setCaption(QStringLiteral("Run"));
    Button287.setCaption(QStringLiteral("Fuel"));
    Button489.setCaption(QStringLiteral("Service"));
    RepairButton.setCaption(QStringLiteral("Repair"));
    Button320.setCaption(QStringLiteral("Inspect"));
    int below = 116;
    for (ui::Button* b : {&Button285, &Button287, &Button489, &RepairButton, &Button320}) {
        b->setBounds(590, below, 150, ButtonHeight);
        below += ButtonHeight + Gap;
    }
    Button319.setCaption(QStringLiteral("I confirm this generator is running"));
    Button319.setBounds(10, BoxCloseTop, textWidth(Button319.caption()) + 20, ButtonHeight);
    // Shown by the generator's selection while its open run waits for a manager.
    Button319.hide();
    placeClose(Button283);
}

void GeneratorScreen::layOutRunPanel()
{
    using namespace ui::layout;
    placeBox(Panel118, Panel118Title, QStringLiteral("Run Generator"));
    RunGroup.setCaption(QStringLiteral("Generator run time"));
    RunGroup.setBounds(10, 32, 430, 250);
    StartCaption.setCaption(QStringLiteral("Start time"));
    EndCaption.setCaption(QStringLiteral("End time"));
    NotesCaption.setCaption(QStringLiteral("Notes"));
    Label2297.setCaption(QStringLiteral("Start Auth"));
    EndAuthCaption.setCaption(QStringLiteral("End Auth"));
    constexpr int CaptionLeft = 10, BoxLeftIn = 94, Row = RowHeight + 5;
    const std::pair<ui::Control*, ui::Control*> rows[] = {
        {&StartCaption, &dt112}, {&EndCaption, &dt114}, {&NotesCaption, &Edit507},
        {&Label2297, &Edit650}, {&EndAuthCaption, &Edit652}};
    int top = 24;
    for (const auto& [caption, box] : rows) {
        caption->setBounds(CaptionLeft, top, BoxLeftIn - CaptionLeft - 4, RowHeight);
        box->setBounds(BoxLeftIn, top, box == &Edit507 ? 320 : 150, RowHeight);
        top += Row;
    }
    dt112.setWidth(110);
    dt114.setWidth(110);
    timePicker(dt113);
    timePicker(dt116);
    dt113.setBounds(BoxLeftIn + 116, dt112.top(), 90, RowHeight);
    dt116.setBounds(BoxLeftIn + 116, dt114.top(), 90, RowHeight);
    Label1824.setBounds(CaptionLeft, top + 4, 410, RowHeight);
    Label1824.setFontColour(ui::colour::Red);
    Label1824.setBold(true);
    Button284.setCaption(QStringLiteral("Update"));
    Button284.setBounds(BoxLeftIn, top + 4 + RowHeight + Gap, 90, ButtonHeight);

    IrCaption.setCaption(QStringLiteral("Ir Nr"));
    IrCaption.setBounds(20, RunGroup.top() + RunGroup.height() + 10, 80, RowHeight);
    Edit653.setBounds(104, IrCaption.top(), 150, RowHeight);

    // The safety of the run beside its group.
    constexpr int SafetyLeft = 460, SafetyWidth = BoxWidth - SafetyLeft - 10;
    Button487.setCaption(QStringLiteral("Safety First"));
    Button487.setBounds(SafetyLeft, 38, 150, ButtonHeight);
    CheckBox496.setCaption(QStringLiteral("Safety procedures explained"));
    CheckBox496.setBounds(SafetyLeft, 80, SafetyWidth, RowHeight);
    Label2298.setBounds(SafetyLeft + 20, 102, SafetyWidth - 20, RowHeight);
    CheckBox497.setCaption(QStringLiteral("Closed by sm / pa"));
    CheckBox497.setBounds(SafetyLeft, 130, SafetyWidth, RowHeight);
    Label2299.setBounds(SafetyLeft + 20, 152, SafetyWidth - 20, RowHeight);
    Label2300.setBounds(SafetyLeft, 180, 60, RowHeight);
    Label2300.hide();
    // Shown when a past run is reviewed.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&CheckBox496, &Label2298, &CheckBox497, &Label2299})
        c->hide();
    placeClose(Button286);
}

void GeneratorScreen::layOutFuelPanel()
{
    using namespace ui::layout;
    placeBox(Panel119, Panel119Title, Panel119.caption());
    struct Group
    {
        ui::GroupBox& box;
        const char* title;
        ui::Label& litresCaption;
        const char* litres;
        ui::Edit& edit;
        ui::Label& whenCaption;
        ui::DateTimePicker& date;
        ui::DateTimePicker* time;
        ui::Button& update;
    };
    const Group groups[] = {
        {ToGeneratorGroup, "Fuel to generator", ToGeneratorCaption, "Liters into generator", Edit508, ToGeneratorWhen,
         dt121, &dt122, Button288},
        {ToBranchGroup, "Fuel to branch", ToBranchCaption, "Liters to branch", Edit509, ToBranchWhen, dt123, &dt124,
         Button289},
        {RemoveGroup, "Remove Fuel", RemoveCaption, "Liters to remove", Edit696, RemoveWhen, dt136, nullptr, Button527},
    };
    int top = 32;
    for (const Group& g : groups) {
        g.box.setCaption(QString::fromLatin1(g.title));
        g.box.setBounds(10, top, 370, 82);
        g.litresCaption.setCaption(QString::fromLatin1(g.litres));
        g.litresCaption.setBounds(10, 22, 136, RowHeight);
        g.edit.setBounds(150, 22, 80, RowHeight);
        g.update.setCaption(QStringLiteral("Update"));
        g.update.setBounds(270, 20, 90, ButtonHeight);
        g.whenCaption.setCaption(g.time ? QStringLiteral("Date and time") : QStringLiteral("Date"));
        g.whenCaption.setBounds(10, 50, 136, RowHeight);
        g.date.setBounds(150, 50, 110, RowHeight);
        if (g.time) {
            timePicker(*g.time);
            g.time->setBounds(270, 50, 90, RowHeight);
        }
        top += 82 + Gap;
    }
    placeClose(Button290);
    layOutPlanning();
}

void GeneratorScreen::layOutPlanning()
{
    using namespace ui::layout;
    PlanningGroup.setCaption(QStringLiteral("Fuel Planning"));
    PlanningGroup.setBounds(392, 32, BoxWidth - 392 - 10, 296);
    constexpr int CaptionWidth = 136, BoxAt = 150, Wide = 180;
    const std::pair<ui::Label*, const char*> captions[] = {
        {&PlanLitresCaption, "Fuel To branch"}, {&TransportCaption, "Transport Date"},
        {&WaitingCaption, "Waiting Delivery"},  {&LastDeliveryCaption, "Last Delivery"},
        {&ExchangeCaption, "Exchange fuel  : Litre"}, {&WhereCaption, "To where ?"},
        {&RequestedCaption, "Requested"}};
    for (const auto& [label, text] : captions)
        label->setCaption(QString::fromLatin1(text));
    PlanLitresCaption.setBounds(10, 20, CaptionWidth, RowHeight);
    Edit529.setBounds(BoxAt, 20, 80, RowHeight);
    TransportCaption.setBounds(10, 44, CaptionWidth, RowHeight);
    dt73.setBounds(BoxAt, 44, 110, RowHeight);
    Button323.setCaption(QStringLiteral("Save"));
    Button324.setCaption(QStringLiteral("Deliver"));
    buttonRow({&Button323, &Button324}, BoxAt, 68, 80);
    WaitingCaption.setBounds(10, 98, CaptionWidth, RowHeight);
    Label1946.setBounds(BoxAt, 98, Wide, RowHeight);
    LastDeliveryCaption.setBounds(10, 120, CaptionWidth, RowHeight);
    Label1944.setBounds(BoxAt, 120, Wide, RowHeight);
    ExchangeCaption.setBounds(10, 146, CaptionWidth, RowHeight);
    Edit530.setBounds(BoxAt, 146, 80, RowHeight);
    WhereCaption.setBounds(10, 170, CaptionWidth, RowHeight);
    Edit651.setBounds(BoxAt, 170, Wide, RowHeight);
    RequestedCaption.setBounds(10, 194, CaptionWidth, RowHeight);
    Label2303.setBounds(BoxAt, 194, Wide, RowHeight);
    CheckBox498.setCaption(QStringLiteral("Not Approved"));
    CheckBox499.setCaption(QStringLiteral("Approved"));
    // Room for the decider's name after the caption.
    CheckBox498.setBounds(10, 218, PlanningGroup.width() - 20, RowHeight);
    CheckBox499.setBounds(10, 240, PlanningGroup.width() - 20, RowHeight);
    Button485.setCaption(QStringLiteral("Exch"));
    Button325.setCaption(QStringLiteral("Done"));
    buttonRow({&Button485, &Button325}, BoxAt, 264, 80);
    Label2305.setBounds(10, 266, 60, RowHeight);
    Label2305.hide();
}

void GeneratorScreen::layOutSafetyPanels()
{
    using namespace ui::layout;
    placeBox(Panel154, Panel154Title, Panel154.caption());
    SafetyText.setBounds(10, 30, BoxWidth - 20, 215);
    SafetyText.setReadOnly(true);
    SafetyText.setLines(SafetyLines);
    CheckBox500.setCaption(QStringLiteral("The following safety instructions were explained to me by the workshop "
                                          "official"));
    CheckBox500.setBounds(10, 250, textWidth(CheckBox500.caption()) + 24, RowHeight);
    Label2307.setBounds(30, 272, 400, RowHeight);
    CheckBox502.setCaption(QStringLiteral("Explained By Workshop Official"));
    CheckBox502.setBounds(10, 296, textWidth(CheckBox502.caption()) + 24, RowHeight);
    Label2359.setBounds(30, 318, 400, RowHeight);
    placeClose(Button488);

    placeBox(Panel130, Panel130Title, QStringLiteral("Generator Inspection"));
    ProblemsCaption.setCaption(QStringLiteral("Indicate generator problems :"));
    ProblemsCaption.setBounds(10, 32, 300, RowHeight);
    Memo3.setBounds(10, 56, 500, 150);
    FuelFoundCaption.setCaption(QStringLiteral("Fuel at branch"));
    FuelFoundCaption.setBounds(10, 216, 110, RowHeight);
    Edit655.setBounds(124, 216, 80, RowHeight);
    Button322.setCaption(QStringLiteral("OK"));
    Button322.setBounds(124, 248, 90, ButtonHeight);
    placeClose(Button321);
}

void GeneratorScreen::layOutServicePanels()
{
    using namespace ui::layout;
    placeBox(Panel156, Panel156Title, Panel156.caption());
    sg51.setBounds(10, 32, 560, BoxHeight - 32 - 44);
    listGrid(sg51, ServiceHeadings, {-1, 110, 200, 110, 110});
    Button495.setCaption(QStringLiteral("Service"));
    Button496.setCaption(QStringLiteral("Repair"));
    Button495.setBounds(590, 32, 150, ButtonHeight);
    Button496.setBounds(590, 32 + ButtonHeight + Gap, 150, ButtonHeight);
    placeClose(Button494);

    Panel155.setBounds(BoxLeft, BoxTop, BoxWidth, BoxHeight);
    Panel155.setCaptionApart(QStringLiteral("Generator Service"));
    titleBox(Panel155, Label2337, Panel155.caption(), BoxWidth - 80);
    Label2343.setBounds(BoxWidth - 70, 6, 60, RowHeight);
    Label2343.hide();
    ServiceDateCaption.setCaption(QStringLiteral("Service Date"));
    ServicedByCaption.setCaption(QStringLiteral("Serviced By"));
    LoanCaption.setCaption(QStringLiteral("Loan Generator"));
    ReturnCaption.setCaption(QStringLiteral("Return Date"));
    PartCaption.setCaption(QStringLiteral("Parts Used"));
    AmountCaption.setCaption(QStringLiteral("Amount"));
    const int below = fields({{&ServiceDateCaption, &dt221}, {&ServicedByCaption, &Edit656}, {&LoanCaption, &ComboBox207},
                              {&ReturnCaption, &dt222}, {&PartCaption, &ComboBox208}, {&AmountCaption, &Edit657}},
                             10, 34, 110, 220);
    Button492.setCaption(QStringLiteral("Add"));
    Button492.setBounds(124, below + 2, 90, ButtonHeight);
    sg48.setBounds(380, 34, BoxWidth - 390, BoxHeight - 34 - 44);
    listGrid(sg48, PartHeadings, {230, 100});
    Button493.setCaption(QStringLiteral("Save"));
    Button493.setBounds(BoxCloseLeft - 90, BoxCloseTop, 80, ButtonHeight);
    Button491.setCaption(QStringLiteral("Cancel"));
    Button491.setBounds(BoxCloseLeft, BoxCloseTop, 80, ButtonHeight);
}

QDateTime GeneratorScreen::now() const { return m_form.desktop().clock().now(); }

void GeneratorScreen::Messages2Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    if (!shell::SecurePosition(login.SecureString, GeneratorRight)) {
        m_form.desktop().processMessages();
        return;
    }
    Generate.show();
    for (ui::Panel* box : {&Panel117, &Panel118, &Panel154, &Panel156, &Panel119, &Panel130, &Panel155})
        box->hide();
    Generate.bringToFront();
    const bool authorises = login.UserBranch == QLatin1String("Workshop")
        || login.UserBranch == QLatin1String("Head Office")
        || m_form.settings().listContains(platform::EditionKey::GeneratorAuthOperators, login.UserName);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Button486, &ComboBox206, &Edit654})
        c->setVisible(authorises);

    // Row 1 emptied too, so that an empty register shows no generator of the last opening.
    GridListFill fill(sg27, Headings);
    sg27.setColWidth(0, -1);
    ComboBox206.clearItems();
    ComboBox206.setText(QString());
    Edit654.setText(QString());
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, assetnr, branch, fuelatbr, runmin FROM generat"));
    q.open();
    for (data::Query& r : q.rows()) {
        const QString asset = r.field("assetnr").asString();
        fill.add(ui::gridRow(r.field("tranid").asString(), asset, r.field("branch").asString(), r.field("fuelatbr").asString(),
                             r.field("runmin").asString()));
        ComboBox206.addItem(asset);
    }
}

void GeneratorScreen::Button285Click()
{
    m_form.login.Nowlogged = 0;
    Panel118.show();
    Panel118.bringToFront();
    Edit653.setText(QString());
    Edit650.setText(QString());
    for (ui::Control* c : std::initializer_list<ui::Control*>{&CheckBox496, &Label2298, &CheckBox497, &Label2299})
        c->hide();
    // An open run keeps its start, so that Run then Update ends it as it began.
    const QDateTime at = now();
    const std::optional<GeneratorTotals> row = ReadGeneratorTotals(m_form.db(), generator());
    if (row)
        m_runShown = row->laststart;
    const QDateTime start = row && row->runOpen() ? row->laststart : at;
    dt112.setDateTime(start);
    dt113.setDateTime(start);
    dt114.setDateTime(at);
    dt116.setDateTime(at);
}

void GeneratorScreen::Button284Click()
{
    m_form.login.Nowlogged = 0;
    Label2297.setFontColour(ui::colour::Black);
    if (Edit650.text().isEmpty()) {
        Label2297.setFontColour(ui::colour::Red);
        return;
    }
    GeneratorRun run;
    run.generator = generator();
    run.start = QDateTime(dt112.date(), dt113.time());
    run.end = QDateTime(dt114.date(), dt116.time());
    run.note = Edit507.text();
    run.startAuth = Edit650.text();
    run.endAuth = Edit652.text();
    run.irNr = Edit653.text();
    run.user = m_form.login.UserName;
    run.opened = m_runShown;
    const qint64 minutes = RunMinutes(run.start, run.end);
    if (minutes == 0) {
        m_runShown = StartGeneratorRun(m_form.db(), run);
        Label1824.show();
        Label1824.setCaption(QStringLiteral("Waiting for end time."));
        return;
    }
    if (minutes < 0) {
        Label1824.show();
        Label1824.setCaption(QStringLiteral("The end time is before the start time."));
        return;
    }
    if (!EndGeneratorRun(m_form.db(), run))
        m_form.desktop().information(QStringLiteral("This generator's run was ended or started at another workstation "
                                                    "meanwhile: nothing was written. The run is shown as it is now."));
    refreshDetails();
}

void GeneratorScreen::refreshDetails()
{
    const std::optional<GeneratorTotals> row = ReadGeneratorTotals(m_form.db(), generator());
    if (!row)
        return;
    m_runShown = row->laststart;
    Label1830.setCaption(row->fuelatbr);
    Label1831.setCaption(row->fuelingen);
    Label1833.setCaption(row->runmin);
    if (!row->runOpen()) {
        Label1824.setCaption(QStringLiteral("Start generator ?"));
        const QDateTime at = now();
        for (ui::DateTimePicker* t : {&dt112, &dt113, &dt114, &dt116})
            t->setDateTime(at);
        Edit507.setText(QString());
    } else {
        for (ui::DateTimePicker* t : {&dt112, &dt113, &dt114, &dt116})
            t->setDateTime(row->laststart);
        Edit507.setText(row->lastnote);
        Label1824.setCaption(QStringLiteral("Waiting for end time."));
    }

    GridListFill fill(sg44, EventHeadings);
    sg44.setColWidth(5, -1);
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT tranid, genwhat, quan, starttime, endtime, genuser, avrun FROM genevent "
        "WHERE generat = :id AND genwhat IN ('FUEL GEN', 'FUEL BRA', 'RUN') ORDER BY starttime DESC, tranid DESC"));
    q.bind("id", generator()).open();
    const shell::FormatSettings& format = m_form.login.aformat;
    for (data::Query& r : q.rows()) {
        const QString what = r.field("genwhat").asString();
        const data::Field end = r.field("endtime");
        fill.add(ui::gridRow(format.dateTimeText(r.field("starttime")),
                             end.asDate().year() < FirstEndYear ? QString() : format.dateTimeText(end), r.field("genuser").asString(), what,
                             r.field(what == QLatin1String("RUN") ? "avrun" : "quan").asString(),
                             r.field("tranid").asString()));
    }
}

void GeneratorScreen::Button287Click()
{
    m_form.login.Nowlogged = 0;
    Panel119.show();
    Panel119.bringToFront();
    for (ui::Edit* box : {&Edit508, &Edit509, &Edit696, &Edit529, &Edit530})
        box->setText(QString());
    const QDateTime at = now();
    for (ui::DateTimePicker* t : {&dt121, &dt122, &dt123, &dt124, &dt136, &dt73})
        t->setDateTime(at);
    loadFuelPlanning();
}

QString GeneratorScreen::whoOn(const QString& name, const QDate& date) const
{
    return name + QLatin1Char(' ') + m_form.login.aformat.dateText(date);
}

namespace {

/** The generator's plan not yet delivered (its end still in 1970). */
const char OpenPlan[] = "generat = :id AND genwhat = 'FUEL PLAN' AND endtime < '1971-01-01'";
/** An exchange request not done. */
const char OpenExchange[] = "genwhat = 'Ech' AND COALESCE(echdone, '') IN ('', 'No')";

} // namespace

void GeneratorScreen::loadFuelPlanning()
{
    data::Connection& db = m_form.db();
    data::Query plan(db, QStringLiteral("SELECT genuser, starttime FROM genevent WHERE %1 ORDER BY tranid LIMIT 1")
                             .arg(QLatin1String(OpenPlan)));
    plan.bind("id", generator()).open();
    Label1946.setCaption(plan.eof() ? QString() : whoOn(plan.field("genuser").asString(), plan.field("starttime").asDate()));
    Button323.setEnabled(plan.eof());
    Button324.setEnabled(!plan.eof());

    data::Query last(db, QStringLiteral("SELECT genuser, endtime FROM genevent WHERE generat = :id AND "
                                        "genwhat = 'FUEL PLAN' AND endtime > '2000-01-01' ORDER BY endtime DESC, "
                                        "tranid DESC LIMIT 1"));
    last.bind("id", generator()).open();
    Label1944.setCaption(last.eof() ? QString() : whoOn(last.field("genuser").asString(), last.field("endtime").asDate()));

    data::Query ech(db, QStringLiteral("SELECT tranid, quan, gennote, genuser, starttime, appr, smuser FROM genevent "
                                       "WHERE generat = :id AND %1 ORDER BY tranid DESC LIMIT 1")
                            .arg(QLatin1String(OpenExchange)));
    ech.bind("id", generator()).open();
    TickWithoutAction(CheckBox498, false);
    TickWithoutAction(CheckBox499, false);
    CheckBox498.setCaption(QStringLiteral("Not Approved"));
    CheckBox499.setCaption(QStringLiteral("Approved"));
    if (ech.eof()) {
        Label2305.setCaption(QString());
        Edit530.setText(QString());
        Edit651.setText(QString());
        Label2303.setCaption(QString());
        CheckBox498.setEnabled(false);
        CheckBox499.setEnabled(false);
        Button325.setEnabled(false);
        Button485.setEnabled(true);
        return;
    }
    Label2305.setCaption(ech.field("tranid").asString());
    Edit530.setText(ech.field("quan").asString());
    Edit651.setText(ech.field("gennote").asString());
    Label2303.setCaption(whoOn(ech.field("genuser").asString(), ech.field("starttime").asDate()));
    const QString decision = ech.field("appr").asString();
    if (decision == QLatin1String("No"))
        CheckBox498.setCaption(QStringLiteral("Not Approved ") + ech.field("smuser").asString());
    else if (decision == QLatin1String("Yes"))
        CheckBox499.setCaption(QStringLiteral("Approved ") + ech.field("smuser").asString());
    const bool open = decision.isEmpty();
    const bool mayDecide = open && shell::SecurePosition(m_form.login.SecureString, ConfirmRunRight);
    CheckBox498.setEnabled(mayDecide);
    CheckBox499.setEnabled(mayDecide);
    Button325.setEnabled(true);
    Button485.setEnabled(open);
}

void GeneratorScreen::Button323Click()
{
    m_form.login.Nowlogged = 0;
    if (Edit529.text().isEmpty())
        return;
    // One open plan a generator: a plan another workstation made meanwhile stands, this one is not added.
    data::Query q(m_form.db(), QStringLiteral(
        "INSERT INTO genevent (generat, genwhat, quan, starttime, endtime, genuser, curtime) "
        "SELECT :id, 'FUEL PLAN', :quan, :start, :none, :user, NOW() FROM DUAL "
        "WHERE NOT EXISTS (SELECT 1 FROM genevent WHERE %1)").arg(QLatin1String(OpenPlan)));
    q.bind("id", generator())
        .bind("quan", Edit529.text())
        .bind("start", QDateTime(dt73.date(), QTime(0, 0)))
        .bind("none", NoRunStart)
        .bind("user", m_form.login.UserName)
        .execSql();
    if (q.rowsAffected() == 0) {
        loadFuelPlanning();
        return;
    }
    Button323.setEnabled(false);
    m_form.desktop().processMessages();
    Label1946.setCaption(whoOn(m_form.login.UserName, dt73.date()));
    Button324.setEnabled(true);
}

void GeneratorScreen::Button324Click()
{
    m_form.login.Nowlogged = 0;
    data::Query q(m_form.db(), QStringLiteral("UPDATE genevent SET endtime = NOW(), deluser = :user WHERE %1 "
                                              "ORDER BY tranid LIMIT 1").arg(QLatin1String(OpenPlan)));
    q.bind("user", m_form.login.UserName).bind("id", generator()).execSql();
    if (q.rowsAffected() == 0)
        return;
    Label1944.setCaption(whoOn(m_form.login.UserName, now().date()));
    Button324.setEnabled(false);
    Button323.setEnabled(true);
}

void GeneratorScreen::Button485Click()
{
    m_form.login.Nowlogged = 0;
    data::Query q(m_form.db());
    if (!Label2305.caption().isEmpty()) {
        // Only while undecided and not done: a decision taken meanwhile keeps the request it was taken on.
        q.setSql(QStringLiteral("UPDATE genevent SET quan = :quan, starttime = NOW(), gennote = :to, genuser = :user "
                                "WHERE tranid = :ech AND %1 AND COALESCE(appr, '') = ''")
                     .arg(QLatin1String(OpenExchange)));
        q.bind("ech", Label2305.caption());
    } else {
        q.setSql(QStringLiteral("INSERT INTO genevent (generat, genwhat, quan, starttime, gennote, genuser) "
                                "VALUES (:id, 'Ech', :quan, NOW(), :to, :user)"));
        q.bind("id", generator());
    }
    q.bind("quan", Edit530.text()).bind("to", Edit651.text()).bind("user", m_form.login.UserName).execSql();
    Label2303.setCaption(whoOn(m_form.login.UserName, now().date()));
}

void GeneratorScreen::decideExchange(ui::CheckBox& box, const QString& decision, const QString& caption)
{
    if (!box.checked() || Label2305.caption().isEmpty())
        return;
    m_form.login.Nowlogged = 0;
    // The boxes are enabled only with the right; the handlers test it too.
    if (!shell::SecurePosition(m_form.login.SecureString, ConfirmRunRight))
        return;
    data::Query q(m_form.db(), QStringLiteral("UPDATE genevent SET appr = :appr, smuser = :user, smdate = NOW() "
                                              "WHERE tranid = :ech AND COALESCE(appr, '') = ''"));
    q.bind("appr", decision).bind("user", m_form.login.UserName).bind("ech", Label2305.caption()).execSql();
    if (q.rowsAffected() > 0)
        box.setCaption(caption + m_form.login.UserName);
    CheckBox498.setEnabled(false);
    CheckBox499.setEnabled(false);
    Button485.setEnabled(false);
}

void GeneratorScreen::CheckBox498Click() { decideExchange(CheckBox498, QStringLiteral("No"), QStringLiteral("Not approved ")); }

void GeneratorScreen::CheckBox499Click() { decideExchange(CheckBox499, QStringLiteral("Yes"), QStringLiteral("Approved ")); }

void GeneratorScreen::Button325Click()
{
    m_form.login.Nowlogged = 0;
    if (Edit530.text().isEmpty() || Label2305.caption().isEmpty())
        return;
    data::Connection& db = m_form.db();
    data::Transaction t(db);
    // Done once: a workstation that finds it done already writes no second pair of events.
    data::Query done(db, QStringLiteral("UPDATE genevent SET echdone = 'Yes' WHERE tranid = :ech AND %1")
                             .arg(QLatin1String(OpenExchange)));
    done.bind("ech", Label2305.caption()).execSql();
    if (done.rowsAffected() > 0) {
        data::Query exch(db, QStringLiteral("INSERT INTO genevent (generat, genwhat, curtime, genuser, quan) "
                                            "VALUES (:id, 'FUEL EXCH', NOW(), :user, :quan)"));
        exch.bind("id", generator()).bind("user", m_form.login.UserName).bind("quan", Edit530.text()).execSql();
        data::Query bra(db, QStringLiteral("INSERT INTO genevent (generat, genwhat, curtime, starttime, genuser, quan) "
                                           "VALUES (:id, 'FUEL BRA', NOW(), NOW(), :user, :quan)"));
        bra.bind("id", generator()).bind("user", m_form.login.UserName).bind("quan", Edit530.text()).execSql();
    }
    t.commit();
    Panel119.hide();
}

void GeneratorScreen::bookFuel(ui::Edit& litresBox, FuelMovement movement, const QDateTime& when)
{
    m_form.login.Nowlogged = 0;
    if (litresBox.text().isEmpty())
        return;
    // Checked before anything is written: an event without its change of totals is never left.
    const std::optional<qint64> litres = FuelLitres(litresBox.text());
    if (!litres) {
        m_form.desktop().message(ui::MessageKind::Error, QString(),
                                 QStringLiteral("\"%1\" is not a whole number of litres; nothing was booked.")
                                     .arg(litresBox.text()));
        return;
    }
    BookGeneratorFuel(m_form.db(), generator(), movement, *litres, when, m_form.login.UserName);
    litresBox.setText(QString());
    Panel119.hide();
    refreshDetails();
}

void GeneratorScreen::Button288Click()
{
    bookFuel(Edit508, FuelMovement::ToGenerator, QDateTime(dt121.date(), dt122.time()));
}

void GeneratorScreen::Button289Click()
{
    bookFuel(Edit509, FuelMovement::ToBranch, QDateTime(dt123.date(), dt124.time()));
}

void GeneratorScreen::Button527Click() { bookFuel(Edit696, FuelMovement::Removal, QDateTime(dt136.date(), QTime(0, 0))); }

void GeneratorScreen::Button319Click()
{
    m_form.login.Nowlogged = 0;
    // The button is only shown with the right; the handler tests it too.
    if (!shell::SecurePosition(m_form.login.SecureString, ConfirmRunRight))
        return;
    ConfirmGeneratorRunning(m_form.db(), generator(), m_form.login.UserName);
    Button319.hide();
}

void GeneratorScreen::Button486Click()
{
    m_form.login.Nowlogged = 0;
    const QString asset = ComboBox206.text();
    if (asset.isEmpty()) {
        Edit654.setText(QStringLiteral("Select Generator"));
        return;
    }
    const std::optional<qint64> number = TakeNextAuth(m_form.db(), asset);
    Edit654.setText(number ? QString::number(*number) : QStringLiteral("Error"));
}

void GeneratorScreen::Button272Click() { m_form.navigation->closeScreen(Generate); }

void GeneratorScreen::Button283Click() { Panel117.hide(); }

void GeneratorScreen::Button286Click() { Panel118.hide(); }

void GeneratorScreen::Button290Click() { Panel119.hide(); }

SafetySigner GeneratorScreen::signer() const
{
    return SafetySigner{m_form.login.UserName, m_form.login.UserBranch, m_form.settings()};
}

void GeneratorScreen::showSignOff(ui::CheckBox& box, ui::Label& line, const QString& name, const QDateTime& when,
                                  bool mayTick)
{
    const QString shown = SignOffLine(name, when);
    line.setCaption(shown);
    TickWithoutAction(box, !shown.isEmpty());
    box.setEnabled(shown.isEmpty() && mayTick);
}

void GeneratorScreen::sg27SelectCell(int col, int row)
{
    Q_UNUSED(col);
    m_form.login.Nowlogged = 0;
    if (row < 1 || sg27.cell(0, row).isEmpty())
        return;
    const QString key = sg27.cell(0, row);
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT tranid, fuelatbr, fuelingen, runmin, lastinsp, irnr2, nextserv, servdate, laststart, lastnote, "
        "sauser, satime, sawuser, sawtime, manconf FROM generat WHERE tranid = :id"));
    q.bind("id", key).open();
    if (q.eof())
        return;
    Panel117.show();
    Panel117.bringToFront();
    for (ui::Panel* box : {&Panel130, &Panel118, &Panel119})
        box->hide();
    Label1825.setCaption(key);
    const QString fuelIn = q.field("fuelingen").asString(), minutes = q.field("runmin").asString();
    Label1830.setCaption(q.field("fuelatbr").asString());
    Label1831.setCaption(fuelIn.isEmpty() ? QStringLiteral("0") : fuelIn);
    Label1833.setCaption(minutes.isEmpty() ? QStringLiteral("0") : minutes);
    // A generator never inspected shows no date (not the zero date).
    Label1940.setCaption(QStringLiteral("Last Inspection : ") + GridListDate(q.field("lastinsp")));
    Label1834.setCaption(MinutesPerLitreLine(minutes, fuelIn));
    Label1835.setCaption(LitresPerHourLine(minutes, fuelIn));
    if (!Label1834.caption().isEmpty())
        Edit653.setText(q.field("irnr2").asString());
    Edit329.setText(q.field("nextserv").asString());
    const QDate serviced = q.field("servdate").asDate();
    dt220.setDate(serviced.year() >= FirstServiceYear ? serviced : now().date());

    const QDateTime start = q.field("laststart").isNull() ? NoRunStart : q.field("laststart").asDateTime();
    m_runShown = start;
    const bool open = start.date().year() != NoRunYear;
    const SafetySigner who = signer();
    m_seen[0] = {q.field("sauser").asString(), q.field("satime").isNull() ? QDateTime() : q.field("satime").asDateTime()};
    m_seen[1] = {q.field("sawuser").asString(), q.field("sawtime").isNull() ? QDateTime() : q.field("sawtime").asDateTime()};
    if (!open) {
        Edit652.setText(QString());
        Button319.hide();
        // The names left from the last run are not shown: the next run is confirmed anew.
        showSignOff(CheckBox500, Label2307, QString(), QDateTime(), MaySignSafety(SafetyBox::Operator, who, false));
        showSignOff(CheckBox502, Label2359, QString(), QDateTime(), MaySignSafety(SafetyBox::Official, who, false));
        Button284.setEnabled(false);
        Label1824.setCaption(QStringLiteral("Start generator ?"));
        const QDateTime at = now();
        for (ui::DateTimePicker* t : {&dt112, &dt113, &dt114, &dt116})
            t->setDateTime(at);
        Edit507.setText(QString());
    } else {
        for (ui::DateTimePicker* t : {&dt112, &dt113, &dt114, &dt116})
            t->setDateTime(start);
        Edit507.setText(q.field("lastnote").asString());
        showSignOff(CheckBox500, Label2307, m_seen[0].name, m_seen[0].when, MaySignSafety(SafetyBox::Operator, who, true));
        showSignOff(CheckBox502, Label2359, m_seen[1].name, m_seen[1].when, MaySignSafety(SafetyBox::Official, who, true));
        Button284.setEnabled(true);
        Button319.setVisible(q.field("manconf").asString() == QLatin1String("N")
                             && shell::SecurePosition(m_form.login.SecureString, ConfirmRunRight));
        Label1824.setCaption(QStringLiteral("Waiting for end time."));
    }
    refreshDetails();
}

void GeneratorScreen::sg44SelectCell(int col, int row)
{
    Q_UNUSED(col);
    m_form.login.Nowlogged = 0;
    if (row < 1 || sg44.cell(5, row).isEmpty())
        return;
    Panel118.show();
    Panel118.bringToFront();
    Button284.setEnabled(false);
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT tranid, starttime, endtime, gennote, irnr, endauth, irnr2, sauser, satime, sawuser, sawtime, "
        "safeuser, safedate, smuser, smdate FROM genevent WHERE tranid = :id"));
    q.bind("id", sg44.cell(5, row)).open();
    if (q.eof())
        return;
    Label2300.setCaption(q.field("tranid").asString());
    for (ui::Control* c : std::initializer_list<ui::Control*>{&CheckBox496, &Label2298, &CheckBox497, &Label2299})
        c->show();
    const QDateTime start = q.field("starttime").asDateTime(), end = q.field("endtime").asDateTime();
    dt112.setDateTime(start);
    dt113.setDateTime(start);
    dt114.setDateTime(end);
    dt116.setDateTime(end);
    Edit507.setText(q.field("gennote").asString());
    Edit650.setText(q.field("irnr").asString());
    Edit652.setText(q.field("endauth").asString());
    Edit653.setText(q.field("irnr2").asString());
    const SafetySigner who = signer();
    // The generator's boxes show the run's sign-offs; a past run's are not given again.
    showSignOff(CheckBox500, Label2307, q.field("sauser").asString(), q.field("satime").asDateTime(), false);
    showSignOff(CheckBox502, Label2359, q.field("sawuser").asString(), q.field("sawtime").asDateTime(), false);
    showSignOff(CheckBox496, Label2298, q.field("safeuser").asString(), q.field("safedate").asDateTime(),
                MaySignSafety(SafetyBox::Explained, who, false));
    showSignOff(CheckBox497, Label2299, q.field("smuser").asString(), q.field("smdate").asDateTime(),
                MaySignSafety(SafetyBox::Closed, who, false));
}

void GeneratorScreen::dt112Exit()
{
    m_form.login.Nowlogged = 0;
    dt114.setDate(dt112.date());
    dt116.setTime(dt113.time());
}

void GeneratorScreen::dt113Exit()
{
    m_form.login.Nowlogged = 0;
    dt116.setTime(dt113.time());
}

void GeneratorScreen::Button112Click()
{
    m_form.login.Nowlogged = 0;
    data::Query q(m_form.db(), QStringLiteral("UPDATE generat SET nextserv = :next, servdate = :date WHERE tranid = :id"));
    q.bind("next", Edit329.text()).bind("date", dt220.date()).bind("id", generator()).execSql();
    Panel117.hide();
}

void GeneratorScreen::Button320Click()
{
    m_form.login.Nowlogged = 0;
    Memo3.clear();
    Edit655.setText(QString());
    Panel130.show();
    Panel130.bringToFront();
}

void GeneratorScreen::Button322Click()
{
    m_form.login.Nowlogged = 0;
    if (Memo3.text().size() <= 5)
        return;
    data::Transaction t(m_form.db());
    data::Query insp(m_form.db(), QStringLiteral("INSERT INTO geninsp (generat, inswho, inswhen, inswhat, fuel) "
                                                 "VALUES (:id, :who, NOW(), :what, :fuel)"));
    insp.bind("id", generator())
        .bind("who", m_form.login.UserName)
        .bind("what", Memo3.text())
        .bind("fuel", Edit655.text())
        .execSql();
    data::Query last(m_form.db(), QStringLiteral("UPDATE generat SET lastinsp = NOW() WHERE tranid = :id"));
    last.bind("id", generator()).execSql();
    t.commit();
    Panel130.hide();
}

void GeneratorScreen::Button321Click() { Panel130.hide(); }

void GeneratorScreen::Button487Click()
{
    Panel154.show();
    Panel154.bringToFront();
}

void GeneratorScreen::Button488Click() { Panel154.hide(); }

void GeneratorScreen::signGenerator(SafetyBox box, ui::CheckBox& check, ui::Label& line)
{
    if (!check.checked() || !line.caption().isEmpty())
        return;
    m_form.login.Nowlogged = 0;
    const std::optional<GeneratorTotals> row = ReadGeneratorTotals(m_form.db(), generator());
    if (!row || !MaySignSafety(box, signer(), row->runOpen()))
        return;
    SeenSignOff& seen = m_seen[box == SafetyBox::Operator ? 0 : 1];
    if (SignSafety(m_form.db(), box, generator(), m_form.login.UserName, seen.name, seen.when)) {
        line.setCaption(m_form.login.UserName + QLatin1Char(' ') + m_form.login.aformat.dateTimeText(now()));
        Button284.setEnabled(true);
    } else {
        // Another workstation gave it first: its name is shown.
        data::Query q(m_form.db(), QStringLiteral("SELECT %1 FROM generat WHERE tranid = :id")
                                       .arg(box == SafetyBox::Operator ? QStringLiteral("sauser, satime")
                                                                       : QStringLiteral("sawuser, sawtime")));
        q.bind("id", generator()).open();
        line.setCaption(q.eof() ? QString() : SignOffLine(q.field(0).asString(), q.field(1).asDateTime()));
    }
    check.setEnabled(false);
}

void GeneratorScreen::signEvent(SafetyBox box, ui::CheckBox& check, ui::Label& line)
{
    if (!check.checked() || !line.caption().isEmpty() || Label2300.caption().isEmpty())
        return;
    m_form.login.Nowlogged = 0;
    if (!MaySignSafety(box, signer(), false))
        return;
    if (SignSafety(m_form.db(), box, Label2300.caption(), m_form.login.UserName)) {
        line.setCaption(m_form.login.UserName + QLatin1Char(' ') + m_form.login.aformat.dateTimeText(now()));
    } else {
        data::Query q(m_form.db(), QStringLiteral("SELECT %1 FROM genevent WHERE tranid = :id")
                                       .arg(box == SafetyBox::Explained ? QStringLiteral("safeuser, safedate")
                                                                        : QStringLiteral("smuser, smdate")));
        q.bind("id", Label2300.caption()).open();
        line.setCaption(q.eof() ? QString() : SignOffLine(q.field(0).asString(), q.field(1).asDateTime()));
    }
    check.setEnabled(false);
}

void GeneratorScreen::CheckBox500Click() { signGenerator(SafetyBox::Operator, CheckBox500, Label2307); }

void GeneratorScreen::CheckBox502Click() { signGenerator(SafetyBox::Official, CheckBox502, Label2359); }

void GeneratorScreen::CheckBox496Click() { signEvent(SafetyBox::Explained, CheckBox496, Label2298); }

void GeneratorScreen::CheckBox497Click() { signEvent(SafetyBox::Closed, CheckBox497, Label2299); }

void GeneratorScreen::fillServiceList()
{
    GridListFill fill(sg51, ServiceHeadings);
    sg51.setColWidth(0, -1);
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT tranid, servdate, servby, retdate, servrep FROM genserv WHERE generat = :id ORDER BY tranid"));
    q.bind("id", generator()).open();
    for (data::Query& r : q.rows()) {
        const QString kind = r.field("servrep").asString();
        fill.add(ui::gridRow(r.field("tranid").asString(), GridListDate(r.field("servdate")), r.field("servby").asString(),
                             GridListDate(r.field("retdate")),
                             kind == QLatin1String("Serv") ? QStringLiteral("Service")
                                                           : kind == QLatin1String("Reps") ? QStringLiteral("Repair") : QString()));
    }
}

void GeneratorScreen::Button489Click()
{
    m_form.login.Nowlogged = 0;
    Panel156.show();
    Panel156.bringToFront();
    Panel155.hide();
    fillServiceList();
}

void GeneratorScreen::loadServiceLists()
{
    if (ComboBox207.count() < 3) {
        data::Query q(m_form.db(), QStringLiteral("SELECT assetnr FROM generat ORDER BY tranid"));
        for (const QString& a : data::QueryColumn(q))
            ComboBox207.addItem(a);
    }
    if (ComboBox208.count() < 3) {
        data::Query q(m_form.db(), QStringLiteral("SELECT description FROM stock WHERE stockcode LIKE 've%' ORDER BY tranid"));
        for (const QString& d : data::QueryColumn(q))
            ComboBox208.addItem(d);
    }
}

void GeneratorScreen::openServiceEntry(const QString& title)
{
    m_form.login.Nowlogged = 0;
    Label2337.setCaption(title);
    Panel155.show();
    Panel155.bringToFront();
    const QDate today = now().date();
    dt221.setDate(today);
    dt222.setDate(today);
    for (ui::Edit* e : {&Edit656, &Edit657})
        e->setText(QString());
    ComboBox207.setText(QString());
    ComboBox208.setText(QString());
    Label2343.setCaption(QString());
    ResetGridList(sg48, PartHeadings);
    loadServiceLists();
}

void GeneratorScreen::Button495Click() { openServiceEntry(QStringLiteral("Generator Service")); }

void GeneratorScreen::Button496Click() { openServiceEntry(QStringLiteral("Generator Repair")); }

void GeneratorScreen::Button492Click()
{
    m_form.login.Nowlogged = 0;
    if (ComboBox208.text().size() <= 1 || Edit657.text().isEmpty())
        return;
    // A record has ten part slots: an eleventh line would be dropped at the save without a word.
    if (FirstEmptyGridListRow(sg48) > MaxParts) {
        m_form.desktop().message(ui::MessageKind::Warning, QString(),
                                 QStringLiteral("A service or repair holds ten parts at the most."));
        return;
    }
    AddToGridList(sg48, {ComboBox208.text(), Edit657.text()});
    ComboBox208.setText(QString());
    Edit657.setText(QString());
}

void GeneratorScreen::Button493Click()
{
    m_form.login.Nowlogged = 0;
    QStringList parts, amounts;
    for (int k = 1; k <= MaxParts; ++k) {
        const bool line = k < sg48.rowCount();
        parts << (line ? sg48.cell(0, k) : QString());
        amounts << (line ? sg48.cell(1, k) : QString());
    }
    QStringList partColumns;
    for (int k = 1; k <= MaxParts; ++k)
        partColumns << QStringLiteral("part%1 = :p%1, am%1 = :a%1").arg(k);
    const bool editing = !Label2343.caption().isEmpty();
    data::Query q(m_form.db());
    if (editing) {
        q.setSql(QStringLiteral("UPDATE genserv SET servdate = :date, servby = :by, loangen = :loan, retdate = :ret, "
                                "`user` = :user, %1 WHERE tranid = :id")
                     .arg(partColumns.join(QStringLiteral(", "))));
        q.bind("id", Label2343.caption());
    } else {
        q.setSql(QStringLiteral("INSERT INTO genserv SET servrep = :kind, generat = :gen, servdate = :date, "
                                "servby = :by, loangen = :loan, retdate = :ret, `user` = :user, donedate = NOW(), "
                                "runmin = :runmin, %1")
                     .arg(partColumns.join(QStringLiteral(", "))));
        q.bind("kind", Label2337.caption() == QLatin1String("Generator Service") ? QStringLiteral("Serv")
                                                                                  : QStringLiteral("Reps"))
            .bind("gen", generator())
            .bind("runmin", Label1833.caption());
    }
    q.bind("date", dt221.date())
        .bind("by", Edit656.text())
        .bind("loan", ComboBox207.text())
        .bind("ret", dt222.date())
        .bind("user", m_form.login.UserName);
    for (int k = 1; k <= MaxParts; ++k)
        q.bind(QStringLiteral("p%1").arg(k), parts[k - 1]).bind(QStringLiteral("a%1").arg(k), amounts[k - 1]);
    q.execSql();
    m_form.desktop().processMessages();
    Panel155.hide();
    fillServiceList();
}

void GeneratorScreen::Button491Click() { Panel155.hide(); }

void GeneratorScreen::Button494Click() { Panel156.hide(); }

void GeneratorScreen::sg51SelectCell(int col, int row)
{
    Q_UNUSED(col);
    m_form.login.Nowlogged = 0;
    if (row < 1 || !GridListKey(sg51.cell(0, row)))
        return;
    Label2343.setCaption(sg51.cell(0, row));
    data::Query q(m_form.db(), QStringLiteral("SELECT * FROM genserv WHERE tranid = :id"));
    q.bind("id", Label2343.caption()).open();
    if (q.eof())
        return;
    Panel155.show();
    Panel155.bringToFront();
    loadServiceLists();
    ComboBox208.setText(QString());
    Edit657.setText(QString());
    dt221.setDate(q.field("servdate").asDate());
    Edit656.setText(q.field("servby").asString());
    ComboBox207.setText(q.field("loangen").asString());
    dt222.setDate(q.field("retdate").asDate());
    ResetGridList(sg48, PartHeadings);
    for (int k = 1; k <= MaxParts; ++k) {
        const QString part = q.field(QStringLiteral("part%1").arg(k)).asString();
        if (part.size() > 3) {
            // A grown grid shows again what its rows held before: the slots between are emptied.
            for (int r = sg48.rowCount(); r < k + 1; ++r) {
                sg48.setRowCount(r + 1);
                sg48.setRowCells(r, {QString(), QString()});
            }
            sg48.setRowCells(k, {part, q.field(QStringLiteral("am%1").arg(k)).asString()});
        }
    }
}

void GeneratorScreen::sg48SelectCell(int col, int row)
{
    Q_UNUSED(col);
    m_form.login.Nowlogged = 0;
    if (row < 1 || sg48.cell(0, row).isEmpty())
        return;
    RemoveGridListRow(sg48, row, 1);
}

} // namespace fleet
