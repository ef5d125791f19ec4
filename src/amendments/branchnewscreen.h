#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"
#include "ui/form.h"

#include <array>
#include <memory>
#include <vector>

namespace members {
class MemberScreen;
class TelesalesScreen;
}
namespace shell {
struct LoginState;
}
namespace platform {
class EditionSettings;
}
namespace receipts {
class DoubtWatch;
}
namespace shell {
class TForm1;
}

namespace amendments {

/**
 * The branch application screen `BranchNew` ("Branch New Members"): a new
 * member's application captured at a branch: the applicant, nine dependant
 * rows, the beneficiary, the plan, premium and join date, the payment
 * method. At the advice branches the record of advice `Panel185` and the
 * client declaration `Panel187` come first. It holds the controls that
 * login and the opener (BranchNewOpener) reach; the screen's own
 * operations come with it.
 */
class BranchNewScreen
{
public:
    explicit BranchNewScreen(ui::Form& form);
    ~BranchNewScreen();

    shell::ScreenPanel BranchNew;
    ui::Label Heading{BranchNew, {}};
    // the applicant
    ui::ComboBox ComboBox314{BranchNew, "ComboBox314"}; // "Title"
    ui::Edit BrSur{BranchNew, "BrSur"};
    ui::Edit brfirst{BranchNew, "brfirst"};
    ui::Edit brid{BranchNew, "brid"};
    ui::ComboBox ComboBox315{BranchNew, "ComboBox315"}; // "Gender"
    ui::ComboBox ComboBox316{BranchNew, "ComboBox316"}; // "Marital Status"
    ui::Edit Edit11{BranchNew, "Edit11"};               // "Age"
    ui::Edit Brco{BranchNew, "Brco"};
    ui::Edit BrBox{BranchNew, "BrBox"};
    ui::Edit Brcity{BranchNew, "Brcity"};
    ui::Edit Brcode{BranchNew, "Brcode"};
    ui::Edit brtelhome{BranchNew, "brtelhome"};
    ui::Edit brtelwork{BranchNew, "brtelwork"};
    ui::Edit Brcell{BranchNew, "Brcell"};
    ui::ComboBox Brpol{BranchNew, "Brpol"};
    ui::Edit brPrem{BranchNew, "brPrem"};
    ui::DateTimePicker brdate{BranchNew, "brdate"};
    ui::ComboBox ComboBox313{BranchNew, "ComboBox313"}; // "Payment Method"
    // the beneficiary: name, relation, identity number
    ui::Edit Edit786{BranchNew, "Edit786"};
    ui::Edit Edit787{BranchNew, "Edit787"};
    ui::Edit Edit788{BranchNew, "Edit788"};
    // the relationship lists of the nine dependant rows
    ui::ComboBox ComboBox1{BranchNew, "ComboBox1"};
    ui::ComboBox ComboBox2{BranchNew, "ComboBox2"};
    ui::ComboBox ComboBox3{BranchNew, "ComboBox3"};
    ui::ComboBox ComboBox4{BranchNew, "ComboBox4"};
    ui::ComboBox ComboBox7{BranchNew, "ComboBox7"};
    ui::ComboBox ComboBox8{BranchNew, "ComboBox8"};
    ui::ComboBox ComboBox9{BranchNew, "ComboBox9"};
    ui::ComboBox ComboBox10{BranchNew, "ComboBox10"};
    ui::ComboBox ComboBox11{BranchNew, "ComboBox11"};
    /** The relationships of a dependant change request, filled at login. */
    ui::ComboBox BrNewDepen{BranchNew, "BrNewDepen"};
    // the message line; "This member allready has a policy !!"
    ui::Label Label490{BranchNew, "Label490"};
    ui::Label Label529{BranchNew, "Label529"};
    // the age override: its prompt, its caption and box
    ui::Label Label2811{BranchNew, "Label2811"};
    ui::Label Label2966{BranchNew, "Label2966"};
    ui::Edit Edit823{BranchNew, "Edit823"};
    // "Upload Documents", "Receipt", "Member sign page 1", "Close"
    ui::Button Button67{BranchNew, "Button67"};
    ui::Button DoNewRec{BranchNew, "DoNewRec"};
    ui::Button SaveBrNew{BranchNew, "SaveBrNew"};
    ui::Button CloseBrNew{BranchNew, "CloseBrNew"};
    /** "Receipt Nr :" until the first receipt is issued, then its number. */
    ui::Edit Edit5{BranchNew, "Edit5"};
    /** The record-of-advice marker: "1" while the record of advice is still to be done with the application. */
    ui::Label Label2796{BranchNew, "Label2796"};

    // Panels that open over the capture form.
    /** The completed applications. */
    ui::Panel AccNewMem{BranchNew, "AccNewMem"};
    /** "ID Error": "ID Number is not correct !" and its "OK". */
    ui::Panel IDErr1{BranchNew, "IDErr1"};
    ui::Label IDErrHeading{IDErr1, {}};
    ui::Label IDErrText{IDErr1, {}};
    ui::Button OkIDErr{IDErr1, "OkIDErr"};
    /** "New Member Receipt": the applicant's first payment. */
    ui::Panel NewMemRec{BranchNew, "NewMemRec"};
    ui::Label NewMemRecHeading{NewMemRec, {}};
    ui::Label NewAmPaidCaption{NewMemRec, {}};
    ui::Edit NewAmPaid{NewMemRec, "NewAmPaid"};
    ui::Label NewAmPremCaption{NewMemRec, {}};
    ui::Edit NewAmPrem{NewMemRec, "NewAmPrem"};
    ui::CheckBox JoinFee{NewMemRec, "JoinFee"};
    // "You may not change member details ", "  after this receipt has been issued !"
    ui::Label Label488{NewMemRec, "Label488"};
    ui::Label Label489{NewMemRec, "Label489"};
    /** The panel's message line: "Amount not correct !" and the refusals. */
    ui::Label Label491{NewMemRec, "Label491"};
    ui::Button OKNewMemRec{NewMemRec, "OKNewMemRec"};
    ui::Button CancelNewmemRec{NewMemRec, "CancelNewmemRec"};

    /** "Change Payment Method". */
    ui::Panel Panel188{BranchNew, "Panel188"};
    ui::Label Panel188Heading{Panel188, {}};
    // The authority's fields; their captions change with the payment method.
    ui::Edit Edit798{Panel188, "Edit798"};
    ui::Edit Edit800{Panel188, "Edit800"};
    ui::Edit Edit801{Panel188, "Edit801"};
    ui::Edit Edit802{Panel188, "Edit802"};
    ui::Edit Edit803{Panel188, "Edit803"};
    ui::Edit Edit804{Panel188, "Edit804"};
    ui::Edit Edit805{Panel188, "Edit805"};
    ui::Edit Edit806{Panel188, "Edit806"};
    ui::Edit Edit807{Panel188, "Edit807"};
    ui::Edit Edit808{Panel188, "Edit808"};
    /** The first deduction: set by the program, locked. */
    ui::DateTimePicker dt302{Panel188, "dt302"};
    /** "Save". */
    ui::Button Button649{Panel188, "Button649"};
    /** The captions beside Edit798 to Edit808 and dt302, in that order. */
    std::array<ui::Label*, 11> paymentCaptions{};
    /** "Upload Additional Documentation". */
    ui::Panel Panel192{BranchNew, "Panel192"};
    ui::Label Panel192Heading{Panel192, {}};
    ui::Edit Edit811{Panel192, "Edit811"}; // "File to upload"
    ui::Edit Edit812{Panel192, "Edit812"}; // "Description"
    ui::Button Button436{Panel192, "Button436"}; // "?"
    ui::Button Button298{Panel192, "Button298"}; // "Upload"
    ui::Button Button213{Panel192, "Button213"}; // "Close"

    /** "Record of Advice". */
    ui::Panel Panel185{BranchNew, "Panel185"};
    ui::Label AdviceHeading{Panel185, {}};
    // the three "Yes"/"No" questions and the other policies' details
    ui::ComboBox ComboBox317{Panel185, "ComboBox317"};
    ui::ComboBox ComboBox318{Panel185, "ComboBox318"};
    ui::ComboBox ComboBox319{Panel185, "ComboBox319"};
    ui::Edit Edit789{Panel185, "Edit789"};
    // the plans considered: "Economy Plan" to "Old Age Plan"
    ui::CheckBox CheckBox560{Panel185, "CheckBox560"};
    ui::CheckBox CheckBox561{Panel185, "CheckBox561"};
    ui::CheckBox CheckBox562{Panel185, "CheckBox562"};
    ui::CheckBox CheckBox563{Panel185, "CheckBox563"};
    ui::CheckBox CheckBox564{Panel185, "CheckBox564"};
    // the premium statements, then the statements 1) to 3)
    ui::CheckBox CheckBox565{Panel185, "CheckBox565"};
    ui::CheckBox CheckBox566{Panel185, "CheckBox566"};
    ui::CheckBox CheckBox567{Panel185, "CheckBox567"};
    ui::CheckBox CheckBox568{Panel185, "CheckBox568"};
    ui::CheckBox CheckBox569{Panel185, "CheckBox569"};
    ui::CheckBox CheckBox570{Panel185, "CheckBox570"};
    ui::CheckBox CheckBox571{Panel185, "CheckBox571"};
    ui::CheckBox CheckBox572{Panel185, "CheckBox572"};
    // "Application declined. Click cancel to continue."
    ui::Label Label2794{Panel185, "Label2794"};
    // "Next", "Cancel"
    ui::Button Button643{Panel185, "Button643"};
    ui::Button Button641{Panel185, "Button641"};

    /** The client declaration. */
    ui::Panel Panel187{BranchNew, "Panel187"};
    // "Client Declaration" and the four "Yes"/"No" answers
    ui::Label Label2789{Panel187, "Label2789"};
    ui::ComboBox ComboBox322{Panel187, "ComboBox322"};
    ui::ComboBox ComboBox323{Panel187, "ComboBox323"};
    ui::ComboBox ComboBox324{Panel187, "ComboBox324"};
    ui::ComboBox ComboBox390{Panel187, "ComboBox390"};
    // the statements 4) to 13)
    ui::CheckBox CheckBox573{Panel187, "CheckBox573"};
    ui::CheckBox CheckBox574{Panel187, "CheckBox574"};
    ui::CheckBox CheckBox575{Panel187, "CheckBox575"};
    ui::CheckBox CheckBox576{Panel187, "CheckBox576"};
    ui::CheckBox CheckBox577{Panel187, "CheckBox577"};
    ui::CheckBox CheckBox578{Panel187, "CheckBox578"};
    ui::CheckBox CheckBox579{Panel187, "CheckBox579"};
    ui::CheckBox CheckBox580{Panel187, "CheckBox580"};
    ui::CheckBox CheckBox581{Panel187, "CheckBox581"};
    ui::CheckBox CheckBox583{Panel187, "CheckBox583"};
    // "Application Declined. Click cancel to continue."
    ui::Label Label2795{Panel187, "Label2795"};
    // "Next", "Cancel"
    ui::Button Button644{Panel187, "Button644"};
    ui::Button Button645{Panel187, "Button645"};

    /** One dependant row: surname, first names, identity number, relationship, gender, the age shown. */
    struct DependantRow
    {
        ui::Edit* surname;
        ui::Edit* firstNames;
        ui::Edit* idNumber;
        ui::ComboBox* relation;
        ui::ComboBox* gender;
        ui::Label* age;
    };
    /** Row n, 1 to 9. */
    const DependantRow& dependant(int n) const { return m_rows.at(n - 1); }
    /** What a dependant's age label reads until an identity number gives the age. */
    static inline const QString AgeAtRest = QStringLiteral("ID Nr");

    /** The age override's prompt emptied, its box and caption hidden: what a changed applicant starts from. */
    void clearAgeOverride();

    /** The check boxes of the record of advice and of the client declaration. */
    std::vector<ui::CheckBox*> adviceBoxes();
    /** The "Yes"/"No" answers of both pages. */
    std::vector<ui::ComboBox*> adviceAnswers();

    /** The application was written to `branchmember` during this visit of the screen. */
    bool NewmemSaved = false;
    /** `tranid` of that row. */
    QString newmemid;
    /**
     * `tranid` of the application signed on the pad in this visit: the row
     * the upload stores its file into. Empty until the signed application
     * is inserted.
     */
    QString signedApplicationId;
    /** Code (group 33 `GenericId`) of the chosen plan, "0" when it has none. */
    QString newmempol = QStringLiteral("0");

private:
    void placeCapture();
    void placeAdvice();
    void placeDeclaration();
    void placePaymentAndUpload();
    /** A caption of the screen's own, owned by the screen. */
    ui::Label& text(ui::Control& parent, const QString& caption);
    /** A box's caption at (left, y) and the box beside it. */
    void field(ui::Control& box, const char* caption, int left, int y, int captionWidth, int boxWidth);
    /** A statement: its box at (left, y), its text wrapped beside it; returns the top of the next. */
    int statement(ui::CheckBox& box, const char* caption, int left, int y, int width);

    std::array<DependantRow, 9> m_rows{};
    // Controls made at run time (the dependant rows, the plain captions); destroyed before the panels.
    std::vector<std::unique_ptr<ui::Control>> m_owned;
};

/**
 * Whether this operator's applications take the advice flow: the record of
 * advice, the declaration and the signing on the pad. The advice branches
 * always do; elsewhere the operators the edition names in
 * `RecordOfAdviceOperators`.
 */
bool InAdviceFlow(const shell::LoginState& login, const platform::EditionSettings& settings);

class AdviceFlow;
class AmendmentScreen;
struct AmendmentScreens;
class ApplicationCompletion;
class ApplicationQueue;
class BranchNewCapture;
class NewMemberReceipt;

/**
 * Members > "Branch New": prepares the branch application screen for a new
 * application and shows it, on the record of advice at the advice branches
 * and for the operators of the setting `RecordOfAdviceOperators`. Made by
 * the main window after the menu, the member screen and the tele-sales sheet.
 *
 * The screen's parts are classes of their own, each handed only what it
 * works on; each starts its own controls afresh for a new application. The
 * opener keeps what they share: the screen, the visit's application row,
 * the panels over the capture form, the ink of the last signing and the
 * amendment request that must not reach the application.
 */
class BranchNewOpener
{
public:
    /**
     * telesales: its dependant surnames reveal the screen's rows; members: the queue and the completion work on it;
     * doubts: the desk's, which the first receipt is taken through.
     */
    BranchNewOpener(shell::TForm1& form, AmendmentScreens& screens, members::MemberScreen& members,
                    members::TelesalesScreen& telesales, receipts::DoubtWatch& doubts);
    ~BranchNewOpener();

    void BranchNew1Click();

    /** The screen's own operations: the capture and its save, and the first receipt. */
    BranchNewCapture& capture() { return *m_capture; }
    NewMemberReceipt& receipt() { return *m_receipt; }
    AdviceFlow& advice() { return *m_advice; }
    /** Head office's queue (Import > "New Members") and what the new-member form's save adds for an application. */
    ApplicationQueue& queue() { return *m_queue; }
    ApplicationCompletion& completion() { return *m_completion; }

private:
    shell::TForm1& m_form;
    BranchNewScreen& m_screen;
    /** Its request is emptied when an application starts. */
    AmendmentScreen& m_amendment;
    std::unique_ptr<BranchNewCapture> m_capture;
    std::unique_ptr<NewMemberReceipt> m_receipt;
    std::unique_ptr<AdviceFlow> m_advice;
    std::unique_ptr<ApplicationQueue> m_queue;
    std::unique_ptr<ApplicationCompletion> m_completion;
};

} // namespace amendments
