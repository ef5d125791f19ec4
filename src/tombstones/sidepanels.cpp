// The panels the detail page opens over itself for the order on it: the
// policy information of its policy, the management comments, the workshop
// plan, and the closing of the additional wording.

#include "tombstones/sidepanels.h"

#include "data/data.h"
#include "shell/tform1.h"
#include "tombstones/sidepanelrules.h"
#include "tombstones/tombstonescreen.h"
#include "ui/layout.h"

namespace tombstones {

namespace {

namespace sidelayout = ui::layout;
// These measures are shared by the three panels, so a new panel built through the helpers below
// gets the same width, row height and button height.
constexpr int SideRow = sidelayout::RowHeight, SideButtonHeight = sidelayout::ButtonHeight;
constexpr int SidePageWidth = 787, SidePageHeight = 495, SidePanelWidth = 420;

void sidePanel(ui::Panel& p, int height)
{
    // Integer division centres the panel on the page: left is (787 - 420) / 2 = 183, and a panel
    // 300 high gets top (495 - 300) / 2 = 97.
    p.setBounds((SidePageWidth - SidePanelWidth) / 2, (SidePageHeight - height) / 2, SidePanelWidth, height);
    p.hide();
}

void sideTitle(ui::Label& l, const char* text)
{
    l.setCaption(QString::fromUtf8(text));
    l.setBold(true);
    l.setBounds(12, 8, SidePanelWidth - 24, SideRow);
}

void sideButton(ui::Button& b, const char* text, int left, int top)
{
    b.setCaption(QString::fromUtf8(text));
    b.setBounds(left, top, 90, SideButtonHeight);
}

/** A comments panel: its title, the memo filling it, "Save" left and "Close" right along the bottom. */
void memoPanel(ui::Panel& p, ui::Label& title, const char* text, ui::Memo& memo, ui::Button& save, ui::Button& close)
{
    constexpr int Height = 300, ButtonsTop = Height - SideButtonHeight - 10;
    sideTitle(title, text);
    // The memo starts 4 below the title row and ends 8 above the buttons. Its height is worked out
    // from both edges, so a change of Height or of a row or button height is taken up by the memo
    // and not by the gaps.
    memo.setBounds(12, 8 + SideRow + 4, SidePanelWidth - 24, ButtonsTop - 8 - (8 + SideRow + 4));
    sideButton(save, "Save", 12, ButtonsTop);
    sideButton(close, "Close", SidePanelWidth - 102, ButtonsTop);
    sidePanel(p, Height);
}

} // namespace

// Label1706 and Panel1 need their final bounds before this runs, because the buttons are placed
// once from the measures those two have at that moment.
void TombstoneScreen::placeSidePanels()
{
    // "More Info" and "Management" stand in the right column of page 1, under the place of the stone.
    pageOne.Button377.setCaption(QStringLiteral("More Info"));
    pageOne.Button428.setCaption(QStringLiteral("Management"));
    sidelayout::buttonRow({&pageOne.Button377, &pageOne.Button428}, pageOne.Label1706.left(),
                          pageOne.Label1706.top() + pageOne.Label1706.height() + 4, 90);

    SidePanels.place();

    // The additional wording closes from its bottom right.
    sideButton(Button358, "Close", Panel1.width() - 102, Panel1.height() - SideButtonHeight - 10);
}

// The lambdas keep the screen's address, so the screen must stay where it is for as long as its
// buttons can be clicked.
void TombstoneScreen::bindSidePanelHandlers()
{
    pageOne.Button377.onClick = [this] { Button377Click(); };
    pageOne.Button428.onClick = [this] { Button428Click(); };
    pageOne.Button332.onClick = [this] { Button332Click(); };
    Button358.onClick = [this] { Button358Click(); };
    SidePanels.bindHandlers();
}

void TombstoneScreen::Button377Click()
{
    // The member number comes from what the label shows at the click, so the panel follows the
    // order on the page without a query for the number.
    SidePanels.showPolicyInformation(pageOne.Label1707.caption());
    // This call does not depend on the branch test in showPolicyInformation, so the click is
    // audited even when that test kept the panel shut.
    auditStone(QStringLiteral("Tombstone more info : "));
}

void TombstoneScreen::Button428Click()
{
    SidePanels.showManagement();
    auditStone(QStringLiteral("Tombstone management : "));
}

void TombstoneScreen::Button332Click()
{
    SidePanels.showPlanning();
    auditStone(QStringLiteral("Tombstone planning clicked : "));
}

void TombstoneScreen::Button358Click()
{
    Panel1.hide();
    auditStone(QStringLiteral("Tombstone additional words closed : "));
}

OrderSidePanels::OrderSidePanels(shell::TForm1& form, TombstoneScreen& screen, ui::Panel& tombPan)
    : m_form(form)
    , m_screen(screen)
    , m_tombPan(tombPan)
{
}

void OrderSidePanels::place()
{
    Panel44.setCaptionApart(QStringLiteral("Policy Information"));
    sideTitle(PolicyInfoTitle, "Policy Information");
    // Pairing each caption label with its text in one table keeps the two together; the value
    // labels are filled later by showPolicyInformation.
    const struct
    {
        ui::Label* caption;
        const char* text;
    } captions[] = {{&Label2035Caption, "Policy Join Date :"}, {&Label2036Caption, "Number of dependants :"},
                    {&Label2037Caption, "Active Dependants :"},  {&Label2038Caption, "Policy Status :"},
                    {&Label2031, "Active Dependant :"},         {&Label2032, "Active Dependant :"},
                    {&Label2033, "Active Dependant :"},         {&Label2034, "Active Dependant :"}};
    for (const auto& c : captions)
        c.caption->setCaption(QString::fromUtf8(c.text));
    // The last argument comes to 420 - 24 - 154 = 242. The returned infoBottom places "Close" and
    // sets the panel's height, so a row added to this list makes the panel grow without further
    // changes.
    const int infoBottom = sidelayout::fields(
        {{&Label2035Caption, &Label2035}, {&Label2036Caption, &Label2036}, {&Label2037Caption, &Label2037},
         {&Label2038Caption, &Label2038}, {&Label2031, &Label2039}, {&Label2032, &Label2040},
         {&Label2033, &Label2041}, {&Label2034, &Label2042}},
        12, 8 + SideRow + 6, 150, SidePanelWidth - 24 - 154);
    // These captions start hidden because no dependant is known yet; showPolicyInformation shows
    // those that have a name beside them.
    for (ui::Label* l : {&Label2031, &Label2032, &Label2033, &Label2034})
        l->hide();
    sideButton(Button378, "Close", SidePanelWidth - 102, infoBottom + 4);
    // The panel is sized last, since its height follows from the rows: 4 above the button, the
    // button itself and 10 below it.
    sidePanel(Panel44, infoBottom + 4 + SideButtonHeight + 10);

    memoPanel(Panel125, ManagementTitle, "Management", Memo19, Button430, Button429);
    Panel133.setCaptionApart(QStringLiteral("Workshop Planning"));
    memoPanel(Panel133, PlanningTitle, "Workshop Planning", Memo4, Button335, Button333);
}

void OrderSidePanels::bindHandlers()
{
    Button378.onClick = [this] { Button378Click(); };
    Button430.onClick = [this] { Button430Click(); };
    Button429.onClick = [this] { Button429Click(); };
    Button335.onClick = [this] { Button335Click(); };
    Button333.onClick = [this] { Button333Click(); };
}

// Showing the panels does not read the row again, so this must run for each order opened.
// Otherwise the memos would still hold the text of the order before it, and "Save" would write
// that text to the new one.
void OrderSidePanels::load(const data::Query& order)
{
    Memo19.setText(order.field("mancomm").asString());
    Memo4.setText(order.field("workplan").asString());
}

void OrderSidePanels::showPolicyInformation(const QString& memberLabel)
{
    ui::Label* const valueLabels[] = {&Label2039, &Label2040, &Label2041, &Label2042};
    // Emptied ahead of the branch test, so no names of an earlier policy stay behind when the
    // method returns early. The visibility test further down also relies on it: a label not filled
    // this time must be empty.
    for (ui::Label* l : valueLabels)
        l->setCaption(QString());
    const QString& branch = m_form.login.UserBranch;
    // Both names are compared exactly, including case. For any other branch the method ends here,
    // before the panel is shown or the policy is read.
    if (branch != QLatin1String("Workshop") && branch != QLatin1String("Head Office"))
        return;
    Panel44.show();
    Panel44.bringToFront();
    const PolicyInformation info = ReadPolicyInformation(m_form.db(), PolicyNumberOf(memberLabel));
    Label2035.setCaption(info.joined);
    if (info.status)
        Label2038.setCaption(*info.status);
    // The loop stops at the shorter of the two lists. With six names the first four are shown;
    // with two, Label2041 and Label2042 stay empty.
    for (std::size_t i = 0; i < std::size_t(info.inForce.size()) && i < std::size(valueLabels); ++i)
        valueLabels[i]->setCaption(info.inForce[i]);
    ui::Label* const captionLabels[] = {&Label2031, &Label2032, &Label2033, &Label2034};
    // A caption is visible exactly when its value has text. After a policy with four names, one
    // with a single name leaves Label2031 visible and hides the other three. The two arrays must
    // therefore keep the same order.
    for (std::size_t i = 0; i < std::size(captionLabels); ++i)
        captionLabels[i]->setVisible(!valueLabels[i]->caption().isEmpty());
    Label2036.setCaption(QString::number(info.dependants));
    Label2037.setCaption(QString::number(info.activeDependants));
}

void OrderSidePanels::showManagement()
{
    Panel125.show();
    Panel125.bringToFront();
    // Decided anew at each opening, so the button follows the operator's standing at that moment
    // and not the one when the panels were placed.
    Button430.setVisible(m_screen.managementOperator());
}

void OrderSidePanels::showPlanning()
{
    Panel133.show();
    Panel133.bringToFront();
}

void OrderSidePanels::Button378Click()
{
    Panel44.hide();
    m_screen.auditStone(QStringLiteral("Tombstone policy info closed : "));
}

void OrderSidePanels::Button430Click()
{
    // Hidden from the others; the save holds to the list as well.
    if (!m_screen.managementOperator())
        return;
    data::Query q(m_form.db(), QStringLiteral("UPDATE tombstone SET mancomm = :text WHERE tranid = :id"));
    // The text is bound as a parameter, so quotes in a comment cannot break the statement.
    // StoneRow is read at the click and names the order that receives the text.
    q.bind("text", Memo19.text()).bind("id", m_screen.StoneRow).execSql();
    Panel125.hide();
    m_screen.auditStone(QStringLiteral("Tombstone management saved : "));
}

void OrderSidePanels::Button429Click()
{
    // Closing writes nothing and leaves the memo as it stands, so unsaved typing is still there on
    // the next opening until load replaces it.
    Panel125.hide();
    m_screen.auditStone(QStringLiteral("Tombstone management closed : "));
}

void OrderSidePanels::Button335Click()
{
    data::Query q(m_form.db(), QStringLiteral("UPDATE tombstone SET workplan = :text WHERE tranid = :id"));
    // The statement sets workplan alone, so management comments typed in Panel125 but not yet
    // saved are not written along with the plan.
    q.bind("text", Memo4.text()).bind("id", m_screen.StoneRow).execSql();
    Panel133.hide();
    m_screen.auditStone(QStringLiteral("Tombstone workshop plan saved : "));
}

void OrderSidePanels::Button333Click()
{
    Panel133.hide();
    m_screen.auditStone(QStringLiteral("Tombstone workshop plan closed : "));
}

} // namespace tombstones
