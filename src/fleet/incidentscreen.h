#pragma once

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

    ui::Panel accidentrep;
    ui::Label Heading{accidentrep, QString()};        ///< "Incident Reports"
    ui::StringGrid sg47{accidentrep, "sg47"};
    ui::Button CloseIncidents{accidentrep, "CloseIncidents"}; ///< "Close"

    ui::Panel Panel139{accidentrep, "Panel139"};      ///< "New Incident Report"
    ui::Label NewTitle{Panel139, QString()};          ///< "New Incident Report"
    ui::Label DateCaption{Panel139, QString()};       ///< "Date :"
    ui::DateTimePicker dt126{Panel139, "dt126"};
    ui::DateTimePicker dt127{Panel139, "dt127"};
    ui::Label TimeCaption{Panel139, QString()};       ///< "Time :"
    ui::DateTimePicker dt128{Panel139, "dt128"};
    ui::DateTimePicker dt129{Panel139, "dt129"};
    ui::Label WhereCaption{Panel139, QString()};      ///< "Where did this happen :"
    ui::Edit Edit546{Panel139, "Edit546"};
    ui::Label WhoCaption{Panel139, QString()};        ///< "Who was present there :"
    ui::Edit Edit547{Panel139, "Edit547"};
    ui::Label DetailsCaption{Panel139, QString()};    ///< "Details :"
    ui::Memo Memo7{Panel139, "Memo7"};
    ui::Label WhyCaption{Panel139, QString()};        ///< "Why Did this incident occur :"
    ui::Edit Edit548{Panel139, "Edit548"};
    ui::Label Label1986{Panel139, "Label1986"};       ///< "Management Comments"
    ui::Memo Memo8{Panel139, "Memo8"};
    ui::Label Label1987{Panel139, "Label1987"};
    ui::Label Label1988{Panel139, "Label1988"};

    static const QStringList Headings;

    /**
     * Tasks > "Incident Report": the new-report form emptied, its dates today
     * and its times now; with right 110 "View Incidents" the list of
     * reports in its place.
     */
    void IncidentReport1Click();
};

} // namespace fleet
