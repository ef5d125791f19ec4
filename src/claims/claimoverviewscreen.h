#pragma once

#include "ui/controls.h"

#include <memory>
#include <vector>

namespace shell {
class TForm1;
}

namespace claims {

/**
 * The claim overview `ClaimOver` ("Claim Overview"): the working view of one
 * claim of the member on the member screen. So far it holds what the claim
 * documents signed on the pad read: the deceased, the hidden signer step,
 * and the two signing forms with the claimant of the claim (death claim,
 * `Panel209`) and the comments (management comments, `Panel207`). The
 * opening from the Claims tab, the checklist and the forms' buttons come
 * with the rest of the overview.
 */
class ClaimOverviewScreen
{
public:
    explicit ClaimOverviewScreen(shell::TForm1& form);
    ~ClaimOverviewScreen();

    ui::Panel ClaimOver;
    ui::Label Label3009; ///< "Name": the deceased (`claimsumm`.`deceased`)
    ui::Label Label3010; ///< "ID No": the deceased's identity number (`claimsumm`.`decid`)
    ui::Label Label3011; ///< hidden: the signer step of the death claim ("1" to "3") and the comments ("1", "2")

    /** "Death Claim": the company's death claim form, hidden until it is opened. */
    ui::Panel Panel209;
    ui::Label Label3030; ///< hidden: the claimant's name (`claims`.`Claimsur`)
    ui::Label Label3032; ///< hidden: the claimant's relation (`claims`.`Claimrel`)

    /** "Management Comments": the comments form, hidden until it is opened. */
    ui::Panel Panel207;
    ui::Memo Memo37;     ///< the comments; the signed page shows its first five lines

private:
    void place();
    ui::Label& caption(ui::Control& parent, const char* text, int left, int top, int width);

    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace claims
