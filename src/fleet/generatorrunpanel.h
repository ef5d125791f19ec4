#pragma once

#include "fleet/generatorpart.h"
#include "fleet/generatorruns.h"
#include "ui/controls.h"

#include <functional>
#include <optional>

namespace fleet {

struct GeneratorRecord;

/** The operator's and the official's sign-offs of a run, as stored on its event. */
struct RunSignOffs
{
    QString operatorName;
    QDateTime operatorTime;
    QString officialName;
    QDateTime officialTime;
};

/**
 * "Run Generator" `Panel118`: the group "Generator run time" with its
 * Update, "Ir Nr", "Safety First" (bound by the screen) and, for a past run
 * reviewed, its two sign-offs "Safety procedures explained" and "Closed by
 * sm / pa". The run it ends is the generator's `laststart` as this panel
 * last read or wrote it.
 */
class GeneratorRunPanel : private GeneratorPart
{
public:
    /** `detailsChanged` refreshes the details after a run is ended. */
    GeneratorRunPanel(shell::TForm1& form, ui::Control& screen, const ui::Label& generatorKey,
                      std::function<void()> detailsChanged);

    ui::Panel Panel118;                                ///< "Run Generator"
    ui::Label Panel118Title{Panel118, QString()};
    ui::GroupBox RunGroup{Panel118, "RunGroup"};      ///< "Generator run time"
    ui::Label StartCaption{RunGroup, QString()};      ///< "Start time"
    ui::DateTimePicker dt112{RunGroup, "dt112"};
    ui::DateTimePicker dt113{RunGroup, "dt113"};
    ui::Label EndCaption{RunGroup, QString()};        ///< "End time"
    ui::DateTimePicker dt114{RunGroup, "dt114"};
    ui::DateTimePicker dt116{RunGroup, "dt116"};
    ui::Label NotesCaption{RunGroup, QString()};      ///< "Notes"
    ui::Edit Edit507{RunGroup, "Edit507"};
    ui::Label Label2297{RunGroup, "Label2297"};       ///< "Start Auth", red while missing
    ui::Edit Edit650{RunGroup, "Edit650"};
    ui::Label EndAuthCaption{RunGroup, QString()};    ///< "End Auth"
    ui::Edit Edit652{RunGroup, "Edit652"};
    ui::Label Label1824{RunGroup, "Label1824"};       ///< the run's status, red
    ui::Button Button284{RunGroup, "Button284"};      ///< "Update"
    ui::Label IrCaption{Panel118, QString()};         ///< "Ir Nr"
    ui::Edit Edit653{Panel118, "Edit653"};
    ui::Button Button487{Panel118, "Button487"};      ///< "Safety First"
    ui::CheckBox CheckBox496{Panel118, "CheckBox496"}; ///< "Safety procedures explained"
    ui::Label Label2298{Panel118, "Label2298"};
    ui::CheckBox CheckBox497{Panel118, "CheckBox497"}; ///< "Closed by sm / pa"
    ui::Label Label2299{Panel118, "Label2299"};
    ui::Label Label2300{Panel118, "Label2300"};       ///< the reviewed event's `tranid`, hidden
    ui::Button Button286{Panel118, "Button286"};      ///< "Close"

    /**
     * A generator opened: its open run (its start, note, Update enabled) or
     * none ("Start generator ?", Update disabled until a sign-off), its IR
     * number when `withIrNr`.
     */
    void load(const GeneratorRecord& r, bool withIrNr);
    /** The refreshed row's run: its status, times and note; the run an Update ends. */
    void showRun(const GeneratorRecord& r);
    /**
     * A past event reviewed: the panel in front showing it, Update disabled,
     * its key in `Label2300` and its review boxes set; the run's own
     * sign-offs returned for the safety checks. Nothing when the event is gone.
     */
    std::optional<RunSignOffs> reviewEvent(const QString& event);

    /** "Run" of the details: the panel in front for a run; an open run keeps its start, the end is now. */
    void Button285Click();
    /**
     * "Update" of the run: without "Start Auth" its caption turns red and
     * nothing is written; an end equal to the start (to the minute) starts
     * the run; a later end ends it (EndGeneratorRun) and refreshes the
     * details; an end before the start writes nothing and says so.
     */
    void Button284Click();
    /** Leaving the start date: the end takes the start's date and time. */
    void dt112Exit();
    /** Leaving the start time: the end takes the start's time. */
    void dt113Exit();
    /** "Close" of the run panel. */
    void Button286Click();
    /** "Safety procedures explained" ticked on a past run. */
    void CheckBox496Click();
    /** "Closed by sm / pa" ticked on a past run. */
    void CheckBox497Click();

private:
    void layOut();
    /** A tick of a reviewed event's box. */
    void signEvent(SafetyBox box, ui::CheckBox& check, ui::Label& line);
    /** The run's start and end into the date and time pickers. */
    void showTimes(const QDateTime& start, const QDateTime& end);

    std::function<void()> m_detailsChanged;
    /** The selected generator's `laststart` as last read or written here: the run an Update ends. */
    QDateTime m_runShown = NoRunStart;
};

} // namespace fleet
