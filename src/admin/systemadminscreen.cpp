/*
 * Builds the System Admin panel from a constant table of controls, ties its buttons to their
 * handlers and carries out some of the runs behind them. Construction turns each table row into a
 * control on the panel or in a group box, then binds the named references and the handlers. The
 * handlers here first ask adminOperator() and return at once for anyone else. Those that write to
 * the database pass AdminRun::execute this screen, a title and the body of the run. The body steps
 * through its items and puts the writes for one item in an AdminRun::Change, which it has to
 * commit.
 */
#include "admin/systemadminscreen.h"

#include "admin/adminrun.h"
#include "data/query.h"
#include "data/uniquekey.h"
#include "memberdocs/documentstore.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace admin {

namespace {

using K = AdminControl;

// Columns of the run buttons, the right-hand column of the runs with boxes,
// and the heights of a row of buttons and of boxes.
constexpr int C0 = 8, C1 = 154, C2 = 300, C3 = 446, ButtonW = 140, Right = 596, RightW = 183;
// Top of button row r, counted from 0: row(0) is 40 and row(6) is 40 + 186 = 226. It is constexpr
// so that the constant table below can use it.
constexpr int row(int r)
{
    return 40 + 31 * r;
}

// The order of the rows matters twice: a group box has to come before the rows that name it as
// parent, and later rows are destroyed first. Names must be unique, since lookups stop at the
// first match. Left and top of a framed control count from its group box, so Edit420 at 72, 24
// lies near the corner of GroupBox50, not of the panel. The button columns are 146 apart, which is
// ButtonW and a gap of 6.
constexpr AdminCatalogueRow Catalogue[] = {
    {K::Heading, "Label532", "System Admin", nullptr, 8, 8, 122},
    {K::Label, "Label3047", "Q", nullptr, Right, 73, 14},
    {K::Label, "Label3048", "Y", nullptr, Right + 56, 73, 14},
    {K::Heading, "Label3050", "manual upload", nullptr, Right, 244, RightW},
    {K::Label, "Label3051", "name", nullptr, Right, 270, 36},
    {K::Label, "Label3052", "file", nullptr, Right, 296, 36},
    {K::Label, "Label3053", "ver", nullptr, Right, 322, 36},
    {K::Edit, "Edit6", "", nullptr, 136, 8, 224},
    {K::Edit, "Edit8", "", nullptr, Right, 8, RightW},
    {K::Edit, "Edit7", "", nullptr, 366, 8, 224},
    {K::Button, "CloseAdmin", "Close", nullptr, 704, 462, 75},
    {K::DatePicker, "Date1", "", nullptr, C3, row(6) + 2, 110, true},
    {K::Button, "MoveAccess", "MoveAccess", nullptr, C0, row(0), ButtonW},
    {K::GroupBox, "GroupBox50", "Update Body Year", nullptr, Right, 102, RightW},
    {K::Label, "Label1675", "from", "GroupBox50", 8, 24, 60},
    {K::Label, "Label1676", "to", "GroupBox50", 8, 50, 60},
    {K::Label, "Label1677", "Add Thsi", "GroupBox50", 8, 76, 60},
    {K::Edit, "Edit420", "", "GroupBox50", 72, 24, 100},
    {K::Edit, "Edit421", "", "GroupBox50", 72, 50, 100},
    {K::Edit, "Edit422", "", "GroupBox50", 72, 76, 100},
    {K::Button, "Button216", "Button216", "GroupBox50", 72, 102, 100},
    {K::Button, "Button231", "Export VLM", nullptr, Right, row(0), RightW},
    {K::Button, "Button303", "Prem Inc quorel", nullptr, C2, row(0), ButtonW},
    {K::GroupBox, "GroupBox57", "Medrin Imports", nullptr, C0, 262, C3 + ButtonW - C0},
    {K::Label, "Label1494", "lidno , sur, first , idno ,  branch, name dep ,  Amount", "GroupBox57", 8, 46, 420},
    {K::Label, "Label1465", "polnr, sur ,first ,  id, sex ,  premie, branch", "GroupBox57", 8, 22, 420},
    {K::DatePicker, "Dt20", "", "GroupBox57", 8, 74, 110},
    {K::Button, "Button111", "Imp_Med", "GroupBox57", 124, 72, 90},
    {K::Button, "Button155", "Imp_Dep", "GroupBox57", 220, 72, 90},
    {K::List, "ComboBox64", "Pension|Provident", nullptr, C3, row(5) + 2, ButtonW},
    {K::Button, "Button305", "Prem Inc VLM", nullptr, C2, row(1), ButtonW},
    {K::DatePicker, "dt99", "", nullptr, C0, 382, 110},
    {K::Button, "Button312", "Export Claims", nullptr, C1, row(0), ButtonW},
    {K::Button, "Button359", "MoveAccess2", nullptr, C0, row(1), ButtonW},
    {K::Button, "Button360", "Rep users", nullptr, C1, row(4), ButtonW},
    {K::Button, "Button368", "Test printer", nullptr, C1, row(5), ButtonW},
    {K::Button, "Button373", "Test Claim 2", nullptr, C2, row(6), ButtonW},
    {K::TimePicker, "DateTimePicker33", "", nullptr, 124, 382, 110},
    {K::Button, "CheckCashier", "Cashier Role", nullptr, C2, row(5), ButtonW},
    {K::Button, "Button646", "pdf", nullptr, C1, row(6), ButtonW},
    {K::Button, "Button659", "Fix Pens Branch", nullptr, C2, row(4), ButtonW},
    {K::Button, "Button31", "dec signed", nullptr, C0, row(6), ButtonW},
    {K::Button, "Button689", "Trans Imag", nullptr, C0, row(2), ButtonW},
    {K::Button, "Button711", "depen types", nullptr, C1, row(3), ButtonW},
    {K::Button, "Button528", "Task Imag", nullptr, C0, row(3), ButtonW},
    {K::Button, "Button586", "Button586", nullptr, C0, row(4), ButtonW},
    {K::Button, "Button712", "insert", nullptr, C0, row(5), ButtonW},
    {K::Edit, "Edit850", "", nullptr, Right + 18, 73, 30},
    {K::Edit, "Edit851", "", nullptr, Right + 74, 73, 60},
    {K::Edit, "Edit852", "", nullptr, 240, 382, C3 + ButtonW - 240},
    {K::Button, "Button714", "ee letter", nullptr, C3, row(0), ButtonW},
    {K::Button, "Button715", "gg letter", nullptr, C3, row(1), ButtonW},
    {K::Button, "Button717", "All letter", nullptr, C3, row(2), ButtonW},
    {K::Button, "Button718", "create post", nullptr, C3, row(4), ButtonW},
    {K::Button, "Button719", "all ee gg", nullptr, C3, row(3), ButtonW},
    {K::Button, "Button720", "sample csv tarvik", nullptr, C1, row(1), ButtonW},
    {K::Edit, "Edit847", "", nullptr, Right + 40, 270, RightW - 40},
    {K::Edit, "Edit853", "", nullptr, Right + 40, 296, RightW - 40},
    {K::Button, "Button721", "upload", nullptr, Right + 40, 348, 90},
    {K::Edit, "Edit854", "", nullptr, Right + 40, 322, RightW - 40},
    {K::Button, "Button724", "Paid Ahead 10", nullptr, C2, row(2), ButtonW},
    {K::Button, "Button713", "tarvik new", nullptr, C1, row(2), ButtonW},
    {K::Button, "Button725", "add age", nullptr, C2, row(3), ButtonW},
};

/** The group boxes' heights: their lowest control and a margin. */
int groupHeight(const char* group)
{
    // Starting from 0 means that a group without any rows still gets the height of one margin.
    int bottom = 0;
    // The whole table is searched, so a row added to a group makes its box grow without a height
    // to maintain. In GroupBox50, for example, Button216 at top 102 asks for 102 + ButtonHeight,
    // and the largest such value wins.
    for (const AdminCatalogueRow& r : Catalogue)
        if (r.parent && qstrcmp(r.parent, group) == 0)
            bottom = std::max(bottom, r.top + (r.kind == K::Button ? ui::layout::ButtonHeight : ui::layout::RowHeight));
    return bottom + ui::layout::Margin;
}

// Makes one control under the given parent and sets its caption, place and visibility. Ownership
// goes to the caller, while the parent is only referred to and has to outlive the control.
std::unique_ptr<ui::Control> makeControl(const AdminCatalogueRow& r, ui::Control& parent)
{
    const QString name = QString::fromLatin1(r.name);
    const QString caption = QString::fromLatin1(r.caption);
    // Holds for every kind but two: a button takes the button height and a group box is measured
    // from its rows.
    int height = ui::layout::RowHeight;
    std::unique_ptr<ui::Control> c;
    // Each kind needs a case here. A kind without one would leave c null, and the lines after the
    // switch use it unconditionally.
    switch (r.kind) {
    case K::Label:
    case K::Heading: {
        auto l = std::make_unique<ui::Label>(parent, name);
        l->setBold(r.kind == K::Heading);
        c = std::move(l);
        break;
    }
    case K::Edit:
        c = std::make_unique<ui::Edit>(parent, name);
        break;
    case K::Button:
        c = std::make_unique<ui::Button>(parent, name);
        height = ui::layout::ButtonHeight;
        break;
    case K::GroupBox:
        c = std::make_unique<ui::GroupBox>(parent, name);
        height = groupHeight(r.name);
        break;
    case K::DatePicker:
    case K::TimePicker: {
        auto d = std::make_unique<ui::DateTimePicker>(parent, name);
        d->setMode(r.kind == K::TimePicker ? ui::DateTimePicker::Mode::Time : ui::DateTimePicker::Mode::Date);
        c = std::move(d);
        break;
    }
    case K::List: {
        auto l = std::make_unique<ui::ComboBox>(parent, name);
        // A list's caption field carries its items: "Pension|Provident" becomes the two entries
        // Pension and Provident.
        l->setItems(caption.split(QLatin1Char('|')));
        c = std::move(l);
        break;
    }
    }
    // A list's text has already gone into its items and must not show up as a caption as well.
    // Rows with an empty caption keep whatever the control starts with.
    if (r.kind != K::List && !caption.isEmpty())
        c->setCaption(caption);
    c->setBounds(r.left, r.top, r.width, height);
    // Date1 is the one row that sets this; it is made and can be looked up by name, but is not
    // shown.
    if (r.hidden)
        c->hide();
    return c;
}

using Controls = std::vector<std::unique_ptr<ui::Control>>;

// Finds a control by its exact name, case included; nullptr when there is none. makeCatalogue uses
// it on the list while that is still growing, controlNamed on the finished one.
ui::Control* namedIn(const Controls& controls, const QString& name)
{
    for (const auto& c : controls)
        if (c->name() == name)
            return c.get();
    return nullptr;
}

/** The catalogue's controls on the panel, each group box's before those it frames. */
Controls makeCatalogue(ui::Panel& panel)
{
    // The list holds pointers, so when it grows the controls themselves stay where they are, and
    // the parent references taken from it remain good.
    Controls made;
    for (const AdminCatalogueRow& r : Catalogue) {
        // Only controls already made can be found here. A parent named before its own row has been
        // reached would come back as nullptr and be dereferenced on the next line, hence the order
        // of the catalogue.
        ui::Control* parent = r.parent ? namedIn(made, QString::fromLatin1(r.parent)) : &panel;
        made.push_back(makeControl(r, *parent));
    }
    return made;
}

} // namespace

// The span looks into a table with static storage, so it stays valid for the whole run of the
// program and the caller has nothing to free.
std::span<const AdminCatalogueRow> AdminCatalogue()
{
    return Catalogue;
}

// The panel and its controls have to exist before the references are bound, because control()
// searches m_controls. Members are initialised in the order the class declares them, whatever the
// order of this list, so moving a declaration in the header can break construction. A name missing
// from the catalogue, or one of another kind, throws here and not at the first click. The two date
// pickers are kept by reference and must outlive the screen.
SystemAdminScreen::SystemAdminScreen(shell::TForm1& form, std::function<void()> resetReceiptUtils,
                                     const ui::DateTimePicker& activeFrom, const ui::DateTimePicker& activeTo)
    : m_form(form)
    , m_resetReceiptUtils(std::move(resetReceiptUtils))
    , m_activeFrom(activeFrom)
    , m_activeTo(activeTo)
    , Sysadmin(form, QStringLiteral("Sysadmin"))
    , m_controls(makeCatalogue(Sysadmin))
    , Edit6(control<ui::Edit>("Edit6"))
    , Edit7(control<ui::Edit>("Edit7"))
    , Edit8(control<ui::Edit>("Edit8"))
    , CloseAdmin(control<ui::Button>("CloseAdmin"))
    , CheckCashier(control<ui::Button>("CheckCashier"))
    , Button373(control<ui::Button>("Button373"))
    , Edit420(control<ui::Edit>("Edit420"))
    , Edit421(control<ui::Edit>("Edit421"))
    , Edit422(control<ui::Edit>("Edit422"))
    , Button216(control<ui::Button>("Button216"))
    , Edit847(control<ui::Edit>("Edit847"))
    , Edit853(control<ui::Edit>("Edit853"))
    , Edit854(control<ui::Edit>("Edit854"))
    , Button721(control<ui::Button>("Button721"))
    , Edit852(control<ui::Edit>("Edit852"))
    , Button303(control<ui::Button>("Button303"))
    , Button305(control<ui::Button>("Button305"))
{
    // The handlers capture this, which is why the class cannot be copied: a copy's buttons would
    // still call the first object.
    CloseAdmin.onClick = [this] { CloseAdminClick(); };
    CheckCashier.onClick = [this] { CheckCashierClick(); };
    Button373.onClick = [this] { Button373Click(); };
    Button216.onClick = [this] { Button216Click(); };
    Button721.onClick = [this] { Button721Click(); };
    Button303.onClick = [this] { Button303Click(); };
    Button305.onClick = [this] { Button305Click(); };
    // From here on the buttons have no member of their own and are looked up just to receive their
    // handler. A button added to the catalogue does nothing until it gets a line here.
    control<ui::Button>("Button231").onClick = [this] { Button231Click(); };
    control<ui::Button>("Button312").onClick = [this] { Button312Click(); };
    control<ui::Button>("Button360").onClick = [this] { Button360Click(); };
    control<ui::Button>("Button368").onClick = [this] { Button368Click(); };
    control<ui::Button>("Button724").onClick = [this] { Button724Click(); };
    control<ui::Button>("Button725").onClick = [this] { Button725Click(); };
    control<ui::Button>("Button659").onClick = [this] { Button659Click(); };
    control<ui::Button>("Button111").onClick = [this] { Button111Click(); };
    control<ui::Button>("Button155").onClick = [this] { Button155Click(); };
    control<ui::Button>("Button586").onClick = [this] { Button586Click(); };
    control<ui::Button>("Button712").onClick = [this] { Button712Click(); };
    control<ui::Button>("Button31").onClick = [this] { Button31Click(); };
    control<ui::Button>("MoveAccess").onClick = [this] { MoveAccessClick(); };
    control<ui::Button>("Button359").onClick = [this] { Button359Click(); };
    control<ui::Button>("Button528").onClick = [this] { Button528Click(); };
    control<ui::Button>("Button689").onClick = [this] { Button689Click(); };
    control<ui::Button>("Button713").onClick = [this] { Button713Click(); };
    control<ui::Button>("Button720").onClick = [this] { Button720Click(); };
    control<ui::Button>("Button711").onClick = [this] { Button711Click(); };
    control<ui::Button>("Button646").onClick = [this] { Button646Click(); };
    control<ui::Button>("Button714").onClick = [this] { Button714Click(); };
    control<ui::Button>("Button715").onClick = [this] { Button715Click(); };
    control<ui::Button>("Button717").onClick = [this] { Button717Click(); };
    control<ui::Button>("Button718").onClick = [this] { Button718Click(); };
    control<ui::Button>("Button719").onClick = [this] { Button719Click(); };
    // Its design text: a task note's location line takes the placeholder while it holds this.
    Edit852.setText(QStringLiteral("Edit852"));
    // The menu item belongs to the form, not to this screen, yet its handler holds this. The
    // screen therefore has to live for as long as the item can be clicked.
    form.get<ui::MenuItem>(QStringLiteral("SystemAdmin1")).onClick = [this] { SystemAdmin1Click(); };
}

// The standard does not fix the order in which a vector destroys its elements, so the list is
// emptied by hand from the back. The panel is declared before the list and thus goes after all of
// its controls.
SystemAdminScreen::~SystemAdminScreen()
{
    // Children before the group boxes they stand in.
    while (!m_controls.empty())
        m_controls.pop_back();
}

// Turns the null of namedIn into an exception, so control() can return a reference without a check
// at each use.
ui::Control& SystemAdminScreen::controlNamed(const char* name) const
{
    if (ui::Control* c = namedIn(m_controls, QString::fromLatin1(name)))
        return *c;
    throw std::logic_error("no control " + std::string(name) + " on Sysadmin");
}

// Asked again at every click and not remembered, so a different login name counts from the next
// click on.
bool SystemAdminScreen::adminOperator() const
{
    return m_form.settings().listContains(platform::EditionKey::AdminOperators, m_form.loginName(),
                                          Qt::CaseInsensitive);
}

// Opens the panel, then clears what earlier runs left in the three progress boxes. The input boxes
// and Edit852 are not touched and keep their text from one opening to the next.
void SystemAdminScreen::SystemAdmin1Click()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    Sysadmin.show();
    Sysadmin.bringToFront();
    for (ui::Edit* e : {&Edit6, &Edit7, &Edit8})
        e->setText(QString());
    m_resetReceiptUtils();
    m_form.desktop().processMessages();
}

// The panel is only hidden: its controls and their contents live on until the screen is destroyed.
void SystemAdminScreen::CloseAdminClick()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    Sysadmin.hide();
}

void SystemAdminScreen::Button373Click()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    Edit6.setText(QStringLiteral("16711680"));
}

// Goes through today's receipts, takes each operator name once and gives the role to the user rows
// of that name. Work is committed name by name, so a run that stops halfway keeps the names it has
// finished.
void SystemAdminScreen::CheckCashierClick()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    // Today is the day of the desktop's clock. The query asks for times after midnight, so a
    // receipt stamped exactly 00:00:00 is not counted.
    const QDateTime midnight(m_form.desktop().clock().now().date(), QTime(0, 0));
    // The body captures its surroundings by reference, midnight among them, so it may only run
    // while this call is still active.
    AdminRun::execute(m_form, *this, QStringLiteral("Cashier Role"), [&](AdminRun& run) {
        data::Connection& db = m_form.db();
        data::Query receipts(db, QStringLiteral("SELECT `Operator` FROM lidkwit WHERE DATUM > :midnight ORDER BY tranid"));
        receipts.bind("midnight", midnight).open();
        data::Query users(db, QStringLiteral("SELECT tranid, role1, Branch FROM users WHERE `Name` = :name "
                                             "ORDER BY tranid FOR UPDATE"));
        data::Query set(db, QStringLiteral("UPDATE users SET role1 = 'Cashier' WHERE tranid = :id"));
        // Names are compared as the server compares them, without regard to
        // case: an operator's later receipts find what the first one did.
        QSet<QString> seen;
        // One value serves both the test for an existing role and the record of the change. The
        // UPDATE spells the role out itself, so the two have to be altered together.
        const QString cashier = QStringLiteral("Cashier");
        for (; !receipts.eof(); receipts.next()) {
            // Counts receipts, not operators: a receipt whose operator has been dealt with is
            // still a step.
            run.step();
            const QString name = receipts.field("Operator").asString();
            if (seen.contains(name.toLower()))
                continue;
            // Marked before the checks, so a name that is unknown, already a cashier or at another
            // branch is not looked up again. With receipts by "Anna", "ANNA" and "Anna" the users
            // table is read once.
            seen.insert(name.toLower());
            // The change is opened before the rows are read FOR UPDATE, so that reading, updating
            // and recording belong together. The early exits below leave it without a commit,
            // having written nothing.
            AdminRun::Change change(run);
            users.bind("name", name).open();
            // The first row by tranid speaks for the name, both here and for the branch below.
            if (users.eof() || users.field("role1").asString() == cashier)
                continue;
            // Compared letter for letter with CashierBranches, unlike the operator names:
            // "fenrock" would not count as "Fenrock".
            const QString branch = users.field("Branch").asString();
            if (std::none_of(std::begin(CashierBranches), std::end(CashierBranches),
                             [&](const char* b) { return branch == QLatin1String(b); }))
                continue;
            for (; !users.eof(); users.next()) {
                const qint64 id = users.field("tranid").asInt64();
                set.bind("id", id).execSql();
                // The old role comes from the row as it was read under the lock, before the
                // UPDATE, so the record shows what was replaced.
                change.record(QStringLiteral("users"), id, QStringLiteral("role1"), users.field("role1").asString(),
                              cashier);
            }
            // Reached only when at least one row was updated; all rows of the name are committed
            // at once.
            change.commit();
        }
    });
}

// Checks both numbers first, then appends the suffix to one body after another, each in a change
// of its own. The run does not recognise its own work: with the suffix "/17" the tag "B7" becomes
// "B7/17", and a second run over the same range makes it "B7/17/17".
void SystemAdminScreen::Button216Click()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    // Reads a box as a whole number, ignoring spaces around it: " 120 " gives 120, while "12a" or
    // an empty box brings up the message and gives nullopt. The caption is passed in so that the
    // operator can tell which box is meant.
    const auto number = [this](ui::Edit& box, const char* caption) -> std::optional<qint64> {
        bool ok = false;
        const qint64 n = box.text().trimmed().toLongLong(&ok);
        if (ok)
            return n;
        m_form.desktop().information(QStringLiteral("The box \"%1\" must hold a whole number.").arg(QLatin1String(caption)));
        return std::nullopt;
    };
    const std::optional<qint64> from = number(Edit420, "from");
    if (!from)
        return;
    // Asked only once the first number is good, so one click brings up one message at most. A
    // "from" above "to" is not refused; BETWEEN then simply matches no body.
    const std::optional<qint64> to = number(Edit421, "to");
    if (!to)
        return;
    // Taken as typed, without trimming, so a leading or trailing space becomes part of the tags.
    const QString suffix = Edit422.text();
    AdminRun::execute(m_form, *this, QStringLiteral("Update Body Year"), [&](AdminRun& run) {
        data::Connection& db = m_form.db();
        // This read only lists the keys and locks nothing; each body is read again under a lock
        // just before it is changed.
        data::Query ids(db, QStringLiteral("SELECT tranid FROM body WHERE tranid BETWEEN :from AND :to ORDER BY tranid"));
        ids.bind("from", *from).bind("to", *to).open();
        data::Query lock(db, QStringLiteral("SELECT bodytag, tagkey FROM body WHERE tranid = :id FOR UPDATE"));
        // The key that keeps two bodies from one tag moves with the tag of
        // the body admitted under it.
        data::Query set(db, QStringLiteral("UPDATE body SET bodytag = :tag, "
                                           "tagkey = CASE WHEN tagkey IS NULL THEN NULL ELSE :tag END "
                                           "WHERE tranid = :id"));
        for (; !ids.eof(); ids.next()) {
            run.step();
            // Tested after the step, so the progress still runs through the whole range.
            if (suffix.isEmpty())
                continue; // every tag stays as it is
            const qint64 id = ids.field("tranid").asInt64();
            AdminRun::Change change(run);
            lock.bind("id", id).open();
            if (lock.eof())
                continue; // deleted since the range was read
            // Read under the lock and not from the list above, so a tag changed in the meantime is
            // extended in its present form.
            const QString old = lock.field("bodytag").asString();
            const QString tag = old + suffix;
            // The statement names :tag twice, and one bind serves both places. A body whose tagkey
            // is NULL keeps it NULL and so takes no part in the check for duplicates.
            set.bind("tag", tag).bind("id", id);
            // A taken key ends the run with an exception, before this body's change is committed.
            // Bodies earlier in the range have had their own commit by then and keep their new
            // tags.
            if (!data::ExecUnlessKeyTaken(set))
                throw std::runtime_error(QStringLiteral("The tag \"%1\" for body %2 is already held by another body.")
                                             .arg(tag)
                                             .arg(id)
                                             .toStdString());
            change.record(QStringLiteral("body"), id, QStringLiteral("bodytag"), old, tag);
            // The old key is recorded from its own column because it need not equal the old tag.
            // Where it was NULL the statement left it alone, and there is nothing to record.
            if (!lock.field("tagkey").isNull())
                change.record(QStringLiteral("body"), id, QStringLiteral("tagkey"), lock.field("tagkey").asString(), tag);
            // Only now is this body's new tag final, together with its one or two records.
            change.commit();
        }
    });
}

// Runs the insert and nothing more: opening the change, recording the new key and committing are
// left to the caller, as in Button721Click.
qint64 StoreUserManual(data::Connection& db, const QString& user, const QString& topic, const QString& version,
                       const QByteArray& bytes)
{
    data::Query q(db, QStringLiteral("INSERT INTO usermanual (`user`, description, version, uploaddate, image1) "
                                     "VALUES (:user, :topic, :version, NOW(), :bytes)"));
    q.bind("user", user).bind("topic", topic).bind("version", version).bind("bytes", bytes).execSql();
    // Asked of the same query that did the insert, so the key is the one of this row.
    return q.lastInsertId();
}

void SystemAdminScreen::Button721Click()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    // The boxes are read once, before the run starts, so later edits in them cannot affect what is
    // stored. Name and file are required; the version may stay empty.
    const QString topic = Edit847.text(), file = Edit853.text(), version = Edit854.text();
    if (topic.isEmpty() || file.isEmpty())
        return;
    // Read whole first: a file that cannot be read stores nothing, and the
    // row and its bytes go in together, so no other upload can take them.
    const QByteArray bytes = memberdocs::ReadDocumentFile(m_form.paths(), file);
    AdminRun::execute(m_form, *this, QStringLiteral("Manual Upload"), [&](AdminRun& run) {
        AdminRun::Change change(run);
        const qint64 id = StoreUserManual(m_form.db(), m_form.login.UserName, topic, version, bytes);
        // Needs the key from the insert and has to come before the commit, so that the row and its
        // record go in together.
        change.recordInsert(QStringLiteral("usermanual"), id);
        change.commit();
        // Counted after the commit, so the step stands for a manual that has been stored.
        run.step();
    });
}

} // namespace admin
