#include "fleet/incidentscreen.h"

#include "app/rights.h"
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

/** Right 110 "View Incidents". */
constexpr int ViewIncidentsRight = 110;

} // namespace

const QStringList IncidentScreen::Headings = {QStringLiteral("User"), QStringLiteral("Branch"),
                                              QStringLiteral("Start Date"), QStringLiteral("Report date"), QString()};

IncidentScreen::IncidentScreen(shell::TForm1& form)
    : m_form(form)
    , accidentrep(form, QStringLiteral("accidentrep"))
{
    using namespace ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;
    accidentrep.setCaptionApart(QStringLiteral("Incident Reports"));
    heading(Heading, accidentrep.caption(), ScreenWidth);
    sg47.setBounds(16, 44, ScreenWidth - 32, 396);
    listGrid(sg47, Headings, {160, 130, 150, 150, 60});

    // The new report lies over the list, the screen's Close below both.
    Panel139.setCaptionApart(QStringLiteral("New Incident Report"));
    Panel139.setBounds(16, 44, ScreenWidth - 32, 396);
    Panel139.hide();
    NewTitle.setCaption(Panel139.caption());
    NewTitle.setBold(true);
    NewTitle.setBounds(Margin, Margin, 300, RowHeight);
    constexpr int CaptionWidth = 200, Left = Margin, BoxLeft = Left + CaptionWidth + 4;
    DateCaption.setCaption(QStringLiteral("Date :"));
    DateCaption.setBounds(Left, 38, CaptionWidth, RowHeight);
    dt126.setBounds(BoxLeft, 36, 120, RowHeight);
    dt127.setBounds(BoxLeft + 130, 36, 120, RowHeight);
    TimeCaption.setCaption(QStringLiteral("Time :"));
    TimeCaption.setBounds(Left, 64, CaptionWidth, RowHeight);
    for (ui::DateTimePicker* t : {&dt128, &dt129})
        t->setMode(ui::DateTimePicker::Mode::Time);
    dt128.setBounds(BoxLeft, 62, 120, RowHeight);
    dt129.setBounds(BoxLeft + 130, 62, 120, RowHeight);
    WhereCaption.setCaption(QStringLiteral("Where did this happen :"));
    WhoCaption.setCaption(QStringLiteral("Who was present there :"));
    const int below = fields({{&WhereCaption, &Edit546}, {&WhoCaption, &Edit547}}, Left, 90, CaptionWidth, 500);
    DetailsCaption.setCaption(QStringLiteral("Details :"));
    DetailsCaption.setBounds(Left, below + 2, CaptionWidth, RowHeight);
    Memo7.setBounds(BoxLeft, below, 500, 90);
    WhyCaption.setCaption(QStringLiteral("Why Did this incident occur :"));
    fields({{&WhyCaption, &Edit548}}, Left, below + 98, CaptionWidth, 500);
    Label1986.setCaption(QStringLiteral("Management Comments"));
    Label1986.setBounds(Left, below + 130, CaptionWidth, RowHeight);
    Memo8.setBounds(BoxLeft, below + 130, 500, 70);
    Label1987.setBounds(Left, below + 156, 150, RowHeight);
    Label1988.setBounds(Left, below + 182, 150, RowHeight);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1986, &Memo8, &Label1987, &Label1988})
        c->hide();

    closeAtFoot(CloseIncidents, ScreenWidth, ScreenHeight);
    CloseIncidents.onClick = [this] { m_form.navigation->closeScreen(accidentrep); };
}

void IncidentScreen::IncidentReport1Click()
{
    app::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    accidentrep.show();
    accidentrep.bringToFront();
    Panel139.show();
    Panel139.bringToFront();
    for (ui::Edit* e : {&Edit546, &Edit547, &Edit548})
        e->setText(QString());
    Memo7.clear();
    const QDateTime now = m_form.desktop().clock().now();
    for (ui::DateTimePicker* d : {&dt126, &dt127})
        d->setDate(now.date());
    for (ui::DateTimePicker* t : {&dt128, &dt129})
        t->setTime(now.time());
    Label1988.setCaption(QString());
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1986, &Memo8, &Label1987})
        c->hide();

    if (app::SecurePosition(login.SecureString, ViewIncidentsRight)) {
        Panel139.hide();
        // Row 1 emptied too, so that an empty register shows no report of the last opening.
        GridListFill fill(sg47, Headings);
        data::Query q(m_form.db(), QStringLiteral("SELECT tranid, `user`, branch, whenst, repdate FROM incident"));
        q.open();
        for (data::Query& r : q.rows())
            fill.add({r.field("user").asString(), r.field("branch").asString(),
                      login.aformat.dateTimeText(r.field("whenst").asDateTime()),
                      login.aformat.dateTimeText(r.field("repdate").asDateTime()), r.field("tranid").asString()});
    }
    m_form.desktop().processMessages();
}

} // namespace fleet
