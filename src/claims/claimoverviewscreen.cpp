#include "claims/claimoverviewscreen.h"

#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/layout.h"

namespace claims {

ClaimOverviewScreen::ClaimOverviewScreen(shell::TForm1& form)
    : ClaimOver(form, QStringLiteral("ClaimOver"))
    , Label3009(ClaimOver, QStringLiteral("Label3009"))
    , Label3010(ClaimOver, QStringLiteral("Label3010"))
    , Label3011(ClaimOver, QStringLiteral("Label3011"))
    , Panel209(ClaimOver, QStringLiteral("Panel209"))
    , Label3030(Panel209, QStringLiteral("Label3030"))
    , Label3032(Panel209, QStringLiteral("Label3032"))
    , Panel207(ClaimOver, QStringLiteral("Panel207"))
    , Memo37(Panel207, QStringLiteral("Memo37"))
{
    place();
    ClaimOver.hide();
}

ClaimOverviewScreen::~ClaimOverviewScreen() = default;

ui::Label& ClaimOverviewScreen::caption(ui::Control& parent, const char* text, int left, int top, int width)
{
    auto label = std::make_unique<ui::Label>(parent, QString());
    label->setCaption(QString::fromLatin1(text));
    label->setBounds(left, top, width, ui::layout::RowHeight);
    m_captions.push_back(std::move(label));
    return *m_captions.back();
}

void ClaimOverviewScreen::place()
{
    using ui::layout::Margin;
    using ui::layout::RowHeight;
    namespace top = shell::toplevel;
    ClaimOver.setBounds(top::ScreenLeft, top::ScreenTop, top::ScreenWidth, top::ScreenHeight);
    caption(ClaimOver, "Claim Overview", Margin, Margin, 200).setBold(true);
    constexpr int CaptionWidth = 60, Row1 = 36, Row2 = Row1 + RowHeight + 2;
    caption(ClaimOver, "Name", Margin, Row1, CaptionWidth);
    Label3009.setBounds(Margin + CaptionWidth + 4, Row1, 400, RowHeight);
    caption(ClaimOver, "ID No", Margin, Row2, CaptionWidth);
    Label3010.setBounds(Margin + CaptionWidth + 4, Row2, 400, RowHeight);
    Label3011.setBounds(ClaimOver.width() - Margin - 40, Margin, 40, RowHeight);
    Label3011.hide();

    // The signing forms open over the overview, one at a time.
    const int formTop = Row2 + RowHeight + 12;
    const int formWidth = ClaimOver.width() - 2 * Margin, formHeight = ClaimOver.height() - Margin - formTop;
    Panel209.setBounds(Margin, formTop, formWidth, formHeight);
    caption(Panel209, "Death Claim", Margin, Margin, 200).setBold(true);
    Label3030.setBounds(Margin, 36, 300, RowHeight);
    Label3032.setBounds(Margin + 310, 36, 200, RowHeight);
    Label3030.hide();
    Label3032.hide();
    Panel209.hide();

    Panel207.setBounds(Margin, formTop, formWidth, formHeight);
    caption(Panel207, "Management Comments", Margin, Margin, 200).setBold(true);
    Memo37.setBounds(Margin, 36, formWidth - 2 * Margin, formHeight - 36 - Margin);
    Panel207.hide();
}

} // namespace claims
