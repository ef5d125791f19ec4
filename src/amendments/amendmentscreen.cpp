/*
 * Builds the amendment screen once, when it is constructed: captions and choice lists are set,
 * every control is placed, the panels of the single kinds are hidden and only then are the events
 * connected. All ten sub-panels share one rectangle below the heading, so what the user sees
 * depends on which is visible and in front. The array from subPanels drives both their placing and
 * their hiding. Handlers here do no more than hide panels; what was typed stays in the controls,
 * which serve as the request's storage. Captions without a member of their own are created during
 * layout and owned by the screen.
 */
#include "amendments/amendmentscreen.h"

#include "amendments/changekinds.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace amendments {

namespace {

// The positions below are written out in numbers, so another row height moves the rows counted by
// Pitch but not the fixed tops such as 38, 64 and 90.
constexpr int Row = ui::layout::RowHeight;
// The step for rows placed by hand. They line up with the rows from fields() only while both use
// the same spacing.
constexpr int Pitch = Row + 7;
/** Where the kinds' panels lie on the screen, and where their fields begin. */
constexpr int PanelLeft = 8, PanelTop = 120, PanelWidth = 771, PanelHeight = 367, FirstRow = 36;

} // namespace

QString AmendmentScreen::notPaidUpMessage()
{
    return QStringLiteral("The policy is not paid up to date. Issue a receipt first !");
}

// The controls are built by their in-class initialisers in the order the header declares them,
// each handed its parent. Panel123 must therefore stay declared ahead of its children, and each
// sub-panel ahead of its own controls.
AmendmentScreen::AmendmentScreen(shell::TForm1& form, members::MemberScreen& members)
    : m_form(form), m_members(members), Panel123(form, QStringLiteral("Panel123"))
{
    const auto text = [](ui::Control& c, const char* caption) { c.setCaption(QString::fromUtf8(caption)); };
    text(Button530, "Close");
    text(TypeLabel, "Select Amendment Type");
    text(KindLabel, "Select Amendment");
    text(Button555, "Sign Mandate");
    text(Button581, "Upload Docs");
    Shape130.setPenColour(ui::colour::Red);

    Panel160.setCaptionApart(QStringLiteral("Client Details"));
    text(Label160Title, "Confirm client details first !");
    Label160Title.setFontColour(ui::colour::Red);
    text(Button535, "OK");
    ComboBox239.setItems({QStringLiteral("Branch"), QStringLiteral("Postal Address")});
    // Unlike ComboBox239, this box is not in the drop-down-list loop below and keeps the control's
    // default style, as do ComboBox234, ComboBox241, ComboBox243 and ComboBox262.
    ComboBox240.setItems({QStringLiteral("Korvash"), QStringLiteral("Dravell"), QStringLiteral("Brimhollow"),
                          QStringLiteral("Saltrey"), QStringLiteral("Fenrock")});

    Panel153.setCaptionApart(QStringLiteral("Add Dependant"));
    text(Label153Title, "Add Dependant");
    text(RelationLabel, "Relation");
    ComboBox247.setItems({QStringLiteral("Male"), QStringLiteral("Female")});
    text(CheckBox520, "I have received proof that this dependant is a student");
    // The add-dependant panel's refusals, "Allready on policy : " among them, are read in red.
    Label2491.setFontColour(ui::colour::Red);
    Label2494.setFontColour(ui::colour::Red);
    text(Button531, "Save");
    text(Button532, "Cancel");

    Panel166.setCaptionApart(QStringLiteral("Update Dependent details"));
    text(Label166Title, "Update Dependent details");
    ComboBox245.setItems({QStringLiteral("Name"), QStringLiteral("Surname"), QStringLiteral("ID No"),
                          QStringLiteral("Relation"), QStringLiteral("Gender")});
    text(Button551, "Save");

    // Panel171 gets no fixed heading here: it serves more than one kind, and Label2633 names the
    // one in hand.
    text(Button578, "Save");
    text(Button579, "Cancel");

    Panel186.setCaptionApart(QStringLiteral("Child Join Express Plan"));
    text(Label186Title, "Child Join Express Plan");
    ComboBox321.setItems({QStringLiteral("Mr"), QStringLiteral("Mrs"), QStringLiteral("Miss")});
    text(ContactHeading, "New Policy contact details");
    text(Button642, "Save");

    Panel165.setCaptionApart(QStringLiteral("Change Main Member Details"));
    text(Label165Title, "Change Main Member Details");
    text(Button552, "Save");
    Panel163.setCaptionApart(QStringLiteral("Change Plan"));
    text(Label163Title, "Change Plan");
    text(Button554, "Save");
    Panel162.setCaptionApart(QStringLiteral("Cancel Dependant"));
    text(Label162Title, "Cancel Dependant");
    text(Button545, "Save");
    text(Button546, "Cancel");
    Panel164.setCaptionApart(QStringLiteral("Change Payment Method"));
    text(Label164Title, "Change Payment Method");
    text(Label2560, "Change date");
    text(Button553, "Save");
    Panel172.setCaptionApart(QStringLiteral("Upload Additional docs"));
    text(Label172Title, "Upload Additional docs");
    text(Button582, "?");
    text(Button583, "Upload");
    text(Button584, "Cancel");

    // The kind list takes typed text: a kind no list offers is reached so.
    for (ui::ComboBox* c : {&ComboBox233, &ComboBox235, &ComboBox239, &ComboBox247, &ComboBox245, &ComboBox246,
                            &ComboBox321, &ComboBox320, &ComboBox244, &ComboBox242})
        c->setStyle(ui::ComboBox::Style::DropDownList);

    // Creates labels as well as placing controls, so it must run once only; a second call would
    // lay another set of captions over the first.
    layOut();
    // These start hidden until a later step needs them; Label2569 and Label2783 hold values rather
    // than text for the user. The list's element type is spelled out because the pointers are of
    // different control types, from which a plain braced list could not deduce one.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Shape130, &Button555, &Button581, &Label2569,
                                                              &Label2783, &CheckBox520})
        c->hide();
    // With no kind chosen yet, the screen starts with just its heading, choices and message line.
    hideKindPanels();

    // Connected last, so that filling the lists, setting styles and placing controls above cannot
    // run a handler on a half-prepared screen.
    ComboBox233.onChange = [this] { ComboBox233Change(); };
    ComboBox234.onChange = [this] { ComboBox234Change(); };
    Button535.onClick = [this] { Button535Click(); };
    Button530.onClick = [this] { Button530Click(); };
    Button532.onClick = [this] { Button532Click(); };
    Button546.onClick = [this] { Button546Click(); };
    Button579.onClick = [this] { Button579Click(); };
    Button584.onClick = [this] { Button584Click(); };

    ComboBox235.onChange = [this] { ComboBox235Change(); };
    Edit700.onChange = [this] { Edit700Change(); };
    Edit700.onExit = [this] { Edit700Exit(); };
    Button531.onClick = [this] { Button531Click(); };
    ComboBox245.onChange = [this] { ComboBox245Change(); };
    Button551.onClick = [this] { Button551Click(); };
    Button642.onClick = [this] { Button642Click(); };
    Edit744.onChange = [this] { Edit744Change(); };
    Button552.onClick = [this] { Button552Click(); };
    Button554.onClick = [this] { Button554Click(); };
    Button545.onClick = [this] { Button545Click(); };
    Button578.onClick = [this] { Button578Click(); };
    Button553.onClick = [this] { Button553Click(); };
    Button555.onClick = [this] { Button555Click(); };

    Button581.onClick = [this] { Button581Click(); };
    Button582.onClick = [this] { Button582Click(); };
    Edit760.onEnter = [this] { Edit760Enter(); };
    Button583.onClick = [this] { Button583Click(); };
}

// Members are destroyed in reverse order of declaration. m_captions is the last one, so the
// created labels go while the panels they were given as parents still exist.
AmendmentScreen::~AmendmentScreen() = default;

// The vector owns the label through a pointer, so the returned reference stays good when the
// vector grows and moves its elements.
ui::Label& AmendmentScreen::caption(ui::Control& parent, const QString& text)
{
    auto label = std::make_unique<ui::Label>(parent, QString());
    label->setCaption(text);
    m_captions.push_back(std::move(label));
    return *m_captions.back();
}

void AmendmentScreen::layOut()
{
    using ui::layout::buttonRow;
    using ui::layout::fields;
    // Lets a caption be created in place inside a fields() list; the pointer is not owned by the
    // caller.
    const auto c = [this](ui::Control& parent, const char* text) -> ui::Control* {
        return &caption(parent, QString::fromUtf8(text));
    };

    // The heading, the choice of type and kind, the message line and the
    // buttons the signing shows; the kinds' panels lie below, one in front.
    Label2474.setBounds(8, 8, 110, Row);
    Label2476.setBounds(122, 8, 330, Row);
    Label2478.setBounds(456, 8, 130, Row);
    Label2480.setBounds(590, 8, 100, Row);
    // Ends at 699 + 80 = 779, the right edge shared with ComboBox234 (474 + 305) and the panels (8
    // + 771).
    Button530.setBounds(699, 8, 80, ui::layout::ButtonHeight);
    TypeLabel.setBounds(8, 38, 140, Row);
    ComboBox233.setBounds(150, 38, 200, Row);
    KindLabel.setBounds(362, 38, 110, Row);
    ComboBox234.setBounds(474, 38, 305, Row);
    Label2483.setBounds(8, 64, 771, Row);
    Shape130.setBounds(8, 90, 8, 24);
    Button555.setBounds(20, 90, 100, 24);
    Button581.setBounds(126, 90, 100, 24);
    Label2569.setBounds(240, 90, 100, Row);
    // One rectangle for all ten, starting at 120, just below the buttons that end at 90 + 24 =
    // 114.
    for (ui::Panel* p : subPanels())
        p->setBounds(PanelLeft, PanelTop, PanelWidth, PanelHeight);
    for (ui::Label* title : {&Label160Title, &Label153Title, &Label166Title, &Label2633, &Label186Title,
                             &Label165Title, &Label163Title, &Label162Title, &Label164Title, &Label172Title}) {
        // The title keeps 8 free on either side (771 - 16 = 755) and lies above the first field
        // row at 36.
        title->setBounds(8, 8, PanelWidth - 16, Row);
        title->setBold(true);
    }

    int y = fields({{c(Panel160, "Postal address"), &Edit710},
                    {c(Panel160, "Street"), &Edit711},
                    {c(Panel160, "City"), &Edit712},
                    {c(Panel160, "Postal code"), &Edit713},
                    {c(Panel160, "Telephone home"), &Edit714},
                    {c(Panel160, "Telephone work"), &Edit715},
                    {c(Panel160, "Cell"), &Edit716},
                    {c(Panel160, "Amendment letter go to"), &ComboBox239},
                    {c(Panel160, "Future post to branch"), &ComboBox240}},
                   8, FirstRow, 160, 300);
    // fields() hands back the height below its last row, where the buttons go. Their left edge
    // follows the boxes: 8 + 160 for the caption column + 4 = 172. The other panels reckon it
    // alike, for example 8 + 100 + 4 = 112; Panel186 starts its button at 8 instead.
    buttonRow({&Button535}, 172, y);

    y = fields({{c(Panel153, "First Name"), &Edit698},
                {c(Panel153, "Surname"), &Edit699},
                {c(Panel153, "Id Nr"), &Edit700},
                {&RelationLabel, &ComboBox235},
                {c(Panel153, "Join Date"), &dt250},
                {c(Panel153, "Premium"), &Edit701},
                {c(Panel153, "Gender"), &ComboBox247}},
               8, FirstRow, 100, 250);
    // The check box and the two refusal lines each keep a row of their own, so the buttons stay on
    // the fourth row whether or not any of them shows.
    CheckBox520.setBounds(8, y, 420, Row);
    Label2491.setBounds(8, y + Pitch, PanelWidth - 16, Row);
    Label2494.setBounds(8, y + 2 * Pitch, PanelWidth - 16, Row);
    buttonRow({&Button531, &Button532}, 112, y + 3 * Pitch);

    // The new value is typed or chosen, in one place; its caption repeats what is updated.
    y = fields({{c(Panel166, "Select Dependent"), &ComboBox243},
                {c(Panel166, "What to update"), &ComboBox245},
                {&Label2559, &Edit734},
                {c(Panel166, "Date"), &dt230}},
               8, FirstRow, 120, 320);
    // Lies exactly over Edit734, so typed and chosen values share one place. It reads the box's
    // bounds and must come after the fields() call that sets them.
    ComboBox246.setBounds(Edit734.left(), Edit734.top(), 200, Row);
    buttonRow({&Button551}, 132, y);

    y = fields({{c(Panel171, "Select dependent"), &ComboBox262}}, 8, FirstRow, 120, 320);
    buttonRow({&Button578, &Button579}, 132, y);

    // The child and the new policy above, its contact details in two columns below.
    fields({{c(Panel186, "Select child to join express plan"), &ComboBox320},
            {c(Panel186, "Dependant Tilte"), &ComboBox321},
            {c(Panel186, "Join Date"), &dt301},
            {c(Panel186, "Payment Received"), &Edit790}},
           8, FirstRow, 240, 250);
    // Level with the third row, the join date, and to the right of the boxes, which end near 8 +
    // 240 + 250 = 498.
    Label2783.setBounds(520, FirstRow + 2 * Pitch, 200, Row);
    // Counts the four rows above by hand and adds a gap of 8. A row added to or taken from that
    // list needs the 4 changed too, or the contact heading overlaps it or leaves a hole.
    const int contacts = FirstRow + 4 * Pitch + 8;
    ContactHeading.setBounds(8, contacts, 300, Row);
    ContactHeading.setBold(true);
    y = fields({{c(Panel186, "Postal address c/o"), &Edit791},
                {c(Panel186, "P.O. Box"), &Edit792},
                {c(Panel186, "City"), &Edit793},
                {c(Panel186, "Postal Code"), &Edit794}},
               8, contacts + Pitch, 120, 250);
    // The result is dropped on purpose: this column has three rows and the left one four, so the
    // button must follow the y of the left.
    fields({{c(Panel186, "Tel Work"), &Edit795}, {c(Panel186, "Tel Home"), &Edit796}, {c(Panel186, "Cell"), &Edit797}},
           392, contacts + Pitch, 120, 240);
    buttonRow({&Button642}, 8, y + 6);

    // The first row holds a box or, for a detail chosen from a list, the choice.
    y = fields({{&Label2547, &Edit735},
                {&Label2548, &Edit736},
                {&Label2549, &Edit737},
                {&Label2550, &Edit738},
                {c(Panel165, "Change date"), &dt226}},
               8, FirstRow, 150, 300);
    // Takes the place of Edit735 in the first row, so this too must follow the fields() call.
    ComboBox244.setBounds(Edit735.left(), Edit735.top(), 200, Row);
    buttonRow({&Button552}, 162, y);

    y = fields({{&Label2558, &ComboBox242}, {c(Panel163, "Date"), &dt227}}, 8, FirstRow, 120, 300);
    buttonRow({&Button554}, 132, y);

    y = fields({{c(Panel162, "Select dependant to cancel"), &ComboBox241}, {c(Panel162, "Date"), &dt231}}, 8,
               FirstRow, 180, 320);
    buttonRow({&Button545, &Button546}, 192, y);

    // Seven rows of account or employer details, the stop order's three more and the date beside them.
    y = fields({{&Label2551, &Edit739},
                {&Label2552, &Edit740},
                {&Label2553, &Edit741},
                {&Label2554, &Edit742},
                {&Label2555, &Edit743},
                {&Label2556, &Edit744},
                {&Label2557, &Edit745}},
               8, FirstRow, 252, 190);
    // Starts at 466, clear of the first column, which ends near 8 + 252 + 190 = 450. Its four rows
    // are fewer than the seven on the left, whose y places what follows.
    fields({{&Label2562, &Edit746}, {&Label2563, &Edit747}, {&Label2564, &Edit748}, {&Label2560, &dt228}}, 466,
           FirstRow, 100, 190);
    Label2561.setBounds(8, y, PanelWidth - 16, Row);
    buttonRow({&Button553}, 264, y + Pitch);

    y = fields({{c(Panel172, "Description"), &Edit760}, {c(Panel172, "File"), &Edit761}}, 8, FirstRow, 100, 400);
    // Placed from the file box's own edges, so it stays beside the box if the column widths
    // change.
    Button582.setBounds(Edit761.left() + Edit761.width() + 6, Edit761.top(), 30, Row);
    Label2671.setBounds(8, y, PanelWidth - 16, Row);
    buttonRow({&Button583, &Button584}, 112, y + Pitch);
}

// Taken from the desktop's clock rather than the system date, so the screen agrees with the rest
// of the program on what day it is.
QDate AmendmentScreen::today() const
{
    return m_form.desktop().clock().now().date();
}

// A new sub-panel belongs in this list, or it gets no bounds and is not hidden with the others.
// The size must match: entries left unfilled would be null, and the loops use each pointer
// unchecked.
std::array<ui::Panel*, 10> AmendmentScreen::subPanels()
{
    return {&Panel160, &Panel153, &Panel166, &Panel171, &Panel186, &Panel165, &Panel163, &Panel162, &Panel164,
            &Panel172};
}

// Leaves m_kindPanel and the contents of the fields as they are.
void AmendmentScreen::hideKindPanels()
{
    for (ui::Panel* p : subPanels())
        p->hide();
}

// Hides the whole screen without resetting it; the sub-panels keep their own visibility and values
// until something changes them.
void AmendmentScreen::Button530Click()
{
    Panel123.hide();
}

// Like the three cancels below, this discards nothing: the panel goes out of view, while its
// entries and the chosen kind remain.
void AmendmentScreen::Button532Click()
{
    Panel153.hide();
}

void AmendmentScreen::Button546Click()
{
    Panel162.hide();
}

void AmendmentScreen::Button579Click()
{
    Panel171.hide();
}

void AmendmentScreen::Button584Click()
{
    Panel172.hide();
}

} // namespace amendments
