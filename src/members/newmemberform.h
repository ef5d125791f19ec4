#pragma once

#include "members/idcheckpanels.h"
#include "ui/controls.h"

#include <functional>
#include <memory>
#include <vector>

namespace shell {
class TForm1;
}

namespace members {

class MemberScreen;
namespace newpolicy {
struct MemberRow;
}

/**
 * The new-member form `PanNewMem` on the member screen, hidden until
 * Members > New (`MemAddClick`) or a queued branch application opens it.
 * Login fills its lists; leaving the identity number box runs the number
 * check; "Save" (`AddMemClick`) numbers and stores the new policy. Right 42
 * "Create Members" guards Members > New and its save.
 */
class NewMemberForm
{
public:
    /** screen: the member screen, whose panel `Members` holds the form. */
    NewMemberForm(shell::TForm1& form, MemberScreen& screen);
    ~NewMemberForm();

private:
    shell::TForm1& m_form;
    MemberScreen& m_screen;

public:
    ui::Panel PanNewMem;
    /** The form's mode: "New Member", or "ReJoin " and a former member's number. */
    ui::Label Label2753{PanNewMem, QStringLiteral("Label2753")};
    /** The new policy's number: "Auto Allocate" until the operator types one. */
    ui::Edit NMemNo{PanNewMem, QStringLiteral("NMemNo")};
    // "Type :" and the policy kind, shown only in the hospital group's database.
    ui::Label Label1616{PanNewMem, QStringLiteral("Label1616")};
    ui::ComboBox ComboBox93{PanNewMem, QStringLiteral("ComboBox93")};
    ui::Edit NTit{PanNewMem, QStringLiteral("NTit")};
    ui::Edit NInit{PanNewMem, QStringLiteral("NInit")};
    ui::Edit NSur{PanNewMem, QStringLiteral("NSur")};
    /** The identity number, 13 optional digits; read as value(), without the empty places. */
    ui::MaskEdit NId{PanNewMem, QStringLiteral("NId")};
    ui::DateTimePicker DOB{PanNewMem, QStringLiteral("DOB")};
    ui::Edit NewMemAge{PanNewMem, QStringLiteral("NewMemAge")};
    ui::ComboBox Gend{PanNewMem, QStringLiteral("Gend")};
    ui::Edit NEmail{PanNewMem, QStringLiteral("NEmail")};
    ui::ComboBox NMarried{PanNewMem, QStringLiteral("NMarried")};
    ui::ComboBox NLang{PanNewMem, QStringLiteral("NLang")};
    ui::ComboBox NComp{PanNewMem, QStringLiteral("NComp")};
    ui::ComboBox NPol{PanNewMem, QStringLiteral("NPol")};
    ui::DateTimePicker PolDate{PanNewMem, QStringLiteral("PolDate")};
    ui::DateTimePicker DateJoin{PanNewMem, QStringLiteral("DateJoin")};
    /** The plan's premium for the main member, shown only: the save looks the premium up itself. */
    ui::Edit NPrem{PanNewMem, QStringLiteral("NPrem")};
    ui::ComboBox Recrui{PanNewMem, QStringLiteral("Recrui")};
    ui::ComboBox NewBranch{PanNewMem, QStringLiteral("NewBranch")};
    ui::ComboBox NBetmet{PanNewMem, QStringLiteral("NBetmet")};
    ui::Edit NPHome{PanNewMem, QStringLiteral("NPHome")};
    ui::Edit NPWork{PanNewMem, QStringLiteral("NPWork")};
    ui::Edit NCell{PanNewMem, QStringLiteral("NCell")};
    ui::Edit NBenName{PanNewMem, QStringLiteral("NBenName")};
    ui::Edit NBenId{PanNewMem, QStringLiteral("NBenId")};
    ui::Edit NBenRel{PanNewMem, QStringLiteral("NBenRel")};
    // The postal address: "Care Off", "P.O. Box", the town (code group 41, any town may be typed), its code.
    ui::Edit NPAdd1{PanNewMem, QStringLiteral("NPAdd1")};
    ui::Edit NPAdd2{PanNewMem, QStringLiteral("NPAdd2")};
    ui::ComboBox npadd3{PanNewMem, QStringLiteral("npadd3")};
    ui::Edit NPAddCode{PanNewMem, QStringLiteral("NPAddCode")};
    // The physical address.
    ui::Edit NPhAdd1{PanNewMem, QStringLiteral("NPhAdd1")};
    ui::Edit NPhAdd2{PanNewMem, QStringLiteral("NPhAdd2")};
    ui::Edit NPhAdd3{PanNewMem, QStringLiteral("NPhAdd3")};
    ui::Edit NPhCode{PanNewMem, QStringLiteral("NPhCode")};
    // "Save", "Cancel"
    ui::Button AddMem{PanNewMem, QStringLiteral("AddMem")};
    ui::Button NewMemCancel{PanNewMem, QStringLiteral("NewMemCancel")};
    // "Image 1", "Image 2": the documents of a queued application; shown by the application screen.
    ui::Button Button651{PanNewMem, QStringLiteral("Button651")};
    ui::Button Button650{PanNewMem, QStringLiteral("Button650")};
    // "Bank Detail"
    ui::Panel AddDebit{PanNewMem, QStringLiteral("AddDebit")};
    ui::Edit NAcc{AddDebit, QStringLiteral("NAcc")};
    ui::Edit NBank{AddDebit, QStringLiteral("NBank")};
    ui::Edit NBranch{AddDebit, QStringLiteral("NBranch")};
    ui::Edit NAccNr{AddDebit, QStringLiteral("NAccNr")};
    ui::ComboBox NAccTipe{AddDebit, QStringLiteral("NAccTipe")};
    ui::DateTimePicker NDebitStart{AddDebit, QStringLiteral("NDebitStart")};
    ui::Edit NDayDeduct{AddDebit, QStringLiteral("NDayDeduct")};
    // "<< >>": to the stop-order panel
    ui::Button Switch3{AddDebit, QStringLiteral("Switch3")};
    // "Stop Order"
    ui::Panel AddStop{PanNewMem, QStringLiteral("AddStop")};
    ui::ComboBox NStopEmp1{AddStop, QStringLiteral("NStopEmp1")};
    ui::ComboBox NStopEmp2{AddStop, QStringLiteral("NStopEmp2")};
    ui::Edit NsalNr{AddStop, QStringLiteral("NsalNr")};
    ui::Edit NPayName{AddStop, QStringLiteral("NPayName")};
    ui::Edit NPayId{AddStop, QStringLiteral("NPayId")};
    ui::DateTimePicker NStopStart{AddStop, QStringLiteral("NStopStart")};
    // "<< >>": back to the debit-order panel
    ui::Button Switch4{AddStop, QStringLiteral("Switch4")};
    // The save's messages: "Member Nr Allready in use ?" and "Join Date is not correct ?".
    ui::Panel MemNrWrong{PanNewMem, QStringLiteral("MemNrWrong")};
    ui::Button MemNoWrongOk{MemNrWrong, QStringLiteral("MemNoWrongOk")};
    ui::Panel JoinDateWrong{PanNewMem, QStringLiteral("JoinDateWrong")};
    ui::BitBtn BitBtn4{JoinDateWrong, QStringLiteral("BitBtn4")};
    /** The identity number check of `NId` and its panels `NewMemIdErr` and `IDUsed`. */
    NewMemberIdCheck IdCheck;

    /** The form holds a queued branch application (its identity number check then skips the queue). */
    bool& addingfrombranch = IdCheck.addingfrombranch;
    /** `tranid` of that application; 0 when none. */
    qint64 BranchMemid = 0;

    /**
     * What a queued application or a re-joining member adds to the save,
     * set by the application screen: in re-join mode `rejoin` takes the
     * place of the member row's insert (the row's values, its number the
     * former policy's); with an application `completeApplication` runs
     * after the policy and its deduction details are stored, in either
     * mode. Without `rejoin` a re-join save stores nothing.
     */
    std::function<void(const newpolicy::MemberRow& row)> rejoin;
    std::function<void(const QString& number)> completeApplication;
    /**
     * With an application, before anything is stored: takes the application
     * for this desk, false when another desk completed it meanwhile (then
     * nothing is stored); `releaseApplication` gives it back when the save
     * stops on a check.
     */
    std::function<bool()> claimApplication;
    std::function<void()> releaseApplication;
    /** In re-join mode: the former policy's number, the text of `Label2753` after "ReJoin ". */
    QString rejoinNumber() const;

    /** Members > New (`Add1`, right 42): resets the form and opens it in new-policy mode. */
    void MemAddClick();
    /** "Save" (right 42 in new-policy mode): checks, numbers and stores the new policy and shows it. */
    void AddMemClick();
    /** The payment method changed: the detail panel it takes. */
    void NBetmetChange();
    /** "<< >>" on the bank details: the stop-order details. */
    void Switch3Click();
    /** "<< >>" on the stop-order details: the bank details. */
    void Switch4Click();
    /** The plan changed: `NPrem` shows its main-member premium, or nothing. */
    void NPolChange();
    /** The join date changed: the policy date follows. */
    void DateJoinChange();
    /** The policy date changed: the join date follows. */
    void PolDateChange();
    /** "Cancel": hides the form, everything in it kept. */
    void NewMemCancelClick();
    /** "OK" of "Member Nr Allready in use ?". */
    void MemNoWrongOkClick();
    /** The button of "Join Date is not correct ?". */
    void BitBtn4Click();
    /** A town chosen or typed in `npadd3`: a town of the installation's table puts its code into `NPAddCode`. */
    void npadd3Change();

private:
    /** A check of the save stopped it; nothing of it is stored. */
    struct Stopped
    {
    };

    void place();
    void caption(const char* text, ui::Control& box, int width = 96);
    /** A bold heading of the form, one row high. */
    void heading(const char* text, int left, int top, int width);
    void touch();
    void audit(const QString& description);
    bool newPolicyMode() const;
    bool hospitalDatabase() const;
    void showInFront(ui::Panel& panel);
    /** The save's identity check: the number found on another policy or an active dependant stops it. */
    void checkIdAgain();
    /** The save's completeness rule and the empty identity number; incomplete: `MemNrWrong` was shown. */
    void checkComplete(bool incomplete);
    /** The member row in new-policy mode, or the re-join steps. */
    void storePolicy(newpolicy::MemberRow& row, const QString& number);
    newpolicy::MemberRow memberRow() const;

    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace members
