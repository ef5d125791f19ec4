#include "fleet/generatorscreen.h"

#include "app/rights.h"
#include "data/data.h"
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
    closeAtFoot(CloseGenerators, ScreenWidth, ScreenHeight);
    CloseGenerators.onClick = [this] { m_form.navigation->closeScreen(Generate); };
}

void GeneratorScreen::Messages2Click()
{
    app::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    if (!app::SecurePosition(login.SecureString, GeneratorRight)) {
        m_form.desktop().processMessages();
        return;
    }
    Generate.show();
    for (ui::Panel* box : {&Panel117, &Panel154, &Panel156, &Panel119})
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

} // namespace fleet
