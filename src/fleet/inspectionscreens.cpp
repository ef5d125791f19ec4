/*
 * Builds the branch and lowering machine inspection screens and brings them to the front. Each
 * constructor sets captions and bounds in code and ties the buttons to their handlers; the opening
 * methods set Nowlogged to 0 before they show the panel. The lowering screen also empties its
 * boxes at each opening and fills its machine list from the table `lowerdev`.
 */
#include "fleet/inspectionscreens.h"

#include "data/data.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace fleet {

namespace {

// The bottom buttons are placed from these: the rightmost starts at 787 - 116 = 671 and, being 100
// wide, leaves 16 to the screen's right edge.
constexpr int InspScreenWidth = 787, InspScreenHeight = 495;
constexpr int InspRow = ui::layout::RowHeight, InspButton = ui::layout::ButtonHeight;

void inspectionTitle(ui::Label& title, const char* text)
{
    title.setCaption(QString::fromUtf8(text));
    title.setBold(true);
    title.setFontSize(12);
    title.setBounds(16, 10, 360, 24);
}

} // namespace

BranchInspectionScreen::BranchInspectionScreen(shell::TForm1& form)
    : branchinsp(form, QStringLiteral("branchinsp"))
    , m_form(form)
{
    branchinsp.setCaptionApart(QStringLiteral("Branch Inspection"));
    inspectionTitle(BranchInspTitle, "Branch Inspection");
    CanBrInsp.setCaption(QStringLiteral("Close"));
    CanBrInsp.setBounds(InspScreenWidth - 116, InspScreenHeight - InspButton - 14, 100, InspButton);
    // The handler keeps `this`, so the screen object must stay in place as long as its button can
    // be clicked.
    CanBrInsp.onClick = [this] { branchinsp.hide(); };
}

void BranchInspectionScreen::BranchInspection1Click()
{
    m_form.login.Nowlogged = 0;
    branchinsp.show();
    branchinsp.bringToFront();
    m_form.desktop().processMessages();
}

LoweringInspectionScreen::LoweringInspectionScreen(shell::TForm1& form, const ui::Label& companyLongName)
    : lowerinsp(form, QStringLiteral("lowerinsp"))
    , m_form(form)
    , m_companyLongName(companyLongName)
{
    lowerinsp.setCaptionApart(QStringLiteral("Lowering Machine Inspection"));
    inspectionTitle(LowerInspTitle, "Lowering Machine Inspection");
    MachineCaption.setCaption(QStringLiteral("Lowering Machine :"));
    MachineCaption.setBounds(16, 51, 130, InspRow - 3);
    ComboBox130.setBounds(150, 48, 200, InspRow);
    // The order must follow Counts: caption i stands beside box i, so "Curtains", number 6, labels
    // Edit517.
    static const char* const Equipment[11] = {"Belts",         "Spanner",     "Green Carpets",  "High Stands",
                                              "Stands",        "Curtain Rails", "Curtains",     "Church Trolley",
                                              "2M Wood Planks", "Wood L/M Box", "Wood C/T Box"};
    // Two columns of counts under the machine.
    for (int i = 0; i < 11; ++i) {
        // Six rows on the left, the other five on the right, 32 apart. Item 5 lands at left 16,
        // top 248; item 6 starts the right column at left 400, top 88.
        const int left = i < 6 ? 16 : 400, top = 88 + (i % 6) * 32;
        CountCaptions[i].setCaption(QString::fromUtf8(Equipment[i]));
        CountCaptions[i].setBounds(left, top + 3, 130, InspRow - 3);
        Counts[i].setBounds(left + 134, top, 80, InspRow);
    }
    DamagesCaption.setCaption(QStringLiteral("Damages to equipment :"));
    DamagesCaption.setBounds(16, 88 + 6 * 32 + 3, 160, InspRow - 3);
    Edit522.setBounds(180, 88 + 6 * 32, InspScreenWidth - 180 - 24, InspRow);
    Button294.setCaption(QStringLiteral("Save"));
    Button294.setBounds(InspScreenWidth - 2 * 116, InspScreenHeight - InspButton - 14, 100, InspButton);
    Button295.setCaption(QStringLiteral("Cancel"));
    Button295.setBounds(InspScreenWidth - 116, InspScreenHeight - InspButton - 14, 100, InspButton);
    Button294.onClick = [this] { Button294Click(); };
    Button295.onClick = [this] { Button295Click(); };
}

void LoweringInspectionScreen::LoweringMachines1Click()
{
    m_form.login.Nowlogged = 0;
    lowerinsp.show();
    lowerinsp.bringToFront();
    for (ui::Edit& count : Counts)
        count.setText(QString());
    Edit522.setText(QString());
    ComboBox130.setText(QString());
    // A list of two or more machines is kept, so this method does not pick up a device added to
    // `lowerdev` later. With none or one listed, the table is read again at each opening.
    if (ComboBox130.count() < 2) {
        data::Query q(m_form.db(), QStringLiteral("SELECT devid FROM lowerdev ORDER BY tranid"));
        q.open();
        QStringList devices;
        for (data::Query& r : q.rows())
            devices << r.field("devid").asString();
        // In place of what it held: a single device would be listed again at every opening.
        ComboBox130.setItems(devices);
    }
}

} // namespace fleet
