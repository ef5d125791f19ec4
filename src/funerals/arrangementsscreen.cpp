/*
 * Builds the funeral arrangements screen: a list with wizard pages and dialog panels laid over it
 * on one parent panel, ViewArrange. The constructor creates the page objects, then fills the
 * callbacks in m_wizard, through which one page reads or writes another page's boxes without
 * knowing that page. After that it sets texts and lists, places the controls in fixed pixels,
 * binds the events and hides what has to wait for an operation. Positions are relative to the
 * panel a control sits on, and a page panel covers the whole screen, so the bottom button row has
 * the same height on the list and on the pages.
 */
#include "funerals/arrangementsscreen.h"

#include "funerals/packagedeals.h"
#include "funerals/plandefaults.h"
#include "funerals/trackerrows.h"
#include "shell/tform1.h"

namespace funerals {

namespace {

// Rows of 21 pixels at a pitch of 24; buttons 25 high. The screen is
// 787 x 495, and so is every wizard page laid over the list.
constexpr int Row = 21, Pitch = 24, ButtonHeight = 25;
constexpr int ScreenWidth = 787, ScreenHeight = 495;
// Comes to 495 - 25 - 10 = 460. Page content has to end above this line, as the bottom button row
// is shared by the list and the wizard pages.
constexpr int ButtonTop = ScreenHeight - ButtonHeight - 10;

/**
 * Room the caption font (8 points) needs for a text, a little generous: the
 * layout is made without a font to measure with, so that no caption is cut.
 */
int textRoom(const QString& text)
{
    // Starts with 6 pixels of margin and adds an estimate per character. "Id Nr." gives 6 + 7.4 +
    // 6 + 3.6 + 7.4 + 3.6 + 3.6 = 37.6, so 38. An empty text still gets 6.
    double w = 6;
    for (QChar c : text) {
        if (QStringLiteral("iljtfr .,:;!|'()/-").contains(c))
            w += 3.6;
        else if (c == QLatin1Char('m') || c == QLatin1Char('w') || c == QLatin1Char('M') || c == QLatin1Char('W'))
            w += 9;
        else if (c.isUpper() || c.isDigit() || c == QLatin1Char('%'))
            w += 7.4;
        else
            w += 6;
    }
    // Adding a half before the cut rounds to the nearest pixel.
    return int(w + 0.5);
}

/** A check box's room: its text and the box. */
int boxRoom(const QString& text) { return textRoom(text) * 23 / 20 + 24; }

// Leaving out the height gives one standard row of 21. Group boxes, panels, grids and memos have
// to pass their own height.
void place(ui::Control& c, int left, int top, int width, int height = Row) { c.setBounds(left, top, width, height); }

// For the bottom row only, since the top is fixed at ButtonTop. Buttons anywhere else set their
// own bounds, through upperButton or panelButton or directly.
void button(ui::Button& b, const char* text, int left, int width = 90)
{
    b.setCaption(QString::fromUtf8(text));
    b.setBounds(left, ButtonTop, width, ButtonHeight);
}

void checkBox(ui::CheckBox& b, const char* text, int left, int top)
{
    b.setCaption(QString::fromUtf8(text));
    // The width is measured from the caption just set, so the caption has to come first. "Filled"
    // measures 36, and 36 * 23 / 20 + 24 gives 65; the integer division drops the fraction.
    b.setBounds(left, top, boxRoom(b.caption()), Row);
}

void items(ui::ItemList& list, std::initializer_list<const char*> texts)
{
    QStringList l;
    for (const char* t : texts)
        l << QString::fromUtf8(t);
    // Hands over the complete list in one call, in the order written, which is the order the user
    // sees.
    list.setItems(l);
}

// Sets text, colour and place but not visibility. The notices made with it that only a check may
// show are hidden at the end of the constructor.
void redLabel(ui::Label& l, const char* text, int left, int top, int width)
{
    l.setCaption(QString::fromUtf8(text));
    l.setFontColour(ui::colour::Red);
    l.setBounds(left, top, width, Row);
}

} // namespace

// Members are built in the order the class declares them, not in the order of this list. The
// tracker takes a panel and a label of transportPage, page 3 takes boxes of pages 1 and 2 and of
// the transport page, and deviceWarning takes page 3's panel, so the objects they borrow from have
// to be declared before them.
ArrangementsScreen::ArrangementsScreen(shell::TForm1& form, const ui::Label& companyLongName)
    : ViewArrange(form, QStringLiteral("ViewArrange"))
    , list(ViewArrange, form)
    , pageOne(form, ViewArrange, m_wizard)
    , transportPage(form, ViewArrange, m_wizard)
    , tracker(transportPage.Panel19, form, m_wizard, transportPage.Label1531)
    , cremationPage(form, ViewArrange,
                    {.back =
                         [this] {
                             // Going back from the cremation page leads to page 1, and the
                             // duplicate notice there is taken down so that a message from an
                             // earlier check does not greet the user.
                             showInFront(pageOne.FunArr);
                             pageOne.Label2003.hide();
                         },
                     .next = [this] { showTransportPage(); },
                     .cancel =
                         [this] {
                             // The panels are looked up when the lambda runs, not when it is made.
                             // That is why it may name cremationPage itself and pages 2 and 3,
                             // which come later in this list.
                             for (ui::Panel* p : {&cremationPage.Panel23, &transportPage.Panel19, &pageOne.FunArr,
                                                  &pageTwo.FunArrP2, &pageThree.FunArrP3})
                                 p->hide();
                         }})
    , pageTwo(form, ViewArrange, m_wizard)
    , pageThree(form, ViewArrange, m_wizard,
                {.package = pageOne.ComboBox259,
                 .transportAmount = transportPage.Edit194,
                 .coffinBase = pageTwo.OldCoffinam})
    , deviceWarning(pageThree.FunArrP3)
    , transfers(form)
    , workshop(form, m_wizard)
    , authCancel(form, m_wizard, pageThree.AuthNo, [this] { returnArrangementStock(); })
    , management(ViewArrange, form, m_wizard)
    , specialCoffin(ViewArrange, form)
    , planner(ViewArrange, form)
    , m_form(form)
    , m_companyLongName(companyLongName)
{
    // Page 1's facts that the later pages price by.
    m_wizard.plan = [this] { return pageOne.PolTipe.text(); };
    // These callbacks read the box at the moment of the call, so a later page sees what page 1
    // holds then, including a change made after going back. They capture this, so m_wizard's
    // callbacks may not be called once the screen is gone.
    m_wizard.funeralType = [this] { return pageOne.FunTipe.text(); };
    m_wizard.arrangementBranch = [this] { return pageOne.FunBranch.text(); };
    m_wizard.deceasedId = [this] { return pageOne.FunId.text(); };
    m_wizard.packageDeal = [this] { return pageOne.packageDeal(); };
    m_wizard.pageTwoCoffin = [this] { return pageTwo.chosenCoffin(); };
    // Retotalling runs the same handler as page 2's "Next >>" button. A change to NextP2Click
    // therefore also reaches the pages that ask for a new total through m_wizard.
    m_wizard.retotal = [this] { NextP2Click(); };
    // What page 1 writes on the later pages.
    m_wizard.writeBenefit = [this](BenefitField field, const QString& text) {
        // The vehicle cost is the one benefit that lives on the transport page; the other benefit
        // fields are passed on to page 2. A new BenefitField goes to page 2 unless it gets a
        // branch here.
        if (field == BenefitField::VehCost)
            transportPage.VehCost.setText(text);
        else
            pageTwo.writeBenefit(field, text);
    };
    m_wizard.vehicleType = [this] { return transportPage.VehTipe.text(); };
    // Type and amount are set together so that the vehicle shown and its cost belong to each
    // other. The amount is written last and is therefore what remains in the box.
    m_wizard.chooseVehicle = [this](const QString& type, const QString& amount) {
        transportPage.VehTipe.setText(type);
        transportPage.VehCost.setText(amount);
    };
    m_wizard.clearCremationFees = [this] { cremationPage.clearFees(); };
    // A death has been: its day is not after today.
    pageOne.DeathDate.setSpan(ui::DateTimePicker::Span::UpToToday);
    ViewArrange.setBounds(4, 8, ScreenWidth, ScreenHeight);
    // The place functions rely on a few things done inside themselves, such as a panel getting its
    // size before its contents are laid out from it. The hiding below comes after all of them,
    // when the controls and their captions exist.
    setCaptions();
    placeList();
    placePage1();
    placeTransport();
    placeCremation();
    placePage2();
    placePage3();
    placeSidePanels();
    // Runs after the texts, lists and modes are set, so the handlers bound here are not yet in
    // place while the controls get their starting values.
    bindHandlers();

    // The wizard's pages, their overlays and the side panels wait for an operation to show them.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &pageOne.FunArr, &transportPage.Panel19, &tracker.Panel101, &cremationPage.Panel23, &pageTwo.FunArrP2,
             &pageThree.FunArrP3, &deviceWarning.DevProb, &pageThree.FunRecGrid, &transfers.Panel72, &workshop.Panel140,
             &authCancel.Panel20, &management.Panel59, &specialCoffin.Panel34, &planner.Panel132})
        c->hide();
    // Hidden fields and the notices that only a check shows.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &pageOne.ComboBox35, &pageOne.MortNo, &pageOne.Edit169, &pageOne.Label2003, &pageOne.rrdt,
             &pageOne.Label2617, &pageOne.ComboBox259, &pageOne.Label2618, &pageOne.Edit755, &transportPage.Label1500,
             &tracker.Label1530, &transportPage.Label1531, &transportPage.Label1664, &transportPage.GroupBox2,
             &pageTwo.ComboBox189, &pageTwo.Label2067, &pageTwo.Label2612, &pageTwo.Edit168, &pageTwo.CheckBox352,
             &pageTwo.CheckBox353, &pageTwo.CheckBox354, &pageTwo.Edit353, &pageTwo.OldCoffinam, &pageTwo.oldcoffinam2,
             &pageTwo.oldmortcost, &pageThree.Label1650, &pageThree.Edit411, &pageThree.CheckBox541,
             &pageThree.CheckBox542, &pageThree.RichEdit5, &pageThree.Button62, &pageThree.Button353})
        c->hide();
    // The first commission's options wait for "Pay Commission"; the fee copies are never shown.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&pageTwo.CheckBox37, &pageTwo.CheckBox38,
                                                              &pageTwo.Label889, &pageTwo.Label890})
        c->hide();
    // The receipts of a stored arrangement only.
    pageThree.ViewRec.setEnabled(false);
}

ArrangementsScreen::~ArrangementsScreen() = default;

// Gives each button its handler and lets the page objects bind their own controls. Moves between
// pages are handled by this screen, because they need more than one page; buttons that open a side
// panel go straight to that panel's object.
void ArrangementsScreen::bindHandlers()
{
    // The list.
    list.bind();
    // Set after list.bind(), so these assignments stand if bind() has set the same events.
    list.CloseArr.onClick = [this] { CloseArrClick(); };
    // The bool reference is left unnamed and untouched, so this handler does not use it to accept
    // or refuse the cell.
    list.FunGrid.onSelectCell = [this](int col, int row, bool&) { FunGridSelectCell(col, row); };
    // Page 1's own boxes, after the captions and lists above.
    pageOne.bind();
    // A new arrangement and the wizard's moves between the pages.
    list.NewFunButton.onClick = [this] { Arrangements1Click(); };
    pageOne.NextP1.onClick = [this] { NextP1Click(); };
    pageOne.CancelP1.onClick = [this] { CancelP1Click(); };
    // Cancel on the transport page shares page 1's handler, so a change to CancelP1Click affects
    // both pages.
    transportPage.Button81.onClick = [this] { CancelP1Click(); };
    transportPage.PrevPag.onClick = [this] { PrevPagClick(); };
    transportPage.nextpag2.onClick = [this] { nextpag2Click(); };
    // The transport page's two panels.
    transportPage.Button382.onClick = [this] { transfers.Button382Click(); };
    transfers.bind();
    transportPage.Button217.onClick = [this] { tracker.Button217Click(); };
    tracker.bind();
    // Page 2's and page 3's moves.
    pageTwo.NextP2.onClick = [this] { NextP2Click(); };
    pageTwo.PrevP2.onClick = [this] { PrevP2Click(); };
    pageTwo.CancelP2.onClick = [this] { CancelP2Click(); };
    pageThree.CancelP3.onClick = [this] { CancelP3Click(); };
    pageThree.PrevP3.onClick = [this] { PrevP3Click(); };
    // Page 3's authorisation and the dialogs it opens.
    pageThree.Button591.onClick = [this] { Button591Click(); };
    // The object behind this button was given page 3's AuthNo box and a callback to
    // returnArrangementStock when it was built, so cancelling an authorisation can reach both
    // without knowing this screen.
    pageThree.Button384.onClick = [this] { authCancel.Button384Click(); };
    authCancel.bind();
    pageThree.Button388.onClick = [this] { management.Button388Click(); };
    management.bind();
    pageThree.Button353.onClick = [this] { workshop.Button353Click(); };
    workshop.bind();
    // The prints, the list's planner and special-order coffin, and the save.
    pageThree.Button62.onClick = [this] { Button62Click(); };
    pageThree.Quote.onClick = [this] { QuoteClick(); };
    list.Button330.onClick = [this] { planner.showPlanner(); };
    planner.bind();
    list.Button389.onClick = [this] { specialCoffin.openPanel(); };
    specialCoffin.bind();
    // The device warning's "OK" clicks this button instead of calling the handler directly, so
    // both ways of saving pass through this one binding.
    pageThree.SaveFunArr.onClick = [this] { SaveFunArrClick(); };
    // The warning's "OK" runs the save again.
    deviceWarning.bind([this] { pageThree.SaveFunArr.click(); });
}

// Makes a label for a caption that no page object owns and keeps it alive in m_captions. A width
// of 0 or less means the room textRoom estimates for the text. The label is a child of the given
// parent, so it is shown and hidden along with that panel.
ui::Label& ArrangementsScreen::caption(ui::Control& parent, const QString& text, int left, int top, int width)
{
    auto label = std::make_unique<ui::Label>(parent, QString());
    label->setCaption(text);
    label->setBounds(left, top, width > 0 ? width : textRoom(text), Row);
    // The vector owns the label from here on and the local pointer is empty, which is why the
    // return goes through back(). When the vector grows it moves the pointers, not the labels, so
    // a returned reference stays valid; placePage3 depends on this when it stores their addresses.
    m_captions.push_back(std::move(label));
    return *m_captions.back();
}

// Sets what does not depend on position: texts, choice lists, read-only and length limits, picker
// modes, and the grids' columns and rows.
void ArrangementsScreen::setCaptions()
{
    list.Pastweek.setCaption(QStringLiteral("Last Week"));
    list.PastMonth.setCaption(QStringLiteral("Last Month"));
    list.AllPast.setCaption(QStringLiteral("All Past"));
    list.NextWeek.setCaption(QStringLiteral("Next Week"));
    list.NextMonth.setCaption(QStringLiteral("Next Month"));
    list.NextAll.setCaption(QStringLiteral("All Future"));
    pageOne.GroupBox1.setCaption(QStringLiteral("Coffin Size"));
    transportPage.GroupBox3.setCaption(QStringLiteral("Funeral Vehicle"));
    transportPage.GroupBox2.setCaption(QStringLiteral("Travel"));

    items(pageOne.FunGend, {"Female", "Male"});
    items(pageOne.FunCause, {"Natural", "UnNatural"});
    items(pageOne.ComboBox33, {"Main Member", "Spouse", "Child 14-21", "Child 6-13", "Child 0-5", "Still Born"});
    items(pageOne.ComboBox34, {"Funeral", "Cremation"});
    items(pageOne.ComboBox35, {"Cash", "Credit"});
    // login adds the firm's own policy funeral
    items(pageOne.FunTipe, {"Cash Funeral"});
    // The other pages get the text of this box through m_wizard.plan, so these names are also
    // values the program passes around. Changing the spelling of one changes what those pages
    // receive.
    items(pageOne.PolTipe, {"Economy", "Luxury", "Pensioner", "Old Age", "Executive", "Golden", "Express Plan"});
    items(pageThree.Arrangerel, {"Daughter", "Father", "Mother", "Nephew", "Niece", "Son"});
    items(transportPage.VehTipe, {"LDV", "Executive", "Hired", "Own Vehicle"});
    items(transportPage.ComboBox44, {"2 X 4", "Executive", "Hired"});
    items(planner.ComboBox148, {"Korvash", "Dravell", "Brimhollow", "Saltrey", "Fenrock"});
    items(specialCoffin.ComboBox168, {"Korvash", "Dravell", "Brimhollow", "Saltrey", "Fenrock"});
    // This style lets the user pick from the list but not type a text of his own.
    pageTwo.ComboBox189.setStyle(ui::ComboBox::Style::DropDownList);
    pageThree.ComboBox105.setStyle(ui::ComboBox::Style::DropDownList);
    for (const PackageDeal& p : packageDeals())
        pageOne.ComboBox259.addItem(QString::fromLatin1(p.name));
    // Page 3 was handed this box when it was built, and the box is hidden at the start. Setting
    // the text here means page 3 finds a definite value in it even if the user has never seen it.
    pageOne.ComboBox259.setText(kNoPackage);

    pageOne.MortNo.setText(QStringLiteral("< Auto Allocate >"));
    pageOne.FunValue.setReadOnly(true);
    pageThree.AuthNo.setReadOnly(true);
    // Five characters, so the largest whole number that can be typed is 99999.
    pageTwo.ProgQuan.setMaxLength(5);
    pageTwo.GraveTentAm.setText(QStringLiteral("0"));
    pageThree.Total.setCaption(QStringLiteral("Total      R 0.00"));

    // These pickers hold only a time of day. For the legs the day is in the date picker on the
    // same line, as MortOut is for T1 and dt51 for dt52 and dt54; LowerDate does the same for T4.
    // The tracker's pickers are not in this list, as placeTracker sets their mode.
    for (ui::DateTimePicker* t : {&pageTwo.TT, &pageTwo.T4, &transportPage.T1, &transportPage.T2, &transportPage.t8,
                                  &transportPage.T3, &transportPage.DateTimePicker2, &transportPage.T5,
                                  &transportPage.DateTimePicker3, &transportPage.dt52, &transportPage.dt54})
        t->setMode(ui::DateTimePicker::Mode::Time);

    // The column count has to match the ten widths below, because the loop numbers the columns by
    // counting the widths.
    list.FunGrid.setColCount(10);
    list.FunGrid.setRowCount(9);
    list.FunGrid.setFixedCols(0);
    // Wide enough for a name, a date and time, the dates and the operator, across the screen.
    int col = 0;
    // The widths add up to 760, and placeList makes the grid 787 - 16 = 771 wide, which leaves 11
    // pixels for borders and lines. A wider column has to take its room from another.
    for (int width : {110, 66, 72, 140, 78, 78, 78, 30, 52, 56})
        list.FunGrid.setColWidth(col++, width);
    planner.sg101.setColCount(12);
    planner.sg101.setRowCount(2);
    planner.sg101.setFixedCols(0);
    planner.sg101.setDefaultRowHeight(18);
    // Four columns for the four widths below. They add up to 372, inside the 379 pixels placePage3
    // gives this grid.
    pageThree.FunRecGrid.setColCount(4);
    pageThree.FunRecGrid.setRowCount(7);
    pageThree.FunRecGrid.setFixedCols(0);
    // Across the comments it lies over: a date, a number, an amount, an operator's name.
    col = 0;
    for (int width : {88, 88, 96, 100})
        pageThree.FunRecGrid.setColWidth(col++, width);
}

// Lays out the bottom layer of the screen: the period choices on top, the grid in the middle and
// the buttons below.
void ArrangementsScreen::placeList()
{
    // Six buttons of 100 pixels at a step of 104: the last starts at 8 + 5 * 104 = 528 and ends at
    // 628.
    int left = 8;
    for (ui::RadioButton* r :
         {&list.Pastweek, &list.PastMonth, &list.AllPast, &list.NextWeek, &list.NextMonth, &list.NextAll}) {
        r->setBounds(left, 8, 100, Row);
        left += 104;
    }
    // Starts at 36 and is 460 - 46 = 414 high, so it ends at 450, 10 pixels above the buttons.
    place(list.FunGrid, 8, 36, ScreenWidth - 16, ButtonTop - 46);
    button(list.NewFunButton, "New Funeral", 8, 100);
    button(list.Button330, "Arrangements", 112, 100);
    button(list.Button389, "Special Coffin", 216, 100);
    // 98 is the standard button width of 90 plus a margin of 8. The pages put their right-hand
    // button at the same place, and Cancel, where it stands beside it, at ScreenWidth - 194, which
    // leaves a gap of 6.
    button(list.CloseArr, "Close", ScreenWidth - 98);
}

// Lays out three columns of fields, the coffin size group below the first of them, and then the
// notices. The controls that the constructor hides get their bounds here as well, so showing one
// later needs no layout.
void ArrangementsScreen::placePage1()
{
    place(pageOne.FunArr, 0, 0, ScreenWidth, ScreenHeight);
    // Three columns of caption and box pairs: the deceased, the death and the
    // person reporting, the policy.
    struct Field
    {
        ui::Control* box;
        const char* text;
        // When it is null, column() makes an anonymous caption that nobody can reach afterwards. A
        // caption that the code has to recolour or hide must be given here.
        ui::Label* label = nullptr; // a caption the page recolours
    };
    const auto column = [this](int left, int captionWidth, int boxWidth, std::initializer_list<Field> fields) {
        int top = 8;
        for (const Field& f : fields) {
            if (f.label) {
                f.label->setCaption(QString::fromUtf8(f.text));
                place(*f.label, left, top, captionWidth);
            } else {
                caption(pageOne.FunArr, QString::fromUtf8(f.text), left, top, captionWidth);
            }
            place(*f.box, left + captionWidth + 4, top, boxWidth);
            top += Pitch + 2;
        }
    };
    // Nine lines: the last one starts at 8 + 8 * 26 = 216 and ends at 237. The group box below
    // starts at 246, so a tenth line would run into it.
    column(8, 104, 140,
           {{&pageOne.FunLidno, "Member No."},
            {&pageOne.Edit338, "Body Tag"},
            {&pageOne.FunId, "Deceased ID Nr."},
            {&pageOne.FunName, "Deceased"},
            {&pageOne.FunGend, "Gender"},
            {&pageOne.FunBranch, "Branch", &pageOne.FunBranchCaption},
            {&pageOne.FunRec, "Date Received"},
            {&pageOne.FunCause, "Cause Of Death"},
            {&pageOne.DeathDate, "Date Of Death"}});
    column(262, 112, 130,
           {{&pageOne.DeathAdres, "Address : Street"},
            {&pageOne.Edit334, "Area :"},
            {&pageOne.Edit335, "Town :"},
            {&pageOne.ReportName, "Person Reporting", &pageOne.ReportNameCaption},
            {&pageOne.ReportId, "Id Nr."},
            {&pageOne.ReportRel, "Relation"},
            {&pageOne.ReportPhone, "Contact Nr.", &pageOne.ReportPhoneCaption},
            {&pageOne.ComboBox33, "Dependant :"},
            {&pageOne.ComboBox34, "Funeral / Cremate"}});
    column(512, 122, 145,
           {{&pageOne.FunTipe, "Funeral Type"},
            {&pageOne.PolTipe, "Policy Type"},
            {&pageOne.FunValue, "Value"},
            {&pageOne.ComboBox259, "Package", &pageOne.Label2617},
            {&pageOne.Edit755, "Referred by member", &pageOne.Label2618}});
    // The sixth line of the third column, at 8 + 5 * 26 = 138, directly under the five fields
    // placed above. It has no caption and is hidden at the start.
    place(pageOne.ComboBox35, 638, 8 + 5 * (Pitch + 2), 145);

    place(pageOne.GroupBox1, 8, 246, 390, 76);
    int i = 0;
    for (auto [box, text] : std::initializer_list<std::pair<ui::CheckBox*, const char*>>{
             {&pageOne.CheckBox1, "OverSize"},
             {&pageOne.CheckBox2, "Adult"},
             {&pageOne.CheckBox3, "14-21 Years"},
             {&pageOne.CheckBox4, "6-13 Years"},
             {&pageOne.CheckBox5, "0-5 Years"},
             {&pageOne.CheckBox39, "StillBorn"}}) {
        box->setCaption(QString::fromUtf8(text));
        place(*box, 10 + (i % 3) * 126, 22 + (i / 3) * Pitch, 120);
        ++i;
    }
    checkBox(pageOne.CheckBox47, "This is only a quote", 410, 250);
    place(pageOne.MortNo, 410, 280, 120);
    place(pageOne.Edit169, 540, 280, 100);
    place(pageOne.rrdt, 650, 280, 110);
    redLabel(pageOne.Label2003, "Duplicate. Allready done !!!", 8, 334, 300);
    pageOne.Label2003.setBold(true);
    // Only the bounds are given here; the line runs the full width of the page, with room for a
    // long message.
    place(pageOne.Label2066, 8, 360, ScreenWidth - 16);
    button(pageOne.CancelP1, "Cancel", ScreenWidth - 194);
    button(pageOne.NextP1, "Next >>", ScreenWidth - 98);
}

// Lays out the vehicle and travel groups on top, the legs of the transport as a table, the home
// vehicle below that, and last the tracker panel that covers them when it is opened.
void ArrangementsScreen::placeTransport()
{
    place(transportPage.Panel19, 0, 0, ScreenWidth, ScreenHeight);

    place(transportPage.GroupBox3, 8, 8, 380, 80);
    caption(transportPage.GroupBox3, QStringLiteral("Type"), 8, 22, 40);
    place(transportPage.VehTipe, 52, 22, 120);
    caption(transportPage.GroupBox3, QStringLiteral("Reg Nr"), 190, 22, 50);
    place(transportPage.VehReg, 244, 22, 128);
    caption(transportPage.GroupBox3, QStringLiteral("R"), 8, 50, 40);
    place(transportPage.VehCost, 52, 50, 80);
    redLabel(transportPage.Label1500, "This vehicle has allready been booked !", 140, 50, 236);

    // Incoming and outgoing kilometres: from, to, the distance, the charge, the vehicle.
    place(transportPage.GroupBox2, 396, 8, 383, 80);
    // One line of the travel group, called once for each direction. The controls follow each other
    // up to 322 + 54 = 376, which fits the group's width of 383.
    const auto travel = [this](int top, const char* text, ui::Edit& from, ui::Edit& to, ui::Label& distance,
                               ui::Edit& charge, ui::ComboBox& vehicle) {
        caption(transportPage.GroupBox2, QString::fromUtf8(text), 6, top, 80);
        place(from, 88, top, 44);
        caption(transportPage.GroupBox2, QStringLiteral("To"), 134, top, 16);
        place(to, 152, top, 44);
        distance.setCaption(QStringLiteral("Total : "));
        place(distance, 200, top, 62);
        place(charge, 264, top, 54);
        place(vehicle, 322, top, 54);
    };
    travel(22, "Incoming Km.", transportPage.KmIn1, transportPage.KmIn2, transportPage.Label207, transportPage.KmInTot,
           transportPage.TravelInVeh);
    travel(50, "Outgoing Km.", transportPage.KmOut1, transportPage.KmOut2, transportPage.Label210,
           transportPage.KmOutTot, transportPage.TravelOutVeh);

    // The legs, one line each: date, start, end, estimate, two odometer readings, the place.
    constexpr int Date = 122, Start = 222, End = 292, Estimate = 362, Odo1 = 426, Odo2 = 496, Place = 566;
    // The columns above follow from these widths: each start is the previous start plus its width
    // plus 4, for example 122 + 96 + 4 = 222 for the start time. Widening one column means moving
    // the ones to its right.
    constexpr int DateWidth = 96, TimeWidth = 66, EstimateWidth = 60, OdoWidth = 66;
    caption(transportPage.Panel19, QStringLiteral("Date"), Date, 98, DateWidth);
    caption(transportPage.Panel19, QStringLiteral("Start Time"), Start, 98, TimeWidth);
    caption(transportPage.Panel19, QStringLiteral("End Time"), End, 98, TimeWidth);
    caption(transportPage.Panel19, QStringLiteral("Estimate"), Estimate, 98, EstimateWidth);
    caption(transportPage.Panel19, QStringLiteral("OdoMeter 1"), Odo1, 98, OdoWidth);
    caption(transportPage.Panel19, QStringLiteral("OdoMeter 2"), Odo2, 98, OdoWidth);
    caption(transportPage.Panel19, QStringLiteral("Select Places For Transport"), Place, 98, ScreenWidth - 8 - Place);
    // The end time and the place box may be null, for a leg that has none. The other pointers are
    // used without a check and have to be set.
    struct Leg
    {
        const char* text;
        ui::DateTimePicker* date;
        ui::DateTimePicker* start;
        ui::DateTimePicker* end;
        ui::Edit *estimate, *odo1, *odo2;
        ui::ComboBox* placeBox;
    };
    int top = 122;
    // Five legs, 26 pixels apart from 122 on, so the last one starts at 226 and ends at 247. The
    // home vehicle's line is fixed at 256 and has to move if a leg is added.
    for (const Leg& leg : std::initializer_list<Leg>{
             {"Take To Mortuary", &transportPage.MortOut, &transportPage.T1, nullptr, &transportPage.Edit191,
              &transportPage.Edit182, &transportPage.Edit183, nullptr},
             {"Mortuary To Home", &transportPage.MortToHome, &transportPage.T2, &transportPage.t8,
              &transportPage.Edit190, &transportPage.Edit181, &transportPage.Edit184, &transportPage.ComboBox108},
             {"Home To Church", &transportPage.HomeToChurch, &transportPage.T3, &transportPage.DateTimePicker2,
              &transportPage.Edit189, &transportPage.Edit179, &transportPage.Edit185, &transportPage.ComboBox109},
             {"Church To Grave", &transportPage.ChurchToGrave, &transportPage.T5, &transportPage.DateTimePicker3,
              &transportPage.Edit188, &transportPage.Edit180, &transportPage.Edit186, &transportPage.ComboBox110},
             {"Branch Transfer", &transportPage.dt51, &transportPage.dt52, &transportPage.dt54, &transportPage.Edit415,
              &transportPage.Edit413, &transportPage.Edit414, nullptr}}) {
        // This leg has a label of its own on the page, Label224, so the page can still reach its
        // caption. The leg is recognised by the address of its date picker and not by its text.
        if (leg.date == &transportPage.HomeToChurch) {
            transportPage.Label224.setCaption(QString::fromUtf8(leg.text));
            place(transportPage.Label224, 8, top, 110);
        } else {
            caption(transportPage.Panel19, QString::fromUtf8(leg.text), 8, top, 110);
        }
        place(*leg.date, Date, top, DateWidth);
        place(*leg.start, Start, top, TimeWidth);
        if (leg.end)
            place(*leg.end, End, top, TimeWidth);
        place(*leg.estimate, Estimate, top, EstimateWidth);
        place(*leg.odo1, Odo1, top, OdoWidth);
        place(*leg.odo2, Odo2, top, OdoWidth);
        // Only the branch transfer's readings are typed here; the others come with the arrangement.
        leg.odo1->setReadOnly(leg.date != &transportPage.dt51);
        leg.odo2->setReadOnly(leg.date != &transportPage.dt51);
        if (leg.placeBox)
            place(*leg.placeBox, Place, top, ScreenWidth - 8 - Place);
        top += Pitch + 2;
    }
    // The vehicle that brings the deceased home, the transport amount, the sub-trip box.
    caption(transportPage.Panel19, QStringLiteral("Home Vehicle"), 8, 256, 110);
    caption(transportPage.Panel19, QStringLiteral("Type"), Date, 256, 34);
    place(transportPage.ComboBox44, Date + 38, 256, 90);
    caption(transportPage.Panel19, QStringLiteral("Reg Nr"), 256, 256, 46);
    place(transportPage.ComboBox45, 306, 256, 110);
    caption(transportPage.Panel19, QStringLiteral("Amount :  R"), 430, 256, 80);
    place(transportPage.Edit194, 514, 256, 90);
    checkBox(transportPage.CheckBox280, "This is a SubTrip", 620, 256);
    // Starts without a text; only its colour, weight and place are settled here.
    redLabel(transportPage.Label1664, "", 8, 286, 370);
    transportPage.Label1664.setBold(true);
    // Below the tracker panel, which the home South coordinate is typed on.
    place(transportPage.Label1531, 396, 410, 200);

    // Has to come after the captions made above, because placeTracker ends by raising its panel. A
    // caption created on Panel19 after this call would lie on top of the open tracker panel.
    placeTracker();

    button(transportPage.PrevPag, "<< Previous", 8);
    button(transportPage.Button382, "Transfers", 104);
    button(transportPage.Button217, "Netstar Km", 200);
    button(transportPage.Button81, "Cancel", ScreenWidth - 194);
    button(transportPage.nextpag2, "Next >>", ScreenWidth - 98);
}

// Lays out the tracker panel: a table with one line per tracker leg, then the coordinates of three
// places, with Save and Cancel at the bottom right.
void ArrangementsScreen::placeTracker()
{
    // Over the transport page, leaving its buttons and the South warning below it.
    place(tracker.Panel101, 4, 4, ScreenWidth - 8, 400);
    ui::Label& title = caption(tracker.Panel101, QStringLiteral("Netstar Km"), 8, 6, 200);
    title.setBold(true);
    // Here too a column starts 4 pixels after the end of the one before, as 146 + 72 + 4 = 222;
    // only the "Filled" boxes stand a little further off.
    constexpr int Odo1 = 146, Odo2 = 222, Date = 298, Left = 402, Arrived = 480, Filled = 560;
    constexpr int OdoWidth = 72, DateWidth = 100, TimeWidth = 74;
    caption(tracker.Panel101, QStringLiteral("OdoMeter 1"), Odo1, 30, OdoWidth);
    caption(tracker.Panel101, QStringLiteral("OdoMeter 2"), Odo2, 30, OdoWidth);
    caption(tracker.Panel101, QStringLiteral("Date"), Date, 30, DateWidth);
    caption(tracker.Panel101, QStringLiteral("Time left"), Left, 30, TimeWidth);
    caption(tracker.Panel101, QStringLiteral("Time Arrived"), Arrived, 30, TimeWidth + 4);
    int top = 54;
    // The captions come from this table and the controls from trackerLines(), joined by index
    // alone. Both have to keep the same order, and the table needs at least as many rows as there
    // are lines, since the loop runs over the lines and does not check rows.
    const std::span<const TrackerRow> rows = trackerRows();
    const std::vector<TrackerPanel::TrackerLine> lines = tracker.trackerLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const TrackerPanel::TrackerLine& line = lines[i];
        caption(tracker.Panel101, QString::fromLatin1(rows[i].caption), 8, top, Odo1 - 12);
        place(*line.odometer1, Odo1, top, OdoWidth);
        place(*line.odometer2, Odo2, top, OdoWidth);
        // A leg that takes an earlier leg's date leaves the column empty.
        if (line.ownDate)
            place(*line.date, Date, top, DateWidth);
        for (ui::DateTimePicker* t : {line.left, line.arrived})
            t->setMode(ui::DateTimePicker::Mode::Time);
        place(*line.left, Left, top, TimeWidth);
        place(*line.arrived, Arrived, top, TimeWidth);
        checkBox(*line.filled, "Filled", Filled, top);
        top += Pitch;
    }
    // With n lines above, the last coordinate line ends at 131 + 24 * n. Eleven lines end at 395
    // in a panel 400 high, so that is the most this layout can hold.
    top += 8;
    for (auto [text, east, south] : std::initializer_list<std::tuple<const char*, ui::Edit*, ui::Edit*>>{
             {"Home GPS Coordinates :", &tracker.Edit336, &tracker.Edit337},
             {"Church GPS Coordinates", &tracker.Edit585, &tracker.Edit592},
             {"Grave GPS Cooredinates", &tracker.Edit593, &tracker.Edit594}}) {
        caption(tracker.Panel101, QString::fromLatin1(text), 8, top, 150);
        caption(tracker.Panel101, QStringLiteral("East"), 162, top, 34);
        place(*east, 200, top, 110);
        caption(tracker.Panel101, QStringLiteral("South"), 322, top, 40);
        place(*south, 366, top, 110);
        top += Pitch;
    }
    // After the loop top is three lines past the first coordinate line, so taking off three
    // pitches returns to the "Home" line. The label stands to the right of its South box, which
    // ends at 476.
    place(tracker.Label1530, 486, top - 3 * Pitch, 200);
    tracker.Button218.setCaption(QStringLiteral("Save"));
    // Measured from the panel's right and bottom edges, so the panel has to have its size already.
    // It is 779 wide, which puts Save at 603 to 683 and Cancel at 691 to 771.
    tracker.Button218.setBounds(tracker.Panel101.width() - 176, tracker.Panel101.height() - ButtonHeight - 8, 80,
                                ButtonHeight);
    tracker.Button219.setCaption(QStringLiteral("Cancel"));
    tracker.Button219.setBounds(tracker.Panel101.width() - 88, tracker.Panel101.height() - ButtonHeight - 8, 80,
                                ButtonHeight);
    // Above the page's captions, which are made after the page's controls.
    tracker.Panel101.bringToFront();
}

// Lays out the fee boxes in one column, with the urn as a last line that has both a choice and an
// amount.
void ArrangementsScreen::placeCremation()
{
    place(cremationPage.Panel23, 0, 0, ScreenWidth, ScreenHeight);
    cremationPage.Panel23.setCaption(QStringLiteral("Cremation"));
    int top = 8;
    for (auto [box, text] : std::initializer_list<std::pair<ui::Edit*, const char*>>{
             {&cremationPage.Edit197, "1st Doctor Fees :"},
             {&cremationPage.Edit198, "2nd Doctor Fees :"},
             {&cremationPage.Edit199, "3rd Doctor Fees :"},
             {&cremationPage.Edit200, "Cremation Fees :"},
             {&cremationPage.Edit201, "Chapel :"},
             {&cremationPage.Edit202, "Pianist :"},
             {&cremationPage.Edit203, "Attendance :"}}) {
        caption(cremationPage.Panel23, QString::fromUtf8(text), 8, top, 130);
        place(*box, 142, top, 100);
        top += Pitch + 2;
    }
    // top has moved on past the seven fees to 8 + 7 * 26 = 190, so the urn line follows them by
    // itself if a fee is added to the list.
    caption(cremationPage.Panel23, QStringLiteral("Urn :"), 8, top, 130);
    place(cremationPage.ComboBox174, 142, top, 220);
    place(cremationPage.Edit204, 366, top, 100);
    button(cremationPage.Funback21, "<< Previous", 8);
    button(cremationPage.Button82, "Cancel", ScreenWidth - 194);
    button(cremationPage.FunNext23, "Next >>", ScreenWidth - 98);
}

// Lays out the funeral items in two columns of 13 lines, with the commissions and the hidden
// helper amounts below them.
void ArrangementsScreen::placePage2()
{
    place(pageTwo.FunArrP2, 0, 0, ScreenWidth, ScreenHeight);
    place(pageTwo.ComboBox189, 8, 8, 300);
    redLabel(pageTwo.Label2067, "Coffin not in stock !", 400, 8, 160);
    redLabel(pageTwo.Label2612, "No stock", 570, 8, 90);

    // Two columns of item lines: caption, what the item is, its amount.
    constexpr int CaptionWidth = 100, DescWidth = 196, AmountWidth = 76;
    // The amount column's heading, over the coffin amount.
    caption(pageTwo.FunArrP2, QStringLiteral("Amount R"), 8 + CaptionWidth + 4 + DescWidth + 4, 14, AmountWidth);
    struct Line
    {
        const char* text;
        std::initializer_list<std::pair<ui::Control*, int>> desc; // controls and widths; width 0: a caption
        const char* inner = nullptr;                             // caption before the first control
        ui::Edit* amount = nullptr;
    };
    // Lines are 24 pixels apart from 36 on. The controls run from left to right, while the amount
    // has a fixed place so that the amounts stand in one column: at 8 + 100 + 4 + 196 + 4 = 312 on
    // the left side and at 700 on the right.
    const auto column = [&](int left, std::initializer_list<Line> lines) {
        int top = 36;
        for (const Line& l : lines) {
            // An empty text marks a line that continues the one above, such as the quantity of the
            // programs. It gets no caption, but its controls start at the same place.
            if (*l.text)
                caption(pageTwo.FunArrP2, QString::fromUtf8(l.text), left, top, CaptionWidth);
            int x = left + CaptionWidth + 4;
            // The inner caption takes its room from the description's 196 pixels. "Type" measures
            // 31, so the programs' box starts at 112 + 31 + 4 = 147 and with its width of 156 ends
            // at 303, before the amount at 312.
            if (l.inner) {
                const int w = textRoom(QString::fromUtf8(l.inner));
                caption(pageTwo.FunArrP2, QString::fromUtf8(l.inner), x, top, w);
                x += w + 4;
            }
            for (auto [c, w] : l.desc) {
                place(*c, x, top, w);
                x += w + 4;
            }
            if (l.amount)
                place(*l.amount, left + CaptionWidth + 4 + DescWidth + 4, top, AmountWidth);
            top += Pitch;
        }
    };
    // Two controls on one line share the description's width: the tent's 100 and 92 with a gap of
    // 4 make 196. Other pairs need the same sum or less to stay clear of the amount.
    column(8, {
                  {"Coffin", {{&pageTwo.Coffin, DescWidth}}, nullptr, &pageTwo.CoffinAm},
                  {"Name On Coffin", {{&pageTwo.NameCof, DescWidth}}, nullptr, &pageTwo.NameCofAm},
                  {"Tent / Chairs", {{&pageTwo.Tent, 100}, {&pageTwo.TT, 92}}, nullptr, &pageTwo.TentAm},
                  {"Location :", {{&pageTwo.Edit195, 60}}, nullptr},
                  {"Public Address", {{&pageTwo.PublicAdd, 100}}, nullptr, &pageTwo.PublicAddAm},
                  {"Mobile Toilet", {{&pageTwo.Toilet, 100}}, nullptr, &pageTwo.ToiletAm},
                  {"Mortuary", {{&pageTwo.MortDesc, DescWidth}}, nullptr, &pageTwo.MortAm},
                  {"Lowering Device", {{&pageTwo.LowerDev, DescWidth}}, nullptr, &pageTwo.LowerAm},
                  {"Lowering date", {{&pageTwo.LowerDate, 100}, {&pageTwo.T4, 92}}, nullptr},
                  {"Grave Tent", {{&pageTwo.GraveTent, DescWidth}}, nullptr, &pageTwo.GraveTentAm},
                  {"Programs", {{&pageTwo.ProgTipe, 156}}, "Type", &pageTwo.ProgAm},
                  {"", {{&pageTwo.ProgQuan, 60}}, "Quantity"},
                  {"Flowers", {{&pageTwo.Flower, DescWidth}}, nullptr, &pageTwo.FlowerAm},
              });
    // The tent reference shares the location's line.
    caption(pageTwo.FunArrP2, QStringLiteral("Tent Ref :"), 8 + CaptionWidth + 4 + 64, 36 + 3 * Pitch, 64);
    // The location line is the fourth, at 36 + 3 * 24 = 108, and that index is written out here. A
    // line inserted above "Location :" means changing the 3 for this box and its caption.
    place(pageTwo.Edit244, 8 + CaptionWidth + 4 + 132, 36 + 3 * Pitch, 64);
    column(396, {
                    {"TombStone", {{&pageTwo.Stone, DescWidth}}, nullptr, &pageTwo.StoneAm},
                    {"Shroud", {{&pageTwo.Shroud, DescWidth}}, nullptr, &pageTwo.ShroudAm},
                    {"Wooden Cross", {{&pageTwo.Cross, DescWidth}}, nullptr, &pageTwo.CrossAm},
                    {"Body Bag", {{&pageTwo.BodyBag, DescWidth}}, nullptr, &pageTwo.BodyBagAm},
                    {"Blanket", {{&pageTwo.Blanket, DescWidth}}, nullptr, &pageTwo.BlanketAm},
                    {"Administration", {{&pageTwo.Admin, DescWidth}}, nullptr, &pageTwo.AdminAm},
                    {"Handling Fee", {{&pageTwo.Hand, DescWidth}}, nullptr, &pageTwo.HandAm},
                    {"Service Fee", {{&pageTwo.Serv, DescWidth}}, nullptr, &pageTwo.ServAm},
                    {"After Hours", {{&pageTwo.AhIn, 130}}, "Incoming", &pageTwo.AhInAm},
                    {"", {{&pageTwo.AhOut, 130}}, "Outgoing", &pageTwo.AhOutAm},
                    {"Body Preparation", {{&pageTwo.BodPrep, DescWidth}}, nullptr, &pageTwo.BodPrepAm},
                    {"Grocery Money", {{&pageTwo.GrocMon, DescWidth}}, nullptr, &pageTwo.GrocMonAm},
                    {"Coffin Stand", {{&pageTwo.CofStand, DescWidth}}, nullptr, &pageTwo.CofStandAm},
                });

    // Commissions, under the items.
    const auto commission = [&](int top, ui::CheckBox& pay, const char* payText, ui::CheckBox& percent,
                                ui::CheckBox& fixed, ui::Edit& amount, ui::Label& note) {
        // The left edges are fixed while the boxes are as wide as their texts. "Pay Commission"
        // and "2nd Commission" both come to 129 pixels and end at 137, before the next box at 150.
        // A longer text has to be checked against these edges.
        checkBox(pay, payText, 8, top);
        checkBox(percent, "Coffin %", 150, top);
        checkBox(fixed, "Fixed Amount", 250, top);
        place(amount, 370, top, 76);
        place(note, 456, top, 200);
    };
    // Comes to 36 + 13 * 24 + 6 = 354. The 13 is the number of lines in each column above and has
    // to follow if a line is added.
    const int below = 36 + 13 * Pitch + 6;
    // Mind the numbers: for the first commission CheckBox38 is the percentage and CheckBox37 the
    // fixed amount, while for the second the percentage has the lower number, CheckBox353.
    commission(below, pageTwo.CheckBox36, "Pay Commission", pageTwo.CheckBox38, pageTwo.CheckBox37, pageTwo.Edit168,
               pageTwo.Label889);
    commission(below + Pitch, pageTwo.CheckBox352, "2nd Commission", pageTwo.CheckBox353, pageTwo.CheckBox354,
               pageTwo.Edit353, pageTwo.Label890);
    // These three amounts are hidden at the start but still hold values. Page 3 was given
    // OldCoffinam as its coffin base, so the box is more than a leftover of the layout.
    place(pageTwo.OldCoffinam, 8, below + 2 * Pitch, 76);
    place(pageTwo.oldcoffinam2, 88, below + 2 * Pitch, 76);
    place(pageTwo.oldmortcost, 168, below + 2 * Pitch, 76);

    button(pageTwo.PrevP2, "<< Previous", 8);
    button(pageTwo.CancelP2, "Cancel", ScreenWidth - 194);
    button(pageTwo.NextP2, "Next >>", ScreenWidth - 98);
}

// Lays out the last page: upgrades and options on the left, the invoice, staff and comments on the
// right, two rows of buttons, and the device warning that lies over it all. Along the way it
// collects the upgrade controls in m_upgradeBlock.
void ArrangementsScreen::placePage3()
{
    place(pageThree.FunArrP3, 0, 0, ScreenWidth, ScreenHeight);

    // Left: the member's upgrades, what the family gives up, package options,
    // the coffin unit, the sleep-out and the notes.
    constexpr int ListLeft = 104, ListWidth = 170, AmountLeft = 278, AmountWidth = 80;
    pageThree.Label1653.setCaption(QStringLiteral("Member Upgrade"));
    pageThree.Label1653.setBold(true);
    place(pageThree.Label1653, 8, 8, 140);
    // The assignment starts the block afresh and the calls below add to it. It holds plain
    // pointers and owns nothing: the controls belong to pageThree and the captions to m_captions.
    // A control added to this section belongs in the block too if it is to be treated together
    // with the others.
    m_upgradeBlock = {&pageThree.Label1653,
                      &caption(pageThree.FunArrP3, QStringLiteral("Amount"), AmountLeft, 8, AmountWidth)};
    // Places one upgrade line and enters its caption, list and amount in the block, so that these
    // three cannot be forgotten there.
    const auto upgrade = [&](int top, const char* text, ui::ComboBox& list, ui::Edit& amount) {
        m_upgradeBlock.push_back(&caption(pageThree.FunArrP3, QString::fromUtf8(text), 8, top, ListLeft - 12));
        place(list, ListLeft, top, ListWidth);
        place(amount, AmountLeft, top, AmountWidth);
        m_upgradeBlock.insert(m_upgradeBlock.end(), {&list, &amount});
    };
    upgrade(32, "Coffin", pageThree.ComboBox105, pageThree.Edit406);
    upgrade(56, "Flowers", pageThree.ComboBox106, pageThree.Edit407);
    // This call gives the list the full 170 pixels. It is narrowed to 96 afterwards to make room
    // for the kilometres, so that second placing has to stay below this call.
    upgrade(80, "Family Vehicle", pageThree.ComboBox107, pageThree.Edit409);
    upgrade(104, "Shroud :", pageThree.ComboBox112, pageThree.Edit410);
    // The family vehicle's kilometres share its line.
    place(pageThree.ComboBox107, ListLeft, 80, 96);
    m_upgradeBlock.push_back(&caption(pageThree.FunArrP3, QStringLiteral("Km :"), ListLeft + 100, 80, 32));
    // Starts at 238 and is 170 - 134 = 36 wide, so it ends at 274, exactly where the lists on the
    // other lines end, and stays clear of the amounts at 278.
    place(pageThree.Edit408, ListLeft + 134, 80, ListWidth - 134);
    m_upgradeBlock.push_back(&pageThree.Edit408);
    m_upgradeBlock.push_back(
        &caption(pageThree.FunArrP3, QStringLiteral("Member Upgrade total :"), 8, 128, AmountLeft - 12));
    place(pageThree.Label1927, AmountLeft, 128, AmountWidth);
    m_upgradeBlock.push_back(&caption(pageThree.FunArrP3, QStringLiteral("Vat"), 8, 152, AmountLeft - 12));
    place(pageThree.Label1929, AmountLeft, 152, AmountWidth);
    checkBox(pageThree.CheckBox625, "Member do not want tombstone, please use here", 8, 176);
    checkBox(pageThree.CheckBox441, "Member do not want tent, please use funds here", 8, 200);
    checkBox(pageThree.CheckBox449, "Member do not want groceries, please use here ", 8, 224);
    m_upgradeBlock.push_back(&caption(pageThree.FunArrP3, QStringLiteral("Balance"), 8, 248, AmountLeft - 12));
    place(pageThree.FunBal, AmountLeft, 248, AmountWidth);
    // Adds controls that were placed directly and not through upgrade(), which would otherwise be
    // absent from the block.
    m_upgradeBlock.insert(m_upgradeBlock.end(), {&pageThree.Label1927, &pageThree.Label1929, &pageThree.CheckBox441,
                                                 &pageThree.CheckBox449, &pageThree.FunBal});

    checkBox(pageThree.CheckBox541, "Add lowering to this package", 8, 274);
    checkBox(pageThree.CheckBox542, "Upgrade package to executive vehicle", 8, 298);
    pageThree.Label2493.setCaption(QStringLiteral("Coffin Stock Nr"));
    place(pageThree.Label2493, 8, 322, 100);
    place(pageThree.ComboBox236, 112, 322, 130);
    place(pageThree.Label2908, 248, 322, 110);
    checkBox(pageThree.CheckBox371, "Sleep Out", 8, 346);
    place(pageThree.Edit411, 112, 346, 80);
    checkBox(pageThree.CheckBox61, "Additional Notes", 8, 370);
    // Height 460 - 400 = 60, so the notes end at 454, just above the buttons. The box is hidden at
    // the start.
    place(pageThree.RichEdit5, 8, 394, 380, ButtonTop - 400);

    // Right: the invoice, the authorisation, the arranger, the staff and the comments.
    caption(pageThree.FunArrP3, QStringLiteral("Sub       :"), 400, 8, 80);
    place(pageThree.Label883, 484, 8, 100);
    // The percentage here is plain text and nothing in this function calculates with it. The
    // amount beside it is filled in separately, so a different rate needs this caption changed as
    // well.
    caption(pageThree.FunArrP3, QStringLiteral("Vat 14 % :"), 400, 32, 80);
    place(pageThree.Label886, 484, 32, 100);
    place(pageThree.Total, 400, 56, 184);
    caption(pageThree.FunArrP3, QStringLiteral("Invoice Nr."), 592, 8, 106);
    place(pageThree.InvNo, 702, 8, 77);
    caption(pageThree.FunArrP3, QStringLiteral("Auth No"), 592, 32, 106);
    place(pageThree.AuthNo, 702, 32, 77);
    caption(pageThree.FunArrP3, QStringLiteral("Financial Auth No"), 592, 56, 106);
    place(pageThree.Edit206, 702, 56, 77);
    int top = 84;
    for (auto [box, text] :
         std::initializer_list<std::pair<ui::Control*, const char*>>{{&pageThree.Arrange, "Arrangements Made By"},
                                                                     {&pageThree.Arrangerel, "Relation"},
                                                                     {&pageThree.ComboBox151, "Driver"},
                                                                     {&pageThree.ComboBox152, "Assistant"}}) {
        caption(pageThree.FunArrP3, QString::fromUtf8(text), 400, top, 140);
        place(*box, 544, top, 235);
        top += Pitch;
    }
    caption(pageThree.FunArrP3, QStringLiteral("Comments"), 400, top, 140);
    // After the four lines above top is 84 + 4 * 24 = 180. The comments start one line lower at
    // 204 and are 186 high, so they end at 390 whatever number of lines stands above.
    place(pageThree.FunCom, 400, top + Pitch, 379, 390 - top - Pitch);
    place(pageThree.Label1650, 400, 396, 80);
    // Takes the same corner as the comments and covers them down to 374 when it is shown, which is
    // why it is hidden at the start.
    place(pageThree.FunRecGrid, 400, top + Pitch, 379, 170);

    // Buttons: authorisation and the side panels above, leaving the page below.
    const int upper = ButtonTop - ButtonHeight - 6;
    // The upper row lies at 460 - 25 - 6 = 429, so it ends 6 pixels above the bottom row. The
    // buttons in it follow each other with gaps of 4, from 400 to 692 + 87 = 779.
    const auto upperButton = [&](ui::Button& b, const char* text, int left, int width) {
        b.setCaption(QString::fromUtf8(text));
        b.setBounds(left, upper, width, ButtonHeight);
    };
    upperButton(pageThree.Button591, "Authorize", 400, 76);
    upperButton(pageThree.FunauthAft, "2", 480, 28);
    upperButton(pageThree.Button384, "Auth Cancel", 512, 84);
    upperButton(pageThree.Button388, "Management", 600, 88);
    upperButton(pageThree.Button353, "Workshop", 692, 87);
    button(pageThree.PrevP3, "<< Previous", 8);
    button(pageThree.CancelP3, "Cancel", 102, 80);
    button(pageThree.ViewRec, "View Receipts", 186, 100);
    button(pageThree.IssueFunRec, "Issue Receipt", 290, 100);
    button(pageThree.Button62, "Print", 400, 76);
    button(pageThree.Quote, "Print Quote", 480, 90);
    button(pageThree.SaveFunArr, "Save >>", ScreenWidth - 98);

    // The lowering-device warning, over the page.
    place(deviceWarning.DevProb, 193, 150, 400, 160);
    // Four lines, 22 pixels apart, from 10 to 97, measured from the warning's own corner. The
    // buttons below start at 122.
    int line = 10;
    for (auto [label, text] : std::initializer_list<std::pair<ui::Label*, const char*>>{
             {&deviceWarning.DevProbLine1, "Selected lowering device not found or"},
             {&deviceWarning.DevProbLine2, "device needs service."},
             {&deviceWarning.DevProbLine3, "Click 'OK' to use this device anyway,"},
             {&deviceWarning.DevProbLine4, "or click 'Cancel' to go back and select another device"}}) {
        redLabel(*label, text, 10, line, 380);
        line += 22;
    }
    deviceWarning.LowDevOk.setCaption(QStringLiteral("OK"));
    // The two buttons span 110 to 190 and 210 to 290, evenly to both sides of the middle of the
    // 400 pixel panel.
    deviceWarning.LowDevOk.setBounds(110, 122, 80, ButtonHeight);
    deviceWarning.LowDevCan.setCaption(QStringLiteral("Cancel"));
    deviceWarning.LowDevCan.setBounds(210, 122, 80, ButtonHeight);
}

// Lays out the dialog panels one after the other. For each one the panel itself is placed first,
// because its title, and in some cases its buttons or grid, are measured from the panel's size.
void ArrangementsScreen::placeSidePanels()
{
    // Reads the panel's width at once, so calling it before the panel has its bounds would give
    // the title a wrong width.
    const auto title = [this](ui::Panel& panel, const char* text) {
        ui::Label& l = caption(panel, QString::fromUtf8(text), 8, 6, panel.width() - 16);
        l.setBold(true);
    };
    // Unlike button(), this takes a top of its own, counted from the panel's corner, since the
    // panels differ in height.
    const auto panelButton = [](ui::Button& b, const char* text, int left, int top) {
        b.setCaption(QString::fromUtf8(text));
        b.setBounds(left, top, 80, ButtonHeight);
    };

    // Branch transfers: three transfers and two ex-municipal trips.
    // The window centres its dialog panels over the screens; these sizes are its table's.
    place(transfers.Panel72, 143, 100, 500, 230);
    title(transfers.Panel72, "Branch Transfers");
    caption(transfers.Panel72, QStringLiteral("Vehicle"), 112, 30, 150);
    caption(transfers.Panel72, QStringLiteral("Start Odo"), 266, 30, 70);
    caption(transfers.Panel72, QStringLiteral("End Odo"), 340, 30, 70);
    caption(transfers.Panel72, QStringLiteral("Km "), 414, 30, 70);
    struct Trip
    {
        const char* text;
        ui::ComboBox* vehicle;
        ui::Edit *start, *end, *km;
    };
    int top = 54;
    // The numbers do not run alike: a transfer has three consecutive edits, as 565, 566 and 567,
    // while the two ex-municipal trips alternate, the first having 574, 576 and 578 and the second
    // 575, 577 and 579.
    for (const Trip& t : std::initializer_list<Trip>{
             {"Transfer 1", &transfers.ComboBox163, &transfers.Edit565, &transfers.Edit566, &transfers.Edit567},
             {"Transfer 2", &transfers.ComboBox164, &transfers.Edit568, &transfers.Edit569, &transfers.Edit570},
             {"Transfer 3", &transfers.ComboBox165, &transfers.Edit571, &transfers.Edit572, &transfers.Edit573},
             {"Ex Municipal 1", &transfers.ComboBox166, &transfers.Edit574, &transfers.Edit576, &transfers.Edit578},
             {"Ex Municipal 2", &transfers.ComboBox167, &transfers.Edit575, &transfers.Edit577, &transfers.Edit579}}) {
        caption(transfers.Panel72, QString::fromUtf8(t.text), 8, top, 100);
        place(*t.vehicle, 112, top, 150);
        place(*t.start, 266, top, 70);
        place(*t.end, 340, top, 70);
        // The kilometres are shown, not typed.
        place(*t.km, 414, top, 70);
        t.km->setReadOnly(true);
        top += Pitch;
    }
    panelButton(transfers.Button383, "Close", 410, 196);

    // Workshop arrangements: the nine bookings three by three, each number
    // with its comment under it, then the two further numbers and the
    // branch's acknowledgement.
    place(workshop.Panel140, 43, 50, 740, 380);
    title(workshop.Panel140, "Workshop Arrangements");
    struct Booking
    {
        const char* text;
        ui::Edit* number;
        ui::Memo* comment;
    };
    int i = 0;
    for (const Booking& b : std::initializer_list<Booking>{
             {"Vehicle Booking Nr", &workshop.Edit549, &workshop.Memo9},
             {"Lowering Booking Nr", &workshop.Edit550, &workshop.Memo10},
             {"Tent Booking Nr", &workshop.Edit551, &workshop.Memo11},
             {"Gazebo Booking Nr", &workshop.Edit552, &workshop.Memo12},
             {"High Stands Booking Nr", &workshop.Edit553, &workshop.Memo13},
             {"Coffin Stand Booking Nr", &workshop.Edit563, &workshop.Memo14},
             {"Church Trolley Booking Nr ", &workshop.Edit564, &workshop.Memo15},
             {"Chairs Booking Nr :", &workshop.Edit581, &workshop.Memo17},
             {"Chair Covers Booking Nr :", &workshop.Edit582, &workshop.Memo18}}) {
        // Cells of 242 x 74, filled line by line. The ninth booking has i = 8, so it stands at
        // left 8 + 2 * 242 = 492 and top 30 + 2 * 74 = 178. Its comment ends at 244, and the
        // numbers below start at 254.
        const int left = 8 + (i % 3) * 242, cellTop = 30 + (i / 3) * 74;
        caption(workshop.Panel140, QString::fromUtf8(b.text), left, cellTop, 148);
        place(*b.number, left + 150, cellTop, 84);
        place(*b.comment, left, cellTop + Pitch, 234, 42);
        ++i;
    }
    top = 254;
    caption(workshop.Panel140, QStringLiteral("LTA"), 8, top, 40);
    place(workshop.Edit639, 52, top, 120);
    // Two pixels higher than the box, because a button is 25 high and a row 21; this centres the
    // two on each other.
    panelButton(workshop.Button437, "Auth", 178, top - 2);
    caption(workshop.Panel140, QStringLiteral("Ex Mun Auth"), 300, top, 90);
    place(workshop.Edit143, 394, top, 120);
    panelButton(workshop.Button375, "Auth", 520, top - 2);
    top += Pitch + 8;
    checkBox(workshop.CheckBox465,
             "Branch Manager / VLM Employee acknowledge that he have read and understood these arrangements", 8,
             top);
    place(workshop.Label1998, 8, top + Pitch, 400);
    panelButton(workshop.Button355, "Update", workshop.Panel140.width() - 176, 344);
    panelButton(workshop.Button354, "Close", workshop.Panel140.width() - 88, 344);

    // Cancelling an authorisation.
    place(authCancel.Panel20, 193, 110, 400, 240);
    title(authCancel.Panel20, "Cancel Auth");
    caption(authCancel.Panel20, QStringLiteral("Cancel this auth no now ?"), 8, 30, 384);
    place(authCancel.Memo16, 8, 56, 384, 100);
    place(authCancel.Label2065, 8, 162, 384);
    panelButton(authCancel.Button386, "OK", 220, 204);
    panelButton(authCancel.Button385, "Close", 310, 204);

    // Management comments.
    place(management.Panel59, 143, 90, 500, 280);
    title(management.Panel59, "Management Comments");
    place(management.Memo20, 8, 32, 484, 200);
    panelButton(management.Button435, "Update", 320, 244);
    panelButton(management.Button433, "Close", 410, 244);

    // A special-order coffin.
    place(specialCoffin.Panel34, 193, 120, 400, 200);
    title(specialCoffin.Panel34, "Create Special Coffin");
    // top is used again and has to be reset here, as it still holds the position from the workshop
    // panel.
    top = 32;
    for (auto [box, text] :
         std::initializer_list<std::pair<ui::Control*, const char*>>{{&specialCoffin.Edit595, "Coffin Name :"},
                                                                     {&specialCoffin.Edit596, "Selling Price"},
                                                                     {&specialCoffin.ComboBox168, "Branch"}}) {
        caption(specialCoffin.Panel34, QString::fromUtf8(text), 8, top, 100);
        place(*box, 112, top, 280);
        top += Pitch;
    }
    // Follows the last field and has no text yet. It starts at 32 + 3 * 24 + 4 = 108 and ends at
    // 129, clear of the buttons at 164.
    place(specialCoffin.Label2086, 8, top + 4, 384);
    panelButton(specialCoffin.Button390, "Create", 220, 164);
    panelButton(specialCoffin.Button391, "Cancel", 310, 164);

    // The branch planner.
    // At the screen's corner, where the enlarged layouts' sizes for it fit.
    place(planner.Panel132, 2, 2, ScreenWidth - 4, ButtonTop - 12);
    caption(planner.Panel132, QStringLiteral("Branch"), 8, 8, 50);
    place(planner.ComboBox148, 62, 8, 150);
    checkBox(planner.CheckBox450, "Next Week", 230, 8);
    checkBox(planner.CheckBox451, "Last Week", 340, 8);
    panelButton(planner.Button331, "Close", planner.Panel132.width() - 88, 6);
    // Fills what the panel leaves: 783 - 16 = 767 wide and 448 - 44 = 404 high, with 36 pixels
    // above for the branch line and a margin of 8 on the other sides. The size is taken once, so
    // if the panel is resized later the grid needs new bounds too.
    place(planner.sg101, 8, 36, planner.Panel132.width() - 16, planner.Panel132.height() - 44);
}

} // namespace funerals
