#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

namespace shell {
class TForm1;
}
namespace data {
class Connection;
}

namespace fleet {

/** The stock codes a wash uses up: the washing liquid and the polish. */
inline constexpr char WashingLiquidCode[] = "vehw001";
inline constexpr char PolishCode[] = "vehst07";

/**
 * An amount of washing liquid or polish as typed, as it is stored and taken
 * off stock: its digits in order ("25 ml" is "25"), "0" when it has none.
 * Nothing when a decimal separator ("," or ".") stands between two digits:
 * "2,5 x" would otherwise be taken as 25. Nothing, too, for more digits
 * than a count holds. The screen then bounds each as every move of stock
 * (stock::MoveQuantity): more than stock::LargestMoveQuantity is refused by
 * value, nothing stored.
 */
std::optional<QString> WashAmount(const QString& typed);

/**
 * Whether a paraffin or silicone amount typed is stored (as typed): nothing,
 * or an amount of 0 or more, a decimal comma or point allowed, a unit after
 * it or not ("1,5", "2 l", "500ml"). A minus sign ("-1,5") or any other text
 * is refused, nothing of the wash stored.
 */
bool UsedAmountAccepted(const QString& typed);

/** The moment of a wash as its row keeps it: "yyyy/mm/dd hh:mm". */
QString WashDateText(const QDateTime& moment);

/**
 * Whether the vehicle has a wash after 00:00 and before 23:59 of the day
 * (a wash at 00:00 or at 23:59 itself is not found).
 */
bool WashedOnDay(data::Connection& db, const QString& registration, const QDate& day);

/** A wash as the screen stores it; `washam` and `polam` as WashAmount gives them. */
struct Wash
{
    QString vehreg, washdate, user, branch, reason, vehkm;
    bool polished = false;
    QString washam, polam, param, silam, intclean, vacu, preinsp, posinsp;
};

/** A branch lacks the stock row a wash takes: nothing of the wash is stored. what() says so to the operator. */
class WashStockMissing : public std::runtime_error
{
public:
    WashStockMissing(const QString& branch, const QString& code);
};

/**
 * Stores a wash in one transaction under the vehicle's lock: its `vehwash`
 * row with the server's time, the washing liquid (and, when polished, the
 * polish) taken off the first stock row of its code at the branch through
 * the one on-hand change, and the vehicle's `odometer` raised to the reading
 * (never lowered: a form left open does not move it back; a reading that is
 * no whole number leaves it). A branch without the stock row throws
 * WashStockMissing with nothing stored.
 */
void StoreWash(data::Connection& db, const Wash& wash);

/**
 * A wash without its reason: stored as StoreWash stores it only while the
 * vehicle has no wash on the day (WashedOnDay), the check and the wash row
 * decided under the vehicle's lock, so of two workstations washing one
 * vehicle at once the second is told it is the day's second wash. False,
 * with nothing stored, when the vehicle was washed that day.
 */
bool StoreFirstWashOfDay(data::Connection& db, const Wash& wash, const QDate& day);

/** A polished wash not yet confirmed: its key, vehicle, branch, operator and day ("dd/mm/yyyy"). */
struct PolishAwaiting
{
    qint64 id = 0;
    QString vehreg, branch, user, day;
};

/** Every polished wash without a confirmation, in table order. */
std::vector<PolishAwaiting> PolishesAwaiting(data::Connection& db);

/**
 * Confirms a polish: `conwho` the operator and `conwhen` the server's time,
 * by one update made only while no one has confirmed it, so of two
 * workstations confirming one wash the first one's name stands. False when
 * nothing was written.
 */
bool ConfirmPolish(data::Connection& db, qint64 id, const QString& user);

/**
 * The car wash `carwash` ("Car Wash", Funerals > "Wash Vehicle"): a wash
 * entered and stored with its stock use, a second wash of a day only with
 * a reason; and, for the workshop and head office, the panel "Confirm
 * Vehicle Polish." over it.
 */
class CarWashScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit CarWashScreen(shell::TForm1& form);

    /** A reason for a second wash of the day needs more characters than this. */
    static constexpr int ReasonLength = 5;
    /** The vehicle list is filled while it holds fewer items. */
    static constexpr int VehiclesListed = 5;

    shell::ScreenPanel carwash;
    ui::Label Heading{carwash, QString()};               ///< "Car Wash"
    ui::Label VehicleCaption{carwash, QString()};        ///< "Select vehicle to wash :"
    ui::ComboBox WashVehicle{carwash, "WashVehicle"};
    ui::Label DateCaption{carwash, QString()};           ///< "Date washed :"
    ui::DateTimePicker WashDate{carwash, "WashDate"};
    ui::DateTimePicker WashTime{carwash, "WashTime"};
    ui::Label KmCaption{carwash, QString()};             ///< "Vehicle Odometer"
    ui::Edit WashKm{carwash, "WashKm"};
    /** "Reason for second was :", hidden until a second wash of the day; red once shown. */
    ui::Label ReasonCaption{carwash, "ReasonCaption"};
    ui::Edit WashReason{carwash, "WashReason"};
    ui::Label LiquidCaption{carwash, QString()};         ///< "Amount washing liquid used"
    ui::Edit WashLiquid{carwash, "WashLiquid"};
    ui::CheckBox WashPolished{carwash, "WashPolished"};  ///< "Vehicle has been polished"
    ui::Label PolishCaption{carwash, QString()};         ///< "Amount Polish Used"
    ui::Edit WashPolish{carwash, "WashPolish"};
    ui::Label ParaffinCaption{carwash, QString()};       ///< "Amount paraffin used"
    ui::Edit WashParaffin{carwash, "WashParaffin"};
    ui::Label SiliconeCaption{carwash, QString()};       ///< "Amount silicone used"
    ui::Edit WashSilicone{carwash, "WashSilicone"};
    ui::Label InteriorCaption{carwash, QString()};       ///< "Interior cleaned"
    ui::ComboBox WashInterior{carwash, "WashInterior"};  ///< "Yes", "No", or typed
    ui::Label VacuumCaption{carwash, QString()};         ///< "Vacumed"
    ui::ComboBox WashVacuumed{carwash, "WashVacuumed"};
    ui::Label PreCaption{carwash, QString()};            ///< "Pre Inspection"
    ui::Edit WashPreInsp{carwash, "WashPreInsp"};
    ui::Label PostCaption{carwash, QString()};           ///< "Post Inspection"
    ui::Edit WashPostInsp{carwash, "WashPostInsp"};
    ui::Button Button340{carwash, "Button340"};          ///< "Update"
    ui::Button Button480{carwash, "Button480"};          ///< "Confirm"
    ui::Button Button341{carwash, "Button341"};          ///< "Close"

    /** "Confirm Vehicle Polish.": the polishes awaiting confirmation. */
    ui::Panel WashConfirm{carwash, "WashConfirm"};
    ui::Label ConfirmTitle{WashConfirm, QString()};
    /** The `tranid` hidden, "Vehicle", "Branch", "User", "Date", "Confirm" ("No" until confirmed). */
    ui::StringGrid StringGrid15{WashConfirm, "StringGrid15"};
    ui::Button Button481{WashConfirm, "Button481"};      ///< "Close"

    static const QStringList ConfirmHeadings;

    /** Funerals > "Wash Vehicle": an empty wash entry, "Confirm" only for the workshop and head office. */
    void Wash1Click();
    /** "Update": the checks, the same-day search or the reason, then the wash stored and the screen hidden. */
    void Button340Click();
    /** "Close". */
    void Button341Click();
    /** "Confirm": for the workshop and head office, the polishes awaiting confirmation. */
    void Button480Click();
    /** A cell of the confirmation list: a "No" of the "Confirm" column confirms that wash. */
    void StringGrid15SelectCell(int col, int row);
    /** "Close" of the confirmation panel. */
    void Button481Click();

private:
    /** Whether the operator's branch confirms polishes. */
    bool confirmsPolish() const;
    /** The wash as the boxes hold it, with the amounts worked out; nothing when an amount is refused. */
    std::optional<Wash> washFromBoxes();
};

} // namespace fleet
