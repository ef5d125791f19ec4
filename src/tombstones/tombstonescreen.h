#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace tombstones {

/**
 * The tombstone screen `TombPan`.
 * It holds the controls that login and the main window reach; the
 * screen's own operations come with it.
 */
class TombstoneScreen
{
public:
    explicit TombstoneScreen(ui::Form& form)
        : TombPan(form, QStringLiteral("TombPan"))
    {
        Button315.setCaption(QStringLiteral("Return Stock"));
        NewTombRec.setCaption(QStringLiteral("Issue Receipt"));
        // The grave-cleaning list's design item; some editions add their short name after it at start-up.
        GraveClean.setItems({QStringLiteral("Family")});
    }

    ui::Panel TombPan;
    ui::ComboBox ComboBox147{TombPan, "ComboBox147"};
    ui::StringGrid StoneGrid{TombPan, "StoneGrid"};
    ui::Button Button315{TombPan, "Button315"};
    ui::ComboBox GraveClean{TombPan, "GraveClean"};
    ui::Panel StoneDet{TombPan, "StoneDet"};
    ui::ComboBox StoneBr{StoneDet, "StoneBr"};
    ui::Button NewTombRec{StoneDet, "NewTombRec"};
};

} // namespace tombstones
