/*
 * Drives the working view of one claim: its summary, its document checklist, and the small panels
 * that upload, reprint, remove or answer for a document. open() finds the claim, and showSummary()
 * puts the summary id in the hidden Label3004, which together with the current member is the key
 * for checklist reads and changes. fillChecklist() turns the stored checklist into grid rows and
 * pick lists, clicks on the grid or in the pickers start the actions, and the handlers that change
 * the checklist rebuild it afterwards through reloadclaimdoc(). Until open() has run there is no
 * claim for the handlers to work on.
 */
#include "claims/claimoverviewscreen.h"

#include "app/rights.h"
#include "claims/claimchecklist.h"
#include "claims/claimnotifications.h"
#include "claims/claimrecords.h"
#include "claims/gridrows.h"
#include "claims/notificationreprint.h"
#include "data/query.h"
#include "data/transaction.h"
#include "memberdocs/documentstore.h"
#include "members/memberscreen.h"
#include "platform/paths.h"
#include "receipts/counterreceipt.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace claims {

namespace {

/** Rights position "Remove Claim docs": removal and the "not needed" answers. */
constexpr int RemoveClaimDocsRight = 149;

// StringGrid20: document, user, date received, "Delete", "Not Needed" / "Add".
constexpr int OverviewUserCol = 1, OverviewDeleteCol = 3, OverviewNeededCol = 4;

/** The purple of an outstanding document. */
constexpr ui::Colour OutstandingPurple = 0x9400D3; // red 148, green 0, blue 211

// Starting entries of the sign picker. They stand until the first open(), whose resetChecklist()
// empties the list before fillChecklist() adds the claim's own outstanding documents.
const char* const FirstSignItems[] = {"Claim Notification", "Cash Death Claim", "Funeral Death Claim",
                                      "Management Comments"};
// Starting entries of the upload picker, replaced in the same way at the first open(). The print
// picker has no such entries and starts empty.
const char* const FirstUploadItems[] = {
    "ID Claimant",          "ID Deceased",          "Death Certificate",         "Notice Of Death DHA1663",
    "Burial Order",         "Status Claim Form",    "Member Details",            "Manual Checklist",
    "Tent Grocery Payment", "Tent Grocery Pastel Order", "Tent Grocery Payment SMS", "Tent Grocery Approval",
    "Auth For Cash Claim",  "Bank Statement Claimant", "Bank Statement Deceased", "Claim Payment",
    "Claim Payment SMS"};

// N is deduced from the array passed in, so an entry can be added to either list above without a
// count to keep in step.
template <std::size_t N>
QStringList overviewItems(const char* const (&items)[N])
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromLatin1(item);
    return list;
}

// Drops the selected index and empties the text as well: the upload and print handlers decide by
// text(), so text left behind would still count as a choice.
void clearChoice(ui::ComboBox& box)
{
    box.setItemIndex(-1);
    box.setText(QString());
}

} // namespace

// The members are built in the order the class declares them, whatever the order written here, so
// a panel or group box must stay declared above the controls that take it as their parent. The
// handlers below capture this, which ties them to the address of this object.
ClaimOverviewScreen::ClaimOverviewScreen(shell::TForm1& form, members::MemberScreen& members,
                                         std::function<void(const QString& deceasedId)> openArrangementOfDeceased)
    : ClaimOver(form, QStringLiteral("ClaimOver"))
    , Label3003(ClaimOver, QStringLiteral("Label3003"))
    , Label3004(ClaimOver, QStringLiteral("Label3004"))
    , Label3034(ClaimOver, QStringLiteral("Label3034"))
    , Label3009(ClaimOver, QStringLiteral("Label3009"))
    , Label3010(ClaimOver, QStringLiteral("Label3010"))
    , Label3011(ClaimOver, QStringLiteral("Label3011"))
    , Label2985(ClaimOver, QStringLiteral("Label2985"))
    , Label2986(ClaimOver, QStringLiteral("Label2986"))
    , Label2984(ClaimOver, QStringLiteral("Label2984"))
    , Label2987(ClaimOver, QStringLiteral("Label2987"))
    , GroupBox51(ClaimOver, QStringLiteral("GroupBox51"))
    , Label3005(GroupBox51, QStringLiteral("Label3005"))
    , Label2988(GroupBox51, QStringLiteral("Label2988"))
    , Label2989(GroupBox51, QStringLiteral("Label2989"))
    , Label2998(GroupBox51, QStringLiteral("Label2998"))
    , StringGrid20(ClaimOver, QStringLiteral("StringGrid20"))
    , Button692(ClaimOver, QStringLiteral("Button692"))
    , Button691(ClaimOver, QStringLiteral("Button691"))
    , Button690(ClaimOver, QStringLiteral("Button690"))
    , Button693(ClaimOver, QStringLiteral("Button693"))
    , Panel204(ClaimOver, QStringLiteral("Panel204"))
    , ComboBox426(Panel204, QStringLiteral("ComboBox426"))
    , Button695(Panel204, QStringLiteral("Button695"))
    , Button694(Panel204, QStringLiteral("Button694"))
    , Panel205(ClaimOver, QStringLiteral("Panel205"))
    , ComboBox427(Panel205, QStringLiteral("ComboBox427"))
    , Edit829(Panel205, QStringLiteral("Edit829"))
    , Button698(Panel205, QStringLiteral("Button698"))
    , Button697(Panel205, QStringLiteral("Button697"))
    , Button696(Panel205, QStringLiteral("Button696"))
    , Panel206(ClaimOver, QStringLiteral("Panel206"))
    , ComboBox428(Panel206, QStringLiteral("ComboBox428"))
    , Button700(Panel206, QStringLiteral("Button700"))
    , Button699(Panel206, QStringLiteral("Button699"))
    , Panel208(ClaimOver, QStringLiteral("Panel208"))
    , Label3013(Panel208, QStringLiteral("Label3013"))
    , Button704(Panel208, QStringLiteral("Button704"))
    , Button703(Panel208, QStringLiteral("Button703"))
    , Panel210(ClaimOver, QStringLiteral("Panel210"))
    , Label3015(Panel210, QStringLiteral("Label3015"))
    , Button707(Panel210, QStringLiteral("Button707"))
    , Button708(Panel210, QStringLiteral("Button708"))
    , Panel209(ClaimOver, QStringLiteral("Panel209"))
    , Label3030(Panel209, QStringLiteral("Label3030"))
    , Label3031(Panel209, QStringLiteral("Label3031"))
    , Label3032(Panel209, QStringLiteral("Label3032"))
    , Label3033(Panel209, QStringLiteral("Label3033"))
    , dt180(Panel209, QStringLiteral("dt180"))
    , Edit830(Panel209, QStringLiteral("Edit830"))
    , Edit831(Panel209, QStringLiteral("Edit831"))
    , Edit832(Panel209, QStringLiteral("Edit832"))
    , Edit833(Panel209, QStringLiteral("Edit833"))
    , Edit834(Panel209, QStringLiteral("Edit834"))
    , Edit835(Panel209, QStringLiteral("Edit835"))
    , Edit836(Panel209, QStringLiteral("Edit836"))
    , Edit837(Panel209, QStringLiteral("Edit837"))
    , Edit838(Panel209, QStringLiteral("Edit838"))
    , Edit839(Panel209, QStringLiteral("Edit839"))
    , Edit840(Panel209, QStringLiteral("Edit840"))
    , Edit841(Panel209, QStringLiteral("Edit841"))
    , Edit842(Panel209, QStringLiteral("Edit842"))
    , Edit845(Panel209, QStringLiteral("Edit845"))
    , Edit846(Panel209, QStringLiteral("Edit846"))
    , Button706(Panel209, QStringLiteral("Button706"))
    , Button705(Panel209, QStringLiteral("Button705"))
    , Panel207(ClaimOver, QStringLiteral("Panel207"))
    , Edit828(Panel207, QStringLiteral("Edit828"))
    , Memo37(Panel207, QStringLiteral("Memo37"))
    , Button702(Panel207, QStringLiteral("Button702"))
    , Button701(Panel207, QStringLiteral("Button701"))
    , Panel212(ClaimOver, QStringLiteral("Panel212"))
    , Edit855(Panel212, QStringLiteral("Edit855"))
    , Edit856(Panel212, QStringLiteral("Edit856"))
    , Edit857(Panel212, QStringLiteral("Edit857"))
    , Edit858(Panel212, QStringLiteral("Edit858"))
    , Edit859(Panel212, QStringLiteral("Edit859"))
    , Edit860(Panel212, QStringLiteral("Edit860"))
    , Edit861(Panel212, QStringLiteral("Edit861"))
    , Edit862(Panel212, QStringLiteral("Edit862"))
    , Edit863(Panel212, QStringLiteral("Edit863"))
    , Edit864(Panel212, QStringLiteral("Edit864"))
    , Edit865(Panel212, QStringLiteral("Edit865"))
    , Edit866(Panel212, QStringLiteral("Edit866"))
    , ComboBox432(Panel212, QStringLiteral("ComboBox432"))
    , Edit867(Panel212, QStringLiteral("Edit867"))
    , Edit868(Panel212, QStringLiteral("Edit868"))
    , Edit869(Panel212, QStringLiteral("Edit869"))
    , Edit870(Panel212, QStringLiteral("Edit870"))
    , Edit871(Panel212, QStringLiteral("Edit871"))
    , Edit872(Panel212, QStringLiteral("Edit872"))
    , Button722(Panel212, QStringLiteral("Button722"))
    , Button723(Panel212, QStringLiteral("Button723"))
    , m_form(form)
    , m_members(members)
    , m_openArrangementOfDeceased(std::move(openArrangementOfDeceased))
{
    // Runs in the body because it needs the controls and m_captions already built; the screen then
    // stays hidden until open() shows it.
    place();
    ClaimOver.hide();

    Label2985.onClick = [this] { Label2985Click(); };
    Label2986.onClick = [this] { Label2986Click(); };
    Button692.onClick = [this] { Button692Click(); };
    Button691.onClick = [this] { Button691Click(); };
    Button690.onClick = [this] { Button690Click(); };
    Button693.onClick = [this] { Button693Click(); };
    Button694.onClick = [this] { Button694Click(); };
    Button696.onClick = [this] { Button696Click(); };
    Button699.onClick = [this] { Button699Click(); };
    Button698.onClick = [this] { Button698Click(); };
    Button697.onClick = [this] { Button697Click(); };
    Button700.onClick = [this] { Button700Click(); };
    StringGrid20.onClick = [this] { StringGrid20Click(); };
    // Decided from the grid's text at drawing time: a document name below the headings turns
    // purple while its user cell is empty. fillChecklist() uses the same test to offer a document
    // in a picker, so the two should change together.
    StringGrid20.onDrawCell = [this](int col, int row, ui::CellStyle& style) {
        if (col == 0 && row >= 1 && StringGrid20.cell(OverviewUserCol, row).isEmpty())
            style.fontColour = OutstandingPurple;
    };
    Button704.onClick = [this] { Button704Click(); };
    Button703.onClick = [this] { Button703Click(); };
    Button707.onClick = [this] { Button707Click(); };
    Button708.onClick = [this] { Button708Click(); };
    Button695.onClick = [this] { Button695Click(); };
    Button706.onClick = [this] { Button706Click(); };
    Button702.onClick = [this] { Button702Click(); };
    Button722.onClick = [this] { Button722Click(); };
    Button705.onClick = [this] { Button705Click(); };
    Button701.onClick = [this] { Button701Click(); };
    Button723.onClick = [this] { Button723Click(); };
}

ClaimOverviewScreen::~ClaimOverviewScreen() = default;

// Makes a fixed text that no handler needs by name. The label is owned by m_captions, and the
// returned reference stays good while that vector grows, since growth moves the pointers and not
// the labels. m_captions is declared after the panels, so it is destroyed first and each label
// goes before its parent.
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
    using ui::layout::ButtonHeight;
    using ui::layout::Margin;
    using ui::layout::RowHeight;
    namespace top = shell::toplevel;
    // The screen's size comes first: the right edge and the row of buttons at the bottom are
    // worked out from its width and height.
    ClaimOver.setBounds(top::ScreenLeft, top::ScreenTop, top::ScreenWidth, top::ScreenHeight);
    const int right = ClaimOver.width() - Margin;
    caption(ClaimOver, "Claim Overview", Margin, Margin, 200).setBold(true);

    // The claim's keys, kept out of sight along the title.
    Label3003.setBounds(400, Margin, 80, RowHeight);
    Label3004.setBounds(490, Margin, 60, RowHeight);
    Label3034.setBounds(560, Margin, 120, RowHeight);
    Label3011.setBounds(right - 40, Margin, 40, RowHeight);
    for (ui::Label* hidden : {&Label3003, &Label3004, &Label3034, &Label3011})
        hidden->hide();

    constexpr int CaptionWidth = 60, Row1 = 36, Row2 = Row1 + RowHeight + 2, LinkLeft = 500;
    caption(ClaimOver, "Name", Margin, Row1, CaptionWidth);
    Label3009.setBounds(Margin + CaptionWidth + 4, Row1, 400, RowHeight);
    caption(ClaimOver, "ID No", Margin, Row2, CaptionWidth);
    Label3010.setBounds(Margin + CaptionWidth + 4, Row2, 400, RowHeight);
    Label2985.setCaption(QStringLiteral("Claim Details"));
    Label2985.setBounds(LinkLeft, Row1, 110, RowHeight);
    Label2984.setCaption(QStringLiteral("Member Details"));
    Label2984.setBounds(LinkLeft + 120, Row1, 120, RowHeight);
    Label2986.setBounds(LinkLeft, Row2, 220, RowHeight);
    Label2987.setCaption(QStringLiteral("Images"));
    Label2987.setBounds(right - 49, Row2, 49, RowHeight);
    for (ui::Label* link : {&Label2985, &Label2986, &Label2984, &Label2987})
        link->setFontColour(ui::colour::Blue);

    const int tasksTop = Row2 + RowHeight + 6;
    GroupBox51.setCaption(QStringLiteral("Tasks"));
    constexpr int TasksHeight = 48;
    GroupBox51.setBounds(Margin, tasksTop, right - Margin, TasksHeight);
    Label3005.setCaption(QStringLiteral("Callout Task"));
    Label3005.setBounds(Margin, 22, 170, RowHeight);
    // The task labels from here on stand 10 apart: 188 + 180 = 368 and the next starts at 378,
    // then 378 + 180 = 558 and the last starts at 568. A wider label has to push those after it.
    Label2988.setBounds(188, 22, 180, RowHeight);
    Label2989.setBounds(378, 22, 180, RowHeight);
    Label2998.setBounds(568, 22, 195, RowHeight);

    const int buttonsTop = ClaimOver.height() - Margin - ButtonHeight;
    // The grid takes what is left between the tasks and the buttons, with a gap of 8 on either
    // side. Raising TasksHeight from 48 to 60 would start the grid 12 lower and make it 12
    // shorter, while the buttons stay where they are.
    const int gridTop = tasksTop + TasksHeight + 8;
    StringGrid20.setColCount(5);
    StringGrid20.setFixedRows(1);
    StringGrid20.setFixedCols(0);
    StringGrid20.setBounds(Margin, gridTop, right - Margin, buttonsTop - 8 - gridTop);
    // One width for each of the five columns, 755 in all; the loop below runs to 5, so a change in
    // the column count has to be made in the count, the widths and the loop.
    const int widths[] = {330, 140, 150, 60, 75};
    for (int c = 0; c < 5; ++c)
        StringGrid20.setColWidth(c, widths[c]);
    StringGrid20.setRowCount(2);

    Button692.setCaption(QStringLiteral("Sign Document"));
    Button691.setCaption(QStringLiteral("Upload Image"));
    Button690.setCaption(QStringLiteral("Print Document"));
    ui::layout::buttonRow({&Button692, &Button691, &Button690}, Margin, buttonsTop, 110);
    Button693.setCaption(QStringLiteral("Close"));
    Button693.setBounds(right - 80, buttonsTop, 80, ButtonHeight);

    // The pickers and the questions open low over the checklist, one at a
    // time, leaving its first rows in sight.
    constexpr int DialogLeft = 200, DialogTop = 318, DialogWidth = 380, BoxWidth = DialogWidth - 2 * Margin;
    const int closeLeft = DialogWidth - Margin - 80;
    // Lays out one picker. The height follows from actionTop, the top of its two buttons: 72
    // leaves room for the pick list alone, while the upload picker passes 100 to fit the file row
    // at 66 between the list and the buttons.
    const auto picker = [&](ui::Panel& panel, const char* title, ui::ComboBox& box, ui::Button& action,
                            const char* actionCaption, ui::Button& close, int actionTop) {
        panel.setBounds(DialogLeft, DialogTop, DialogWidth, actionTop + ButtonHeight + Margin);
        caption(panel, title, Margin, Margin, 200).setBold(true);
        box.setStyle(ui::ComboBox::Style::DropDownList);
        box.setBounds(Margin, 36, BoxWidth, RowHeight);
        action.setCaption(QString::fromLatin1(actionCaption));
        action.setBounds(Margin, actionTop, 80, ButtonHeight);
        close.setCaption(QStringLiteral("Close"));
        close.setBounds(closeLeft, actionTop, 80, ButtonHeight);
        panel.hide();
    };
    picker(Panel204, "Sign Document", ComboBox426, Button695, "Sign", Button694, 72);
    picker(Panel205, "Upload Image", ComboBox427, Button697, "Upload", Button696, 100);
    caption(Panel205, "File", Margin, 66, 40);
    // The file box starts 4 after its 40 wide caption and leaves 34 at the right for the "?"
    // button: 28 for the button itself and a gap of 6.
    Edit829.setBounds(Margin + 44, 66, BoxWidth - 44 - 34, RowHeight);
    Button698.setCaption(QStringLiteral("?"));
    Button698.setBounds(DialogWidth - Margin - 28, 64, 28, ButtonHeight);
    picker(Panel206, "Print Document", ComboBox428, Button700, "Print", Button699, 72);
    ComboBox426.setItems(overviewItems(FirstSignItems));
    ComboBox427.setItems(overviewItems(FirstUploadItems));

    // Lays out one yes/no question. The document label gets no text here: StringGrid20Click()
    // fills it before the panel is shown, and the "Yes" and "No" handlers that act on a document
    // read its name back from that label.
    const auto question = [&](ui::Panel& panel, const char* title, const char* text, ui::Label& document,
                              ui::Button& yes, ui::Button& no) {
        panel.setBounds(DialogLeft, DialogTop, DialogWidth, 80 + ButtonHeight + Margin);
        caption(panel, title, Margin, Margin, 200).setBold(true);
        caption(panel, text, Margin, 32, BoxWidth);
        document.setBounds(Margin, 54, BoxWidth, RowHeight);
        yes.setCaption(QStringLiteral("Yes"));
        yes.setBounds(Margin, 80, 80, ButtonHeight);
        no.setCaption(QStringLiteral("No"));
        no.setBounds(closeLeft, 80, 80, ButtonHeight);
        panel.hide();
    };
    question(Panel208, "Remove Document", "Remove this document ?", Label3013, Button704, Button703);
    question(Panel210, "Document not needed", "Is this document needed for this claim ?", Label3015, Button707,
             Button708);

    // The signing forms open over the checklist, one at a time, the tasks whole above them.
    placeForms(tasksTop + TasksHeight + 4);
}

// The click handlers call this before anything else, so a click that is then refused or finds
// nothing to do still resets Nowlogged.
void ClaimOverviewScreen::touch()
{
    m_form.login.Nowlogged = 0;
}

// Worked out from the login at each call and never kept. The right is asked when the action texts
// are built, again when a cell is clicked and again when a question is answered, so an answer
// counts by the rights held at that moment.
bool ClaimOverviewScreen::mayRemove() const
{
    return shell::SecurePosition(m_form.login.SecureString, RemoveClaimDocsRight);
}

// Read from the form at each call, not remembered by open(). Since the checklist is keyed by this
// together with the summary id in Label3004, the member on the form has to remain the one the
// claim was opened for.
QString ClaimOverviewScreen::member() const
{
    return m_form.member.CurrentMem;
}

// The order matters here: showSummary() has to come before fillChecklist(), which takes its key
// from Label3004, and before the funeral lookup, which takes the identity number from Label3010.
// Run earlier, both would work with the labels of the claim shown before.
void ClaimOverviewScreen::open(qint64 claimTranid)
{
    data::Connection& db = m_form.db();
    ClaimOver.show();
    ClaimOver.bringToFront();
    // Forms and questions still open from an earlier claim are closed here; the pickers follow in
    // closePickers(), which also drops their choices.
    for (ui::Panel* p : {&Panel209, &Panel207, &Panel212, &Panel208, &Panel210})
        p->hide();
    m_members.ClaimDet.hide();
    // A key that finds no claim leaves nothing of the claim shown before,
    // which the signed documents would otherwise write to.
    const std::optional<ClaimRow> claim = claimTranid > 0 ? ReadClaim(db, claimTranid) : std::nullopt;
    // Taken from the row found and not from the argument: asking for key 57 when no such claim
    // exists leaves 0 here, not 57.
    m_claimKey = claim ? claim->tranid : 0;
    Label3003.setCaption(claim ? claim->claimNr : QString());
    Label3030.setCaption(claim ? claim->values.claimSur : QString());
    Label3031.setCaption(claim ? claim->values.claimId : QString());
    Label3032.setCaption(claim ? claim->values.claimRel : QString());
    Label3033.setCaption(claim ? claim->values.claimtel : QString());
    showSummary(claim && claim->summid ? QString::number(*claim->summid) : QString());
    closePickers();
    // The two action columns have no heading; their cells carry the words that StringGrid20Click()
    // acts on.
    StringGrid20.setRowCells(0, {QStringLiteral("Document"), QStringLiteral("User"), QStringLiteral("Date Received"),
                                 QString(), QString()});
    resetChecklist();
    fillChecklist();
    // The funeral is looked up by the deceased's identity number, not by the claim. An arrangement
    // with key 12 gives the caption "Funeral Arrangement 12".
    const std::optional<qint64> funeral = FuneralOfDeceased(db, Label3010.caption());
    Label2986.setCaption(funeral ? QStringLiteral("Funeral Arrangement ") + QString::number(*funeral)
                                 : QStringLiteral("Funeral Arrangement not done"));
}

// Fills the labels from one read, so they belong either to the same summary or to none. Label3004
// gets the key of the row found, not the argument; when nothing is found it is empty, and
// Button697Click() then refuses to store an upload.
void ClaimOverviewScreen::showSummary(const QString& summid)
{
    const std::optional<ClaimSummary> s = ReadClaimSummary(m_form.db(), member(), summid);
    Label3009.setCaption(s ? s->deceased : QString());
    Label3010.setCaption(s ? s->decid : QString());
    Label3034.setCaption(s ? s->relate : QString());
    Label2988.setCaption(s ? QStringLiteral("Enquiry Task ") + s->taskenq : QString());
    Label2989.setCaption(s ? QStringLiteral("Claim Task ") + s->taskclaim : QString());
    Label2998.setCaption(s ? QStringLiteral("Payment Method Task ") + s->taskpay : QString());
    Label3004.setCaption(s ? s->tranid : QString());
    Label3005.setCaption(QString());
}

// Unlike the "Close" buttons of the pickers, which just hide their panel, this also forgets the
// chosen document and file, so that a choice made for one claim is not carried over to the next.
void ClaimOverviewScreen::closePickers()
{
    for (ui::Panel* p : {&Panel204, &Panel205, &Panel206})
        p->hide();
    for (ui::ComboBox* box : {&ComboBox426, &ComboBox427, &ComboBox428})
        clearChoice(*box);
    Edit829.setText(QString());
}

// Has to run before each fillChecklist(), which appends to the pick lists: without it an
// outstanding document would be listed twice after the first reload.
void ClaimOverviewScreen::resetChecklist()
{
    resetGridRows(StringGrid20, 1);
    for (ui::ComboBox* box : {&ComboBox426, &ComboBox427, &ComboBox428})
        box->clearItems();
}

// Each document of the checklist gets a grid row, but only those still without a user go on to a
// picker. For example, an outstanding document whose whatdoc equals ClaimDocsUpload appears in the
// grid and in ComboBox427; once it has a user, the next fill shows it in the grid alone.
void ClaimOverviewScreen::fillChecklist()
{
    // Asked once for the whole fill, so the action cells of one fill agree with each other.
    const bool rights = mayRemove();
    // Row 0 holds the headings.
    int row = 1;
    for (const ChecklistDocument& d : ReadChecklist(m_form.db(), member(), Label3004.caption())) {
        putGridRow(StringGrid20, row,
                   {d.doc1, d.doc1user, DateReceivedText(d.doc1date), DeleteAction(d, rights), NeededAction(d, rights)});
        if (!d.doc1user.isEmpty())
            continue;
        // The kind of the document picks the list. One that matches none of the three kinds is
        // still shown in the grid, but no picker offers it.
        if (d.whatdoc == QLatin1String(ClaimDocsSign))
            ComboBox426.addItem(d.doc1);
        else if (d.whatdoc == QLatin1String(ClaimDocsUpload))
            ComboBox427.addItem(d.doc1);
        else if (d.whatdoc == QLatin1String(ClaimDocsPrint))
            ComboBox428.addItem(d.doc1);
    }
}

// Reads the checklist again under the keys already on the labels. The summary is not read again
// here, so a handler that needs it fresh calls showSummary() first, as the upload does.
void ClaimOverviewScreen::reloadclaimdoc()
{
    resetChecklist();
    fillChecklist();
}

// Undoes the hiding of ClaimDet in open(). The member screen is raised first and the claim details
// last, so that the details end up in front. The overview is not closed, and its claim key stays
// set.
void ClaimOverviewScreen::Label2985Click()
{
    touch();
    members::MemberScreen& m = m_members;
    m.Members.show();
    m.Members.bringToFront();
    m.ClaimDet.show();
    m.ClaimDet.bringToFront();
}

// Shows the list as the last fillChecklist() left it, without reading the database. The three
// pickers share one corner of the screen, so bringToFront() is needed to see this one when another
// is still open. The next two handlers work the same way.
void ClaimOverviewScreen::Button692Click()
{
    touch();
    Panel204.show();
    Panel204.bringToFront();
}

void ClaimOverviewScreen::Button691Click()
{
    touch();
    Panel205.show();
    Panel205.bringToFront();
}

void ClaimOverviewScreen::Button690Click()
{
    touch();
    Panel206.show();
    Panel206.bringToFront();
}

// Hides the screen without clearing it: the labels and the claim key keep their values until the
// next open().
void ClaimOverviewScreen::Button693Click()
{
    touch();
    ClaimOver.hide();
}

// Just hides the picker; a document already chosen is still chosen when the picker is shown again.
void ClaimOverviewScreen::Button694Click()
{
    touch();
    Panel204.hide();
}

// The chosen document and the file path both stay, ready for the picker to be shown again.
void ClaimOverviewScreen::Button696Click()
{
    touch();
    Panel205.hide();
}

void ClaimOverviewScreen::Button699Click()
{
    touch();
    Panel206.hide();
}

// The file dialog works with local paths while Edit829 holds a Windows path, so the starting
// folder is converted one way and the chosen file the other. Cancelling the dialog leaves the box
// as it was.
void ClaimOverviewScreen::Button698Click()
{
    touch();
    const platform::Paths& paths = m_form.paths();
    const std::optional<QString> chosen = m_form.desktop().openFile(
        QStringLiteral("Open"), QStringLiteral("All files (*)"), paths.toLocal(QStringLiteral("c:\\")));
    if (chosen)
        Edit829.setText(paths.toWindows(*chosen));
}

// Stores the file in steps ordered so that a failure leaves the checklist alone: check the input,
// read the bytes, store the row and its bytes in one transaction, and mark the document received
// last. A missing document, summary or file ends the handler without a message.
void ClaimOverviewScreen::Button697Click()
{
    touch();
    const platform::Paths& paths = m_form.paths();
    const QString document = ComboBox427.text();
    const QString file = Edit829.text();
    const QString summid = Label3004.caption();
    if (document.isEmpty() || summid.isEmpty() || file.trimmed().isEmpty() || !paths.exists(file))
        return;
    // The stored document is found again by this text alone, built from the summary id and the
    // document's name. Button704Click() builds it in the same way to remove the document, so both
    // must keep using the same function and the same two values.
    const QString description = ClaimDocumentDescription(summid, document);
    const QString type = UploadedFileType(file);
    if (!memberdocs::IsPlainName(type)) {
        // The type names the working file when the document is opened: no folder may hide in it.
        m_form.desktop().warning(
            QStringLiteral("The file type \"%1\" cannot be stored: the file name must end in a type such as .pdf.").arg(type));
        return;
    }
    // The file is read first: one that cannot be read stores nothing.
    data::Connection& db = m_form.db();
    const QString lidno = member();
    const QByteArray bytes = memberdocs::ReadDocumentFile(paths, file);
    // The row and its bytes stand or fall together; a file too large is refused before either.
    db.checkFits(bytes.size());
    data::Transaction both(db);
    // A row already stored under this description is used again, so a second upload does not
    // register another. The row has to be there before the bytes are loaded, because they are
    // addressed by the same description.
    if (!memberdocs::FindDescribedDocument(db, lidno, description))
        memberdocs::RegisterShareDocument(db, lidno, description, type, m_form.login.UserName);
    memberdocs::LoadDescribedBlob(db, lidno, description, bytes);
    both.commit();
    // Comes after the commit: if storing fails with an exception, this line is not reached and the
    // document stays outstanding in the checklist.
    MarkDocumentReceived(db, lidno, summid, document, m_form.login.UserName);
    clearChoice(ComboBox427);
    Edit829.setText(QString());
    // The summary goes first, since reloadclaimdoc() takes its key from the label that this call
    // writes.
    showSummary(summid);
    closePickers();
    reloadclaimdoc();
}

// Prints for the claim notification alone; with another choice, or none, the click does nothing.
// The handler neither marks the document received nor reloads the checklist, and the picker stays
// open.
void ClaimOverviewScreen::Button700Click()
{
    touch();
    if (ComboBox428.text() != QLatin1String(ClaimNotificationDocument))
        return;
    data::Connection& db = m_form.db();
    // No column links a claim to its notification: the member's newest.
    data::Query q(db, QStringLiteral("SELECT tranid FROM claimnotify WHERE LidNo = :lidno ORDER BY tranid DESC LIMIT 1"));
    q.bind("lidno", member());
    q.open();
    if (q.eof())
        return;
    const std::optional<NotificationRow> n = ReadNotification(db, q.field("tranid").asInt64());
    // The notification must be readable and its authby longer than two characters: a value of two
    // ends the handler here, a value of three goes on to print.
    if (!n || n->authby.size() <= 2)
        return;
    // The receipt mixes three sources: the event and the claimant come from the notification, the
    // deceased from the overview's own labels, and the header, cashier and time from the present
    // login and clock. A reprint therefore carries the user and the moment of printing.
    NotificationReceiptValues v;
    v.header = m_form.login.recHeader;
    v.deceased = Label3009.caption();
    v.cashier = m_form.login.UserName;
    v.reference = QString::number(n->tranid);
    v.policyNr = member();
    v.dateDeath = n->dateDeath;
    v.claimType = n->claimtype;
    v.reporting = n->personReport;
    v.claimant = n->claimant;
    v.checkList = n->checkList;
    v.printedAt = m_form.desktop().clock().now();
    PrintNotificationReprint(*m_form.printers, v, Label3010.caption(), m_form.login.recSpacing(),
                             receipts::ReadSlipLogo(m_form.paths()));
}

// Acts on the words in the clicked cell, which fillChecklist() took from DeleteAction() and
// NeededAction(); those words have to match the ones compared here. A click on "Delete" in row 2,
// for example, copies the name from column 0 of row 2 to Label3013 and opens the question. Nothing
// is changed until the question is answered.
void ClaimOverviewScreen::StringGrid20Click()
{
    touch();
    const int row = StringGrid20.row(), col = StringGrid20.col();
    // Row 0 is the headings. The right is asked again because the words in the cells date from the
    // last fill.
    if (row < 1 || !mayRemove())
        return;
    const QString action = StringGrid20.cell(col, row);
    const QString document = StringGrid20.cell(0, row);
    if (col == OverviewDeleteCol && action == QLatin1String("Delete")) {
        Label3013.setCaption(document);
        Panel208.show();
        Panel208.bringToFront();
    } else if (col == OverviewNeededCol
               && (action == QLatin1String("Not Needed") || action == QLatin1String("Add"))) {
        // "Not Needed" and "Add" lead to the same question; the answer decides what is stored, not
        // the word that was clicked.
        Label3015.setCaption(document);
        Panel210.show();
        Panel210.bringToFront();
    }
}

// Removal touches two places: the received mark in the checklist and the stored documents under
// the matching description. The grid and pick lists are then rebuilt from the database rather than
// edited in place.
void ClaimOverviewScreen::Button704Click()
{
    touch();
    // Without the right the question is closed and nothing is removed.
    if (!mayRemove()) {
        Panel208.hide();
        return;
    }
    data::Connection& db = m_form.db();
    const QString summid = Label3004.caption(), document = Label3013.caption();
    ClearDocumentReceived(db, member(), summid, document);
    memberdocs::DeleteDescribedDocuments(db, member(), ClaimDocumentDescription(summid, document));
    Panel208.hide();
    reloadclaimdoc();
}

// Leaves the document's name in Label3013; the next "Delete" click overwrites it before the
// question is shown again.
void ClaimOverviewScreen::Button703Click()
{
    touch();
    Panel208.hide();
}

// "Yes" means the document is needed, so this is the answer that puts back one marked as not
// needed. Without the right, the question closes with nothing changed.
void ClaimOverviewScreen::Button707Click()
{
    touch();
    if (mayRemove()) {
        MarkDocumentNeeded(m_form.db(), member(), Label3004.caption(), Label3015.caption());
        reloadclaimdoc();
    }
    Panel210.hide();
}

// The opposite answer. It also hands over the user's name, which MarkDocumentNeeded() is not
// given.
void ClaimOverviewScreen::Button708Click()
{
    touch();
    if (mayRemove()) {
        MarkDocumentNotNeeded(m_form.db(), member(), Label3004.caption(), Label3015.caption(), m_form.login.UserName);
        reloadclaimdoc();
    }
    Panel210.hide();
}

} // namespace claims
