#include "office/instructscreen.h"

#include "data/auditrow.h"
#include "office/storeopener.h"
#include "shell/tform1.h"
#include "ui/layout.h"

namespace office {

InstructScreen::InstructScreen(shell::TForm1& form)
    : m_form(form)
    , Instruct(form, QStringLiteral("Instruct"))
    , Heading(Instruct, QString())
    , ComboBox179(Instruct, QStringLiteral("ComboBox179"))
    , Label2099(Instruct, QStringLiteral("Label2099"))
    , RichEdit20(Instruct, QStringLiteral("RichEdit20"))
    , RichEdit21(Instruct, QStringLiteral("RichEdit21"))
    , Button412(Instruct, QStringLiteral("Button412"))
    , Button414(Instruct, QStringLiteral("Button414"))
    , Button413(Instruct, QStringLiteral("Button413"))
    , Button415(Instruct, QStringLiteral("Button415"))
    , Label2101(Instruct, QStringLiteral("Label2101"))
    , Button410(Instruct, QStringLiteral("Button410"))
    , Panel96(Instruct, QStringLiteral("Panel96"))
    , IndexHeading(Panel96, QString())
    , StringGrid8(Panel96, QStringLiteral("StringGrid8"))
    , Panel113(Instruct, QStringLiteral("Panel113"))
    , SearchHeading(Panel113, QString())
    , Panel114(Instruct, QStringLiteral("Panel114"))
    , DeleteHeading(Panel114, QString())
    , DeleteQuestion(Panel114, QString())
    , Panel122(Instruct, QStringLiteral("Panel122"))
    , CreateHeading(Panel122, QString())
    , Panel37(Instruct, QStringLiteral("Panel37"))
    , LogsHeading(Panel37, QString())
    , Panel76(Panel37, QStringLiteral("Panel76"))
    , ViewLogHeading(Panel76, QString())
    , Panel90(Instruct, QStringLiteral("Panel90"))
    , AddReadHeading(Panel90, QString())
{
    Instruct.setCaptionApart(QStringLiteral("Instructions"));
    Heading.setCaption(QStringLiteral("Instructions"));
    Heading.setBold(true);
    Button412.setCaption(QStringLiteral("Edit"));
    Button414.setCaption(QStringLiteral("Delete"));
    Button413.setCaption(QStringLiteral("New"));
    Button415.setCaption(QStringLiteral("Logs"));
    Label2101.setCaption(QStringLiteral("Lines :"));
    Button410.setCaption(QStringLiteral("Close"));
    Panel96.setCaptionApart(QStringLiteral("Instructions Index"));
    IndexHeading.setCaption(QStringLiteral("Instructions Index"));
    IndexHeading.setBold(true);
    SearchHeading.setCaption(QStringLiteral("Enter text to seacrh for"));
    Panel114.setCaptionApart(QStringLiteral("Delete OP"));
    DeleteHeading.setCaption(QStringLiteral("Delete OP"));
    DeleteHeading.setBold(true);
    DeleteQuestion.setCaption(QStringLiteral("Do you really want to delete this op ?"));
    Panel122.setCaptionApart(QStringLiteral("Create New OP"));
    CreateHeading.setCaption(QStringLiteral("Create New OP"));
    CreateHeading.setBold(true);
    Panel37.setCaptionApart(QStringLiteral("OP Logs"));
    LogsHeading.setCaption(QStringLiteral("OP Logs"));
    LogsHeading.setBold(true);
    Panel76.setCaptionApart(QStringLiteral("View Log"));
    ViewLogHeading.setCaption(QStringLiteral("View Log"));
    ViewLogHeading.setBold(true);
    Panel90.setCaptionApart(QStringLiteral("Add Read OP"));
    AddReadHeading.setCaption(QStringLiteral("Add Read OP"));
    AddReadHeading.setBold(true);

    // The procedures screen's arrangement: list and description on top, the
    // document below, the buttons at the foot, the index over the document.
    using namespace ui::layout;
    Heading.setBounds(Margin, Margin, 400, RowHeight);
    ComboBox179.setBounds(Margin, 36, 300, RowHeight);
    Label2099.setBounds(316, 36, 463, RowHeight);
    RichEdit20.setBounds(Margin, 64, 771, 384);
    // Never shown; given a place of its own beside the title.
    RichEdit21.setBounds(560, Margin, 219, RowHeight);
    RichEdit21.hide();
    const int right = buttonRow({&Button412, &Button414, &Button413, &Button415}, Margin, 458);
    Label2101.setBounds(right + Gap, 460, 140, RowHeight);
    Button410.setBounds(787 - Margin - 80, 458, 80, ButtonHeight);

    Panel96.setBounds(Margin, 64, 771, 384);
    IndexHeading.setBounds(Margin, Margin, 400, RowHeight);
    StringGrid8.setBounds(Margin, 36, 755, 340);
    StringGrid8.setColCount(2);
    StringGrid8.setFixedCols(0);
    StringGrid8.setRowCount(21);
    StringGrid8.setColWidth(0, 370);
    StringGrid8.setColWidth(1, 360);
    Panel96.hide();

    Panel113.setBounds(143, 90, 500, 300);
    SearchHeading.setBounds(Margin, Margin, 300, RowHeight);
    Panel114.setBounds(243, 170, 300, 130);
    DeleteHeading.setBounds(Margin, Margin, 280, RowHeight);
    DeleteQuestion.setBounds(Margin, 44, 284, RowHeight);
    Panel122.setBounds(143, 90, 500, 280);
    CreateHeading.setBounds(Margin, Margin, 300, RowHeight);
    Panel37.setBounds(Margin, 36, 771, 414);
    LogsHeading.setBounds(Margin, Margin, 300, RowHeight);
    Panel76.setBounds(Margin, 36, 755, 370);
    ViewLogHeading.setBounds(Margin, Margin, 300, RowHeight);
    Panel90.setBounds(203, 150, 380, 160);
    AddReadHeading.setBounds(Margin, Margin, 300, RowHeight);
    for (ui::Panel* box : {&Panel113, &Panel114, &Panel122, &Panel37, &Panel76, &Panel90})
        box->hide();

    Button410.onClick = [this] { Button410Click(); };
}

void InstructScreen::ReadInstruction1Click()
{
    OpenStore(m_form, {ReadingStore::Instructions,
                       "instruct",
                       "Instruct Opened",
                       Instruct,
                       {&Panel113, &Button412, &Label2101, &Panel114, &Button415, &Panel37, &Panel76, &Button414,
                        &Panel122, &Panel90},
                       {&Button415, &Button413},
                       ComboBox179,
                       RichEdit20,
                       RichEdit21,
                       Label2099,
                       StringGrid8,
                       Panel96,
                       IndexFill::DorsqlTitlesOnly});
}

void InstructScreen::Button410Click()
{
    m_form.login.Nowlogged = 0;
    Instruct.hide();
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, QString()},
                        QStringLiteral("Instruct Closed : ") + currentName);
}

} // namespace office
