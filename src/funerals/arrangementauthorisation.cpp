// The authorisation an opened arrangement's save records, and the stock it
// then takes once: the coffin and its numbered unit, programmes, the wooden
// cross, flowers, shroud and blanket, and one use of the lowering device.
//
// Two workstations may save one arrangement, or two arrangements that share
// a stock row, a unit or a number, at the same moment. The statements that
// decide carry their condition themselves: the stock is claimed by one
// update of `stockdone`, every take lowers `onhand` in its own statement, a
// unit is booked only while free or already this funeral's, and the unique
// `authkey` lets one arrangement hold a number. The programme check and the
// take it allows run in one transaction under the programme row's lock.

#include "data/data.h"
#include "funerals/arrangementauthorisation.h"
#include "funerals/arrangementsscreen.h"
#include "shell/tform1.h"
#include "stock/stockmoves.h"
#include "ui/desktop.h"
#include "ui/wholenumber.h"

namespace funerals {

namespace {

constexpr unsigned kAuthKeyTaken = 1062; // ER_DUP_ENTRY
const QString kWoodenCross = QStringLiteral("W20079");
const QString kBlankets = QStringLiteral("BLANKETS");

QString authNumberRefusal(const QString& number)
{
    return QStringLiteral("Authorisation number %1 is already recorded on another arrangement. Nothing of this "
                          "authorisation was stored: ask for a new number.")
        .arg(number);
}

QString unitTakenMeanwhile(const QString& unit)
{
    return QStringLiteral("Coffin unit %1 was booked to another funeral meanwhile and is not booked to this one: "
                          "choose another unit.")
        .arg(unit);
}

} // namespace

bool RecordAuthorisationNumber(data::Connection& db, qint64 arrangement, const QString& shown,
                               const QString& stored, const QString& user)
{
    const bool newNumber = shown != stored;
    if (newNumber && !shown.isEmpty()) {
        data::Query held(db, QStringLiteral("SELECT tranid FROM funeral WHERE authkey = :no AND tranid <> :id LIMIT 1"));
        held.bind("no", shown).bind("id", arrangement).open();
        if (!held.eof())
            return false;
    }
    // A number recorded afresh takes the key with it; one kept as stored keeps whatever key it has.
    data::Query q(db, QStringLiteral("UPDATE funeral SET authby = :who, authdate = CURRENT_TIMESTAMP, authno = :no%1 "
                                     "WHERE tranid = :id")
                          .arg(newNumber ? QStringLiteral(", authkey = :key") : QString()));
    q.bind("who", user).bind("no", shown).bind("id", arrangement);
    if (newNumber) {
        if (shown.isEmpty())
            q.bind("key", data::null);
        else
            q.bind("key", shown);
    }
    try {
        q.execSql();
    } catch (const data::DatabaseError& e) {
        // Another workstation recorded the number between the look and the update.
        if (e.errorNumber() != kAuthKeyTaken)
            throw;
        return false;
    }
    return true;
}

bool ClaimArrangementStock(data::Connection& db, qint64 arrangement)
{
    data::Query claim(db, QStringLiteral("UPDATE funeral SET stockdone = 'Y' WHERE tranid = :id AND "
                                         "(stockdone IS NULL OR stockdone <> 'Y')"));
    return claim.bind("id", arrangement).execSql() > 0;
}

bool WithProgrammesInStock(data::Connection& db, const QString& programme, const QString& branch, qint64 quantity,
                           const std::function<void()>& authorise)
{
    bool enough = false;
    data::RunRefusedAgain(db, [&] {
        enough = false;
        // Read committed: the takes that follow find the rows as other workstations left them.
        data::Transaction t(db, data::Transaction::Isolation::ReadCommitted);
        data::Query q(db, QStringLiteral("SELECT onhand FROM stock WHERE description = :d AND branch = :branch "
                                         "ORDER BY tranid LIMIT 1 FOR UPDATE"));
        q.bind("d", programme).bind("branch", branch).open();
        if (q.eof() || q.field("onhand").asInt64() < quantity)
            return;
        authorise();
        t.commit();
        enough = true;
    });
    return enough;
}

UnitBooking BookCoffinUnit(data::Connection& db, const QString& unit, const QString& branch, const QString& mark)
{
    data::Query q(db, QStringLiteral("UPDATE stockitem SET used = :mark WHERE itemnr = :unit AND branch = :branch "
                                     "AND (used IS NULL OR used = :mark)"));
    if (q.bind("mark", mark).bind("unit", unit).bind("branch", branch).execSql() > 0)
        return UnitBooking::Booked;
    data::Query held(db, QStringLiteral("SELECT tranid FROM stockitem WHERE itemnr = :unit AND branch = :branch LIMIT 1"));
    held.bind("unit", unit).bind("branch", branch).open();
    return held.eof() ? UnitBooking::NotInStock : UnitBooking::TakenByAnother;
}

void ArrangementsScreen::authoriseWithStockChecks()
{
    data::Connection& db = m_form.db();
    const QString branch = pageOne.FunBranch.text();
    // The chosen coffin unit must be in the branch's stock.
    const QString unit = pageThree.ComboBox236.text();
    data::Query item(db, QStringLiteral("SELECT tranid FROM stockitem WHERE branch = :branch AND itemnr = :unit "
                                        "ORDER BY tranid LIMIT 1"));
    item.bind("branch", branch).bind("unit", unit).open();
    if (item.eof() && (!unit.isEmpty() || !pageTwo.Coffin.text().isEmpty())) {
        pageThree.Label2493.setFontColour(ui::colour::Red);
        m_stockCheckRefused = true;
        return;
    }
    pageThree.Label2493.setFontColour(ui::colour::Black);

    // So must the programmes: checked under the programme row's lock and
    // taken with the rest of the stock in the same transaction, so that two
    // arrangements cannot both pass on the last ones.
    // Then the authorisation and, once, the stock.
    bool numberRefused = false;
    QString unitWarning;
    const auto authorise = [&] {
        numberRefused = false;
        unitWarning.clear();
        data::Query row(db, QStringLiteral("SELECT authno FROM funeral WHERE tranid = :id"));
        row.bind("id", m_wizard.FunSel).open();
        if (row.eof())
            return;
        if (RecordAuthorisationNumber(db, m_wizard.FunSel, pageThree.AuthNo.text(), row.field("authno").asString(),
                                      m_form.login.UserName))
            unitWarning = takeArrangementStock();
        else
            numberRefused = true;
    };
    const QString programmes = pageTwo.ProgQuan.text();
    if (!programmes.isEmpty() && programmes != QLatin1String("0")) {
        if (!WithProgrammesInStock(db, pageTwo.ProgTipe.text(), branch, ui::wholeNumber(programmes), authorise)) {
            m_stockCheckRefused = true;
            return;
        }
    } else {
        authorise();
    }
    // Told once the rows are let go.
    if (numberRefused) {
        m_authNumberRefused = true;
        m_form.desktop().warning(authNumberRefusal(pageThree.AuthNo.text()));
    }
    tellUnitTaken(unitWarning);
}

void ArrangementsScreen::authoriseOpenedArrangement()
{
    if (m_wizard.NewFun || pageThree.AuthNo.text().isEmpty() || m_authNumberRefused || m_stockCheckRefused ||
        m_changedElsewhere)
        return;
    data::Query row(m_form.db(), QStringLiteral("SELECT stockdone, authno FROM funeral WHERE tranid = :id"));
    row.bind("id", m_wizard.FunSel).open();
    if (row.eof())
        return;
    const QString stored = row.field("authno").asString();
    if (stored != pageThree.AuthNo.text() && !recordAuthorisation(stored))
        return;
    if (row.field("stockdone").asString() != QLatin1String("Y"))
        tellUnitTaken(takeArrangementStock());
}

void ArrangementsScreen::tellUnitTaken(const QString& warning)
{
    if (warning.isEmpty())
        return;
    pageThree.Label2493.setFontColour(ui::colour::Red);
    m_form.desktop().warning(warning);
}

bool ArrangementsScreen::recordAuthorisation(const QString& storedNumber)
{
    if (RecordAuthorisationNumber(m_form.db(), m_wizard.FunSel, pageThree.AuthNo.text(), storedNumber,
                                  m_form.login.UserName))
        return true;
    m_authNumberRefused = true;
    m_form.desktop().warning(authNumberRefusal(pageThree.AuthNo.text()));
    return false;
}

QString ArrangementsScreen::takeArrangementStock()
{
    data::Connection& db = m_form.db();
    // Claimed first, in one statement: of two saves at once only the one that changed the flag takes the stock.
    if (!ClaimArrangementStock(db, m_wizard.FunSel))
        return {};
    QString warning;

    const QString branch = pageOne.FunBranch.text();
    const stock::StockTake move{QStringLiteral("Funeral : ") + pageOne.FunName.text() + QLatin1Char(' ') +
                                    pageOne.FunLidno.text(),
                                m_form.login.UserName};
    const auto take = [&](stock::StockBy by, const QString& value, const QString& where, qint64 quantity) {
        return stock::TakeOut(db, by, value, where, quantity, move).has_value();
    };

    // One more use of the lowering device.
    if (pageTwo.LowerDev.text().size() > 2) {
        data::Query q(db, QStringLiteral("UPDATE lowerdev SET LastServ = LastServ + 1 WHERE devid = :device "
                                         "ORDER BY tranid LIMIT 1"));
        q.bind("device", pageTwo.LowerDev.text()).execSql();
    }
    // A special-order coffin is no longer free to sell.
    if (pageTwo.Coffin.text().startsWith(QLatin1String("Spe"), Qt::CaseSensitive)) {
        data::Query q(db, QStringLiteral("UPDATE stock SET canuse = 'NO' WHERE description = :d AND branch = :branch"));
        q.bind("d", pageTwo.Coffin.text()).bind("branch", branch).execSql();
    }
    // The coffin by the first of its three sources, and its numbered unit.
    QString coffin = pageTwo.Coffin.text();
    if (pageThree.ComboBox105.text().size() > 5 && pageThree.ComboBox105.visible())
        coffin = pageThree.ComboBox105.text();
    else if (pageTwo.ComboBox189.text().size() > 4)
        coffin = pageTwo.ComboBox189.text();
    if (take(stock::StockBy::Description, coffin, branch, 1) && !pageThree.ComboBox236.text().isEmpty()) {
        const QString unit = pageThree.ComboBox236.text();
        if (BookCoffinUnit(db, unit, branch, QStringLiteral("funeral : ") + pageOne.FunName.text()) ==
            UnitBooking::TakenByAnother)
            warning = unitTakenMeanwhile(unit);
    }
    // The programmes, the cross, the flowers, the shroud and the blanket.
    if (!pageTwo.ProgQuan.text().isEmpty())
        take(stock::StockBy::Description, pageTwo.ProgTipe.text(), branch, ui::wholeNumber(pageTwo.ProgQuan.text()));
    if (!pageTwo.CrossAm.text().isEmpty())
        take(stock::StockBy::Code, kWoodenCross, branch, 1);
    // Flowers come from the operator's own branch, whichever branch arranges.
    take(stock::StockBy::Description, pageTwo.Flower.text(), m_form.login.UserBranch, 1);
    take(stock::StockBy::Description, pageTwo.Shroud.text(), branch, 1);
    if (!pageTwo.Blanket.text().isEmpty())
        take(stock::StockBy::Description, kBlankets, branch, 1);
    // `stockdone` was set by the claim.
    return warning;
}

} // namespace funerals
