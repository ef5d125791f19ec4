#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"
#include "ui/form.h"

#include <array>
#include <memory>
#include <vector>

namespace members {
class MemberScreen;
}
namespace receipts {
class DoubtWatch;
}
namespace shell {
class TForm1;
}

namespace amendments {

/**
 * The change-request screen `ReqPol` ("Request Policy Changes"): a branch's
 * request that head office change a policy, stored without a signature
 * under the older kind codes (legacyrequests.h). The member screen's
 * "Request Policy Changes" opens it with the kinds of change the policy's
 * status allows; each kind has its panel, and the re-join and the
 * policy-type change take a payment on a receipt panel of their own. Every
 * request prints its slip when the workstation prints receipts. The screen
 * writes no audit rows.
 */
class PolicyRequestScreen
{
public:
    /**
     * members: the member screen it opens from and reads the member shown on;
     * doubts: the desk's, which the payments are taken through.
     */
    PolicyRequestScreen(shell::TForm1& form, members::MemberScreen& members, receipts::DoubtWatch& doubts);
    ~PolicyRequestScreen();

    /** The member screen's "Request Policy Changes": shown in front for the member shown, with the changes its status allows. */
    void openFromMemberScreen();

    shell::ScreenPanel ReqPol;
    ui::Label PolicyNumberLabel{ReqPol, {}}; ///< "Policy Number :"
    /** The member number of the request. */
    ui::Label Label537{ReqPol, "Label537"};
    /** The kind of change asked for. */
    ui::ComboBox ChangesPol{ReqPol, "ChangesPol"};
    ui::Button CloseReqChange{ReqPol, "CloseReqChange"};

    // The kinds' panels, one shown at a time.
    ui::Panel UpdateMemName{ReqPol, "UpdateMemName"};
    ui::Panel UpdateTel{ReqPol, "UpdateTel"};
    ui::Panel ChangeAdd{ReqPol, "ChangeAdd"};
    ui::Panel ChangePolType{ReqPol, "ChangePolType"};
    ui::Panel RejoinNow{ReqPol, "RejoinNow"};
    ui::Panel ChangeDepen{ReqPol, "ChangeDepen"};

    // "Re-Join Member", its receipt and its end.
    ui::ComboBox PolchangeTipe{RejoinNow, "PolchangeTipe"};
    ui::DateTimePicker ReJoinDate{RejoinNow, "ReJoinDate"};
    ui::Label RejoinPlanMsg{RejoinNow, "RejoinPlanMsg"}; ///< "You must select a policy type  !"
    ui::Button OkReJoin{RejoinNow, "OkReJoin"};
    ui::Button CancelReJoin{RejoinNow, "CancelReJoin"};
    ui::Panel RejoinRec{RejoinNow, "RejoinRec"};
    ui::Label RejoinPremium{RejoinRec, "RejoinPremium"}; ///< "R" and the premium
    ui::Edit RejoinAmount{RejoinRec, "RejoinAmount"};
    ui::Label RejoinAmountMsg{RejoinRec, "RejoinAmountMsg"}; ///< "Amount Not Correct !"
    ui::Button OkReJoinRec{RejoinRec, "OkReJoinRec"};
    ui::Button CanReJoinRec{RejoinRec, "CanReJoinRec"};
    ui::Panel RejoinDone{RejoinNow, "RejoinDone"};
    ui::Button OkDoneReq{RejoinDone, "OkDoneReq"};

    // "Change Policy Type.", its receipt and its end.
    ui::ComboBox ComboBox14{ChangePolType, "ComboBox14"};
    ui::DateTimePicker ChDate1{ChangePolType, "ChDate1"};
    ui::Label TypePlanMsg{ChangePolType, "TypePlanMsg"}; ///< "You must select a policy type !"
    ui::Button Button37{ChangePolType, "Button37"};
    ui::Button Button35{ChangePolType, "Button35"};
    ui::Panel ChangeRec1{ChangePolType, "ChangeRec1"};
    ui::Label TypePremium{ChangeRec1, "TypePremium"}; ///< "member is : R " and the premium
    ui::MaskEdit MaskEdit1{ChangeRec1, "MaskEdit1"};
    ui::Label TypeAmountMsg{ChangeRec1, "TypeAmountMsg"}; ///< "Amount not correct !"
    ui::Button Button40{ChangeRec1, "Button40"};
    ui::Button Button38{ChangeRec1, "Button38"};
    ui::Panel ChangePolDone{ChangePolType, "ChangePolDone"};
    ui::Button Button41{ChangePolDone, "Button41"};

    // Telephone numbers: the new ones, and the member's beside them.
    ui::Edit Edit48{UpdateTel, "Edit48"}; ///< cell
    ui::Edit Edit49{UpdateTel, "Edit49"}; ///< work
    ui::Edit Edit50{UpdateTel, "Edit50"}; ///< home
    ui::Label CurrentCell{UpdateTel, "CurrentCell"};
    ui::Label CurrentTelW{UpdateTel, "CurrentTelW"};
    ui::Label CurrentTelH{UpdateTel, "CurrentTelH"};
    ui::Button UpdateTelOk{UpdateTel, "UpdateTelOk"};
    ui::Button UpdateTelCan{UpdateTel, "UpdateTelCan"};

    // Postal address: lines 1 to 3 and the code, and the member's beside them.
    ui::Edit Edit52{ChangeAdd, "Edit52"};
    ui::Edit Edit53{ChangeAdd, "Edit53"};
    ui::Edit Edit54{ChangeAdd, "Edit54"};
    ui::Edit Edit55{ChangeAdd, "Edit55"};
    ui::Label CurrentAdd1{ChangeAdd, "CurrentAdd1"};
    ui::Label CurrentAdd2{ChangeAdd, "CurrentAdd2"};
    ui::Label CurrentAdd3{ChangeAdd, "CurrentAdd3"};
    ui::Label CurrentCode{ChangeAdd, "CurrentCode"};
    ui::Label AddressMsg{ChangeAdd, "AddressMsg"}; ///< "You must enter a valid address !"
    ui::Button OkAdd{ChangeAdd, "OkAdd"};
    ui::Button CancelAdd{ChangeAdd, "CancelAdd"};

    // The main member's title, name, surname and ID number.
    ui::Edit Edit65{UpdateMemName, "Edit65"}; ///< title
    ui::Edit Edit66{UpdateMemName, "Edit66"}; ///< name
    ui::Edit Edit67{UpdateMemName, "Edit67"}; ///< surname
    ui::MaskEdit MaskEdit3{UpdateMemName, "MaskEdit3"};
    ui::Label CurrentTitle{UpdateMemName, "CurrentTitle"};
    ui::Label CurrentName{UpdateMemName, "CurrentName"};
    ui::Label CurrentSurname{UpdateMemName, "CurrentSurname"};
    ui::Label CurrentId{UpdateMemName, "CurrentId"};
    ui::Label NameIdMsg{UpdateMemName, "NameIdMsg"}; ///< "This id number is wrong !"
    ui::Button OkReqName{UpdateMemName, "OkReqName"};
    ui::Button CanReqName{UpdateMemName, "CanReqName"};

    /** One of the ten dependant rows of "Change Dependants". */
    struct DependantRow
    {
        std::unique_ptr<ui::Label> name, surname, relation, status;
        std::unique_ptr<ui::Button> action; ///< `ChangeDepen1` to `ChangeDepen10`
        qint64 reference = 0;               ///< the request this row's "Done" stands for
    };
    static constexpr int DependantRows = 10;
    DependantRow& dependantRow(int i) { return m_rows[std::size_t(i - 1)]; } ///< i from 1

    ui::Button Button45{ChangeDepen, "Button45"}; ///< "Add New"
    ui::Button Button46{ChangeDepen, "Button46"}; ///< "Close"

    // "Add Dependant".
    ui::Panel NewBrDepen{ChangeDepen, "NewBrDepen"};
    ui::Edit BrNewName{NewBrDepen, "BrNewName"};
    ui::Edit BrNewSur{NewBrDepen, "BrNewSur"};
    ui::Edit BrNewId{NewBrDepen, "BrNewId"};
    ui::ComboBox BrNewRel{NewBrDepen, "BrNewRel"};
    ui::DateTimePicker BrNewDob{NewBrDepen, "BrNewDob"};
    ui::DateTimePicker NewBrJoin{NewBrDepen, "NewBrJoin"};
    ui::Label BrNewIdMsg{NewBrDepen, "BrNewIdMsg"};       ///< "Id Nr Wrong !"
    ui::Label BrNewPolicyMsg{NewBrDepen, "BrNewPolicyMsg"}; ///< "This member allready has a policy !"
    ui::Label BrNewFieldsMsg{NewBrDepen, "BrNewFieldsMsg"}; ///< "You must complete all the fields !"
    ui::Button OkNewDepen{NewBrDepen, "OkNewDepen"};
    ui::Button CanNewDepen{NewBrDepen, "CanNewDepen"};

    /** A kind chosen in `ChangesPol`: its panel shown and prepared, the others the kind closes hidden. */
    void ChangesPolChange();
    void OkReJoinClick();
    void OkReJoinRecClick();
    void OkDoneReqClick();
    void Button37Click();
    void Button40Click();
    void Button41Click();
    void UpdateTelOkClick();
    void OkAddClick();
    void MaskEdit3Exit();
    void OkReqNameClick();
    void Button45Click();
    void BrNewIdExit();
    void OkNewDepenClick();
    /** The action button of dependant row `i` (1 to 10). */
    void ChangeDepen1Click(int i);
    /** "Close": hides the screen. */
    void CloseReqChangeClick();

    static inline const QString PaymentLost =
        QStringLiteral("The connection to the database was lost while the payment was being saved: nothing of it "
                       "was written, no receipt and no request. Take the payment again once the database answers.");
    static inline const QString PaymentUnknown =
        QStringLiteral("The connection to the database was lost while the payment was being stored: whether its "
                       "receipt and request were stored is not known. The program looks the receipt up itself as "
                       "soon as the database answers and says what it found: take the payment again only if it says "
                       "the receipt was not stored.");

private:
    void touch();
    ui::Label& caption(ui::Control& parent, const QString& text, bool bold = false);
    void layOut();
    void fillDependants();
    /** The new dependant's number checked, its messages shown and "OK" enabled by the verdict; true when it may stand. */
    bool newDependantIdAccepted();
    /**
     * The re-join's and the type change's second step: receipt, request and
     * slip, taken through the desk's doubts (receipts::DoubtWatch::take); false
     * when the amount is refused or nothing was taken. A payment that lost the
     * server closes its panel and says whether nothing was written
     * (PaymentLost) or whether that is not known (PaymentUnknown); after the
     * second its receipt is kept in doubt at the desk, which looks it up itself
     * and says what it found. Every OK is a payment of its own.
     */
    bool takePayment(bool rejoin);
    /** The request slip with its head and tail, on "Receipt" when this workstation prints receipts. */
    void printSlip(const QStringList& kindLines, qint64 reference);
    /** Inserts a request of the older screen for the member shown; returns its reference number. */
    qint64 record(int code, const QStringList& values, const QDate& date1, const QDate& date2 = {});

    shell::TForm1& m_form;
    members::MemberScreen& m_members;
    receipts::DoubtWatch& m_doubts;
    std::vector<std::unique_ptr<ui::Label>> m_captions;
    std::array<DependantRow, DependantRows> m_rows;
    QString m_rejoinPremium;   ///< the premium the re-join asked for
    QString m_typePremium;     ///< the premium the type change asked for
};

} // namespace amendments
