#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QString>

#include <optional>

namespace app {
class TAppScreen;
}

namespace shell {
class TForm1;
}

namespace memberdocs {

/**
 * A body tag's number: the branch's prefix and the card number padded with
 * leading "0" to 7 characters (a longer one unchanged), as Korvash and
 * "1234" give "PKO0001234". Nothing for a branch without tags.
 */
std::optional<QString> BodyTagNumber(const QString& branch, const QString& cardNr);

/**
 * The body tag panel `tagprint` ("Print Body Tag", Funerals > "Print Tag"):
 * a tag's front (branch, card number, picture) or back (card number and
 * the tag number's Code 39 bar code), one job on the program's current
 * printer on the body tag page. Nothing is stored and no audit row is
 * written. Made by the main window after its menu.
 */
class TagPrintScreen
{
private:
    shell::TForm1& m_form;
    const app::TAppScreen* m_appScreen = nullptr;

public:
    explicit TagPrintScreen(shell::TForm1& form);

    /** The application's screen object, whose display pixels per inch the tag's picture is scaled by. */
    void useAppScreen(const app::TAppScreen& screen) { m_appScreen = &screen; }

    shell::DialogPanel tagprint;
    ui::Label BranchCaption;  ///< "Branch :"
    ui::ComboBox ComboBox39;
    ui::Label CardNrCaption;  ///< "Card Nr :"
    ui::Edit Edit232;
    ui::CheckBox CheckBox53;  ///< "Front"
    ui::CheckBox CheckBox54;  ///< "Back"
    ui::Button PrintTag;      ///< "Print"
    ui::Button CloseTag;      ///< "Close"

    void Print2Click();
    void CheckBox53Click();
    void CheckBox54Click();
    void CloseTagClick();
    void PrintTagClick();

private:
    void layOut();
    /** The screen's own resolution, which the bar code's off-screen image takes. */
    int screenDotsPerInch() const;
};

} // namespace memberdocs
