#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace memberdocs {

/**
 * The representative card panel `printrepcard` ("Print Rep Cards", Members >
 * "Print Rep Card"): a sales representative's card, front and back, each
 * one job on the program's current printer on the card page. Open to the
 * operators of the edition setting RepCardOperators, or while it is empty to
 * those of AdminOperators, as the menu item is. Nothing is stored and no
 * audit row is written. Made by the main window after its menu.
 */
class RepCardScreen
{
private:
    shell::TForm1& m_form;
    const ui::Label& m_companyLongName;

public:
    /** companyLongName: the member screen's company label (`Label46`), whose caption the card prints. */
    RepCardScreen(shell::TForm1& form, const ui::Label& companyLongName);

    shell::DialogPanel printrepcard;
    ui::Label NameCaption;     ///< "Name"
    ui::Edit Edit300;
    ui::Label IdNoCaption;     ///< "Id No"
    ui::Edit Edit301;
    ui::Label PhotoCaption;    ///< "Photo"
    ui::Edit Edit302;          ///< the photo's file, a Windows bitmap
    ui::Button Button117;      ///< "??"
    ui::CheckBox CheckBox82;   ///< "Under Supervision"
    ui::CheckBox CheckBox80;   ///< "Card Front"
    ui::CheckBox CheckBox81;   ///< "Card Back"
    ui::Button Button119;      ///< "Print"
    ui::Button Button118;      ///< "Close"

    void PrintRepCard1Click();
    void Button117Click();
    void Button118Click();
    void Button119Click();

private:
    void layOut();
    void printFront();
};

} // namespace memberdocs
