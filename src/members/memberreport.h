#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QStringList>

namespace print {
class Canvas;
}
namespace shell {
class TForm1;
}

namespace members {

class MemberScreen;

/** A dependant's "initials surname" with the spaces that line up the next column after it. */
QString paddedDependantName(const QString& name);
/** A dependant's ID number with the spaces that line up the next column after it. */
QString paddedIdNumber(const QString& id);

/**
 * Draws the report's lines in "Arial" 10 at x 30: the heading lines 0 to 3
 * at the receipt spacing, every later line at the report spacing, all on
 * one page.
 */
void DrawMemberReport(print::Canvas& canvas, const QStringList& lines, int spaceRec, int spaceRep);

/**
 * The member screen's "Print" (the member details report on the "Report"
 * printer) and Members > "Print Multiple" with its range panel `PrintRange`.
 */
class MemberReport
{
public:
    MemberReport(shell::TForm1& form, MemberScreen& screen);

    shell::DialogPanel PrintRange;
    ui::Label Label378{PrintRange, "Label378"};
    ui::Edit printFrom{PrintRange, "printFrom"};
    ui::Label Label379{PrintRange, "Label379"};
    ui::Edit PrintTo{PrintRange, "PrintTo"};
    ui::Button Button16{PrintRange, "Button16"};
    ui::Button Button15{PrintRange, "Button15"};
    ui::Label Label380{PrintRange, "Label380"};

    /** The lines of the current member's report, loading the tabs it needs. */
    QStringList reportLines();

    void MemPrintClick();
    void Printmultiple1Click();
    /** "&Close". */
    void Button15Click();
    /** "&Print": the range. */
    void Button16Click();

private:
    QStringList dependantLines();
    QStringList additionalPolicyLines();

    shell::TForm1& m_form;
    MemberScreen& m_screen;
};

} // namespace members
