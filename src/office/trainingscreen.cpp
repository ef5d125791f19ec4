/*
 * Shows which trainings each operator has had and lets an entitled user change them. A record is
 * one string in `users.traini`, with a '1' or '0' for each training by position, and that position
 * ties together the captions, the check boxes and the grid columns. Opening the screen fills the
 * grid, choosing a row loads that operator's full string into the boxes, and "Update" writes the
 * boxes back and corrects the grid. The name shown on the form is the key for that write, so a row
 * has to be chosen first.
 */
#include "office/trainingscreen.h"

#include "app/rights.h"
#include "data/data.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace office {

namespace {

/** Right 112 "Train Users". */
constexpr int TrainUsersRight = 112;
/** How long a record is read as: the list's and the form's, missing positions untrained. */
constexpr int ListedFlags = 10, ShownFlags = 15;
/** The grid shows the first four trainings. */
constexpr int GridTrainings = 4;
/** "Update" goes on only for an operator's name and branch longer than these. */
constexpr int ShortestUser = 3, ShortestBranch = 4;

// The order is the order of the stored characters: entry 0 labels the first one. Moving a caption
// would give existing records a different meaning.
constexpr const char* TrainingCaptions[TrainingCount] = {
    "ExecutiveVehicle", "Gazebo",  "Lowering Machine", "Funerals", "Gazebo 2",       "Gazebo 3",
    "Stretcher",        "Trolley", "High Stands",      "Carpets",  "Chairs / Covers"};

/** The grid's text of the first four trainings; the fourth reads "Funeral" once listed, "Funerals" once updated. */
QString gridTraining(int position, bool trained, bool updated)
{
    // `position` indexes this array directly, so callers must stay below GridTrainings.
    static const char* const listed[GridTrainings] = {"Executive Vehicle", "Gazebo", "Lowering Machine", "Funeral"};
    if (!trained)
        return QString();
    return updated && position == 3 ? QStringLiteral("Funerals") : QString::fromLatin1(listed[position]);
}

// Fills a short record with '0' on the right, so callers can index it without a length check:
// "101" read as 10 becomes "1010000000", and an empty record becomes all zeros. A longer one is
// returned uncut.
QString padded(const QString& flags, int length)
{
    return flags.size() >= length ? flags : flags + QString(length - flags.size(), u'0');
}

// The boxes need a parent when they are built, so each is written out and constructed straight in
// the array, named Training1 to Training11. A change to TrainingCount needs a matching change
// here.
std::array<ui::CheckBox, TrainingCount> makeBoxes(ui::Panel& parent)
{
    auto box = [&parent](int i) { return ui::CheckBox(parent, QStringLiteral("Training%1").arg(i + 1)); };
    return {box(0), box(1), box(2), box(3), box(4), box(5), box(6), box(7), box(8), box(9), box(10)};
}

} // namespace

// Two columns for the operator, then one for each training in the grid, so training i stands in
// column 2 + i.
const QStringList TrainingScreen::Headings = {QStringLiteral("User"),       QStringLiteral("Branch"),
                                              QStringLiteral("Training 1"), QStringLiteral("Training 2"),
                                              QStringLiteral("Training 3"), QStringLiteral("Training 4")};

// `Training` must be declared before `Trainings` in the class, because the boxes take it as their
// parent while they are being built.
TrainingScreen::TrainingScreen(shell::TForm1& form)
    : m_form(form)
    , Training(form, QStringLiteral("Training"))
    , Trainings(makeBoxes(Training))
{
    using namespace ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;
    Training.setCaptionApart(QStringLiteral("Staff Training"));
    heading(Heading, Training.caption(), ScreenWidth);
    sg103.setBounds(16, 44, 590, 396);
    listGrid(sg103, Headings, {104, 80, 100, 100, 100, 100});
    UserCaption.setCaption(QStringLiteral("User :"));
    BranchCaption.setCaption(QStringLiteral("Branch :"));
    // The returned value is where the check boxes begin. The button's position is worked out from
    // it and TrainingCount, so it moves down when a training is added.
    int top = fields({{&UserCaption, &TrainUser}, {&BranchCaption, &TrainBranch}}, 614, 44, 52, 112);
    for (int i = 0; i < TrainingCount; ++i) {
        Trainings[std::size_t(i)].setCaption(QString::fromLatin1(TrainingCaptions[i]));
        Trainings[std::size_t(i)].setBounds(614, top + i * (RowHeight + 2), 160, RowHeight);
    }
    Button337.setCaption(QStringLiteral("Update"));
    Button337.setBounds(614, top + TrainingCount * (RowHeight + 2) + Gap, 80, ButtonHeight);
    closeAtFoot(Button338, ScreenWidth, ScreenHeight);

    sg103.onSelectCell = [this](int col, int row, bool& canSelect) { sg103SelectCell(col, row, canSelect); };
    Button337.onClick = [this] { Button337Click(); };
    Button338.onClick = [this] { Button338Click(); };
}

bool TrainingScreen::mayTrain() const
{
    return shell::SecurePosition(m_form.login.SecureString, TrainUsersRight);
}

void TrainingScreen::raining1Click()
{
    m_form.login.Nowlogged = 0;
    if (!mayTrain())
        return;
    Training.show();
    Training.bringToFront();
    // An empty name also keeps "Update" from writing anything until a row is chosen.
    TrainUser.setCaption(QString());
    TrainBranch.setItemIndex(-1);
    TrainBranch.setText(QString());
    // Positions 5 to 11 keep what they showed until an operator is chosen.
    for (int i = 0; i < GridTrainings; ++i)
        Trainings[std::size_t(i)].setChecked(false);
    fillOperators();
    // The branches are read once and kept for later openings. A list with fewer than two entries
    // is read again each time.
    if (TrainBranch.count() < 2) {
        QStringList branches;
        data::Query q(m_form.db(), QStringLiteral("SELECT branchname FROM branch ORDER BY branchname"));
        q.open();
        for (data::Query& r : q.rows())
            branches << r.field("branchname").asString();
        TrainBranch.setItems(branches);
    }
}

void TrainingScreen::fillOperators()
{
    // Cutting back to two rows drops the operators of the last filling, and row 1 is blanked so
    // that nothing old remains when the query finds nobody.
    sg103.setRowCount(2);
    sg103.setRowCells(0, Headings);
    sg103.setRowCells(1, QStringList(sg103.colCount()));
    data::Query q(m_form.db(), QStringLiteral("SELECT name, branch, traini FROM users WHERE lidno LIKE '1%' "
                                              "ORDER BY branch, name"));
    q.open();
    int row = 1;
    for (data::Query& r : q.rows()) {
        // Padding makes the indexing below valid for short records. "101" gives "Executive
        // Vehicle", an empty cell, "Lowering Machine" and an empty cell.
        const QString flags = padded(r.field("traini").asString(), ListedFlags);
        QStringList cells{r.field("name").asString(), r.field("branch").asString()};
        for (int i = 0; i < GridTrainings; ++i)
            cells << gridTraining(i, flags[i] == u'1', false);
        if (row >= sg103.rowCount())
            sg103.setRowCount(row + 1);
        sg103.setRowCells(row++, cells);
    }
}

// Reads the record again from the database, since the grid shows only four of its positions. The
// unnamed flag is left untouched, so this handler never refuses a selection.
void TrainingScreen::sg103SelectCell(int, int row, bool&)
{
    m_form.login.Nowlogged = 0;
    if (!mayTrain() || row < 1 || row >= sg103.rowCount())
        return;
    data::Query q(m_form.db(), QStringLiteral("SELECT traini FROM users WHERE name = :name LIMIT 1"));
    q.bind("name", sg103.cell(0, row)).open();
    // Nothing on the form has changed up to here, so the name and the ticks still belong to the
    // same operator.
    if (q.eof())
        return;
    TrainUser.setCaption(sg103.cell(0, row));
    TrainBranch.setText(sg103.cell(1, row));
    // "10000000001" is padded to 15 characters and ticks the first and the last box.
    const QString flags = padded(q.field("traini").asString(), ShownFlags);
    for (int i = 0; i < TrainingCount; ++i)
        Trainings[std::size_t(i)].setChecked(flags[i] == u'1');
}

void TrainingScreen::Button337Click()
{
    m_form.login.Nowlogged = 0;
    // The limits themselves are refused: a name of 3 characters or a branch of 4 stops the update
    // without a message.
    if (!mayTrain() || TrainUser.caption().size() <= ShortestUser || TrainBranch.text().size() <= ShortestBranch)
        return;
    // Built in box order, one character for each box. The result replaces the whole record, so
    // characters stored beyond the last box are not kept.
    QString flags;
    for (const ui::CheckBox& box : Trainings)
        flags += box.checked() ? u'1' : u'0';
    // The branch on the form only has to pass the length test above; it is not written.
    data::Query update(m_form.db(), QStringLiteral("UPDATE users SET traini = :flags WHERE name = :name"));
    update.bind("flags", flags).bind("name", TrainUser.caption()).execSql();
    // Corrects the shown rows instead of reading the list again. The loop does not stop at the
    // first match, so each row with this name is changed.
    for (int r = 1; r < sg103.rowCount(); ++r) {
        if (sg103.cell(0, r) != TrainUser.caption())
            continue;
        for (int i = 0; i < GridTrainings; ++i)
            sg103.setCell(2 + i, r, gridTraining(i, Trainings[std::size_t(i)].checked(), true));
    }
}

// Closes without writing, so ticks changed since the last "Update" are not stored.
void TrainingScreen::Button338Click()
{
    m_form.login.Nowlogged = 0;
    m_form.navigation->closeScreen(Training);
}

} // namespace office
