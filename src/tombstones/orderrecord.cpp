// An order on the two detail pages: opened from the register, started as
// a cash sale, saved and cancelled.

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/branchcounter.h"
#include "data/data.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"
#include "tombstones/nostockauth.h"
#include "tombstones/tombstonescreen.h"
#include "ui/desktop.h"

namespace tombstones {

namespace {

const QString None = QStringLiteral("None");

/** The columns Save writes from the page controls, on insert and on update alike. */
struct Column
{
    const char* name;
    std::function<data::Value(const TombstoneScreen&)> value;
};

data::Value text(const ui::Edit& e) { return data::Value(e.text()); }
data::Value text(const ui::ComboBox& c) { return data::Value(c.text()); }
data::Value date(const ui::DateTimePicker& d) { return data::Value(d.date()); }

/** The controls of the columns that both the insert and the update write. */
std::vector<Column> pageColumns()
{
    using S = const TombstoneScreen&;
    return {
        {"Deceased", [](S s) { return text(s.StoneDec); }},
        {"BranchClaim", [](S s) { return text(s.StoneClaim); }},
        {"AuthNo", [](S s) { return text(s.StoneAuth); }},
        {"StoneNr", [](S s) { return text(s.StoneNr); }},
        {"TombStoneOrder", [](S s) { return text(s.StoneOrder); }},
        {"JobNo", [](S s) { return text(s.StoneJob); }},
        {"DateDeath", [](S s) { return date(s.StoneDeath); }},
        {"DateFun", [](S s) { return date(s.StoneFun); }},
        {"DateRec", [](S s) { return date(s.StoneRec); }},
        {"Branch", [](S s) { return text(s.StoneBr); }},
        {"BranchRef", [](S s) { return text(s.BranchRef); }},
        {"Purchaser", [](S s) { return text(s.PurName); }},
        {"PurTelW", [](S s) { return text(s.PurTelW); }},
        {"PurTelH", [](S s) { return text(s.PurTelH); }},
        {"PurTelC", [](S s) { return text(s.PurCell); }},
        {"ErectionAddress", [](S s) { return text(s.ErectAdd); }},
        {"ErectDate", [](S s) { return date(s.ErectDate); }},
        {"UnVeilDate", [](S s) { return date(s.Unveil); }},
        {"GraveCleaned", [](S s) { return text(s.GraveClean); }},
        {"GraveCover", [](S s) { return text(s.GraveCover); }},
        {"StoneName", [](S s) { return text(s.StoneName); }},
        {"StoneDate1", [](S s) { return date(s.StoneDat1); }},
        {"StoneDate2", [](S s) { return date(s.StoneDat2); }},
        {"StoneMess", [](S s) { return text(s.StoneMess); }},
        {"stonemess2", [](S s) { return text(s.Edit535); }},
        {"ArrangeName", [](S s) { return text(s.ArrangeName); }},
        {"ArrangeContact", [](S s) { return text(s.ArrangeTel); }},
        {"InvAmount", [](S s) { return text(s.InvAmount); }},
        {"InvNr", [](S s) { return text(s.StoneInv); }},
        {"Destination", [](S s) { return text(s.StoneDest); }},
        {"Comment", [](S s) { return data::Value(s.TombCom.text()); }},
        {"decid", [](S s) { return text(s.Edit442); }},
        {"curb", [](S s) { return text(s.ComboBox115); }},
        {"ledger", [](S s) { return text(s.ComboBox116); }},
        {"yard", [](S s) { return text(s.ComboBox114); }},
        {"bass", [](S s) { return text(s.ComboBox117); }},
        {"osize", [](S s) {
             return data::Value(QString(s.CheckBox377.checked() ? '1' : '0') + QChar(s.CheckBox378.checked() ? '1' : '0'));
         }},
        {"layb", [](S s) { return data::Value(s.CheckBox402.checked() ? QStringLiteral("Y") : QStringLiteral("N")); }},
        {"gpse", [](S s) { return text(s.Edit488); }},
        {"gpss", [](S s) { return text(s.Edit489); }},
        {"stoneam", [](S s) { return text(s.Edit494); }},
        {"curbam", [](S s) { return text(s.Edit491); }},
        {"ledgeam", [](S s) { return text(s.Edit492); }},
        {"erecam", [](S s) { return text(s.Edit493); }},
        {"wordam", [](S s) { return text(s.Edit495); }},
        {"transam", [](S s) { return text(s.Edit497); }},
        {"obsam", [](S s) { return text(s.Edit498); }},
        {"angam", [](S s) { return text(s.Edit499); }},
        {"odoest", [](S s) { return text(s.Edit504); }},
        {"roadacc", [](S s) { return text(s.Edit505); }},
        {"coldate", [](S s) { return date(s.dt74); }},
        {"ledger2", [](S s) { return text(s.ComboBox132); }},
        {"ledger3", [](S s) { return text(s.ComboBox133); }},
        {"ledgeam2", [](S s) { return text(s.Edit330); }},
        {"ledgeam3", [](S s) { return text(s.Edit524); }},
        {"bass2", [](S s) { return text(s.ComboBox134); }},
        {"baseam2", [](S s) { return text(s.Edit525); }},
        {"addwork", [](S s) { return text(s.Edit527); }},
        {"addworkam", [](S s) { return text(s.Edit526); }},
        {"wordbase", [](S s) { return text(s.Edit555); }},
        {"wordpill", [](S s) { return text(s.Edit556); }},
        {"wordledg", [](S s) { return text(s.Edit557); }},
    };
}

/** The columns only a new order writes from its controls; the update keeps their stored values. */
std::vector<Column> newOrderColumns()
{
    using S = const TombstoneScreen&;
    return {
        {"baseam", [](S s) { return text(s.Edit501); }},
        {"laybdate1", [](S s) { return date(s.dt130); }},
        {"laybdate2", [](S s) { return date(s.dt131); }},
        {"stnostauth", [](S s) { return text(s.Edit438); }},
        {"balance", [](S s) { return text(s.InvAmount); }},
    };
}

} // namespace

QDate TombstoneScreen::today() const { return m_form.desktop().clock().now().date(); }

bool TombstoneScreen::hasRight(int p) const { return shell::SecurePosition(m_form.login.SecureString, p); }

bool TombstoneScreen::managementOperator() const
{
    return m_form.settings().listContains(platform::EditionKey::ManagementOperators, m_form.login.UserName,
                                          Qt::CaseInsensitive);
}

void TombstoneScreen::auditStone(const QString& description)
{
    const shell::LoginState& login = m_form.login;
    data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, m_form.member.CurrentMem},
                        description + StoneDec.text());
}

void TombstoneScreen::bindOrderHandlers()
{
    StoneGrid.onSelectCell = [this](int col, int row, bool&) { StoneGridSelectCell(col, row); };
    NewStone.onClick = [this] { NewStoneClick(); };
    Button8.onClick = [this] { Button8Click(); };
    Button6.onClick = [this] { Button6Click(); };
    Button580.onClick = [this] { Button580Click(); };
    Button617.onClick = [this] { Button617Click(); };
}

void TombstoneScreen::fillPartLists()
{
    const auto fill = [this](const char* prefix, std::initializer_list<ui::ComboBox*> lists) {
        data::Query q(m_form.db(), QStringLiteral("SELECT description FROM stock WHERE stockcode LIKE :prefix"));
        q.bind("prefix", QString::fromLatin1(prefix) + QLatin1Char('%')).open();
        QStringList items;
        for (data::Query& r : q.rows())
            items << r.field("description").asString();
        for (ui::ComboBox* list : lists)
            list->setItems(items);
    };
    if (ComboBox117.count() < 2)
        fill("BA0", {&ComboBox117, &ComboBox134});
    if (ComboBox116.count() < 2)
        fill("LE0", {&ComboBox116});
    if (ComboBox115.count() < 2)
        fill("CU0", {&ComboBox115, &ComboBox132, &ComboBox133});
}

void TombstoneScreen::setOrderLocked(bool locked)
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &StoneDec, &StoneNr, &StoneClaim, &BranchRef, &StoneDeath, &StoneBr, &StoneDest, &PurName, &PurTelW,
             &PurTelH, &PurCell, &StoneFun, &StoneRec, &ErectAdd, &ErectDate, &GraveClean, &GraveCover, &Unveil,
             &StoneName, &StoneDat1, &StoneDat2, &StoneMess, &Edit535, &Button8})
        c->setEnabled(!locked);
}

void TombstoneScreen::StoneGridSelectCell(int /*col*/, int row)
{
    Edit623.setText(QString());
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1690, &Label1706, &CheckBox377, &CheckBox378,
                                                              &SidePanels.Panel125})
        c->hide();
    Actions.PrintTomb.setEnabled(true);

    if (row <= 0 || row >= StoneGrid.rowCount())
        return;
    bool isNumber = false;
    const int tranid = StoneGrid.cell(0, row).trimmed().toInt(&isNumber);
    if (!isNumber)
        return;

    fillPartLists();
    StoneRow = tranid;
    StoneNew = false;
    RecAmount.setEnabled(false);
    openOrder(tranid, Opening::Register);
}

bool TombstoneScreen::openOrder(int tranid, Opening how)
{
    const shell::LoginState& login = m_form.login;
    data::Query o(m_form.db(), QStringLiteral("SELECT * FROM tombstone WHERE tranid = :id"));
    o.bind("id", tranid).open();
    if (o.eof())
        return false;

    showOrderPages();
    // Page 1 before page 2: a message line's change reads the stone number.
    loadDetailsPage(o);
    loadPartsPage(o);
    loadSidePanels(o);
    OrderRequest.load(o);
    const ActionPanelState steps = Actions.set(o, how == Opening::Search);

    const QString authName = o.field("AuthName").asString();
    if (authName == None) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{&Actions.PrintTomb, &Actions.BlastStone, &StoneJob,
                                                                  &InvAmount, &StoneInv})
            c->setEnabled(false);
        if (steps.authorise.offered) {
            Actions.AuthNow.setEnabled(true);
            StoneAuth.setReadOnly(false);
            StoneJob.setEnabled(true);
            StoneOrder.setEnabled(true);
        }
    }

    showMessageLength();

    Button8.setEnabled(true);
    setOrderLocked(authName != None && isBranchTown(login.UserBranch));

    // The search counts the stock its own way.
    if (how == Opening::Register && worksForEveryBranch(login.UserBranch))
        stoneStockCheck(Opening::Register);

    const bool collected = StoneDest.text().toUpper() == QLatin1String("BRANCH");
    Label312.setVisible(!collected);
    ErectDate.setVisible(!collected);
    Label1856.setVisible(collected);
    dt74.setVisible(collected);

    if (how == Opening::Register)
        auditStone(QStringLiteral("Tombstone opened : "));

    const bool owing = !RecAmount.text().isEmpty() && RecAmount.text() != QLatin1String("0");
    Button616.setVisible(owing);
    Button617.setVisible(owing && dt74.date() < today().addDays(30) && managementOperator() && authName == None);
    return true;
}

void TombstoneScreen::showOrderPages()
{
    const shell::LoginState& login = m_form.login;
    Panel127.show();
    StoneDet.show();
    StoneDet.bringToFront();
    for (ui::Panel* p : {&SidePanels.Panel44, &SidePanels.Panel125, &SidePanels.Panel133, &Panel103})
        p->hide();
    // A cash sale disabled these; a stored order has its images and receipts to view.
    Button275.setEnabled(true);
    Button225.setEnabled(true);
    Button10.setEnabled(true);
    Button580.setVisible(managementOperator());
    Edit623.setEnabled(hasRight(129));
    Button365.setVisible(hasRight(111));
    const bool headOfficeOrWorkshop =
        login.UserBranch == QLatin1String("Head Office") || login.UserBranch == QLatin1String("Workshop");
    Button356.setVisible(headOfficeOrWorkshop);
    if (worksForEveryBranch(login.UserBranch))
        Button332.show();
}

void TombstoneScreen::loadDetailsPage(const data::Query& o)
{
    const auto str = [&o](const char* column) { return o.field(column).asString(); };
    const std::pair<ui::Edit*, const char*> edits[] = {
        {&Edit442, "decid"},       {&StoneDec, "Deceased"},        {&StoneClaim, "BranchClaim"},
        {&StoneAuth, "AuthNo"},    {&Edit813, "hotnr"},            {&StoneNr, "StoneNr"},
        {&StoneOrder, "TombStoneOrder"}, {&StoneJob, "JobNo"},     {&StoneInv, "InvNr"},
        {&BranchRef, "BranchRef"}, {&PurName, "Purchaser"},        {&PurTelW, "PurTelW"},
        {&PurTelH, "PurTelH"},     {&PurCell, "PurTelC"},          {&ArrangeName, "ArrangeName"},
        {&ArrangeTel, "ArrangeContact"}, {&ErectAdd, "ErectionAddress"}, {&Edit488, "gpse"},
        {&Edit489, "gpss"},        {&Edit504, "odoest"},           {&Edit505, "roadacc"},
        {&Edit494, "stoneam"},     {&Edit501, "baseam"},           {&InvAmount, "InvAmount"},
        {&RecAmount, "balance"},
    };
    for (const auto& [edit, column] : edits)
        edit->setText(str(column));
    const std::pair<ui::ComboBox*, const char*> lists[] = {
        {&StoneBr, "Branch"}, {&StoneDest, "Destination"}, {&ComboBox114, "yard"}, {&GraveClean, "GraveCleaned"},
        {&GraveCover, "GraveCover"},
    };
    for (const auto& [list, column] : lists)
        list->setText(str(column));
    const std::pair<ui::DateTimePicker*, const char*> dates[] = {
        {&StoneDeath, "DateDeath"}, {&StoneFun, "DateFun"}, {&StoneRec, "DateRec"}, {&ErectDate, "ErectDate"},
        {&Unveil, "UnVeilDate"},   {&dt74, "coldate"},
    };
    for (const auto& [picker, column] : dates)
        picker->setDate(o.field(column).asDate());
    Label1688.setCaption(o.field("DateRec").asDate().toString(QStringLiteral("dd/MM/yyyy")));
    Label1707.setCaption(str("ismemb"));
    Label1708.setCaption(str("membstone"));
    Label1812.setCaption(str("funname"));

    const bool right30 = hasRight(30);
    Edit813.setReadOnly(!right30);
    StoneAuth.setReadOnly(!right30);
    Label2881.setVisible(str("AuthNo").isEmpty());
    dt74.setEnabled(true);
    Unveil.setEnabled(true);
    // A number shown for an earlier order must not stay on the page of this one.
    const QString noStock = str("stnostauth");
    const bool noStockShown = noStock.size() > 5;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1921, &Label1922, &Edit438})
        c->setVisible(noStockShown);
    Label1922.setCaption(QStringLiteral("Enter your auth nr here"));
    Label1922.setFontColour(ui::colour::Default);
    Edit438.setText(noStockShown ? noStock : QString());
    const QString osize = str("osize");
    CheckBox377.setChecked(osize.size() >= 1 && osize.at(0) != QLatin1Char('0'));
    CheckBox378.setChecked(osize.size() >= 2 && osize.at(1) != QLatin1Char('0'));
}

void TombstoneScreen::loadPartsPage(const data::Query& o)
{
    const auto str = [&o](const char* column) { return o.field(column).asString(); };
    // The charges after the message lines: a line's change may write the extra-letter charge.
    const std::pair<ui::Edit*, const char*> edits[] = {
        {&StoneName, "StoneName"}, {&StoneMess, "StoneMess"}, {&Edit535, "stonemess2"},
        {&Edit491, "curbam"},      {&Edit330, "ledgeam2"},    {&Edit524, "ledgeam3"},
        {&Edit492, "ledgeam"},     {&Edit493, "erecam"},      {&Edit525, "baseam2"},
        {&Edit495, "wordam"},      {&Edit497, "transam"},     {&Edit498, "obsam"},
        {&Edit499, "angam"},       {&Edit527, "addwork"},     {&Edit526, "addworkam"},
        {&Edit623, "latefee"},
    };
    for (const auto& [edit, column] : edits)
        edit->setText(str(column));
    const std::pair<ui::ComboBox*, const char*> lists[] = {
        {&ComboBox115, "curb"}, {&ComboBox132, "ledger2"}, {&ComboBox133, "ledger3"},
        {&ComboBox116, "ledger"}, {&ComboBox117, "bass"},  {&ComboBox134, "bass2"},
    };
    for (const auto& [list, column] : lists)
        list->setText(str(column));
    const std::pair<ui::DateTimePicker*, const char*> dates[] = {
        {&StoneDat1, "StoneDate1"}, {&StoneDat2, "StoneDate2"}, {&dt130, "laybdate1"}, {&dt131, "laybdate2"},
    };
    for (const auto& [picker, column] : dates)
        picker->setDate(o.field(column).asDate());
    TombCom.setText(str("Comment"));

    // The layby box last: ticking it fixes the dates from the last payment date.
    const bool noTrNumber = str("AuthNo").isEmpty();
    Label2882.setVisible(noTrNumber);
    Button8.setEnabled(!noTrNumber);
    CheckBox402.setChecked(str("layb") == QLatin1String("Y"));
}

void TombstoneScreen::loadSidePanels(const data::Query& o)
{
    const std::pair<ui::Edit*, const char*> wording[] = {
        {&Edit555, "wordbase"}, {&Edit556, "wordpill"}, {&Edit557, "wordledg"}};
    for (const auto& [edit, column] : wording)
        edit->setText(o.field(column).asString());
    SidePanels.load(o);
}

void TombstoneScreen::stoneStockCheck(Opening how)
{
    data::Connection& db = m_form.db();
    data::Query stock(db, QStringLiteral("SELECT onhand FROM stock WHERE stockcode = :code ORDER BY tranid LIMIT 1"));
    stock.bind("code", StoneNr.text()).open();
    const qint64 onhand = stock.eof() ? 0 : stock.field("onhand").asInt64();
    QString warning;
    if (onhand == 0) {
        warning = QStringLiteral("This stone is not in stock !");
    } else {
        // An opening counts the authorised orders not yet cut; the search every other uncut order of
        // the stone, authorised or not. Either way this one besides.
        data::Query waiting(db, how == Opening::Register
                                    ? QStringLiteral("SELECT COUNT(*) AS n FROM tombstone WHERE StoneNr = :code "
                                                     "AND StoneCut = 'None' AND AuthName <> 'None'")
                                    : QStringLiteral("SELECT COUNT(*) AS n FROM tombstone WHERE StoneNr = :code "
                                                     "AND StoneCut = 'None' AND tranid <> :self"));
        waiting.bind("code", StoneNr.text());
        if (how == Opening::Search)
            waiting.bind("self", StoneRow);
        waiting.open();
        if (onhand < waiting.field("n").asInt64() + 1)
            warning = QStringLiteral("Not enough stock for this stone !");
    }
    if (warning.isEmpty())
        return;
    Label1690.setCaption(warning);
    Label1690.setFontColour(ui::colour::Red);
    Label1690.show();
}

void TombstoneScreen::NewStoneClick()
{
    const shell::LoginState& login = m_form.login;
    StoneRow = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &Label2881, &Button617, &Label1921, &Label1922, &Edit438, &Label1690, &Label1706, &Panel1,
             &SidePanels.Panel44, &SidePanels.Panel125, &SidePanels.Panel133, &Panel103, &Button332, &Button616})
        c->hide();
    Edit438.setText(QString());
    Label1922.setCaption(QStringLiteral("Enter your auth nr here"));
    Label1922.setFontColour(ui::colour::Default);

    fillPartLists();

    Edit623.setText(QString());
    Edit623.setEnabled(hasRight(129));
    StoneAuth.setReadOnly(true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &Button275, &Button225, &Button10, &Actions.PrintTomb, &Actions.Button279, &Actions.Button280,
             &Actions.BlastStone, &Actions.ClaimNow, &Actions.AuthNow, &Actions.CutNow, &Actions.ErectNow, &StoneOrder,
             &StoneJob})
        c->setEnabled(false);

    for (ui::Edit* e : {&Edit494, &Edit491, &Edit492, &Edit493, &Edit495, &Edit497, &Edit498, &Edit499, &Edit501,
                        &Edit330, &Edit524, &Edit525, &Edit526, &Edit527, &Edit555, &Edit556, &Edit557, &Actions.Edit496,
                        &Actions.Edit500, &Actions.Edit502, &Edit504, &Edit505, &Edit488, &Edit489,
                        &Actions.ClaimUser, &Actions.AuthName, &Actions.CutName, &Actions.ErectName, &StoneDec,
                        &StoneClaim, &StoneNr, &StoneOrder, &StoneJob, &StoneAuth, &BranchRef,
                        &PurName, &PurTelW, &PurTelH, &PurCell, &ErectAdd, &ArrangeName, &ArrangeTel, &StoneInv,
                        &InvAmount, &RecAmount, &Edit442, &Edit813, &StoneName, &StoneMess, &Edit535})
        e->setText(QString());
    Label1688.setCaption(QString());
    Label1812.setCaption(QString());
    SidePanels.Memo4.setText(QString());
    for (ui::ComboBox* c : {&StoneBr, &StoneDest, &GraveClean, &GraveCover, &ComboBox114, &ComboBox115, &ComboBox116,
                            &ComboBox117, &ComboBox132, &ComboBox133, &ComboBox134})
        c->setText(QString());

    const QDate now = today();
    for (ui::DateTimePicker* d : {&StoneDeath, &StoneFun, &StoneRec, &ErectDate, &Unveil, &dt74, &StoneDat1,
                                  &StoneDat2, &dt130})
        d->setDate(now);
    dt131.setDate(now.addMonths(6));
    for (ui::CheckBox* c : {&Actions.StoneClaimed, &Actions.SelAuth, &Actions.SelStoneCut, &Actions.SelErect,
                            &CheckBox377, &CheckBox378, &CheckBox402})
        c->setChecked(false);
    CheckBox377.hide();
    CheckBox378.hide();
    Label1707.setCaption(QStringLiteral("N"));

    Edit813.setReadOnly(!hasRight(30));
    Button580.setVisible(managementOperator());
    Button365.setVisible(hasRight(111));
    Button356.setVisible(login.UserBranch == QLatin1String("Head Office")
                         || login.UserBranch == QLatin1String("Workshop"));
    Label1815.setFontColour(ui::colour::Black);
    Label1810.setFontColour(ui::colour::Black);

    StoneNew = true;
    setOrderLocked(false);
    Button8.setEnabled(true);
    ErectDate.setColour(ui::colour::White);
    Panel127.show();
    StoneDet.show();
    StoneDet.bringToFront();
    // No destination yet: neither date box until one is chosen.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label312, &ErectDate, &Label1856, &dt74})
        c->hide();
}

void TombstoneScreen::Button8Click()
{
    const shell::LoginState& login = m_form.login;
    data::Connection& db = m_form.db();

    // The TR number is written first and stays written whatever follows.
    if (hasRight(30) && !StoneAuth.text().isEmpty()) {
        data::Query q(db, QStringLiteral("UPDATE tombstone SET AuthNo = :auth, hotnr = :hot WHERE tranid = :id"));
        q.bind("auth", StoneAuth.text()).bind("hot", Edit813.text()).bind("id", StoneRow).execSql();
    }

    const bool roadAccess = Edit505.text().size() >= 2;
    Label1815.setFontColour(roadAccess ? ui::colour::Black : ui::colour::Red);
    const bool erection = StoneDest.text().toUpper() == QLatin1String("ERECTION");
    const bool obstruction = !erection || Edit498.text().size() >= 2;
    Label1810.setFontColour(obstruction ? ui::colour::Black : ui::colour::Red);
    const bool required = roadAccess && obstruction;

    Label1694.hide();

    if (PurName.text().size() <= 5 || PurCell.text().size() <= 9 || ComboBox114.text().size() <= 5)
        return;
    if (ComboBox114.text() == QLatin1String("Municipal") && !(CheckBox377.checked() && CheckBox378.checked()))
        return;

    // The number is spent only by a save that writes the order, so that a
    // missing road access does not use it up.
    if (StoneNew && Edit438.visible() && required && !SpendNoStockNumber(db, Edit438.text())) {
        Label1922.setCaption(QStringLiteral("Auth nr not valid or already used !"));
        Label1922.setFontColour(ui::colour::Red);
        return;
    }

    Label1706.hide();
    if (!required)
        return;

    if (StoneNew) {
        std::vector<Column> columns = pageColumns();
        for (Column& c : newOrderColumns())
            columns.push_back(std::move(c));
        QStringList names, params;
        for (const Column& c : columns) {
            names << QLatin1Char('`') + QString::fromLatin1(c.name) + QLatin1Char('`');
            params << QLatin1Char(':') + QString::fromLatin1(c.name);
        }
        // Every other column is null, the steps not taken excepted.
        data::Query q(db, QStringLiteral("INSERT INTO tombstone (%1, AuthName, StoneCut, StoneErect, stonedone, "
                                         "transname, Claimed, `user`, compdate, funname, docrecwho, retname, reusewho) "
                                         "VALUES (%2, 'None', 'None', 'None', 'None', 'None', :operator, :operator, "
                                         "CURRENT_TIMESTAMP, NULL, NULL, NULL, NULL)")
                              .arg(names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
        for (const Column& c : columns)
            q.bind(c.name, c.value(*this));
        q.bind("operator", login.UserName).execSql();
        StoneDet.hide();
        Panel127.hide();
        auditStone(QStringLiteral("Tombstone new : "));
        return;
    }

    const std::vector<Column> columns = pageColumns();
    QStringList sets;
    for (const Column& c : columns)
        sets << QStringLiteral("`%1` = :%1").arg(QString::fromLatin1(c.name));
    sets << QStringLiteral("latefee = :latefee");
    data::Query q(db, QStringLiteral("UPDATE tombstone SET %1 WHERE tranid = :id").arg(sets.join(QStringLiteral(", "))));
    for (const Column& c : columns)
        q.bind(c.name, c.value(*this));
    q.bind("latefee", Edit623.text()).bind("id", StoneRow).execSql();
    auditStone(QStringLiteral("Tombstone updated : "));

    if (StoneInv.text().isEmpty() && !Actions.AuthName.text().isEmpty() && Actions.AuthName.text() != None) {
        try {
            const qint64 invoice = data::TakeBranchCounter(db, data::BranchCounter::tombinv, QStringLiteral("Head Office"));
            data::Query inv(db, QStringLiteral("UPDATE tombstone SET InvNr = :inv WHERE tranid = :id"));
            inv.bind("inv", QString::number(invoice)).bind("id", StoneRow).execSql();
            StoneInv.setText(QString::number(invoice));
        } catch (const data::MissingBranchRow&) {
            // Without the head office row there is no counter: the order keeps no invoice number.
        }
    }
    StoneDet.hide();
    Panel127.hide();
    if (Actions.ClaimUser.text().size() < 5) {
        data::Query claim(db, QStringLiteral("UPDATE tombstone SET Claimed = :operator, ClaimDate = CURRENT_TIMESTAMP "
                                             "WHERE tranid = :id"));
        claim.bind("operator", login.UserName).bind("id", StoneRow).execSql();
    }
}

void TombstoneScreen::Button580Click()
{
    // Shown only to the management operators; the handler holds to the list as well.
    if (!managementOperator())
        return;
    Edit494.setText(QString());
    InvAmount.setText(QString());
    RecAmount.setText(QString());
    data::Query q(m_form.db(), QStringLiteral("UPDATE tombstone SET InvAmount = '0', balance = '0' WHERE tranid = :id"));
    q.bind("id", StoneRow).execSql();
}

void TombstoneScreen::Button617Click()
{
    if (!managementOperator())
        return;
    data::Query q(m_form.db(), QStringLiteral("UPDATE tombstone SET Claimed = NULL, ClaimDate = NULL WHERE tranid = :id"));
    q.bind("id", StoneRow).execSql();
    Button617.hide();
}

void TombstoneScreen::Button6Click()
{
    SidePanels.Panel44.hide();
    StoneDet.hide();
    Panel127.hide();
    auditStone(QStringLiteral("Tombstone cancelled new / edit : "));
}

} // namespace tombstones
