// The member screen's Contacts and Accounts saves and the switching between
// the debit-order and the stop-order panel.

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/query.h"
#include "data/transaction.h"
#include "members/deductiondetails.h"
#include "members/memberrules.h"
#include "members/memberscreen.h"
#include "members/towncodes.h"
#include "shell/pleasewait.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/hourglass.h"
#include "ui/shownwhilebusy.h"

#include <optional>

namespace members {

namespace {

constexpr int UpdateContactsRight = 2;
constexpr int UpdateAccountsRight = 4;

} // namespace

void MemberScreen::setUpAccounts()
{
    // Typing aids; any employer may be typed.
    Empname1.setItems(StopOrderEmployers1());
    EmpName2.setItems(StopOrderEmployers2());
    Switch1.onClick = [this] { Switch1Click(); };
    Switch2.onClick = [this] { Switch2Click(); };
    SaveCont.onClick = [this] { SaveContClick(); };
    AccSave.onClick = [this] { AccSaveClick(); };
    madd3.onChange = [this] { madd3Change(); };
    EmpName2.onChange = [this] { EmpName2Change(); };
    Button21.onClick = [this] { BankFees.Button21Click(); };
}


// Writes all contact boxes at once, changed or not, to the row with the loaded member's tranid,
// and then adds the audit entry.
void MemberScreen::SaveContClick()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, UpdateContactsRight))
        return;
    const ui::HourGlass hourGlass(m_form);
    const ui::ShownWhileBusy wait(m_form.PleaseWait->PleaseWait);
    // Lets the wait panel be drawn before the database call holds up this thread.
    m_form.desktop().processMessages();
    data::Query q(m_form.db(),
                  QStringLiteral("UPDATE lededata SET pobox = :pobox, street = :street, city = :city, zip = :zip, "
                                 "physline1 = :p1, physline2 = :p2, physline3 = :p3, physcode = :pcode, "
                                 "telh = :telh, telw = :telw, opmaak = :cell WHERE tranid = :id"));
    q.bind("pobox", MAdd1.text())
        .bind("street", Madd2.text())
        .bind("city", madd3.text())
        .bind("zip", MCode.text())
        .bind("p1", PAdd1.text())
        .bind("p2", PAdd2.text())
        .bind("p3", PAdd3.text())
        .bind("pcode", PCode.text())
        .bind("telh", TelH.text())
        .bind("telw", TelW.text())
        .bind("cell", Cell.text())
        .bind("id", m_form.member.rowId());
    q.execSql();
    audit(QStringLiteral("Contact details updated."));
}

// Saves the Accounts tab as one transaction: the policy row, the deduction halves that the chosen
// method names, and the audit entry. If the operator changed the paid-until date but the stored
// one no longer equals the one loaded, none of it is written; the operator is told and the screen
// goes back through EditFindChange.
void MemberScreen::AccSaveClick()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, UpdateAccountsRight))
        return;
    shell::CurrentMember& cm = m_form.member;
    data::Connection& db = m_form.db();
    const ui::HourGlass hourGlass(m_form);
    std::optional<ui::ShownWhileBusy> wait(std::in_place, m_form.PleaseWait->PleaseWait);
    m_form.desktop().processMessages();

    // The paid-until date is the policy's money: it is written only when
    // the operator changed it here, and then only onto the date the screen
    // loaded, so that a receipt taken at another desk since is never undone.
    const QDate shownAsLoaded = cm.paidToAsLoaded.isValid() ? cm.paidToAsLoaded : data::Field::zeroDate();
    // A missing loaded date is compared as zeroDate, so a policy without one does not count as
    // changed while its box still shows that date. When this is false, the statement below does
    // not mention bettot at all, and a date stored since loading stays.
    const bool paidToChanged = PaidTo.date() != shownAsLoaded;
    bool saved = false;
    // The whole transaction is handed over as one block, so that a repeat starts from its first
    // statement; saved is therefore set inside the block on each run.
    data::RunRefusedAgain(db, [&] {
        data::Transaction t(db);
        // The two inserted pieces belong together: the new date and the condition on the old one.
        // The <=> operator also matches NULL with NULL, where a plain = would never find a row
        // whose date was not set.
        data::Query q(db, QStringLiteral("UPDATE lededata SET joindat = :joindat, eisdat = :eisdat, %1"
                                         "betmet = :betmet, benefname = :bname, benefid = :bid, benefrelation = :brel, "
                                         "groupsc = :groupsc, cancode = :cancode, branch = :branch, paypoint = :paypoint "
                                         "WHERE tranid = :id%2")
                              .arg(paidToChanged ? QStringLiteral("bettot = :bettot, ") : QString(),
                                   paidToChanged ? QStringLiteral(" AND bettot <=> :loaded") : QString()));
        q.bind("joindat", JoinDat.date())
            .bind("eisdat", ClaimDat.date())
            .bind("betmet", QString::number(PayMeth.itemIndex() + 1))
            .bind("bname", BenName.text())
            .bind("bid", BenId.text())
            .bind("brel", BenRel.text())
            .bind("groupsc", GroupSc.text())
            .bind("cancode", CanCode.text())
            .bind("branch", MemberBranch.text())
            .bind("paypoint", Edit171.text())
            .bind("id", cm.rowId());
        // These two parameters are in the statement only when the date was changed, so they are
        // bound under the same condition.
        if (paidToChanged)
            q.bind("bettot", PaidTo.date()).bind("loaded", cm.paidToAsLoaded);
        // MySQL can report zero rows when the row was found but no value differed, so without a
        // date change zero still counts as saved. With a change the row found would really differ,
        // so zero means that the condition on the loaded date failed.
        saved = q.execSql() > 0 || !paidToChanged;
        if (!saved)
            return;

        // The halves the method names; any other method leaves the row alone.
        writeDeductionDetails(db, cm.CurrentMem, PayMeth.selectedItem(),
                              {AccName.text(), AccNr.text(), AccTipe.text(), BankName.text(), BranchNr.text(),
                               StartDate.date(), BankDay.text()},
                              {Empname1.text(), EmpName2.text(), EmpSal.text(), EmpPayer.text(), EmpPayerId.text(),
                               EmpStartDate.date()});

        audit(QStringLiteral("Account details updated."));
        // Committed after the deduction details and the audit call, so that a failure in either
        // does not leave a half-saved account.
        t.commit();
    });
    wait.reset(); // down before the outcome is told
    if (saved) {
        // The date just saved becomes the loaded one; otherwise a second change on the same screen
        // would be compared with the old date and refused.
        cm.paidToAsLoaded = PaidTo.date();
        return;
    }
    m_form.desktop().information(PaidToChangedElsewhere);
    EditFindChange(!cm.cmemb.isEmpty());
    // Comes after EditFindChange, so that the operator ends on the Accounts tab whichever page
    // that call leaves in front.
    Pages.setActivePage(&AccountsTab);
}

// Runs when the payment method changes and, with a switch button as sender, when the operator
// turns between the two panels. It first settles which panel is in front and then reads the halves
// this member still lacks.
void MemberScreen::PayMethChange(const ui::Control* sender)
{
    shell::CurrentMember& cm = m_form.member;
    touch();
    const QString method = PayMeth.selectedItem();
    // "Debit + Stop Order" makes debit and both true and stopOnly false; a method with only a stop
    // order makes stopOnly alone true; a method with neither hides both panels and both switches.
    const bool debit = methodHasDebitOrder(method), both = debit && methodHasStopOrder(method);
    const bool stopOnly = !debit && methodHasStopOrder(method);
    const auto inFront = [](ui::Panel& shown, ui::Panel& hidden) {
        shown.show();
        shown.bringToFront();
        hidden.hide();
    };

    // A start date never given shows today.
    if (EmpStartDate.date().year() == 1899)
        EmpStartDate.setDate(today());

    if (debit)
        inFront(PanDebit, PanStop);
    else if (stopOnly)
        inFront(PanStop, PanDebit);
    // With a method that has both halves, the step above has just put the debit panel in front, so
    // Switch1 turns to the stop-order panel. Switch2 needs no branch here, because that step alone
    // brings the debit panel back.
    if (sender == &Switch1) {
        if (PanDebit.visible())
            inFront(PanStop, PanDebit);
        else
            inFront(PanDebit, PanStop);
    }

    // Each half is read once per member. Both halves are shown for
    // "Debit + Stop Order", so both come from this member's row: stop-order
    // boxes left from another member would be saved into this one's row.
    if (debit || stopOnly) {
        const bool readDebit = debit && !cm.DebitLoaded;
        const bool readStop = (stopOnly || both) && !cm.StopLoaded;
        // One read of the row serves both halves when both are missing.
        if (readDebit || readStop) {
            const std::optional<DebitOrderRow> row = m_records.debitOrder(cm.CurrentMem);
            if (readDebit)
                fillDebitHalf(row, false);
            if (readStop)
                fillStopHalf(row, false);
        }
    } else {
        PanDebit.hide();
        PanStop.hide();
    }

    Switch1.setVisible(both);
    Switch2.setVisible(both);
}

// Fills the debit boxes, or empties them when the member has no row, so that nothing of the member
// before stays. byLoader only chooses the date shown for a missing one: 1 January 1910 for the
// loader, which also replaces years up to 1900, and zeroDate otherwise.
void MemberScreen::fillDebitHalf(const std::optional<DebitOrderRow>& d, bool byLoader)
{
    shell::CurrentMember& cm = m_form.member;
    AccName.setText(d ? d->rekNaam : QString());
    BankName.setText(d ? d->bankName : QString());
    AccNr.setText(d ? d->rekNo : QString());
    AccTipe.setText(d ? d->tipeRek : QString());
    BranchNr.setText(d ? d->takKode : QString());
    BankDay.setText(d ? d->kere : QString());
    if (!d)
        StartDate.setDate(today());
    else if (byLoader)
        StartDate.setDate(d->dat1.isValid() && d->dat1.year() > 1900 ? d->dat1 : QDate(1910, 1, 1));
    else
        StartDate.setDate(d->dat1.isValid() ? d->dat1 : data::Field::zeroDate());

    // Another policy paying from the same account is named; a warning about
    // a member shown before never stays up.
    Label846.hide();
    if (!AccNr.text().isEmpty()) {
        QString other;
        // Uses the box filled above, so it must come after it. The member's own number is skipped,
        // and of several other holders the last in the list is named.
        for (const QString& n : m_records.holdersOfAccount(AccNr.text()))
            if (n != cm.CurrentMem)
                other = n;
        if (!other.isEmpty()) {
            Label846.setCaption(QStringLiteral("Member ") + other + QStringLiteral(" has the same bank acc nr !"));
            Label846.show();
        }
    }
    // Set even when there was no row, so that PayMethChange does not read again and overwrite what
    // the operator has typed since.
    cm.DebitLoaded = true;
}

// Works like fillDebitHalf, but the loader shows 1 January 1901 for a missing start date and keeps
// any valid date as it is.
void MemberScreen::fillStopHalf(const std::optional<DebitOrderRow>& d, bool byLoader)
{
    EmpSal.setText(d ? d->salNr : QString());
    EmpPayer.setText(d ? d->payerName : QString());
    Empname1.setText(d ? d->empName1 : QString());
    EmpName2.setText(d ? d->empName2 : QString());
    EmpPayerId.setText(d ? d->payerId : QString());
    if (!d)
        EmpStartDate.setDate(today());
    else if (d->startStop.isValid())
        EmpStartDate.setDate(d->startStop);
    else
        EmpStartDate.setDate(byLoader ? QDate(1901, 1, 1) : data::Field::zeroDate());
    m_form.member.StopLoaded = true;
}

void MemberScreen::Switch1Click()
{
    PayMethChange(&Switch1);
}

void MemberScreen::Switch2Click()
{
    PayMethChange(&Switch2);
}

void MemberScreen::madd3Change()
{
    touch();
    // A town with no known code leaves MCode alone, so a code typed by hand stays; a known town
    // replaces it.
    if (const std::optional<QString> zip = PostalCodeOfTown(m_form.settings(), madd3.text()))
        MCode.setText(*zip);
}

void MemberScreen::EmpName2Change()
{
    touch();
}

} // namespace members
