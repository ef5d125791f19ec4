#include "shell/toplevelpanels.h"

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/layout.h"

namespace shell::toplevel {

namespace {

using K = Kind;

// The login screen lies on top at start; the Welcome panel and the password
// change panel lie beneath it, the Welcome panel to be uncovered by login and
// the password change shown or hidden by it.
constexpr PanelInfo Panels[] = {
    {"Login", K::Screen, 0, 0, true},
    {"Welcome", K::Screen, 0, 0, true},
    {"ChangePass", K::Screen, 0, 0, true},
    {"Members", K::Screen},
    {"Report", K::Screen},
    {"Security", K::Screen},
    {"taskman", K::Screen},
    {"ViewArrange", K::Screen},
    {"TombPan", K::Screen},
    {"bodyman", K::Screen},
    {"assetman", K::Screen},
    {"SalesPan", K::Screen},
    {"StockMain", K::Screen},
    {"OrderPan", K::Screen},
    {"ghelp", K::Screen},
    {"accidentrep", K::Screen},
    {"Banking", K::Screen},
    {"carwash", K::Screen},
    {"cofcat", K::Screen},
    {"coffininsp", K::Screen},
    {"contact", K::Screen},
    {"cvreg", K::Screen},
    {"diary", K::Screen},
    {"driverinf", K::Screen},
    {"Keys", K::Screen},
    {"Panel123", K::Screen},
    {"Panel80", K::Screen},
    {"paywrong", K::Screen},
    {"postbook", K::Screen},
    {"stocktake", K::Screen},
    {"stocktrans", K::Screen},
    {"Training", K::Screen},
    {"traman", K::Screen},
    {"vehcheckkm", K::Screen},
    {"bankfees", K::Screen},
    {"branchinsp", K::Screen},
    {"BranchNew", K::Screen},
    {"CardPrint", K::Screen},
    {"ClaimNot", K::Screen},
    {"claimnotif", K::Screen},
    {"ClaimOver", K::Screen},
    {"complainnew", K::Screen},
    {"complaint", K::Screen},
    {"contracts", K::Screen},
    {"Gazebo", K::Screen},
    {"Generate", K::Screen},
    {"HeadChange", K::Screen},
    {"Instruct", K::Screen},
    {"Lower", K::Screen},
    {"lowerinsp", K::Screen},
    {"maillist", K::Screen},
    {"morttemp", K::Screen},
    {"opPanel", K::Screen},
    {"Panel94", K::Screen},
    {"PanSett", K::Screen},
    {"PdfPan", K::Screen},
    {"recfune", K::Screen},
    {"ReqPol", K::Screen},
    {"smsexport", K::Screen},
    {"Sysadmin", K::Screen},
    {"Telesales", K::Screen},
    {"tripauth", K::Screen},
    {"vehbook", K::Screen},
    {"Vehicle", K::Screen},
    {"vehinsp", K::Screen},
    {"bankdates", K::Screen},
    {"Panel202", K::Screen},
    // Dialog panels.
    {"PleaseWait", K::Dialog, 417, 257},
    {"UpdateProg", K::Dialog, 377, 233},
    {"Panel2", K::Dialog, 377, 233},
    {"Addpoly", K::Dialog, 400, 400},
    {"Alert", K::Dialog, 400, 350},
    {"Verpan", K::Dialog, 500, 450},
    {"printrepcard", K::Dialog, 449, 441},
    {"ViewImage", K::Dialog, 417, 473},
    {"Panel36", K::Dialog, 417, 473},
    {"Panel92", K::Dialog, 300, 192},
    {"postlook", K::Dialog, 377, 233},
    {"f9nr", K::Dialog, 377, 233},
    {"PrintRange", K::Dialog, 377, 233},
    {"tagprint", K::Dialog, 377, 233},
    {"alarmcode", K::Dialog, 417, 257},
    {"Panel211", K::Dialog, 377, 233},
    {"Panel20", K::Dialog, 400, 240},
    {"Panel140", K::Dialog, 740, 380},
    {"Panel72", K::Dialog, 500, 230},
};

} // namespace

std::span<const PanelInfo> table()
{
    return Panels;
}

void createAndPlace(ui::Form& form)
{
    form.setWidth(ClientWidth);
    form.setHeight(ClientHeight);
    for (const PanelInfo& p : Panels) {
        const QString name = QString::fromLatin1(p.name);
        ui::Panel* panel = form.find<ui::Panel>(name);
        if (!panel)
            panel = &form.make<ui::Panel>(form, name);
        if (p.kind == Kind::Screen)
            panel->setBounds(ScreenLeft, ScreenTop, ScreenWidth, ScreenHeight);
        else
            panel->setBounds(ScreenLeft + (ScreenWidth - p.width) / 2, ScreenTop + (ScreenHeight - p.height) / 2,
                             p.width, p.height);
        panel->setVisible(p.visibleAtStart);
        // Controls that their screen gives no place (none does today) are
        // set out on the panel where the operator reaches them.
        ui::layout::flow(*panel, panel->width());
    }
    // At start the login screen lies above the panels that are visible beneath it.
    form.get<ui::Panel>(QStringLiteral("Login")).bringToFront();
}

} // namespace shell::toplevel
