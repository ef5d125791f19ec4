/*
 * Drives two stocktake pages: one takes a typed quantity per description, the other three chosen
 * answers per unit. On both, a row is a set of controls sharing one array index, and saving walks
 * the rows, records the filled ones and then reads the list from the database again. The first
 * page keeps its mode nowhere but in the visibility of its "DEMO !" labels, so these must be set
 * whenever the page is filled. The second keeps its control item from one opening to the next.
 * Setting `Nowlogged` to 0 marks an action of the operator.
 */
#include "stock/stocktakescreen.h"

#include "app/rights.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "stock/coffinreport.h"
#include "ui/desktop.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

#include <QRandomGenerator>

namespace stock {

namespace {

/** Right 113 "Stocktake": the control item's labels show. */
constexpr int StocktakeRight = 113;

/** The count boxes' names: row 1 `Edit471`, rows 2 to 19 `Edit605` to `Edit622`. */
QString CountBoxName(int row)
{
    // `row` counts from 0 here, so 1 gives `Edit605` and 18 gives `Edit622`.
    return row == 0 ? QStringLiteral("Edit471") : QStringLiteral("Edit%1").arg(604 + row);
}

void ShowDemoLabels(std::initializer_list<ui::Label*> labels, bool shown)
{
    for (ui::Label* l : labels)
        l->setVisible(shown);
}

} // namespace

// Builds the controls once and leaves the rows blank; `fill` gives them their items. The controls
// are made through the form, and the arrays hold only pointers to them.
StocktakePage::StocktakePage(shell::TForm1& form)
    : m_form(form)
    , stocktake(form, QStringLiteral("stocktake"))
{
    using namespace ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;
    heading(Label2161, QStringLiteral("Stocktake"), ScreenWidth);
    constexpr int Left = 16, DescriptionWidth = 320, BoxLeft = Left + DescriptionWidth + 8, BoxWidth = 90;
    constexpr int HeadingTop = 40, FirstRow = 60, Pitch = 22;
    Label2162.setCaption(QStringLiteral("Description"));
    Label2162.setBold(true);
    Label2162.setBounds(Left, HeadingTop, DescriptionWidth, RowHeight - 4);
    Label2163.setCaption(QStringLiteral("Quantity In Stock"));
    Label2163.setBold(true);
    Label2163.setBounds(BoxLeft, HeadingTop, textWidth(Label2163.caption()) + 8, RowHeight - 4);
    for (int k = 0; k < CountPageRows; ++k) {
        ui::Label& label = form.make<ui::Label>(stocktake, QStringLiteral("Label%1").arg(2164 + k));
        ui::Edit& box = form.make<ui::Edit>(stocktake, CountBoxName(k));
        // The nineteen rows start at 60 and end with a top of 60 + 18 * 22 = 456.
        const int top = FirstRow + k * Pitch;
        label.setBounds(Left, top + 2, DescriptionWidth, RowHeight - 4);
        box.setBounds(BoxLeft, top, BoxWidth, RowHeight);
        box.setNumbersOnly(true);
        // `k` is captured by value, since the handler runs long after the loop has ended.
        box.onExit = [this, k] { countBoxLeft(k); };
        descriptions[std::size_t(k)] = &label;
        counts[std::size_t(k)] = &box;
    }
    // Row 3's entry, like rows 17 and 19's exit, is an action of the operator of its own.
    counts[2]->onEnter = [this] { m_form.login.Nowlogged = 0; };

    int demoTop = 60;
    for (ui::Label* demo : {&Label2215, &Label2216, &Label2217}) {
        demo->setCaption(QStringLiteral("DEMO !"));
        demo->setBold(true);
        demo->setFontSize(20);
        demo->setFontColour(ui::colour::Red);
        demo->setBounds(500, demoTop, textWidth(demo->caption(), 20) + 16, 36);
        demoTop += 130;
    }
    Button419.setCaption(QStringLiteral("Update"));
    Button419.setBounds(ScreenWidth - 16 - 80 - 8 - 90, ScreenHeight - ButtonHeight - 14, 90, ButtonHeight);
    closeAtFoot(Button418, ScreenWidth, ScreenHeight);
    Button419.onClick = [this] { Button419Click(); };
    Button418.onClick = [this] { Button418Click(); };
}

// The labels are switched here, together with the rows, because Update reads the mode back from
// them. All nineteen rows are written: with five items, rows 6 to 19 get an empty caption, which
// Update skips, and no typed count survives from the page before.
void StocktakePage::fill(CountMode mode, const QString& quotedFlag)
{
    ShowDemoLabels({&Label2215, &Label2216, &Label2217}, mode == CountMode::Practice);
    stocktake.show();
    stocktake.bringToFront();
    const QStringList items = UncountedItems(m_form.db(), m_form.login.UserBranch, quotedFlag, mode);
    for (int k = 0; k < CountPageRows; ++k) {
        counts[std::size_t(k)]->setText(QString());
        descriptions[std::size_t(k)]->setCaption(k < items.size() ? items[k] : QString());
    }
}

void StocktakePage::Stocktake1Click()
{
    m_form.login.Nowlogged = 0;
    // The flag is resolved before `fill` runs, so a branch without its column throws while the
    // page is still untouched.
    fill(CountMode::Real, m_flags.quoted(m_form.db(), m_form.login.UserBranch, CountMode::Real));
}

void StocktakePage::StocktakeDemo1Click()
{
    m_form.login.Nowlogged = 0;
    // Resolved ahead of the Monday test, so a missing column is reported even on a day when the
    // practice count would stay closed. When the test refuses, the page is left as it is, without
    // a message.
    const QString flag = m_flags.quoted(m_form.db(), m_form.login.UserBranch, CountMode::Practice);
    if (!PracticeCountOpens(m_form.db(), m_form.login.UserBranch, m_form.desktop().clock().now()))
        return;
    fill(CountMode::Practice, flag);
}

void StocktakePage::Button419Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    // Disabled while the rows are written, so that the button cannot start a second pass; both
    // ways out enable it again.
    Button419.setEnabled(false);
    const CountMode mode = Label2215.visible() ? CountMode::Practice : CountMode::Real;
    try {
        const QString flag = m_flags.quoted(m_form.db(), login.UserBranch, mode);
        for (int k = 0; k < CountPageRows; ++k) {
            const QString description = descriptions[std::size_t(k)]->caption();
            const QString counted = counts[std::size_t(k)]->text();
            // A caption of one character or less is a row without an item. An empty box leaves its
            // item uncounted and due again, while "0" is recorded as a count of nothing.
            if (description.size() > 1 && !counted.isEmpty())
                RecordCount(m_form.db(), mode, flag, {login.UserName, login.UserBranch, description, counted});
        }
    } catch (...) {
        // The rows written stay; the page is not refilled, but can be updated again.
        Button419.setEnabled(true);
        throw;
    }
    login.Nowlogged = 0;
    Button419.setEnabled(true);
    // Goes back through the menu action of the same mode, so the practice count meets its Monday
    // test again. The items just marked drop out: with 40 due and all 19 rows filled, the page
    // next shows items 20 to 38.
    if (mode == CountMode::Practice)
        StocktakeDemo1Click();
    else
        Stocktake1Click();
}

// Writes nothing: quantities typed since the last Update are not recorded, and the next `fill`
// empties them.
void StocktakePage::Button418Click()
{
    m_form.navigation->closeScreen(stocktake);
}

// Empties the whole box instead of trimming it: "12a" becomes blank, and Update then passes the
// row over.
void StocktakePage::countBoxLeft(int row)
{
    m_form.login.Nowlogged = 0;
    ui::Edit& box = *counts[std::size_t(row)];
    if (!CountTextFits(box.text()))
        box.setText(QString());
}

UnitStocktakePage::UnitStocktakePage(shell::TForm1& form)
    : m_form(form)
    , Panel80(form, QStringLiteral("Panel80"))
    , draw([](int highest) { return int(QRandomGenerator::global()->bounded(highest + 1)); })
{
    using namespace ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;
    heading(Label2909, QStringLiteral("Stocktake 2"), ScreenWidth);
    // Seventeen rows of a unit and three answers across the screen: in 7 points, so that the
    // longest answer and a unit number with a long description fit.
    constexpr int RowFont = 7;
    constexpr int Left = 16, ItemWidth = 217, ConditionWidth = 240, NumberWidth = 160, TagWidth = 130;
    constexpr int FirstRow = 42, Pitch = 24;
    // Used only inside this constructor, so it may capture the locals by reference; the `onChange`
    // it sets outlives them and captures `this` alone.
    const auto combo = [&](int name, int left, int width, int top, const QStringList& answers) {
        ui::ComboBox& box = form.make<ui::ComboBox>(Panel80, QStringLiteral("ComboBox%1").arg(name));
        // A list without free typing: the text is one of the answers, or the index is -1 for no
        // answer.
        box.setStyle(ui::ComboBox::Style::DropDownList);
        box.setItems(answers);
        box.setBounds(left, top, width, RowHeight);
        box.setFontSize(RowFont);
        box.onChange = [this] { m_form.login.Nowlogged = 0; };
        return &box;
    };
    for (int k = 0; k < UnitStocktakeRows; ++k) {
        const int top = FirstRow + k * Pitch;
        ui::Label& label = form.make<ui::Label>(Panel80, QStringLiteral("Label%1").arg(2910 + k));
        label.setBounds(Left, top + 2, ItemWidth, RowHeight - 4);
        label.setFontSize(RowFont);
        items[std::size_t(k)] = &label;
        // The columns start at 237, 481 and 645, and the last ends at 775. The names run in three
        // blocks of seventeen, from 339, 356 and 373, so another row would make the blocks
        // overlap.
        int left = Left + ItemWidth + 4;
        conditions[std::size_t(k)] = combo(339 + k, left, ConditionWidth, top, UnitConditions);
        left += ConditionWidth + 4;
        numbers[std::size_t(k)] = combo(356 + k, left, NumberWidth, top, UnitNumberAnswers);
        left += NumberWidth + 4;
        tags[std::size_t(k)] = combo(373 + k, left, TagWidth, top, UnitTagAnswers);
    }
    // These captions stand until a control item is picked. `Label2927` is more than display: its
    // caption is handed on with each recorded answer, even while the label is hidden.
    Label2927.setCaption(QStringLiteral("Label2927"));
    Label2928.setCaption(QStringLiteral("Label2928"));
    Label2927.setBounds(200, 14, 340, RowHeight - 4);
    Label2928.setBounds(548, 14, 120, RowHeight - 4);
    // This hidden grid holds the whole working list, of which the page shows only the first rows.
    sg300.setColCount(1);
    sg300.setFixedRows(0);
    sg300.setFixedCols(0);
    sg300.setRowCount(1);
    sg300.setColWidth(0, 150);
    sg300.setBounds(Left, ScreenHeight - 40, 170, 32);
    sg300.hide();

    Button590.setCaption(QStringLiteral("Save"));
    Button592.setCaption(QStringLiteral("Print"));
    const int foot = ScreenHeight - ButtonHeight - 14;
    Button590.setBounds(ScreenWidth - 16 - 3 * 80 - 2 * 8, foot, 80, ButtonHeight);
    Button592.setBounds(ScreenWidth - 16 - 2 * 80 - 8, foot, 80, ButtonHeight);
    closeAtFoot(Button575, ScreenWidth, ScreenHeight);
    Button590.onClick = [this] { Button590Click(); };
    Button575.onClick = [this] { Button575Click(); };
    Button592.onClick = [this] { Button592Click(); };
}

void UnitStocktakePage::Stoctake21Click()
{
    const shell::LoginState& login = m_form.login;
    m_form.login.Nowlogged = 0;
    // The right decides only whether the two labels are seen; the control item is picked and
    // listed for an operator without it too.
    const bool seesControl = shell::SecurePosition(login.SecureString, StocktakeRight);
    Label2927.setVisible(seesControl);
    Label2928.setVisible(seesControl);
    Panel80.show();
    Button592.setVisible(login.UserBranch == QLatin1String("Head Office"));
    Panel80.bringToFront();
    sg300.setColWidth(0, 150);
    // Picked once and then kept while this page exists, so reopening does not draw another. If
    // none was found, the next opening tries again.
    if (!m_control) {
        m_control = PickControlItem(m_form.db(), login.UserBranch, draw);
        if (m_control) {
            Label2927.setCaption(m_control->text);
            Label2928.setCaption(m_control->code);
        }
    }
    listUnits();
}

// Rebuilds the page from the database, both on opening and after Save. One cut-off serves the due
// units and the control item alike, so both are judged by the same moment.
void UnitStocktakePage::listUnits()
{
    data::Connection& db = m_form.db();
    const QDateTime cutOff = UnitCountCutOff(m_form.desktop().clock().now());
    const std::vector<DueUnit> units = DueUnits(db, m_form.login.UserBranch, cutOff);
    for (int k = 0; k < UnitStocktakeRows; ++k) {
        items[std::size_t(k)]->setCaption(QString());
        // Without this, an answer given for the previous unit would stand beside the new one in
        // the row and could be saved for it.
        for (ui::ComboBox* box : {conditions[std::size_t(k)], numbers[std::size_t(k)], tags[std::size_t(k)]})
            box->setItemIndex(-1);
    }
    // The control item goes into the list only while it has no answer since the cut-off.
    const bool placeControl = m_control && !ControlItemAnsweredSince(db, m_control->text, cutOff);
    const QStringList entries = UnitWorkingList(units, m_control, placeControl);
    // The grid keeps one row even for an empty list.
    sg300.setRowCount(std::max<int>(1, int(entries.size())));
    sg300.clearCells();
    for (int row = 0; row < entries.size(); ++row)
        sg300.setCell(0, row, entries[row]);
    // Bounded both ways: of 30 entries the first 17 show, and with 5 the remaining rows stay blank
    // from the loop above.
    for (int k = 0; k < UnitStocktakeRows && k < entries.size(); ++k)
        items[std::size_t(k)]->setCaption(entries[k]);
}

void UnitStocktakePage::Button590Click()
{
    const shell::LoginState& login = m_form.login;
    m_form.login.Nowlogged = 0;
    for (int k = 0; k < UnitStocktakeRows; ++k) {
        const ui::ComboBox& condition = *conditions[std::size_t(k)];
        const ui::ComboBox& number = *numbers[std::size_t(k)];
        const ui::ComboBox& tag = *tags[std::size_t(k)];
        // The three flags run number, tag, condition, while the texts begin with the condition.
        // All three are `bool`, so a changed order would still compile and mix up the answers.
        const UnitAnswer answer{items[std::size_t(k)]->caption(), condition.text(), number.text(), tag.text(),
                                number.itemIndex() >= 0, tag.itemIndex() >= 0, condition.itemIndex() >= 0};
        if (UnitAnswerRecorded(answer))
            RecordUnitAnswer(m_form.db(), login.UserName, login.UserBranch, answer, Label2927.caption());
    }
    // Clears every row, including those whose answers were not recorded; these have to be chosen
    // again.
    listUnits();
}

void UnitStocktakePage::Button575Click()
{
    m_form.navigation->closeScreen(Panel80);
}

void UnitStocktakePage::Button592Click()
{
    m_form.login.Nowlogged = 0;
    // Takes nothing from the page's rows, so answers not yet saved are not passed to the report.
    RunCoffinReport(m_form.db(), m_form.paths(), m_form.desktop().clock(), m_form.desktop());
}

} // namespace stock
