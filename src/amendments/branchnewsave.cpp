/*
 * Turns the branch screen's new-member form into a row of `branchmember` and runs the form's
 * events. One pair of helpers builds the column list for inserts and updates alike, so both write
 * the form the same way. Leaving or changing a number looks it up in the database and leaves its
 * verdict on the screen, as enabled buttons or a red font, and the save relies on that.
 * `NewmemSaved` and `newmemid` on the screen carry an application from its first save, which
 * inserts, through later saves, which update that row, to the close, which sets it waiting again.
 */
#include "amendments/branchnewsave.h"

#include "amendments/branchnewscreen.h"
#include "data/data.h"
#include "members/idinuse.h"
#include "members/idnumber.h"
#include "members/memberrules.h"
#include "receipts/moneytables.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/wholenumber.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace amendments {

namespace {

/** What a dependant's identity number reads when another policy already holds it. */
const QString IdUsed = QStringLiteral("Id used !!!");

/** The plans of "Quellmar" and their fixed premiums. */
const std::pair<const char*, const char*> QuellmarPremiums[] = {
    {"Economy", "50"},          {"Luxury", "100"}, {"Economy Single", "30"},
    {"Luxury Single", "60"},    {"Pensioner Single", "70"}, {"Vintage", "70"},
};

/** The first six children are covered by the plan; each further one costs this much a month. */
constexpr int ExtraChildPremium = 10;
constexpr int FreeChildren = 6;

using Columns = std::vector<std::pair<QString, QString>>;

/** Column and value of the main columns but the join date, and of the 36 dependant columns. */
Columns mainAndDependantColumns(const BranchNewScreen& s)
{
    // The column names are spliced into the SQL text while the values are bound, so a name here
    // must stay a fixed literal and never come from a field.
    Columns c = {
        {QStringLiteral("SurName"), s.BrSur.text()},       {QStringLiteral("FirstName"), s.brfirst.text()},
        {QStringLiteral("IdNo"), s.brid.text()},           {QStringLiteral("TelHome"), s.brtelhome.text()},
        {QStringLiteral("TelWork"), s.brtelwork.text()},   {QStringLiteral("TelCell"), s.Brcell.text()},
        {QStringLiteral("Address1"), s.Brco.text()},       {QStringLiteral("Address2"), s.BrBox.text()},
        {QStringLiteral("Address3"), s.Brcity.text()},     {QStringLiteral("AddressCode"), s.Brcode.text()},
        {QStringLiteral("PolTipe"), s.Brpol.text()},       {QStringLiteral("Premium"), s.brPrem.text()},
    };
    // Nine rows of four columns give the 36. Rows still hidden are written too, so an unused slot
    // stores empty texts, and a relation with nothing chosen stores its index, -1.
    for (int n = 1; n <= 9; ++n) {
        const BranchNewScreen::DependantRow& r = s.dependant(n);
        const QString slot = QStringLiteral("Depen%1").arg(n);
        c.emplace_back(slot + QStringLiteral("Sur"), r.surname->text());
        c.emplace_back(slot + QStringLiteral("Name"), r.firstNames->text());
        c.emplace_back(slot + QStringLiteral("Id"), r.idNumber->text());
        // Slot 1's column alone is spelled with a small "r".
        c.emplace_back(slot + (n == 1 ? QStringLiteral("relation") : QStringLiteral("Relation")),
                       QString::number(r.relation->itemIndex()));
    }
    return c;
}

/** The detail columns: title, payment method, gender, marital status, beneficiary, the dependants' genders. */
Columns detailColumns(const BranchNewScreen& s)
{
    Columns c = {
        {QStringLiteral("title"), s.ComboBox314.text()},   {QStringLiteral("paymeth"), s.ComboBox313.text()},
        {QStringLiteral("maingend"), s.ComboBox315.text()}, {QStringLiteral("married"), s.ComboBox316.text()},
        {QStringLiteral("benname"), s.Edit786.text()},     {QStringLiteral("benrel"), s.Edit787.text()},
        {QStringLiteral("benid"), s.Edit788.text()},
    };
    for (int n = 1; n <= 9; ++n)
        c.emplace_back(QStringLiteral("dep%1gend").arg(n), s.dependant(n).gender->text());
    return c;
}

/** The parameter name of the k-th value of a statement. */
QString param(size_t k)
{
    // The name comes from the position alone, so the loop that writes the SQL and the loop that
    // binds must walk the same unchanged list. The third pair, `IdNo` at k = 2, becomes `:v2` in
    // both. The "v" also keeps these names apart from `:joindate` and `:tranid`.
    return QStringLiteral("v%1").arg(k);
}

// True when the select yields at least one row. The statement passed in must contain the
// placeholder `:id`.
bool foundIn(data::Connection& db, const QString& sql, const QString& id)
{
    data::Query q(db, sql);
    q.bind("id", id);
    q.open();
    return !q.eof();
}

/** The main member's number on a policy of status "4", "3" or "8". */
bool memberPolicyHolds(data::Connection& db, const QString& id)
{
    return foundIn(
        db, QStringLiteral("SELECT tranid FROM lededata WHERE idno = :id AND `status` IN ('4', '3', '8') LIMIT 1"), id);
}

/** A dependant's number on a policy in force, or on a dependant active, re-joined or suspended. */
bool dependantIdUsed(data::Connection& db, const QString& id)
{
    // The dependants' table is queried only when no policy in force holds the number, as the first
    // hit settles the answer.
    return members::idinuse::inForcePolicyHolding(db, id)
        || foundIn(db, QStringLiteral("SELECT tranid FROM afhank WHERE idno = :id AND "
                                      "`status` IN ('ACTIVE', 'RE-JOINED', 'SUSPENDED') LIMIT 1"),
                   id);
}

/** The age an identity number gives today: its birth date (century by the two digits) in years, two decimals. */
std::optional<QString> ageFromId(const QString& id, const QDate& today)
{
    // No readable birth date gives no age rather than an error. The callers differ on that:
    // `bridExit` empties its age field, `Edit4Change` leaves the caption as it stands.
    const std::optional<QDate> birth = members::idnumber::dependantBirthDate(id, today);
    if (!birth)
        return std::nullopt;
    return members::memberAgeText(*birth, today);
}

/** The columns an insert writes, but the join date and `datemod`. */
Columns insertColumns(const BranchNewScreen& s, const QString& operatorName, const QString& branch,
                      const std::optional<FirstReceiptColumns>& receipt)
{
    Columns c = mainAndDependantColumns(s);
    // Without a receipt the identity number stands in for the receipt number, and further down the
    // premium on the screen for the amount paid.
    c.emplace_back(QStringLiteral("RecNr"), receipt ? receipt->receiptNo : s.brid.text());
    c.emplace_back(QStringLiteral("Operator"), operatorName);
    c.emplace_back(QStringLiteral("AmountPaid"), receipt ? receipt->amountPaid : s.brPrem.text());
    // The receipt decides where the application starts: "Busy" when it was paid with the insert,
    // "Waiting" when it was not.
    c.emplace_back(QStringLiteral("Status"), receipt ? QStringLiteral("Busy") : QStringLiteral("Waiting"));
    c.emplace_back(QStringLiteral("insurercontr"), receipt ? receipt->insurerContr : QStringLiteral("0"));
    c.emplace_back(QStringLiteral("II"), receipt ? receipt->joiningFee : QStringLiteral("N"));
    c.emplace_back(QStringLiteral("branch"), branch);
    // Only an application without a receipt carries the detail columns. The pairs can be moved out
    // because the returned list is a temporary that lives just as long as this loop.
    if (!receipt)
        for (auto& d : detailColumns(s))
            c.push_back(std::move(d));
    return c;
}

/**
 * Writes the columns, the join date and `datemod` (when asked) into the row
 * `tranid`; with a first receipt among them (`paid`) as a payment, in the
 * receipt's transaction (NewMemberReceipt).
 */
void updateColumns(data::Connection& db, const BranchNewScreen& s, const QString& tranid, const Columns& c,
                   bool touch, bool paid)
{
    // The join date stays out of the column list because it is bound as a date, whereas each value
    // in the list is a text.
    QStringList sets{QStringLiteral("JoinDate = :joindate")};
    if (touch)
        sets << QStringLiteral("datemod = CURRENT_TIMESTAMP");
    for (size_t k = 0; k < c.size(); ++k)
        sets << QStringLiteral("`%1` = :%2").arg(c[k].first, param(k));
    const QString assignments = sets.join(QStringLiteral(", "));
    // Both branches build the same UPDATE; what differs is the kind of statement, which declares
    // whether money is being booked. A caller passing receipt columns must therefore pass `paid`
    // as true.
    data::Query q = paid ? receipts::PaymentStatement(
                               db, QStringLiteral("UPDATE branchmember SET %1 WHERE tranid = :tranid").arg(assignments))
                         : receipts::NoMoneyStatement(
                               db, receipts::NoMoney::NoReceipt,
                               QStringLiteral("UPDATE branchmember SET %1 WHERE tranid = :tranid").arg(assignments));
    q.bind("joindate", s.brdate.date());
    for (size_t k = 0; k < c.size(); ++k)
        q.bind(param(k), c[k].second);
    q.bind("tranid", tranid);
    q.execSql();
}

} // namespace

// Inserts the form as a new row and returns its key. Callers must keep that key, since the later
// updates find the row by `tranid` and not by the identity number.
qint64 InsertApplication(data::Connection& db, const BranchNewScreen& s, const QString& operatorName,
                         const QString& branch, const std::optional<FirstReceiptColumns>& receipt)
{
    const Columns c = insertColumns(s, operatorName, branch, receipt);
    // Names and placeholders grow in step from these two starting entries, so the n-th name always
    // meets the n-th value. `CURRENT_TIMESTAMP` stands in the SQL itself and needs no bind.
    QStringList names{QStringLiteral("JoinDate"), QStringLiteral("datemod")};
    QStringList values{QStringLiteral(":joindate"), QStringLiteral("CURRENT_TIMESTAMP")};
    // For k = 0 this adds the column `SurName` to one list and `:v0` to the other.
    for (size_t k = 0; k < c.size(); ++k) {
        names << QLatin1Char('`') + c[k].first + QLatin1Char('`');
        values << QLatin1Char(':') + param(k);
    }
    const QString columns = names.join(QStringLiteral(", ")), placeholders = values.join(QStringLiteral(", "));
    // With its first receipt, a payment in the receipt's transaction (NewMemberReceipt).
    data::Query q =
        receipt ? receipts::PaymentStatement(
                      db, QStringLiteral("INSERT INTO branchmember (%1) VALUES (%2)").arg(columns, placeholders))
                : receipts::NoMoneyStatement(
                      db, receipts::NoMoney::NoReceipt,
                      QStringLiteral("INSERT INTO branchmember (%1) VALUES (%2)").arg(columns, placeholders));
    q.bind("joindate", s.brdate.date());
    for (size_t k = 0; k < c.size(); ++k)
        q.bind(param(k), c[k].second);
    q.execSql();
    // Asked of the query that ran the insert, before anything else is executed on it.
    return q.lastInsertId();
}

// Saves the form again into an existing row and marks it "Busy", with or without a receipt. The
// operator and branch stored by the insert are not rewritten, and the statement does not set
// `datemod`.
void UpdateApplication(data::Connection& db, const BranchNewScreen& s, const QString& tranid,
                       const std::optional<FirstReceiptColumns>& receipt)
{
    Columns c = mainAndDependantColumns(s);
    c.emplace_back(QStringLiteral("Status"), QStringLiteral("Busy"));
    // Without a receipt these columns are left out of the UPDATE altogether, so an amount or
    // number already stored in the row survives a plain save.
    if (receipt) {
        c.emplace_back(QStringLiteral("RecNr"), receipt->receiptNo);
        c.emplace_back(QStringLiteral("AmountPaid"), receipt->amountPaid);
        c.emplace_back(QStringLiteral("insurercontr"), receipt->insurerContr);
    }
    updateColumns(db, s, tranid, c, false, receipt.has_value());
}

// Gives an existing row everything a fresh insert without a receipt would write: the status
// returns to "Waiting", the receipt columns to their unpaid values, and `datemod` is set to now.
void RewriteApplication(data::Connection& db, const BranchNewScreen& s, const QString& tranid,
                        const QString& operatorName, const QString& branch)
{
    updateColumns(db, s, tranid, insertColumns(s, operatorName, branch, std::nullopt), true, false);
}

// The font colour is itself the record of a refused number: `Edit4Change` sets it and the save
// reads it here. Colouring these fields red for another purpose would block saving.
bool AnyDependantIdRed(const BranchNewScreen& s)
{
    for (int n = 1; n <= 9; ++n)
        if (s.dependant(n).idNumber->fontColour() == ui::colour::Red)
            return true;
    return false;
}

// Connects the screen's events to the methods below. The handlers keep a bare pointer to this
// object, those put on the tele-sales sheet included, so it must outlive the last event of both
// screens.
BranchNewCapture::BranchNewCapture(shell::TForm1& form, BranchNewScreen& screen,
                                   const std::array<members::TelesalesScreen::DependantRow, 9>& telesalesDependants)
    : m_form(form)
    , m_screen(screen)
{
    BranchNewScreen& s = m_screen;
    s.Brpol.onChange = [this] { BrpolChange(); };
    s.brid.onExit = [this] { bridExit(); };
    s.BrSur.onExit = [this] { BrSurExit(); };
    s.SaveBrNew.onClick = [this] { SaveBrNewClick(); };
    s.CloseBrNew.onClick = [this] { CloseBrNewClick(); };
    s.OkIDErr.onClick = [this] { OkIDErrClick(); };
    // The row number is captured by value, so each handler keeps its own. Row 9 gets no surname
    // handler because no row follows it to be revealed.
    for (int n = 1; n <= 9; ++n) {
        s.dependant(n).idNumber->onChange = [this, n] { Edit4Change(n); };
        if (n < 9)
            s.dependant(n).surname->onExit = [this, n] { RowSurnameExit(n); };
    }
    // The tele-sales sheet's dependant surnames reveal the rows of this screen, as they always have.
    for (int n = 1; n <= 8; ++n)
        telesalesDependants[size_t(n - 1)].surname.onExit = [this, n] { RowSurnameExit(n); };
}

// Sets the premium, and for most branches the plan's code, from the plan chosen. The number of
// children is counted at this moment, so the premium reflects the relations as they stand when the
// plan changes.
void BranchNewCapture::BrpolChange()
{
    BranchNewScreen& s = m_screen;
    s.clearAgeOverride();
    const QString plan = s.Brpol.text();

    // This branch takes its premiums from the fixed table, without a query and without the charge
    // for further children. A plan missing from the table leaves the premium as it was, and
    // `newmempol` is not touched.
    if (m_form.login.UserBranch == QLatin1String("Quellmar")) {
        for (const auto& [name, premium] : QuellmarPremiums)
            if (plan == QLatin1String(name))
                s.brPrem.setText(QString::fromLatin1(premium));
        return;
    }

    data::Connection& db = m_form.db();
    // Several entries may share a description; ordering by `tranid` makes the one with the lowest
    // key win every time.
    data::Query code(db, QStringLiteral(
        "SELECT GenericID FROM generics WHERE GenGroupID = 33 AND BranchDesc = :plan ORDER BY tranid LIMIT 1"));
    code.bind("plan", plan);
    code.open();
    s.newmempol = code.eof() ? QStringLiteral("0") : code.field("GenericID").asString();

    data::Query price(db, QStringLiteral(
        "SELECT GenericDescriptionAFR FROM generics WHERE BranchDesc = :plan ORDER BY tranid LIMIT 1"));
    price.bind("plan", plan);
    price.open();
    // An unknown plan sets the premium to "0", so the price of the plan chosen before does not
    // linger.
    if (price.eof()) {
        s.brPrem.setText(QStringLiteral("0"));
        return;
    }
    QString premium = price.field("GenericDescriptionAFR").asString();
    int children = 0;
    // All nine rows count, hidden ones included, and "child" in any case matches.
    for (int n = 1; n <= 9; ++n)
        if (s.dependant(n).relation->text().compare(QLatin1String("Child"), Qt::CaseInsensitive) == 0)
            ++children;
    // With eight children and a stored price of 120 the premium becomes 120 + 10 * (8 - 6) = 140.
    // Up to six children the stored text is shown unchanged, without passing through a number.
    if (children > FreeChildren)
        premium = QString::number(ui::wholeNumber(premium)
                                  + ExtraChildPremium * (children - FreeChildren));
    s.brPrem.setText(premium);
}

void BranchNewCapture::RowSurnameExit(int n)
{
    BranchNewScreen& s = m_screen;
    // The upper bound keeps `n + 1` within the nine rows, and an empty surname reveals nothing.
    if (n < 1 || n > 8 || s.dependant(n).surname->text().isEmpty())
        return;
    const BranchNewScreen::DependantRow& next = s.dependant(n + 1);
    // Only a row coming into view starts empty: leaving this surname again keeps what the next row holds.
    if (next.surname->visible())
        return;
    for (ui::Control* c : std::initializer_list<ui::Control*>{next.surname, next.firstNames, next.idNumber,
                                                              next.relation, next.gender, next.age})
        c->show();
    // Only the three text fields are emptied; relation, gender and age appear with what they
    // already hold.
    for (ui::Edit* e : {next.surname, next.firstNames, next.idNumber})
        e->setText(QString());
}

// Judges the main member's number when its field is left: format, use elsewhere and age. A wrong
// number opens the error panel but does not end the method, so the buttons and the age are still
// brought up to date.
void BranchNewCapture::bridExit()
{
    BranchNewScreen& s = m_screen;
    s.clearAgeOverride();
    const QString id = s.brid.text();

    // The length is tested first, so the check digit is only worked out on 13 characters.
    const bool valid = id.size() == 13 && members::idnumber::checkDigitValid(id);
    if (!valid) {
        s.IDErr1.show();
        s.IDErr1.bringToFront();
    }
    bool inForce = false, dependantActive = false;
    // Up to six characters nothing is looked up and `Label529` keeps its state. Both flags then
    // stay false, which does no harm because so short a number is not valid and disables both
    // buttons.
    if (id.size() > 6) {
        data::Connection& db = m_form.db();
        inForce = memberPolicyHolds(db, id);
        dependantActive = members::idinuse::dependantHolding(db, id, false).has_value();
        s.Label529.setVisible(inForce || dependantActive);
    }
    // A number in use stops both, but in the advice flow a policy in force goes on to the override.
    const bool advice = InAdviceFlow(m_form.login, m_form.settings());
    // Take a valid number with a policy in force and no active dependant: in the advice flow
    // `SaveBrNew` is enabled and `DoNewRec` is not, elsewhere both are disabled. An active
    // dependant disables both everywhere.
    s.SaveBrNew.setEnabled(valid && !dependantActive && (!inForce || advice));
    s.DoNewRec.setEnabled(valid && !dependantActive && !inForce);

    // From six characters on the age is worked out afresh, and cleared when they give no date. A
    // shorter number leaves the age shown before.
    if (id.size() > 5) {
        const std::optional<QString> age = ageFromId(id, m_form.desktop().clock().now().date());
        s.Edit11.setText(age.value_or(QString()));
    }
}

// Runs on every change of a dependant's number, so the database is asked only once the text has
// its full 13 characters.
void BranchNewCapture::Edit4Change(int n)
{
    BranchNewScreen& s = m_screen;
    s.clearAgeOverride();
    const BranchNewScreen::DependantRow& r = s.dependant(n);
    const QString id = r.idNumber->text();
    // The marker "Id used !!!" has 11 characters, so the nested run it causes ends here without a
    // query. For the same reason, typing over the marker takes the red away and lets the save
    // through again.
    if (id.size() != 13) {
        r.idNumber->setFontColour(ui::colour::Black);
        return;
    }
    if (dependantIdUsed(m_form.db(), id)) {
        // Replacing the text runs this again with the marker; the colour is set after it.
        r.idNumber->setText(IdUsed);
        r.idNumber->setFontColour(ui::colour::Red);
        return;
    }
    r.idNumber->setFontColour(ui::colour::Black);
    if (const std::optional<QString> age = ageFromId(id, m_form.desktop().clock().now().date()))
        r.age->setCaption(*age);
}

void BranchNewCapture::BrSurExit()
{
    // The screen keeps one layout: nothing moves when the surname is left.
}

// Checks the form, then hands over to the advice flow or writes the row. A failed check returns
// without a message; at most the focus moves.
void BranchNewCapture::SaveBrNewClick()
{
    m_form.login.Nowlogged = 0;
    BranchNewScreen& s = m_screen;
    m_form.navigation->startSigning();
    data::Connection& db = m_form.db();
    // Queried again at the save, since a policy may have changed after the number was left. It is
    // set before the checks and before `onAdviceSave`, which can therefore rely on it.
    overrideNeeded = memberPolicyHolds(db, s.brid.text());

    // A negative index means nothing was chosen. When both are missing, the second `setFocus` wins
    // and the marital status gets the focus; a red number alone moves none.
    const bool noMethod = s.ComboBox313.itemIndex() < 0, noStatus = s.ComboBox316.itemIndex() < 0;
    if (noMethod || noStatus || AnyDependantIdRed(s)) {
        if (noMethod)
            s.ComboBox313.setFocus();
        if (noStatus)
            s.ComboBox316.setFocus();
        return;
    }
    // The advice branches save through the signed application.
    if (InAdviceFlow(m_form.login, m_form.settings())) {
        // Calling an empty `std::function` would throw. In this flow nothing is written here and
        // `NewmemSaved` stays as it is.
        if (onAdviceSave)
            onAdviceSave();
        return;
    }

    if (!s.NewmemSaved) {
        // The key of the row inserted here: another branch may save an application for the same number meanwhile.
        const shell::LoginState& login = m_form.login;
        // The first save stores the row as "Waiting"; each later one takes the other branch and
        // makes it "Busy". The flag follows the insert, so it is not set before there is a key to
        // update by.
        s.newmemid = QString::number(InsertApplication(db, s, login.UserName, login.UserBranch, std::nullopt));
        s.NewmemSaved = true;
    } else {
        UpdateApplication(db, s, s.newmemid, std::nullopt);
    }
}

void BranchNewCapture::CloseBrNewClick()
{
    m_form.login.Nowlogged = 0;
    BranchNewScreen& s = m_screen;
    s.BranchNew.hide();
    s.Label2796.setCaption(QStringLiteral("0"));
    // With nothing saved there is no row to release. Otherwise the status goes back to "Waiting":
    // a row saved twice stands at "Busy" until this point.
    if (!s.NewmemSaved)
        return;
    data::Query q = receipts::NoMoneyStatement(
        m_form.db(), receipts::NoMoney::SameAgain,
        QStringLiteral("UPDATE branchmember SET `Status` = 'Waiting' WHERE tranid = :tranid"));
    q.bind("tranid", s.newmemid);
    q.execSql();
}

// Clears the form for the next applicant. `NewmemSaved` and `newmemid` are not reset here; while
// the flag is set, a save goes to the row of that key instead of inserting.
void BranchNewCapture::startAfresh()
{
    BranchNewScreen& s = m_screen;
    // Every field empty, the relations too: no earlier applicant's relationships reach this one.
    for (ui::Edit* e : {&s.BrSur, &s.brfirst, &s.brid, &s.Brco, &s.BrBox, &s.Brcity, &s.Brcode, &s.brtelhome,
                        &s.brtelwork, &s.Brcell, &s.brPrem, &s.Edit11, &s.Edit786, &s.Edit787, &s.Edit788})
        e->setText(QString());
    for (ui::ComboBox* c : {&s.ComboBox314, &s.ComboBox315, &s.ComboBox316, &s.ComboBox313, &s.Brpol})
        c->setItemIndex(-1);
    for (int n = 1; n <= 9; ++n) {
        const BranchNewScreen::DependantRow& r = s.dependant(n);
        // Emptying a number also runs `Edit4Change`, which turns a red field black, so an earlier
        // applicant's refused number does not block the next save.
        for (ui::Edit* e : {r.surname, r.firstNames, r.idNumber})
            e->setText(QString());
        r.relation->setItemIndex(-1);
        r.gender->setItemIndex(-1);
        r.age->setCaption(BranchNewScreen::AgeAtRest);
        // Only the first row starts in view; `RowSurnameExit` reveals the others one at a time.
        for (ui::Control* c : std::initializer_list<ui::Control*>{r.surname, r.firstNames, r.idNumber, r.relation,
                                                                  r.gender, r.age})
            c->setVisible(n == 1);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&s.BrSur, &s.brfirst, &s.brid, &s.Brpol, &s.brdate,
                                                              &s.DoNewRec})
        c->setEnabled(true);
}

// Proposes the first of this month up to the 14th and the first of the next month after it: 14
// March gives 1 March, 15 March gives 1 April. `addMonths` carries the year, so 20 December gives
// 1 January.
void BranchNewCapture::proposeJoinDate(const QDate& today)
{
    const QDate first(today.year(), today.month(), 1);
    m_screen.brdate.setDate(today.day() <= 14 ? first : first.addMonths(1));
}

// These names must match those in `QuellmarPremiums` letter for letter, because `BrpolChange`
// finds the premium by exact comparison. For any other branch the list is left alone.
void BranchNewCapture::offerBranchPlans(const QString& branch)
{
    if (branch == QLatin1String("Quellmar"))
        m_screen.Brpol.setItems({QStringLiteral("Economy"), QStringLiteral("Luxury"), QStringLiteral("Economy Single"),
                                 QStringLiteral("Pensioner Single"), QStringLiteral("Vintage"),
                                 QStringLiteral("Luxury Single")});
}

void BranchNewCapture::OkIDErrClick()
{
    BranchNewScreen& s = m_screen;
    s.IDErr1.hide();
    // With the focus back in the number, leaving it again runs `bridExit` and repeats the check.
    s.brid.setFocus();
}

} // namespace amendments
