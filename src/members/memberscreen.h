#pragma once

#include "members/bankfeespanel.h"
#include "members/additionalpolicies.h"
#include "members/dependantspanel.h"
#include "members/detailssave.h"
#include "members/idcheckpanels.h"
#include "members/memberrecords.h"
#include "members/newmemberform.h"
#include "members/policyhistory.h"
#include "members/searchpanel.h"
#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace shell {
class TForm1;
}

namespace data {
class Connection;
}

namespace members {

/**
 * The member screen: the panel `Members` of the main window. The operator
 * types or scans a member number into `EditFind`; the lookup
 * (`EditFindChange`) loads the policy, its extra and same-number policies,
 * its alerts and its dependants, and sets the main window's current member
 * (`TForm1::member`). The Contacts, Dependants and Accounts tabs load on
 * their first visit and again after the next lookup.
 */
class MemberScreen
{
public:
    explicit MemberScreen(shell::TForm1& form);

    shell::ScreenPanel Members;
    // the policy holder
    ui::Panel LookHist{Members, QStringLiteral("LookHist")};
    // "Member Number"
    ui::Label EditFindLabel{LookHist, QStringLiteral("EditFindLabel")};
    ui::Edit EditFind{LookHist, QStringLiteral("EditFind")};
    // the current member number
    ui::Label CurrentMem{LookHist, QStringLiteral("CurrentMem")};
    ui::BitBtn SearchMem{LookHist, QStringLiteral("SearchMem")};
    // "Print"
    ui::Button MemPrint{LookHist, QStringLiteral("MemPrint")};
    // "Close"
    ui::Button Button9{LookHist, QStringLiteral("Button9")};
    // "Open CashRegister"
    ui::Button Button29{LookHist, QStringLiteral("Button29")};
    // "Amend"
    ui::Button Button529{LookHist, QStringLiteral("Button529")};
    ui::Button SaveMem{LookHist, QStringLiteral("SaveMem")};
    // captions
    ui::Label IniLabel{LookHist, QStringLiteral("IniLabel")};
    ui::Label MTitleLabel{LookHist, QStringLiteral("MTitleLabel")};
    ui::Label SurLabel{LookHist, QStringLiteral("SurLabel")};
    ui::Label IdLabel{LookHist, QStringLiteral("IdLabel")};
    ui::Label EMailLabel{LookHist, QStringLiteral("EMailLabel")};
    ui::Label GenderLabel{LookHist, QStringLiteral("GenderLabel")};
    ui::Label CompLabel{LookHist, QStringLiteral("CompLabel")};
    ui::Label PolTypeLabel{LookHist, QStringLiteral("PolTypeLabel")};
    ui::Label MarryLabel{LookHist, QStringLiteral("MarryLabel")};
    ui::Label LanguLabel{LookHist, QStringLiteral("LanguLabel")};
    ui::Label StatusLabel{LookHist, QStringLiteral("StatusLabel")};
    ui::Label TypeDateLabel{LookHist, QStringLiteral("TypeDateLabel")};
    ui::Label StatusDayLabel{LookHist, QStringLiteral("StatusDayLabel")};
    ui::Label RecruitLabel{LookHist, QStringLiteral("RecruitLabel")};
    ui::Label MemDobLabel{LookHist, QStringLiteral("MemDobLabel")};
    ui::Label MemAgeLabel{LookHist, QStringLiteral("MemAgeLabel")};
    ui::Label TotPremLabel{LookHist, QStringLiteral("TotPremLabel")};
    ui::Label AllPremieLabel{LookHist, QStringLiteral("AllPremieLabel")};
    ui::Label CanCodeLabel{LookHist, QStringLiteral("CanCodeLabel")};
    ui::Label ComboBox76Label{LookHist, QStringLiteral("ComboBox76Label")};
    // the grocery benefit as loaded (hidden)
    ui::Label Label1546{LookHist, QStringLiteral("Label1546")};
    ui::Edit Ini{LookHist, QStringLiteral("Ini")};
    ui::Edit MTitle{LookHist, QStringLiteral("MTitle")};
    ui::Edit Sur{LookHist, QStringLiteral("Sur")};
    ui::Edit Id{LookHist, QStringLiteral("Id")};
    ui::Edit EMail{LookHist, QStringLiteral("EMail")};
    ui::ComboBox Gender{LookHist, QStringLiteral("Gender")};
    ui::ComboBox Comp{LookHist, QStringLiteral("Comp")};
    ui::ComboBox PolType{LookHist, QStringLiteral("PolType")};
    ui::ComboBox Marry{LookHist, QStringLiteral("Marry")};
    ui::ComboBox Langu{LookHist, QStringLiteral("Langu")};
    ui::ComboBox Status{LookHist, QStringLiteral("Status")};
    ui::ComboBox Recruit{LookHist, QStringLiteral("Recruit")};
    ui::DateTimePicker TypeDate{LookHist, QStringLiteral("TypeDate")};
    ui::DateTimePicker StatusDay{LookHist, QStringLiteral("StatusDay")};
    ui::DateTimePicker Rdate{LookHist, QStringLiteral("Rdate")};
    ui::DateTimePicker MemDob{LookHist, QStringLiteral("MemDob")};
    ui::Edit MemAge{LookHist, QStringLiteral("MemAge")};
    ui::Edit TotPrem{LookHist, QStringLiteral("TotPrem")};
    ui::Edit AllPremie{LookHist, QStringLiteral("AllPremie")};
    ui::ComboBox CanCode{LookHist, QStringLiteral("CanCode")};
    // grocery money
    ui::ComboBox ComboBox76{LookHist, QStringLiteral("ComboBox76")};
    ui::PageControl Pages{Members, QStringLiteral("Pages")};
    // Home, Contacts, Dependants, Accounts, Receipts, Notes, Claims, Images, Letters, Voice
    ui::TabSheet HomeTab{Pages, QStringLiteral("HomeTab")};
    ui::TabSheet ContactsTab{Pages, QStringLiteral("ContactsTab")};
    ui::TabSheet DependantsTab{Pages, QStringLiteral("DependantsTab")};
    ui::TabSheet AccountsTab{Pages, QStringLiteral("AccountsTab")};
    ui::TabSheet ReceiptsTab{Pages, QStringLiteral("ReceiptsTab")};
    ui::TabSheet NotesTab{Pages, QStringLiteral("NotesTab")};
    ui::TabSheet ClaimsTab{Pages, QStringLiteral("ClaimsTab")};
    ui::TabSheet ImagesTab{Pages, QStringLiteral("ImagesTab")};
    ui::TabSheet TabSheet7{Pages, QStringLiteral("TabSheet7")};
    ui::TabSheet TabSheet12{Pages, QStringLiteral("TabSheet12")};
    // company name, set at login
    ui::Label Label46{HomeTab, QStringLiteral("Label46")};
    // the nine alerts
    ui::Label Label165{HomeTab, QStringLiteral("Label165")};
    ui::Label Label166{HomeTab, QStringLiteral("Label166")};
    ui::Label Label167{HomeTab, QStringLiteral("Label167")};
    ui::Label Label168{HomeTab, QStringLiteral("Label168")};
    ui::Label Label827{HomeTab, QStringLiteral("Label827")};
    ui::Label Label828{HomeTab, QStringLiteral("Label828")};
    ui::Label Label829{HomeTab, QStringLiteral("Label829")};
    ui::Label Label2650{HomeTab, QStringLiteral("Label2650")};
    ui::Label Label2851{HomeTab, QStringLiteral("Label2851")};
    // extra-policy headers and total
    ui::Label Label157{HomeTab, QStringLiteral("Label157")};
    ui::Label Label159{HomeTab, QStringLiteral("Label159")};
    ui::Label Label1618{HomeTab, QStringLiteral("Label1618")};
    ui::Label Label428{HomeTab, QStringLiteral("Label428")};
    ui::Label Label1619{HomeTab, QStringLiteral("Label1619")};
    ui::Label Label1249{HomeTab, QStringLiteral("Label1249")};
    ui::Label Label1250{HomeTab, QStringLiteral("Label1250")};
    // extra-policy slots
    ui::Label EPol1{HomeTab, QStringLiteral("EPol1")};
    ui::Label Epol1Am{HomeTab, QStringLiteral("Epol1Am")};
    ui::Label Epol2{HomeTab, QStringLiteral("Epol2")};
    ui::Label Epol2Am{HomeTab, QStringLiteral("Epol2Am")};
    ui::Label Epol3{HomeTab, QStringLiteral("Epol3")};
    ui::Label Epol3Am{HomeTab, QStringLiteral("Epol3Am")};
    ui::Label Epol4{HomeTab, QStringLiteral("Epol4")};
    ui::Label Epol4Am{HomeTab, QStringLiteral("Epol4Am")};
    ui::Label Epol5{HomeTab, QStringLiteral("Epol5")};
    ui::Label Epol5Am{HomeTab, QStringLiteral("Epol5Am")};
    ui::Label Epol6{HomeTab, QStringLiteral("Epol6")};
    ui::Label Epol6Am{HomeTab, QStringLiteral("Epol6Am")};
    ui::Label Epol7{HomeTab, QStringLiteral("Epol7")};
    ui::Label Epol7Am{HomeTab, QStringLiteral("Epol7Am")};
    ui::Label epol8{HomeTab, QStringLiteral("epol8")};
    ui::Label epol8am{HomeTab, QStringLiteral("epol8am")};
    ui::Label epol9{HomeTab, QStringLiteral("epol9")};
    ui::Label epol9am{HomeTab, QStringLiteral("epol9am")};
    ui::Label epol10{HomeTab, QStringLiteral("epol10")};
    ui::Label epol10am{HomeTab, QStringLiteral("epol10am")};
    // "Check Post "
    ui::Label Label1269{HomeTab, QStringLiteral("Label1269")};
    // dependant and beneficiary alerts
    ui::Label Label2607{HomeTab, QStringLiteral("Label2607")};
    ui::Label Label2608{HomeTab, QStringLiteral("Label2608")};
    ui::Label Label2609{HomeTab, QStringLiteral("Label2609")};
    ui::Label Label2619{HomeTab, QStringLiteral("Label2619")};
    ui::Button ReqCard{HomeTab, QStringLiteral("ReqCard")};
    ui::Button ReqChange{HomeTab, QStringLiteral("ReqChange")};
    ui::Button SendPostNw{HomeTab, QStringLiteral("SendPostNw")};
    // "View Alerts Accepted"
    ui::Button CheckAlerts{HomeTab, QStringLiteral("CheckAlerts")};
    ui::Panel Panel93{HomeTab, QStringLiteral("Panel93")};
    // "Alerts Accepted": every note on the member's alerts
    ui::Panel Panel42{HomeTab, QStringLiteral("Panel42")};
    ui::Label Label1254{Panel42, QStringLiteral("Label1254")};
    ui::StringGrid SG11{Panel42, QStringLiteral("SG11")};
    ui::Button CloseAlerts{Panel42, QStringLiteral("CloseAlerts")};
    // "Alert Notification Notes": the notes on one alert, and a new one
    ui::Panel Panel43{HomeTab, QStringLiteral("Panel43")};
    ui::Label Label1255{Panel43, QStringLiteral("Label1255")};
    // the alert's key text
    ui::Label Label1256{Panel43, QStringLiteral("Label1256")};
    // the last note read, the one before it, the third last
    ui::Label Label1613{Panel43, QStringLiteral("Label1613")};
    ui::Label Label1614{Panel43, QStringLiteral("Label1614")};
    ui::Label Label1615{Panel43, QStringLiteral("Label1615")};
    ui::Edit Edit260{Panel43, QStringLiteral("Edit260")};
    ui::Button AddCommAler{Panel43, QStringLiteral("AddCommAler")};
    ui::Button CanCommAler{Panel43, QStringLiteral("CanCommAler")};
    // The post hand-over: "This post has been given to the client :", the
    // item chosen and who collects it. Opened from "Check Post "; the
    // member signs for the item on the pad while it is shown.
    ui::Panel Panel12{HomeTab, QStringLiteral("Panel12")};
    ui::Label Panel12Title{Panel12, QString()};
    ui::Label Label2019{Panel12, QStringLiteral("Label2019")};
    ui::Label Edit770Label{Panel12, QString()};
    ui::Edit Edit770{Panel12, QStringLiteral("Edit770")}; ///< received by
    ui::Label Edit771Label{Panel12, QString()};
    ui::Edit Edit771{Panel12, QStringLiteral("Edit771")}; ///< relation
    ui::Label Edit772Label{Panel12, QString()};
    ui::Edit Edit772{Panel12, QStringLiteral("Edit772")}; ///< cell number
    ui::Label Edit773Label{Panel12, QString()};
    ui::Edit Edit773{Panel12, QStringLiteral("Edit773")}; ///< address 1
    ui::Label Edit774Label{Panel12, QString()};
    ui::Edit Edit774{Panel12, QStringLiteral("Edit774")}; ///< box
    ui::Label Edit775Label{Panel12, QString()};
    ui::Edit Edit775{Panel12, QStringLiteral("Edit775")}; ///< town
    ui::Label Edit776Label{Panel12, QString()};
    ui::Edit Edit776{Panel12, QStringLiteral("Edit776")}; ///< code
    // "Post Send" and "Client Post": their controls are put on by memberdocs::PostRegister.
    ui::Panel Panel47{HomeTab, QStringLiteral("Panel47")};
    ui::Panel Panel48{HomeTab, QStringLiteral("Panel48")};
    // the post kinds of "Post Send"; login empties it
    ui::ComboBox ComboBox50{Panel47, QStringLiteral("ComboBox50")};
    ui::Edit PAdd1{ContactsTab, QStringLiteral("PAdd1")};
    ui::Edit PAdd2{ContactsTab, QStringLiteral("PAdd2")};
    ui::Edit PAdd3{ContactsTab, QStringLiteral("PAdd3")};
    ui::Edit PCode{ContactsTab, QStringLiteral("PCode")};
    ui::Edit MAdd1{ContactsTab, QStringLiteral("MAdd1")};
    ui::Edit Madd2{ContactsTab, QStringLiteral("Madd2")};
    ui::Edit MCode{ContactsTab, QStringLiteral("MCode")};
    ui::Edit TelH{ContactsTab, QStringLiteral("TelH")};
    ui::Edit TelW{ContactsTab, QStringLiteral("TelW")};
    ui::Edit Cell{ContactsTab, QStringLiteral("Cell")};
    // "Telephone": hidden from operators who do not keep the branch alarm code
    ui::Label Label20{ContactsTab, QStringLiteral("Label20")};
    // towns
    ui::ComboBox madd3{ContactsTab, QStringLiteral("madd3")};
    ui::DateTimePicker dt232{ContactsTab, QStringLiteral("dt232")};
    ui::Button SaveCont{ContactsTab, QStringLiteral("SaveCont")};
    ui::StringGrid Depen{DependantsTab, QStringLiteral("Depen")};
    ui::Label NrDepenLabel{DependantsTab, QStringLiteral("NrDepenLabel")};
    ui::Label Label426{DependantsTab, QStringLiteral("Label426")};
    ui::Label NrDepen{DependantsTab, QStringLiteral("NrDepen")};
    ui::Label NrADepen{DependantsTab, QStringLiteral("NrADepen")};
    ui::Button AddDep{DependantsTab, QStringLiteral("AddDep")};
    // the add-dependant panel
    ui::Panel NewDepen{Members, QStringLiteral("NewDepen")};
    ui::ComboBox NewDRel{NewDepen, QStringLiteral("NewDRel")};
    ui::ComboBox NewDStatus{NewDepen, QStringLiteral("NewDStatus")};
    ui::Button SaveDepen{NewDepen, QStringLiteral("SaveDepen")};
    ui::DateTimePicker JoinDat{AccountsTab, QStringLiteral("JoinDat")};
    ui::DateTimePicker ClaimDat{AccountsTab, QStringLiteral("ClaimDat")};
    ui::DateTimePicker PaidTo{AccountsTab, QStringLiteral("PaidTo")};
    ui::DateTimePicker dt233{AccountsTab, QStringLiteral("dt233")};
    ui::Edit Cover{AccountsTab, QStringLiteral("Cover")};
    ui::Edit BenName{AccountsTab, QStringLiteral("BenName")};
    ui::Edit BenId{AccountsTab, QStringLiteral("BenId")};
    ui::Edit BenRel{AccountsTab, QStringLiteral("BenRel")};
    ui::Edit Edit171{AccountsTab, QStringLiteral("Edit171")};
    // "PayPoint"
    ui::Label Label171{AccountsTab, QStringLiteral("Label171")};
    ui::ComboBox PayMeth{AccountsTab, QStringLiteral("PayMeth")};
    ui::ComboBox MemberBranch{AccountsTab, QStringLiteral("MemberBranch")};
    ui::Button AccSave{AccountsTab, QStringLiteral("AccSave")};
    // "Bank Detail"
    ui::Panel PanDebit{AccountsTab, QStringLiteral("PanDebit")};
    ui::ComboBox GroupSc{PanDebit, QStringLiteral("GroupSc")};
    ui::Edit AccName{PanDebit, QStringLiteral("AccName")};
    ui::Edit BankName{PanDebit, QStringLiteral("BankName")};
    ui::Edit AccNr{PanDebit, QStringLiteral("AccNr")};
    ui::Edit BranchNr{PanDebit, QStringLiteral("BranchNr")};
    ui::Edit BankDay{PanDebit, QStringLiteral("BankDay")};
    ui::ComboBox AccTipe{PanDebit, QStringLiteral("AccTipe")};
    ui::DateTimePicker StartDate{PanDebit, QStringLiteral("StartDate")};
    // duplicate-account warning
    ui::Label Label846{PanDebit, QStringLiteral("Label846")};
    // "<< >>": to the stop-order panel
    ui::Button Switch1{PanDebit, QStringLiteral("Switch1")};
    // "Bank Fees"
    ui::Button Button21{PanDebit, QStringLiteral("Button21")};
    // "Stop Order"
    ui::Panel PanStop{AccountsTab, QStringLiteral("PanStop")};
    ui::Edit EmpSal{PanStop, QStringLiteral("EmpSal")};
    ui::Edit EmpPayer{PanStop, QStringLiteral("EmpPayer")};
    ui::Edit EmpPayerId{PanStop, QStringLiteral("EmpPayerId")};
    ui::ComboBox Empname1{PanStop, QStringLiteral("Empname1")};
    ui::ComboBox EmpName2{PanStop, QStringLiteral("EmpName2")};
    ui::DateTimePicker EmpStartDate{PanStop, QStringLiteral("EmpStartDate")};
    // "<< >>": back to the debit-order panel
    ui::Button Switch2{PanStop, QStringLiteral("Switch2")};
    // bank fees, on the Receipts tab
    ui::Panel Panel124{ReceiptsTab, QStringLiteral("Panel124")};
    ui::Edit AccCredit{ReceiptsTab, QStringLiteral("AccCredit")};
    ui::Label Label691{ReceiptsTab, QStringLiteral("Label691")};
    ui::Label Label530{ReceiptsTab, QStringLiteral("Label530")};
    ui::Button NewRec{ReceiptsTab, QStringLiteral("NewRec")};
    ui::Button CancRec{ReceiptsTab, QStringLiteral("CancRec")};
    ui::Button PrintRec{ReceiptsTab, QStringLiteral("PrintRec")};
    ui::Button VieOld{ReceiptsTab, QStringLiteral("VieOld")};
    ui::StringGrid Recs{ReceiptsTab, QStringLiteral("Recs")};
    // The receipt panel opens over the whole screen, in front of the tabs.
    ui::Panel PanNewRec{Members, QStringLiteral("PanNewRec")};
    ui::Panel Panel98{ReceiptsTab, QStringLiteral("Panel98")};
    ui::Panel Panel63{ReceiptsTab, QStringLiteral("Panel63")};
    ui::Panel Panel134{ReceiptsTab, QStringLiteral("Panel134")};
    ui::Panel Panel135{ReceiptsTab, QStringLiteral("Panel135")};
    // The receipt lookup lies on the screen itself, over the tabs: a cashier
    // who does not know whose receipt it is opens it with no member shown.
    ui::Panel RecLookUp{Members, QStringLiteral("RecLookUp")};
    ui::StringGrid NoteList{NotesTab, QStringLiteral("NoteList")};
    ui::Memo NotesDet{NotesTab, QStringLiteral("NotesDet")};
    ui::Button NewNote{NotesTab, QStringLiteral("NewNote")};
    ui::Button SaveNote{NotesTab, QStringLiteral("SaveNote")};
    // "Enter new note description ..."
    ui::Panel NewNoteDes{NotesTab, QStringLiteral("NewNoteDes")};
    ui::Edit NewDes{NewNoteDes, QStringLiteral("NewDes")};
    // "OK", "Cancel"
    ui::BitBtn BitBtn3{NewNoteDes, QStringLiteral("BitBtn3")};
    ui::BitBtn BitBtn6{NewNoteDes, QStringLiteral("BitBtn6")};
    // "Erase Note"
    ui::Panel Panel22{NotesTab, QStringLiteral("Panel22")};
    ui::Label eraseQuestion{Panel22, {}}; // "Erase this note ?"
    ui::Button YesErNo{Panel22, QStringLiteral("YesErNo")};
    ui::Button NoErNo{Panel22, QStringLiteral("NoErNo")};
    ui::StringGrid ClaimGrid{ClaimsTab, QStringLiteral("ClaimGrid")};
    ui::Button NewClaim{ClaimsTab, QStringLiteral("NewClaim")};
    ui::Button NewRepat{ClaimsTab, QStringLiteral("NewRepat")};
    // the member's documents
    ui::StringGrid ImageGrid{ImagesTab, QStringLiteral("ImageGrid")};
    // "Upload Image"; its "Acquire" is shown only to the administrators
    ui::Panel UploadNow{ImagesTab, QStringLiteral("UploadNow")};
    ui::Button Acquire{UploadNow, QStringLiteral("Acquire")};
    ui::Panel ClaimPan{Members, QStringLiteral("ClaimPan")};
    // The claim details; their controls are put on by claims::ClaimDetails.
    ui::Panel ClaimDet{Members, QStringLiteral("ClaimDet")};
    ui::Button ClaimSave{ClaimDet, QStringLiteral("ClaimSave")};
    // The Letters tab: each letter's box, the amendment texts beside their
    // boxes, the list file of the list letters; memberdocs::LetterRun lays
    // the tab out and adds its other controls.
    ui::CheckBox CheckBox59{TabSheet7, QStringLiteral("CheckBox59")};   ///< "Amendment"
    ui::CheckBox CheckBox557{TabSheet7, QStringLiteral("CheckBox557")}; ///< "This post was send to the member"
    ui::CheckBox CheckBox212{TabSheet7, QStringLiteral("CheckBox212")}; ///< "Quorel Amend"
    ui::CheckBox CheckBox296{TabSheet7, QStringLiteral("CheckBox296")}; ///< "Membership Card"
    ui::CheckBox CheckBox445{TabSheet7, QStringLiteral("CheckBox445")}; ///< "Include welcome letter"
    ui::Edit Edit237{TabSheet7, QStringLiteral("Edit237")}; ///< the "Amendment" letter's text
    ui::GroupBox GroupBox62{TabSheet7, QStringLiteral("GroupBox62")}; ///< "Multiple letters"
    ui::Edit Edit819{GroupBox62, QStringLiteral("Edit819")}; ///< the member list file
    ui::Edit Edit327{TabSheet7, QStringLiteral("Edit327")}; ///< the "Quorel Amend" letter's text
    // "Print": the letters
    ui::Button PrintMemb{TabSheet7, QStringLiteral("PrintMemb")};
    // panels of other screens that the lookup hides
    ui::Panel ClientHist{Members, QStringLiteral("ClientHist")};
    ui::Panel Panel203{Members, QStringLiteral("Panel203")};
    ui::Panel UpdatePan{Members, QStringLiteral("UpdatePan")};
    // "Debit Orders" or "Stop Orders": the payer names listed
    ui::Label Label499{UpdatePan, QStringLiteral("Label499")};
    ui::Panel AccessDenied{Members, QStringLiteral("AccessDenied")};
    ui::Label Label2001{AccessDenied, QStringLiteral("Label2001")};
    ui::Label Label2002{AccessDenied, QStringLiteral("Label2002")};
    // Unnamed: the funeral wizard's duplicate notice is the window's Label2003.
    ui::Label AccessDeniedAdvice{AccessDenied, QString()};
    ui::Button CloseAccess{AccessDenied, QStringLiteral("CloseAccess")};
    /** The member search `SearchPan`, opened by `SearchMem`. */
    SearchPanel Search;
    /** The identity number check of `Id` and its panel `IdErr`. */
    MemberIdCheck IdCheck;
    /** The new-member form `PanNewMem`. */
    NewMemberForm NewMember;
    /** The bank-fee panel `LoadBank` of the Accounts tab, opened by `Button21`. */
    BankFeesPanel BankFees;
    /** The additionals dialog `Addpoly` (Members > "Additionals"). */
    AdditionalPolicies Additionals;
    /** The policy history `ClientHist` and its "View History". */
    PolicyHistory History;
    /** "Save" of the header and the status list's change. */
    MemberDetailsSave Details;
    /** Adding and editing dependants: `PanAskDepen` and `NewDepen`. */
    DependantsPanel Dependants;

    /** The loaders of tabs that other screens complete; PagesChange calls each when it is set. */
    std::function<void()> RecClick, ClaimsEnter, ImagesEnter, voiceenter;

    /** Notes tab: the grid row whose note text is shown, and the row offered for erasing. */
    int NoteRow = 0;
    int erasenote = 0;

    /**
     * The member lookup, run on every change of `EditFind` and by screens
     * that reload the member. fromSearch: load the row `cmemb` (a pick in
     * the member search) in place of the number in the box.
     */
    void EditFindChange(bool fromSearch = false);
    /** "P", "p" and the space bar empty the member box before the character is entered. */
    void EditFindKeyDown(int& key, ui::Shift shift);
    /** The active tab changed: runs its loader. */
    void PagesChange();
    /** Loads the Dependants tab of `CurrentMem` unless it is loaded; always writes the audit row. */
    void DepentClick();
    /** Fills the dependants grid and its counts from the database (the loader of DepentClick, without its audit row). */
    void loadDependants();
    /** Loads the Contacts tab of the row `cmemb` unless it is loaded; always writes the audit row. */
    void ContClick();
    /** Loads the Accounts tab of the row `cmemb` unless it is loaded; sets its panels; writes the audit row. */
    void AccountClick();
    /**
     * The payment method changed, or a switch was pressed (sender `Switch1`
     * or `Switch2`), or the Accounts tab was loaded (sender `PayMeth`):
     * shows the bank or the stop-order panel and reads the details the
     * method names once per member.
     */
    void PayMethChange(const ui::Control* sender);
    /** "<< >>" on the debit-order panel: the stop-order panel. */
    void Switch1Click();
    /** "<< >>" on the stop-order panel: the debit-order panel. */
    void Switch2Click();
    /** "Save" of the Contacts tab (right 2): writes the addresses and telephones. */
    void SaveContClick();
    /**
     * "Save" of the Accounts tab (right 4): writes the account and the
     * deduction details of the method, and the paid-until date when the
     * operator changed it, onto the date as loaded; a date changed elsewhere
     * since saves nothing: PaidToChangedElsewhere, and the policy reloaded.
     */
    void AccSaveClick();
    static inline const QString PaidToChangedElsewhere =
        QStringLiteral("The paid-until date of this policy was changed at another desk since it was shown: nothing was "
                       "saved. The policy is shown again as it is now.");
    /** A town chosen or typed in `madd3`: a town of the installation's table puts its code into `MCode`. */
    void madd3Change();
    /** The second employer changed. */
    void EmpName2Change();
    /**
     * The picture drawn over a cell of `Depen`: for a status cell of a data
     * row reading "DECEASED" or "CANCELLED" (any case), the local path of
     * "\DECEASED.BMP" or "\cANCELLED.BMP" of the program folder, found
     * without regard to case; empty for every other cell and for a missing
     * file.
     */
    QString DepenDrawCell(int col, int row) const;
    /**
     * An alert label of the Home tab clicked: opens the notes panel on the
     * alert's key text with the last three notes of the member on it, unless
     * the panel is open already. byTime: the notes are read in time order,
     * else in the server's.
     */
    void AlertLabelClick(const QString& key, bool byTime);
    /** "Add" of the alert notes: stores a note of more than three characters and closes the panel. */
    void AddCommAlerClick();
    /** "Cancel" of the alert notes. */
    void CanCommAlerClick();
    /** "View Alerts Accepted": lists every alert note of the member. */
    void CheckAlertsClick();
    /** "Close" of the list of alert notes. */
    void CloseAlertsClick();

    /** The Notes tab entered (and after an erase): lists the member's notes by date. */
    void NotesEnter();
    /** "New" (right 10): asks for the new note's description. */
    void NewNoteClick();
    /** "OK" (right 10): adds the note described, unless the description is empty or one blank. */
    void BitBtn3Click();
    /** "Cancel" of the new note's description. */
    void BitBtn6Click();
    /** A cell of the note list picked: shows the note's text, or offers its erasing (description, right 136). */
    void NoteListSelectCell(int col, int row);
    /** "Save" (right 10): stores the text shown as the note's text. */
    void SaveNoteClick();
    /** The Notes tab left. */
    void NotesExit();
    /** "Yes" (right 136): erases the note offered. */
    void YesErNoClick();
    /** "No": keeps it. */
    void NoErNoClick();

    /** "Request Policy Changes" (right 8): the change-request screen with the kinds the status allows. */
    void ReqChangeClick();
    /** "Amend" (right 120): the amendment screen with the types the warnings and the paid-to date allow. */
    void Button529Click();

    /** "Close": hides the screen and shows the Welcome panel in front. */
    void Button9Click();
    /** "Close" on the access-denied panel: hides it and focuses the member box. */
    void CloseAccessClick();
    /** The company list changed: the header is unsaved, so the member report cannot be printed. */
    void CompChange();
    /** The policy date changed: as CompChange. */
    void TypeDateChange();
    /** The status date changed: as CompChange. */
    void StatusDayChange();
    /**
     * `PolType` changed: the header is unsaved, and `TotPrem` shows the
     * table premium of the company chosen and the new plan for the main
     * member, or nothing when the table has no such row. Nothing is written.
     */
    void PolTypeChange();

    /** Fills the screen's code lists as login does (groups 32, 33, 12, 11, 10, 14, 3, 35 and the branches). */
    void loadCodeLists(data::Connection& db);
    /** The text boxes of the member's row limited to what its columns keep (with the code lists, at login). */
    void limitTextBoxes(data::Connection& db);

private:
    struct Slot
    {
        ui::Label* number;
        ui::Label* amount;
    };
    std::array<Slot, 10> extraSlots();
    void placeControls();
    void placeTabs();
    /** The Contacts and Accounts tabs' lists and handlers. */
    void setUpAccounts();
    /** The alert notes' panels and handlers. */
    void setUpAlerts();
    /** The Notes tab's panels and handlers. */
    void setUpNotes();
    /** Fills the note list from row 1 on; byDate: in date order, else the server's. */
    void listNotes(bool byDate);
    ui::Label& caption(ui::Control& parent, const char* text, int left, int top, int width);
    void touch();
    void audit(const QString& description);
    void setMenuItem(const char* name, bool visible, bool enabled);
    bool loadPolicy(bool fromSearch);
    void showPolicy(const PolicyRow& p);
    void loadExtraPolicies();
    void loadSameNumberPolicies();
    void dependantAlerts();
    void editingLock(const QString& statusText);
    /** Shows the bank details of the row, or none; byLoader: the Accounts loader's start-date rule. */
    void fillDebitHalf(const std::optional<DebitOrderRow>& row, bool byLoader);
    /** Shows the stop-order details of the row, or none; byLoader: the Accounts loader's start-date rule. */
    void fillStopHalf(const std::optional<DebitOrderRow>& row, bool byLoader);
    QDate today() const;

    shell::TForm1& m_form;
    MemberRecords m_records;
    // The policies under the number looked up, read once per lookup by number.
    std::vector<PolicyRow> m_sameNumber;
    bool m_sameNumberRead = false;
    bool m_found = false;
    // The note whose text NotesDet shows: saved there even after the list moved its row.
    qint64 m_noteShown = 0;
    // The tab shown before the last tab change.
    const ui::TabSheet* m_lastPage = nullptr;
    // The plain captions beside boxes; destroyed before the panels that hold them.
    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace members
