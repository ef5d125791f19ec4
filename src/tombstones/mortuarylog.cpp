#include "tombstones/mortuarylog.h"

#include "data/auditrow.h"
#include "data/data.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace tombstones {

namespace {

constexpr int MortLogWidth = 787, MortLogHeight = 495;
constexpr int MortLogRow = ui::layout::RowHeight, MortLogButton = ui::layout::ButtonHeight;
constexpr int MortLogCaptionLeft = 16, MortLogBoxLeft = 300, MortLogBoxWidth = 200, MortLogStep = 32;

/** Head office and the sites managed from it: they see the charts and may record for any site at any time. */
bool mortLogHeadOfficeClass(const QString& branch)
{
    for (const char* b : {"Head Office", "Workshop", "Branch 1", "Branch 2"})
        if (branch == QLatin1String(b))
            return true;
    return false;
}

void mortLogField(ui::Label& caption, const char* text, ui::Control& box, int row)
{
    const int top = 48 + row * MortLogStep;
    caption.setCaption(QString::fromUtf8(text));
    caption.setBounds(MortLogCaptionLeft, top + 3, MortLogBoxLeft - MortLogCaptionLeft - 8, MortLogRow - 3);
    box.setBounds(MortLogBoxLeft, top, MortLogBoxWidth, MortLogRow);
}

} // namespace

QStringList MortuaryChartSites(app::Edition edition)
{
    QStringList sites;
    if (edition != app::Edition::Rnl)
        sites << QStringLiteral("Korvash") << QStringLiteral("Dravell") << QStringLiteral("Dravell House")
              << QStringLiteral("Brimhollow") << QStringLiteral("Saltrey") << QStringLiteral("Fenrock")
              << QStringLiteral("Workshop") << QStringLiteral("Head Office") << QStringLiteral("Quist House")
              << QStringLiteral("Darro House");
    if (edition != app::Edition::Dorsql6)
        sites << QStringLiteral("Branch 1") << QStringLiteral("Branch 2");
    return sites;
}

std::optional<WaterReadings> LatestWaterReadings(data::Connection& db, const QString& site, const QDate& today)
{
    data::Query q(db, QStringLiteral("SELECT waterm, waterm2 FROM morttemp WHERE branch = :branch "
                                     "AND temptime > :since ORDER BY temptime DESC LIMIT 1"));
    q.bind("branch", site).bind("since", QDateTime(today.addDays(-7), QTime(0, 0))).open();
    if (q.eof())
        return std::nullopt;
    return WaterReadings{q.field("waterm").asString(), q.field("waterm2").asString()};
}

MortuaryLogScreen::MortuaryLogScreen(shell::TForm1& form)
    : morttemp(form, QStringLiteral("morttemp"))
    , m_form(form)
{
    MortTitle.setCaption(QStringLiteral("Mortuary Temperature"));
    MortTitle.setBold(true);
    MortTitle.setFontSize(12);
    MortTitle.setBounds(MortLogCaptionLeft, 10, 300, 24);
    DT75.setMode(ui::DateTimePicker::Mode::Date);
    Dt76.setMode(ui::DateTimePicker::Mode::Time);
    mortLogField(MortCaptions[0], "Date :", DT75, 0);
    mortLogField(MortCaptions[1], "Time :", Dt76, 1);
    mortLogField(MortCaptions[2], "Branch", ComboBox63, 2);
    mortLogField(MortCaptions[3], "Mortuary Temperature :", Edit328, 3);
    mortLogField(MortCaptions[4], "All lights on db surge protector is on :", ComboBox156, 4);
    ComboBox156.setBounds(MortLogBoxLeft, 48 + 4 * MortLogStep, 260, MortLogRow);
    mortLogField(Label2018, "You must have an ir number :", Edit561, 5);
    mortLogField(MortCaptions[5], "Water meter reading", Edit637, 6);
    const int meterTop = 48 + 6 * MortLogStep;
    Edit648.setBounds(MortLogBoxLeft + MortLogBoxWidth + 12, meterTop, MortLogBoxWidth, MortLogRow);
    for (ui::Label* l : {&Label2284, &Label2285})
        l->setFontColour(ui::colour::Red);
    Label2284.setBounds(MortLogBoxLeft, meterTop + MortLogRow + 4, MortLogBoxWidth, MortLogRow - 3);
    Label2285.setBounds(MortLogBoxLeft + MortLogBoxWidth + 12, meterTop + MortLogRow + 4, MortLogBoxWidth,
                        MortLogRow - 3);
    Label1671.setBold(true);
    Label1671.setBounds(MortLogBoxLeft, 48 + 8 * MortLogStep, 200, MortLogRow);
    Label1671.hide();

    const int buttonsTop = MortLogHeight - MortLogButton - 14;
    Button151.setCaption(QStringLiteral("Graphs"));
    Button475.setCaption(QStringLiteral("Water"));
    Button151.setBounds(MortLogCaptionLeft, buttonsTop, 100, MortLogButton);
    Button475.setBounds(MortLogCaptionLeft + 106, buttonsTop, 100, MortLogButton);

    // The chart panels lie over the entry, closed until opened.
    constexpr int ChartTop = 40, ChartWidth = MortLogWidth - 16, ChartHeight = MortLogHeight - ChartTop - 50;
    for (ui::Panel* p : {&Panel73, &Panel150}) {
        p->setBounds(8, ChartTop, ChartWidth, ChartHeight);
        p->hide();
    }
    SiteCaption.setCaption(QStringLiteral("Select Branch"));
    SiteCaption.setBounds(MortLogCaptionLeft, 15, 100, MortLogRow - 3);
    ComboBox62.setBounds(MortLogCaptionLeft + 104, 12, 200, MortLogRow);
    Button150.setCaption(QStringLiteral("Close"));
    Button150.setBounds(ChartWidth - 106, ChartHeight - MortLogButton - 10, 96, MortLogButton);
    Button150.onClick = [this] { Panel73.hide(); };
}

void MortuaryLogScreen::showLastWaterReadings()
{
    std::optional<WaterReadings> last;
    if (ComboBox63.text().size() >= 3)
        last = LatestWaterReadings(m_form.db(), ComboBox63.text(), m_form.desktop().clock().now().date());
    Label2284.setCaption(last ? last->waterm : QString());
    Label2285.setCaption(last ? last->waterm2 : QString());
}

void MortuaryLogScreen::MortuaryTemp1Click()
{
    app::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    const QDateTime now = m_form.desktop().clock().now();
    const bool rnl = m_form.edition == app::Edition::Rnl;
    const bool headOffice = login.UserBranch == QLatin1String("Head Office");
    DT75.setDateTime(now);
    Dt76.setDateTime(now);
    Label1671.hide();
    Edit328.setText(QString());
    Edit561.setText(QString());
    Button475.setEnabled(headOffice || rnl);
    Edit648.setVisible(headOffice || login.UserBranch == QLatin1String("Korvash") || rnl);
    ComboBox156.setText(QString());
    Edit637.setText(QString());
    Panel150.hide();
    Edit648.setText(QString());

    if (!mortLogHeadOfficeClass(login.UserBranch)) {
        // A branch records its own reading, now.
        ComboBox62.setText(QString());
        Button151.setEnabled(false);
        morttemp.show();
        Label2284.setCaption(QString());
        Panel73.hide();
        morttemp.bringToFront();
        DT75.setDateTime(now);
        Dt76.setDateTime(now);
        Edit328.setText(QString());
        Edit648.setText(QString());
        Edit637.setText(QString());
        ComboBox63.setText(login.UserBranch);
        ComboBox63.setEnabled(false);
        DT75.setEnabled(false);
        Dt76.setEnabled(false);
        Edit328.setFocus();
    } else {
        Button151.setEnabled(true);
        ComboBox62.setText(QString());
        morttemp.show();
        Label2284.setCaption(QString());
        Panel73.show();
        ComboBox62.setItems(MortuaryChartSites(m_form.edition));
        morttemp.bringToFront();
        Panel73.bringToFront();
        ComboBox63.setText(QString());
        ComboBox63.setEnabled(true);
        ComboBox156.setText(QString());
        Label2018.hide();
        Edit561.setText(QString());
        Edit561.hide();
        DT75.setEnabled(true);
        Dt76.setEnabled(true);
        Edit328.setFocus();
    }
    showLastWaterReadings();
    Label2018.hide();
    Edit561.hide();
    const data::AuditContext audit{login.UserName, login.mymac, QString()};
    data::WriteAuditRow(m_form.db(), audit, QStringLiteral("Mort temp entered : "));
}

} // namespace tombstones
