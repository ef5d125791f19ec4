/*
 * Opens the program's screens from the Welcome buttons, the menu and requests made by other
 * screens. bind() ties a button and its menu item to one opener, so both routes run the same code.
 * The longer openers set login.Nowlogged to 0, test rights where the screen asks for them, show
 * the screen and bring it to the front, and reset or fill its fields; the short ones hand the
 * whole job to the screen's own handler. The signing methods pass the calling control on to the
 * launchers. addWaysBack() supplies a closing button to panels that lack one.
 */
#include "program/navigation.h"

#include "program/mainwindow.h"

#include "amendments/amendmentscreens.h"
#include "app/branches.h"
#include "app/datesettings.h"
#include "app/operators.h"
#include "app/rights.h"
#include "app/securityscreen.h"
#include "funerals/arrangementsscreen.h"
#include "data/auditrow.h"
#include "data/query.h"
#include "fleet/vehiclescreen.h"
#include "members/memberscreen.h"
#include "members/premium.h"
#include "office/helpindex.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "receipts/doubtwatch.h"
#include "reports/reportscreen.h"
#include "shell/menubar.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "signing/completion.h"
#include "signing/launchers.h"
#include "signing/tform3.h"
#include "stock/stocklist.h"
#include "stock/stockscreens.h"
#include "tasks/taskmanagerscreen.h"
#include "tombstones/bodyregisterscreen.h"
#include "tombstones/funeralreceipts.h"
#include "tombstones/tombstonescreen.h"
#include "ui/desktop.h"
#include "ui/shownwhilebusy.h"


namespace program {

namespace {

const QString kReportsFolder = QStringLiteral("c:\\reports");

/** "Head Office", "Finance" and "Workshop": the branches whose operators work for every branch. */
bool isHeadOfficeClass(const QString& branch)
{
    // The comparison is exact and case-sensitive: "head office" would count as an ordinary branch.
    // The stock list drops its branch filter on this answer, and the report screen unlocks its
    // branch box.
    return branch == QLatin1String("Head Office") || branch == QLatin1String("Finance")
        || branch == QLatin1String("Workshop");
}

} // namespace

WindowNavigation::WindowNavigation(MainWindow& form)
    : shell::Navigation(form)
    , m_window(form)
{
}

void WindowNavigation::bind(shell::WelcomePanel& welcome, shell::MenuBar& menu)
{
    // One row per launcher. A new screen with a Welcome button needs a row here, with the menu
    // item's name where one opens the same screen. The order of the rows has no effect.
    const struct
    {
        const char* button;
        const char* menuItem; // null: the button only
        void (WindowNavigation::*launch)();
    } bindings[] = {
        {"BitBtn1", nullptr, &WindowNavigation::openMembers},
        {"GoRepo", "Reports1", &WindowNavigation::openReports},
        {"BitBtn9", "Users1", &WindowNavigation::openSecurity},
        {"BitBtn19", "Open1", &WindowNavigation::openTaskManager},
        {"GoFun", "ViewArrangements1", &WindowNavigation::openArrangements},
        {"BitBtn5", "TombStones1", &WindowNavigation::openTombstones},
        {"BitBtn16", nullptr, &WindowNavigation::openBodyRegister},
        {"BitBtn15", nullptr, &WindowNavigation::openAssetRegister},
        {"BitBtn2", "Sales1", &WindowNavigation::openCashSales},
        {"GoStock", "Maintenance1", &WindowNavigation::openStock},
        {"BitBtn17", nullptr, &WindowNavigation::openOrderRequests},
        {"BitBtn20", "Index1", &WindowNavigation::openHelpIndex},
    };
    for (const auto& b : bindings) {
        // The member pointer is copied into the lambda because the table is a local that is gone
        // once bind() returns. The lambda also keeps `this`, so the navigation has to outlive the
        // buttons and menu items it is bound to.
        auto launch = [this, f = b.launch] { (this->*f)(); };
        // The lookup's result is dereferenced straight away, so a name in the table must be one
        // that launcher() finds.
        welcome.button(*shell::WelcomePanel::launcher(QString::fromLatin1(b.button))).onClick = launch;
        if (b.menuItem)
            menu.item(b.menuItem).onClick = launch;
    }
}

// Brings up the member screen in its starting state: tab colours back to default, the search box
// preset and focused. This opener hides the Welcome panel as well; the others written out here
// only bring their screen in front of it.
void WindowNavigation::openMembers()
{
    shell::LoginState& login = m_window.login;
    const platform::Paths& paths = m_window.paths();
    app::ResetDateSettings(login.aformat);
    login.Nowlogged = 0;
    if (!paths.exists(kReportsFolder))
        paths.makeFolder(kReportsFolder);
    members::MemberScreen& s = *m_window.Members;
    s.Members.show();
    // Narrower than isHeadOfficeClass(): Workshop is left out, so its operators see the button
    // disabled.
    s.MemPrint.setEnabled(login.UserBranch == QLatin1String("Head Office")
                          || login.UserBranch == QLatin1String("Finance"));
    s.Button529.setVisible(shell::SecurePosition(login.SecureString, 120));
    // Undo any highlight earlier work left on the tabs.
    for (ui::TabSheet* tab : {&s.HomeTab, &s.ContactsTab, &s.DependantsTab, &s.AccountsTab, &s.ReceiptsTab,
                              &s.NotesTab, &s.ClaimsTab, &s.ImagesTab, &s.TabSheet7, &s.TabSheet12})
        tab->setColour(ui::colour::Default);
    m_window.get<ui::Panel>(QStringLiteral("Welcome")).hide();
    s.Members.bringToFront();
    // The picture is optional. Without the file in the program folder the button simply keeps the
    // look it has.
    const QString glyph = paths.inProgramFolder(QStringLiteral("binoc.bmp"));
    if (paths.exists(glyph))
        s.SearchMem.loadGlyph(paths.toLocal(glyph));
    m_window.desktop().processMessages();
    s.EditFind.setFocus();
    s.EditFind.setText(QStringLiteral("000"));
    if (m_window.edition == shell::Edition::Rnl)
        for (ui::Control* c : std::initializer_list<ui::Control*>{&s.ReqChange, &s.CheckBox212, &s.Edit327})
            c->hide();
    if (!paths.exists(kReportsFolder))
        paths.makeFolder(kReportsFolder);
}

// Opens the report screen with the tabs cut down to the operator's rights. The part after the
// rights block runs for a refused operator too: the branch lists are filled and the edition's tab
// is hidden although the screen was not shown.
void WindowNavigation::openReports()
{
    shell::LoginState& login = m_window.login;
    reports::ReportScreen& r = *m_window.Report;
    login.Nowlogged = 0;
    // Paired by position with `tabs` below: 9 goes with TabPol, 39 with TabFin, 40 with TabOther
    // and 41 with TabBranch. Reordering one array without the other would disable the wrong tabs.
    // The block as a whole is tested first, then each right alone.
    static constexpr int Rights[] = {9, 39, 40, 41};
    if (granted(Rights)) {
        // Never enabled here: one operator per run keeps a disabled tab so.
        ui::TabSheet* tabs[] = {&r.TabPol, &r.TabFin, &r.TabOther, &r.TabBranch};
        for (int i = 0; i < 4; ++i)
            if (!shell::SecurePosition(login.SecureString, Rights[i]))
                tabs[i]->setEnabled(false);
        // TabSheet6 depends on a list of names in the settings, not on a position in SecureString.
        // Letter case is ignored, so a login typed in capitals still matches.
        if (!m_window.settings().listContains(platform::EditionKey::AdminOperators, m_window.loginName(),
                                            Qt::CaseInsensitive)) {
            r.TabSheet6.setEnabled(false);
            r.TabSheet6.hide();
        }
        r.Report.show();
        const QDate today = m_window.desktop().clock().now().date();
        for (ui::DateTimePicker* d : r.datesToToday())
            d->setDate(today);
        r.ComboBox312.setText(QString());
        for (ui::Edit* e : {&r.Edit326, &r.Edit235, &r.Edit236, &r.Edit401})
            e->setText(QString());
        r.ComboBox190.setText(QString());
        r.ComboBox192.setText(QString());
        // An operator of a head office class branch gets an open box with a preset text; others
        // get their own branch in a locked box and so cannot pick another one.
        const bool headOffice = isHeadOfficeClass(login.UserBranch);
        r.ComboBox158.setEnabled(headOffice);
        r.ComboBox158.setText(headOffice ? QStringLiteral("Korvash") : login.UserBranch);
        r.Report.bringToFront();
        const QStringList cashiers = app::EnabledOperatorNames(m_window.db(), app::OperatorOrder::AsStored);
        // Only CashierName offers "All", put ahead of the names. ComboBox17 takes the same names
        // without it, so a single operator has to be chosen there.
        r.CashierName.setItems(QStringList{QStringLiteral("All")} + cashiers);
        r.ComboBox17.setItems(cashiers);
        // Only the branch "Head Office" itself starts on TabPol. Finance and Workshop start on
        // TabBranch like an ordinary branch, even though the branch box above is open to them.
        r.PageControl1.setActivePage(login.UserBranch == QLatin1String("Head Office") ? &r.TabPol : &r.TabBranch);
    }
    // The branches are read once and then kept: with two or more items in ComboBox78 the query is
    // skipped, so a branch added later does not appear in an already filled list. A list of one or
    // none is read again at the next opening.
    if (r.ComboBox78.count() < 2) {
        const QStringList branches = app::FuneralBranchNames(m_window.db(), app::BranchOrder::AsStored);
        for (ui::ComboBox* box : {&r.ComboBox78, &r.ComboBox190, &r.ComboBox192})
            box->setItems(branches);
    }
    // Comes after the settings test and overrides it: in this edition the tab is hidden even from
    // operators on the list.
    if (m_window.edition == shell::Edition::Rnl)
        r.TabSheet6.hide();
    m_window.desktop().processMessages();
}

void WindowNavigation::openSecurity() { m_window.Security->SecureClick(); }

// Resets the task manager to its list view: side panels hidden, filters back to their starting
// choice, the opening recorded in the audit trail.
void WindowNavigation::openTaskManager()
{
    shell::LoginState& login = m_window.login;
    tasks::TaskManagerScreen& t = *m_window.Tasks;
    app::ResetDateSettings(login.aformat);
    login.Nowlogged = 0;
    t.Label2672.setCaption(QString());
    // These go before the task manager is shown, so that a panel left open at the last visit does
    // not flash up. The second group, further down, is hidden once the screen is in front.
    for (ui::Panel* p :
         {&t.search.Panel178, &t.links.Panel189, &t.irPanel.Panel190, &t.ideas.Panel184, &t.taskimag, &t.Panel180})
        p->hide();
    t.taskman.show();
    t.editor.Button618.setVisible(shell::SecurePosition(login.SecureString, 128));
    t.lists.fillPersonFilter();
    t.reports.taskrep.hide();
    t.taskman.bringToFront();
    t.calendar.mc11.setDate(m_window.desktop().clock().now().date());
    for (ui::Panel* p : {&t.newTaskForm.Panel77, &t.editor.Panel79, &t.links.Panel189, &t.notes.tasknote})
        p->hide();
    t.lists.setListHeadings();
    t.lists.sg55.setColWidth(0, 60);
    t.lists.sg55.setColWidth(6, -1);
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &t.Button162, &t.lists.CheckBox320, &t.lists.CheckBox321, &t.lists.CheckBox332, &t.lists.CheckBox318,
             &t.lists.CheckBox319, &t.lists.CheckBox601, &t.lists.CheckBox602, &t.Button161, &t.newTaskForm.Button165})
        c->sendToBack();
    // CheckBox601 is cleared along with the others and then ticked, so the tick is a real change
    // of state even when the box was still ticked from the last visit. CheckBox320 is not among
    // the boxes cleared here.
    for (ui::CheckBox* box : {&t.lists.CheckBox319, &t.lists.CheckBox332, &t.lists.CheckBox318, &t.lists.CheckBox321,
                              &t.lists.CheckBox601, &t.lists.CheckBox602})
        box->setChecked(false);
    t.lists.CheckBox601.setChecked(true);
    t.lists.Panel78.show();
    t.lists.sg55.setColWidth(7, -1);
    // The row carries the operator, the machine value from the login and the member current at
    // that moment, whether or not the task concerns that member.
    data::WriteAuditRow(m_window.db(), {login.UserName, login.mymac, m_window.member.CurrentMem},
                        QStringLiteral("Task manager opened."));
    t.lists.showRowCount();
}

void WindowNavigation::openArrangements() { m_window.Arrange->ViewArrangements1Click(); }
void WindowNavigation::openTombstones() { m_window.Tombstones->TombStClick(); }
void WindowNavigation::openBodyRegister() { m_window.Bodies->BitBtn16Click(); }

void WindowNavigation::openAssetRegister()
{
    static constexpr int Rights[] = {51};
    // A refused operator leaves before Nowlogged is touched, whereas the report, sales, stock and
    // order openers set it to 0 before testing the rights.
    if (!granted(Rights)) {
        m_window.desktop().processMessages();
        return;
    }
    stock::AssetScreen& a = m_window.stockScreens->assetman;
    m_window.login.Nowlogged = 0;
    a.assetman.show();
    a.Panel7.hide();
    a.assetman.bringToFront();
    a.ComboBox22.setText(QStringLiteral("Select Branch"));
    ui::StringGrid& g = a.StringGrid3;
    g.setColCount(8);
    g.setRowCount(15);
    g.setColWidth(0, 0);
    for (int row = 1; row <= 15; ++row)
        for (int col = 0; col < 8; ++col)
            g.setCell(col, row, QString());
    // The headings start at column 1, hence the index col - 1: column 1 shows headings[0], "Asset
    // Number", and column 7 shows "4". Column 0 has no heading and was given zero width above.
    const char* headings[] = {"Asset Number", "Serial Nr", "Description", "1", "2", "3", "4"};
    for (int col = 1; col <= 7; ++col)
        g.setCell(col, 0, QString::fromLatin1(headings[col - 1]));
    m_window.desktop().processMessages();
}

// Starts an empty cash sale: the previous one is reset, the stock codes of the operator's branch
// are loaded and the focus ends in the code box.
void WindowNavigation::openCashSales()
{
    shell::LoginState& login = m_window.login;
    login.Nowlogged = 0;
    // The right is tested first, so opening() is not run for an operator who may not sell. If
    // opening() returns false, the sales screen stays closed and nothing in it is changed.
    static constexpr int Rights[] = {48};
    // A new sale takes money: the desk's receipts in doubt are looked up first.
    if (granted(Rights) && m_window.doubtWatch->opening()) {
        stock::SalesScreen& s = m_window.stockScreens->SalesPan;
        // Emptied before the query below adds its codes; otherwise each opening would append the
        // whole list again.
        s.ComboBox15.clearItems();
        s.SalesPan.show();
        s.Label690.setCaption(QString());
        s.Label693.setCaption(QString());
        s.SalesPan.bringToFront();
        s.Edit60.setText(QString());
        s.resetSale();
        s.SalesGrid.setColCount(5);
        s.SalesGrid.setRowCells(0, {QStringLiteral("StockCode"), QStringLiteral("Description"),
                                    QStringLiteral("Price"), QStringLiteral("Amount"), QStringLiteral("Total")});
        // Always limited to the operator's own branch. The stock list lets head office class
        // branches see everything, but a sale there still offers only codes stored under their own
        // branch name.
        data::Query q(m_window.db(), QStringLiteral("SELECT stockcode FROM stock WHERE branch = :branch"));
        q.bind("branch", login.UserBranch).open();
        for (; !q.eof(); q.next())
            s.ComboBox15.addItem(q.field("stockcode").asString());
        s.MaskEdit2.setText(QString());
        for (ui::Label* l : {&s.Label677, &s.Label689, &s.Label690})
            l->setCaption(QString());
        s.ComboBox15.setText(QString());
        // One heading row and five empty lines. The loop starts at row 1 to keep the headings set
        // earlier.
        s.SalesGrid.setRowCount(6);
        for (int row = 1; row < 6; ++row)
            for (int col = 0; col < 5; ++col)
                s.SalesGrid.setCell(col, row, QString());
        m_window.desktop().processMessages();
        s.ComboBox15.setFocus();
    }
    m_window.desktop().processMessages();
}

void WindowNavigation::openStock()
{
    shell::LoginState& login = m_window.login;
    stock::StockScreen& s = m_window.stockScreens->StockMain;
    login.Nowlogged = 0;
    static constexpr int Rights[] = {17, 18, 19};
    if (granted(Rights)) {
        fillStockList(s);
        s.enableByRights();
    }
    // Runs on both paths. After a load it removes the progress text that fillStockList() wrote
    // into this label; after a refusal it merely leaves the label blank.
    s.Label2610.setCaption(QString());
    m_window.desktop().processMessages();
}

void WindowNavigation::fillStockList(stock::StockScreen& s)
{
    ui::Desktop& desktop = m_window.desktop();
    ui::StringGrid& g = s.StockGrid;
    g.setColCount(12);
    g.setRowCount(11);
    for (int row = 1; row < 11; ++row)
        for (int col = 0; col < 12; ++col)
            g.setCell(col, row, QString());
    const QDate today = desktop.clock().now().date();
    s.InDate.setDate(today);
    s.OutDate.setDate(today);
    s.Panel10.hide();
    g.setRowCells(0, {QStringLiteral("Stock Code"), QStringLiteral("Description"), QStringLiteral("On Hand"),
                      QStringLiteral("Min"), QStringLiteral("Branch"), QStringLiteral("Stock Price"),
                      QStringLiteral("Sales Price"), QStringLiteral("Items"), QStringLiteral("Floor"),
                      QStringLiteral("Surplus"), QStringLiteral("6 months"), QStringLiteral("12 months")});
    // The columns are fitted and the empty screen is shown before the query runs, so the operator
    // sees the stock screen at once rather than waiting for the rows on the previous one.
    s.fitListColumns();
    s.StockMain.show();
    s.StockMain.bringToFront();
    m_window.stockScreens->stocktrans.stocktrans.hide();
    desktop.processMessages();

    const QString& branch = m_window.login.UserBranch;
    const bool everyBranch = isHeadOfficeClass(branch);
    // The select order and the enum below must change together, because fields are read by index:
    // minfloor is fifth here and Floor is 4. The grid has an order of its own, with the branch in
    // column 4 and the floor in column 8.
    data::Query q(m_window.db(), QStringLiteral("SELECT StockCode, Description, OnHand, minstock, minfloor, Branch, "
                                              "BuyPrice, sellprice FROM stock")
                                   + (everyBranch ? QString() : QStringLiteral(" WHERE branch = :branch"))
                                   + QStringLiteral(" ORDER BY branch, stockcode"));
    // The placeholder is in the statement only when the filter is, so the bind has to follow the
    // same condition.
    if (!everyBranch)
        q.bind("branch", branch);
    q.open();
    // Of the rows read, so that the figure ends at 100 however many there are.
    const int total = std::max(q.recordCount(), 1);
    // This object and `filling` below work for as long as they are in scope. They must stay named
    // locals: as temporaries they would end before the loop began.
    const ui::ShownWhileBusy loading(s.Label2610, QStringLiteral("Please wait ! Loading : "), ui::colour::Red);
    int n = 0;
    int row = 0;
    // The grid is drawn once, when the list is in; the progress line at each repaint.
    const ui::StringGrid::Filling filling(g, 1 + std::max(q.recordCount(), 10));
    // The select's columns in its order.
    enum { Code, Description, OnHand, Min, Floor, Branch, BuyPrice, SellPrice };
    for (; !q.eof(); q.next()) {
        ++n;
        // The figure moves every 20 rows, by whole-number division: row 20 of 250 gives 2000 / 250
        // = 8 %. Lists shorter than 20 rows never reach this step. The product is taken in 64 bits
        // so that a large count cannot overflow it.
        if (n % 20 == 0) {
            s.Label2610.setCaption(QStringLiteral("Please wait ! Loading : %1 %").arg(qint64(n) * 100 / total));
            desktop.processMessages();
        }
        QString code = q.field(Code).asString();
        // Rows with an empty or one-space code are left out. They count towards the progress in
        // `n` but not in `row`, so the grid shows no gaps.
        if (code.isEmpty() || code == QLatin1String(" "))
            continue;
        const QString onhand = q.field(OnHand).asString();
        QString minfloor = q.field(Floor).asString();
        // Surplus and selling price are worked out before the row is built, because `minfloor` and
        // `code` are moved into it and must not be read afterwards.
        QString surplus = stock::StockSurplus(onhand, minfloor);
        QString sell = stock::SellPriceText(code, q.field(SellPrice).asString());
        ++row;
        // Follows the twelve headings set above. The three empty strings are columns 7, 10 and 11:
        // "Items", "6 months" and "12 months", for which the query reads nothing.
        g.setRowCells(row, ui::gridRow(std::move(code), q.field(Description).asString(), stock::OnHandText(onhand),
                                       q.field(Min).asString(), q.field(Branch).asString(),
                                       stock::StockPriceText(q.field(BuyPrice).asString()), std::move(sell), QString(),
                                       std::move(minfloor), std::move(surplus), QString(), QString()));
        if (row > 10)
            g.setRowCount(g.rowCount() + 1);
    }
}

void WindowNavigation::openOrderRequests()
{
    shell::LoginState& login = m_window.login;
    login.Nowlogged = 0;
    static constexpr int Rights[] = {52, 53};
    if (granted(Rights)) {
        stock::OrderScreen& o = m_window.stockScreens->OrderPan;
        o.OrderPan.show();
        o.Panel25.hide();
        o.OrderPan.bringToFront();
        // RadioButton6 is left out on purpose: its present state decides below whether its handler
        // is called directly or is set off by the change.
        for (ui::RadioButton* r : {&o.RadioButton4, &o.RadioButton5, &o.RadioButton7, &o.RadioButton8,
                                   &o.RadioButton9})
            r->setChecked(false);
        // Choosing the option already chosen runs no click, yet the list is read afresh at every opening.
        if (o.RadioButton6.checked())
            o.RadioButton6Click();
        else
            o.RadioButton6.setChecked(true);
        o.RadioButton10.setVisible(shell::SecurePosition(login.SecureString, 58));
        o.SG5.setColWidth(7, -1);
    }
    m_window.desktop().processMessages();
}

void WindowNavigation::openHelpIndex() { m_window.HelpIndex->Index1Click(); }

void WindowNavigation::openChangeRequest() { m_window.amendmentScreens->ReqPol.openFromMemberScreen(); }
void WindowNavigation::openAmendment() { m_window.amendmentScreens->Panel123.openFromMemberScreen(); }
void WindowNavigation::openFuneralReceipts() { m_window.FunReceipts->PrintReceipt1Click(); }

void WindowNavigation::orderForDamageReport(qint64 orderId, const QString& amount, const QString& company)
{
    m_window.Vehicles->orderStored(orderId, amount, company);
}

void WindowNavigation::loadMemberCodeLists() { m_window.Members->loadCodeLists(m_window.db()); }

void WindowNavigation::signNow(ui::Control& sender) { m_window.Launchers->sign_now(sender); }

void WindowNavigation::signPostReceipt(ui::Control& sender)
{
    // A chosen amendment would be the document the pad presents.
    amendments::AmendmentScreen& a = m_window.amendmentScreens->Panel123;
    // Index and text are both cleared, so neither a chosen row nor text left in the box remains
    // when the same sign_now() as in signNow() runs.
    a.ComboBox234.setItemIndex(-1);
    a.ComboBox234.setText(QString());
    m_window.Launchers->sign_now(sender);
}

void WindowNavigation::signClaimNotification(ui::Control& sender, const QString& referenceLine)
{
    // The pad's page reads the form as saved.
    m_window.Launchers->window().Label5.setCaption(referenceLine);
    m_window.Launchers->sign_now3(sender);
}

void WindowNavigation::signManagementComments(ui::Control& sender) { m_window.Launchers->sign_now4(sender); }
void WindowNavigation::signDeathClaim(ui::Control& sender) { m_window.Launchers->sign_now5(sender); }
void WindowNavigation::signInsurerClaim(ui::Control& sender) { m_window.Launchers->sign_now6(sender); }
// Writes only the label; none of the sign_now calls is made here.
void WindowNavigation::startSigning() { m_window.Launchers->Label2565.setCaption(QStringLiteral("start")); }
void WindowNavigation::removeSignatures(int lastSigner) { signing::RemoveSignatureFiles(m_window.paths(), lastSigner); }

void WindowNavigation::showMandate(Mandate mandate)
{
    signing::TForm3& window = m_window.Launchers->window();
    // The panel numbers do not follow the order of the mandates: a debit order is Panel2, a stop
    // order Panel1 and a pension Panel3.
    ui::Panel* const shown = mandate == Mandate::DebitOrder ? &window.Panel2
                             : mandate == Mandate::StopOrder ? &window.Panel1
                             : mandate == Mandate::Pension   ? &window.Panel3
                                                             : nullptr;
    // Any other value leaves the window as it was, with whichever panel was showing.
    if (!shown)
        return;
    // Visibility is set on all three panels, so the one shown for an earlier mandate disappears in
    // the same pass.
    for (ui::Panel* p : {&window.Panel1, &window.Panel2, &window.Panel3})
        p->setVisible(p == shown);
}

void WindowNavigation::addWaysBack()
{
    const struct
    {
        const char* panel;
        const char* button;
        const char* caption;
    } ways[] = {
        {"Report", "CloseRep", "Close"},     {"StockMain", "Button7", "Close"},   {"OrderPan", "But72", "Close"},
        {"SalesPan", "CancelSale", "Cancel"}, {"assetman", "Button71", "Close"},  {"ghelp", "Button146", "Close"},
        {"taskman", "Button161", "Close"},   {"Panel78", "Button166", "Close"},
        {"vehinsp", "Button123", "Close"},   {"lowerinsp", "Button295", "Cancel"},
    };
    constexpr int Width = 80, Height = 25, Margin = 8;
    for (const auto& w : ways) {
        // The panel must already exist, since its reference is used at once. The button may be
        // missing: find() gives null then and one is made on the panel.
        ui::Panel& panel = m_window.get<ui::Panel>(QString::fromLatin1(w.panel));
        const QString name = QString::fromLatin1(w.button);
        ui::Button* button = m_window.find<ui::Button>(name);
        if (!button)
            button = &m_window.make<ui::Button>(panel, name);
        // Caption, position and handler are each filled in only where absent, so a button its
        // screen has partly set up keeps what it has and gets the rest.
        if (button->caption().isEmpty())
            button->setCaption(QString::fromLatin1(w.caption));
        if (!button->hasPosition()) {
            // A panel still empty was given a small size: it grows to hold its way back.
            panel.setBounds(panel.left(), panel.top(), std::max(panel.width(), Width + 2 * Margin),
                            std::max(panel.height(), Height + 2 * Margin));
            // Placed from the panel's size after any growth. A panel of 50 by 20 becomes 96 by 41,
            // which puts the button at 8, 8 with the margin kept on every side.
            button->setBounds(panel.width() - Margin - Width, panel.height() - Margin - Height, Width, Height);
        }
        // The lambda refers to the window's panel itself, not to a loop variable, so it stays
        // valid for as long as the panel lives.
        if (!button->onClick)
            button->onClick = [this, &panel] { closeScreen(panel); };
    }
}

} // namespace program
