#pragma once

#include "fleet/vehiclepart.h"
#include "ui/controls.h"

namespace fleet {

/**
 * The vehicle images `Panel99` over the vehicle register: the list by
 * registration and type, opening an image, the upload panel `Panel97` and
 * its folder import. The record's "Images" button opens it.
 */
class VehicleImagesPanel : private VehiclePart
{
public:
    /** The panel on the register; `opener` is the record's "Images", which an upload names again. */
    VehicleImagesPanel(shell::TForm1& form, ui::Control& parent, ui::Button& opener);

    /** "Vehicle Images". */
    ui::Panel Panel99;
    ui::Label Panel99Title{Panel99, ""};
    ui::Label Reg99Caption{Panel99, ""};
    ui::ComboBox combobox99{Panel99, "combobox99"}; ///< "Registration Nr :"
    ui::Label Type100Caption{Panel99, ""};
    ui::ComboBox combobox100{Panel99, "combobox100"}; ///< "Image Type :"
    /** The key hidden in column 0, "Date", "User", "Type", "Description". */
    ui::StringGrid sg39{Panel99, "sg39"};
    ui::Button Button208{Panel99, "Button208"}; ///< "Upload"
    ui::Button Button215{Panel99, "Button215"}; ///< "Close"
    /** "Upload Vehicle Image". */
    ui::Panel Panel97{Panel99, "Panel97"};
    ui::Label Panel97Title{Panel97, ""};
    ui::Label FileCaption{Panel97, ""};
    ui::Edit Edit404{Panel97, "Edit404"};     ///< "File Name :"
    ui::Button Button209{Panel97, "Button209"}; ///< "?"
    ui::Label Reg101Caption{Panel97, ""};
    ui::ComboBox combobox101{Panel97, "combobox101"}; ///< "Registration Nr :"
    ui::Label Type102Caption{Panel97, ""};
    ui::ComboBox combobox102{Panel97, "combobox102"}; ///< "Type :"
    ui::Label Desc405Caption{Panel97, ""};
    ui::Edit Edit405{Panel97, "Edit405"};       ///< "Description :"
    ui::Button Button210{Panel97, "Button210"}; ///< "Upload"
    ui::Button Button211{Panel97, "Button211"}; ///< "Cancel"
    ui::Button Button223{Panel97, "Button223"}; ///< "Import"

    /** "Images": the images panel, both filters and the list empty; the registrations loaded on the first opening. */
    void open();
    /** Either filter changed: the images of the registration and type chosen. */
    void combobox99Change();
    /** A listed image written to the working file and opened. */
    void sg39SelectCell(int col, int row);
    /** "Upload" of the images panel: the upload panel emptied. */
    void Button208Click();
    /** "?": the file chooser from "c:\". */
    void Button209Click();
    /** "Upload" of the upload panel: the file stored, then the images panel opened again. */
    void Button210Click();
    void Button211Click();
    void Button215Click();
    /** "Import": every file the file name finds stored for the registration; only for the operator named by `AdminUser`. */
    void Button223Click();

private:
    void layOut();
    void bind();
    /** The registration boxes, on the first opening. */
    void loadImageRegistrations();

    ui::Button& m_opener;
};

} // namespace fleet
