#include "office/cvregisterscreen.h"

#include "app/rights.h"
#include "data/data.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

#include <functional>

namespace office {

namespace {

/** Right 116 "Register cv". */
constexpr int RegisterCvRight = 116;

/** A list refilled: the headings, row 1 emptied, two rows, then one row per record from row 1. */
void fillCvList(ui::StringGrid& grid, const QStringList& headings, data::Query& q,
                const std::function<QStringList(data::Query&)>& cells)
{
    grid.setRowCells(0, headings);
    grid.setRowCells(1, QStringList(grid.colCount()));
    grid.setRowCount(2);
    q.open();
    int row = 1;
    for (data::Query& r : q.rows()) {
        if (row >= grid.rowCount())
            grid.setRowCount(row + 1);
        grid.setRowCells(row, cells(r));
        ++row;
    }
}

} // namespace

const QStringList CvRegisterScreen::BranchHeadings = {QStringLiteral("ID"), QStringLiteral("Name"),
                                                      QStringLiteral("ID Nr"), QStringLiteral("Date Rec"),
                                                      QStringLiteral("Branch Interview")};
const QStringList CvRegisterScreen::HeadOfficeHeadings = {
    QStringLiteral("CV Id"),         QStringLiteral("Name"),     QStringLiteral("ID Nr"),  QStringLiteral("Date Rec"),
    QStringLiteral("Branch Result"), QStringLiteral("Position"), QStringLiteral("Branch"), QStringLiteral("Result")};

CvRegisterScreen::CvRegisterScreen(shell::TForm1& form)
    : m_form(form)
    , cvreg(form, QStringLiteral("cvreg"))
{
    using namespace ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;
    cvreg.setCaptionApart(QStringLiteral("CV Register"));
    heading(Heading, cvreg.caption(), ScreenWidth);
    PositionCaption.setCaption(QStringLiteral("Position"));
    PositionCaption.setBounds(16, 46, 60, RowHeight);
    ComboBox221.setBounds(80, 44, 180, RowHeight);
    StatusCaption.setCaption(QStringLiteral("Status"));
    StatusCaption.setBounds(276, 46, 50, RowHeight);
    ComboBox222.setBounds(330, 44, 150, RowHeight);
    CheckBox593.setCaption(QStringLiteral("Include declined"));
    buttonRow({&CheckBox593}, 500, 44, 140);

    // The branch's list and head office's lie in one place: an operator sees one of them.
    const struct
    {
        ui::StringGrid* grid;
        const QStringList& headings;
        std::initializer_list<int> widths;
    } lists[] = {{&sg71, BranchHeadings, {-1, 220, 130, 100, 140}},
                 {&sg72, HeadOfficeHeadings, {60, 150, 110, 80, 100, 90, 80, 80}}};
    for (const auto& l : lists) {
        l.grid->setBounds(16, 76, ScreenWidth - 32, 364);
        listGrid(*l.grid, l.headings, l.widths);
    }
    overlayBoxes({{&Panel179, "CV Search"}, {&Panel6, "New CV Received"}, {&Panel32, "Edit CV Details"}});
    closeAtFoot(CloseCvRegister, ScreenWidth, ScreenHeight);
    CloseCvRegister.onClick = [this] { m_form.navigation->closeScreen(cvreg); };
}

void CvRegisterScreen::CVRegister1Click()
{
    app::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    if (!app::SecurePosition(login.SecureString, RegisterCvRight))
        return;
    cvreg.show();
    cvreg.bringToFront();
    for (ui::Panel* box : {&Panel179, &Panel6, &Panel32})
        box->hide();
    if (login.UserBranch == QLatin1String("Head Office"))
        fillHeadOfficeList();
    else
        fillBranchList();
    m_form.desktop().processMessages();
}

void CvRegisterScreen::fillBranchList()
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{&sg72, &ComboBox221, &ComboBox222, &PositionCaption,
                                                              &StatusCaption})
        c->hide();
    sg71.show();
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, cvname, cvid, cvdate, brintday FROM cvreg "
                                              "WHERE recbranch = :branch AND (brintres IS NULL OR brintres = '') "
                                              "ORDER BY tranid"));
    q.bind("branch", m_form.login.UserBranch);
    // The key stays in the hidden first column.
    sg71.setColWidth(0, -1);
    fillCvList(sg71, BranchHeadings, q, [](data::Query& r) {
        return QStringList{r.field("tranid").asString(), r.field("cvname").asString(), r.field("cvid").asString(),
                           r.field("cvdate").asString(), r.field("brintday").asString()};
    });
}

void CvRegisterScreen::fillHeadOfficeList()
{
    sg72.show();
    for (ui::ComboBox* filter : {&ComboBox221, &ComboBox222}) {
        filter->setText(QString());
        filter->show();
    }
    PositionCaption.show();
    StatusCaption.show();
    sg71.hide();
    sg72.setColWidth(0, 60);
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, cvname, cvid, datedone, brintres, cvcat, recbranch, intres "
                                              "FROM cvreg")
                                   + (CheckBox593.checked()
                                          ? QString()
                                          : QStringLiteral(" WHERE intres IS NULL OR intres <> 'declined'"))
                                   + QStringLiteral(" ORDER BY tranid"));
    const app::FormatSettings& format = m_form.login.aformat;
    fillCvList(sg72, HeadOfficeHeadings, q, [&format](data::Query& r) {
        return QStringList{r.field("tranid").asString(),   r.field("cvname").asString(),
                           r.field("cvid").asString(),     format.dateText(r.field("datedone").asDate()),
                           r.field("brintres").asString(), r.field("cvcat").asString(),
                           r.field("recbranch").asString(), r.field("intres").asString()};
    });
}

} // namespace office
