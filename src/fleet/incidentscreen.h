#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace fleet {

/**
 * The incident reports screen `accidentrep` (Tasks > "Incident Report"):
 * the new-report box `Panel139` over the list of reports `sg47`, whose
 * fifth column, without a heading, holds each report's key.
 */
class IncidentScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit IncidentScreen(shell::TForm1& form);

    shell::ScreenPanel accidentrep;
    ui::Label Heading{accidentrep, QString()};        ///< "Incident Reports"
    ui::StringGrid sg47{accidentrep, "sg47"};
    ui::Button Button352{accidentrep, "Button352"};   ///< "New"
    ui::Button Button351{accidentrep, "Button351"};   ///< "Close"

    ui::Panel Panel139{accidentrep, "Panel139"};      ///< "New Incident Report"
    ui::Label NewTitle{Panel139, QString()};          ///< "New Incident Report"
    ui::Label Label1987{Panel139, "Label1987"};       ///< "Reported By : " ...
    ui::Label WhereCaption{Panel139, QString()};      ///< "Where did this happen :"
    ui::Edit Edit546{Panel139, "Edit546"};
    ui::Label WhoCaption{Panel139, QString()};        ///< "Who was present there :"
    ui::Edit Edit547{Panel139, "Edit547"};
    ui::Label DetailsCaption{Panel139, QString()};    ///< "Explain in detail what happened :"
    ui::Memo Memo7{Panel139, "Memo7"};
    ui::Label WhyCaption{Panel139, QString()};        ///< "Why Did this incident occur :"
    ui::Edit Edit548{Panel139, "Edit548"};
    ui::Label StartCaption{Panel139, QString()};      ///< "Start Time :"
    ui::DateTimePicker dt126{Panel139, "dt126"};
    ui::DateTimePicker dt128{Panel139, "dt128"};
    ui::Label EndCaption{Panel139, QString()};        ///< "End Time :"
    ui::DateTimePicker dt127{Panel139, "dt127"};
    ui::DateTimePicker dt129{Panel139, "dt129"};
    ui::Label Label1986{Panel139, "Label1986"};       ///< "Management Comments"
    ui::Memo Memo8{Panel139, "Memo8"};
    /** The opened report's `tranid`, empty for a new report; never shown. */
    ui::Label Label1988{Panel139, "Label1988"};
    ui::Button Button349{Panel139, "Button349"};      ///< "Save"
    ui::Button Button350{Panel139, "Button350"};      ///< "Cancel"

    static const QStringList Headings;

    /**
     * Tasks > "Incident Report": the new-report form emptied, its dates today
     * and its times now; with right 110 "View Incidents" the list of
     * reports in its place.
     */
    void IncidentReport1Click();
    /** "New": an empty report in front, its dates today and its times now. */
    void Button352Click();
    /**
     * "Save": an opened report stores only its management comment; a new
     * one, each of its four texts longer than five characters, is stored
     * with the operator's name and branch and the server's time. The form is
     * then hidden, the screen too for an operator without right 110.
     */
    void Button349Click();
    /** "Cancel": the form hidden, the screen too for an operator without right 110. */
    void Button350Click();
    /** "Close": the screen hidden. */
    void Button351Click();
    /**
     * A report of the list chosen: the key of the row's fifth column opened
     * into the form with its reporter line and management comment; an
     * empty or unknown key opens nothing.
     */
    void sg47SelectCell(int col, int row);

private:
    /** The form in front, empty, the comment and the reporter line hidden. */
    void emptyReport();
    /** The form hidden; an operator who cannot see the list leaves the screen too. */
    void leaveReport();
};

} // namespace fleet
