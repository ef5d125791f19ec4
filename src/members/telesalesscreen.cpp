#include "members/telesalesscreen.h"

#include "data/query.h"
#include "members/idinuse.h"
#include "platform/paths.h"
#include "platform/soundrecorder.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/form.h"
#include "ui/layout.h"

namespace members {

namespace {

/** The colour of "Recording": red 150, green and blue 0. */
constexpr ui::Colour TelesalesRecordingRed = 0x960000;

const QString TelesalesStopOrder = QStringLiteral("Stop Order");
const QString TelesalesDebitOrder = QStringLiteral("Debit Order");

/** The captions of the five detail rows for each payment method. */
const QStringList TelesalesDebitDetails = {QStringLiteral("Bank Name"), QStringLiteral("Acc Type"),
                                       QStringLiteral("Acc Holder"), QStringLiteral("Acc Nr"),
                                       QStringLiteral("Branch Nr")};
const QStringList TelesalesStopDetails = {QStringLiteral("Employer 1"), QStringLiteral("Employer 2"),
                                      QStringLiteral("Payer Name"), QStringLiteral("Payer ID"),
                                      QStringLiteral("Salary Nr")};

/** The length of an ID number. */
constexpr int TelesalesIdLength = 13;
/** The length of a telephone number the call list is searched for. */
constexpr int TelesalesPhoneLength = 10;

void TelesalesShowCheck(ui::Label& label, const QString& text, ui::Colour colour)
{
    label.setCaption(text);
    label.setFontColour(colour);
}

} // namespace

TelesalesScreen::TelesalesScreen(shell::TForm1& form)
    : m_form(form)
    , Telesales(form, QStringLiteral("Telesales"))
    , Edit357(Telesales, QStringLiteral("Edit357"))
    , Label1586(Telesales, QStringLiteral("Label1586"))
    , Edit358(Telesales, QStringLiteral("Edit358"))
    , Edit359(Telesales, QStringLiteral("Edit359"))
    , Edit367(Telesales, QStringLiteral("Edit367"))
    , Label1592(Telesales, QStringLiteral("Label1592"))
    , CheckBox356(Telesales, QStringLiteral("CheckBox356"))
    , Edit360(Telesales, QStringLiteral("Edit360"))
    , Edit361(Telesales, QStringLiteral("Edit361"))
    , Edit362(Telesales, QStringLiteral("Edit362"))
    , Edit363(Telesales, QStringLiteral("Edit363"))
    , Edit364(Telesales, QStringLiteral("Edit364"))
    , Edit365(Telesales, QStringLiteral("Edit365"))
    , Edit366(Telesales, QStringLiteral("Edit366"))
    , ComboBox81(Telesales, QStringLiteral("ComboBox81"))
    , Button190(Telesales, QStringLiteral("Button190"))
    , Edit368(Telesales, QStringLiteral("Edit368"))
    , Edit373(Telesales, QStringLiteral("Edit373"))
    , Edit374(Telesales, QStringLiteral("Edit374"))
    , Edit389(Telesales, QStringLiteral("Edit389"))
    , Edit390(Telesales, QStringLiteral("Edit390"))
    , Edit391(Telesales, QStringLiteral("Edit391"))
    , Edit392(Telesales, QStringLiteral("Edit392"))
    , Edit393(Telesales, QStringLiteral("Edit393"))
    , Edit394(Telesales, QStringLiteral("Edit394"))
    , Edit369(Telesales, QStringLiteral("Edit369"))
    , Edit372(Telesales, QStringLiteral("Edit372"))
    , Edit375(Telesales, QStringLiteral("Edit375"))
    , Edit383(Telesales, QStringLiteral("Edit383"))
    , Edit384(Telesales, QStringLiteral("Edit384"))
    , Edit385(Telesales, QStringLiteral("Edit385"))
    , Edit386(Telesales, QStringLiteral("Edit386"))
    , Edit387(Telesales, QStringLiteral("Edit387"))
    , Edit388(Telesales, QStringLiteral("Edit388"))
    , Edit370(Telesales, QStringLiteral("Edit370"))
    , Edit371(Telesales, QStringLiteral("Edit371"))
    , Edit376(Telesales, QStringLiteral("Edit376"))
    , Edit377(Telesales, QStringLiteral("Edit377"))
    , Edit378(Telesales, QStringLiteral("Edit378"))
    , Edit379(Telesales, QStringLiteral("Edit379"))
    , Edit380(Telesales, QStringLiteral("Edit380"))
    , Edit381(Telesales, QStringLiteral("Edit381"))
    , Edit382(Telesales, QStringLiteral("Edit382"))
    , ComboBox82(Telesales, QStringLiteral("ComboBox82"))
    , ComboBox83(Telesales, QStringLiteral("ComboBox83"))
    , ComboBox84(Telesales, QStringLiteral("ComboBox84"))
    , ComboBox85(Telesales, QStringLiteral("ComboBox85"))
    , ComboBox86(Telesales, QStringLiteral("ComboBox86"))
    , ComboBox87(Telesales, QStringLiteral("ComboBox87"))
    , ComboBox88(Telesales, QStringLiteral("ComboBox88"))
    , ComboBox89(Telesales, QStringLiteral("ComboBox89"))
    , ComboBox90(Telesales, QStringLiteral("ComboBox90"))
    , GroupBox45(Telesales, QStringLiteral("GroupBox45"))
    , CheckBox357(GroupBox45, QStringLiteral("CheckBox357"))
    , CheckBox358(GroupBox45, QStringLiteral("CheckBox358"))
    , CheckBox359(GroupBox45, QStringLiteral("CheckBox359"))
    , CheckBox360(GroupBox45, QStringLiteral("CheckBox360"))
    , CheckBox361(GroupBox45, QStringLiteral("CheckBox361"))
    , CheckBox362(GroupBox45, QStringLiteral("CheckBox362"))
    , CheckBox363(GroupBox45, QStringLiteral("CheckBox363"))
    , CheckBox364(GroupBox45, QStringLiteral("CheckBox364"))
    , CheckBox365(GroupBox45, QStringLiteral("CheckBox365"))
    , CheckBox366(GroupBox45, QStringLiteral("CheckBox366"))
    , CheckBox367(GroupBox45, QStringLiteral("CheckBox367"))
    , CheckBox368(GroupBox45, QStringLiteral("CheckBox368"))
    , BitBtn26(Telesales, QStringLiteral("BitBtn26"))
    , BitBtn27(Telesales, QStringLiteral("BitBtn27"))
    , Label1606(Telesales, QStringLiteral("Label1606"))
    , Label1607(Telesales, QStringLiteral("Label1607"))
    , Button189(Telesales, QStringLiteral("Button189"))
    , Button188(Telesales, QStringLiteral("Button188"))
    , Panel91(Telesales, QStringLiteral("Panel91"))
    , Label1599(Panel91, QStringLiteral("Label1599"))
    , Label1600(Panel91, QStringLiteral("Label1600"))
    , Label1601(Panel91, QStringLiteral("Label1601"))
    , Label1602(Panel91, QStringLiteral("Label1602"))
    , Label1603(Panel91, QStringLiteral("Label1603"))
    , ComboBox91(Panel91, QStringLiteral("ComboBox91"))
    , ComboBox92(Panel91, QStringLiteral("ComboBox92"))
    , Edit395(Panel91, QStringLiteral("Edit395"))
    , Edit396(Panel91, QStringLiteral("Edit396"))
    , Edit397(Panel91, QStringLiteral("Edit397"))
    , Label1604(Panel91, QStringLiteral("Label1604"))
    , Edit398(Panel91, QStringLiteral("Edit398"))
    , Label1605(Panel91, QStringLiteral("Label1605"))
    , dt1(Panel91, QStringLiteral("dt1"))
    , Button191(Panel91, QStringLiteral("Button191"))
{
    layOut();

    Edit357.onChange = [this] { Edit357Change(); };
    Edit367.onChange = [this] { Edit367Change(); };
    Button190.onClick = [this] { Button190Click(); };
    Button191.onClick = [this] { Button191Click(); };
    for (ui::CheckBox* box : checklist())
        box->onClick = [this] { CheckBox357Exit(); };
    BitBtn26.onClick = [this] { BitBtn26Click(); };
    BitBtn27.onClick = [this] { BitBtn27Click(); };
    Button189.onClick = [this] { Button189Click(); };
    form.get<ui::MenuItem>(QStringLiteral("eleSales1")).onClick = [this] { eleSales1Click(); };
}

std::array<TelesalesScreen::DependantRow, 9> TelesalesScreen::dependants()
{
    return {{{Edit368, Edit369, Edit370, ComboBox82},
             {Edit373, Edit372, Edit371, ComboBox83},
             {Edit374, Edit375, Edit376, ComboBox84},
             {Edit389, Edit383, Edit377, ComboBox85},
             {Edit390, Edit384, Edit378, ComboBox86},
             {Edit391, Edit385, Edit379, ComboBox87},
             {Edit392, Edit386, Edit380, ComboBox88},
             {Edit393, Edit387, Edit381, ComboBox89},
             {Edit394, Edit388, Edit382, ComboBox90}}};
}

std::array<ui::CheckBox*, 12> TelesalesScreen::checklist()
{
    return {&CheckBox357, &CheckBox358, &CheckBox359, &CheckBox360, &CheckBox361, &CheckBox362,
            &CheckBox363, &CheckBox364, &CheckBox365, &CheckBox366, &CheckBox367, &CheckBox368};
}

void TelesalesScreen::layOut()
{
    namespace L = ui::layout;
    const auto caption = [this](ui::Control& parent, const char* text) -> ui::Label& {
        ui::Label& l = m_form.make<ui::Label>(parent, QString());
        l.setCaption(QString::fromUtf8(text));
        return l;
    };

    // The sheet is 787 x 495 and its caption is drawn in its middle: the
    // call on the left, the dependants above and the checklist below on the
    // right, the middle left free.
    Telesales.setCaption(QStringLiteral("Tele-Sales"));
    const int boxLeft = 112, boxWidth = 150, checkLeft = boxLeft + boxWidth + 6, checkWidth = 90;
    L::fields({{&caption(Telesales, "Number Phoned :"), &Edit357},
               {&caption(Telesales, "Surname :"), &Edit358},
               {&caption(Telesales, "First Name :"), &Edit359},
               {&caption(Telesales, "ID Nr :"), &Edit367},
               {nullptr, &CheckBox356},
               {&caption(Telesales, "Telephone Home :"), &Edit360},
               {&caption(Telesales, "Telephone Work :"), &Edit361},
               {&caption(Telesales, "Cell Phone :"), &Edit362},
               {&caption(Telesales, "Care Off :"), &Edit363},
               {&caption(Telesales, "Postal Add :"), &Edit364},
               {&caption(Telesales, "Town :"), &Edit365},
               {&caption(Telesales, "Code :"), &Edit366},
               {&caption(Telesales, "Payment Method :"), &ComboBox81}},
              L::Margin, L::Margin, boxLeft - L::Margin - 4, boxWidth);
    Label1586.setBounds(checkLeft, Edit357.top(), checkWidth, L::RowHeight);
    Label1592.setBounds(checkLeft, Edit367.top(), checkWidth, L::RowHeight);
    CheckBox356.setCaption(QStringLiteral("I want a policy"));
    ComboBox81.setItems({TelesalesDebitOrder, TelesalesStopOrder});
    Button190.setCaption(QStringLiteral("Details"));
    Button190.setBounds(checkLeft, ComboBox81.top() - 2, 75, L::ButtonHeight);

    const int recordTop = ComboBox81.top() + 40;
    BitBtn26.setCaption(QStringLiteral("Start Record"));
    BitBtn27.setCaption(QStringLiteral("Stop Record"));
    const int afterButtons = L::buttonRow({&BitBtn26, &BitBtn27}, L::Margin, recordTop, 100);
    Label1606.setBounds(afterButtons + L::Gap, recordTop + 2, 130, L::RowHeight);
    Label1606.setCaption(QStringLiteral("Not Recording !!!"));
    Label1606.setFontColour(ui::colour::Red);
    Label1607.setBounds(L::Margin, recordTop + L::ButtonHeight + L::Gap, 300, L::RowHeight);
    Label1607.hide();

    // Dependants: four columns of nine rows under their headings.
    const int columnLeft[] = {366, 470, 574, 688}, columnWidth[] = {100, 100, 110, 91};
    const char* headings[] = {"Surname :", "First Name :", "Id Nr :", "Relation :"};
    for (int c = 0; c < 4; ++c)
        caption(Telesales, headings[c]).setBounds(columnLeft[c], 6, columnWidth[c], 18);
    int rowTop = 26;
    for (const DependantRow& row : dependants()) {
        ui::Control* cells[] = {&row.surname, &row.firstName, &row.idNumber, &row.relation};
        for (int c = 0; c < 4; ++c)
            cells[c]->setBounds(columnLeft[c], rowTop, columnWidth[c], L::RowHeight);
        rowTop += 23;
    }

    GroupBox45.setCaption(QStringLiteral("Member has this info !"));
    GroupBox45.setBounds(436, 244, 343, 172);
    const char* known[] = {"Deduction From Where", "Call Centre Name", "Insurer Name", "Emp Department",
                           "Emp Nr", "Confirm ", "Surname", "Initials", "ID Nr ", "Current Date",
                           "Deduct Start Date", "Premium"};
    int i = 0;
    for (ui::CheckBox* box : checklist()) {
        box->setCaption(QString::fromLatin1(known[i]));
        box->setBounds(12 + (i / 6) * 165, 22 + (i % 6) * 24, 160, L::RowHeight);
        box->setColour(ui::colour::Red);
        ++i;
    }

    Button189.setCaption(QStringLiteral("Cancel"));
    Button188.setCaption(QStringLiteral("Save"));
    L::buttonRow({&Button189, &Button188}, 619, 462, 75);

    // "Payment Method Details": the five detail rows above its caption, the
    // day, the start date and "OK" below.
    Panel91.setCaption(QStringLiteral("Payment Method Details"));
    Panel91.setBounds(366, 20, 413, 310);
    L::fields({{&Label1599, &ComboBox91},
               {&Label1600, &ComboBox92},
               {&Label1601, &Edit395},
               {&Label1602, &Edit396},
               {&Label1603, &Edit397}},
              L::Margin, L::Margin, 100, 200);
    L::fields({{&Label1604, &Edit398}, {&Label1605, &dt1}}, L::Margin, 172, 100, 200);
    setDetailCaptions(TelesalesDebitDetails);
    Label1604.setCaption(QStringLiteral("Day to deduct"));
    Label1605.setCaption(QStringLiteral("Start Date"));
    Button191.setCaption(QStringLiteral("OK"));
    Button191.setBounds(413 - L::Margin - 75, 310 - L::Margin - L::ButtonHeight, 75, L::ButtonHeight);
    Panel91.hide();
}

void TelesalesScreen::eleSales1Click()
{
    m_form.login.Nowlogged = 0;
    Telesales.show();
    Label1606.show();
    TelesalesShowCheck(Label1606, QStringLiteral("Not Recording !!!"), ui::colour::Red);
    Label1586.setCaption(QString());
    Label1592.setCaption(QString());
    Telesales.bringToFront();
    Panel91.hide();
    CheckBox356.setChecked(false);

    // The boxes' own change events run as their texts empty.
    for (ui::Edit* e : {&Edit357, &Edit358, &Edit359, &Edit360, &Edit361, &Edit362, &Edit363, &Edit364, &Edit365,
                        &Edit366, &Edit367, &Edit395, &Edit396, &Edit397, &Edit398})
        e->setText(QString());
    for (const DependantRow& row : dependants()) {
        row.surname.setText(QString());
        row.firstName.setText(QString());
        row.idNumber.setText(QString());
        row.relation.setText(QString());
    }
    for (ui::ComboBox* c : {&ComboBox81, &ComboBox91, &ComboBox92})
        c->setText(QString());
    dt1.setDate(m_form.desktop().clock().now().date());

    for (ui::CheckBox* box : checklist())
        box->setChecked(false);
    for (ui::CheckBox* box : checklist())
        box->setColour(ui::colour::Red);
}

void TelesalesScreen::Edit357Change()
{
    m_form.login.Nowlogged = 0;
    const QString number = Edit357.text();
    if (number.size() != TelesalesPhoneLength) {
        Label1586.setCaption(QString());
        return;
    }
    data::Query q(m_form.db(), QStringLiteral("SELECT telhome, telcell, telwork, datemod FROM telesales "
                                              "WHERE telhome = :n OR telwork = :n OR telcell = :n"));
    q.bind("n", number);
    q.open();
    // The server's collation also matches other letter case and trailing
    // blanks; only the number itself counts.
    for (data::Query& row : q.rows()) {
        if (row.field("telhome").asString() == number || row.field("telwork").asString() == number
            || row.field("telcell").asString() == number) {
            TelesalesShowCheck(Label1586, row.field("datemod").asDate().toString(QStringLiteral("dd/MM/yyyy")),
                      ui::colour::Red);
            return;
        }
    }
    TelesalesShowCheck(Label1586, QStringLiteral("OK"), ui::colour::Green);
}

void TelesalesScreen::Edit367Change()
{
    m_form.login.Nowlogged = 0;
    const QString id = Edit367.text();
    if (id.size() < TelesalesIdLength) {
        TelesalesShowCheck(Label1592, QString::number(TelesalesIdLength - id.size()), ui::colour::Red);
        return;
    }
    if (id.size() > TelesalesIdLength) {
        TelesalesShowCheck(Label1592, QStringLiteral("+") + QString::number(id.size() - TelesalesIdLength), ui::colour::Red);
        return;
    }
    data::Connection& db = m_form.db();
    std::optional<QString> holder = idinuse::policyHolding(db, id, QString());
    if (!holder)
        holder = idinuse::anyDependantHolding(db, id);
    if (holder)
        TelesalesShowCheck(Label1592, *holder, ui::colour::Red);
    else
        TelesalesShowCheck(Label1592, QStringLiteral("OK"), ui::colour::Green);
}

void TelesalesScreen::Button190Click()
{
    m_form.login.Nowlogged = 0;
    const QString method = ComboBox81.text();
    const bool stopOrder = method == TelesalesStopOrder;
    if (!stopOrder && method != TelesalesDebitOrder)
        return;
    Panel91.show();
    Panel91.bringToFront();
    setDetailCaptions(stopOrder ? TelesalesStopDetails : TelesalesDebitDetails);
    Label1604.setVisible(!stopOrder);
    Edit398.setVisible(!stopOrder);
    if (!stopOrder)
        Label1604.setCaption(QStringLiteral("Day to deduct"));
    Label1605.setCaption(QStringLiteral("Start Date"));
}

void TelesalesScreen::setDetailCaptions(const QStringList& captions)
{
    ui::Label* labels[] = {&Label1599, &Label1600, &Label1601, &Label1602, &Label1603};
    for (int i = 0; i < 5; ++i)
        labels[i]->setCaption(captions[i]);
}

void TelesalesScreen::Button191Click()
{
    m_form.login.Nowlogged = 0;
    Panel91.hide();
}

void TelesalesScreen::CheckBox357Exit()
{
    m_form.login.Nowlogged = 0;
    for (ui::CheckBox* box : checklist())
        box->setColour(box->checked() ? ui::colour::Green : ui::colour::Red);
}

void TelesalesScreen::BitBtn26Click()
{
    m_form.login.Nowlogged = 0;
    // Without an input device nothing records; the sheet goes on as though
    // it did, as it always has.
    m_form.recorder().start();
    Label1607.setCaption(platform::recordingFileName(m_form.desktop().clock().now()));
    TelesalesShowCheck(Label1606, QStringLiteral("Recording"), TelesalesRecordingRed);
}

void TelesalesScreen::BitBtn27Click()
{
    m_form.login.Nowlogged = 0;
    platform::SoundRecorder& recorder = m_form.recorder();
    if (recorder.recording())
        recorder.stopAndSave(m_form.paths().toLocal(Label1607.caption()));
    TelesalesShowCheck(Label1606, QStringLiteral("Not Recording"), ui::colour::Red);
}

void TelesalesScreen::Button189Click()
{
    m_form.login.Nowlogged = 0;
    Telesales.hide(); // a recording goes on until "Stop Record"
}

} // namespace members
