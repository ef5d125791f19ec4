#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <optional>

namespace shell {
class TForm1;
}

namespace fleet {

/** Every driver starts from this many licence points. */
inline constexpr int LicencePoints = 15;

/** Licence points as typed or stored: a whole number, blanks around it allowed; anything else nullopt. */
std::optional<int> FinePoints(const QString& text);

/**
 * The driver register `driverinf` ("Driver Information", Funerals >
 * "Drivers"): a driver's traffic fines (`fines`) with the licence points
 * left, and a new fine for the driver chosen or typed.
 */
class DriverScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit DriverScreen(shell::TForm1& form);

    shell::ScreenPanel driverinf;
    ui::Label Heading{driverinf, QString()};          ///< "Driver Information"
    ui::Label DriverCaption{driverinf, QString()};    ///< "Select Driver :"
    ui::ComboBox ComboBox154{driverinf, "ComboBox154"};
    /** "Points left : " and the points. */
    ui::Label Label2011{driverinf, "Label2011"};
    /** "Fine", "Points", "Date", "Expire", "User", "Date On", "Comments". */
    ui::StringGrid sg200{driverinf, "sg200"};
    ui::Label FineCaption{driverinf, QString()};      ///< "Add for this driver : "
    ui::Edit FineWhat{driverinf, "FineWhat"};
    ui::Label PointsCaption{driverinf, QString()};    ///< "Points Lost :"
    ui::Edit FinePointsLost{driverinf, "FinePointsLost"};
    ui::Label LostCaption{driverinf, QString()};      ///< "Date Lost :"
    ui::DateTimePicker FineDateLost{driverinf, "FineDateLost"};
    ui::Label ExpireCaption{driverinf, QString()};    ///< "Expire :"
    ui::DateTimePicker FineExpire{driverinf, "FineExpire"};
    ui::Label CommentsCaption{driverinf, QString()};  ///< "Comments :"
    ui::Edit FineComments{driverinf, "FineComments"};
    ui::Button Button362{driverinf, "Button362"};     ///< "Add"
    ui::Button Button361{driverinf, "Button361"};     ///< "Close"

    static const QStringList Headings;

    /** Funerals > "Drivers": the register in front, the drivers listed while fewer than three, every box emptied and both dates today. */
    void Drivers1Click();
    /** A driver chosen: the driver's fines and the points left; the points emptied when no driver is chosen from the list. */
    void ComboBox154Change();
    /** "Add": a fine for the driver, the points a whole number; then the driver's fines again. */
    void Button362Click();
    /** "Close". */
    void Button361Click();

private:
    /** The add boxes emptied and both dates today. */
    void emptyFineBoxes();
};

} // namespace fleet
