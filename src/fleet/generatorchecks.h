#pragma once

#include "fleet/generatorpart.h"
#include "ui/controls.h"

#include <QStringList>

namespace fleet {

struct GeneratorRecord;

/**
 * "Generator Safety Checks " `Panel154`, opened by the run panel's "Safety
 * First": the procedure and the two sign-offs of the generator's run, the
 * operator's `CheckBox500` and the workshop official's `CheckBox502`. A
 * sign-off given enables the run's Update.
 */
class GeneratorSafetyPanel : private GeneratorPart
{
public:
    /** `runUpdate` is the run panel's Update, which a sign-off enables. */
    GeneratorSafetyPanel(shell::TForm1& form, ui::Control& screen, const ui::Label& generatorKey, ui::Button& runUpdate);

    ui::Panel Panel154;                                ///< "Generator Safety Checks "
    ui::Label Panel154Title{Panel154, QString()};
    ui::Memo SafetyText{Panel154, "SafetyText"};      ///< the procedure, SafetyLines
    ui::CheckBox CheckBox500{Panel154, "CheckBox500"}; ///< the operator's confirmation
    ui::Label Label2307{Panel154, "Label2307"};
    ui::CheckBox CheckBox502{Panel154, "CheckBox502"}; ///< "Explained By Workshop Official"
    ui::Label Label2359{Panel154, "Label2359"};
    ui::Button Button488{Panel154, "Button488"};      ///< "Close"

    /** The safety procedure, line by line. */
    static const QStringList SafetyLines;

    /**
     * A generator opened: for an open run its stored sign-offs, for none the
     * boxes empty (the names left from the last run are not shown: the next
     * run is confirmed anew), each enabled by the rule.
     */
    void load(const GeneratorRecord& r);
    /** A past run reviewed: its sign-offs shown, none given again. */
    void showPastRun(const QString& operatorName, const QDateTime& operatorTime, const QString& officialName,
                     const QDateTime& officialTime);

    /** "Safety First": the panel in front. */
    void Button487Click();
    /** "Close" of the safety checks. */
    void Button488Click();
    /** The operator's safety confirmation ticked. */
    void CheckBox500Click();
    /** The workshop official's confirmation ticked. */
    void CheckBox502Click();

private:
    void layOut();
    /** A tick of a generator's box: recorded when this operator may and nobody else did first, else the stored one shown. */
    void signGenerator(SafetyBox box, ui::CheckBox& check, ui::Label& line);

    ui::Button& m_runUpdate;
    /** A sign-off of the generator as the panel read it, to be given anew only while it stays so. */
    struct SeenSignOff
    {
        QString name;
        QDateTime when; ///< invalid: none stored
    };
    SeenSignOff m_seen[2];
};

/** "Generator Inspection" `Panel130`, opened by the details' "Inspect": the problems found and the fuel at the branch. */
class GeneratorInspectionPanel : private GeneratorPart
{
public:
    GeneratorInspectionPanel(shell::TForm1& form, ui::Control& screen, const ui::Label& generatorKey);

    ui::Panel Panel130;                                ///< "Generator Inspection"
    ui::Label Panel130Title{Panel130, QString()};
    ui::Label ProblemsCaption{Panel130, QString()};   ///< "Indicate generator problems :"
    ui::Memo Memo3{Panel130, "Memo3"};
    ui::Label FuelFoundCaption{Panel130, QString()};  ///< "Fuel at branch"
    ui::Edit Edit655{Panel130, "Edit655"};
    ui::Button Button322{Panel130, "Button322"};      ///< "OK"
    ui::Button Button321{Panel130, "Button321"};      ///< "Close"

    /** "Inspect": the inspection panel empty in front. */
    void Button320Click();
    /** "OK" of the inspection: more than five characters of problems stored with the time as `lastinsp`. */
    void Button322Click();
    /** "Close" of the inspection. */
    void Button321Click();

private:
    void layOut();
};

} // namespace fleet
