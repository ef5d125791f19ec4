/*
 * Runs the register of job applicants' CVs over the table `cvreg`: a branch sees its own CVs still
 * without a branch result, head office sees a filtered list of the register. Picking a row loads
 * that CV into a box laid over the list, where it is edited, taken through three interview stages
 * or given a document. Two optional keys carry the choice between handlers: `m_chosen` is the CV
 * the new-CV form and the document buttons work on, `m_details` the one the details box saves. The
 * details box also keeps a fingerprint of the row as it was loaded, so that a save onto a row
 * changed by another desk is refused and the row loaded again.
 */
#include "office/cvregisterscreen.h"

#include "app/rights.h"
#include "data/asloaded.h"
#include "data/data.h"
#include "data/error.h"
#include "memberdocs/documentstore.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

#include <functional>

namespace office {

namespace {

/** Right 116 "Register cv". */
constexpr int RegisterCvRight = 116;
/** A name of this many characters or fewer is no applicant's name. */
constexpr int ShortestNameRefused = 5;
/** A stage whose recorder has fewer characters than this reads as not yet recorded. */
constexpr int RecordedStageUser = 6;
/** A stage result of this many characters or fewer is not recorded. */
constexpr int ShortestResultRefused = 4;

/** A list refilled: the headings, row 1 emptied, two rows, then one row per record from row 1. */
void fillCvList(ui::StringGrid& grid, const QStringList& headings, data::Query& q,
                const std::function<QStringList(data::Query&)>& cells)
{
    // `headings` sets the column order that `cells` has to follow, as both are written by
    // position. Row 1 is emptied and the grid cut to two rows before the query runs, so nothing of
    // a longer earlier list remains. With no records, row 1 stays blank, and the select handlers
    // know it by its empty first cell.
    grid.setRowCells(0, headings);
    grid.setRowCells(1, QStringList(grid.colCount()));
    grid.setRowCount(2);
    q.open();
    int row = 1;
    for (data::Query& r : q.rows()) {
        // The first record goes into the row 1 that already exists; the grid grows from the second
        // on. Three records end with four rows, the headings included.
        if (row >= grid.rowCount())
            grid.setRowCount(row + 1);
        grid.setRowCells(row, cells(r));
        ++row;
    }
}

/** The typed ID as a LIKE pattern of the numbers beginning with it: "!", "%" and "_" stand for themselves. */
QString cvIdBeginsWith(const QString& typed)
{
    // "80_1" becomes "80!_1%": the underscore is matched literally and only the closing "%" is a
    // wildcard. The "!" works only together with the ESCAPE '!' in the search statement. An empty
    // text gives "%", which matches any number that is not NULL.
    QString out;
    for (QChar c : typed) {
        if (c == u'!' || c == u'%' || c == u'_')
            out += u'!';
        out += c;
    }
    return out + u'%';
}

/** The "Status" filters: fixed condition texts, the only text a filter joins into the statement. */
struct StatusCondition
{
    // The text shown in the "Status" box, which `fillRegister` compares with the box to find the
    // condition.
    const char* item;
    // Joined into the statement as it stands, so it has to remain a constant of the code and never
    // hold typed text. COALESCE makes NULL and '' count alike as not recorded.
    const char* condition;
};
constexpr StatusCondition StatusConditions[] = {
    {"No branch result", "COALESCE(brintres, '') = ''"},
    {"Branch result recommend", "brintres = 'Recommend'"},
    {"Branch result not recommend", "brintres = 'Not Recommend'"},
    {"Telephone interview done", "COALESCE(telintuser, '') <> ''"},
    {"Telephone interview not done", "COALESCE(telintuser, '') = ''"},
    {"Driver test passed", "drivres = 'Passed'"},
    {"Driver test failed", "drivres = 'Failed'"},
    {"Interview done", "telintres = 'Recommend' AND COALESCE(intuser, '') <> ''"},
    {"Interview not done", "telintres = 'Recommend' AND COALESCE(intuser, '') = ''"},
    {"Final result hired", "intres = 'Hired'"},
};

} // namespace

// Exactly 13 characters with no space among them: 12 digits are refused, and so are 13 characters
// of which one is a space. The form tests this before it writes anything.
bool IsCvIdNumber(const QString& id)
{
    return id.size() == 13 && !id.contains(u' ');
}

// Gives true when a row was added and false when the number is already in the register. The test
// and the insert are one statement, so no separate look-up has to come first. The number is bound
// twice, as `id` for the value stored and as `id2` for the NOT EXISTS test; the two must stay
// equal or the duplicate test would look for another number.
bool RegisterCv(data::Connection& db, const NewCv& cv)
{
    // Conditional on the number: of two desks registering one number at
    // once one stores it; a deadlock between them runs the insert again,
    // which then finds the other's row.
    data::Query add(db, QStringLiteral(
                            "INSERT INTO cvreg (cvname, cvid, cvcat, brintday, recuser, recbranch, datedone, cvdate) "
                            "SELECT :name, :id, :position, :interview, :user, :branch, NOW(), COALESCE(:received, NOW()) "
                            "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM cvreg WHERE cvid = :id2)"));
    // A `received` left empty is bound as NULL, and COALESCE then takes the database's own time.
    // `datedone` is set to the database's time in either case.
    add.bind("name", cv.name).bind("id", cv.idNumber).bind("position", cv.position);
    add.bind("interview", cv.interviewDay).bind("user", cv.user).bind("branch", cv.branch);
    add.bind("received", cv.received ? data::Value(*cv.received) : data::Value(data::null)).bind("id2", cv.idNumber);
    // Of two desks at once, the one refused (a deadlock, or the auto-increment
    // lock lost to the other's insert) runs the insert again.
    bool stored = false;
    // Each run sets `stored` afresh, so the answer is that of the last run: an insert refused at
    // first and then finding the other desk's row gives false.
    data::RunRefusedAgain(db, [&] { stored = add.execSql() > 0; });
    return stored;
}

// The names of the date box and the recorder label are derived from the two names given: a list
// "X" gets a date box "XDay", and a tick box "Y" a label "YRecorder". The three column names are
// later put into SQL text by `recordStage`, so they must be fixed names of `cvreg` columns, never
// input.
CvStage::CvStage(ui::Control& parent, const char* doneBox, const char* list, const char* user, const char* res,
                 const char* day)
    : caption(parent, QString())
    , result(parent, QString::fromLatin1(list))
    , date(parent, QString::fromLatin1(list) + QStringLiteral("Day"))
    , done(parent, QString::fromLatin1(doneBox))
    , recorder(parent, QString::fromLatin1(doneBox) + QStringLiteral("Recorder"))
    , userColumn(user)
    , resultColumn(res)
    , dateColumn(day)
{
}

// In the order in which `fillBranchList` builds its cells. The first column is the row's key,
// which `sg71SelectCell` reads back, so it has to stay first.
const QStringList CvRegisterScreen::BranchHeadings = {QStringLiteral("ID"), QStringLiteral("Name"),
                                                      QStringLiteral("ID Nr"), QStringLiteral("Date Rec"),
                                                      QStringLiteral("Branch Interview")};
// In the order in which `fillHeadOfficeList`'s rows are built by `fillRegister`; column 0 is again
// the key, here visible, and is read back by `sg72SelectCell`.
const QStringList CvRegisterScreen::HeadOfficeHeadings = {
    QStringLiteral("CV Id"),         QStringLiteral("Name"),     QStringLiteral("ID Nr"),  QStringLiteral("Date Rec"),
    QStringLiteral("Branch Result"), QStringLiteral("Position"), QStringLiteral("Branch"), QStringLiteral("Result")};
// Shared by the filter, the new-CV form and the details box. The chosen text itself is stored in
// `cvcat` and the filter tests it for equality, so rewording an entry here would keep the filter
// from finding CVs stored under the old wording.
const QStringList CvRegisterScreen::Positions = {
    QStringLiteral("Admin"), QStringLiteral("Cashier"),  QStringLiteral("Driver"),
    QStringLiteral("Finance"), QStringLiteral("HR"),     QStringLiteral("IT"),
    QStringLiteral("Mortuary Assistant"), QStringLiteral("Workshop"), QStringLiteral("Other")};
// Taken from `StatusConditions`, so that the box offers exactly the texts `fillRegister` looks
// for; a new filter needs one new entry in that table and nothing here.
const QStringList CvRegisterScreen::Statuses = [] {
    QStringList items;
    for (const StatusCondition& s : StatusConditions)
        items << QString::fromLatin1(s.item);
    return items;
}();

// Lays out the screen and its four boxes and connects the handlers; no data is read until the menu
// item is clicked. Positions within a box run downwards through `top`, so a row added higher up
// moves those placed from `top` below it, while the button rows stand at fixed heights.
CvRegisterScreen::CvRegisterScreen(shell::TForm1& form)
    : m_form(form)
    , cvreg(form, QStringLiteral("cvreg"))
{
    using namespace ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;
    cvreg.setCaptionApart(QStringLiteral("CV Register"));
    heading(Heading, cvreg.caption(), ScreenWidth);
    PositionCaption.setCaption(QStringLiteral("Position"));
    PositionCaption.setBounds(16, 46, 60, RowHeight);
    ComboBox221.setBounds(80, 44, 180, RowHeight);
    ComboBox221.setItems(Positions);
    StatusCaption.setCaption(QStringLiteral("Status"));
    StatusCaption.setBounds(276, 46, 50, RowHeight);
    ComboBox222.setBounds(330, 44, 190, RowHeight);
    ComboBox222.setItems(Statuses);
    CheckBox593.setCaption(QStringLiteral("Include declined"));
    buttonRow({&CheckBox593}, 536, 44, 140);

    // The branch's list and head office's lie in one place: an operator sees one of them.
    const struct
    {
        ui::StringGrid* grid;
        const QStringList& headings;
        std::initializer_list<int> widths;
    } lists[] = {{&sg71, BranchHeadings, {-1, 220, 130, 140, 140}},
                 {&sg72, HeadOfficeHeadings, {60, 150, 110, 80, 100, 90, 80, 80}}};
    // Both lists get the same bounds, so the fill methods must hide one whenever they show the
    // other. A width of -1 hides the branch list's key column.
    for (const auto& l : lists) {
        l.grid->setBounds(16, 76, ScreenWidth - 32, 364);
        listGrid(*l.grid, l.headings, l.widths);
    }
    Button109.setCaption(QStringLiteral("New"));
    Button622.setCaption(QStringLiteral("Search"));
    buttonRow({&Button109, &Button622}, 16, ScreenHeight - ButtonHeight - 14);
    closeAtFoot(CloseCvRegister, ScreenWidth, ScreenHeight);

    overlayBoxes({{&Panel179, "CV Search"}, {&Panel6, "New CV Received"}, {&Panel32, "Edit CV Details"},
                  {&Panel53, "Upload CV Image"}});
    // Each box's title in a bold line at its top, clear of its boxes.
    for (auto [box, title] : {std::pair{&Panel179, &SearchHeading}, std::pair{&Panel6, &NewHeading},
                              std::pair{&Panel32, &DetailsHeading}, std::pair{&Panel53, &UploadHeading}}) {
        box->setCaptionApart(box->caption());
        title->setCaption(box->caption());
        title->setBold(true);
        title->setBounds(Margin, 4, 300, RowHeight);
    }

    // "CV Search": the typed ID and the first three numbers beginning with it.
    Panel179.setBounds(200, 110, 380, 230);
    SearchCaption.setCaption(QStringLiteral("ID Search"));
    fields({{&SearchCaption, &SearchId}}, Margin, 30, 80, 200);
    Button624.setCaption(QStringLiteral("Search"));
    Button624.setBounds(300, 30, 70, ButtonHeight);
    int top = 64;
    // Three result lines, the same number as the LIMIT in the search statement of
    // `Button624Click`; the two have to change together.
    for (ui::Edit* line : {&SearchLine1, &SearchLine2, &SearchLine3}) {
        line->setReadOnly(true);
        line->setBounds(Margin, top, 362, RowHeight);
        top += RowHeight + Gap;
    }
    Button623.setCaption(QStringLiteral("Close"));
    Button623.setBounds(300, 190, 70, ButtonHeight);

    // "New CV Received".
    Panel6.setBounds(150, 80, 480, 320);
    NameCaption.setCaption(QStringLiteral("Name"));
    IdCaption.setCaption(QStringLiteral("ID No"));
    DateCaption.setCaption(QStringLiteral("Date"));
    NewPositionCaption.setCaption(QStringLiteral("Position"));
    InterviewCaption.setCaption(QStringLiteral("Branch Interview"));
    ResultCaption.setCaption(QStringLiteral("Result"));
    ComboBox220.setItems(Positions);
    ComboBox220.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox219.setItems({QStringLiteral("Recommend"), QStringLiteral("Not Recommend")});
    ComboBox219.setStyle(ui::ComboBox::Style::DropDownList);
    top = fields({{&NameCaption, &Edit295},
                  {&IdCaption, &Edit296},
                  {&DateCaption, &ReceivedDate},
                  {&NewPositionCaption, &ComboBox220},
                  {&InterviewCaption, &InterviewDate},
                  {&ResultCaption, &ComboBox219}},
                 Margin, 30, 110, 300);
    Message.setBounds(Margin, top + Gap, 460, RowHeight);
    Button299.setCaption(QStringLiteral("OK"));
    Button304.setCaption(QStringLiteral("Cancel"));
    buttonRow({&Button299, &Button304}, Margin, 280);

    // "Edit CV Details": the applicant, who received the CV, the branch interview, the three stages, notes.
    Panel32.setBounds(16, 40, ScreenWidth - 32, 412);
    DetailNameCaption.setCaption(QStringLiteral("Name"));
    DetailIdCaption.setCaption(QStringLiteral("ID Nr"));
    DetailPositionCaption.setCaption(QStringLiteral("Position"));
    top = fields({{&DetailNameCaption, &Edit691}, {&DetailIdCaption, &Edit692}, {&DetailPositionCaption, &ComboBox223}},
                 Margin, 28, 70, 260);
    ComboBox223.setItems(Positions);
    ReceivedByCaption.setCaption(QStringLiteral("Received By :"));
    BranchInterviewCaption.setCaption(QStringLiteral("Branch Interview :"));
    fields({{&ReceivedByCaption, &ReceivedBy}, {&BranchInterviewCaption, &BranchInterview}}, 360, 28, 120, 260);
    // The results offered here are the texts the status filters test for, such as 'Passed' or
    // 'Hired', and each must be longer than `ShortestResultRefused` or `recordStage` would ignore
    // it: "Hired", with 5 characters, is just long enough.
    const struct
    {
        CvStage* stage;
        const char* caption;
        QStringList results;
    } stages[] = {
        {&Telephone, "Telephonic Interview", {QStringLiteral("Recommend"), QStringLiteral("Not Recommend")}},
        {&Driving, "Driving Test", {QStringLiteral("Passed"), QStringLiteral("Failed")}},
        {&Interview, "Final Result", {QStringLiteral("Hired")}},
    };
    top += Gap;
    for (const auto& s : stages) {
        s.stage->caption.setCaption(QString::fromLatin1(s.caption));
        s.stage->caption.setBounds(Margin, top + 2, 150, RowHeight);
        s.stage->result.setItems(s.results);
        s.stage->result.setBounds(162, top, 150, RowHeight);
        s.stage->date.setBounds(320, top, 110, RowHeight);
        s.stage->done.setCaption(QStringLiteral("Done"));
        s.stage->done.setBounds(440, top, 60, RowHeight);
        s.stage->recorder.setBounds(510, top + 2, 220, RowHeight);
        top += RowHeight + Gap;
    }
    // A stage is recorded when it has both a tick and a result, and the operator may give them in
    // either order. Both events therefore call the same handler: a tick without a result does
    // nothing yet, and choosing "Passed" afterwards records the stage.
    Telephone.done.onClick = Telephone.result.onChange = [this] { CheckBox512Click(); };
    Driving.done.onClick = Driving.result.onChange = [this] { CheckBox513Click(); };
    Interview.done.onClick = Interview.result.onChange = [this] { CheckBox514Click(); };
    NotesCaption.setCaption(QStringLiteral("Notes"));
    NotesCaption.setBounds(Margin, top + 2, 60, RowHeight);
    // The notes take the height left between the stages and the buttons and end one `Margin` above
    // the button row. The 412 is the height given to `Panel32`, repeated here and for the buttons,
    // so the three must be changed together.
    Notes.setBounds(80, top, ScreenWidth - 32 - 80 - Margin, 412 - top - ButtonHeight - 2 * Margin - 4);
    Button311.setCaption(QStringLiteral("Save"));
    Button313.setCaption(QStringLiteral("Upload"));
    Button334.setCaption(QStringLiteral("View"));
    Button306.setCaption(QStringLiteral("Close"));
    buttonRow({&Button311, &Button313, &Button334, &Button306}, Margin, 412 - ButtonHeight - Margin - 4);

    // "Upload CV Image".
    Panel53.setBounds(170, 150, 440, 130);
    UploadCaption.setCaption(QStringLiteral("File to upload"));
    fields({{&UploadCaption, &UploadFile}}, Margin, 34, 90, 290);
    Button376.setCaption(QStringLiteral("?"));
    Button376.setBounds(396, 33, 32, RowHeight + 2);
    Button387.setCaption(QStringLiteral("Upload"));
    Button425.setCaption(QStringLiteral("Cancel"));
    buttonRow({&Button387, &Button425}, Margin, 80);

    CloseCvRegister.onClick = [this] { Button64Click(); };
    Button109.onClick = [this] { Button109Click(); };
    Button622.onClick = [this] { Button622Click(); };
    Button624.onClick = [this] { Button624Click(); };
    Button623.onClick = [this] { Button623Click(); };
    Button299.onClick = [this] { Button299Click(); };
    Button304.onClick = [this] { Button304Click(); };
    Edit295.onExit = [this] { Edit295Exit(); };
    sg71.onSelectCell = [this](int col, int row, bool& canSelect) { sg71SelectCell(col, row, canSelect); };
    sg72.onSelectCell = [this](int col, int row, bool& canSelect) { sg72SelectCell(col, row, canSelect); };
    ComboBox221.onChange = [this] { ComboBox221Change(); };
    // The tick box is a filter too and shares the position filter's handler, since `fillRegister`
    // reads the state of all three filters itself.
    CheckBox593.onClick = [this] { ComboBox221Change(); };
    ComboBox222.onChange = [this] { ComboBox222Change(); };
    Button311.onClick = [this] { Button311Click(); };
    Button306.onClick = [this] { Button306Click(); };
    Button313.onClick = [this] { Button313Click(); };
    Button334.onClick = [this] { Button334Click(); };
    Button376.onClick = [this] { Button376Click(); };
    Button387.onClick = [this] { Button387Click(); };
    Button425.onClick = [this] { Button425Click(); };
}

// An exact comparison with the operator's branch. It decides which list is shown and whether the
// received date can be set by hand.
bool CvRegisterScreen::headOffice() const
{
    return m_form.login.UserBranch == QLatin1String("Head Office");
}

// Besides being the menu item, this runs after `Button299Click` has stored a CV, to hide the form
// and read the list again. For head office that also empties the position and status filters.
void CvRegisterScreen::CVRegister1Click()
{
    shell::LoginState& login = m_form.login;
    // Set before the right is tested, so it happens for an operator without the right as well.
    login.Nowlogged = 0;
    if (!shell::SecurePosition(login.SecureString, RegisterCvRight))
        return;
    cvreg.show();
    cvreg.bringToFront();
    for (ui::Panel* box : {&Panel179, &Panel6, &Panel32})
        box->hide();
    if (headOffice())
        fillHeadOfficeList();
    else
        fillBranchList();
    m_form.desktop().processMessages();
}

// Lists the branch's CVs that have no branch result yet, NULL and '' counting alike. A CV
// therefore leaves this list as soon as a result is saved for it.
void CvRegisterScreen::fillBranchList()
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{&sg72, &ComboBox221, &ComboBox222, &PositionCaption,
                                                              &StatusCaption})
        c->hide();
    sg71.show();
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, cvname, cvid, cvdate, brintday FROM cvreg "
                                              "WHERE recbranch = :branch AND (brintres IS NULL OR brintres = '') "
                                              "ORDER BY tranid"));
    q.bind("branch", m_form.login.UserBranch);
    // The key stays in the hidden first column.
    sg71.setColWidth(0, -1);
    const shell::FormatSettings& format = m_form.login.aformat;
    fillCvList(sg71, BranchHeadings, q, [&format](data::Query& r) {
        return QStringList{r.field("tranid").asString(), r.field("cvname").asString(), r.field("cvid").asString(),
                           format.dateTimeText(r.field("cvdate")),
                           format.dateTimeText(r.field("brintday"))};
    });
}

// The two filters are emptied before `fillRegister` runs because it builds its conditions from
// their texts. "Include declined" keeps the state it had.
void CvRegisterScreen::fillHeadOfficeList()
{
    sg72.show();
    for (ui::ComboBox* filter : {&ComboBox221, &ComboBox222}) {
        filter->setText(QString());
        filter->show();
    }
    PositionCaption.show();
    StatusCaption.show();
    sg71.hide();
    fillRegister(true);
}

// Builds the WHERE clause from the filters in use. Position "Driver" with status "Driver test
// failed" and the box unticked gives cvcat = :position AND (drivres = 'Failed') AND (intres IS
// NULL OR intres <> 'declined'). A status text that matches no entry of the table adds no
// condition.
void CvRegisterScreen::fillRegister(bool ordered)
{
    sg72.setColWidth(0, 60);
    QStringList conditions;
    if (!ComboBox221.text().isEmpty())
        conditions << QStringLiteral("cvcat = :position");
    // The brackets keep each condition whole when it is joined by AND, which would matter for a
    // condition containing OR.
    for (const StatusCondition& s : StatusConditions)
        if (ComboBox222.text() == QLatin1String(s.item))
            conditions << QLatin1Char('(') + QString::fromLatin1(s.condition) + QLatin1Char(')');
    // The NULL test is needed: in SQL, NULL <> 'declined' is not true, so without it the CVs with
    // no final result would vanish from the list.
    if (!CheckBox593.checked())
        conditions << QStringLiteral("(intres IS NULL OR intres <> 'declined')");
    QString sql = QStringLiteral("SELECT tranid, cvname, cvid, datedone, brintres, cvcat, recbranch, intres FROM cvreg");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (ordered)
        sql += QStringLiteral(" ORDER BY tranid");
    data::Query q(m_form.db(), sql);
    // The placeholder is in the statement only when a position is given, so this test has to stay
    // the same as the one that added the condition.
    if (!ComboBox221.text().isEmpty())
        q.bind("position", ComboBox221.text());
    const shell::FormatSettings& format = m_form.login.aformat;
    fillCvList(sg72, HeadOfficeHeadings, q, [&format](data::Query& r) {
        return QStringList{r.field("tranid").asString(),   r.field("cvname").asString(),
                           r.field("cvid").asString(),     format.dateText(r.field("datedone")),
                           r.field("brintres").asString(), r.field("cvcat").asString(),
                           r.field("recbranch").asString(), r.field("intres").asString()};
    });
}

void CvRegisterScreen::ComboBox221Change()
{
    m_form.login.Nowlogged = 0;
    fillRegister(true);
}

// Differs from the position filter in asking for no ORDER BY, so the order of the rows is left to
// the database.
void CvRegisterScreen::ComboBox222Change()
{
    m_form.login.Nowlogged = 0;
    fillRegister(false);
}

// The new-CV form --------------------------------------------------------------

void CvRegisterScreen::Button109Click()
{
    // An empty `m_chosen` is what tells `Button299Click` to insert instead of update, so it has to
    // be cleared before the form is shown. It also leaves the document buttons without a CV to
    // work on.
    m_form.login.Nowlogged = 0;
    m_chosen.reset();
    m_loadedResult.clear();
    Edit295.setText(QString());
    Edit296.setText(QString());
    ComboBox220.setItemIndex(-1);
    ComboBox220.setText(QString());
    Message.setCaption(QString());
    const QDateTime now = m_form.desktop().clock().now();
    ReceivedDate.setDateTime(now);
    InterviewDate.setDateTime(now);
    // A branch cannot set this date: for a new CV from a branch `Button299Click` passes none, and
    // the database's time is stored.
    ReceivedDate.setEnabled(headOffice());
    // A new CV is stored without a branch result, so the box for it appears only when an existing
    // CV is picked.
    ComboBox219.hide();
    ResultCaption.hide();
    Panel6.show();
    Panel6.bringToFront();
}

// Opens a listed CV in the same form as a new one, with `m_chosen` set so that "OK" updates it.
// The row is read again by its key instead of being taken from the grid, which lacks the position
// and may be out of date.
void CvRegisterScreen::sg71SelectCell(int, int row, bool&)
{
    m_form.login.Nowlogged = 0;
    // Leaves out the heading row and the blank row of an empty list.
    if (row < 1 || row >= sg71.rowCount() || sg71.cell(0, row).isEmpty())
        return;
    data::Query q(m_form.db(),
                  QStringLiteral("SELECT tranid, cvname, cvid, cvdate, brintday, cvcat, brintres FROM cvreg WHERE tranid = :id"));
    q.bind("id", sg71.cell(0, row).toLongLong()).open();
    if (q.eof())
        return;
    m_chosen = q.field("tranid").asInt64();
    Edit295.setText(q.field("cvname").asString());
    Edit296.setText(q.field("cvid").asString());
    ReceivedDate.setDateTime(q.field("cvdate").asDateTime());
    InterviewDate.setDateTime(q.field("brintday").asDateTime());
    ReceivedDate.setEnabled(headOffice());
    ComboBox220.setText(q.field("cvcat").asString());
    // Remembered so that "OK" can tell whether the operator changed the result.
    m_loadedResult = q.field("brintres").asString();
    ComboBox219.setText(m_loadedResult);
    Message.setCaption(QString());
    ComboBox219.show();
    ResultCaption.show();
    Panel6.show();
    Panel6.bringToFront();
}

// Takes away a message such as "Name too short !" when the operator leaves the name box.
void CvRegisterScreen::Edit295Exit()
{
    Message.setCaption(QString());
}

// "OK" for both uses of the form: with no `m_chosen` it registers a new CV, otherwise it updates
// the chosen one. A refusal sets `Message` and returns early, so the form stays open with what was
// typed.
void CvRegisterScreen::Button299Click()
{
    const shell::LoginState& login = m_form.login;
    m_form.login.Nowlogged = 0;
    Message.setCaption(QString());
    const QString name = Edit295.text(), id = Edit296.text();
    // A wrong number writes nothing, for a new CV and a chosen one alike.
    if (!IsCvIdNumber(id)) {
        Message.setCaption(QStringLiteral("ID Wrong !"));
        return;
    }
    if (!m_chosen) {
        // A name too short to be one keeps the form open with a word why.
        if (name.size() <= ShortestNameRefused) {
            // With the limit at 5, "Smith" is refused and a name of six characters passes. A
            // chosen CV being updated is not held to this.
            Message.setCaption(QStringLiteral("Name too short !"));
            return;
        }
        NewCv cv{name, id, ComboBox220.text(), QDateTime(InterviewDate.date(), QTime(0, 0)), login.UserName,
                 login.UserBranch, std::nullopt};
        // Head office picks the day and the time of day comes from the clock: 3 May chosen at
        // 14:20 is stored as 3 May 14:20.
        if (headOffice())
            cv.received = QDateTime(ReceivedDate.date(), m_form.desktop().clock().now().time());
        if (!RegisterCv(m_form.db(), cv)) {
            Message.setCaption(QStringLiteral("CV allready registered !"));
            return;
        }
    } else {
        // The recorder and time of the branch result are written only when the result differs from
        // the one loaded. Someone who merely corrects the spelling of a name does not become the
        // recorder of another's result.
        const bool resultChanged = ComboBox219.text() != m_loadedResult;
        data::Query update(m_form.db(),
                           QStringLiteral("UPDATE cvreg SET cvname = :name, cvdate = :received, brintday = :interview, "
                                          "brintres = :result, cvid = :id, cvcat = :position")
                               + (resultChanged ? QStringLiteral(", brintuser = :user, brintusdate = NOW()") : QString())
                               + QStringLiteral(" WHERE tranid = :tranid"));
        update.bind("name", name).bind("received", QDateTime(ReceivedDate.date(), QTime(0, 0)));
        update.bind("interview", QDateTime(InterviewDate.date(), QTime(0, 0))).bind("result", ComboBox219.text());
        update.bind("id", id).bind("position", ComboBox220.text()).bind("tranid", *m_chosen);
        // Bound under the same condition that put `:user` into the statement.
        if (resultChanged)
            update.bind("user", login.UserName);
        update.execSql();
    }
    Panel6.hide();
    CVRegister1Click();
}

void CvRegisterScreen::Button304Click()
{
    m_form.login.Nowlogged = 0;
    Panel6.hide();
}

// The details form ---------------------------------------------------------------

void CvRegisterScreen::showStage(CvStage& stage, const QString& user, const QString& result, const QDateTime& date)
{
    // A recorder of fewer than six characters, an empty one included, leaves the stage open:
    // today's date, no result, the boxes enabled. From six characters on, the stored values are
    // shown and locked. `recordStage` puts the same constant into its WHERE, so screen and
    // database agree on what counts as recorded.
    const bool open = user.size() < RecordedStageUser;
    stage.date.setDateTime(open ? m_form.desktop().clock().now() : date);
    stage.recorder.setCaption(open ? QString() : user);
    stage.result.setText(open ? QString() : result);
    stage.done.setChecked(!open);
    stage.done.setEnabled(open);
    stage.result.setEnabled(open);
}

// The columns that the fingerprint covers, used alike for loading, recording a stage and saving. A
// column added to the details box belongs here too, or another desk's change to it would go
// unnoticed. `cvimag` is not among them, so uploading a document while the details are open does
// not make the next save fail.
const QStringList& CvRegisterScreen::detailColumns()
{
    static const QStringList columns = {"cvname",    "cvid",      "cvcat",      "cvnote",   "recuser",  "datedone",
                                        "brintuser", "brintday",  "brintres",   "telintuser", "telintres", "telintdate",
                                        "drivuser",  "drivres",   "drivdate",   "intuser",  "intres",   "intdate"};
    return columns;
}

void CvRegisterScreen::sg72SelectCell(int, int row, bool&)
{
    m_form.login.Nowlogged = 0;
    if (row < 1 || row >= sg72.rowCount() || sg72.cell(0, row).isEmpty())
        return;
    loadDetails(sg72.cell(0, row).toLongLong());
}

// Gives false if the CV no longer exists, and does so before anything on the screen or in the keys
// is changed. The fingerprint is selected in the same statement as the fields, so it describes
// exactly the values shown.
bool CvRegisterScreen::loadDetails(qint64 id)
{
    data::Query q(m_form.db(), QStringLiteral("SELECT *, %1 AS asloaded FROM cvreg WHERE tranid = :id")
                                   .arg(data::RowFingerprint(detailColumns())));
    q.bind("id", id).open();
    if (q.eof())
        return false;
    // An upload box left open would otherwise store its file in the CV loaded now, as
    // `Button387Click` goes by `m_chosen`.
    Panel53.hide();
    m_chosen = q.field("tranid").asInt64();
    m_details = m_chosen;
    m_detailsAsLoaded = q.field("asloaded").asString();
    const shell::FormatSettings& format = m_form.login.aformat;
    Edit691.setText(q.field("cvname").asString());
    Edit692.setText(q.field("cvid").asString());
    ComboBox223.setText(q.field("cvcat").asString());
    ReceivedBy.setCaption(q.field("recuser").asString() + QStringLiteral(" On : ")
                          + format.dateTimeText(q.field("datedone")));
    const QString branchUser = q.field("brintuser").asString();
    // Without a recorder of at least five characters the interview is shown as still to come,
    // "Scheduled for : " and the day; otherwise the line gives recorder, day and result.
    BranchInterview.setCaption(branchUser.size() < 5
                                   ? QStringLiteral("Scheduled for : ") + format.dateText(q.field("brintday"))
                                   : branchUser + u' ' + format.dateText(q.field("brintday")) + u' '
                                         + q.field("brintres").asString());
    // Ticking the boxes from here records nothing: the handlers see the recorder shown.
    m_loading = true;
    // Setting ticks and results can call the stage handlers, which `m_loading` makes return at
    // once while the stored values are put in.
    for (CvStage* s : {&Telephone, &Driving, &Interview})
        showStage(*s, q.field(s->userColumn).asString(), q.field(s->resultColumn).asString(),
                  q.field(s->dateColumn).asDateTime());
    m_loading = false;
    Notes.setText(q.field("cvnote").asString());
    Panel32.show();
    Panel32.bringToFront();
    return true;
}

// Reached when a stage or a save found the row no longer as expected. After the warning the
// current row is loaded, which replaces anything typed and not saved; if the CV is gone the box
// closes. `loadDetails` takes the key by value, so it may set `m_details` again while it runs.
void CvRegisterScreen::changedElsewhere()
{
    m_form.desktop().warning(ChangedElsewhere);
    if (!m_details || !loadDetails(*m_details))
        Panel32.hide();
}

// Stores one stage at once, without waiting for "Save", under the name of the operator logged in.
void CvRegisterScreen::recordStage(CvStage& stage)
{
    m_form.login.Nowlogged = 0;
    // Nothing is stored while the details are loading, before a CV is opened, without a tick, with
    // a recorder already shown, or with a result of four characters or fewer.
    if (m_loading || !m_details || !stage.done.checked() || !stage.recorder.caption().isEmpty()
        || stage.result.text().size() <= ShortestResultRefused)
        return;
    // Only the stage's own columns, and only while no one has recorded the
    // stage: two desks recording other stages of the CV keep theirs, and of
    // two recording this one the first stands.
    data::Connection& db = m_form.db();
    // %1 stands in the statement twice, as the column set and as the column tested. For the
    // driving test it reads SET drivuser = :user ... AND CHAR_LENGTH(COALESCE(drivuser, '')) < 6,
    // so a stage that has been recorded meanwhile matches no row.
    data::Query update(db, QStringLiteral("UPDATE cvreg SET %1 = :user, %2 = :result, %3 = :day "
                                          "WHERE tranid = :id AND CHAR_LENGTH(COALESCE(%1, '')) < :recorded")
                               .arg(QLatin1String(stage.userColumn), QLatin1String(stage.resultColumn),
                                    QLatin1String(stage.dateColumn)));
    update.bind("user", m_form.login.UserName).bind("result", stage.result.text());
    update.bind("day", QDateTime(stage.date.date(), QTime(0, 0))).bind("id", *m_details);
    update.bind("recorded", RecordedStageUser);
    bool recorded = false;
    data::RunRefusedAgain(db, [&] {
        data::Transaction t(db);
        // The row as the details loaded it, before this desk's own write: the
        // details' Save then starts from the stage recorded here, and still
        // sees what another desk changed before it.
        const bool asLoaded =
            data::ReadFingerprint(db, QStringLiteral("cvreg"), detailColumns(), *m_details, true) == m_detailsAsLoaded;
        recorded = update.execSql() > 0;
        // The fingerprint moves on only if the row was unchanged before this write. If another
        // desk had altered the notes, the old fingerprint stays, and a later "Save" is refused
        // instead of overwriting those notes.
        if (recorded && asLoaded)
            m_detailsAsLoaded = data::ReadFingerprint(db, QStringLiteral("cvreg"), detailColumns(), *m_details);
        t.commit();
    });
    // No row matched: another desk recorded the stage first, or the CV is gone.
    if (!recorded) {
        changedElsewhere();
        return;
    }
    // The caption is also the mark that stops a second recording, as the guard above returns once
    // it is not empty.
    stage.recorder.setCaption(m_form.login.UserName);
    stage.done.setEnabled(false);
}

// Called for the tick and for a change of the result alike; `recordStage` decides whether there is
// enough to store.
void CvRegisterScreen::CheckBox512Click()
{
    recordStage(Telephone);
}

void CvRegisterScreen::CheckBox513Click()
{
    recordStage(Driving);
}

void CvRegisterScreen::CheckBox514Click()
{
    recordStage(Interview);
}

void CvRegisterScreen::Button311Click()
{
    m_form.login.Nowlogged = 0;
    // No CV has been opened in the details box yet.
    if (!m_details)
        return;
    // Onto the CV as the details loaded it: a result another desk recorded
    // since is not overwritten.
    data::Query update(m_form.db(), QStringLiteral("UPDATE cvreg SET cvname = :name, cvid = :id, cvcat = :position, "
                                                   "cvnote = :note, telintres = :tel, drivres = :driv, intres = :int "
                                                   "WHERE tranid = :tranid AND %1 = :asloaded")
                                        .arg(data::RowFingerprint(detailColumns())));
    // `:asloaded` is not bound here; the fingerprint kept since loading is handed to
    // `SaveAsLoaded` along with the statement.
    update.bind("name", Edit691.text()).bind("id", Edit692.text()).bind("position", ComboBox223.text());
    update.bind("note", Notes.text()).bind("tel", Telephone.result.text()).bind("driv", Driving.result.text());
    update.bind("int", Interview.result.text()).bind("tranid", *m_details);
    if (!data::SaveAsLoaded(m_form.db(), update, QStringLiteral("cvreg"), detailColumns(), *m_details,
                            m_detailsAsLoaded)) {
        changedElsewhere();
        return;
    }
    Panel32.hide();
    // Refills through the filter handler instead of `CVRegister1Click`, which would empty the
    // position and status filters the operator is working with.
    ComboBox221Change();
}

// Closes without saving. Stages already ticked off stay recorded, as they were stored at once;
// other edits are dropped.
void CvRegisterScreen::Button306Click()
{
    m_form.login.Nowlogged = 0;
    Panel32.hide();
}

// The CV document -------------------------------------------------------------------

void CvRegisterScreen::Button313Click()
{
    // Opens the upload box empty; the file goes to the CV in `m_chosen`, which loading the details
    // has set.
    m_form.login.Nowlogged = 0;
    UploadFile.setText(QString());
    Panel53.show();
    Panel53.bringToFront();
}

void CvRegisterScreen::Button376Click()
{
    m_form.login.Nowlogged = 0;
    memberdocs::ChooseUploadFile(m_form.desktop(), m_form.paths(), UploadFile);
}

void CvRegisterScreen::Button387Click()
{
    m_form.login.Nowlogged = 0;
    if (!m_chosen)
        return;
    // Read whole first: a file that cannot be read ends here and the CV keeps its document.
    const QByteArray document = memberdocs::ReadDocumentFile(m_form.paths(), UploadFile.text());
    // Replaces the stored document as a whole, so the CV has one document at a time.
    data::Query store(m_form.db(), QStringLiteral("UPDATE cvreg SET cvimag = :document WHERE tranid = :id"));
    store.bind("document", document).bind("id", *m_chosen).execSql();
    Panel53.hide();
}

void CvRegisterScreen::Button425Click()
{
    m_form.login.Nowlogged = 0;
    Panel53.hide();
}

void CvRegisterScreen::Button334Click()
{
    m_form.login.Nowlogged = 0;
    if (!m_chosen)
        return;
    // The NOT NULL test lets a CV without a document end the same way as a missing CV: no row, and
    // nothing is opened.
    data::Query q(m_form.db(), QStringLiteral("SELECT cvimag FROM cvreg WHERE tranid = :id AND cvimag IS NOT NULL"));
    q.bind("id", *m_chosen).open();
    if (q.eof())
        return;
    const platform::Paths& paths = m_form.paths();
    // The name is made from the current time. The stored bytes are written out first and the file
    // is then opened as a PDF, whatever kind of file was uploaded.
    const QString working = memberdocs::WorkingFileName(m_form.desktop().clock().now(), QStringLiteral("pdf"));
    memberdocs::WriteWorkingFile(paths, working, q.field("cvimag").asBytes());
    memberdocs::OpenWorkingFile(m_form.desktop(), paths, working, QStringLiteral("pdf"));
}

// The search ------------------------------------------------------------------------

void CvRegisterScreen::Button622Click()
{
    // Clears the previous search, so the box opens without old results.
    m_form.login.Nowlogged = 0;
    for (ui::Edit* e : {&SearchId, &SearchLine1, &SearchLine2, &SearchLine3})
        e->setText(QString());
    Panel179.show();
    Panel179.bringToFront();
}

void CvRegisterScreen::Button624Click()
{
    m_form.login.Nowlogged = 0;
    ui::Edit* lines[] = {&SearchLine1, &SearchLine2, &SearchLine3};
    // Emptied first because a search with fewer than three matches fills only the first lines.
    for (ui::Edit* e : lines)
        e->setText(QString());
    // LIMIT 3 is what keeps `line` inside the array of three boxes in the loop below, which has no
    // test of its own. With no ORDER BY, the database decides which three of a larger number of
    // matches are shown.
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, cvname FROM cvreg WHERE cvid LIKE :pattern ESCAPE '!' LIMIT 3"));
    q.bind("pattern", cvIdBeginsWith(SearchId.text())).open();
    int line = 0;
    for (data::Query& r : q.rows())
        lines[line++]->setText(r.field("tranid").asString() + u' ' + r.field("cvname").asString());
}

void CvRegisterScreen::Button623Click()
{
    m_form.login.Nowlogged = 0;
    Panel179.hide();
}

void CvRegisterScreen::Button64Click()
{
    m_form.login.Nowlogged = 0;
    m_form.navigation->closeScreen(cvreg);
}

} // namespace office
