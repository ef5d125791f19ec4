#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace shell {
class TForm1;
}

namespace print {
class Canvas;
class Printers;
} // namespace print

namespace tombstones {

/** What the gazebo inspection report says besides its fixed lines. */
struct GazeboReportValues
{
    QString company;    ///< the company's long name, as the member screen shows it
    QString branch;     ///< the operator's branch
    QString dateTime;   ///< today's date, a space and the current time
    QString gazeboNr;
    QStringList gazebo; ///< the damages noted on the gazebo, a line each
    QStringList poles;  ///< those of the poles, canvas, chairs and anchor pegs
    bool ready = false; ///< declared ready to be utilized by the company
    QString inspector;  ///< the operator's name
};

/** One line of the report: its line number, left edge, font size and text. */
struct GazeboReportLine
{
    int line;
    int x;
    int size;
    QString text;

    friend bool operator==(const GazeboReportLine&, const GazeboReportLine&) = default;
};

/** The report's lines in the order they print; lines not listed stay empty. */
std::vector<GazeboReportLine> GazeboReportLines(const GazeboReportValues& v);

/** Draws the report in "Arial", line n at y = n x spacing + 10. */
void DrawGazeboReport(print::Canvas& canvas, const GazeboReportValues& v, int spacing);

/** Prints the report once on the current printer ("Gazebo Inspection Report " and the gazebo number). */
void PrintGazeboReport(print::Printers& printers, const GazeboReportValues& v, int spacing);

/**
 * The gazebo inspection screen `Gazebo` (Tasks > Inspections > "Gazebo"):
 * the gazebo number, the damages of the gazebo and of its poles, canvas,
 * chairs and anchor pegs, and the declaration; "Save" writes one `gazinsp`
 * row and prints the report for signature. No right is tested and no
 * audit row written.
 */
class GazeboInspectionScreen
{
public:
    /** The report heads with the company's long name, the member screen's `Label46` that the login fills. */
    GazeboInspectionScreen(shell::TForm1& form, const ui::Label& companyLongName);

    shell::ScreenPanel Gazebo;
    ui::Label GazeboTitle{Gazebo, ""};
    ui::Label GazeboNrCaption{Gazebo, ""};
    ui::ComboBox ComboBox131{Gazebo, "ComboBox131"}; ///< "Gazebo Nr :"
    ui::Label GazeboCaptions[2]{{Gazebo, ""}, {Gazebo, ""}};
    ui::RichEdit richedit33{Gazebo, "richedit33"}; ///< damages noted on the gazebo
    ui::Label PoleCaptions[2]{{Gazebo, ""}, {Gazebo, ""}};
    ui::RichEdit richedit34{Gazebo, "richedit34"}; ///< damages of the poles, canvas, chairs and anchor pegs
    ui::CheckBox CheckBox430{Gazebo, "CheckBox430"};
    ui::Label DeclarationEnd{Gazebo, ""};
    ui::Button Button297{Gazebo, "Button297"}; ///< "Save"
    ui::Button Button296{Gazebo, "Button296"}; ///< "Close"

    /** Tasks > Inspections > "Gazebo": the screen in front, the number and both memos empty; the declaration kept. */
    void Gazebo1Click();
    /** "Save": with a gazebo number and both memos longer than 3 characters, the row and the report. */
    void Button297Click();
    /** "Close". */
    void Button296Click();

private:
    shell::TForm1& m_form;
    const ui::Label& m_companyLongName;
};

} // namespace tombstones
