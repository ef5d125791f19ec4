#pragma once

#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace members {

/**
 * The bank-fee panel `LoadBank` ("Bank Fees") of the Accounts tab, opened by
 * the debit-order panel's "Bank Fees": it loads a fee, or a cancelled fee,
 * against the member shown. Every "Save" stores one more `bankfees` row; the
 * panel stays open until "Close".
 */
class BankFeesPanel
{
public:
    /** parent: the Accounts tab, over which the panel opens. */
    BankFeesPanel(ui::Control& parent, shell::TForm1& form);

    ui::Panel LoadBank;
    ui::Label FeesAmountLabel{LoadBank, QStringLiteral("Label394")};
    /** Whole rands, up to four digits. */
    ui::Edit FeesAmount{LoadBank, QStringLiteral("FeesAmount")};
    ui::Label FeesDateLabel{LoadBank, QStringLiteral("Label395")};
    ui::DateTimePicker FeesDate{LoadBank, QStringLiteral("FeesDate")};
    ui::Label FeesDescrLabel{LoadBank, QStringLiteral("Label396")};
    ui::Edit FeesDescr{LoadBank, QStringLiteral("FeesDescr")};
    ui::CheckBox FeesCan{LoadBank, QStringLiteral("FeesCan")};
    /** "Fees load done !" */
    ui::Label Label398{LoadBank, QStringLiteral("Label398")};
    ui::Button FeesSave{LoadBank, QStringLiteral("FeesSave")};
    ui::Button FeesCancel{LoadBank, QStringLiteral("FeesCancel")};

    /** "Bank Fees" (`Button21` of the debit-order panel): opens the panel empty, the month today. */
    void Button21Click();
    /** "Save": stores the fee for the member shown; "-" before the amount when "Cancel Fees" is ticked. */
    void FeesSaveClick();
    /** "Close": hides the panel. */
    void FeesCancelClick();

private:
    shell::TForm1& m_form;
};

} // namespace members
