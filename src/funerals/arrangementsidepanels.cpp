// Page 3's side panels on a stored arrangement: the management comments
// (`Panel59`) and the workshop arrangements (`Panel140`) with their booking
// numbers, the branch's acknowledgement and the Ex Mun and LTA numbers.
// Each writes to the row `FunSel`, which a new arrangement does not have.

#include "funerals/arrangementsidepanels.h"

#include "data/auditrow.h"
#include "data/data.h"
#include "funerals/arrangementcolumns.h"
#include "funerals/arrangementsscreen.h"
#include "funerals/pagethree.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace funerals {

namespace {

/** The workshop panel's bookings beyond the four the save writes: number and comment boxes, where the panel holds them. */
constexpr const char* kLoadWorkshopBoxes[][2] = {
    {"bnhig", "Edit553"},       {"bncofst", "Edit563"},    {"bnchu", "Edit564"},     {"bnchair", "Edit581"},
    {"bncover", "Edit582"},     {"bnvehcomm", "Memo9"},    {"bnlowcomm", "Memo10"},  {"bntentcomm", "Memo11"},
    {"bngazcomm", "Memo12"},    {"bnhigcomm", "Memo13"},   {"bncoffcomm", "Memo14"}, {"bnchtrocomm", "Memo15"},
    {"bnchaircomm", "Memo17"},  {"bncovcomm", "Memo18"},
};

// The branch name must match exactly, capitals included: "workshop" would not pass. This one test
// decides who sees "Update", who may run it, and, through `arrangingOffice`, who is kept from
// acknowledging.
bool workshopUpdater(const QString& branch)
{
    return branch == QLatin1String("Workshop") || branch == QLatin1String("Head Office");
}

/** Head office, finance and the workshop arrange; only branch staff acknowledge. */
bool arrangingOffice(const QString& branch)
{
    return workshopUpdater(branch) || branch == QLatin1String("Finance");
}

// Decided by the operator's login name, not by branch. Capitals don't matter, so "JSmith" matches
// an entry "jsmith".
bool managementOperator(const shell::TForm1& form)
{
    return form.settings().listContains(platform::EditionKey::ManagementOperators, form.login.UserName,
                                        Qt::CaseInsensitive);
}

} // namespace

QString operatorStamp(const shell::TForm1& form)
{
    // The clock is read once, so the date and the time come from the same moment even around
    // midnight.
    const QDateTime now = form.desktop().clock().now();
    return form.login.UserName + QLatin1Char(' ') + now.date().toString(QStringLiteral("dd/MM/yyyy")) +
           QLatin1Char(' ') + now.time().toString(QStringLiteral("hh:mm:ss"));
}

ManagementPanel::ManagementPanel(ui::Control& parent, shell::TForm1& form, const WizardState& wizard)
    : Panel59(parent, QStringLiteral("Panel59"))
    , m_form(form)
    , m_wizard(wizard)
{
}

// `Button435Click` writes to the row `FunSel`, so the row passed in has to be that same
// arrangement's, or one arrangement's comments would be saved over another's.
void ManagementPanel::load(data::Query& row) { LoadColumns(Panel59.form(), row, {"mancomm"}); }

void ManagementPanel::bind()
{
    Button435.onClick = [this] { Button435Click(); };
    Button433.onClick = [this] { Button433Click(); };
}

WorkshopPanel::WorkshopPanel(shell::TForm1& form, const WizardState& wizard)
    : Panel140(form, QStringLiteral("Panel140"), 740, 380)
    , m_form(form)
    , m_wizard(wizard)
{
}

// Fills the boxes from the row and leaves the panel hidden. `Label1998` then carries the state of
// the acknowledgement: `Button353Click` and `Button354Click` judge by its caption and don't query
// the row again.
void WorkshopPanel::load(data::Query& row)
{
    const auto text = [&](const char* column) { return row.field(QString::fromLatin1(column)).asString(); };
    const QString ackUser = text("bookackuser");
    if (ackUser.size() < 6) {
        Label1998.setCaption(ackUser);
        CheckBox465.setChecked(false);
    } else {
        // Name and moment are joined, as in "Johannes 05/03/2024 14:30:00". Without a stored
        // moment the caption is the name and a blank, and the box is still ticked.
        const std::optional<QDateTime> when = loadMoment(row.field(QStringLiteral("bookackdate")));
        Label1998.setCaption(ackUser + QLatin1Char(' ') +
                             (when ? when->toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString()));
        CheckBox465.setChecked(true);
    }
    const ui::Form& form = Panel140.form();
    // These four columns and the fourteen in `kLoadWorkshopBoxes` make up the eighteen that
    // `Button355Click` writes. A column added to the save has to be loaded too, or the next
    // "Update" would overwrite it with whatever its box holds.
    LoadColumns(form, row, {"bnveh", "bnlow", "bntent", "bngaz"});
    for (const auto& [column, box] : kLoadWorkshopBoxes)
        if (ui::Control* c = form.findControl(QString::fromLatin1(box)))
            loadText(*c, text(column));
    // A first setting by branch alone. `Button353Click` decides again at each opening and is
    // stricter with the tick box: Finance passes here but not there.
    const bool updater = workshopUpdater(m_form.login.UserBranch);
    Button355.setVisible(updater);
    CheckBox465.setEnabled(!updater);
    Panel140.hide();
    // An authorisation already given is not asked for again.
    LoadColumns(form, row, {"ltaauth", "exmunauth"});
    Button437.setEnabled(Edit639.text().isEmpty());
    Button375.setEnabled(Edit143.text().isEmpty());
}

// The handlers capture `this`, so the object must not be copied or moved once bound.
// `Button353Click`, which opens the panel, is not wired here because its button is on page 3.
void WorkshopPanel::bind()
{
    Button355.onClick = [this] { Button355Click(); };
    Button354.onClick = [this] { Button354Click(); };
    Button375.onClick = [this] { Button375Click(); };
    Button437.onClick = [this] { Button437Click(); };
    CheckBox465.onClick = [this] { CheckBox465Click(); };
}

// `Nowlogged` is reset before the guard, so even a click that opens nothing resets it. The other
// handlers of both panels keep this order.
void ManagementPanel::Button388Click()
{
    m_form.login.Nowlogged = 0;
    if (!m_wizard.storedArrangementOpen())
        return;
    showInFront(Panel59);
    Button435.setVisible(managementOperator(m_form));
}

// The operator is tested again here, so the write doesn't depend on "Update" having been hidden. A
// refused click leaves the panel open with its text.
void ManagementPanel::Button435Click()
{
    m_form.login.Nowlogged = 0;
    if (!m_wizard.storedArrangementOpen() || !managementOperator(m_form))
        return;
    data::Query q(m_form.db(), QStringLiteral("UPDATE funeral SET mancomm = :text WHERE tranid = :id"));
    q.bind("text", Memo20.text()).bind("id", m_wizard.FunSel).execSql();
    Panel59.hide();
}

// Nothing is written or reloaded: `Memo20` keeps what was typed until `load` fills it again.
void ManagementPanel::Button433Click()
{
    m_form.login.Nowlogged = 0;
    Panel59.hide();
}

// Sets the buttons afresh from the branch and from what the boxes hold now, without reading the
// row again. The boxes must therefore already hold this arrangement, from `load` or from what was
// typed since.
void WorkshopPanel::Button353Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    if (!m_wizard.storedArrangementOpen())
        return;
    const QString& branch = login.UserBranch;
    // "Update" only where the bookings are kept.
    showInFront(Panel140);
    Button355.setVisible(workshopUpdater(branch));
    // An acknowledgement stands once stamped; the offices do not give one.
    const bool acknowledged = Label1998.caption().size() >= 6;
    CheckBox465.setChecked(acknowledged);
    CheckBox465.setEnabled(!acknowledged && !arrangingOffice(branch));
    // A branch that acknowledges closes once it has; elsewhere the authorisations not yet typed may be.
    if (acknowledgingBranch(branch)) {
        Button354.setEnabled(CheckBox465.checked());
        Button375.setEnabled(false);
        Button437.setEnabled(false);
    } else {
        Button354.setEnabled(true);
        // Up to one character counts as not yet given: an empty box or "7" leaves the button
        // enabled, "AB123" disables it. The click asks for at least two characters, so the number
        // is typed while the button is enabled.
        Button375.setEnabled(Edit143.text().size() <= 1);
        Button437.setEnabled(Edit639.text().size() <= 1);
    }
    // Only an opened panel is audited, as the guard above returns first. The number follows the
    // text without a blank: arrangement 412 gives "Funeral workshop clicked412", which matters
    // when searching the audit rows.
    data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, QString()},
                        QStringLiteral("Funeral workshop clicked") + QString::number(m_wizard.FunSel));
}

void WorkshopPanel::Button355Click()
{
    m_form.login.Nowlogged = 0;
    if (!m_wizard.storedArrangementOpen() || !workshopUpdater(m_form.login.UserBranch))
        return;
    // The boxes are stored as typed, without a check, and an emptied box clears the stored number.
    data::Query numbers(m_form.db(),
                        QStringLiteral("UPDATE funeral SET bnveh = :veh, bnlow = :low, bntent = :tent, bngaz = :gaz, "
                                       "bnhig = :hig, bncofst = :cofst, bnchu = :chu, bnchair = :chair, "
                                       "bncover = :cover WHERE tranid = :id"));
    numbers.bind("veh", Edit549.text())
        .bind("low", Edit550.text())
        .bind("tent", Edit551.text())
        .bind("gaz", Edit552.text())
        .bind("hig", Edit553.text())
        .bind("cofst", Edit563.text())
        .bind("chu", Edit564.text())
        .bind("chair", Edit581.text())
        .bind("cover", Edit582.text())
        .bind("id", m_wizard.FunSel)
        .execSql();
    // The comment columns don't all follow the names of the number columns: `bncofst` goes with
    // `bncoffcomm` and `bnchu` with `bnchtrocomm`. `mailagain` is set on each update, whether or
    // not a box has changed.
    data::Query comments(m_form.db(),
                         QStringLiteral("UPDATE funeral SET bnvehcomm = :veh, bnlowcomm = :low, bntentcomm = :tent, "
                                        "bngazcomm = :gaz, bnhigcomm = :hig, bncoffcomm = :cofst, "
                                        "bnchtrocomm = :chu, bnchaircomm = :chair, bncovcomm = :cover, "
                                        "mailagain = 'Y' WHERE tranid = :id"));
    comments.bind("veh", Memo9.text())
        .bind("low", Memo10.text())
        .bind("tent", Memo11.text())
        .bind("gaz", Memo12.text())
        .bind("hig", Memo13.text())
        .bind("cofst", Memo14.text())
        .bind("chu", Memo15.text())
        .bind("chair", Memo17.text())
        .bind("cover", Memo18.text())
        .bind("id", m_wizard.FunSel)
        .execSql();
    Panel140.hide();
}

void WorkshopPanel::Button354Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    // A branch closes only once it has acknowledged.
    if (!workshopCloseEnabled(login.UserBranch, CheckBox465.checked()))
        return;
    if (m_wizard.storedArrangementOpen() && CheckBox465.checked() && Label1998.caption().size() < 5 &&
        !arrangingOffice(login.UserBranch)) {
        // The row takes the database's time while the caption below takes the desktop clock's, so
        // the two may differ slightly until the arrangement is loaded again.
        data::Query q(m_form.db(), QStringLiteral("UPDATE funeral SET bookackuser = :who, "
                                                  "bookackdate = CURRENT_TIMESTAMP WHERE tranid = :id"));
        q.bind("who", login.UserName).bind("id", m_wizard.FunSel).execSql();
        // The date and time with their blanks are twenty characters by themselves, so
        // `Button353Click` finds the arrangement acknowledged at the next opening without a
        // reload.
        Label1998.setCaption(operatorStamp(m_form));
    }
    Panel140.hide();
}

// Operator, time and number go into the row in one statement, so they can't come apart. Testing
// the button's own state keeps a number already recorded from being written over.
void WorkshopPanel::Button375Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    // The branches' staff do not give these numbers; one given stays.
    if (!m_wizard.storedArrangementOpen() || acknowledgingBranch(login.UserBranch) || Edit143.text().size() <= 1 ||
        !Button375.enabled())
        return;
    data::Query q(m_form.db(), QStringLiteral("UPDATE funeral SET exmunuser = :who, exmunwhen = CURRENT_TIMESTAMP, "
                                              "exmunauth = :number WHERE tranid = :id"));
    q.bind("who", login.UserName).bind("number", Edit143.text()).bind("id", m_wizard.FunSel).execSql();
    Button375.setEnabled(false);
}

// The same steps as `Button375Click`, on the `lta` columns and `Edit639`. A rule changed in one
// probably belongs in the other.
void WorkshopPanel::Button437Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    if (!m_wizard.storedArrangementOpen() || acknowledgingBranch(login.UserBranch) || Edit639.text().size() <= 1 ||
        !Button437.enabled())
        return;
    data::Query q(m_form.db(), QStringLiteral("UPDATE funeral SET ltauser = :who, ltawhen = CURRENT_TIMESTAMP, "
                                              "ltaauth = :number WHERE tranid = :id"));
    q.bind("who", login.UserName).bind("number", Edit639.text()).bind("id", m_wizard.FunSel).execSql();
    Button437.setEnabled(false);
}

// Ticking only opens the way to "Close"; nothing is stored yet. The stamp is written by
// `Button354Click`, so a tick taken back before closing leaves no trace.
void WorkshopPanel::CheckBox465Click()
{
    m_form.login.Nowlogged = 0;
    Button354.setEnabled(workshopCloseEnabled(m_form.login.UserBranch, CheckBox465.checked()));
}

} // namespace funerals
