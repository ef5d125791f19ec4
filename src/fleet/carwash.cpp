/*
 * Records vehicle washes from one entry form and lets two branches confirm polishes. Opening the
 * form clears it; an update turns the boxes into a Wash, refusing bad amounts before any database
 * work, and then stores it through DecideUnderVehicleLock together with its stock use and odometer
 * reading. Whether the reason box is visible is the state that chooses between the first-wash
 * path, which checks the day, and the second-wash path, which asks for a reason instead. A missing
 * stock row travels as an exception out of the store and becomes a warning, with the form left
 * open. The confirmation list works separately, on rows stored as polished and not yet signed.
 */
#include "fleet/carwash.h"

#include "data/auditrow.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/vehiclerow.h"
#include "platform/clock.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "stock/stockmoves.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

#include <QRegularExpression>

namespace fleet {

namespace {

/** A vehicle needs more characters than this, an odometer reading more than OdometerLength. */
constexpr int WashVehicleLength = 3, WashOdometerLength = 1;
/** The most digits an amount may have: a count the stock figures hold. */
constexpr int WashAmountDigits = 18;
/** The column of the confirmation list that reads "No" or "Yes". */
constexpr int ConfirmColumn = 5;

// The same text fills the confirmation column and is compared when a cell is chosen, so both uses
// go through these two functions; the Interior and Vacuumed lists offer it too. Each string is
// built once, on first use.
const QString& yes() { static const QString t = QStringLiteral("Yes"); return t; }
const QString& no() { static const QString t = QStringLiteral("No"); return t; }

/** The first stock row of the code at the branch lowered by the amount; a branch without one ends the save. */
void takeWashStock(data::Connection& db, const char* code, const QString& branch, const QString& amount)
{
    const QString c = QString::fromLatin1(code);
    // Bounded as every other move of stock: a slip of the keys never becomes a figure.
    const qint64 quantity = stock::MoveQuantity(amount);
    // The amount used is passed negated, so "25" asks for a change of -25. Throwing, rather than
    // returning a flag, leaves the locked step in the callers before it can return true.
    if (!stock::ChangeOnHand(db, stock::StockRows::FirstIn(stock::StockBy::Code, c, branch), -quantity))
        throw WashStockMissing(branch, c);
}

} // namespace

// Walks the text once, collecting the digits 0 to 9 and skipping everything else, so "about 30 ml"
// gives "30" and "none" gives "0". An empty result therefore means refused, while an empty box is
// a valid zero.
std::optional<QString> WashAmount(const QString& typed)
{
    QString digits;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
            continue;
        }
        // A separator counts only with a digit directly on both sides. "25." and ",5" pass as 25
        // and 5, while "1.234" is refused, since a thousands point cannot be told from a decimal
        // one. The index tests come first so that neither neighbour is read outside the text.
        const bool separator = c == QLatin1Char(',') || c == QLatin1Char('.');
        if (separator && i > 0 && i + 1 < typed.size() && typed[i - 1].isDigit() && typed[i + 1].isDigit())
            return std::nullopt;
    }
    // Eighteen nines still fit a signed 64-bit count, whereas nineteen digits may not. Leading
    // zeros count towards the limit because they are kept.
    if (digits.size() > WashAmountDigits)
        return std::nullopt;
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

bool UsedAmountAccepted(const QString& typed)
{
    // The outer group is optional, so an empty box is accepted. Otherwise one to nine digits come
    // first, then up to three decimals, then at most one space and a unit of up to ten plain
    // letters. "12,345 ml" passes; "1,2345", ",5" and "2 l extra" do not. The anchors make the
    // whole trimmed text count, not just a part of it.
    static const QRegularExpression Amount(QStringLiteral("^([0-9]{1,9}([.,][0-9]{1,3})?( ?[A-Za-z]{1,10})?)?$"));
    return Amount.match(typed.trimmed()).hasMatch();
}

QString WashDateText(const QDateTime& moment) { return moment.toString(QStringLiteral("yyyy/MM/dd hh:mm")); }

bool WashedOnDay(data::Connection& db, const QString& registration, const QDate& day)
{
    // The moments are kept as text, with or without leading zeros: the day
    // is a range of the moments they hold, both ends left out.
    data::Query q(db, QStringLiteral(
        "SELECT 1 FROM vehwash WHERE vehreg = :reg AND STR_TO_DATE(washdate, '%Y/%m/%d %H:%i') > :after "
        "AND STR_TO_DATE(washdate, '%Y/%m/%d %H:%i') < :before LIMIT 1"));
    // Both ends are strict, so for a given day a wash at 00:01 or 23:58 is found. Text that
    // STR_TO_DATE cannot read becomes NULL, which satisfies neither comparison, so such a row does
    // not count as a wash of the day.
    q.bind("reg", registration)
        .bind("after", QDateTime(day, QTime(0, 0)))
        .bind("before", QDateTime(day, QTime(23, 59)));
    q.open();
    return !q.eof();
}

namespace {

// Writes the wash row alone; stock and odometer follow separately. Two times are kept: washdate is
// what the operator chose, nowdate the server's clock. The confirmation columns are not set here,
// and the "Y" or "N" written for polish is what PolishesAwaiting later filters on.
void insertWash(data::Connection& db, const Wash& wash)
{
    data::Query insert(db, QStringLiteral(
        "INSERT INTO vehwash (vehreg, washdate, `user`, branch, nowdate, reason, vehkm, polish, washam, polam, "
        "param, silam, intclean, vacu, preinsp, posinsp) VALUES (:vehreg, :washdate, :user, :branch, NOW(), "
        ":reason, :vehkm, :polish, :washam, :polam, :param, :silam, :intclean, :vacu, :preinsp, :posinsp)"));
    insert.bind("vehreg", wash.vehreg)
        .bind("washdate", wash.washdate)
        .bind("user", wash.user)
        .bind("branch", wash.branch)
        .bind("reason", wash.reason)
        .bind("vehkm", wash.vehkm)
        .bind("polish", wash.polished ? "Y" : "N")
        .bind("washam", wash.washam)
        .bind("polam", wash.polam)
        .bind("param", wash.param)
        .bind("silam", wash.silam)
        .bind("intclean", wash.intclean)
        .bind("vacu", wash.vacu)
        .bind("preinsp", wash.preinsp)
        .bind("posinsp", wash.posinsp);
    insert.execSql();
}

/** What a stored wash uses up, then the odometer raised to its reading (never lowered). */
void takeWashStockAndReading(data::Connection& db, const Wash& wash)
{
    takeWashStock(db, WashingLiquidCode, wash.branch, wash.washam);
    // A polish amount typed without the box ticked is still stored in the row but takes nothing
    // off stock. Paraffin and silicone are recorded as text and never reach the stock figures.
    if (wash.polished)
        takeWashStock(db, PolishCode, wash.branch, wash.polam);
    RaiseOdometer(db, wash.vehreg, wash.vehkm);
}

} // namespace

// The text goes into the exception as UTF-8 and the screen reads it back with fromStdString, so
// branch names with accents survive the trip.
WashStockMissing::WashStockMissing(const QString& branch, const QString& code)
    : std::runtime_error(QStringLiteral("%1 holds no stock item %2: the wash is not stored.").arg(branch, code).toStdString())
{
}

// Makes no check for an earlier wash that day; the screen calls it once a reason has been given.
// The callback returns true because there is nothing left to decide.
void StoreWash(data::Connection& db, const Wash& wash)
{
    DecideUnderVehicleLock(db, wash.vehreg, [&] {
        insertWash(db, wash);
        takeWashStockAndReading(db, wash);
        return true;
    });
}

// The day must be the date held in wash.washdate, since the check looks at one and the row stores
// the other. The screen takes both from the same date box.
bool StoreFirstWashOfDay(data::Connection& db, const Wash& wash, const QDate& day)
{
    // The day's check, the wash row, its stock and the odometer under the
    // vehicle's lock, in one transaction: a wash whose stock is missing leaves nothing.
    return DecideUnderVehicleLock(db, wash.vehreg, [&] {
        // The check has to run inside the lock and before the insert: outside it, two workstations
        // could both find no wash, and after it, the new row would find itself.
        if (WashedOnDay(db, wash.vehreg, day))
            return false;
        insertWash(db, wash);
        takeWashStockAndReading(db, wash);
        return true;
    });
}

std::vector<PolishAwaiting> PolishesAwaiting(data::Connection& db)
{
    data::Query q(db, QStringLiteral(
        "SELECT tranid, vehreg, branch, `user`, DATE_FORMAT(STR_TO_DATE(washdate, '%Y/%m/%d %H:%i'), '%d/%m/%Y') AS day "
        "FROM vehwash WHERE polish = 'Y' AND COALESCE(conwho, '') = '' ORDER BY tranid"));
    q.open();
    std::vector<PolishAwaiting> out;
    // The field order here must follow the member order of PolishAwaiting, because the braces fill
    // it by position; branch, user and day are all strings and would swap without a compile error.
    for (data::Query& r : q.rows())
        out.push_back({r.field("tranid").asInt64(), r.field("vehreg").asString(), r.field("branch").asString(),
                       r.field("user").asString(), r.field("day").asString()});
    return out;
}

bool ConfirmPolish(data::Connection& db, qint64 id, const QString& user)
{
    data::Query q(db, QStringLiteral(
        "UPDATE vehwash SET conwho = :user, conwhen = NOW() WHERE tranid = :id AND COALESCE(conwho, '') = ''"));
    // The count of changed rows tells the outcome: 1 when this call confirmed the wash, 0 when it
    // was already confirmed or the key matches no row.
    return q.bind("user", user).bind("id", id).execSql() > 0;
}

// The blank first heading belongs to the column holding the row's key. The order must match the
// six widths given to listGrid, the cells added in Button480Click and ConfirmColumn, which counts
// from zero.
const QStringList CarWashScreen::ConfirmHeadings = {QString(),           QStringLiteral("Vehicle"),
                                                    QStringLiteral("Branch"), QStringLiteral("User"),
                                                    QStringLiteral("Date"),   QStringLiteral("Confirm")};

CarWashScreen::CarWashScreen(shell::TForm1& form)
    : m_form(form)
    , carwash(form, QStringLiteral("carwash"))
{
    using namespace ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;
    carwash.setCaptionApart(QStringLiteral("Car Wash"));
    heading(Heading, carwash.caption(), ScreenWidth);

    const std::pair<ui::Label*, const char*> captions[] = {
        {&VehicleCaption, "Select vehicle to wash :"}, {&DateCaption, "Date washed :"},
        {&KmCaption, "Vehicle Odometer"},              {&ReasonCaption, "Reason for second was :"},
        {&LiquidCaption, "Amount washing liquid used"}, {&PolishCaption, "Amount Polish Used"},
        {&ParaffinCaption, "Amount paraffin used"},    {&SiliconeCaption, "Amount silicone used"},
        {&InteriorCaption, "Interior cleaned"},        {&VacuumCaption, "Vacumed"},
        {&PreCaption, "Pre Inspection"},               {&PostCaption, "Post Inspection"}};
    for (auto [label, caption] : captions)
        label->setCaption(QString::fromLatin1(caption));
    WashPolished.setCaption(QStringLiteral("Vehicle has been polished"));

    // The wash itself on the left, what was used and checked on the right.
    constexpr int CaptionWidth = 190, BoxWidth = 190, Left = 16, Right = 410, Top = 48;
    WashDate.setMode(ui::DateTimePicker::Mode::Date);
    WashTime.setMode(ui::DateTimePicker::Mode::Time);
    // The height where the left column ends is kept so that the buttons can be placed beneath it;
    // adding a row moves them down.
    const int leftBelow = fields({{&VehicleCaption, &WashVehicle},
                                  {&DateCaption, &WashDate},
                                  {nullptr, &WashTime},
                                  {&KmCaption, &WashKm},
                                  {&ReasonCaption, &WashReason},
                                  {&LiquidCaption, &WashLiquid},
                                  {nullptr, &WashPolished},
                                  {&PolishCaption, &WashPolish}},
                                 Left, Top, CaptionWidth, BoxWidth);
    fields({{&ParaffinCaption, &WashParaffin},
            {&SiliconeCaption, &WashSilicone},
            {&InteriorCaption, &WashInterior},
            {&VacuumCaption, &WashVacuumed},
            {&PreCaption, &WashPreInsp},
            {&PostCaption, &WashPostInsp}},
           Right, Top, CaptionWidth - 40, BoxWidth + 10);
    for (ui::ComboBox* list : {&WashInterior, &WashVacuumed})
        list->setItems({yes(), no()});
    ReasonCaption.hide();
    WashReason.hide();

    Button340.setCaption(QStringLiteral("Update"));
    Button480.setCaption(QStringLiteral("Confirm"));
    buttonRow({&Button340, &Button480}, Left + CaptionWidth + 4, leftBelow + 2 * Gap, 90);
    closeAtFoot(Button341, ScreenWidth, ScreenHeight);

    WashConfirm.setCaptionApart(QStringLiteral("Confirm Vehicle Polish."));
    WashConfirm.setBounds(60, 40, ScreenWidth - 120, 400);
    // The panel's bounds must be set before this point, as the heading, the grid and the closing
    // button all take their size from its width or height.
    heading(ConfirmTitle, WashConfirm.caption(), WashConfirm.width());
    StringGrid15.setBounds(Margin * 2, 44, WashConfirm.width() - 4 * Margin, 290);
    listGrid(StringGrid15, ConfirmHeadings, {-1, 110, 130, 150, 100, 80});
    closeAtFoot(Button481, WashConfirm.width(), WashConfirm.height());
    WashConfirm.hide();

    // The handlers capture this object's address, so the screen has to stay where it was built for
    // as long as its controls can fire.
    Button340.onClick = [this] { Button340Click(); };
    Button341.onClick = [this] { Button341Click(); };
    Button480.onClick = [this] { Button480Click(); };
    Button481.onClick = [this] { Button481Click(); };
    StringGrid15.onSelectCell = [this](int col, int row, bool&) { StringGrid15SelectCell(col, row); };
}

bool CarWashScreen::confirmsPolish() const
{
    const QString& branch = m_form.login.UserBranch;
    // An exact, case-sensitive comparison with the branch of the login; any other spelling hides
    // the button and stops its handler.
    return branch == QLatin1String("Workshop") || branch == QLatin1String("Head Office");
}

void CarWashScreen::Wash1Click()
{
    m_form.login.Nowlogged = 0;
    carwash.show();
    carwash.bringToFront();
    WashConfirm.hide();
    Button480.setVisible(confirmsPolish());
    for (ui::Edit* box : {&WashKm, &WashReason, &WashLiquid, &WashPolish, &WashParaffin, &WashSilicone, &WashPreInsp,
                          &WashPostInsp})
        box->setText(QString());
    for (ui::ComboBox* list : {&WashVehicle, &WashInterior, &WashVacuumed})
        list->setText(QString());
    WashPolished.setChecked(false);
    const QDateTime now = m_form.desktop().clock().now();
    // The moment is split over two boxes: the date box gets midnight and the time box the full
    // current moment. washFromBoxes later joins the date of one with the time of the other.
    WashDate.setDateTime(QDateTime(now.date(), QTime(0, 0)));
    WashTime.setDateTime(now);
    // Hiding the reason also puts the next update back on the first-wash path, so an entry
    // abandoned halfway through a second wash does not carry over.
    ReasonCaption.hide();
    WashReason.hide();
    // With five or more items the list from an earlier opening is kept and the query is skipped.
    if (WashVehicle.count() < VehiclesListed) {
        data::Query q(m_form.db(), QStringLiteral("SELECT RegNr FROM vehicle ORDER BY tranid"));
        q.open();
        QStringList regs;
        for (data::Query& r : q.rows())
            regs << r.field("RegNr").asString();
        WashVehicle.setItems(regs);
    }
    const shell::LoginState& login = m_form.login;
    data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, m_form.member.CurrentMem},
                        QStringLiteral("Vehicle wash clicked."));
}

std::optional<Wash> CarWashScreen::washFromBoxes()
{
    const std::optional<QString> washam = WashAmount(WashLiquid.text());
    const std::optional<QString> polam = WashAmount(WashPolish.text());
    // The polish amount is checked even when the polished box is not ticked. When both are
    // refused, the warning names the washing liquid.
    if (!washam || !polam) {
        // "2,5" would be taken as 25: the operator says it in whole units.
        m_form.desktop().warning(
            QStringLiteral("Enter the %1 used as a whole number, without a decimal comma or point.")
                .arg(!washam ? QStringLiteral("washing liquid") : QStringLiteral("polish")));
        return std::nullopt;
    }
    // Each is a move of stock, bounded as every other one, its value named before anything is written.
    for (const QString* amount : {&*washam, &*polam}) {
        try {
            // Called for its exception alone; the number is worked out again when the stock is
            // taken. Without this early call, the same exception would come from inside the store,
            // where Button340Click catches only WashStockMissing.
            stock::MoveQuantity(*amount);
        } catch (const stock::QuantityOutOfRange& beyond) {
            m_form.desktop().warning(QString::fromStdString(beyond.what()));
            return std::nullopt;
        }
    }
    // Stored as typed, so refused before anything is written when no amount used.
    for (const auto& [box, what] : {std::pair{&WashParaffin, "paraffin"}, std::pair{&WashSilicone, "silicone"}}) {
        if (!UsedAmountAccepted(box->text())) {
            m_form.desktop().warning(QStringLiteral("The %1 used, \"%2\", is not an amount of 0 or more (such as 2 or "
                                                    "1,5): the wash is not stored.")
                                         .arg(QLatin1String(what), box->text()));
            return std::nullopt;
        }
    }
    // Stored as typed and raising the vehicle's odometer: a reading that is no
    // whole number of kilometres is refused before anything is written.
    if (WashKm.text().trimmed().size() > WashOdometerLength && !TypedOdometerReading(WashKm.text())) {
        // A reading of one character or none does not get this warning; Button340Click turns it
        // away by its length without a message.
        m_form.desktop().warning(ReadingRefused(WashKm.text(), QStringLiteral("the wash is not stored")));
        return std::nullopt;
    }
    // The reason stays empty here and is filled in by Button340Click for a second wash. The
    // reading is trimmed, while the other texts are taken as they stand in their boxes.
    Wash w;
    w.vehreg = WashVehicle.text();
    w.washdate = WashDateText(QDateTime(WashDate.date(), WashTime.time()));
    w.user = m_form.login.UserName;
    w.branch = m_form.login.UserBranch;
    w.vehkm = WashKm.text().trimmed();
    w.polished = WashPolished.checked();
    w.washam = *washam;
    w.polam = *polam;
    w.param = WashParaffin.text();
    w.silam = WashSilicone.text();
    w.intclean = WashInterior.text();
    w.vacu = WashVacuumed.text();
    w.preinsp = WashPreInsp.text();
    w.posinsp = WashPostInsp.text();
    return w;
}

void CarWashScreen::Button340Click()
{
    m_form.login.Nowlogged = 0;
    // Read before the length tests, so a refused amount is explained even when no vehicle has been
    // chosen yet. A registration of three characters or fewer then ends the update silently.
    std::optional<Wash> wash = washFromBoxes();
    if (!wash || wash->vehreg.size() <= WashVehicleLength)
        return;
    if (!WashReason.visible()) {
        if (wash->vehkm.size() <= WashOdometerLength)
            return;
        // Stored only while the vehicle has no wash that day, decided under its lock.
        try {
            // False means nothing was stored: the reason box appears with the entries kept, and
            // its being visible sends the next press of Update down the other branch.
            if (!StoreFirstWashOfDay(m_form.db(), *wash, WashDate.date())) {
                ReasonCaption.setFontColour(ui::colour::Red);
                ReasonCaption.show();
                WashReason.show();
                return;
            }
        } catch (const WashStockMissing& missing) {
            return m_form.desktop().warning(QString::fromStdString(missing.what()));
        }
    } else {
        // The reason needs at least six characters and the reading at least two. The washing
        // liquid box must hold something on this path, so a wash without any is entered as "0".
        if (WashReason.text().size() <= ReasonLength || wash->vehkm.size() <= WashOdometerLength ||
            WashLiquid.text().isEmpty())
            return;
        wash->reason = WashReason.text();
        try {
            StoreWash(m_form.db(), *wash);
        } catch (const WashStockMissing& missing) {
            return m_form.desktop().warning(QString::fromStdString(missing.what()));
        }
    }
    // Reached only after a successful store. Each refusal above returns first, leaving the screen
    // open with what was typed.
    m_form.navigation->closeScreen(carwash);
}

void CarWashScreen::Button341Click() { m_form.navigation->closeScreen(carwash); }

void CarWashScreen::Button480Click()
{
    m_form.login.Nowlogged = 0;
    // The button is hidden from other branches; the list is theirs to see neither way.
    if (!confirmsPolish())
        return;
    WashConfirm.show();
    WashConfirm.bringToFront();
    GridListFill fill(StringGrid15, ConfirmHeadings);
    for (const PolishAwaiting& p : PolishesAwaiting(m_form.db()))
        fill.add(ui::gridRow(QString::number(p.id), p.vehreg, p.branch, p.user, p.day, no()));
}

void CarWashScreen::StringGrid15SelectCell(int col, int row)
{
    m_form.login.Nowlogged = 0;
    const QString key = StringGrid15.cell(0, row);
    // The cell must still read "No", which passes over the heading and rows already confirmed, and
    // the hidden first cell must hold a usable key before it is converted to a number.
    if (col != ConfirmColumn || StringGrid15.cell(col, row) != no() || !GridListKey(key))
        return;
    ConfirmPolish(m_form.db(), key.toLongLong(), m_form.login.UserName);
    // Confirmed here or a moment ago elsewhere: either way it now reads so.
    StringGrid15.setCell(col, row, yes());
}

void CarWashScreen::Button481Click()
{
    m_form.login.Nowlogged = 0;
    // Closes just the confirmation panel; the car wash entry beneath it stays open, unlike with
    // Button341Click.
    WashConfirm.hide();
}

} // namespace fleet
