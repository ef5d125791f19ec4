#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <array>
#include <memory>
#include <vector>

namespace members {
class MemberScreen;
}
namespace shell {
class TForm1;
}

namespace amendments {

struct PolicyTerms;

/**
 * The amendment screen `Panel123`: a branch captures a policy amendment for
 * the member on the member screen, which the member then signs. The member
 * screen's "Amend" opens it with its heading filled and the amendment types
 * the policy allows. A type and a kind chosen, the kind's panel is prepared
 * behind the client details, which "OK" confirms.
 *
 * Nothing is stored here: the controls are the request's working storage,
 * which the pad pages and the signed document read by name.
 */
class AmendmentScreen
{
public:
    /** What the member screen's opener writes into the message line of a policy in arrears. */
    static QString notPaidUpMessage();

    /**
     * members: the member screen it opens from, whose member, dependants and
     * document list it reads, and whose Images tab lists the documents before
     * an upload.
     */
    AmendmentScreen(shell::TForm1& form, members::MemberScreen& members);
    ~AmendmentScreen();

    /** The member screen's "Amend": shown in front with the member's heading and the amendment types the policy allows. */
    void openFromMemberScreen();

private:
    shell::TForm1& m_form;
    members::MemberScreen& m_members;

public:
    shell::ScreenPanel Panel123;
    // The heading: member number, title and names, identity number, paid-to date.
    ui::Label Label2474{Panel123, "Label2474"};
    ui::Label Label2476{Panel123, "Label2476"};
    ui::Label Label2478{Panel123, "Label2478"};
    ui::Label Label2480{Panel123, "Label2480"};
    ui::Button Button530{Panel123, "Button530"};
    ui::Label TypeLabel{Panel123, {}}; ///< "Select Amendment Type"
    ui::Label KindLabel{Panel123, {}}; ///< "Select Amendment"
    /** The amendment type: "Dependent", "Plan", "Payment Method", "Main Member Details". */
    ui::ComboBox ComboBox233{Panel123, "ComboBox233"};
    /** The kind of amendment of the type; typed text counts as well. */
    ui::ComboBox ComboBox234{Panel123, "ComboBox234"};
    /** The screen's message line. */
    ui::Label Label2483{Panel123, "Label2483"};
    /** The payment-authority step ("cash", "stop", "debit" and the signing's later values), hidden. */
    ui::Label Label2569{Panel123, "Label2569"};
    /** The red frame drawn beside "Sign Mandate" while a payment authority waits to be signed. */
    ui::Shape Shape130{Panel123, "Shape130"};
    ui::Button Button555{Panel123, "Button555"};
    ui::Button Button581{Panel123, "Button581"};

    // The kinds' panels, each shown behind the client details it needs confirmed.

    /** "Client Details": the member's contact details, confirmed with "OK". */
    ui::Panel Panel160{Panel123, "Panel160"};
    ui::Label Label160Title{Panel160, {}};
    ui::Edit Edit710{Panel160, "Edit710"};
    ui::Edit Edit711{Panel160, "Edit711"};
    ui::Edit Edit712{Panel160, "Edit712"};
    ui::Edit Edit713{Panel160, "Edit713"};
    ui::Edit Edit714{Panel160, "Edit714"};
    ui::Edit Edit715{Panel160, "Edit715"};
    ui::Edit Edit716{Panel160, "Edit716"};
    ui::ComboBox ComboBox239{Panel160, "ComboBox239"}; ///< "Amendment letter go to"
    ui::ComboBox ComboBox240{Panel160, "ComboBox240"}; ///< "Future post to branch"
    ui::Button Button535{Panel160, "Button535"};

    /** "Add Dependant". */
    ui::Panel Panel153{Panel123, "Panel153"};
    ui::Label Label153Title{Panel153, {}};
    ui::Edit Edit698{Panel153, "Edit698"};
    ui::Edit Edit699{Panel153, "Edit699"};
    ui::Edit Edit700{Panel153, "Edit700"};
    ui::Label RelationLabel{Panel153, {}}; ///< "Relation"
    ui::ComboBox ComboBox235{Panel153, "ComboBox235"};
    ui::DateTimePicker dt250{Panel153, "dt250"};
    ui::Edit Edit701{Panel153, "Edit701"};
    ui::ComboBox ComboBox247{Panel153, "ComboBox247"};
    ui::CheckBox CheckBox520{Panel153, "CheckBox520"};
    ui::Label Label2491{Panel153, "Label2491"};
    ui::Label Label2494{Panel153, "Label2494"};
    ui::Button Button531{Panel153, "Button531"};
    ui::Button Button532{Panel153, "Button532"};

    /** "Update Dependent details". */
    ui::Panel Panel166{Panel123, "Panel166"};
    ui::Label Label166Title{Panel166, {}};
    ui::ComboBox ComboBox243{Panel166, "ComboBox243"};
    ui::ComboBox ComboBox245{Panel166, "ComboBox245"};
    ui::Label Label2559{Panel166, "Label2559"};
    ui::Edit Edit734{Panel166, "Edit734"};
    ui::ComboBox ComboBox246{Panel166, "ComboBox246"};
    ui::DateTimePicker dt230{Panel166, "dt230"};
    ui::Button Button551{Panel166, "Button551"};

    /** Proofs over 21 and rejoining; `Label2633` names the kind. */
    ui::Panel Panel171{Panel123, "Panel171"};
    ui::Label Label2633{Panel171, "Label2633"};
    ui::ComboBox ComboBox262{Panel171, "ComboBox262"};
    ui::Button Button578{Panel171, "Button578"};
    ui::Button Button579{Panel171, "Button579"};

    /** "Child Join Express Plan": a grown child's policy of its own. */
    ui::Panel Panel186{Panel123, "Panel186"};
    ui::Label Label186Title{Panel186, {}};
    ui::ComboBox ComboBox320{Panel186, "ComboBox320"};
    ui::ComboBox ComboBox321{Panel186, "ComboBox321"};
    ui::DateTimePicker dt301{Panel186, "dt301"};
    ui::Edit Edit790{Panel186, "Edit790"};
    ui::Label ContactHeading{Panel186, {}}; ///< "New Policy contact details"
    ui::Edit Edit791{Panel186, "Edit791"};
    ui::Edit Edit792{Panel186, "Edit792"};
    ui::Edit Edit793{Panel186, "Edit793"};
    ui::Edit Edit794{Panel186, "Edit794"};
    ui::Edit Edit795{Panel186, "Edit795"};
    ui::Edit Edit796{Panel186, "Edit796"};
    ui::Edit Edit797{Panel186, "Edit797"};
    /** The chosen child's identity number, hidden. */
    ui::Label Label2783{Panel186, "Label2783"};
    ui::Button Button642{Panel186, "Button642"};

    /** "Change Main Member Details": up to four rows, the first a box or a choice. */
    ui::Panel Panel165{Panel123, "Panel165"};
    ui::Label Label165Title{Panel165, {}};
    ui::Label Label2547{Panel165, "Label2547"};
    ui::Edit Edit735{Panel165, "Edit735"};
    ui::ComboBox ComboBox244{Panel165, "ComboBox244"};
    ui::Label Label2548{Panel165, "Label2548"};
    ui::Edit Edit736{Panel165, "Edit736"};
    ui::Label Label2549{Panel165, "Label2549"};
    ui::Edit Edit737{Panel165, "Edit737"};
    ui::Label Label2550{Panel165, "Label2550"};
    ui::Edit Edit738{Panel165, "Edit738"};
    ui::DateTimePicker dt226{Panel165, "dt226"};
    ui::Button Button552{Panel165, "Button552"};

    /** "Change Plan". */
    ui::Panel Panel163{Panel123, "Panel163"};
    ui::Label Label163Title{Panel163, {}};
    ui::Label Label2558{Panel163, "Label2558"};
    ui::ComboBox ComboBox242{Panel163, "ComboBox242"};
    ui::DateTimePicker dt227{Panel163, "dt227"};
    ui::Button Button554{Panel163, "Button554"};

    /** "Cancel Dependant". */
    ui::Panel Panel162{Panel123, "Panel162"};
    ui::Label Label162Title{Panel162, {}};
    ui::ComboBox ComboBox241{Panel162, "ComboBox241"};
    ui::DateTimePicker dt231{Panel162, "dt231"};
    ui::Button Button545{Panel162, "Button545"};
    ui::Button Button546{Panel162, "Button546"};

    /** "Change Payment Method": seven rows, three more for a stop order, and the change date. */
    ui::Panel Panel164{Panel123, "Panel164"};
    ui::Label Label164Title{Panel164, {}};
    ui::Label Label2551{Panel164, "Label2551"};
    ui::Label Label2552{Panel164, "Label2552"};
    ui::Label Label2553{Panel164, "Label2553"};
    ui::Label Label2554{Panel164, "Label2554"};
    ui::Label Label2555{Panel164, "Label2555"};
    ui::Label Label2556{Panel164, "Label2556"};
    ui::Label Label2557{Panel164, "Label2557"};
    ui::Edit Edit739{Panel164, "Edit739"};
    ui::Edit Edit740{Panel164, "Edit740"};
    ui::Edit Edit741{Panel164, "Edit741"};
    ui::Edit Edit742{Panel164, "Edit742"};
    ui::Edit Edit743{Panel164, "Edit743"};
    ui::Edit Edit744{Panel164, "Edit744"};
    ui::Edit Edit745{Panel164, "Edit745"};
    ui::Label Label2562{Panel164, "Label2562"};
    ui::Label Label2563{Panel164, "Label2563"};
    ui::Label Label2564{Panel164, "Label2564"};
    ui::Edit Edit746{Panel164, "Edit746"};
    ui::Edit Edit747{Panel164, "Edit747"};
    ui::Edit Edit748{Panel164, "Edit748"};
    ui::Label Label2560{Panel164, "Label2560"};
    ui::DateTimePicker dt228{Panel164, "dt228"};
    ui::Label Label2561{Panel164, "Label2561"};
    ui::Button Button553{Panel164, "Button553"};

    /** "Upload Additional docs", opened by "Upload Docs"; `Label2671` is its status line. */
    ui::Panel Panel172{Panel123, "Panel172"};
    ui::Label Label172Title{Panel172, {}};
    ui::Edit Edit760{Panel172, "Edit760"};
    ui::Edit Edit761{Panel172, "Edit761"};
    ui::Button Button582{Panel172, "Button582"};
    ui::Button Button583{Panel172, "Button583"};
    ui::Button Button584{Panel172, "Button584"};
    ui::Label Label2671{Panel172, "Label2671"};

    /** A type chosen: its kinds offered, every kind's panel hidden. */
    void ComboBox233Change();
    /** A kind chosen or typed: its panel prepared behind the client details. */
    void ComboBox234Change();
    /** "OK" on the client details: the kind's panel uncovered. */
    void Button535Click();
    /** "Close": hides the screen. */
    void Button530Click();
    /** "Cancel" of the add-dependant, cancel-dependant, proof and upload panels. */
    void Button532Click();
    void Button546Click();
    void Button579Click();
    void Button584Click();

    // Adding a dependant or spouse (requestsaves.cpp).
    /** The relation chosen: the premium of one more child or spouse, and a child's age. */
    void ComboBox235Change();
    /** Typing in the ID box empties the relation, so that it is chosen after the number. */
    void Edit700Change();
    /** Leaving the ID box on "Add dependent": the number's length and whether it is insured already. */
    void Edit700Exit();

    // The panels' "Save" buttons (requestsaves.cpp): each checks its panel
    // and, when it passes, hands the request to the pad through `sign_now`.
    void Button531Click();
    /** "What to update" chosen: the new value typed or chosen. */
    void ComboBox245Change();
    void Button551Click();
    void Button642Click();
    /** The deduction day typed: the change date from the debit cut-off calendar. */
    void Edit744Change();
    void Button552Click();
    void Button554Click();
    void Button545Click();
    void Button578Click();
    void Button553Click();
    /** "Sign Mandate": after the pause, the payment method's authority on the signature window, then the pad. */
    void Button555Click();

    // The documents uploaded after signing (amendmentupload.cpp).
    /** "Upload Docs": the upload panel in front, emptied. */
    void Button581Click();
    /** "?": the file chosen on the desktop. */
    void Button582Click();
    /** Entering the description box empties the status line. */
    void Edit760Enter();
    /** "Upload": the file stored with the member's documents under a description no listed document has. */
    void Button583Click();

private:
    /** The facts of the member on the member screen that decide which kinds are offered. */
    PolicyTerms terms() const;
    QDate today() const;
    /** The client details, the kinds' panels and the upload panel. */
    std::array<ui::Panel*, 10> subPanels();
    /** Every kind's panel, the client details and the upload panel hidden. */
    void hideKindPanels();
    /** Prepares the kind's own panel; returns it, or null when the kind shows none. */
    ui::Panel* prepareKind(const QString& kind);
    ui::Panel* prepareExpressPlan();
    ui::Panel* preparePlan(const QString& kind);
    ui::Panel* preparePayment(const QString& kind);
    ui::Panel* prepareMainMember(const QString& kind);
    ui::Panel* prepareUpdate();
    ui::Panel* prepareCancel(const QString& kind);
    ui::Panel* prepareProof(const QString& kind);
    ui::Panel* prepareAdd();
    /** The payment rows: the first seven captions, then the last three; an absent caption hides its row. */
    void paymentRows(const QStringList& first, const QStringList& last);
    /** The main-member rows: these captions, the first row's box a choice of these items when any. */
    void mainMemberRows(const QStringList& captions, const QStringList& choices = {});
    /** The refusal of a kind in the message line. */
    void refuse(const QString& message);

    /** Opens the signature window for the request, the sender named as the launcher expects it. */
    void sign(ui::Control& sender);
    /** The relation check of the add-dependant panel, run on choosing the relation and on leaving the ID box. */
    void checkRelation();
    /** The kind in `ComboBox234`. */
    QString kind() const { return ComboBox234.text(); }

    ui::Label& caption(ui::Control& parent, const QString& text);
    void layOut();

    /** The panel of the kind being prepared, uncovered by "OK". */
    ui::Panel* m_kindPanel = nullptr;
    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace amendments
