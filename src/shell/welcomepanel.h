#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <array>
#include <span>

namespace platform {
class Paths;
}

namespace shell {

/**
 * The Welcome panel: the grid of large launcher buttons that lies on top
 * after login, the edition's logo and company label, and hidden labels that
 * carry the install row's company details to documents printed elsewhere.
 */
class WelcomePanel
{
public:
    /** One launcher button: where it sits, what it shows and the rights that let it open its screen. */
    struct Launcher
    {
        const char* button;
        const char* caption;
        const char* glyph;  ///< bitmap file of the program folder
        const char* screen; ///< panel it opens; empty for "Exit"
        int row, column;    ///< 1-based; row 0 for the "Exit" button
        std::array<int, 6> rights; ///< positions of the rights string, any one suffices; all 0: none needed
        bool keptInReducedEditions;
    };

    explicit WelcomePanel(ui::Form& form);

    /** The twelve launchers and "Exit", in row order. */
    static std::span<const Launcher> launchers();
    /** The launcher of a button name, or nullptr. */
    static const Launcher* launcher(const QString& button);

    /** Loads each button's glyph from its bitmap in the program folder; a missing file fails the action. */
    void loadGlyphs(const platform::Paths& paths);

    /** The button of a launcher. */
    ui::BitBtn& button(const Launcher& l);

    shell::ScreenPanel Welcome;
    ui::Image Image1{Welcome, "Image1"};
    ui::Label Label2602{Welcome, "Label2602"};
    ui::Label Label2603{Welcome, "Label2603"};
    ui::Label Label2692{Welcome, "Label2692"};
    ui::Label Label2693{Welcome, "Label2693"};
    ui::Label Label2694{Welcome, "Label2694"};
    ui::Label Label2695{Welcome, "Label2695"};
    /** Pixels per inch and font size, shown to support operators only. */
    ui::Edit Edit822{Welcome, "Edit822"};
    /** The date and time of the operator's previous login, kept hidden like the install labels. */
    ui::DateTimePicker dt303{Welcome, "dt303"};
    ui::DateTimePicker dt304{Welcome, "dt304"};
    ui::BitBtn BitBtn1{Welcome, "BitBtn1"};
    ui::BitBtn GoRepo{Welcome, "GoRepo"};
    ui::BitBtn BitBtn9{Welcome, "BitBtn9"};
    ui::BitBtn BitBtn19{Welcome, "BitBtn19"};
    ui::BitBtn GoFun{Welcome, "GoFun"};
    ui::BitBtn BitBtn5{Welcome, "BitBtn5"};
    ui::BitBtn BitBtn16{Welcome, "BitBtn16"};
    ui::BitBtn BitBtn15{Welcome, "BitBtn15"};
    ui::BitBtn BitBtn2{Welcome, "BitBtn2"};
    ui::BitBtn GoStock{Welcome, "GoStock"};
    ui::BitBtn BitBtn17{Welcome, "BitBtn17"};
    ui::BitBtn BitBtn20{Welcome, "BitBtn20"};
    ui::BitBtn BitBtn11{Welcome, "BitBtn11"};

private:
    ui::Form& m_form;
};

} // namespace shell
