#pragma once

#include "ui/controls.h"

namespace data {
class Query;
}

namespace funerals {

/**
 * The wizard's cremation page `Panel23`, between page 1 and the transport
 * page for a cremation: the doctors' and the crematorium's fees, the chapel,
 * the pianist, the attendants and the urn. Its buttons move through the
 * wizard, which binds them.
 */
class CremationPage
{
public:
    explicit CremationPage(ui::Control& parent);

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
};

} // namespace funerals
