// "Save >>" on page 3: the arrangement stored in the Tarvik edition. A new
// one takes its mortuary and invoice numbers, is inserted and completed by
// N1 to N7 on the row it inserted, and books its funeral vehicle; an opened
// one is rewritten by E1 to E8. Every statement is built from the column
// map (arrangementcolumns.h), values bound, and stands alone: a failing one
// ends the save with what was written before kept. The lowering device is
// checked first and let through only after the warning's "OK". The
// authorisation and the stock it takes: arrangementauthorisation.cpp.

#include "data/asloaded.h"
#include "data/branchcounter.h"
#include "data/data.h"
#include "data/transaction.h"
#include "funerals/amounts.h"
#include "funerals/arrangementcolumns.h"
#include "funerals/arrangementsscreen.h"
#include "funerals/savearrangement.h"
#include "funerals/statementdates.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/wholenumber.h"

#include <algorithm>

namespace funerals {

namespace {

constexpr int kSaveAfterAuthorizeRight = 26;

const QString kCremation = QStringLiteral("Cremation");

/** What an edit, list, label or memo shows. */
QString shownText(const ui::Control& c)
{
    if (const auto* edit = dynamic_cast<const ui::Edit*>(&c))
        return edit->text();
    if (const auto* list = dynamic_cast<const ui::ComboBox*>(&c))
        return list->text();
    if (const auto* label = dynamic_cast<const ui::Label*>(&c))
        return label->caption();
    if (const auto* memo = dynamic_cast<const ui::Memo*>(&c))
        return memo->text();
    throw std::logic_error(("no text on " + c.name()).toStdString());
}

} // namespace

bool savedOnlyAfterAuthoriseRight(const QString& authNo, const QString& workshopVehicleBooking)
{
    return !authNo.isEmpty() && (authNo.size() > 3 || workshopVehicleBooking.size() >= 3);
}

bool loweringDeviceProblem(const LoweringDeviceCheck& check)
{
    qint64 uses = 0;
    bool accepted = true;
    if (!check.device.isEmpty()) {
        if (check.uses)
            uses = *check.uses;
        else
            accepted = check.kind == kCremation;
    }
    static const QStringList childPlans = {QStringLiteral("Golden"), QStringLiteral("Luxury"),
                                           QStringLiteral("Economy"), QStringLiteral("Executive")};
    if (check.childCoffin && childPlans.contains(check.plan, Qt::CaseSensitive))
        accepted = true;
    return check.kind != kCremation && (uses > 29 || !accepted);
}

std::optional<QString> loweringEnd(const QDateTime& lowering, const QString& churchToGrave,
                                   const QString& homeToChurch, const QString& mortuaryToHome)
{
    for (const QString* estimate : {&churchToGrave, &homeToChurch, &mortuaryToHome}) {
        if (estimate->isEmpty() || *estimate == QLatin1String("0"))
            continue;
        const qint64 minutes = ui::wholeNumber(*estimate);
        const QTime at = lowering.time();
        const QDateTime start(lowering.date(), QTime(at.hour(), at.minute()));
        const QDateTime end = start.addSecs((minutes + 60) * 60);
        return statementMoment(end) + QStringLiteral(":00");
    }
    return std::nullopt;
}

QString groceriesWithTombstone(const QString& tombstone, const QString& groceries)
{
    const qint64 cents = readAmount(tombstone).value_or(0) + readAmount(groceries).value_or(0);
    return cents % 100 == 0 ? QString::number(cents / 100) : showAmount(cents);
}

void ArrangementsScreen::SaveFunArrClick()
{
    m_form.login.Nowlogged = 0;
    m_authNumberRefused = false;
    m_stockCheckRefused = false;
    m_changedElsewhere = false;
    // The button may still be reached from code ("OK" of the device warning).
    if (savedOnlyAfterAuthoriseRight(pageThree.AuthNo.text(), workshop.Edit549.text()) &&
        !hasRight(kSaveAfterAuthorizeRight) && m_form.login.UserBranch != QLatin1String("Finance"))
        return;

    // Only the Tarvik edition stores arrangements.
    if (m_form.edition == shell::Edition::Dorsql6) {
        // The page's flags are read from their boxes by the statements.
        pageThree.ViewRec.setEnabled(false);
        // A lowering-device problem waits for the warning's "OK".
        if (loweringDeviceAccepted()) {
            if (m_wizard.NewFun)
                saveNewArrangement(); // closes the wizard before it books the vehicle
            else if (saveOpenedArrangement())
                closeIntoList();
        }
    }
    // The opened arrangement's number in every edition, even while the device warning waits; not after the
    // stock checks refused the unit or the programmes.
    authoriseOpenedArrangement();
    list.NewFunButton.setFocus();
}

bool ArrangementsScreen::loweringDeviceAccepted()
{
    LoweringDeviceCheck check{pageTwo.LowerDev.text(), std::nullopt, pageOne.ComboBox34.text(), pageOne.PolTipe.text(),
                              pageOne.CheckBox39.checked() || pageOne.CheckBox5.checked() ||
                                  pageOne.CheckBox4.checked()};
    if (!check.device.isEmpty()) {
        data::Query q(m_form.db(),
                      QStringLiteral("SELECT LastServ FROM lowerdev WHERE devid = :device ORDER BY tranid LIMIT 1"));
        q.bind("device", check.device).open();
        if (!q.eof())
            check.uses = q.field("LastServ").asInt64();
    }
    if (!loweringDeviceProblem(check))
        return true;
    if (deviceWarning.accepted()) {
        // Answered once with "OK": not asked again until the next new arrangement.
        deviceWarning.DevProb.hide();
        return true;
    }
    deviceWarning.DevProb.show();
    deviceWarning.DevProb.bringToFront();
    return false;
}

void ArrangementsScreen::saveNewArrangement()
{
    data::Connection& db = m_form.db();
    const QString branch = pageOne.FunBranch.text();

    // The mortuary number and, with it, the invoice number: taken once,
    // here, under the branch row's lock, so that two workstations never
    // store one number. A branch without a row has mortuary number "0" and
    // keeps the invoice number shown.
    QString mortuaryNumber = QStringLiteral("0");
    try {
        qint64 invoice = 0;
        data::CounterProbe alsoInvoice;
        alsoInvoice.use = [&](qint64) { invoice = data::TakeHeldBranchCounter(db, data::BranchCounter::funinv, branch); };
        mortuaryNumber = QString::number(data::TakeBranchCounter(db, data::BranchCounter::mortno, branch, alsoInvoice));
        pageThree.InvNo.setText(QString::number(invoice));
    } catch (const data::MissingBranchRow&) {
    }
    pageOne.MortNo.setText(mortuaryNumber);

    // Tombstone money goes to the groceries unless it upgrades the coffin.
    const auto noAmount = [](const QString& t) { return t.isEmpty() || t == QLatin1String("0"); };
    if (!noAmount(pageTwo.StoneAm.text()) && noAmount(pageThree.Edit406.text())) {
        pageTwo.GrocMonAm.setText(groceriesWithTombstone(pageTwo.StoneAm.text(), pageTwo.GrocMonAm.text()));
        pageTwo.StoneAm.setText(QString());
    }

    // The row inserted, then each page's update on it.
    const qint64 key = insertArrangement();
    for (const char* label : {"N1", "N2", "N3", "N4", "N5"})
        writeStatement(QString::fromLatin1(label), key);
    if (pageOne.ComboBox34.text().toUpper() == QLatin1String("CREMATION"))
        writeStatement(QStringLiteral("N6"), key);
    writeStatement(QStringLiteral("N7"), key);
    m_asLoaded = data::ReadFingerprint(db, QStringLiteral("funeral"), savedColumns(), key);

    closeIntoList();

    // The funeral vehicle for the church-to-grave leg, once the wizard is closed.
    if (!transportPage.VehReg.text().isEmpty())
        bookFuneralVehicle(mortuaryNumber);
}

ArrangementsScreen::AsShown ArrangementsScreen::writeAsShown(const std::function<void()>& write)
{
    // The row is held and compared with its values as this wizard showed
    // them, and written only when they are still those: a save from a
    // wizard opened before another workstation saved (a coffin chosen and
    // authorised there) never puts back what it shows.
    data::Connection& db = m_form.db();
    const QStringList columns = savedColumns();
    AsShown outcome = AsShown::Written;
    QString stored;
    data::RunRefusedAgain(db, [&] {
        data::Transaction t(db);
        const QString now = data::ReadFingerprint(db, QStringLiteral("funeral"), columns, m_wizard.FunSel, true);
        outcome = now.isEmpty() ? AsShown::Gone : now != m_asLoaded ? AsShown::Changed : AsShown::Written;
        if (outcome != AsShown::Written)
            return;
        write();
        stored = data::ReadFingerprint(db, QStringLiteral("funeral"), columns, m_wizard.FunSel);
        t.commit();
    });
    m_changedElsewhere = outcome == AsShown::Changed;
    if (outcome == AsShown::Written) {
        m_asLoaded = stored;
    } else if (outcome == AsShown::Changed) {
        m_form.desktop().information(ChangedElsewhere);
        data::Query q(db, QStringLiteral("SELECT *, %1 AS asloaded FROM funeral WHERE tranid = :tranid")
                              .arg(data::RowFingerprint(columns)));
        q.bind("tranid", m_wizard.FunSel).open();
        if (!q.eof())
            loadArrangement(q, Opening::List);
    }
    return outcome;
}

bool ArrangementsScreen::saveOpenedArrangement()
{
    data::Connection& db = m_form.db();
    // "Finance" records its authorisation number alone; the wizard stays open.
    if (m_form.login.UserBranch == QLatin1String("Finance") && !pageThree.Edit206.text().isEmpty()) {
        writeAsShown([&] {
            data::Query q(db, QStringLiteral("UPDATE funeral SET finauth = :finauth WHERE tranid = :id"));
            q.bind("finauth", pageThree.Edit206.text()).bind("id", m_wizard.FunSel).execSql();
        });
        return false;
    }

    // A row deleted meanwhile gets nothing; one changed elsewhere is shown again.
    const AsShown written = writeAsShown([&] {
        data::Query row(db, QStringLiteral("SELECT Invoice FROM funeral WHERE tranid = :id"));
        row.bind("id", m_wizard.FunSel).open();
        // The invoice keeps the number its first save stored.
        if (!row.field("Invoice").asString().isEmpty())
            pageThree.InvNo.setText(row.field("Invoice").asString());
        row.close();
        // Every page's update.
        for (int e = 1; e <= 8; ++e)
            writeStatement(QStringLiteral("E%1").arg(e), m_wizard.FunSel);
    });
    if (written == AsShown::Gone)
        return true;
    if (written == AsShown::Changed)
        return false;

    // A number not stored yet: authorised only with the unit and the programmes in stock.
    if (pageThree.AuthNo.text() != pageThree.Label1650.caption() && !pageTwo.Label2612.visible())
        authoriseWithStockChecks();
    return true;
}

QStringList ArrangementsScreen::savedColumns()
{
    static const QStringList columns = [] {
        QStringList out;
        for (const FuneralColumn& c : funeralColumns()) {
            // The server's time changes on every save, whoever makes it.
            if (c.form == ColumnForm::ServerTime)
                continue;
            const QStringList labels = c.statementLabels();
            if (std::any_of(labels.begin(), labels.end(), [](const QString& l) { return l.startsWith(QLatin1Char('E')); }))
                out << QString::fromLatin1(c.column);
        }
        out.removeDuplicates();
        return out;
    }();
    return columns;
}

void ArrangementsScreen::closeIntoList()
{
    hideWizardPages();
    ViewArrangements1Click();
}

std::vector<StatementValue> ArrangementsScreen::statementValues(const QString& label) const
{
    std::vector<StatementValue> out;
    for (const FuneralColumn& c : funeralColumns()) {
        if (!c.statementLabels().contains(label))
            continue;
        const QString column = QString::fromLatin1(c.column);
        const QStringList names = c.controlNames();
        const auto control = [&](int i) -> ui::Control& {
            ui::Control* found = m_form.findControl(names.at(i));
            if (!found)
                throw std::logic_error(("no control " + names.at(i)).toStdString());
            return *found;
        };
        const auto picker = [&](int i) -> const ui::DateTimePicker& {
            return dynamic_cast<const ui::DateTimePicker&>(control(i));
        };
        const auto box = [&](int i) { return dynamic_cast<const ui::CheckBox&>(control(i)).checked(); };
        switch (c.form) {
        case ColumnForm::Text:
        case ColumnForm::Money:
        case ColumnForm::Lines: out.push_back({column, shownText(control(0))}); break;
        case ColumnForm::FlagYN: out.push_back({column, QString::fromLatin1(box(0) ? "Y" : "N")}); break;
        case ColumnForm::Flag10: out.push_back({column, QString::fromLatin1(box(0) ? "1" : "0")}); break;
        case ColumnForm::CoffinSize: {
            // The boxes run from "0-5 Years" (code 5) to "OverSize" (code 1); the first ticked counts.
            QString code = QStringLiteral("0");
            for (int i = 0; i < names.size(); ++i) {
                if (box(i)) {
                    code = QString::number(names.size() - i);
                    break;
                }
            }
            out.push_back({column, code});
            break;
        }
        case ColumnForm::Date:
            if (c.dateColumn)
                out.push_back({column, picker(0).date()});
            else
                out.push_back({column, statementDate(picker(0).date())});
            break;
        case ColumnForm::MomentMinutes: {
            const QDateTime at = pickedMoment(picker(0), picker(1));
            if (c.dateColumn)
                out.push_back({column, QDateTime(at.date(), QTime(at.time().hour(), at.time().minute()))});
            else
                out.push_back({column, statementMoment(at)});
            break;
        }
        case ColumnForm::MomentSeconds:
            out.push_back({column, statementMomentWithSeconds(pickedMoment(picker(0), picker(1)))});
            break;
        case ColumnForm::TotalFrom14: out.push_back({column, shownText(control(0)).mid(13)}); break;
        case ColumnForm::TotalFrom13: out.push_back({column, shownText(control(0)).mid(12)}); break;
        case ColumnForm::Computed:
            // The lowering end, when the arrangement has a device and an estimate.
            if (pageTwo.LowerDev.text().size() > 2) {
                if (const std::optional<QString> end =
                        loweringEnd(pickedMoment(pageTwo.LowerDate, pageTwo.T4), transportPage.Edit188.text(),
                                    transportPage.Edit189.text(), transportPage.Edit190.text()))
                    out.push_back({column, *end});
            }
            break;
        case ColumnForm::LoginName: out.push_back({column, m_form.login.UserName}); break;
        case ColumnForm::ServerTime: out.push_back({column, std::nullopt}); break;
        case ColumnForm::Fixed: out.push_back({column, QStringLiteral("Y")}); break;
        case ColumnForm::Other: break;
        }
    }
    return out;
}

namespace {

/** The statement's text for a column: a bound value, or the server's time. */
QString valueSql(const std::optional<data::Value>& value, size_t i)
{
    return value ? QStringLiteral(":v%1").arg(i) : QStringLiteral("CURRENT_TIMESTAMP");
}

void bindValues(data::Query& q, const std::vector<StatementValue>& values)
{
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i].value)
            q.bind(QStringLiteral("v%1").arg(i), *values[i].value);
}

} // namespace

qint64 ArrangementsScreen::insertArrangement()
{
    const std::vector<StatementValue> values = statementValues(QStringLiteral("I"));
    QStringList columns, params;
    for (size_t i = 0; i < values.size(); ++i) {
        columns << QStringLiteral("`%1`").arg(values[i].column);
        params << valueSql(values[i].value, i);
    }
    data::Query q(m_form.db(), QStringLiteral("INSERT INTO funeral (%1) VALUES (%2)")
                                   .arg(columns.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
    bindValues(q, values);
    q.execSql();
    return q.lastInsertId();
}

void ArrangementsScreen::writeStatement(const QString& label, qint64 key)
{
    const std::vector<StatementValue> values = statementValues(label);
    if (values.empty())
        return;
    QStringList sets;
    for (size_t i = 0; i < values.size(); ++i)
        sets << QStringLiteral("`%1` = %2").arg(values[i].column, valueSql(values[i].value, i));
    data::Query q(m_form.db(),
                  QStringLiteral("UPDATE funeral SET %1 WHERE tranid = :key").arg(sets.join(QStringLiteral(", "))));
    bindValues(q, values);
    q.bind("key", key).execSql();
}

void ArrangementsScreen::bookFuneralVehicle(const QString& mortuaryNumber)
{
    const shell::LoginState& login = m_form.login;
    const QDateTime leaves = pickedMoment(transportPage.ChurchToGrave, transportPage.T5);
    data::Query q(m_form.db(),
                  QStringLiteral("INSERT INTO bookings (bookwhat, branch, bookwho, bookwhere, starttime, endtime, "
                                 "bookdate, whatnr, decname, decid, bookref) VALUES ('1', :branch, :who, 'Funeral', "
                                 ":leaves, :leaves, CURRENT_TIMESTAMP, :reg, :name, :id, :mortno)"));
    q.bind("branch", login.UserBranch)
        .bind("who", login.UserName)
        .bind("leaves", leaves)
        .bind("reg", transportPage.VehReg.text())
        .bind("name", pageOne.FunName.text())
        .bind("id", pageOne.FunId.text())
        .bind("mortno", mortuaryNumber)
        .execSql();
}

} // namespace funerals
