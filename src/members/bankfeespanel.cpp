/*
 * Builds the bank-fee panel and turns what is typed into it into `bankfees` rows. Button21Click
 * brings the panel up with the amount and description blank and the desktop clock's date,
 * FeesSaveClick binds the boxes to one INSERT for the member in CurrentMem, and FeesCancelClick
 * only hides it. Saving leaves the boxes filled, so a second press stores the same fee again.
 */
#include "members/bankfeespanel.h"

#include "data/query.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace members {

// Every control hangs on LoadBank, so hiding that one panel hides them all; the click handlers
// capture this, so the object must live as long as its buttons.
BankFeesPanel::BankFeesPanel(ui::Control& parent, shell::TForm1& form)
    : LoadBank(parent, QStringLiteral("LoadBank"))
    , m_form(form)
{
    LoadBank.setCaption(QStringLiteral("Bank Fees"));
    FeesAmountLabel.setCaption(QStringLiteral("Amount"));
    FeesDateLabel.setCaption(QStringLiteral("Month"));
    FeesDescrLabel.setCaption(QStringLiteral("Description"));
    FeesCan.setCaption(QStringLiteral("Cancel Fees"));
    Label398.setCaption(QStringLiteral("Fees load done !"));
    FeesSave.setCaption(QStringLiteral("Save"));
    FeesCancel.setCaption(QStringLiteral("Close"));
    FeesAmount.setMaxLength(4);

    // The panel's caption is drawn in its middle: the boxes above it, the
    // tick, the message and the buttons below.
    constexpr int Row = 21;
    LoadBank.setBounds(200, 30, 300, 150);
    FeesAmountLabel.setBounds(8, 8, 76, Row);
    FeesAmount.setBounds(88, 8, 56, Row);
    FeesDateLabel.setBounds(152, 8, 40, Row);
    FeesDate.setBounds(194, 8, 98, Row);
    FeesDescrLabel.setBounds(8, 31, 76, Row);
    FeesDescr.setBounds(88, 31, 204, Row);
    FeesCan.setBounds(8, 92, 110, Row);
    Label398.setBounds(124, 92, 168, Row);
    FeesSave.setBounds(124, 118, 80, 24);
    FeesCancel.setBounds(212, 118, 80, 24);
    LoadBank.hide();
    Label398.hide();

    FeesSave.onClick = [this] { FeesSaveClick(); };
    FeesCancel.onClick = [this] { FeesCancelClick(); };
}

void BankFeesPanel::Button21Click()
{
    m_form.login.Nowlogged = 0;
    LoadBank.show();
    LoadBank.bringToFront();
    // The message of an earlier save stays until the panel is opened again.
    Label398.hide();
    FeesAmount.setText(QString());
    FeesDescr.setText(QString());
    FeesDate.setDate(m_form.desktop().clock().now().date());
    FeesAmount.setFocus();
}

void BankFeesPanel::FeesSaveClick()
{
    m_form.login.Nowlogged = 0;
    // The sign is put on as text: 150 with the box ticked is stored as -150.
    const QString amount = FeesCan.checked() ? QLatin1Char('-') + FeesAmount.text() : FeesAmount.text();
    data::Query q(m_form.db(), QStringLiteral("INSERT INTO bankfees (lidno, feesmonth, feesamount, description, operator) "
                                              "VALUES (:lidno, :month, :amount, :descr, :op)"));
    q.bind("lidno", m_form.member.CurrentMem)
        .bind("month", FeesDate.date())
        .bind("amount", amount)
        .bind("descr", FeesDescr.text())
        .bind("op", m_form.login.UserName);
    q.execSql();
    // Shown only once the INSERT has returned.
    Label398.show();
}

void BankFeesPanel::FeesCancelClick()
{
    m_form.login.Nowlogged = 0;
    LoadBank.hide();
}

} // namespace members
