#pragma once

#include "claims/captions.h"
#include "claims/repattrip.h"
#include "claims/repattripform.h"
#include "ui/controls.h"

#include <memory>
#include <utility>
#include <vector>

namespace shell {
class TForm1;
}

namespace fleet {
class VehicleScreen;
}

namespace claims {

class RepatClaimPanel;

/**
 * The repatriation transport trips on the fleet screen's vehicle panel: the
 * trip list of the group "Repatriation" (`Button54Click`,
 * `ScGridSelectCell`), the transport panel `NewRepatTrip` with its boxes,
 * opened empty by "New Trip" (`Button53Click`), from a stored repatriation
 * claim by "Trip" (`Button55Click`) or from the list, saved to `repattrip`
 * (`OkTransportClick`), and its two printouts, the driver's transport
 * schedule ("Driver") and the family's confirmation letter
 * ("Confirmation"). No right guards it and it writes no audit row. Made by
 * the main window after the repatriation claim panel, whose "Trip" it
 * serves.
 */
class RepatTrips
{
private:
    shell::TForm1& m_form;
    fleet::VehicleScreen& m_vehicle;
    RepatClaimPanel& m_claim;

public:
    /** The trips lie on the fleet screen `vehicle`; "Trip" of the repatriation claim panel `claim` opens its claim's trip. */
    RepatTrips(shell::TForm1& form, fleet::VehicleScreen& vehicle, RepatClaimPanel& claim);
    ~RepatTrips();

    // The trip: its claim, vehicle, collection, routes and driver.
    ui::Edit Edit123;          ///< "QDM Claim Nr"
    ui::Edit Edit124;          ///< "Reg Nr."
    ui::Edit Edit125;          ///< "Estimated Distance"
    ui::DateTimePicker ColDate; ///< "Collection Date", with the time of day
    ui::Edit Edit126;          ///< "Specified route to collection point"
    ui::Edit Edit127;          ///< "Specified route from collection to destination"
    ui::Edit Edit128;          ///< "Specified route for return trip"
    ui::Edit Edit129;          ///< "Allocated Driver"
    ui::ComboBox ComboBox19;   ///< "Status"

    // The odometer readings and the distance driven.
    ui::Edit Edit130, Edit131, Edit132, Edit133, Edit134, Edit135, Edit136;
    ui::Label KmTotalCaption; ///< "Km Total"
    ui::Label KmTotal;        ///< "Total": the distance driven, not stored

    // The three overnight stays on one spot, one shown at a time.
    ui::CheckBox CheckBox12; ///< "Overnight Accomodation - Pre Collection"
    ui::CheckBox CheckBox13; ///< "Overnight Accomodation - During Transfer"
    ui::CheckBox CheckBox14; ///< "Overnight Accomodation - Return Trip"
    ui::Panel Accom1Pan, Accom2Pan, Accom3Pan;
    ui::DateTimePicker Stay1;
    ui::Edit Edit108, Edit109, Edit110, Edit111, Edit112;
    ui::DateTimePicker Stay2;
    ui::Edit Edit113, Edit114, Edit115, Edit116, Edit117;
    ui::DateTimePicker Stay3;
    ui::Edit Edit118, Edit119, Edit120, Edit121, Edit122;

    ui::Button OkTransport;  ///< "Save"
    ui::Button CanTransport; ///< "Cancel"
    ui::Button Button58;     ///< "Driver"

    /** True while the panel holds a trip not yet stored. */
    bool NewTrip = false;
    /** The `tranid` of the trip opened, as text. */
    QString ThisTrip;

    /** "Waiting", "Busy", "Completed": one radio button chosen at a time. */
    void Rad1Click();
    void Rad2Click();
    void Rad3Click();
    /** "Run": the trips of the chosen status in the trip list, shown in front. */
    void Button54Click();
    /** A cell of the trip list: the "Deceased" column brings the vehicle list back; any other opens the row's trip. */
    void ScGridSelectCell(int col, int row);
    /** "New Trip": the panel emptied for a new trip, the claim number kept. */
    void Button53Click();
    /** "Trip" of an opened repatriation claim: its trip opened, or a new one started for it. */
    void Button55Click();
    /** "Save": stores a new trip and hides the panel, or updates the trip opened and leaves it open. */
    void OkTransportClick();
    /** "Cancel": hides the panel; nothing is stored. */
    void CanTransportClick();
    /** The accommodation check boxes: the one ticked shows its panel alone. */
    void CheckBox12Click();
    void CheckBox13Click();
    void CheckBox14Click();
    /** "Driver": the transport schedule from what the panel shows. */
    void Button58Click();
    /** "Confirmation": the arrangement confirmation letter, with the claim named by "QDM Claim Nr". */
    void Button59Click();

    /** The panel's columns as its boxes hold them. */
    TripValues values() const;
    /** What the printouts print: the boxes, the "Total", the workstation's locale and the claim. */
    TripPrintValues printValues();

private:
    void place();
    void touch();
    /** Shows the transport panel in front of the vehicle panel. */
    void showPanel();
    /** Fills every box and the status from the stored trip, then works out the "Total". */
    void fill(const RepatTripRow& trip);
    /** The trip with the key `ThisTrip` into the panel; nothing when there is none. */
    void openThisTrip();
    /** The radio button chosen makes the others unchosen. */
    void chooseStatus(ui::RadioButton& chosen);
    /** The accommodation check box ticked unticks the others and shows its panel alone. */
    void chooseStay(int stay);
    /** The repatriation claim that "QDM Claim Nr" names, if there is one. */
    std::optional<RepatClaim> namedClaim();

    /** Each stored text box with its column. */
    std::vector<std::pair<ui::Edit*, TripText>> m_boxes;
    Captions caption;
};

} // namespace claims
