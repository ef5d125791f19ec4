#pragma once

#include <QString>

#include <optional>

namespace data {
class Connection;
}
namespace shell {
class TForm1;
}

namespace members {

class RenumberPanel;

/**
 * The number that follows an F9 counter value: "90000000" and the whole
 * number in the five characters from the seventh on, plus one ("900000005"
 * is followed by "900000006", "90000000123" by "90000000124").
 */
QString nextF9Number(const QString& counter);

/**
 * Takes the next free F9 number (without its "F") from the "Head Office"
 * `nextmember`, skipping values a member already holds, and leaves the
 * counter at the number after it. Empty, with nothing taken, once the
 * three-digit serials are used up.
 */
std::optional<QString> TakeF9Number(data::Connection& db);

/** Moves every row of the member from the old number to the new one. */
void RenumberMember(data::Connection& db, const QString& oldNumber, const QString& newNumber);

/**
 * Members > "Get F9 number" and the panel `f9nr` it opens: "Get  Now"
 * renumbers the member typed into `Edit562` (only in the database that
 * keeps the F9 series; elsewhere it takes nothing and says why), "Close"
 * hides the panel.
 */
class Renumbering
{
public:
    Renumbering(shell::TForm1& form, RenumberPanel& panel);

    void GetF9number1Click();
    /** "Get  Now". */
    void Button372Click();
    /** "Close". */
    void Button371Click();

private:
    shell::TForm1& m_form;
    RenumberPanel& m_panel;
};

} // namespace members
