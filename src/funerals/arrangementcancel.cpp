// Cancelling an arrangement's authorisation: the dialog `Panel20`, the
// cancellation recorded on the row, and the items the authorisation took
// given back to stock. The wooden cross, the lowering device's count,
// `stockdone` and `authno` stay as they are.

#include "funerals/arrangementcancel.h"

#include "data/auditrow.h"
#include "data/data.h"
#include "funerals/arrangementauth.h"
#include "funerals/arrangementcolumns.h"
#include "funerals/arrangementsidepanels.h"
#include "funerals/arrangementsscreen.h"
#include "shell/tform1.h"
#include "stock/stockmoves.h"
#include "ui/desktop.h"
#include "ui/wholenumber.h"

namespace funerals {

namespace {

// The stock description a blanket is put back under. The text typed in the `Blanket` box only
// decides whether one goes back, never which.
const QString kCancelBlankets = QStringLiteral("BLANKETS");

} // namespace

// The row is marked first and read afterwards. `cancelled` comes from the number of rows the
// update changed, so of two workstations cancelling at once only one gets true, and only that one
// may give the stock back.
AuthorisationCancelled CancelFuneralAuthorisation(data::Connection& db, qint64 arrangement, const QString& user,
                                                  const QString& reason)
{
    // The NULL test is needed because `authcan <> 'Y'` is not true for NULL in SQL; without it a
    // row whose `authcan` was never filled could not be cancelled.
    data::Query cancel(db, QStringLiteral("UPDATE funeral SET authcan = 'Y', authcanwho = :who, "
                                          "authcanwhen = CURRENT_TIMESTAMP, authcanres = :reason "
                                          "WHERE tranid = :id AND (authcan IS NULL OR authcan <> 'Y')"));
    AuthorisationCancelled out;
    out.cancelled = cancel.bind("who", user).bind("reason", reason).bind("id", arrangement).execSql() > 0;
    if (!out.cancelled)
        return out;
    data::Query row(db, QStringLiteral("SELECT stockdone FROM funeral WHERE tranid = :id"));
    row.bind("id", arrangement).open();
    // Anything but an exact "Y", a missing row included, counts as no stock taken, so nothing is
    // put back that never went out.
    out.stockTaken = !row.eof() && row.field("stockdone").asString() == QLatin1String("Y");
    return out;
}

// The form, the wizard state and the number box are kept as references and must outlive the
// dialog. The buttons do nothing until `bind` has run.
AuthCancelDialog::AuthCancelDialog(shell::TForm1& form, const WizardState& wizard, const ui::Edit& authNumber,
                                   std::function<void()> returnStock)
    : Panel20(form, QStringLiteral("Panel20"), 400, 240)
    , m_form(form)
    , m_wizard(wizard)
    , m_authNumber(authNumber)
    , m_returnStock(std::move(returnStock))
{
}

void AuthCancelDialog::bind()
{
    Button386.onClick = [this] { Button386Click(); };
    Button385.onClick = [this] { Button385Click(); };
}

// The branch name must match exactly, and the number box is read as it stands on page 3 now, not
// from the row.
bool AuthCancelDialog::offered() const
{
    if (m_form.edition != shell::Edition::Dorsql6)
        return true;
    return !m_authNumber.text().isEmpty() && m_form.login.UserBranch == QLatin1String("Head Office");
}

void AuthCancelDialog::Button384Click()
{
    m_form.login.Nowlogged = 0;
    if (!offered())
        return;
    showInFront(Panel20);
}

// `Label2065` is also the dialog's state: an empty caption means not cancelled, and
// `Button386Click` goes by it. So the other branch must clear it, or the stamp of the arrangement
// shown before would block this one.
void AuthCancelDialog::load(data::Query& row)
{
    if (row.field(QStringLiteral("authcan")).asString() == QLatin1String("Y")) {
        LoadColumns(Panel20.form(), row, {"authcanres"});
        const std::optional<QDateTime> when = loadMoment(row.field(QStringLiteral("authcanwhen")));
        // A moment that cannot be read leaves only the name and the blank, which still keeps the
        // caption from being empty.
        Label2065.setCaption(row.field(QStringLiteral("authcanwho")).asString() + QLatin1Char(' ') +
                             (when ? when->toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString()));
    } else {
        Memo16.clear();
        Label2065.setCaption(QString());
    }
}

void AuthCancelDialog::Button385Click()
{
    m_form.login.Nowlogged = 0;
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, QString()},
                        QStringLiteral("Funeral auth cancel closed ") + QString::number(m_wizard.FunSel));
    Panel20.hide();
}

// The caption stops a second "OK" on this screen; the update's own condition stops one from
// another workstation, in which case no audit row is written and no stock moves. The dialog closes
// either way.
void AuthCancelDialog::Button386Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    // A new arrangement has no row of its own yet: FunSel still names the one opened last.
    if (Label2065.caption().isEmpty() && m_wizard.storedArrangementOpen() && offered()) {
        const AuthorisationCancelled done =
            CancelFuneralAuthorisation(m_form.db(), m_wizard.FunSel, login.UserName, Memo16.text());
        if (done.cancelled) {
            data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, QString()},
                                QStringLiteral("Funeral auth cancelled ") + QString::number(m_wizard.FunSel));
            Label2065.setCaption(operatorStamp(m_form));
            if (done.stockTaken)
                m_returnStock();
        }
    }
    Panel20.hide();
}

// Works from what the pages show, not from the row, so the cancelled arrangement must still be the
// one loaded.
void ArrangementsScreen::returnArrangementStock()
{
    data::Connection& db = m_form.db();
    const QString branch = pageOne.FunBranch.text();

    // A special-order coffin is offered in the coffin lists again.
    if (pageTwo.Coffin.text().startsWith(QLatin1String("Spe"), Qt::CaseSensitive)) {
        data::Query q(db, QStringLiteral("UPDATE stock SET canuse = NULL WHERE description = :d AND branch = :branch"));
        q.bind("d", pageTwo.Coffin.text()).bind("branch", branch).execSql();
    }

    const stock::StockTake move{QStringLiteral("Funeral cancelled : ") + pageOne.FunName.text() + QLatin1Char(' ') +
                                    pageOne.FunLidno.text(),
                                m_form.login.UserName};
    // True only when `PutBack` returned a value; an empty description moves nothing and gives
    // false.
    const auto back = [&](const QString& description, const QString& where, qint64 quantity,
                          const QString& journalAmount = {}) {
        if (description.isEmpty())
            return false;
        return stock::PutBack(db, stock::StockBy::Description, description, where, quantity, move, journalAmount)
            .has_value();
    };

    // The coffin that went out: page 3's upgrade when its text has at least 6 characters, else
    // `ComboBox189` with at least 5, else page 2's choice. With "None" in the first and "Oak" in
    // the second, `Coffin` is put back.
    QString coffin = pageTwo.Coffin.text();
    if (pageThree.ComboBox105.text().size() >= 6)
        coffin = pageThree.ComboBox105.text();
    else if (pageTwo.ComboBox189.text().size() > 4)
        coffin = pageTwo.ComboBox189.text();
    // The numbered unit is freed only after its coffin was put back, so unit and stock count
    // change together.
    if (back(coffin, branch, 1) && !pageThree.ComboBox236.text().isEmpty()) {
        data::Query unit(db, QStringLiteral("UPDATE stockitem SET used = NULL WHERE itemnr = :unit"));
        unit.bind("unit", pageThree.ComboBox236.text()).execSql();
    }
    // The quantity goes along twice: as a number for the stock and as typed for the journal.
    if (!pageTwo.ProgQuan.text().isEmpty())
        back(pageTwo.ProgTipe.text(), branch, ui::wholeNumber(pageTwo.ProgQuan.text()), pageTwo.ProgQuan.text());
    // Flowers went out of the operator's own branch, so they come back there.
    back(pageTwo.Flower.text(), m_form.login.UserBranch, 1);
    back(pageTwo.Shroud.text(), branch, 1);
    if (!pageTwo.Blanket.text().isEmpty())
        back(kCancelBlankets, branch, 1);
}

} // namespace funerals
