/*
 * Runs the generators screen: it checks the right, fills the list and the asset box, and hands the
 * chosen generator to the panels lying over the list. The key of that generator lives in one
 * label, details.Label1825, which the other panels hold by reference, so it has to be set before
 * they act on a generator. A selection reads the record once for the panels' load calls;
 * refreshDetails then reads it again through the label, and the run and fuel panels are given that
 * same refresh to call.
 */
#include "fleet/generatorscreen.h"

#include "data/data.h"
#include "fleet/generatorrecord.h"
#include "fleet/gridlist.h"
#include "platform/editionsettings.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

#include <initializer_list>

namespace fleet {

namespace {

/** Right 101 "Generator". */
constexpr int GeneratorRight = 101;

} // namespace

// The order must match the cells built in Messages2Click. Column 0 carries the record key that
// sg27SelectCell reads back, and listGrid is given -1 as its width to keep it out of sight.
const QStringList GeneratorScreen::Headings = {QStringLiteral("ID"), QStringLiteral("Asset"), QStringLiteral("Branch"),
                                               QStringLiteral("Branch Fuel"), QStringLiteral("Run Time")};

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
    closeAtFoot(Button272, ScreenWidth, ScreenHeight);

    Button272.onClick = [this] { Button272Click(); };
    Button486.onClick = [this] { Button486Click(); };
    sg27.onSelectCell = [this](int col, int row, bool&) { sg27SelectCell(col, row); };
    bindAcross();
}

// Each of these buttons sits on one panel and acts on another, so they are bound here, where all
// the panels are members of one object.
void GeneratorScreen::bindAcross()
{
    details.sg44.onSelectCell = [this](int col, int row, bool&) { sg44SelectCell(col, row); };
    details.Button285.onClick = [this] { run.Button285Click(); };
    details.Button287.onClick = [this] { fuel.Button287Click(); };
    details.Button489.onClick = [this] { services.Button489Click(); };
    // Repair opens the same list as Service; whether a new record is a service or a repair is
    // settled there, by the button that opens the entry.
    details.RepairButton.onClick = [this] { services.Button489Click(); };
    details.Button320.onClick = [this] { inspection.Button320Click(); };
    run.Button487.onClick = [this] { safety.Button487Click(); };
}

void GeneratorScreen::Messages2Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    if (!shell::SecurePosition(login.SecureString, GeneratorRight)) {
        m_form.desktop().processMessages();
        return;
    }
    Generate.show();
    // A panel left open at the last visit could otherwise still cover the list, showing a
    // generator that is no longer selected.
    for (ui::Panel* box : {&details.Panel117, &run.Panel118, &safety.Panel154, &services.Panel156, &fuel.Panel119,
                            &inspection.Panel130, &services.Panel155})
        box->hide();
    Generate.bringToFront();
    // One match is enough: a Workshop user gets the controls without being named in the setting,
    // and a named operator gets them in whatever branch.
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

void GeneratorScreen::sg27SelectCell(int col, int row)
{
    Q_UNUSED(col);
    m_form.login.Nowlogged = 0;
    // Row 0 is the header, and an empty register still has its blank row 1, which has no key to
    // load.
    if (row < 1 || sg27.cell(0, row).isEmpty())
        return;
    const QString key = sg27.cell(0, row);
    const std::optional<GeneratorRecord> r = LoadGeneratorRecord(m_form.db(), key);
    if (!r)
        return;
    details.Panel117.show();
    details.Panel117.bringToFront();
    for (ui::Panel* box : {&inspection.Panel130, &run.Panel118, &fuel.Panel119})
        box->hide();
    // Has to come before refreshDetails, which finds its record by this caption and not by the key
    // passed in here.
    details.Label1825.setCaption(key);
    details.load(*r);
    // The flag is taken after details.load, so it reflects Label1834 as that load leaves it.
    run.load(*r, !details.Label1834.caption().isEmpty());
    safety.load(*r);
    refreshDetails();
}

void GeneratorScreen::sg44SelectCell(int col, int row)
{
    Q_UNUSED(col);
    m_form.login.Nowlogged = 0;
    // Column 5 holds the key of the past event, which reviewEvent looks up; a row without one is
    // no event.
    if (row < 1 || details.sg44.cell(5, row).isEmpty())
        return;
    // The generator's boxes show the run's sign-offs; a past run's are not given again.
    if (const std::optional<RunSignOffs> s = run.reviewEvent(details.sg44.cell(5, row)))
        safety.showPastRun(s->operatorName, s->operatorTime, s->officialName, s->officialTime);
}

void GeneratorScreen::refreshDetails()
{
    // Read afresh rather than kept from the selection, so that the totals include what has been
    // written to the record since.
    const std::optional<GeneratorRecord> r = LoadGeneratorRecord(m_form.db(), details.Label1825.caption());
    if (!r)
        return;
    run.showRun(*r);
    details.showTotals(*r);
    details.fillEvents();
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
    // The number box doubles as the message line: it shows the prompt when no asset is chosen and
    // "Error" when no number comes back.
    Edit654.setText(number ? QString::number(*number) : QStringLiteral("Error"));
}

void GeneratorScreen::Button272Click() { m_form.navigation->closeScreen(Generate); }

} // namespace fleet
