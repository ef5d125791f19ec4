/*
 * Shows the traffic fines of one driver with the licence points left, and takes new fines. The
 * constructor lays out the controls and ties them to the handlers; Drivers1Click then opens the
 * screen, loads the names and blanks the entry boxes. Choosing a name runs ComboBox154Change,
 * which reads the fines from the database and counts the points down from LicencePoints.
 * Button362Click inserts a fine and runs the same listing again, so the total is always recounted
 * from stored rows. Both paths read points through FinePoints, so whatever Add accepts can be
 * counted later.
 */
#include "fleet/driverscreen.h"

#include "data/data.h"
#include "fleet/gridlist.h"
#include "platform/clock.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace fleet {

namespace {

/** The driver list is loaded while it holds fewer items. */
constexpr int DriversListed = 3;

} // namespace

std::optional<int> FinePoints(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    // toInt alone would take a leading plus, so "+3" is refused here, while " 3 " gives 3 and "-2"
    // gives -2. Empty text and numbers too large for an int fail through ok.
    if (!ok || t.startsWith(QLatin1Char('+')))
        return std::nullopt;
    return n;
}

// The order must match the cells built in ComboBox154Change and the column widths given in the
// constructor.
const QStringList DriverScreen::Headings = {QStringLiteral("Fine"),   QStringLiteral("Points"),
                                            QStringLiteral("Date"),   QStringLiteral("Expire"),
                                            QStringLiteral("User"),   QStringLiteral("Date On"),
                                            QStringLiteral("Comments")};

DriverScreen::DriverScreen(shell::TForm1& form)
    : m_form(form)
    , driverinf(form, QStringLiteral("driverinf"))
{
    using namespace ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;
    driverinf.setCaptionApart(QStringLiteral("Driver Information"));
    heading(Heading, driverinf.caption(), ScreenWidth);
    DriverCaption.setCaption(QStringLiteral("Select Driver :"));
    fields({{&DriverCaption, &ComboBox154}}, 16, 44, 110, 220);
    Label2011.setBounds(380, 44, 200, RowHeight);
    Label2011.setBold(true);
    sg200.setBounds(16, 74, ScreenWidth - 32, 220);
    listGrid(sg200, Headings, {150, 50, 80, 80, 100, 80, 190});

    FineCaption.setCaption(QStringLiteral("Add for this driver : "));
    PointsCaption.setCaption(QStringLiteral("Points Lost :"));
    LostCaption.setCaption(QStringLiteral("Date Lost :"));
    ExpireCaption.setCaption(QStringLiteral("Expire :"));
    CommentsCaption.setCaption(QStringLiteral("Comments :"));
    constexpr int AddCaptionWidth = 160;
    // Despite its name, left is a vertical position: it is passed on as the top of the Comments
    // row, so that row follows the two rows placed here.
    const int left = fields({{&FineCaption, &FineWhat}, {&PointsCaption, &FinePointsLost}}, 16, 306,
                            AddCaptionWidth, 220);
    fields({{&LostCaption, &FineDateLost}, {&ExpireCaption, &FineExpire}}, 430, 306, 90, 120);
    const int below = fields({{&CommentsCaption, &FineComments}}, 16, left, AddCaptionWidth, 524);
    Button362.setCaption(QStringLiteral("Add"));
    Button362.setBounds(16 + AddCaptionWidth + 4, below + Gap, 90, ButtonHeight);
    closeAtFoot(Button361, ScreenWidth, ScreenHeight);

    // The handlers capture this, so the screen must stay at one address for as long as its
    // controls can fire.
    ComboBox154.onChange = [this] { ComboBox154Change(); };
    Button362.onClick = [this] { Button362Click(); };
    Button361.onClick = [this] { Button361Click(); };
}

void DriverScreen::Drivers1Click()
{
    m_form.login.Nowlogged = 0;
    driverinf.show();
    driverinf.bringToFront();
    // Once three or more names are held, reopening the screen keeps them without a query; a
    // shorter list is read again at each opening.
    if (ComboBox154.count() < DriversListed) {
        data::Query q(m_form.db(), QStringLiteral(
            "SELECT `Name` FROM users WHERE driver = 'Y' AND LidNo LIKE '1%' ORDER BY tranid"));
        q.open();
        QStringList names;
        for (data::Query& r : q.rows())
            names << r.field("Name").asString();
        ComboBox154.setItems(names);
    }
    Label2011.setCaption(QString());
    ComboBox154.setText(QString());
    emptyFineBoxes();
}

void DriverScreen::emptyFineBoxes()
{
    FineWhat.setText(QString());
    FinePointsLost.setText(QString());
    FineComments.setText(QString());
    // The clock is read once, so both dates agree even when midnight passes in between.
    const QDate today = m_form.desktop().clock().now().date();
    FineDateLost.setDate(today);
    FineExpire.setDate(today);
}

void DriverScreen::ComboBox154Change()
{
    m_form.login.Nowlogged = 0;
    GridListFill fill(sg200, Headings);
    // Emptied first, so that a listing ended by a stored point that is no
    // number shows no other driver's points.
    Label2011.setCaption(QString());
    if (ComboBox154.itemIndex() < 0)
        return;
    const shell::FormatSettings& format = m_form.login.aformat;
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT whatfine, whatpoint, datelost, dateexp, `user`, datedone, comments FROM fines "
        "WHERE driver = :driver ORDER BY tranid"));
    q.bind("driver", ComboBox154.text());
    q.open();
    // Every listed fine counts, whatever its expiry date, and nothing stops the total at zero:
    // fines of 3 and 2 leave 15 - 3 - 2 = 10, fines of 8 and 9 leave -2.
    int left = LicencePoints;
    for (data::Query& r : q.rows()) {
        const QString points = r.field("whatpoint").asString();
        // Added before its points are checked, so the fine that ends the listing is the last row
        // added.
        fill.add(ui::gridRow(r.field("whatfine").asString(), points, GridListDate(r.field("datelost")),
                             GridListDate(r.field("dateexp")), r.field("user").asString(),
                             r.field("datedone").isNull() ? QString() : format.dateText(r.field("datedone")),
                             r.field("comments").asString()));
        const std::optional<int> n = FinePoints(points);
        if (!n)
            throw data::DatabaseError(QStringLiteral("A fine of %1 holds the points \"%2\", which is not a whole "
                                                     "number; the points left cannot be counted.")
                                          .arg(ComboBox154.text(), points));
        left -= *n;
    }
    Label2011.setCaption(QStringLiteral("Points left : ") + QString::number(left));
}

void DriverScreen::Button362Click()
{
    m_form.login.Nowlogged = 0;
    const QString driver = ComboBox154.text();
    // Points that are no whole number would end every later listing of the
    // driver: such an entry is refused as silently as an empty one.
    if (FineWhat.text().isEmpty() || driver.isEmpty() || !FinePoints(FinePointsLost.text()))
        return;
    data::Query q(m_form.db(), QStringLiteral(
        "INSERT INTO fines (driver, whatfine, whatpoint, datelost, dateexp, `user`, datedone, comments) "
        "VALUES (:driver, :fine, :points, :lost, :expire, :user, NOW(), :comments)"));
    q.bind("driver", driver)
        .bind("fine", FineWhat.text())
        .bind("points", FinePointsLost.text())
        .bind("lost", FineDateLost.date())
        .bind("expire", FineExpire.date())
        .bind("user", m_form.login.UserName)
        .bind("comments", FineComments.text());
    q.execSql();
    // Emptied before the listing, which can throw on an older row: the fine is already stored, and
    // boxes still filled would invite adding it twice.
    emptyFineBoxes();
    ComboBox154Change();
}

void DriverScreen::Button361Click() { m_form.navigation->closeScreen(driverinf); }

} // namespace fleet
