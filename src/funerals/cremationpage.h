#pragma once

#include "ui/controls.h"

#include <functional>

namespace data {
class Query;
}
namespace shell {
class TForm1;
}

namespace funerals {

/**
 * The wizard's cremation page `Panel23`, between page 1 and the transport
 * page for a cremation: the doctors' and the crematorium's fees, the chapel,
 * the pianist, the attendants and the urn. Its buttons move through the
 * wizard by the moves the screen gives it.
 */
class CremationPage
{
public:
    /** Where the page's buttons go: the other pages are the screen's. */
    struct Moves
    {
        /** "<< Previous": page 1 in front. */
        std::function<void()> back;
        /** "Next >>": the transport page in front. */
        std::function<void()> next;
        /** "Cancel": the wizard's pages hidden, nothing saved. */
        std::function<void()> cancel;
    };

    CremationPage(shell::TForm1& form, ui::Control& parent, Moves moves);

    ui::Panel Panel23;
    ui::Edit Edit197{Panel23, "Edit197"};
    ui::Edit Edit198{Panel23, "Edit198"};
    ui::Edit Edit199{Panel23, "Edit199"};
    ui::Edit Edit200{Panel23, "Edit200"};
    ui::Edit Edit201{Panel23, "Edit201"};
    ui::Edit Edit202{Panel23, "Edit202"};
    ui::Edit Edit203{Panel23, "Edit203"};
    ui::ComboBox ComboBox174{Panel23, "ComboBox174"};
    ui::Edit Edit204{Panel23, "Edit204"};
    ui::Button FunNext23{Panel23, "FunNext23"};
    ui::Button Funback21{Panel23, "Funback21"};
    // "Cancel"
    ui::Button Button82{Panel23, "Button82"};

    /** The stored fees of an opened arrangement. */
    void load(data::Query& row);
    /** The page in front as moving on from page 1 shows it: the urns of the stock listed when fewer than three are. */
    void showWithUrns();
    /** Not a cremation: every fee and the urn's amount emptied. */
    void clearFees();
    /** "<< Previous": page 1 in front. */
    void Funback21Click();
    /** "Next >>": the transport page in front. */
    void FunNext23Click();
    /** "Cancel": the wizard's pages hidden, nothing saved. */
    void Button82Click();

private:
    shell::TForm1& m_form;
    Moves m_moves;
};

} // namespace funerals
