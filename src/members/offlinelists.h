#pragma once

#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace members {

/**
 * Members > "Print Offline Lists" (right 103): the paper lists of the
 * branches, written into the reports folder. One file per town branch of
 * the cash-paying policies in force and one per pensioner branch of all
 * its policies in force, each line marked for unreceived post, alerts and
 * failed pension deductions. Made by the main window after the menu.
 */
class OfflineLists
{
public:
    explicit OfflineLists(shell::TForm1& form);

    /** How many policies the run has walked, on the wait notice while it runs. */
    ui::Label Progress;

    /** Writes the eight lists (and the empty "all_Offline.csv"), pacing itself to spare the server. */
    void PrintOfflineLists1Click();

private:
    shell::TForm1& m_form;
};

} // namespace members
