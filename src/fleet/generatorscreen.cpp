#include "fleet/generatorscreen.h"

#include "app/rights.h"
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
                  {&Panel156, ""},
                  {&Panel119, "Fuel Movement"}});
    Panel118.hide();
    layOutDetails();
    layOutRunPanel();
    layOutFuelPanel();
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

    // The rows between the totals and the events hold the consumption, the
    // inspection and the next service.
    sg44.setBounds(10, 116, 560, 200);
    listGrid(sg44, EventHeadings, {130, 130, 150, 80, 60, -1});
    Button285.setCaption(QStringLiteral("Run"));
    Button287.setCaption(QStringLiteral("Fuel"));
    Button285.setBounds(590, 116, 150, ButtonHeight);
    Button287.setBounds(590, 116 + ButtonHeight + Gap, 150, ButtonHeight);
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
    PlanningGroup.setCaption(QStringLiteral("Fuel Planning"));
    PlanningGroup.setBounds(392, 32, BoxWidth - 392 - 10, 82 * 3 + Gap * 2);
    placeClose(Button290);
}

QDateTime GeneratorScreen::now() const { return m_form.desktop().clock().now(); }

void GeneratorScreen::Messages2Click()
{
    app::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    if (!app::SecurePosition(login.SecureString, GeneratorRight)) {
        m_form.desktop().processMessages();
        return;
    }
    Generate.show();
    for (ui::Panel* box : {&Panel117, &Panel118, &Panel154, &Panel156, &Panel119})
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
        fill.add({r.field("tranid").asString(), asset, r.field("branch").asString(), r.field("fuelatbr").asString(),
                  r.field("runmin").asString()});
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
    // An open run keeps its start, so that Run then Update ends it as it began.
    const QDateTime at = now();
    const std::optional<GeneratorTotals> row = ReadGeneratorTotals(m_form.db(), generator());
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
    if (RunMinutes(run.start, run.end) == 0) {
        StartGeneratorRun(m_form.db(), run);
        Label1824.show();
        Label1824.setCaption(QStringLiteral("Waiting for end time."));
        return;
    }
    if (!EndGeneratorRun(m_form.db(), run)) {
        Label1824.show();
        Label1824.setCaption(QStringLiteral("The end time is before the start time."));
        return;
    }
    refreshDetails();
}

void GeneratorScreen::refreshDetails()
{
    const std::optional<GeneratorTotals> row = ReadGeneratorTotals(m_form.db(), generator());
    if (!row)
        return;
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
    const app::FormatSettings& format = m_form.login.aformat;
    for (data::Query& r : q.rows()) {
        const QString what = r.field("genwhat").asString();
        const QDateTime end = r.field("endtime").asDateTime();
        fill.add({format.dateTimeText(r.field("starttime").asDateTime()),
                  end.date().year() < FirstEndYear ? QString() : format.dateTimeText(end), r.field("genuser").asString(), what,
                  r.field(what == QLatin1String("RUN") ? "avrun" : "quan").asString(),
                  r.field("tranid").asString()});
    }
}

void GeneratorScreen::Button287Click()
{
    m_form.login.Nowlogged = 0;
    Panel119.show();
    Panel119.bringToFront();
    for (ui::Edit* box : {&Edit508, &Edit509, &Edit696})
        box->setText(QString());
    const QDateTime at = now();
    for (ui::DateTimePicker* t : {&dt121, &dt122, &dt123, &dt124, &dt136})
        t->setDateTime(at);
    loadFuelPlanning();
}

void GeneratorScreen::loadFuelPlanning() {}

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
    if (!app::SecurePosition(m_form.login.SecureString, ConfirmRunRight))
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

} // namespace fleet
