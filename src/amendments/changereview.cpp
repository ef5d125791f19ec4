#include "amendments/changereview.h"

#include "amendments/changekinds.h"
#include "amendments/changereviewrequest.h"
#include "amendments/reviewslots.h"
#include "app/rights.h"
#include "data/query.h"
#include "shell/tform1.h"
#include "ui/layout.h"

namespace amendments {

namespace {

constexpr int ReviewAcceptChangesRight = 46;
constexpr int ReviewFirstGridRows = 13; // the heading and twelve requests
constexpr int SlotValueLeft = 145;
constexpr int WideSlotValueLeft = 220;

const QString ReviewWaiting = QStringLiteral("Waiting");

QString ReviewDateAndTime(const QDateTime& t)
{
    return t.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

} // namespace

const QString ChangeReview::AlreadyCast = QStringLiteral("This vote has already been cast.");

ChangeReview::ChangeReview(shell::TForm1& form, members::MemberScreen& members)
    : m_form(form)
    , m_members(members)
    , HeadChange(form, QStringLiteral("HeadChange"))
{
    layOut();
    form.get<ui::MenuItem>(QStringLiteral("PolicyChanges1")).onClick = [this] { PolicyChanges1Click(); };
    CheckBox7.onClick = [this] { CheckBox7Click(); };
    CheckBox8.onClick = [this] { CheckBox8Click(); };
    CheckBox9.onClick = [this] { CheckBox9Click(); };
    ComboBox263.onChange = [this] { ComboBox263Change(); };
    Button49.onClick = [this] { PolicyChanges1Click(); };
    Button48.onClick = [this] { Button48Click(); };
    Changes.onSelectCell = [this](int, int row, bool&) { ChangesSelectCell(row); };
    CloseDepen.onClick = [this] { CloseDepenClick(); };
    Button538.onClick = [this] { Button538Click(); };
    Button539.onClick = [this] { Button539Click(); };
    Button540.onClick = [this] { Button540Click(); };
    Button541.onClick = [this] { Button541Click(); };
    Button542.onClick = [this] { Button542Click(); };
    Button543.onClick = [this] { Button543Click(); };
    Button536.onClick = [this] { Button536Click(); };
    Button537.onClick = [this] { Button537Click(); };
    Button544.onClick = [this] { Button544Click(); };
}

void ChangeReview::layOut()
{
    using namespace ui::layout;
    constexpr int Row = RowHeight, Step = 24;
    const auto caption = [this](ui::Control& parent, const QString& text, int x, int y, int w) -> ui::Label& {
        ui::Label& l = m_form.make<ui::Label>(parent, QString());
        l.setCaption(text);
        l.setBounds(x, y, w, Row);
        return l;
    };

    // The toolkit draws a panel's caption in its middle, where the grid and
    // the request's values lie: the titles are labels at the top instead.
    const auto title = [](ui::Label& l, const QString& text) {
        l.setCaption(text);
        l.setBold(true);
        l.setBounds(8, 8, 300, Row);
    };

    // The list: state boxes and view above the grid (the screen is 787 x 495).
    title(HeadChangeTitle, QStringLiteral("Requested Policy Changes"));
    CheckBox7.setCaption(QStringLiteral("Waiting"));
    CheckBox8.setCaption(QStringLiteral("Accepted"));
    CheckBox9.setCaption(QStringLiteral("Rejected"));
    CheckBox7.setBounds(8, 36, 80, Row);
    CheckBox8.setBounds(94, 36, 90, Row);
    CheckBox9.setBounds(190, 36, 90, Row);
    ViewLabel.setCaption(QStringLiteral("View"));
    ViewLabel.setBounds(300, 36, 40, Row);
    ComboBox263.setBounds(344, 36, 200, Row);
    ComboBox263.setItems({QStringLiteral("All"), QStringLiteral("Debit Order Waiting List"),
                          QStringLiteral("Stop Order Waiting Lists"), QStringLiteral("First Vote Not Done"),
                          QStringLiteral("Second Vote Not Done"), QStringLiteral("Third Vote Not Done")});
    Button49.setCaption(QStringLiteral("Refresh"));
    Button49.setBounds(613, 34, 80, ButtonHeight);
    Button48.setCaption(QStringLiteral("Close"));
    Button48.setBounds(699, 34, 80, ButtonHeight);
    Changes.setBounds(8, 66, 771, 421);
    Changes.setColCount(8);
    Changes.setRowCount(ReviewFirstGridRows);
    Changes.setFixedCols(0);
    const int widths[] = {80, 200, 80, 125, 125, 90, 10, 50};
    for (int c = 0; c < 8; ++c)
        Changes.setColWidth(c, widths[c]);

    // The request over the whole screen: its kind and values at the left,
    // the contact details and the notes at the right, the votes beneath.
    DepenChange.setBounds(0, 0, 787, 495);
    DepenChange.hide();
    DepenChange.setCaptionApart(QStringLiteral("Member Request Policy Change"));
    title(DepenChangeTitle, QStringLiteral("Member Request Policy Change"));
    RequestedLabel.setCaption(QStringLiteral("Change requested :"));
    RequestedLabel.setBounds(8, 32, 133, Row);
    Label654.setBounds(SlotValueLeft, 32, 275, Row);
    Label654.setBold(true);
    MemberLabel.setCaption(QStringLiteral("Member :"));
    MemberLabel.setBounds(8, 56, 133, Row);
    Label653.setBounds(SlotValueLeft, 56, 80, Row);
    Label2518.setBounds(229, 56, 191, Row);
    IdLabel.setCaption(QStringLiteral("ID Nr :"));
    IdLabel.setBounds(8, 80, 133, Row);
    Label2519.setBounds(SlotValueLeft, 80, 275, Row);
    const auto captions = slotCaptions();
    const auto values = slotValues();
    for (int i = 0; i < 7; ++i) {
        captions[i]->setBounds(8, 108 + i * Step, 133, Row);
        values[i]->setBounds(SlotValueLeft, 108 + i * Step, 275, Row);
    }
    Label661.setBounds(8, 108 + 7 * Step, 133, Row);
    dt229.setBounds(SlotValueLeft, 108 + 7 * Step, 120, Row);
    Label2570.setBounds(8, 308, 412, Row);
    Label2571.setBounds(8, 332, 412, 2 * Row);
    Label2571.setWordWrap(true);

    CurrentHeading.setCaption(QStringLiteral("Current"));
    CurrentHeading.setBounds(524, 8, 125, Row);
    SuppliedHeading.setCaption(QStringLiteral("Supplied"));
    SuppliedHeading.setBounds(654, 8, 125, Row);
    const char* contactNames[] = {"Postal 1", "Postal 2", "Postal 3", "Postal Code", "Tel Home", "Tel Work", "Cell Nr"};
    ui::Edit* current[] = {&Edit717, &Edit718, &Edit719, &Edit720, &Edit725, &Edit726, &Edit727};
    ui::Edit* supplied[] = {&Edit721, &Edit722, &Edit723, &Edit724, &Edit728, &Edit729, &Edit730};
    for (int i = 0; i < 7; ++i) {
        const int y = 32 + i * Step;
        contactCaptions[i] = &caption(DepenChange, QString::fromLatin1(contactNames[i]), 434, y, 86);
        current[i]->setBounds(524, y, 125, Row);
        supplied[i]->setBounds(654, y, 125, Row);
        supplied[i]->setReadOnly(true);
    }
    Label2524.setBounds(434, 202, 176, Row);
    Button536.setCaption(QStringLiteral("Update "));
    Button536.setBounds(614, 200, 80, ButtonHeight);
    Button537.setCaption(QStringLiteral("Reject"));
    Button537.setBounds(699, 200, 80, ButtonHeight);
    CommentsLabel.setCaption(QStringLiteral("Comments"));
    CommentsLabel.setBounds(434, 232, 100, Row);
    Memo29.setBounds(434, 254, 345, 92);
    Button544.setCaption(QStringLiteral("Save"));
    Button544.setBounds(699, 228, 80, 24);
    Label657.setBounds(434, 352, 345, Row);

    const char* voteNames[] = {"Vote 1", "Vote 2", "Vote 3"};
    for (int n = 1; n <= 3; ++n) {
        const int y = 384 + (n - 1) * 28;
        VoteControls v = vote(n);
        voteCaptions[n - 1] = &caption(DepenChange, QString::fromLatin1(voteNames[n - 1]), 8, y + 2, 50);
        v.state.setBounds(62, y + 2, 250, Row);
        v.date.setBounds(316, y + 2, 140, Row);
        v.reference.setBounds(460, y + 2, 80, Row);
        v.reference.setReadOnly(true);
        v.accept.setCaption(QStringLiteral("Accept"));
        v.accept.setBounds(546, y, 70, ButtonHeight);
        v.reject.setCaption(QStringLiteral("Reject"));
        v.reject.setBounds(622, y, 70, ButtonHeight);
    }
    CloseDepen.setCaption(QStringLiteral("Close"));
    CloseDepen.setBounds(699, 462, 80, ButtonHeight);
}

ChangeReview::VoteControls ChangeReview::vote(int n)
{
    switch (n) {
    case 1: return {Label658, Label2534, Edit57, Button538, Button539};
    case 2: return {Label2531, Label2535, Edit731, Button540, Button541};
    default: return {Label2532, Label2536, Edit732, Button542, Button543};
    }
}

std::array<ui::Label*, 7> ChangeReview::slotCaptions()
{
    return {&Label650, &Label652, &Label651, &Label2525, &Label2528, &Label2537, &Label2566};
}

std::array<ui::Label*, 7> ChangeReview::slotValues()
{
    return {&Label655, &Label656, &Label660, &Label2529, &Label2530, &Label2538, &Label2567};
}

void ChangeReview::touch()
{
    m_form.login.Nowlogged = 0;
}

bool ChangeReview::hasRight(int position) const
{
    return shell::SecurePosition(m_form.login.SecureString, position);
}

void ChangeReview::PolicyChanges1Click()
{
    touch();
    if (!hasRight(ReviewAcceptChangesRight))
        return;
    DepenChange.hide();
    if (!CheckBox7.checked() && !CheckBox8.checked() && !CheckBox9.checked()) {
        m_tickingWaiting = true;
        CheckBox7.setChecked(true);
        m_tickingWaiting = false;
    }
    Changes.setRowCount(ReviewFirstGridRows);
    Changes.clearCells();
    Changes.setRowCells(0, {QStringLiteral("Member Nr"), QStringLiteral("Change Type"), QStringLiteral("Change Date"),
                            QStringLiteral("Value 1"), QStringLiteral("Value 2"), QStringLiteral("Operator"), QString(),
                            QStringLiteral("ID")});
    HeadChange.show();
    HeadChange.bringToFront();

    const QString state = CheckBox8.checked()   ? QStringLiteral("Accepted")
                          : CheckBox9.checked() ? QStringLiteral("Rejected")
                                                : ReviewWaiting;
    int row = 1;
    data::Query q(m_form.db());
    for (const QString& statement : ReviewListStatements(ComboBox263.text())) {
        q.setSql(statement);
        if (q.paramNames().contains(QLatin1String("status")))
            q.bind("status", state);
        for (q.open(); !q.eof(); q.next(), ++row) {
            if (row >= Changes.rowCount())
                Changes.setRowCount(row + 1);
            Changes.setRowCells(row, {q.field("lidno").asString(),
                                      ChangeListName(q.field("changetype").asString().trimmed().toInt()),
                                      q.field("changedate1").asString(), q.field("cv1").asString(),
                                      q.field("cv2").asString(), q.field("operator").asString(), QString(),
                                      q.field("tranid").asString()});
        }
    }
}

void ChangeReview::stateBoxClicked(ui::CheckBox& box)
{
    if (m_tickingWaiting || !box.checked())
        return;
    touch();
    for (ui::CheckBox* other : {&CheckBox7, &CheckBox8, &CheckBox9})
        if (other != &box)
            other->setChecked(false);
    PolicyChanges1Click();
}

void ChangeReview::CheckBox7Click()
{
    stateBoxClicked(CheckBox7);
}

void ChangeReview::CheckBox8Click()
{
    stateBoxClicked(CheckBox8);
}

void ChangeReview::CheckBox9Click()
{
    stateBoxClicked(CheckBox9);
}

void ChangeReview::ComboBox263Change()
{
    PolicyChanges1Click();
}

void ChangeReview::Button48Click()
{
    touch();
    HeadChange.hide();
}

void ChangeReview::CloseDepenClick()
{
    touch();
    DepenChange.hide();
}

void ChangeReview::ChangesSelectCell(int row)
{
    touch();
    CChange = Changes.cell(7, row);
    if (showRequest()) {
        DepenChange.show();
        DepenChange.bringToFront();
    }
}

bool ChangeReview::showRequest()
{
    // The first value's column, as the screen's layout places it (the second row's caption keeps its width).
    const auto column = [this](int designLeft) { return ui::layout::grown(Label652, designLeft); };
    Label655.setLeft(column(SlotValueLeft));
    Label650.setWidth(column(SlotValueLeft - 12));
    bool isNumber = false;
    const qint64 id = CChange.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return false;
    data::Query r(m_form.db(), QStringLiteral("SELECT * FROM branchchanges WHERE tranid = :id"));
    r.bind("id", id);
    r.open();
    if (r.eof())
        return false;
    cbranch = r.field("branch").asString();

    const auto captions = slotCaptions();
    const auto values = slotValues();
    RequestValues request;
    for (int i = 0; i < 9; ++i)
        request.cv[i] = r.field(QStringLiteral("cv%1").arg(i + 1)).asString();
    request.changedate1 = r.field("changedate1").asDate();
    request.datemod = r.field("datemod").asDate();
    const QString lidno = r.field("lidno").asString();
    const int code = r.field("changetype").asString().trimmed().toInt();
    const ReviewPanel panel = ReviewPanelOf(code, request);
    Label654.setCaption(panel.heading);
    for (int i = 0; i < 7; ++i) {
        captions[i]->setCaption(panel.slotTexts[i].caption);
        values[i]->setCaption(panel.slotTexts[i].value);
    }
    if (panel.wideFirstCaption) {
        Label650.setWidth(column(WideSlotValueLeft - 12));
        Label655.setLeft(column(WideSlotValueLeft));
    }
    Label661.setCaption(panel.dateCaption);
    if (panel.date)
        dt229.setDate(*panel.date);
    Label2570.setCaption(QString());
    Label2571.setCaption(QString());
    for (ui::Edit* e : {&Edit57, &Edit731, &Edit732})
        e->setText(QString());

    if (IsPaymentMethodCode(code)) {
        data::Query m(m_form.db(), QStringLiteral("SELECT betmet FROM lededata WHERE lidno = :lidno LIMIT 1"));
        m.bind("lidno", lidno);
        m.open();
        Label2570.setCaption(m.eof() ? QString() : CurrentPaymentMethod(m.field("betmet").asString()));
        data::Query x(m_form.db(), QStringLiteral("SELECT secpol1, secpol2, secpol3, secpol4, secpol5, secpol6, secpol7 "
                                                  "FROM extrapol WHERE mainpol = :lidno LIMIT 1"));
        x.bind("lidno", lidno);
        x.open();
        if (!x.eof() && x.field("secpol1").asString().size() == 8) {
            QStringList numbers;
            for (int i = 1; i <= 7; ++i)
                numbers << x.field(QStringLiteral("secpol%1").arg(i)).asString();
            Label2571.setCaption(QStringLiteral("Extra Policies : ") + numbers.join(QLatin1Char(' ')));
        }
    }

    Edit721.setText(r.field("pa1").asString());
    Edit722.setText(r.field("pa2").asString());
    Edit723.setText(r.field("pa3").asString());
    Edit724.setText(r.field("pa4").asString());
    Edit728.setText(r.field("telh").asString());
    Edit729.setText(r.field("telw").asString());
    Edit730.setText(r.field("telc").asString());
    const QDateTime captured = r.field("datemod").asDateTime();
    Label657.setCaption(QStringLiteral("User : %1 %2 %3")
                            .arg(r.field("operator").asString(), r.field("branch").asString(), ReviewDateAndTime(captured)));
    Memo29.setText(r.field("notes").asString());

    data::Query m(m_form.db(), QStringLiteral("SELECT lidno, Shortname, ini, Sur, idno, pobox, street, city, zip, telh, "
                                              "telw, opmaak FROM lededata WHERE lidno = :lidno LIMIT 1"));
    m.bind("lidno", lidno);
    m.open();
    Label653.setCaption(m.field("lidno").asString());
    Label2518.setCaption(QStringLiteral("%1 %2 %3").arg(m.field("Shortname").asString(), m.field("ini").asString(),
                                                        m.field("Sur").asString()));
    Label2519.setCaption(m.field("idno").asString());
    Edit717.setText(m.field("pobox").asString());
    Edit718.setText(m.field("street").asString());
    Edit719.setText(m.field("city").asString());
    Edit720.setText(m.field("zip").asString());
    Edit725.setText(m.field("telh").asString());
    Edit726.setText(m.field("telw").asString());
    Edit727.setText(m.field("opmaak").asString());

    showVotes(RequestVotes::of(r));
    return true;
}

void ChangeReview::showVotes(const RequestVotes& votes)
{
    for (int n = 1; n <= 3; ++n) {
        VoteControls v = vote(n);
        const RequestVotes::Vote& cast = votes.vote[n - 1];
        bool enabled = false;
        if (cast.cast()) {
            v.state.setCaption(cast.result + QLatin1Char(' ') + cast.name);
            v.date.setCaption(ReviewDateAndTime(cast.date));
            v.reference.setText(cast.reference);
        } else if (n == 1 || votes.vote[n - 2].cast()) {
            v.state.setCaption(QStringLiteral("Accept / Reject Now ?"));
            v.date.setCaption(QString());
            enabled = hasRight(RequestVotes::rightOf(n)) && (n != 3 || votes.vote[1].result == RequestVotes::Accept);
        } else {
            v.state.setCaption(QString());
            v.date.setCaption(QString());
        }
        v.accept.setEnabled(enabled);
        v.reject.setEnabled(enabled);
    }
    const bool undecided = votes.addup.isEmpty();
    Label2524.setCaption(undecided ? QString() : votes.addup + QLatin1Char(' ') + votes.addupres);
    const bool mayDecide = undecided && votes.vote[2].result == RequestVotes::Accept &&
                           hasRight(RequestVotes::rightOf(3));
    Button536.setEnabled(mayDecide);
    Button537.setEnabled(mayDecide);
    Button544.setEnabled(true);
}

} // namespace amendments
