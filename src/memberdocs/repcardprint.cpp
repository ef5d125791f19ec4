/*
 * Runs the dialog that prints a sales representative's card. The constructor lays the panel out
 * and binds its buttons and the menu item; opening it asks the menu again whether this operator is
 * shown the item, then empties the text boxes. Print takes the ticks and boxes as they stand and
 * sends front and back as separate jobs, so either side can be printed alone. Each click handler
 * first sets login.Nowlogged to 0, even when it then does nothing more.
 */
#include "memberdocs/repcardprint.h"

#include "memberdocs/cardprint.h"
#include "platform/paths.h"
#include "print/canvas.h"
#include "print/membershipcard.h"
#include "shell/menubar.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace memberdocs {

namespace {

// Used twice: to find the menu item whose click opens the panel, and to ask the menu whether the
// operator is shown that item.
constexpr char RepCardMenuItem[] = "PrintRepCard1";
/** The photo is a Windows bitmap file; a picture of another kind cannot be read as one. */
constexpr char PhotoFormat[] = "bmp";

} // namespace

// The company label is held by reference and read at each front print, so it must outlive this
// screen, and a changed caption reaches the next card.
RepCardScreen::RepCardScreen(shell::TForm1& form, const ui::Label& companyLongName)
    : m_form(form)
    , m_companyLongName(companyLongName)
    , printrepcard(form, QStringLiteral("printrepcard"), 449, 441, shell::DialogPanel::Enlarged::Yes)
    , NameCaption(printrepcard, QString())
    , Edit300(printrepcard, QStringLiteral("Edit300"))
    , IdNoCaption(printrepcard, QString())
    , Edit301(printrepcard, QStringLiteral("Edit301"))
    , PhotoCaption(printrepcard, QString())
    , Edit302(printrepcard, QStringLiteral("Edit302"))
    , Button117(printrepcard, QStringLiteral("Button117"))
    , CheckBox82(printrepcard, QStringLiteral("CheckBox82"))
    , CheckBox80(printrepcard, QStringLiteral("CheckBox80"))
    , CheckBox81(printrepcard, QStringLiteral("CheckBox81"))
    , Button119(printrepcard, QStringLiteral("Button119"))
    , Button118(printrepcard, QStringLiteral("Button118"))
{
    layOut();
    Button117.onClick = [this] { Button117Click(); };
    Button118.onClick = [this] { Button118Click(); };
    Button119.onClick = [this] { Button119Click(); };
    form.get<ui::MenuItem>(QString::fromLatin1(RepCardMenuItem)).onClick = [this] { PrintRepCard1Click(); };
}

void RepCardScreen::layOut()
{
    namespace L = ui::layout;

    // The panel is 449 x 441 and shows its caption in its middle: the boxes
    // above it, the ticks below it, the buttons at the foot.
    const int left = 24, captionWidth = 60, boxWidth = 300;
    printrepcard.setCaption(QStringLiteral("Print Rep Cards"));
    NameCaption.setCaption(QStringLiteral("Name"));
    IdNoCaption.setCaption(QStringLiteral("Id No"));
    PhotoCaption.setCaption(QStringLiteral("Photo"));
    L::fields({{&NameCaption, &Edit300}, {&IdNoCaption, &Edit301}, {&PhotoCaption, &Edit302}},
                                left, 40, captionWidth, boxWidth);
    Button117.setCaption(QStringLiteral("??"));
    // Placed from the bounds of Edit302, so this must follow the fields call that sets them.
    Button117.setBounds(Edit302.left() + Edit302.width() + L::Gap, Edit302.top() - 2, 40, L::ButtonHeight);

    CheckBox82.setCaption(QStringLiteral("Under Supervision"));
    CheckBox80.setCaption(QStringLiteral("Card Front"));
    CheckBox81.setCaption(QStringLiteral("Card Back"));
    int top = 441 / 2 + 2 * L::RowHeight;
    for (ui::CheckBox* box : {&CheckBox82, &CheckBox80, &CheckBox81}) {
        box->setBounds(left + captionWidth + 4, top, 160, L::RowHeight);
        top += L::RowHeight + L::Gap;
    }

    Button119.setCaption(QStringLiteral("Print"));
    Button118.setCaption(QStringLiteral("Close"));
    // The row's left edge is counted back from the right: 449 less a margin of 24 and two buttons
    // of 80 is 265, less the gap between the buttons.
    L::buttonRow({&Button119, &Button118}, 449 - 24 - 2 * 80 - L::Gap, 441 - 24 - L::ButtonHeight, 80);
    printrepcard.hide();
}

void RepCardScreen::PrintRepCard1Click()
{
    m_form.login.Nowlogged = 0;
    // The menu hides the item from the others; the panel stays shut to them too.
    if (!m_form.Menu->shows(RepCardMenuItem, shell::LoggedInContext(m_form)))
        return;
    printrepcard.show();
    printrepcard.bringToFront();
    // Only the texts are emptied; the three ticks keep their state from the last use.
    for (ui::Edit* box : {&Edit300, &Edit301, &Edit302})
        box->setText(QString());
}

void RepCardScreen::Button117Click()
{
    m_form.login.Nowlogged = 0;
    ChooseUploadFile(m_form.desktop(), m_form.paths(), Edit302);
}

void RepCardScreen::Button118Click()
{
    m_form.login.Nowlogged = 0;
    printrepcard.hide();
}

// The sides are independent: a ticked front without a name or id number is skipped with no
// message, while a ticked back still prints. With both ticked the front goes first.
void RepCardScreen::Button119Click()
{
    m_form.login.Nowlogged = 0;
    if (CheckBox80.checked() && !Edit300.text().isEmpty() && !Edit301.text().isEmpty())
        printFront();
    if (CheckBox81.checked())
        print::PrintCardSide(*m_form.printers, QStringLiteral("Rep Card Back"),
                             [](print::Canvas& canvas) { print::DrawRepCardBack(canvas); });
}

// Collects the card's texts at the moment of printing from the company label, the welcome panel
// and this panel's boxes. An empty photo box gives a null image and does not stop the print.
void RepCardScreen::printFront()
{
    const platform::Paths& paths = m_form.paths();
    // Both pictures are read before the job starts: one that cannot be read prints nothing.
    const QImage photo = Edit302.text().isEmpty() ? QImage() : PictureFile(paths, Edit302.text(), PhotoFormat);
    const QImage background = ProgramPicture(paths, QString::fromLatin1(print::RepCardFrontFile));
    const shell::WelcomePanel& welcome = *m_form.Welcome;
    print::RepCard card;
    card.company = m_companyLongName.caption();
    card.installation = welcome.Label2693.caption();
    card.tel = welcome.Label2694.caption();
    card.fax = welcome.Label2695.caption();
    card.name = Edit300.text();
    card.idNumber = Edit301.text();
    card.underSupervision = CheckBox82.checked();
    // The drawing captures the pictures and the card by reference, so it has to run before this
    // method returns.
    print::PrintCardSide(*m_form.printers, QStringLiteral("Rep Card Front"), [&](print::Canvas& canvas) {
        print::DrawRepCardFront(canvas, background, photo, card);
    });
}

} // namespace memberdocs
