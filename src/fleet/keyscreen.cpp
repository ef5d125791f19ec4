/*
 * Runs the key register screen: a list of people and a list of keys, with panels over them for key
 * administration, one holder's keys, inventory and reports. Keys1Click opens it and fills both
 * lists; clicking a row or a button opens a panel, whose handlers call the register functions and
 * then adjust what is shown. State between clicks lives in the controls themselves: Label2460
 * holds the current holder, Label2689 the `tranid` of the key being edited, Label2628 the key
 * being judged, and Button434's caption tells adding from updating. These must be set before the
 * handlers that read them run. Closing the holder panel can print the day's receipt and return
 * forms, and the reports go to result files.
 */
#include "fleet/keyscreen.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "fleet/gridlist.h"
#include "fleet/keyforms.h"
#include "fleet/keyregister.h"
#include "fleet/keyreports.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "print/pagejobs.h"
#include "print/pagerows.h"
#include "receipts/counterreceipt.h"
#include "receipts/paymentimport.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"
#include "ui/shownwhilebusy.h"

#include <functional>

namespace fleet {

namespace {

/** The company's key procedure, printed on every key receipt: a text file of the program folder. */
const QString KeyProcedureFile = QStringLiteral("keyproc.txt");
/** Right 115 "Keys". */
constexpr int KeysRight = 115;
/** How many held keys a person's row shows, and how many holders a key's row. */
constexpr int KeysShown = 10, HoldersShown = 8;
/** A description of this length or shorter adds no key. */
constexpr qsizetype LongestRefusedDescription = 3;
/** A return counts as done in "Show All" when its operator's name is longer than this. */
constexpr qsizetype LongestNotBack = 5;
/** The columns of "Current Keys" and of the inventory list. */
constexpr int KeyNrColumn = 1, BackColumn = 4, ConditionColumn = 1, IrColumn = 2;

/** The bold title of a panel laid over the register, at its top left. */
void panelTitle(ui::Panel& panel, ui::Label& title, const QString& text)
{
    panel.setCaptionApart(text);
    title.setCaption(text);
    title.setBold(true);
    title.setBounds(ui::layout::Margin, ui::layout::Margin, ui::layout::textWidth(text) + 20, ui::layout::RowHeight);
}

// The panels overlap each other and the two lists, so making one visible is not enough; it must be
// raised as well.
void showInFront(ui::Control& c)
{
    c.show();
    c.bringToFront();
}

// A shorter list comes back whole. A person holding 12 keys shows the first 10 in the people list,
// as the grid has no column for more.
QStringList firstOf(const QStringList& items, int count)
{
    return items.mid(0, count);
}

} // namespace

// The key columns follow KeysShown: 2 + 10 = 12 headings, to match the 12 widths the constructor
// gives `sg64`. A change of KeysShown needs the widths changed too.
const QStringList KeyRegisterScreen::PeopleHeadings = [] {
    QStringList h{QStringLiteral("Name"), QStringLiteral("Branch")};
    for (int i = 1; i <= KeysShown; ++i)
        h << QStringLiteral("Key%1").arg(i);
    return h;
}();

// One number column and HoldersShown user columns make 9, the count of widths given to `sg65`.
const QStringList KeyRegisterScreen::KeysHeadings = [] {
    QStringList h{QStringLiteral("Key Nr")};
    for (int i = 1; i <= HoldersShown; ++i)
        h << QStringLiteral("User %1").arg(i);
    return h;
}();

// The order is tied to KeyNrColumn (1) and BackColumn (4), which Button517Click uses to find and
// mark a returned key.
const QStringList KeyRegisterScreen::CurrentHeadings = {QStringLiteral("Date"), QStringLiteral("Key Nr"),
                                                        QStringLiteral("Key Description"), QStringLiteral("Branch"),
                                                        QStringLiteral("Back")};

// Column 0 holds the key number; ConditionColumn (1) and IrColumn (2) must keep pointing at the
// other two.
const QStringList KeyRegisterScreen::InventoryHeadings = {QStringLiteral("Keys Added"), QStringLiteral("Condition"),
                                                          QStringLiteral("IR Nr")};

// Holders that need no `users` row. A click on one opens the holder panel under this text, and
// keys are given to it as the `user` of `pkeys` like to a person.
const QStringList KeyRegisterScreen::SpareHolders = {QStringLiteral("Spare Keys Workshop"),
                                                     QStringLiteral("Spare Keys SM")};

// Places the controls, hides the panels and connects the handlers. No register rows are read here;
// the lists are filled when the screen or a panel opens. The handlers capture `this`, so the
// object must stay at its address for as long as its controls can call them.
KeyRegisterScreen::KeyRegisterScreen(shell::TForm1& form)
    : m_form(form)
    , Keys(form, QStringLiteral("Keys"))
{
    using namespace ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;
    Keys.setCaptionApart(QStringLiteral("Key Register"));
    heading(Heading, Keys.caption(), ScreenWidth);

    // The people on the left, the keys on the right; the buttons below both.
    constexpr int ListTop = 62, ListHeight = 370, PeopleWidth = 470, KeysLeft = 16 + PeopleWidth + 12;
    PeopleCaption.setCaption(QStringLiteral("People"));
    PeopleCaption.setBounds(16, ListTop - RowHeight - 2, 100, RowHeight);
    sg64.setBounds(16, ListTop, PeopleWidth, ListHeight);
    listGrid(sg64, PeopleHeadings, {130, 100, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150});
    KeysCaption.setCaption(QStringLiteral("Keys"));
    KeysCaption.setBounds(KeysLeft, ListTop - RowHeight - 2, 100, RowHeight);
    // KeysLeft is 16 + 470 + 12 = 498, and the list runs from there to 16 before the screen's
    // right edge.
    sg65.setBounds(KeysLeft, ListTop, ScreenWidth - 16 - KeysLeft, ListHeight);
    listGrid(sg65, KeysHeadings, {70, 110, 110, 110, 110, 110, 110, 110, 110});
    Button524.setCaption(QStringLiteral("Reports"));
    Button519.setCaption(QStringLiteral("Inventory"));
    Button427.setCaption(QStringLiteral("Key Admin"));
    buttonRow({&Button524, &Button519, &Button427}, 16, ScreenHeight - ButtonHeight - 14, 90);
    closeAtFoot(Button426, ScreenWidth, ScreenHeight);

    // Key administration: a new key or the one chosen, and the removal of a key.
    constexpr int AdminWidth = 500, AdminHeight = 296, BoxCaption = 120, BoxWidth = 220;
    Panel62.setBounds((ScreenWidth - AdminWidth) / 2, 50, AdminWidth, AdminHeight);
    panelTitle(Panel62, AdminTitle, QStringLiteral("Key Admin"));
    AddKeyBox.setCaption(QStringLiteral("Add Key"));
    AddKeyBox.setBounds(Margin, 34, AdminWidth - 2 * Margin, 132);
    KeyNrCaption.setCaption(QStringLiteral("Company Key Nr"));
    DescriptionCaption.setCaption(QStringLiteral("Description"));
    BranchCaption.setCaption(QStringLiteral("Branch"));
    OrigKeyCaption.setCaption(QStringLiteral("Original key nr"));
    fields({{&KeyNrCaption, &Edit693}, {&DescriptionCaption, &Edit695}, {&BranchCaption, &ComboBox230},
            {&OrigKeyCaption, &Edit733}},
           Margin + 4, 22, BoxCaption, BoxWidth);
    Button434.setCaption(QStringLiteral("Add"));
    Button434.setBounds(Margin + 4 + BoxCaption + 4 + BoxWidth + 16, 22 + 3 * (RowHeight + Gap) - 2, 90, ButtonHeight);
    RemoveKeyBox.setCaption(QStringLiteral("Remove Key"));
    RemoveKeyBox.setBounds(Margin, 174, AdminWidth - 2 * Margin, 62);
    RemoveNrCaption.setCaption(QStringLiteral("Key Nr"));
    fields({{&RemoveNrCaption, &ComboBox227}}, Margin + 4, 24, BoxCaption, BoxWidth);
    Button482.setCaption(QStringLiteral("Remove"));
    // Takes its left edge from Button434, which must have its bounds by now.
    Button482.setBounds(Button434.left(), 22, 90, ButtonHeight);
    Label2462.setBounds(Margin, 246, 300, RowHeight);
    Label2689.setBounds(AdminWidth - Margin - 80, Margin, 80, RowHeight);
    // Stays hidden: the label just carries the `tranid` of the key opened for editing from
    // sg65SelectCell to Button434Click.
    Label2689.hide();
    Button484.setCaption(QStringLiteral("Close"));
    Button484.setBounds(AdminWidth - Margin - 80, AdminHeight - Margin - ButtonHeight, 80, ButtonHeight);

    // The holder's keys: what is held (or all ever given), giving and taking back.
    constexpr int HolderWidth = 700, HolderHeight = 400, ComboLeft = Margin + 104, ComboWidth = 220;
    Panel64.setBounds((ScreenWidth - HolderWidth) / 2, 40, HolderWidth, HolderHeight);
    panelTitle(Panel64, HolderTitle, QStringLiteral("Holder Admin"));
    Label2460.setBold(true);
    Label2460.setBounds(Margin, 34, 400, RowHeight);
    CheckBox516.setCaption(QStringLiteral("Show All"));
    CheckBox516.setBounds(HolderWidth - Margin - 120, 34, 120, RowHeight);
    CurrentCaption.setCaption(QStringLiteral("Current Keys"));
    CurrentCaption.setBounds(Margin, 60, 120, RowHeight);
    sg66.setBounds(Margin, 82, HolderWidth - 2 * Margin, 190);
    listGrid(sg66, CurrentHeadings, {90, 110, 250, 160, 60});
    GiveCaption.setCaption(QStringLiteral("Give Key"));
    GiveCaption.setBounds(Margin, 286, 100, RowHeight);
    ComboBox228.setBounds(ComboLeft, 284, ComboWidth, RowHeight);
    Button502.setCaption(QStringLiteral("Give"));
    Button502.setBounds(ComboLeft + ComboWidth + 10, 282, 90, ButtonHeight);
    ReceiveCaption.setCaption(QStringLiteral("Receive back"));
    ReceiveCaption.setBounds(Margin, 318, 100, RowHeight);
    ComboBox229.setBounds(ComboLeft, 316, ComboWidth, RowHeight);
    Button517.setCaption(QStringLiteral("Receive"));
    Button517.setBounds(ComboLeft + ComboWidth + 10, 314, 90, ButtonHeight);
    CheckBox525.setCaption(QStringLiteral("Print receipt now"));
    CheckBox525.setBounds(Margin, HolderHeight - Margin - RowHeight - 2, 170, RowHeight);
    Button518.setCaption(QStringLiteral("Close"));
    Button518.setBounds(HolderWidth - Margin - 80, HolderHeight - Margin - ButtonHeight, 80, ButtonHeight);

    // The inventory: a person's keys, each given its condition on the panel over the list.
    constexpr int InventoryWidth = 560, InventoryHeight = 400;
    Panel81.setBounds((ScreenWidth - InventoryWidth) / 2, 40, InventoryWidth, InventoryHeight);
    panelTitle(Panel81, InventoryTitle, QStringLiteral("Key Inventory"));
    NameCaption.setCaption(QStringLiteral("Select Name"));
    fields({{&NameCaption, &ComboBox231}}, Margin, 36, 100, 240);
    sg61.setBounds(Margin, 66, InventoryWidth - 2 * Margin, 286);
    listGrid(sg61, InventoryHeadings, {140, 280, 100});
    Button522.setCaption(QStringLiteral("Save"));
    Button520.setCaption(QStringLiteral("Close"));
    buttonRow({&Button522}, Margin, InventoryHeight - Margin - ButtonHeight, 80);
    Button520.setBounds(InventoryWidth - Margin - 80, InventoryHeight - Margin - ButtonHeight, 80, ButtonHeight);

    constexpr int ConditionWidth = 420, ConditionHeight = 214;
    // Centred within the inventory panel and not the screen: (560 - 420) / 2 = 70 from that
    // panel's left edge.
    Panel169.setBounds((InventoryWidth - ConditionWidth) / 2, 90, ConditionWidth, ConditionHeight);
    panelTitle(Panel169, ConditionTitle, QStringLiteral("Key Condition"));
    Label2628.setBold(true);
    Label2628.setBounds(Margin, 34, ConditionWidth - 2 * Margin, RowHeight);
    ConditionQuestion.setCaption(QStringLiteral("What is this keys condition"));
    ConditionQuestion.setBounds(Margin, 60, ConditionWidth - 2 * Margin, RowHeight);
    ConditionCaption.setCaption(QStringLiteral("Select Condition"));
    Label2627.setCaption(QStringLiteral("IR Required to continue"));
    fields({{&ConditionCaption, &ComboBox232}, {&Label2627, &Edit749}}, Margin, 88, 160,
           ConditionWidth - 3 * Margin - 160);
    // The conditions are fixed, so they are set once here, unlike the lists that come from the
    // database.
    ComboBox232.setItems(KeyConditions());
    Button521.setCaption(QStringLiteral("Save"));
    Button523.setCaption(QStringLiteral("Cancel"));
    buttonRow({&Button521, &Button523}, Margin, ConditionHeight - Margin - ButtonHeight, 80);
    // The IR number's label and box appear once ComboBox232Change meets a condition that asks for
    // one.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label2627, &Edit749, &Panel169})
        c->hide();

    constexpr int ReportsWidth = 420, ReportsHeight = 230;
    Panel86.setBounds((ScreenWidth - ReportsWidth) / 2, 60, ReportsWidth, ReportsHeight);
    panelTitle(Panel86, ReportsTitle, QStringLiteral("Key Reports"));
    CheckBox517.setCaption(QStringLiteral("People"));
    CheckBox518.setCaption(QStringLiteral("Keys"));
    CheckBox519.setCaption(QStringLiteral("Key Inventory"));
    for (auto [box, top] : {std::pair{&CheckBox517, 44}, std::pair{&CheckBox518, 76}, std::pair{&CheckBox519, 108}})
        box->setBounds(Margin + 8, top, 150, RowHeight);
    ComboBox261.setBounds(Margin + 170, 76, 200, RowHeight);
    dt137.setBounds(Margin + 170, 108, 130, RowHeight);
    Label2469.setBounds(Margin + 8, 150, ReportsWidth - 2 * Margin - 16, RowHeight);
    Button526.setCaption(QStringLiteral("Run"));
    buttonRow({&Button526}, Margin, ReportsHeight - Margin - ButtonHeight, 80);
    Button525.setCaption(QStringLiteral("Close"));
    Button525.setBounds(ReportsWidth - Margin - 80, ReportsHeight - Margin - ButtonHeight, 80, ButtonHeight);

    for (ui::Panel* p : {&Panel62, &Panel64, &Panel81, &Panel86})
        p->hide();

    Button426.onClick = [this] { Button426Click(); };
    Button524.onClick = [this] { Button524Click(); };
    Button526.onClick = [this] { Button526Click(); };
    Button525.onClick = [this] { Button525Click(); };
    Button427.onClick = [this] { Button427Click(); };
    Button434.onClick = [this] { Button434Click(); };
    Button482.onClick = [this] { Button482Click(); };
    Button484.onClick = [this] { Button484Click(); };
    Button502.onClick = [this] { Button502Click(); };
    Button517.onClick = [this] { Button517Click(); };
    CheckBox516.onClick = [this] { CheckBox516Click(); };
    Button518.onClick = [this] { Button518Click(); };
    Button519.onClick = [this] { Button519Click(); };
    ComboBox231.onChange = [this] { ComboBox231Change(); };
    ComboBox232.onChange = [this] { ComboBox232Change(); };
    Button521.onClick = [this] { Button521Click(); };
    Button523.onClick = [this] { Button523Click(); };
    Button522.onClick = [this] { Button522Click(); };
    Button520.onClick = [this] { Button520Click(); };
    // The selection handlers ignore the column: a click anywhere in a row opens that row's person
    // or key. `sg66` gets no handler here, as keys are given and taken back through the two boxes
    // below it.
    sg64.onSelectCell = [this](int col, int row, bool&) { sg64SelectCell(col, row); };
    sg65.onSelectCell = [this](int col, int row, bool&) { sg65SelectCell(col, row); };
    sg61.onSelectCell = [this](int col, int row, bool&) { sg61SelectCell(col, row); };
}

// The text is emptied after the new items are set, so a choice made from the old list is not
// carried into the new one.
void KeyRegisterScreen::refill(ui::ComboBox& box, const QStringList& items)
{
    box.setItems(items);
    box.setText(QString());
}

// Opens the register for a user with the "Keys" right and reads both lists afresh. The right is
// tested before anything is shown or read, so a refused user sees no register data.
void KeyRegisterScreen::Keys1Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    if (!shell::SecurePosition(login.SecureString, KeysRight)) {
        m_form.desktop().processMessages();
        return;
    }
    showInFront(Keys);
    Edit733.setText(QString());
    // A panel left open at the last visit would otherwise lie over the lists.
    for (ui::Panel* p : {&Panel62, &Panel64, &Panel81, &Panel86})
        p->hide();

    data::Connection& db = m_form.db();
    GridListFill people(sg64, PeopleHeadings);
    // Name and branch come first and the keys after them, as in PeopleHeadings. Keys beyond the
    // tenth can still be seen on the holder panel, which lists them a row each.
    for (const KeyPerson& p : KeyPeople(db))
        people.add(QStringList{p.name, p.branch} + firstOf(p.keys, KeysShown));
    // One edition of the program lists the spare holders below the people; they have neither a
    // branch nor keys in this list.
    if (m_form.edition == shell::Edition::Dorsql6)
        for (const QString& spare : SpareHolders)
            people.add({spare});

    GridListFill keys(sg65, KeysHeadings);
    for (const HeldKey& k : KeysWithHolders(db))
        keys.add(QStringList{k.number} + firstOf(k.holders, HoldersShown));
    m_form.desktop().processMessages();
}

void KeyRegisterScreen::Button426Click() { m_form.navigation->closeScreen(Keys); }

void KeyRegisterScreen::fillBranches()
{
    // Reads the branches while the box has fewer than two items, and otherwise keeps the list
    // loaded earlier. The text is put back after the items are set because sg65SelectCell has by
    // then written the key's branch into the box, and Button434Click saves that text.
    if (ComboBox230.count() < 2) {
        const QString typed = ComboBox230.text();
        ComboBox230.setItems(KeyBranches(m_form.db()));
        ComboBox230.setText(typed);
    }
}

// Opens the administration panel for a new key. The caption "Add" is what Button434Click goes by,
// so it must be set again here after sg65SelectCell has turned it into "Update"; the `tranid` of
// the key edited before is cleared with it.
void KeyRegisterScreen::Button427Click()
{
    m_form.login.Nowlogged = 0;
    Label2689.setCaption(QString());
    Button434.setCaption(QStringLiteral("Add"));
    showInFront(Panel62);
    Label2462.setCaption(QString());
    Edit693.setText(QString());
    Edit695.setText(QString());
    ComboBox227.setText(QString());
    ComboBox230.setText(QString());
    // Filled when the box has hardly any items; adding and removing a key refill it themselves.
    if (ComboBox227.count() < 2)
        refill(ComboBox227, KeyNumbers(m_form.db()));
    fillBranches();
    m_form.desktop().processMessages();
}

// One button with two tasks, told apart by its caption. "Add" inserts a key and leaves the panel
// open for the next one; otherwise the key whose `tranid` stands in Label2689 is updated and the
// panel closes. An update takes the branch as the box's text, so a branch that is not in the list
// is kept, while a new key needs one chosen from it.
void KeyRegisterScreen::Button434Click()
{
    m_form.login.Nowlogged = 0;
    data::Connection& db = m_form.db();
    if (Button434.caption() == QLatin1String("Add")) {
        // Refuses without a message. A description of 3 characters is still too short and one of 4
        // is accepted.
        if (Edit693.text().isEmpty() || Edit695.text().size() <= LongestRefusedDescription
            || ComboBox230.itemIndex() < 0)
            return;
        // The 0 fills the `tranid`, which the insert does not use.
        AddCompanyKey(db, {0, Edit693.text(), Edit695.text(), ComboBox230.selectedItem(), Edit733.text()});
        Edit693.setText(QString());
        Edit695.setText(QString());
        ComboBox230.setText(QString());
        Label2462.setFontColour(ui::colour::Green);
        Label2462.setCaption(QStringLiteral("Done"));
        // Makes the new number available for removal at once.
        refill(ComboBox227, KeyNumbers(db));
        return;
    }
    // The key opened from the list, saved as the boxes hold it.
    if (GridListKey(Label2689.caption()))
        UpdateCompanyKey(db, {Label2689.caption().toLongLong(), Edit693.text(), Edit695.text(), ComboBox230.text(),
                              Edit733.text()});
    Panel62.hide();
}

// Removes the key chosen in the list; a number typed without matching an item is refused with "Not
// Done !". All rows of the number go, unless somebody holds it.
void KeyRegisterScreen::Button482Click()
{
    m_form.login.Nowlogged = 0;
    if (ComboBox227.itemIndex() < 0) {
        Label2462.setFontColour(ui::colour::Red);
        Label2462.setCaption(QStringLiteral("Not Done !"));
        return;
    }
    data::Connection& db = m_form.db();
    // The holders are tested inside the removal, under its locks, and not here beforehand, so that
    // a key given meanwhile at another workstation is still found in use.
    if (RemoveCompanyKey(db, ComboBox227.selectedItem()) == KeyRemoval::InUse) {
        Label2462.setFontColour(ui::colour::Red);
        Label2462.setCaption(QStringLiteral("This key is in use !"));
        return;
    }
    Label2462.setFontColour(ui::colour::Green);
    Label2462.setCaption(QStringLiteral("Done"));
    // Drops the removed number from the list and clears the box, so that a second click does not
    // repeat the removal.
    refill(ComboBox227, KeyNumbers(db));
}

void KeyRegisterScreen::Button484Click()
{
    m_form.login.Nowlogged = 0;
    Panel62.hide();
}

// Fills the grid and the "Receive back" box from the same rows. The holder is read from Label2460,
// so a caller switching to another person must set that caption first. With `all`, returned keys
// appear in both.
void KeyRegisterScreen::listHolderKeys(bool all)
{
    const shell::FormatSettings& format = m_form.login.aformat;
    GridListFill fill(sg66, CurrentHeadings);
    ComboBox229.clearItems();
    ComboBox229.setText(QString());
    for (const GivenKey& k : KeysOf(m_form.db(), Label2460.caption(), all)) {
        // `userback` is empty while the key is held, which gives "No"; an operator's name of six
        // characters or more gives "Yes". A row without a valid time shows an empty date.
        fill.add(ui::gridRow(k.given.isValid() ? format.dateText(k.given.date()) : QString(), k.number, k.description, k.branch,
                             k.userback.size() > LongestNotBack ? QStringLiteral("Yes") : QStringLiteral("No")));
        ComboBox229.addItem(k.number);
    }
    ComboBox228.setText(QString());
}

void KeyRegisterScreen::sg64SelectCell(int, int row)
{
    // Unticked also for the heading row: the holder shown until now is listed
    // again with the keys held, as the box's own action lists them.
    if (CheckBox516.checked()) {
        // Unticked without running CheckBox516Click, so the relisting is done by the next line and
        // just once.
        TickWithoutAction(CheckBox516, false);
        listHolderKeys(false);
    }
    // The heading row and rows without a name open nothing.
    if (row < 1 || sg64.cell(0, row).isEmpty())
        return;
    showInFront(Panel64);
    // Each holder starts with printing off, so a tick left from the last person prints no forms
    // for this one.
    TickWithoutAction(CheckBox525, false);
    // Must come before the listing, which looks up the keys of whoever this label names.
    Label2460.setCaption(sg64.cell(0, row));
    listHolderKeys(false);
    // Read again at each opening, so keys added or removed meanwhile are taken into account.
    refill(ComboBox228, KeyNumbers(m_form.db()));
    m_form.desktop().processMessages();
}

// Opens the clicked key in the administration panel for updating. The key is read again from the
// database by its number, so the boxes show its present values and not those from when the list
// was filled. Of several rows with one number, the first in table order is opened.
void KeyRegisterScreen::sg65SelectCell(int, int row)
{
    if (row < 1)
        return;
    const QString number = sg65.cell(0, row);
    // A key removed since the register opened has nothing to edit.
    if (const std::optional<CompanyKey> key = number.isEmpty() ? std::nullopt : FindCompanyKey(m_form.db(), number)) {
        Edit693.setText(key->number);
        Edit695.setText(key->description);
        ComboBox230.setText(key->branch);
        Edit733.setText(key->origkey);
        // Names the row that Button434Click will update. It is needed because the number in
        // Edit693 may be changed before saving.
        Label2689.setCaption(QString::number(key->tranid));
        ComboBox227.setText(QString());
        Label2462.setCaption(QString());
        showInFront(Panel62);
        Button434.setCaption(QStringLiteral("Update"));
    }
    // Comes after the branch text has been set, which it keeps while loading the list.
    fillBranches();
    m_form.desktop().processMessages();
}

// Gives the chosen key to the holder on the panel. When the holder already has it or the number no
// longer exists, GiveKey returns nothing and the grid stays as it is.
void KeyRegisterScreen::Button502Click()
{
    m_form.login.Nowlogged = 0;
    if (ComboBox228.itemIndex() < 0)
        return;
    const std::optional<GivenKey> given =
        GiveKey(m_form.db(), Label2460.caption(), ComboBox228.selectedItem(), m_form.login.UserName);
    // The date is taken from the program's clock, as the returned row carries no time. Four values
    // are passed for the five columns, so "Back" is given no text.
    if (given)
        AddToGridList(sg66, {m_form.login.aformat.dateText(m_form.desktop().clock().now().date()), given->number,
                             given->description, given->branch});
    ComboBox228.setText(QString());
}

// Takes the chosen key back from the holder on the panel. The grid is marked and not listed again,
// so the returned key stays in view with "Yes" until the next listing.
void KeyRegisterScreen::Button517Click()
{
    m_form.login.Nowlogged = 0;
    if (ComboBox229.itemIndex() < 0)
        return;
    const QString number = ComboBox229.selectedItem();
    ReceiveKey(m_form.db(), Label2460.caption(), number, m_form.login.UserName);
    // Starts at 1 to pass over the heading row, and marks all rows of the number, as ReceiveKey
    // closes all open ones.
    for (int row = 1; row < sg66.rowCount(); ++row)
        if (sg66.cell(KeyNrColumn, row) == number)
            sg66.setCell(BackColumn, row, QStringLiteral("Yes"));
    ComboBox229.setText(QString());
}

// Runs when the user ticks the box; code that must untick it silently uses TickWithoutAction
// instead.
void KeyRegisterScreen::CheckBox516Click()
{
    m_form.login.Nowlogged = 0;
    listHolderKeys(CheckBox516.checked());
}

void KeyRegisterScreen::Button518Click()
{
    m_form.login.Nowlogged = 0;
    Panel64.hide();
    // Printing waits until the panel is closed, so keys given and taken back in one visit come out
    // together on the day's forms.
    if (CheckBox525.checked())
        printTodaysForms(Label2460.caption());
}

// Prints a receipt for the keys given to the holder today and a return form for those taken back
// today, each only if there are any. The rows come from the database and not from the grid, so a
// second call on the same day prints the earlier rows again along with the new ones.
void KeyRegisterScreen::printTodaysForms(const QString& holder)
{
    data::Connection& db = m_form.db();
    const shell::LoginState& login = m_form.login;
    const QDate today = m_form.desktop().clock().now().date();
    const auto keyLines = [](const std::vector<GivenKey>& rows) {
        QStringList keys;
        for (const GivenKey& k : rows)
            keys << k.number + QLatin1Char(' ') + k.description;
        return keys;
    };
    // Called after each form has been handed to the printer, so a visit with both forms leaves two
    // audit rows with the same text.
    const auto audit = [&] {
        data::WriteAuditRow(db, {login.UserName, login.mymac, m_form.member.CurrentMem},
                            QStringLiteral("Key rec printed."));
    };
    // Shared by both forms: header, holder and company are filled once, while the keys and the
    // operator are replaced before the return form is built.
    KeyFormValues v;
    v.header = login.recHeader;
    v.holder = holder;
    if (const auto* installation = m_form.find<ui::Label>(QStringLiteral("Label2693")))
        v.company = installation->caption();
    // `value(0)` gives an empty text when there are no header lines, where indexing would fail.
    const QString head = v.header.value(0);

    const std::vector<GivenKey> given = KeysMovedOn(db, holder, today, false);
    if (!given.empty()) {
        // The company's own procedure text: without it no receipt begins.
        v.procedure = platform::TextFile::read(m_form.paths(), m_form.paths().inProgramFolder(KeyProcedureFile)).lines();
        v.keys = keyLines(given);
        // The first row in table order speaks for the whole form, even when several operators gave
        // keys that day.
        v.by = given.front().userrec;
        v.when = given.front().given;
        const QImage logo = receipts::ReadSlipLogo(m_form.paths());
        const std::vector<std::vector<print::PageRow>> sheets = KeyReceiptSheets(v);
        // Each sheet is a print job of its own under the same title.
        for (size_t i = 0; i < sheets.size(); ++i)
            print::PrintOnCurrentPrinter(*m_form.printers, QStringLiteral("Key Receipt ") + holder, 1,
                                         [&](print::Canvas& canvas) {
                                             // The first sheet carries the logo and the header
                                             // line; the later ones have just their rows, starting
                                             // at y 60. Of three sheets, 0 is headed and 1 and 2
                                             // are plain.
                                             if (i == 0)
                                                 print::DrawHeadedPage(canvas, head, sheets[i], login.recSpacing(), logo);
                                             else
                                                 print::DrawPageRows(canvas, sheets[i], 60, login.recSpacing());
                                         });
        audit();
    }

    const std::vector<GivenKey> back = KeysMovedOn(db, holder, today, true);
    if (!back.empty()) {
        v.keys = keyLines(back);
        // On the return form the operator is the one who took the first listed key back, not the
        // one who gave it.
        v.by = back.front().userback;
        const QImage logo = receipts::ReadSlipLogo(m_form.paths());
        const std::vector<print::PageRow> rows = KeyReturnRows(v);
        print::PrintOnCurrentPrinter(*m_form.printers, QStringLiteral("Key Return ") + holder, 1,
                                     [&](print::Canvas& canvas) {
                                         print::DrawHeadedPage(canvas, head, rows, login.recSpacing(), logo);
                                     });
        audit();
    }
}

void KeyRegisterScreen::emptyInventory()
{
    ResetGridList(sg61, InventoryHeadings);
}

// Opens the inventory with an empty list and no name chosen; the keys come when ComboBox231Change
// runs. The condition panel is hidden because it may still be open from the last time.
void KeyRegisterScreen::Button519Click()
{
    m_form.login.Nowlogged = 0;
    showInFront(Panel81);
    emptyInventory();
    Panel169.hide();
    ComboBox231.setText(QString());
    if (ComboBox231.count() < 3)
        refill(ComboBox231, KeyPeopleNames(m_form.db()));
    m_form.desktop().processMessages();
}

// Lists the keys the chosen person still has to show today. The list is emptied before the name is
// tested, so a name that matches no item does not leave another person's keys on view. Conditions
// entered but not saved are lost with it.
void KeyRegisterScreen::ComboBox231Change()
{
    m_form.login.Nowlogged = 0;
    Panel169.hide();
    emptyInventory();
    if (ComboBox231.itemIndex() < 0)
        return;
    GridListFill fill(sg61, InventoryHeadings);
    // Keys already saved today are left out, so an inventory broken off can be taken up again with
    // the rest.
    for (const QString& key :
         KeysToCheck(m_form.db(), ComboBox231.selectedItem(), m_form.desktop().clock().now().date()))
        fill.add(ui::gridRow(key));
}

void KeyRegisterScreen::sg61SelectCell(int, int row)
{
    if (row < 1 || sg61.cell(0, row).isEmpty())
        return;
    // Button521Click finds the row to fill by this caption. The condition and IR boxes are emptied
    // below, so that the answer for the last key is not taken over for this one.
    Label2628.setCaption(sg61.cell(0, row));
    ComboBox232.setText(QString());
    Label2627.hide();
    Edit749.hide();
    Edit749.setText(QString());
    showInFront(Panel169);
}

void KeyRegisterScreen::ComboBox232Change()
{
    m_form.login.Nowlogged = 0;
    // Any text other than the first condition asks for an IR number: "Key is not stamped" shows
    // the box, "Key is present and is working" hides it.
    const bool asksIr = ComboBox232.text() != KeyConditions().first();
    Label2627.setVisible(asksIr);
    Edit749.setVisible(asksIr);
}

// Writes the answer into the list and not yet into the database, which is left to Button522Click.
// Without a chosen condition the panel stays open.
void KeyRegisterScreen::Button521Click()
{
    m_form.login.Nowlogged = 0;
    if (ComboBox232.itemIndex() < 0)
        return;
    const QString key = Label2628.caption();
    for (int row = 1; row < sg61.rowCount(); ++row)
        if (sg61.cell(0, row) == key) {
            sg61.setCell(ConditionColumn, row, ComboBox232.selectedItem());
            sg61.setCell(IrColumn, row, Edit749.text());
        }
    Panel169.hide();
}

// Leaves the key's row as it was, including a condition entered earlier.
void KeyRegisterScreen::Button523Click()
{
    m_form.login.Nowlogged = 0;
    Panel169.hide();
}

// Saves the keys that were given a condition and then empties the list. Keys without one are not
// written, so KeysToCheck offers them again when the person is next chosen that day.
void KeyRegisterScreen::Button522Click()
{
    m_form.login.Nowlogged = 0;
    // Keeps the name from being changed while its findings are being written.
    ComboBox231.setEnabled(false);
    // A failing statement ends the save with the standard error message; the name stays choosable.
    struct Enable
    {
        ui::ComboBox& box;
        // Runs however the function is left, by an exception too, so the box cannot stay disabled.
        ~Enable() { box.setEnabled(true); }
    } enable{ComboBox231};
    const QString holder = ComboBox231.text();
    for (int row = 1; row < sg61.rowCount(); ++row) {
        const KeyFinding finding{sg61.cell(0, row), sg61.cell(ConditionColumn, row), sg61.cell(IrColumn, row)};
        // Passes over rows without a number as well as those not judged yet.
        if (!finding.number.isEmpty() && !finding.condition.isEmpty())
            SaveKeyFinding(m_form.db(), m_form.login.UserName, holder, finding);
    }
    emptyInventory();
}

// Closes without saving; conditions still in the list are dropped when Button519Click next empties
// it.
void KeyRegisterScreen::Button520Click()
{
    m_form.login.Nowlogged = 0;
    Panel81.hide();
}

namespace {

const QString ReportsWaiting = QStringLiteral("Select report, then click run to start");

} // namespace

// Sets the panel back to its defaults at each opening: today's date, no report ticked and all
// keys. The number list is read anew, with "All" put before the numbers.
void KeyRegisterScreen::Button524Click()
{
    m_form.login.Nowlogged = 0;
    showInFront(Panel86);
    dt137.setDate(m_form.desktop().clock().now().date());
    for (ui::CheckBox* box : {&CheckBox517, &CheckBox518, &CheckBox519})
        box->setChecked(false);
    Label2469.setFontColour(ui::colour::Green);
    Label2469.setCaption(ReportsWaiting);
    ComboBox261.setItems(QStringList{QStringLiteral("All")} + KeyNumbers(m_form.db()));
    // Button526Click compares with this exact word, so the two must be changed together.
    ComboBox261.setText(QStringLiteral("All"));
    m_form.desktop().processMessages();
}

// Writes the ticked reports one after the other, each into a result file of its own; with none
// ticked it writes nothing. The number box applies to the keys report and the date to the
// inventory report.
void KeyRegisterScreen::Button526Click()
{
    m_form.login.Nowlogged = 0;
    // However the reports end, the label goes back to waiting for the next run.
    const ui::ShownWhileBusy running(Label2469, QStringLiteral("Running reports, please wait !"), ui::colour::Red);
    m_form.desktop().processMessages();
    data::Connection& db = m_form.db();
    const shell::FormatSettings& format = m_form.login.aformat;
    // Taken once, so the files of one run share their time: at 09:05:07 they are
    // `key_people-9-5-7.csv`, `key_keys-9-5-7.csv` and `key_inf-9-5-7.csv`.
    const QTime at = m_form.desktop().clock().now().time();
    const auto report = [&](const char* prefix, const std::function<void(data::ResultFile&)>& write) {
        // A name taken in the same second gets "-2": no earlier report is replaced.
        data::ResultFile file(m_form.paths(), QString::fromLatin1(data::ReportsFolder),
                                  KeyReportName(QString::fromLatin1(prefix), at));
        write(file);
        file.close();
    };
    if (CheckBox517.checked())
        report("key_people-", [&](data::ResultFile& f) { WriteKeyPeopleReport(db, f, format); });
    if (CheckBox518.checked()) {
        // A null string, and not merely an empty one, tells WriteKeyKeysReport to list all keys,
        // as it tests with `isNull()`.
        const QString only = ComboBox261.text() == QLatin1String("All") ? QString() : ComboBox261.text();
        report("key_keys-", [&](data::ResultFile& f) { WriteKeyKeysReport(db, f, format, only); });
    }
    if (CheckBox519.checked())
        report("key_inf-", [&](data::ResultFile& f) { WriteKeyInventoryReport(db, f, dt137.date()); });
    Label2469.setFontColour(ui::colour::Green);
    Label2469.setCaption(ReportsWaiting);
    m_form.desktop().processMessages();
}

void KeyRegisterScreen::Button525Click()
{
    m_form.login.Nowlogged = 0;
    Panel86.hide();
}

} // namespace fleet
