#pragma once
// What the panels of the generator screen share: the window, the selected
// generator's key, the clock, the operator as the sign-off rule sees them,
// and the place where every panel lies.

#include "fleet/generatorsafety.h"

#include <QDateTime>
#include <QString>

namespace shell {
class TForm1;
}
namespace ui {
class Button;
class CheckBox;
class DateTimePicker;
class Label;
class Panel;
}

namespace fleet {

/** Right 108 "Confirm gen run". */
inline constexpr int ConfirmGeneratorRunRight = 108;

/** Where the generator's panels lie: over the list, clear of the screen's Close. */
inline constexpr int GeneratorBoxLeft = 16, GeneratorBoxTop = 76, GeneratorBoxWidth = 755, GeneratorBoxHeight = 370;
/** Their Close, at the foot on the right. */
inline constexpr int GeneratorBoxCloseLeft = GeneratorBoxWidth - 90, GeneratorBoxCloseTop = GeneratorBoxHeight - 34;

/** A panel of the screen hidden at its place over the list, titled `text`. */
void PlaceGeneratorBox(ui::Panel& box, ui::Label& title, const QString& text);
/** A panel's "Close" at the foot on the right. */
void PlaceGeneratorClose(ui::Button& close);
/** A picker of the time of day. */
void TimeOfDayPicker(ui::DateTimePicker& t);
/** A box set from a stored sign-off (ticked, disabled, its line) or as not given (enabled by the rule). */
void ShowSignOff(ui::CheckBox& box, ui::Label& line, const QString& name, const QDateTime& when, bool mayTick);

/**
 * A panel of the generator screen: it acts on the generator whose key the
 * details hold (`Label1825`).
 */
class GeneratorPart
{
protected:
    GeneratorPart(shell::TForm1& form, const ui::Label& generatorKey)
        : m_form(form)
        , m_key(generatorKey)
    {
    }

    /** The selected generator's `tranid`. */
    QString generator() const;
    QDateTime now() const;
    /** An operator action: the idle counter starts again. */
    void touch();
    /** The operator at work, as the sign-off rule asks. */
    SafetySigner signer() const;
    /** Whether the operator holds right 108 "Confirm gen run". */
    bool confirmsRuns() const;

    shell::TForm1& m_form;

private:
    const ui::Label& m_key;
};

} // namespace fleet
