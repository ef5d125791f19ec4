#pragma once

#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace data {
class Query;
}

namespace tombstones {

class TombstoneScreen;

/**
 * The panels page 1 of an order opens over itself: the policy information
 * `Panel44` ("More Info"), the management comments `Panel125`
 * ("Management") and the workshop plan `Panel133` ("Planning"). Their
 * opening buttons stand on page 1; the comments and the plan are saved on
 * the order open on the pages.
 */
class OrderSidePanels
{
private:
    shell::TForm1& m_form;
    TombstoneScreen& m_screen;
    ui::Panel& m_tombPan;

public:
    OrderSidePanels(shell::TForm1& form, TombstoneScreen& screen, ui::Panel& tombPan);

    ui::Panel Panel44{m_tombPan, "Panel44"};
    ui::Label PolicyInfoTitle{Panel44, ""};
    ui::Label Label2035Caption{Panel44, ""};
    ui::Label Label2035{Panel44, "Label2035"}; ///< the join date and the years and months to the last status change
    ui::Label Label2036Caption{Panel44, ""};
    ui::Label Label2036{Panel44, "Label2036"}; ///< every dependant
    ui::Label Label2037Caption{Panel44, ""};
    ui::Label Label2037{Panel44, "Label2037"}; ///< the active dependants
    ui::Label Label2038Caption{Panel44, ""};
    ui::Label Label2038{Panel44, "Label2038"}; ///< the policy's status in words
    // The four "Active Dependant :" lines: dependants who hold a policy in force.
    ui::Label Label2031{Panel44, "Label2031"};
    ui::Label Label2039{Panel44, "Label2039"};
    ui::Label Label2032{Panel44, "Label2032"};
    ui::Label Label2040{Panel44, "Label2040"};
    ui::Label Label2033{Panel44, "Label2033"};
    ui::Label Label2041{Panel44, "Label2041"};
    ui::Label Label2034{Panel44, "Label2034"};
    ui::Label Label2042{Panel44, "Label2042"};
    ui::Button Button378{Panel44, "Button378"}; ///< "Close"
    ui::Panel Panel125{m_tombPan, "Panel125"};
    ui::Label ManagementTitle{Panel125, ""};
    ui::Memo Memo19{Panel125, "Memo19"};
    ui::Button Button430{Panel125, "Button430"}; ///< "Save", only for the management operators
    ui::Button Button429{Panel125, "Button429"}; ///< "Close"
    ui::Panel Panel133{m_tombPan, "Panel133"};
    ui::Label PlanningTitle{Panel133, ""};
    ui::Memo Memo4{Panel133, "Memo4"};
    ui::Button Button335{Panel133, "Button335"}; ///< "Save"
    ui::Button Button333{Panel133, "Button333"}; ///< "Close"

    /** The panels' places and captions, centred over the pages and hidden. */
    void place();
    void bindHandlers();
    /** The management comments and the workshop plan of an order being opened. */
    void load(const data::Query& order);

    /**
     * "More Info": for head office and workshop operators, the policy
     * information of the policy whose member number `memberLabel` shows;
     * the dependants' lines emptied for every operator.
     */
    void showPolicyInformation(const QString& memberLabel);
    /** "Management": the management comments; "Save" only for the management operators. */
    void showManagement();
    /** "Planning": the workshop plan. */
    void showPlanning();

    /** "Close" of the policy information. */
    void Button378Click();
    /** "Save" of the management comments: `mancomm`, only by a management operator. */
    void Button430Click();
    /** "Close" of the management comments. */
    void Button429Click();
    /** "Save" of the workshop plan: `workplan`, by any operator. */
    void Button335Click();
    /** "Close" of the workshop plan. */
    void Button333Click();
};

} // namespace tombstones
