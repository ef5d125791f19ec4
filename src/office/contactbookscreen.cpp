/*
 * Runs the "My Contacts" screen: a list of contacts with a form laid over it for adding or
 * changing one. `MyContacts1Click` is the one place that fills the list, and the menu, the "Show
 * all" box and a finished save all go through it. `m_shown` links the list to the form: choosing a
 * row puts that contact's key there, "Add" under the list puts 0, and the form's own "Add" button
 * reads it to choose between an insert and an update. Every query takes its rights from
 * `reader()`, built afresh from the login and the "Show all" box.
 */
#include "office/contactbookscreen.h"

#include "platform/editionsettings.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace office {

namespace {

// Company, Person, Tel 1, Tel 2, Address 1 to 3, Why, then the hidden ID.
constexpr int ContactCompanyCol = 0, ContactIdCol = 8, ContactCols = 9;

} // namespace

// The initialisers follow the order of declaration, which puts `contact` before the controls built
// on it and `Panel54` before its own captions, boxes and buttons. Keep a parent declared above its
// children when adding a control. The handlers are attached last, when everything is built and
// placed.
ContactBookScreen::ContactBookScreen(shell::TForm1& form)
    : m_form(form)
    , contact(form, QStringLiteral("contact"))
    , Heading(contact, QString())
    , sg99(contact, QStringLiteral("sg99"))
    , CheckBox491(contact, QStringLiteral("CheckBox491"))
    , Button422(contact, QStringLiteral("Button422"))
    , Button421(contact, QStringLiteral("Button421"))
    , Panel54(contact, QStringLiteral("Panel54"))
    , FormHeading(Panel54, QString())
    , CompanyCaption(Panel54, QString())
    , PersonCaption(Panel54, QString())
    , Tel1Caption(Panel54, QString())
    , Tel2Caption(Panel54, QString())
    , Address1Caption(Panel54, QString())
    , Address2Caption(Panel54, QString())
    , Address3Caption(Panel54, QString())
    , ContactCompany(Panel54, QStringLiteral("ContactCompany"))
    , ContactPerson(Panel54, QStringLiteral("ContactPerson"))
    , ContactTel1(Panel54, QStringLiteral("ContactTel1"))
    , ContactTel2(Panel54, QStringLiteral("ContactTel2"))
    , ContactAddress1(Panel54, QStringLiteral("ContactAddress1"))
    , ContactAddress2(Panel54, QStringLiteral("ContactAddress2"))
    , ContactAddress3(Panel54, QStringLiteral("ContactAddress3"))
    , ContactShared(Panel54, QStringLiteral("ContactShared"))
    , Button424(Panel54, QStringLiteral("Button424"))
    , Button423(Panel54, QStringLiteral("Button423"))
{
    contact.setCaptionApart(QStringLiteral("My Contacts"));
    Heading.setCaption(QStringLiteral("My Contacts"));
    Heading.setBold(true);
    CheckBox491.setCaption(QStringLiteral("Show all"));
    Button422.setCaption(QStringLiteral("Add"));
    Button421.setCaption(QStringLiteral("Close"));
    Panel54.setCaptionApart(QStringLiteral("Add Contact"));
    FormHeading.setCaption(QStringLiteral("Add Contact"));
    FormHeading.setBold(true);
    CompanyCaption.setCaption(QStringLiteral("Company"));
    PersonCaption.setCaption(QStringLiteral("Person"));
    Tel1Caption.setCaption(QStringLiteral("Telephone 1"));
    Tel2Caption.setCaption(QStringLiteral("Telephone 2"));
    Address1Caption.setCaption(QStringLiteral("Address 1"));
    Address2Caption.setCaption(QStringLiteral("Address 2"));
    Address3Caption.setCaption(QStringLiteral("Address 3"));
    ContactShared.setCaption(QStringLiteral("Other people in my branch may view this."));
    Button424.setCaption(QStringLiteral("Add"));
    Button423.setCaption(QStringLiteral("Close"));

    // The 787 x 495 screen: the list, its buttons at the foot; the form over
    // the middle of the list.
    using namespace ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;
    Heading.setBounds(Margin, Margin, 300, RowHeight);
    // The height leaves two margins between the bottom of the list and the row of buttons at
    // `foot`.
    sg99.setBounds(Margin, 36, ScreenWidth - 2 * Margin, ScreenHeight - 36 - ButtonHeight - 3 * Margin);
    const int foot = ScreenHeight - Margin - ButtonHeight;
    CheckBox491.setBounds(Margin, foot + 2, 100, RowHeight);
    Button421.setBounds(ScreenWidth - Margin - 80, foot, 80, ButtonHeight);
    Button422.setBounds(Button421.left() - Gap - 80, foot, 80, ButtonHeight);
    sg99.setColCount(ContactCols);
    sg99.setFixedCols(0);
    sg99.setRowCount(2);
    // One width for each of the nine columns; the -1 at the end hides the ID, which
    // `sg99SelectCell` still reads from the cell.
    const int widths[] = {120, 110, 80, 80, 100, 100, 100, 60, -1};
    for (int c = 0; c < ContactCols; ++c)
        sg99.setColWidth(c, widths[c]);

    const int formWidth = 380, formHeight = 290;
    Panel54.setBounds((ScreenWidth - formWidth) / 2, 60, formWidth, formHeight);
    FormHeading.setBounds(Margin, Margin, 200, RowHeight);
    // `fields` returns the height at which the next row can start, so the sharing box moves down
    // by itself when a row is added to this list.
    const int below = fields({{&CompanyCaption, &ContactCompany},
                              {&PersonCaption, &ContactPerson},
                              {&Tel1Caption, &ContactTel1},
                              {&Tel2Caption, &ContactTel2},
                              {&Address1Caption, &ContactAddress1},
                              {&Address2Caption, &ContactAddress2},
                              {&Address3Caption, &ContactAddress3}},
                             Margin, 36, 80, formWidth - 2 * Margin - 84);
    ContactShared.setBounds(Margin, below, formWidth - 2 * Margin, RowHeight);
    Button423.setBounds(formWidth - Margin - 80, formHeight - Margin - ButtonHeight, 80, ButtonHeight);
    Button424.setBounds(Button423.left() - Gap - 80, Button423.top(), 80, ButtonHeight);
    Panel54.hide();

    CheckBox491.onClick = [this] { CheckBox491Click(); };
    Button422.onClick = [this] { Button422Click(); };
    Button421.onClick = [this] { Button421Click(); };
    // The third argument is left untouched, so the handler never alters the grid's own decision
    // about the selection.
    sg99.onSelectCell = [this](int col, int row, bool&) { sg99SelectCell(col, row); };
    Button424.onClick = [this] { Button424Click(); };
    Button423.onClick = [this] { Button423Click(); };
}

// The tick counts only while the box is visible. A tick left by an operator who may see every
// contact therefore gives nothing to the next operator, for whom `MyContacts1Click` hides the box.
ContactReader ContactBookScreen::reader() const
{
    const shell::LoginState& login = m_form.login;
    return {login.UserName, login.UserBranch, CheckBox491.visible() && CheckBox491.checked()};
}

// Filled by position, so the boxes must stand in the order in which `ContactFields` declares its
// members. `show` is the way back and has to cover the same seven.
ContactFields ContactBookScreen::typed() const
{
    return {ContactCompany.text(),  ContactPerson.text(),   ContactTel1.text(),    ContactTel2.text(),
            ContactAddress1.text(), ContactAddress2.text(), ContactAddress3.text()};
}

void ContactBookScreen::show(const ContactFields& f)
{
    ContactCompany.setText(f.comp);
    ContactPerson.setText(f.pers);
    ContactTel1.setText(f.telland);
    ContactTel2.setText(f.telcell);
    ContactAddress1.setText(f.add1);
    ContactAddress2.setText(f.add2);
    ContactAddress3.setText(f.add3);
}

// Starts the list over on each call, so it serves as opening and as refresh alike. It also hides
// the form, and whatever was typed there and not saved is no longer offered.
void ContactBookScreen::MyContacts1Click()
{
    m_form.login.Nowlogged = 0;
    contact.show();
    contact.bringToFront();
    Panel54.hide();

    // Back to the titles and one row, which is then blanked: rows of a longer earlier list go, and
    // an empty book shows a single blank line.
    sg99.setRowCount(2);
    sg99.setRowCells(0, {QStringLiteral("Company"), QStringLiteral("Person"), QStringLiteral("Tel 1"),
                         QStringLiteral("Tel 2"), QStringLiteral("Address 1"), QStringLiteral("Address 2"),
                         QStringLiteral("Address 3"), QStringLiteral("Why"), QStringLiteral("ID")});
    sg99.setRowCells(1, QStringList(ContactCols));
    sg99.setColWidth(ContactIdCol, -1);

    // Must come before `reader()` is called below, which looks at whether this box is visible. The
    // operator's name is looked up in the setting without regard to case.
    CheckBox491.setVisible(m_form.settings().listContains(platform::EditionKey::AllContactsViewers,
                                                          m_form.login.UserName, Qt::CaseInsensitive));
    int row = 1;
    for (const ListedContact& c : ListContacts(m_form.db(), reader())) {
        // The first contact takes row 1, which is there already; the second finds `row` 2 with a
        // row count of 2 and makes it 3.
        if (row >= sg99.rowCount())
            sg99.setRowCount(row + 1);
        const ContactFields& f = c.fields;
        sg99.setRowCells(row, {f.comp, f.pers, f.telland, f.telcell, f.add1, f.add2, f.add3, c.why,
                               QString::number(c.tranid)});
        ++row;
    }
}

void ContactBookScreen::CheckBox491Click()
{
    MyContacts1Click();
}

void ContactBookScreen::Button422Click()
{
    m_form.login.Nowlogged = 0;
    // 0 marks the form as holding a new contact, so `Button424Click` will insert. Without this
    // line it would overwrite the contact last chosen in the list.
    m_shown = 0;
    // Empty braces make a `ContactFields` of seven empty strings, which clears all the boxes.
    show({});
    ContactShared.setChecked(false);
    Panel54.show();
    Panel54.bringToFront();
}

// Only the key is taken from the list. The fields are read again from the database, so the form
// starts from what is stored now, which may be newer than the line on screen. When the contact is
// gone or no longer seen by the reader, the form and `m_shown` stay as they were.
void ContactBookScreen::sg99SelectCell(int, int row)
{
    m_form.login.Nowlogged = 0;
    if (row < 1 || row >= sg99.rowCount() || sg99.cell(ContactCompanyCol, row).isEmpty())
        return;
    const qint64 id = sg99.cell(ContactIdCol, row).toLongLong();
    const std::optional<ContactFields> f = ReadContact(m_form.db(), reader(), id);
    if (!f)
        return;
    m_shown = id;
    show(*f);
    Panel54.show();
    Panel54.bringToFront();
}

// Serves both uses of the form, told apart by `m_shown`. A new contact needs a company or a
// person; with both empty the message appears and the form stays open with its text. After either
// save the list is read again, so it shows the stored values in their sorted place.
void ContactBookScreen::Button424Click()
{
    m_form.login.Nowlogged = 0;
    const ContactFields f = typed();
    if (m_shown == 0) {
        // Closing the form here would look like a save that stored nothing.
        if (f.comp.isEmpty() && f.pers.isEmpty()) {
            m_form.desktop().information(QStringLiteral("Company or person !"));
            return;
        }
        AddContact(m_form.db(), reader(), f, ContactShared.checked());
    } else {
        UpdateContact(m_form.db(), reader(), m_shown, f);
    }
    Panel54.hide();
    MyContacts1Click();
}

// Drops what was typed. `m_shown` may keep its old value, because both ways of opening the form
// set it first.
void ContactBookScreen::Button423Click()
{
    m_form.login.Nowlogged = 0;
    Panel54.hide();
}

void ContactBookScreen::Button421Click()
{
    m_form.login.Nowlogged = 0;
    contact.hide();
}

} // namespace office
