#include "office/opscreen.h"

#include "data/auditrow.h"
#include "office/storeopener.h"
#include "shell/tform1.h"
#include "ui/layout.h"

namespace office {

OpScreen::OpScreen(shell::TForm1& form)
    : m_form(form)
    , opPanel(form, QStringLiteral("opPanel"))
    , Heading(opPanel, QString())
    , ComboBox48(opPanel, QStringLiteral("ComboBox48"))
    , Label1260(opPanel, QStringLiteral("Label1260"))
    , RichEdit9(opPanel, QStringLiteral("RichEdit9"))
    , RichEdit10(opPanel, QStringLiteral("RichEdit10"))
    , Editop(opPanel, QStringLiteral("Editop"))
    , delops(opPanel, QStringLiteral("delops"))
    , Newop(opPanel, QStringLiteral("Newop"))
    , OpLogs(opPanel, QStringLiteral("OpLogs"))
    , Button476(opPanel, QStringLiteral("Button476"))
    , Button465(opPanel, QStringLiteral("Button465"))
    , Label1262(opPanel, QStringLiteral("Label1262"))
    , CloseOP(opPanel, QStringLiteral("CloseOP"))
    , Panel75(opPanel, QStringLiteral("Panel75"))
    , IndexHeading(Panel75, QString())
    , sg88(Panel75, QStringLiteral("sg88"))
    , Panel131(opPanel, QStringLiteral("Panel131"))
    , SearchHeading(Panel131, QString())
    , Panel149(opPanel, QStringLiteral("Panel149"))
    , ChapterHeading(Panel149, QString())
    , ChapterPrompt(Panel149, QString())
    , Panel151(opPanel, QStringLiteral("Panel151"))
    , FormsHeading(Panel151, QString())
    , Panel46(opPanel, QStringLiteral("Panel46"))
    , DeleteHeading(Panel46, QString())
    , DeleteQuestion(Panel46, QString())
    , Panel45(opPanel, QStringLiteral("Panel45"))
    , CreateHeading(Panel45, QString())
    , Panel49(opPanel, QStringLiteral("Panel49"))
    , LogsHeading(Panel49, QString())
    , Panel50(Panel49, QStringLiteral("Panel50"))
    , Panel51(opPanel, QStringLiteral("Panel51"))
    , AddReadHeading(Panel51, QString())
{
    opPanel.setCaptionApart(QStringLiteral("Operating Procedures"));
    Heading.setCaption(QStringLiteral("Operating Procedures"));
    Heading.setBold(true);
    Editop.setCaption(QStringLiteral("Edit"));
    delops.setCaption(QStringLiteral("Delete"));
    Newop.setCaption(QStringLiteral("New"));
    OpLogs.setCaption(QStringLiteral("Logs"));
    Button476.setCaption(QStringLiteral("Images"));
    Button465.setCaption(QStringLiteral("Edit Index"));
    Label1262.setCaption(QStringLiteral("Lines :"));
    CloseOP.setCaption(QStringLiteral("Close"));
    Panel75.setCaptionApart(QStringLiteral("Operating Procedures Index"));
    IndexHeading.setCaption(QStringLiteral("Operating Procedures Index"));
    IndexHeading.setBold(true);
    SearchHeading.setCaption(QStringLiteral("Search"));
    SearchHeading.setBold(true);
    Panel149.setCaptionApart(QStringLiteral("Edit OP Index"));
    ChapterHeading.setCaption(QStringLiteral("Edit OP Index"));
    ChapterHeading.setBold(true);
    ChapterPrompt.setCaption(QStringLiteral("Select OP :"));
    Panel151.setCaptionApart(QStringLiteral("Upload images"));
    FormsHeading.setCaption(QStringLiteral("Upload images"));
    FormsHeading.setBold(true);
    Panel46.setCaptionApart(QStringLiteral("Delete OP"));
    DeleteHeading.setCaption(QStringLiteral("Delete OP"));
    DeleteHeading.setBold(true);
    DeleteQuestion.setCaption(QStringLiteral("Do you really want to delete this op ?"));
    Panel45.setCaptionApart(QStringLiteral("Create New OP"));
    CreateHeading.setCaption(QStringLiteral("Create New OP"));
    CreateHeading.setBold(true);
    Panel49.setCaptionApart(QStringLiteral("OP Logs"));
    LogsHeading.setCaption(QStringLiteral("OP Logs"));
    LogsHeading.setBold(true);
    Panel50.setCaptionDrawn(false);
    Panel51.setCaptionApart(QStringLiteral("Add Read OP"));
    AddReadHeading.setCaption(QStringLiteral("Add Read OP"));
    AddReadHeading.setBold(true);

    // The 787 x 495 screen: the list and the description on top, the
    // document below, the buttons at the foot; the index over the document.
    using namespace ui::layout;
    Heading.setBounds(Margin, Margin, 400, RowHeight);
    ComboBox48.setBounds(Margin, 36, 300, RowHeight);
    Label1260.setBounds(316, 36, 463, RowHeight);
    RichEdit9.setBounds(Margin, 64, 771, 384);
    // Never shown; given a place of its own beside the title.
    RichEdit10.setBounds(560, Margin, 219, RowHeight);
    RichEdit10.hide();
    const int right = buttonRow({&Editop, &delops, &Newop, &OpLogs, &Button476, &Button465}, Margin, 458);
    Label1262.setBounds(right + Gap, 460, 140, RowHeight);
    CloseOP.setBounds(787 - Margin - 80, 458, 80, ButtonHeight);

    Panel75.setBounds(Margin, 64, 771, 384);
    IndexHeading.setBounds(Margin, Margin, 400, RowHeight);
    sg88.setBounds(Margin, 36, 755, 340);
    sg88.setColCount(3);
    sg88.setFixedCols(0);
    sg88.setRowCount(21);
    sg88.setColWidth(0, 300);
    sg88.setColWidth(1, 330);
    sg88.setColWidth(2, 100);
    Panel75.hide();

    Panel131.setBounds(143, 90, 500, 300);
    SearchHeading.setBounds(Margin, Margin, 300, RowHeight);
    Panel149.setBounds(203, 120, 380, 200);
    ChapterHeading.setBounds(Margin, Margin, 300, RowHeight);
    ChapterPrompt.setBounds(Margin, 40, 300, RowHeight);
    Panel151.setBounds(203, 120, 380, 200);
    FormsHeading.setBounds(Margin, Margin, 300, RowHeight);
    Panel46.setBounds(243, 170, 300, 130);
    DeleteHeading.setBounds(Margin, Margin, 280, RowHeight);
    DeleteQuestion.setBounds(Margin, 44, 284, RowHeight);
    Panel45.setBounds(143, 90, 500, 280);
    CreateHeading.setBounds(Margin, Margin, 300, RowHeight);
    Panel49.setBounds(Margin, 36, 771, 414);
    LogsHeading.setBounds(Margin, Margin, 300, RowHeight);
    Panel50.setBounds(Margin, 36, 755, 370);
    Panel51.setBounds(203, 150, 380, 160);
    AddReadHeading.setBounds(Margin, Margin, 300, RowHeight);
    for (ui::Panel* box : {&Panel131, &Panel149, &Panel151, &Panel46, &Panel45, &Panel49, &Panel50, &Panel51})
        box->hide();

    CloseOP.onClick = [this] { CloseOPClick(); };
}

void OpScreen::ReadOP1Click()
{
    OpenStore(m_form, {ReadingStore::Procedures,
                       "ops",
                       "OP Opened",
                       opPanel,
                       {&Panel131, &Panel149, &Panel151, &Editop, &Label1262, &Panel46, &OpLogs, &Panel49, &Panel50,
                        &delops, &Panel45, &Panel51},
                       {&OpLogs, &Newop, &Button476, &Button465},
                       ComboBox48,
                       RichEdit9,
                       RichEdit10,
                       Label1260,
                       sg88,
                       Panel75,
                       IndexFill::Chapters});
}

void OpScreen::CloseOPClick()
{
    m_form.login.Nowlogged = 0;
    opPanel.hide();
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, QString()},
                        QStringLiteral("OP Closed : ") + currentName);
}

} // namespace office
