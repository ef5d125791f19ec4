#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <functional>
#include <memory>
#include <vector>

namespace shell {
class TForm1;
}

namespace members {
class MemberScreen;
}

namespace claims {

/**
 * The claim overview `ClaimOver` ("Claim Overview"): the working view of one
 * claim of the member on the member screen, opened over the whole window by
 * a claim row of the Claims tab. It shows the deceased, the claim's three
 * tasks, the link to the funeral arrangement and the claim's document
 * checklist, through which an operator uploads, prints, removes and marks
 * documents not needed; the signing forms (`Panel209`, `Panel207`,
 * `Panel212`) open over it from the sign picker and start the pad. The checklist is keyed by the member on screen and the summary id
 * shown in `Label3004`. Rights position 149 guards removal and the "not
 * needed" answers.
 *
 * A click on a task label opens that task in the task editor
 * (`tasks::TaskEditor::Button668Click`, bound by the task manager);
 * the funeral label opens the deceased's arrangement (`Label2986Click`).
 */
class ClaimOverviewScreen
{
public:
    /**
     * The overview shows the claim of the member on the member screen
     * `members`; its funeral label opens the deceased's arrangement by
     * `openArrangementOfDeceased` (the identity number), which leaves
     * everything as it is when there is none.
     */
    ClaimOverviewScreen(shell::TForm1& form, members::MemberScreen& members,
                        std::function<void(const QString& deceasedId)> openArrangementOfDeceased);
    ~ClaimOverviewScreen();

    shell::ScreenPanel ClaimOver;
    ui::Label Label3003; ///< hidden: the claim number (`claims`.`ClaimNr`)
    ui::Label Label3004; ///< hidden: the summary id (`claimsumm`.`tranid`), the key of the checklist
    ui::Label Label3034; ///< hidden: the deceased's relation (`claimsumm`.`relate`)
    ui::Label Label3009; ///< "Name": the deceased (`claimsumm`.`deceased`)
    ui::Label Label3010; ///< "ID No": the deceased's identity number (`claimsumm`.`decid`)
    ui::Label Label3011; ///< hidden: the signer step of the death claim ("1" to "3") and the comments ("1", "2")
    ui::Label Label2985; ///< "Claim Details": the claim-details panel back in front
    ui::Label Label2986; ///< "Funeral Arrangement " and its key, or "Funeral Arrangement not done"
    ui::Label Label2984; ///< "Member Details" (no action)
    ui::Label Label2987; ///< "Images" (no action)

    /** "Tasks" */
    ui::GroupBox GroupBox51;
    ui::Label Label3005; ///< "Callout Task", emptied when a claim opens
    ui::Label Label2988; ///< "Enquiry Task " and `taskenq`
    ui::Label Label2989; ///< "Claim Task " and `taskclaim`
    ui::Label Label2998; ///< "Payment Method Task " and `taskpay`

    /** The checklist: "Document", "User", "Date Received" and the two action columns. */
    ui::StringGrid StringGrid20;
    ui::Button Button692; ///< "Sign Document"
    ui::Button Button691; ///< "Upload Image"
    ui::Button Button690; ///< "Print Document"
    ui::Button Button693; ///< "Close"

    /** The sign picker: the outstanding documents signed on the pad. */
    ui::Panel Panel204;
    ui::ComboBox ComboBox426;
    ui::Button Button695; ///< "Sign": the signing forms
    ui::Button Button694; ///< "Close"

    /** The upload picker: the outstanding documents uploaded, and the file. */
    ui::Panel Panel205;
    ui::ComboBox ComboBox427;
    ui::Edit Edit829;     ///< the file to upload (a Windows path)
    ui::Button Button698; ///< "?": the file chooser
    ui::Button Button697; ///< "Upload"
    ui::Button Button696; ///< "Close"

    /** The print picker: the outstanding documents printed. */
    ui::Panel Panel206;
    ui::ComboBox ComboBox428;
    ui::Button Button700; ///< "Print": the notification receipt again
    ui::Button Button699; ///< "Close"

    /** "Remove Document": "Remove this document ?" */
    ui::Panel Panel208;
    ui::Label Label3013; ///< the document asked about
    ui::Button Button704; ///< "Yes"
    ui::Button Button703; ///< "No"

    /** "Document not needed": "Is this document needed for this claim ?" */
    ui::Panel Panel210;
    ui::Label Label3015; ///< the document asked about
    ui::Button Button707; ///< "Yes": needed
    ui::Button Button708; ///< "No": not needed

    /** "Death Claim": the company's death claim form, hidden until it is opened. */
    ui::Panel Panel209;
    ui::Label Label3030; ///< hidden: the claimant's name (`claims`.`ClaimSur`)
    ui::Label Label3031; ///< hidden: the claimant's ID number (`claims`.`ClaimID`)
    ui::Label Label3032; ///< hidden: the claimant's relation (`claims`.`ClaimRel`)
    ui::Label Label3033; ///< hidden: the claimant's cell number (`claims`.`claimtel`)
    ui::DateTimePicker dt180; ///< "Date Reported"
    ui::Edit Edit830;     ///< "Branch Claim Nr"
    ui::Edit Edit831;     ///< "Claimant Postal address", three lines
    ui::Edit Edit832;
    ui::Edit Edit833;
    ui::Edit Edit834;     ///< "Bank Name"
    ui::Edit Edit835;     ///< "Branch Name"
    ui::Edit Edit836;     ///< "Branch Code"
    ui::Edit Edit837;     ///< "Account Nr"
    ui::Edit Edit838;     ///< "Type Account"
    ui::Edit Edit839;     ///< "Account Holder"
    ui::Edit Edit840;     ///< "Cash Amount": cash claims
    ui::Edit Edit841;     ///< "Tent Amount": funeral claims
    ui::Edit Edit842;     ///< "Grocery Amount": funeral claims
    ui::Edit Edit845;     ///< "Beneficiary"
    ui::Edit Edit846;     ///< "Beneficiary ID"
    ui::Button Button706; ///< "Account Holder Sign", then the later signers' captions
    ui::Button Button705; ///< "Cancel"

    /** "Management Comments": the comments form, hidden until it is opened. */
    ui::Panel Panel207;
    ui::Edit Edit828;     ///< "Mortuary No": the body's tag when the body is registered
    ui::Memo Memo37;      ///< the comments; the signed page shows its first five lines
    ui::Button Button702; ///< "Client Sign", then "Manager Sign"
    ui::Button Button701; ///< "Cancel"

    /** "Tarvik Claim Form": the insurer's claim form, hidden until it is opened. */
    ui::Panel Panel212;
    ui::Edit Edit855;     ///< "Parlour Name"
    ui::Edit Edit856;     ///< "Parlour Telephone"
    ui::Edit Edit857;     ///< "Parlour employee name"
    ui::Edit Edit858;     ///< "parlour employee surname"
    ui::Edit Edit859;     ///< "Claimant address"
    ui::Edit Edit860;     ///< "Claimant postal code"
    ui::Edit Edit861;     ///< "Doctor's name"
    ui::Edit Edit862;     ///< "Practice number"
    ui::Edit Edit863;     ///< "Mortuary name"
    ui::Edit Edit864;     ///< "Mortuary Tel Nr"
    ui::Edit Edit865;     ///< "Amount paid to client"
    ui::Edit Edit866;     ///< "Amount paid to parlour"
    ui::ComboBox ComboBox432; ///< "Payment of claim"
    ui::Edit Edit867;     ///< "Account holder"
    ui::Edit Edit868;     ///< "account number"
    ui::Edit Edit869;     ///< "Branch Code"
    ui::Edit Edit870;     ///< "Name of bank"
    ui::Edit Edit871;     ///< "Branch"
    ui::Edit Edit872;     ///< "Type of account"
    ui::Button Button722; ///< "Save": the pad
    ui::Button Button723; ///< "Cancel"

    /**
     * Opens the overview for the claim with this key (the key the Claims
     * tab holds) of the member on screen: in front, the claim-details panel
     * and every form and question hidden, the summary, the tasks, the
     * checklist and the funeral link. A key that finds no claim shows an
     * empty overview.
     */
    void open(qint64 claimTranid);
    /** The checklist grid and the three pick lists read again for the claim shown. */
    void reloadclaimdoc();
    /** The key (`tranid`) of the claim shown, 0 when none: the signed claim documents write to it. */
    qint64 claimKey() const { return m_claimKey; }

    void Label2985Click();
    /** "Funeral Arrangements": the deceased's first arrangement in the wizard, page 1 in front; an audit row either way. */
    void Label2986Click();
    void Button692Click();
    void Button691Click();
    void Button690Click();
    void Button693Click();
    void Button694Click();
    void Button696Click();
    void Button699Click();
    void Button698Click();
    /** Stores the chosen file as the chosen document of the claim and marks it received. */
    void Button697Click();
    /** Reprints the receipt of the member's newest claim notification, for "Claim Notification" only. */
    void Button700Click();
    /** A click in the grid's action columns: the remove or the "not needed" question. */
    void StringGrid20Click();
    void Button704Click();
    void Button703Click();
    void Button707Click();
    void Button708Click();

    /** "Sign": the form of the document chosen in the sign picker; another document opens nothing. */
    void Button695Click();
    /** "Account Holder Sign": the pad for the death claim when the form is complete. */
    void Button706Click();
    /** "Client Sign": the pad for the management comments when the form is complete. */
    void Button702Click();
    /** "Save": the pad for the insurer's claim form when the form is complete. */
    void Button722Click();
    void Button705Click();
    void Button701Click();
    void Button723Click();

private:
    void place();
    void placeForms(int formTop);
    void openInsurerForm();
    void openManagementComments();
    void openDeathClaim(const QString& document);
    /** Removes the signature bitmaps of the last signing, "c:\reports\sign1.bmp" up to this signer. */
    void removeSignatures(int lastSigner);
    ui::Label& caption(ui::Control& parent, const char* text, int left, int top, int width);
    void touch();
    bool mayRemove() const;
    /** The summary of the claim shown: the labels filled, or emptied when there is none. */
    void showSummary(const QString& summid);
    /** Hides the pickers and clears their choices and the file box. */
    void closePickers();
    /** The grid back to one empty row below the headings, and the pick lists emptied. */
    void resetChecklist();
    void fillChecklist();
    QString member() const;

    shell::TForm1& m_form;
    members::MemberScreen& m_members;
    std::function<void(const QString& deceasedId)> m_openArrangementOfDeceased;
    qint64 m_claimKey = 0;
    std::vector<std::unique_ptr<ui::Label>> m_captions;
    /** The captions of the death claim's amounts, shown with their boxes by the claim's kind. */
    ui::Label* m_cashCaption = nullptr;
    ui::Label* m_tentCaption = nullptr;
    ui::Label* m_groceryCaption = nullptr;
};

} // namespace claims
