#include "memberdocs/tagprint.h"

#include "app/appscreen.h"
#include "memberdocs/cardprint.h"
#include "print/bodytagcard.h"
#include "print/canvas.h"
#include "print/pagejobs.h"
#include "shell/menubar.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace memberdocs {

namespace {

constexpr char TagMenuItem[] = "Print2";
/** A card number shorter than this is padded with leading "0". */
constexpr int TagDigits = 7;
/** A screen of which nothing is known: the headless desktop's. */
constexpr int DefaultScreenDotsPerInch = 96;

/** A branch whose mortuary takes body tags, and the prefix of its tag numbers. */
struct TagBranch
{
    const char* branch;
    const char* prefix;
};

/** The branches of body tags, in the order the branch list shows them. */
constexpr TagBranch Branches[] = {
    {"Korvash", "PKO"}, {"Dravell", "PDR"}, {"Brimhollow", "PBR"}, {"Saltrey", "PSA"}, {"Fenrock", "PFE"},
};

} // namespace

std::optional<QString> BodyTagNumber(const QString& branch, const QString& cardNr)
{
    for (const TagBranch& b : Branches)
        if (branch == QLatin1String(b.branch))
            return QString::fromLatin1(b.prefix) + cardNr.rightJustified(TagDigits, QLatin1Char('0'));
    return std::nullopt;
}

TagPrintScreen::TagPrintScreen(shell::TForm1& form)
    : m_form(form)
    , tagprint(form, QStringLiteral("tagprint"), 377, 233)
    , BranchCaption(tagprint, QString())
    , ComboBox39(tagprint, QStringLiteral("ComboBox39"))
    , CardNrCaption(tagprint, QString())
    , Edit232(tagprint, QStringLiteral("Edit232"))
    , CheckBox53(tagprint, QStringLiteral("CheckBox53"))
    , CheckBox54(tagprint, QStringLiteral("CheckBox54"))
    , PrintTag(tagprint, QStringLiteral("PrintTag"))
    , CloseTag(tagprint, QStringLiteral("CloseTag"))
{
    layOut();
    CheckBox53.onClick = [this] { CheckBox53Click(); };
    CheckBox54.onClick = [this] { CheckBox54Click(); };
    CloseTag.onClick = [this] { CloseTagClick(); };
    PrintTag.onClick = [this] { PrintTagClick(); };
    form.get<ui::MenuItem>(QString::fromLatin1(TagMenuItem)).onClick = [this] { Print2Click(); };
}

void TagPrintScreen::layOut()
{
    namespace L = ui::layout;

    // The panel is 377 x 233 and shows its caption in its middle: the boxes
    // and ticks above it, the buttons below it.
    tagprint.setCaption(QStringLiteral("Print Body Tag"));
    BranchCaption.setCaption(QStringLiteral("Branch :"));
    CardNrCaption.setCaption(QStringLiteral("Card Nr :"));
    ComboBox39.setStyle(ui::ComboBox::Style::DropDownList);
    QStringList branches;
    for (const TagBranch& b : Branches)
        branches << QString::fromLatin1(b.branch);
    ComboBox39.setItems(branches);
    const int left = 40, captionWidth = 70;
    const int below = L::fields({{&BranchCaption, &ComboBox39}, {&CardNrCaption, &Edit232}}, left, 16, captionWidth, 180);
    CheckBox53.setCaption(QStringLiteral("Front"));
    CheckBox54.setCaption(QStringLiteral("Back"));
    CheckBox53.setBounds(left + captionWidth + 4, below + L::Gap, 70, L::RowHeight);
    CheckBox54.setBounds(left + captionWidth + 4 + 70 + L::Gap, below + L::Gap, 70, L::RowHeight);
    PrintTag.setCaption(QStringLiteral("Print"));
    CloseTag.setCaption(QStringLiteral("Close"));
    L::buttonRow({&PrintTag, &CloseTag}, 377 - 24 - 2 * 80 - L::Gap, 233 - 24 - L::ButtonHeight, 80);
    tagprint.hide();
}

int TagPrintScreen::screenDotsPerInch() const
{
    return m_appScreen ? m_appScreen->displayPixelsPerInch() : DefaultScreenDotsPerInch;
}

void TagPrintScreen::Print2Click()
{
    m_form.login.Nowlogged = 0;
    // The menu hides the item from the others; the panel stays shut to them too.
    if (!m_form.Menu->shows(TagMenuItem, shell::LoggedInContext(m_form)))
        return;
    tagprint.show();
    tagprint.bringToFront();
    ComboBox39.setText(QString());
    Edit232.setText(QString());
}

void TagPrintScreen::CheckBox53Click()
{
    m_form.login.Nowlogged = 0;
    if (CheckBox53.checked())
        CheckBox54.setChecked(false);
}

void TagPrintScreen::CheckBox54Click()
{
    m_form.login.Nowlogged = 0;
    if (CheckBox54.checked())
        CheckBox53.setChecked(false);
}

void TagPrintScreen::CloseTagClick()
{
    m_form.login.Nowlogged = 0;
    tagprint.hide();
}

void TagPrintScreen::PrintTagClick()
{
    m_form.login.Nowlogged = 0;
    const QString branch = ComboBox39.selectedItem();
    const QString cardNr = Edit232.text();
    const std::optional<QString> tag = BodyTagNumber(branch, cardNr);
    if (!tag || cardNr.isEmpty())
        return;
    ui::Desktop& desktop = m_form.desktop();
    desktop.pause(1000);
    if (CheckBox53.checked()) {
        const QImage picture = ProgramPicture(m_form.paths(), QString::fromLatin1(print::BodyTagPictureFile));
        print::PrintPage(*m_form.printers, QStringLiteral("Body Tag Front ") + cardNr, print::BodyTagPage,
                         [&](print::Canvas& canvas) { print::DrawBodyTagFront(canvas, branch, cardNr, picture); });
    }
    // The bar code is drawn off the screen first, as it shows there, and only then onto the page.
    print::Bitmap barImage;
    if (CheckBox54.checked()) {
        barImage = print::BodyTagBarImage(*tag, screenDotsPerInch());
        print::PrintPage(*m_form.printers, QStringLiteral("Body Tag Back ") + cardNr, print::BodyTagPage,
                         [&](print::Canvas& canvas) { print::DrawBodyTagBack(canvas, cardNr, barImage.image()); });
    }
    desktop.pause(1000);
    barImage = print::Bitmap();
}

} // namespace memberdocs
