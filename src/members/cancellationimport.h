#pragma once

#include "ui/controls.h"

#include <memory>
#include <vector>

namespace shell {
class TForm1;
}

namespace members {

class MemberScreen;

/**
 * The cancellation-file panel `Panel203` on the member screen (Import >
 * "Cancel File", right 148): the operator picks a text file of policies to
 * cancel or mark deceased and presses "Start"; each line sets the policy's
 * status, cancellation code and date, marks its active dependants the same
 * way, records the status movement and gets a line in the result file
 * "c:\reports\can-imp-h_m_s.csv". One run per start of the program: "Start"
 * stays disabled after it. Made by the main window after the menu.
 */
class CancellationImport
{
public:
    CancellationImport(shell::TForm1& form, MemberScreen& screen);
    ~CancellationImport();

    // "Import cancellation file", "File name", the hint line
    ui::Label Heading;
    ui::Label FileNameLabel;
    ui::Edit Edit824;
    // "?"
    ui::Button Button688;
    ui::Label Hint;
    // "Start"
    ui::Button Button686;
    // what the run is doing
    ui::Label Label2980;
    // "Close"
    ui::Button Button687;

    /** Import > "Cancel File": the member screen in front with the panel on it, the file box empty. */
    void CancelFile1Click();
    /** "?": the open-file chooser in "c:\"; the file chosen goes into the box. */
    void Button688Click();
    /** "Start": applies every line of the file named in the box and writes the result file. */
    void Button686Click();
    /** "Close": hides the panel. */
    void Button687Click();

    /** The result file's name for a run started at this time: "can-imp-" + h_m_s + ".csv", no leading zeros. */
    static QString ResultName(const QTime& start);

private:
    bool allowed();
    /** Applies one line of the file; returns its result line. */
    QString applyLine(const QString& line);

    shell::TForm1& m_form;
    MemberScreen& m_screen;
    ui::Panel& m_panel;
};

} // namespace members
