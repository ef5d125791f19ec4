/*
 * Builds the operator maintenance panel and runs it against the `users` table. SecureClick tests
 * the rights, shows the panel and fills the grid; choosing a grid row loads that operator into the
 * fields and sets CUser, which Save later uses to find the row to update. Creating and deleting
 * end by calling SecureClick again, so that the grid matches the table. The release and password
 * box takes its names from the grid and therefore needs it filled first. Rights are tested against
 * the logged-in operator's string, while the check boxes show the loaded operator's.
 */
#include "app/securityscreen.h"

#include "shell/edition.h"
#include "data/auditrow.h"
#include "data/codegroup.h"
#include "data/password.h"
#include "data/query.h"
#include "platform/editionsettings.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "shell/tform1.h"
#include "ui/desktop.h"


namespace app {

namespace {

// Positions count from 1, as in the rights table: right 13 is the character at index 12 of the
// string.
constexpr int CreateUsers = 13;
constexpr int LogOffUsers = 50;
constexpr int AlarmCode = 84;
constexpr int SafeCode = 126;
// The reduced editions keep only these two rights' boxes out of sight on "Tasks".
constexpr int ViewIncidents = 110;
constexpr int TrainUsers = 112;

// A reset password expires at once, so that the operator chooses one at the next login.
const QDate ResetExpiry(2007, 5, 1);
const QString TooShort = QStringLiteral("Too short");
const QString AlreadyExists = QStringLiteral("Allready exists");

// The grid columns of an operator row.
enum { ColName, ColLogin, ColBirth, ColBranch, ColKey, ColCount };

// The stored form of the task and driver flags. Loading ticks a box only for "Y", so an empty
// column shows unticked and becomes "N" at the next Save.
QString flag(bool b)
{
    return b ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

// Positions 14 and 15 carry names of their own because the claim-note rule ties them together;
// position 16, for example, gives "SecRight16".
QString SecurityScreen::rightBoxName(int position)
{
    if (position == 14)
        return QStringLiteral("SubClaim");
    if (position == 15)
        return QStringLiteral("AccClaim");
    return QStringLiteral("SecRight%1").arg(position);
}

// Lays out the controls and connects their handlers, but runs no query: the operators and roles
// are read in SecureClick, and the branch names come from login.
SecurityScreen::SecurityScreen(shell::TForm1& form)
    : Security(form, QStringLiteral("Security"))
    , m_form(form)
{
    // A birth has been: its day is not after today.
    NewDate.setSpan(ui::DateTimePicker::Span::UpToToday);
    Security.hide();

    UserGrid.setBounds(8, 8, 440, 160);
    UserGrid.setColCount(ColCount);
    // One row for the headings and one empty row below; fillUserGrid adds rows as it needs them.
    UserGrid.setRowCount(2);
    UserGrid.setFixedCols(0);
    // The key column is narrow but must stay in the grid: UserGridSelectCell reads the operator's
    // `tranid` from it.
    UserGrid.setColWidth(ColKey, 8);
    UserGrid.onSelectCell = [this](int c, int r, bool& can) { UserGridSelectCell(c, r, can); };

    const struct
    {
        ui::Label* label;
        ui::Control* box;
        const char* caption;
    } details[] = {
        {&NewnameLabel, &Newname, "Name :"},    {&NewLoginLabel, &NewLogin, "Login :"},
        {&NewDateLabel, &NewDate, "BirthDate :"}, {&UBranchLabel, &UBranch, "Branch :"},
        {&Role1Label, &Role1, "Role 1 :"},      {&Role2Label, &Role2, "Role 2 :"},
    };
    // Rows are 24 apart from 8, so Branch, the fourth, sits at 80. After six rows top is 152,
    // which puts SaveMessage at 155, just under Role 2.
    int top = 8;
    for (const auto& d : details) {
        d.label->setCaption(QString::fromUtf8(d.caption));
        d.label->setBounds(460, top + 3, 70, 17);
        d.box->setBounds(535, top, 160, 21);
        top += 24;
    }
    // The empty entry must stay first: NewUserClick skips exactly one entry when it copies this
    // list.
    UBranch.setItems({QString()});
    SaveMessage.setBounds(460, top + 3, 240, 17);
    SaveMessage.setCaption(QStringLiteral("You must select a branch."));
    SaveMessage.setFontColour(ui::colour::Red);
    SaveMessage.hide();

    const std::pair<ui::Button*, const char*> buttons[] = {
        {&SaveUser, "Save"}, {&ExitUser, "Exit"}, {&NewUser, "New"}, {&ReleaseUser, "Release"}, {&UserPass, "Password"},
    };
    top = 190;
    for (const auto& [b, caption] : buttons) {
        b->setCaption(QString::fromUtf8(caption));
        b->setBounds(690, top, 85, 25);
        top += 32;
    }
    SaveUser.onClick = [this] { SaveUserClick(); };
    ExitUser.onClick = [this] { ExitUserClick(); };
    NewUser.onClick = [this] { NewUserClick(); };
    ReleaseUser.onClick = [this] { ReleaseUserClick(); };
    UserPass.onClick = [this] { UserPassClick(); };

    // The nine tabs; the 150 boxes go to the tab the rights table gives them, in position order.
    PageControl2.setBounds(8, 180, 670, 305);
    // Indexed by int(rights::Tab), so the order here must follow the enum; a swapped pair would
    // put captions and boxes on the wrong tab. TabCodes is left out because it holds no rights.
    ui::TabSheet* rightTabs[] = {&TabPolicies, &TabClaims, &TabVehicles, &TabStock,
                                 &TabMisc,     &TabTasks,  &TabTombstone, &TabOther};
    for (rights::Tab t : rights::tabs())
        rightTabs[int(t)]->setCaption(rights::tabCaption(t));
    TabCodes.setCaption(QStringLiteral("Codes"));
    PageControl2.setActivePage(&TabPolicies);
    // Counts the boxes already placed on each tab, so that each tab fills from its own top left
    // corner.
    std::array<int, std::size(rightTabs)> onTab{};
    for (const rights::Right& r : rights::table()) {
        const int i = onTab[int(r.tab)]++;
        auto box = std::make_unique<ui::CheckBox>(*rightTabs[int(r.tab)], rightBoxName(r.position));
        box->setCaption(QString::fromUtf8(r.caption));
        // Twelve boxes to a column. The fourteenth box of a tab has i = 13, so column 1 and row 1:
        // left 8 + 165 = 173, top 8 + 21 = 29.
        box->setBounds(8 + (i / 12) * 165, 8 + (i % 12) * 21, 160, 21);
        // m_rights owns the boxes. It is declared after the tab sheets in the class, so the boxes
        // are destroyed before the tabs they sit on.
        m_rights[r.position - 1] = std::move(box);
    }
    // Must come after the loop: AccClaim() and SubClaim() dereference entries of m_rights, which
    // are null until their boxes are made.
    AccClaim().onClick = [this] { AccClaimClick(); };
    SubClaim().onClick = [this] { SubClaimClick(); };

    UserLockLabel.setCaption(QStringLiteral("UserLock"));
    UserLockLabel.setBounds(500, 11, 150, 17);
    ComboBox29.setBounds(500, 32, 150, 21);
    // Left 500 clears three columns of right boxes, the third of which runs from 338 to 498. The
    // user lock and the driver details keep to the same left edge on their tabs.
    const std::pair<ui::CheckBox*, const char*> tasks[] = {
        {&TaskEnq, "Enq Task"}, {&TaskClaim, "Claim Task"}, {&TaskPay, "Pay method Task"}};
    top = 8;
    for (const auto& [box, caption] : tasks) {
        box->setCaption(QString::fromUtf8(caption));
        box->setBounds(500, top, 150, 21);
        top += 21;
    }
    Driver.setCaption(QStringLiteral("Driver"));
    Driver.setBounds(500, 8, 150, 21);
    DriverExLabel.setCaption(QStringLiteral("Licence Expire"));
    DriverExLabel.setBounds(500, 32, 150, 17);
    DriverEx.setBounds(500, 50, 150, 21);
    // Lets Save tell a date the operator has set from today's date standing in for a missing one.
    DriverEx.onChange = [this] { m_licenceEdited = true; };
    Button608.setCaption(QStringLiteral("Load"));
    Button608.setBounds(8, 8, 75, 25);
    Button608.onClick = [this] { Button608Click(); };
    Codes.setBounds(8, 40, 450, 220);
    Codes.setColCount(3);
    Codes.setRowCount(2);
    Codes.setFixedCols(0);
    Codes.setRowCells(0, {QStringLiteral("Operator"), QStringLiteral("Branch"), QStringLiteral("Code")});

    // Create User / Delete User
    Panel84.setBounds(180, 90, 420, 290);
    Panel84.hide();
    const struct
    {
        ui::Label* label;
        ui::Control* box;
        const char* caption;
    } create[] = {
        {&Label84Name, &Edit766, "User Name"},
        {&Label84Login, &Edit767, "Login Name"},
        {&Label84Pass, &NewPassword, "Password"},
        {&Label84Branch, &NewBranch, "Branch"},
    };
    top = 16;
    for (const auto& c : create) {
        c.label->setCaption(QString::fromUtf8(c.caption));
        c.label->setBounds(12, top + 3, 90, 17);
        c.box->setBounds(105, top, 170, 21);
        top += 28;
    }
    NewPassword.setPasswordChar(QLatin1Char('*'));
    // With a fixed list, itemIndex() tells whether a branch was chosen, which is what
    // Button620Click tests.
    NewBranch.setStyle(ui::ComboBox::Style::DropDownList);
    // The tops match the input rows, which start at 16 and are 28 apart: name 16 + 3 = 19, login
    // 44 + 3 = 47, branch 100 + 3 = 103. The password row at 72 has no message.
    for (const auto& [label, caption, t] : {std::tuple{&NameMessage, "Allready Exists", 19},
                                            std::tuple{&LoginMessage, "Too short !", 47},
                                            std::tuple{&BranchMessage, "Select branch !", 103}}) {
        label->setCaption(QString::fromUtf8(caption));
        label->setBounds(285, t, 125, 17);
        label->setFontColour(ui::colour::Red);
        label->hide();
    }
    Button620.setCaption(QStringLiteral("Create"));
    Button620.setBounds(105, 132, 80, 25);
    Button621.setCaption(QStringLiteral("Cancel"));
    Button621.setBounds(195, 132, 80, 25);
    Label84Delete.setCaption(QStringLiteral("Delete User"));
    Label84Delete.setBounds(12, 185, 120, 17);
    DeleteList.setBounds(12, 208, 263, 21);
    DeleteList.setStyle(ui::ComboBox::Style::DropDownList);
    Button34.setCaption(QStringLiteral("Delete"));
    Button34.setBounds(285, 206, 80, 25);
    Edit766.onExit = [this] { Edit766Exit(); };
    Edit767.onChange = [this] { Edit767Change(); };
    Button620.onClick = [this] { Button620Click(); };
    Button621.onClick = [this] { Button621Click(); };
    Button34.onClick = [this] { Button34Click(); };

    // Release / password
    UserRel.setBounds(200, 110, 380, 210);
    UserRel.hide();
    RelTitle.setBounds(12, 10, 350, 17);
    RelTitle.setBold(true);
    RelPrompt.setBounds(12, 36, 350, 17);
    ComboBox13.setBounds(12, 58, 250, 21);
    // Only the operators listed can be chosen: a disabled operator is never offered.
    ComboBox13.setStyle(ui::ComboBox::Style::DropDownList);
    Edit10.setBounds(12, 88, 250, 21);
    Edit10.setPasswordChar(QLatin1Char('*'));
    // Both OK buttons take the same place. ReleaseUserClick and UserPassClick each show one and
    // hide the other, and that choice decides what OK does.
    for (ui::Button* ok : {&RelNow, &okpass}) {
        ok->setCaption(QStringLiteral("OK"));
        ok->setBounds(12, 125, 80, 25);
    }
    CloseRel.setCaption(QStringLiteral("Close"));
    CloseRel.setBounds(100, 125, 80, 25);
    RelDone.setCaption(QStringLiteral("Done !"));
    RelNotLogged.setCaption(QStringLiteral("Not logged on !"));
    // The two results also share one place, so the handlers hide both before they show either.
    for (ui::Label* m : {&RelDone, &RelNotLogged}) {
        m->setBounds(12, 165, 200, 17);
        m->setFontColour(ui::colour::Red);
        m->hide();
    }
    RelNow.onClick = [this] { RelNowClick(); };
    okpass.onClick = [this] { okpassClick(); };
    CloseRel.onClick = [this] { CloseRelClick(); };

}

SecurityScreen::~SecurityScreen() = default;

// Reads the logged-in operator's SecureString at each call, so a change to that string counts from
// the next click.
bool SecurityScreen::granted(int position) const
{
    return shell::SecurePosition(m_form.login.SecureString, position);
}

// Records who acted, from which machine and with which member current, taken from the main form at
// the moment of the call.
void SecurityScreen::audit(const QString& description)
{
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, m_form.member.CurrentMem},
                        description);
}

// Serves both as the opening click and as the refresh after an operator is created or deleted, so
// each refresh also writes "Operators viewed." and resets the lock and role fields.
void SecurityScreen::SecureClick()
{
    // Set before the rights test, so that a refused click counts as well; the other button
    // handlers do the same.
    m_form.login.Nowlogged = 0;
    if (shell::isReducedEdition(m_form.edition)) {
        for (ui::TabSheet* tab : PageControl2.pages())
            tab->setTabVisible(tab == &TabTasks);
        // Hiding does not touch the ticks: loading sets and Save reads these boxes like the
        // others, so an operator's hidden rights survive a Save in a reduced edition.
        rightBox(ViewIncidents).hide();
        rightBox(TrainUsers).hide();
    }
    // Without either right the screen stays hidden and nothing more is done.
    if (!granted(CreateUsers) && !granted(LogOffUsers))
        return;
    Security.show();
    Security.bringToFront();
    Panel84.hide();
    ComboBox29.setText(QStringLiteral("1"));
    Role1.setText(QString());
    Role2.setText(QString());
    fillUserGrid();
    audit(QStringLiteral("Operators viewed."));
    // Fewer than two entries means the roles have not been read yet; later calls keep the lists
    // already filled.
    if (Role1.count() < 2) {
        QStringList roles;
        for (const data::CodeRow& r : data::LoadCodeGroup(m_form.db(), {43}, data::CodeOrder::TableOrder))
            roles << r.description;
        Role1.setItems(roles);
        Role2.setItems(roles);
    }
    m_form.desktop().processMessages();
}

// Lists operators whose rights string starts with "1", that is, those with right 1, Login Enabled.
// Others are not in the grid and so cannot be loaded from it.
void SecurityScreen::fillUserGrid()
{
    UserGrid.clearCells();
    // Shrinking to two rows drops the rows of a longer earlier list. With no operators, row 1
    // stays blank and UserGridSelectCell ignores it.
    UserGrid.setRowCount(2);
    UserGrid.setRowCells(0, {QStringLiteral("Name"), QStringLiteral("Login"), QStringLiteral("BirthDate"),
                             QStringLiteral("Branch"), QString()});
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, Name, Code, BirthDay, Branch FROM users "
                                              "WHERE LidNo LIKE '1%' ORDER BY Name"));
    q.open();
    int row = 1;
    for (; !q.eof(); q.next(), ++row) {
        // Row 1 fits the two rows set above; the second operator, at row 2, makes it three, and so
        // on, so no blank row trails the list.
        if (row >= UserGrid.rowCount())
            UserGrid.setRowCount(row + 1);
        UserGrid.setRowCells(row, {q.field("Name").asString(), q.field("Code").asString(),
                                   q.field("BirthDay").asString(), // no birthday: an empty cell
                                   q.field("Branch").asString(), q.field("tranid").asString()});
    }
}

void SecurityScreen::UserGridSelectCell(int /*col*/, int row, bool& /*canSelect*/)
{
    m_form.login.Nowlogged = 0;
    if (!granted(CreateUsers))
        return;
    SaveMessage.hide();
    // A blank row has no login name: the fields and CUser then keep the operator loaded before.
    const QString login = UserGrid.cell(ColLogin, row);
    if (!login.isEmpty()) {
        if (shell::isReducedEdition(m_form.edition))
            PageControl2.setActivePage(&TabTasks);
        // From here on Save writes to this row. Text that is not a number would give 0, the value
        // for no operator loaded.
        CUser = UserGrid.cell(ColKey, row).toLongLong();
        NewLogin.setText(login);
        Newname.setText(UserGrid.cell(ColName, row));
        data::Query q(m_form.db(), QStringLiteral("SELECT BirthDay, LidNo, role1, role2, UserLock, taskenq, "
                                                  "taskclaim, taskpay, driver, driverex FROM users "
                                                  "WHERE tranid = :id"));
        q.bind("id", CUser).open();
        // A row deleted since the grid was filled reads as "0", which padding turns into Count
        // zeros, so no right is ticked.
        const QString stored = q.eof() ? QStringLiteral("0") : q.field("LidNo").asString();
        const QString secure = rights::padded(stored);
        NewDate.setDate(q.field("BirthDay").asDate());
        Role1.setText(q.field("role1").asString());
        Role2.setText(q.field("role2").asString());
        // Clear "Accept Claim Note" first, so that the previous operator's tick
        // cannot carry "Submit Claim Note" into this one's rights.
        AccClaim().setChecked(false);
        // The padding guarantees at least Count characters, so at(p - 1) stays in range even for
        // an old, shorter string.
        for (int p = 1; p <= rights::Count; ++p)
            rightBox(p).setChecked(secure.at(p - 1) == QLatin1Char('1'));
        TaskEnq.setChecked(q.field("taskenq").asString() == QLatin1String("Y"));
        TaskClaim.setChecked(q.field("taskclaim").asString() == QLatin1String("Y"));
        TaskPay.setChecked(q.field("taskpay").asString() == QLatin1String("Y"));
        Driver.setChecked(q.field("driver").asString() == QLatin1String("Y"));
        const QDate licence = q.field("driverex").asDate();
        // A date before 2010 counts as none: a stored 31 December 2009 shows today's date instead,
        // and Save leaves the column alone unless the date is edited.
        m_licenceStored = licence.year() >= 2010;
        // Clears the mark left by an edit made for the operator loaded before.
        m_licenceEdited = false;
        DriverEx.setDate(m_licenceStored ? licence : m_form.desktop().clock().now().date());
        ComboBox29.setText(q.field("UserLock").asString());
        UBranch.setText(UserGrid.cell(ColBranch, row));
    }
    audit(QStringLiteral("Operator details viewed."));
}

void SecurityScreen::SaveUserClick()
{
    m_form.login.Nowlogged = 0;
    if (!granted(CreateUsers))
        return;
    // This changes the branch of the running session, not a `users` row, and depends on the login
    // name in the edit box being in the SupportOperators list.
    if (m_form.settings().list(platform::EditionKey::SupportOperators).contains(NewLogin.text()))
        m_form.login.UserBranch = UBranch.text();
    updateLoadedOperator();
    // Every Save is recorded, also one that updated nothing.
    audit(QStringLiteral("User add / update complete."));
}

void SecurityScreen::updateLoadedOperator()
{
    // Looks the row up again because it may have been deleted since it was loaded, or nothing may
    // be loaded. It comes before the branch test so that Save with no operator loaded shows no
    // message.
    data::Query row(m_form.db(), QStringLiteral("SELECT tranid FROM users WHERE tranid = :id"));
    row.bind("id", CUser).open();
    if (row.eof())
        return;
    if (UBranch.text().isEmpty()) {
        SaveMessage.setCaption(QStringLiteral("You must select a branch."));
        SaveMessage.show();
        return;
    }
    // Login finds an operator by login name and the rest of the system by
    // name: neither may come to name two operators.
    data::Query other(m_form.db(), QStringLiteral("SELECT SUM(Code = :code) AS codes, SUM(Name = :name) AS names "
                                                  "FROM users WHERE tranid <> :id"));
    // Each comparison yields 1 or 0, so the sums count the clashes in one query. The operator's
    // own row is left out; otherwise saving with unchanged names would be refused.
    other.bind("code", NewLogin.text()).bind("name", Newname.text()).bind("id", CUser).open();
    if (other.field("codes").asInt() > 0 || other.field("names").asInt() > 0) {
        // If both clash, the login name is reported first.
        SaveMessage.setCaption(other.field("codes").asInt() > 0 ? QStringLiteral("Login name allready exists.")
                                                                : QStringLiteral("Name allready exists."));
        SaveMessage.show();
        return;
    }
    SaveMessage.hide();

    std::array<bool, rights::Count> ticked{};
    // Reads the boxes on hidden tabs too, since build() writes the whole string and a skipped box
    // would lose its right.
    for (int p = 1; p <= rights::Count; ++p)
        ticked[p - 1] = rightBox(p).checked();
    data::Query up(m_form.db(), QStringLiteral("UPDATE users SET Name = :name, Code = :code, BirthDay = :birth, "
                                               "Branch = :branch, LidNo = :lidno, UserLock = :lock, role1 = :r1, "
                                               "role2 = :r2 WHERE tranid = :id"));
    up.bind("name", Newname.text()).bind("code", NewLogin.text()).bind("birth", NewDate.date());
    up.bind("branch", UBranch.text()).bind("lidno", rights::build(ticked)).bind("lock", ComboBox29.text());
    up.bind("r1", Role1.text()).bind("r2", Role2.text()).bind("id", CUser).execSql();
    up.setSql(QStringLiteral("UPDATE users SET taskenq = :enq, taskclaim = :claim, taskpay = :pay "
                             "WHERE tranid = :id"));
    up.bind("enq", flag(TaskEnq.checked())).bind("claim", flag(TaskClaim.checked()));
    up.bind("pay", flag(TaskPay.checked())).bind("id", CUser).execSql();
    // Today's date stands in on the screen for a missing expiry; it is stored
    // only when the operator has set the date.
    if (m_licenceStored || m_licenceEdited) {
        up.setSql(QStringLiteral("UPDATE users SET driver = :driver, driverex = :ex WHERE tranid = :id"));
        // Only this statement has :ex; the parameters common to both forms, :driver and :id, are
        // bound after the branch.
        up.bind("ex", DriverEx.date());
    } else {
        up.setSql(QStringLiteral("UPDATE users SET driver = :driver WHERE tranid = :id"));
    }
    up.bind("driver", flag(Driver.checked())).bind("id", CUser).execSql();
}

void SecurityScreen::ExitUserClick()
{
    m_form.login.Nowlogged = 0;
    // Hiding keeps the fields and CUser, so edits that were not saved are simply not written.
    Security.hide();
}

void SecurityScreen::AccClaimClick()
{
    if (AccClaim().checked())
        SubClaim().setChecked(true);
}

// Applies the same rule from the other side: unticking "Submit Claim Note" while "Accept Claim
// Note" is ticked puts the tick back. To remove right 14, untick 15 first.
void SecurityScreen::SubClaimClick()
{
    AccClaimClick();
}

void SecurityScreen::NewUserClick()
{
    m_form.login.Nowlogged = 0;
    if (!granted(CreateUsers))
        return;
    Panel84.show();
    Panel84.bringToFront();
    Edit766.setText(QString());
    Edit767.setText(QString());
    NewPassword.setText(QString());
    NewBranch.setText(QString());
    DeleteList.setText(QString());
    for (ui::Label* m : {&NameMessage, &LoginMessage, &BranchMessage})
        m->hide();
    // Copied on opening, not in the constructor, because login adds the branch names to UBranch
    // later. mid(1) drops the empty entry, so that each entry offered is a real choice.
    if (NewBranch.count() < 2)
        NewBranch.setItems(UBranch.items().mid(1));
    fillDeleteList();
}

// Unlike the grid, this list has no rights filter, so operators whose login is disabled can be
// deleted here too.
void SecurityScreen::fillDeleteList()
{
    QStringList names;
    data::Query q(m_form.db(), QStringLiteral("SELECT Name FROM users ORDER BY tranid"));
    for (q.open(); !q.eof(); q.next())
        names << q.field("Name").asString();
    DeleteList.setItems(names);
}

// Looks through disabled operators as well, so their names stay taken.
bool SecurityScreen::nameExists(const QString& name)
{
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid FROM users WHERE Name = :name"));
    q.bind("name", name).open();
    return !q.eof();
}

void SecurityScreen::Edit766Exit()
{
    const QString name = Edit766.text();
    // Only an empty login name gets a proposal; one already typed is kept.
    if (Edit767.text().isEmpty()) {
        const qsizetype blank = name.indexOf(QLatin1Char(' '));
        QString proposal = name;
        // The part before the first blank is filled up with "1" to six characters, the least that
        // Button620Click accepts: "Test User" gives "Test11", while "Warehouse Clerk" gives
        // "Warehouse". A name without a blank is proposed as it stands.
        if (blank >= 0) {
            proposal = name.left(blank);
            while (proposal.size() < 6)
                proposal += QLatin1Char('1');
        }
        Edit767.setText(proposal);
    }
    if (nameExists(name)) {
        NameMessage.setCaption(AlreadyExists);
        NameMessage.show();
    } else {
        // Button620Click shows this message but never hides it; it goes away here, once the name
        // is free, or when the box is opened again.
        NameMessage.hide();
    }
}

void SecurityScreen::Edit767Change()
{
    // Six characters or more, the same limit as in Button620Click; change both together.
    if (Edit767.text().size() > 5) {
        LoginMessage.hide();
    } else {
        LoginMessage.setCaption(TooShort);
        LoginMessage.show();
    }
}

void SecurityScreen::Button620Click()
{
    m_form.login.Nowlogged = 0;
    if (!granted(CreateUsers))
        return;
    const QString name = Edit766.text(), login = Edit767.text(), typed = NewPassword.text();
    LoginMessage.setVisible(login.size() <= 5);
    // The index is negative while no branch is chosen.
    const bool branchChosen = NewBranch.itemIndex() >= 0;
    BranchMessage.setVisible(!branchChosen);
    data::Query code(m_form.db(), QStringLiteral("SELECT tranid FROM users WHERE Code = :code"));
    code.bind("code", login).open();
    if (!code.eof()) {
        LoginMessage.setCaption(AlreadyExists);
        LoginMessage.show();
    }
    if (nameExists(name)) {
        NameMessage.setCaption(AlreadyExists);
        NameMessage.show();
    }
    // The name and login need at least six characters and the password two. Duplicates are known
    // here only through the visible messages, so both lookups must come before this test; running
    // them all first also shows the messages together.
    if (name.size() <= 5 || login.size() <= 5 || typed.size() <= 1 || !branchChosen || NameMessage.visible()
        || LoginMessage.visible())
        return;
    data::Query ins(m_form.db(), QStringLiteral("INSERT INTO users (Name, Code, PassW, LidNo, Branch, Expire, "
                                                "LoggedOn, Logout, UserLock) VALUES (:name, :code, :pass, "
                                                ":lidno, :branch, :expire, 'N', 10, '1')"));
    // Only the hash of the typed password is stored.
    ins.bind("name", name).bind("code", login).bind("pass", data::password::hash(typed));
    // The string begins with "1", so the new operator can log in and appears in the grid when
    // SecureClick refills it.
    ins.bind("lidno", rights::NewOperator).bind("branch", NewBranch.selectedItem());
    ins.bind("expire", QDate(2013, 1, 1)).execSql();
    // The box is only hidden, so the typed password is cleared rather than left in it.
    NewPassword.setText(QString());
    Panel84.hide();
    SecureClick();
}

void SecurityScreen::Button621Click()
{
    m_form.login.Nowlogged = 0;
    Panel84.hide();
}

void SecurityScreen::Button34Click()
{
    m_form.login.Nowlogged = 0;
    if (!granted(CreateUsers))
        return;
    const QString name = DeleteList.text();
    if (name.isEmpty())
        return;
    if (!m_form.desktop().question(QStringLiteral("Delete the operator %1 ?").arg(name)))
        return;
    data::Query del(m_form.db(), QStringLiteral("DELETE FROM users WHERE Name = :name"));
    // Deletes by name, not by key. If the deleted operator is the one loaded, CUser still holds
    // the old key, and a later Save finds no row and updates nothing.
    del.bind("name", name).execSql();
    audit(QStringLiteral("Operator deleted : ") + name);
    DeleteList.setText(QString());
    fillDeleteList();
    SecureClick();
}

void SecurityScreen::Button608Click()
{
    m_form.login.Nowlogged = 0;
    Codes.setRowCount(2);
    // Starts at 1 to keep the headings, and empties the remaining row, which would otherwise show
    // an old entry when nobody holds either right.
    for (int r = 1; r < Codes.rowCount(); ++r)
        Codes.setRowCells(r, {QString(), QString(), QString()});
    data::Query q(m_form.db(), QStringLiteral("SELECT Name, Branch, LidNo FROM users WHERE LidNo LIKE '1%' "
                                              "ORDER BY Branch, Name"));
    int row = 1;
    // Moves row on with each call, so an operator with both rights takes two lines, "Alarm" and
    // then "Safe".
    const auto add = [&](const QString& name, const QString& branch, const QString& kind) {
        if (row >= Codes.rowCount())
            Codes.setRowCount(row + 1);
        Codes.setRowCells(row++, {name, branch, kind});
    };
    for (q.open(); !q.eof(); q.next()) {
        // Padded so that positions 84 and 126 exist even in a shorter stored string and read as
        // not granted.
        const QString secure = rights::padded(q.field("LidNo").asString());
        if (shell::SecurePosition(secure, AlarmCode))
            add(q.field("Name").asString(), q.field("Branch").asString(), QStringLiteral("Alarm"));
        if (shell::SecurePosition(secure, SafeCode))
            add(q.field("Name").asString(), q.field("Branch").asString(), QStringLiteral("Safe"));
    }
}

// Takes the names from the grid, not from the table, so the list is as old as the last
// SecureClick. That is why RelNowClick and okpassClick look the operator up again.
void SecurityScreen::fillOperatorList()
{
    ComboBox13.clearItems();
    ComboBox13.setText(QString());
    QStringList names;
    for (int r = 1; r < UserGrid.rowCount(); ++r)
        if (!UserGrid.cell(ColName, r).isEmpty())
            names << UserGrid.cell(ColName, r);
    ComboBox13.setItems(names);
}

void SecurityScreen::ReleaseUserClick()
{
    m_form.login.Nowlogged = 0;
    if (!granted(CreateUsers) && !granted(LogOffUsers))
        return;
    UserRel.show();
    UserRel.bringToFront();
    RelTitle.setCaption(QStringLiteral("Change user logged in status"));
    RelPrompt.setCaption(QStringLiteral("Select user to Log Off"));
    RelDone.hide();
    RelNotLogged.hide();
    // A release needs no password, so the edit box that UserPassClick shows is hidden here.
    Edit10.hide();
    fillOperatorList();
    RelNow.show();
    okpass.hide();
}

void SecurityScreen::UserPassClick()
{
    m_form.login.Nowlogged = 0;
    if (!granted(CreateUsers))
        return;
    RelDone.hide();
    RelNotLogged.hide();
    UserRel.show();
    UserRel.bringToFront();
    RelTitle.setCaption(QStringLiteral("Change user password."));
    RelPrompt.setCaption(QStringLiteral("Select user to change password :"));
    Edit10.show();
    // Cleared on opening, so that text typed for one operator is not applied to another.
    Edit10.setText(QString());
    fillOperatorList();
    okpass.show();
    RelNow.hide();
}

void SecurityScreen::RelNowClick()
{
    m_form.login.Nowlogged = 0;
    if (!granted(CreateUsers) && !granted(LogOffUsers))
        return;
    RelDone.hide();
    RelNotLogged.hide();
    const QString name = ComboBox13.text();
    if (name.isEmpty())
        return;
    // Only login-enabled operators are released here; a row that has gone
    // since the list was filled has no login to release.
    data::Query q(m_form.db(), QStringLiteral("SELECT LoggedOn FROM users WHERE Name = :name AND LidNo LIKE '1%'"));
    q.bind("name", name).open();
    // Any value other than "N" counts as logged on, an empty one included; the release then writes
    // the "N" that a new operator starts with.
    if (!q.eof() && q.field("LoggedOn").asString() != QLatin1String("N")) {
        data::Query up(m_form.db(), QStringLiteral("UPDATE users SET LoggedOn = 'N' WHERE Name = :name"));
        up.bind("name", name).execSql();
        audit(QStringLiteral("Operator Status Logged of: ") + name);
        RelDone.show();
    } else {
        // A failed attempt is recorded too, with wording of its own.
        audit(QStringLiteral("Operator Status NOT logged of: ") + name + QLatin1Char('.'));
        RelNotLogged.show();
    }
}

void SecurityScreen::okpassClick()
{
    m_form.login.Nowlogged = 0;
    if (!granted(CreateUsers))
        return;
    const QString name = ComboBox13.text();
    // The new password needs at least five characters, more than the two asked for when an
    // operator is created.
    if (name.isEmpty() || Edit10.text().size() <= 4)
        return;
    RelDone.hide();
    RelNotLogged.hide();
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid FROM users WHERE Name = :name AND LidNo LIKE '1%'"));
    q.bind("name", name).open();
    // The operator has gone or lost Login Enabled since the list was filled, so no password is set
    // and nothing is recorded.
    if (q.eof())
        return;
    data::SetOperatorPassword(m_form.db(), name, Edit10.text(), ResetExpiry);
    audit(QStringLiteral("Operator password changed : ") + name);
    // Empties the box, so that a second click on OK stops at the length test instead of setting
    // the password again.
    Edit10.setText(QString());
}

void SecurityScreen::CloseRelClick()
{
    m_form.login.Nowlogged = 0;
    UserRel.hide();
}

} // namespace app
