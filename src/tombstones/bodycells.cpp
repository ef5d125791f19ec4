// What a cell of the body register's list opens: the change of branch, the
// member screen, the membership panel, the body's arrangement or a new one,
// the details panel and the correction panel.

#include "tombstones/bodyregisterscreen.h"

#include "app/rights.h"
#include "data/query.h"
#include "funerals/arrangementsscreen.h"
#include "members/memberscreen.h"
#include "platform/paths.h"
#include "shell/tform1.h"

namespace tombstones {

// The resets at the top run for a click anywhere in the list, even on the header or a blank row;
// after them the column decides what opens. The panels opened here each keep the key of the row's
// body in a field of their own, and their OK buttons write by that key, so a later change in the
// list can't redirect them to another body.
void BodyRegisterScreen::BG1SelectCell(int col, int row, bool& canSelect)
{
    canSelect = true;
    m_form.login.Nowlogged = 0;
    funerals::ArrangementsScreen& arrange = m_arrange;
    arrange.pageOne.replacePlansOutsideVlm();
    arrange.pageThree.FunBal.setText(QString());
    Panel52.hide();

    // Bodies are listed from row 1, and resetList leaves unused rows with an empty tag, so neither
    // the header nor a blank row opens anything.
    if (row < 1 || BG1.cell(bodycol::Tag, row).isEmpty())
        return;
    const QString cell = BG1.cell(col, row);
    switch (col) {
    case bodycol::Branch:
        Label954.setCaption(BG1.cell(bodycol::Tag, row));
        // OkTranBodClick updates the body with this key; the caption above only shows the tag.
        m_branchBody = rowBody(row);
        ComboBox32.setText(QString());
        Panel18.show();
        Panel18.bringToFront();
        break;
    case bodycol::Member:
        // fillRow leaves this cell empty for a body without a linked policy, so there is no member
        // to open then.
        if (!cell.isEmpty() && cell != QLatin1String("N"))
            openMember(cell);
        break;
    case bodycol::MemberState:
        // Only a body marked "N" gets the membership panel. OkBodpolClick turns the cell to "Y",
        // after which a click here does nothing.
        if (cell == QLatin1String("N")) {
            Label951.setCaption(BG1.cell(bodycol::Tag, row));
            m_memberBody = rowBody(row);
            Edit178.setText(QString());
            Label952.hide();
            Panel17.show();
            Panel17.bringToFront();
            Edit178.setFocus();
        }
        break;
    case bodycol::Funeral:
        // fillRow writes "Y" when an uncancelled arrangement exists for the ID number and "N" when
        // none does.
        if (cell == QLatin1String("Y"))
            openArrangement(row);
        else if (cell == QLatin1String("N"))
            startArrangement();
        break;
    case bodycol::Tag:
    case bodycol::IdNo:
        openDetails(row);
        break;
    case bodycol::Name:
    case bodycol::Task:
        openCorrection(row);
        break;
    default:
        break;
    }
}

// The member is loaded through the search box. If the box already holds this number, setting it
// again would raise no change event, so the handler is called directly to load the member afresh.
void BodyRegisterScreen::openMember(const QString& number)
{
    members::MemberScreen& m = m_members;
    const platform::Paths& paths = m_form.paths();
    m.Members.show();
    m.Members.bringToFront();
    m.Button529.setVisible(shell::SecurePosition(m_form.login.SecureString, 120));
    const QString glyph = paths.inProgramFolder(QStringLiteral("binoc.bmp"));
    if (paths.exists(glyph))
        m.SearchMem.loadGlyph(paths.toLocal(glyph));
    // A changed box loads the member through its change event.
    if (m.EditFind.text() != number)
        m.EditFind.setText(number);
    else
        m.EditFindChange();
}

// Both ways into the arrangements screen share this step. It doesn't bring the screen to the
// front; each caller does that itself.
void BodyRegisterScreen::prepareArrangementScreen()
{
    funerals::ArrangementsScreen& arrange = m_arrange;
    const QString& branch = m_form.login.UserBranch;
    arrange.ViewArrange.show();
    arrange.specialCoffin.Panel34.hide();
    arrange.list.Button389.setVisible(branch == QLatin1String("Finance") || branch == QLatin1String("Head Office"));
}

// Looks up the arrangement by the row's ID number, places its key in the arrangements list and
// then selects that cell as if it had been clicked there.
void BodyRegisterScreen::openArrangement(int row)
{
    funerals::ArrangementsScreen& arrange = m_arrange;
    // The first arrangement of the ID number, whatever its state.
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid FROM funeral WHERE decid = :id ORDER BY tranid LIMIT 1"));
    q.bind("id", BG1.cell(bodycol::IdNo, row)).open();
    // With no arrangement found, the return comes before the other screen is touched, so the
    // register stays as it is.
    if (q.eof())
        return;
    // This is the cell that is passed to FunGridSelectCell below, so the key is in place before
    // the selection runs.
    arrange.list.FunGrid.setCell(7, 1, q.field("tranid").asString());
    prepareArrangementScreen();
    // In front of the register, which would cover it.
    arrange.ViewArrange.bringToFront();
    arrange.FunGridSelectCell(7, 1, funerals::ArrangementsScreen::Caller::BodyRegister);
}

void BodyRegisterScreen::startArrangement()
{
    funerals::ArrangementsScreen& arrange = m_arrange;
    const QString& branch = m_form.login.UserBranch;
    prepareArrangementScreen();
    for (ui::Panel* p : {&arrange.workshop.Panel140, &arrange.authCancel.Panel20, &arrange.transfers.Panel72})
        p->hide();
    // Workshop sees this button but not Button389, which prepareArrangementScreen shows to Finance
    // and Head Office alone.
    arrange.list.Button330.setVisible(branch == QLatin1String("Head Office") || branch == QLatin1String("Finance")
                                 || branch == QLatin1String("Workshop"));
    arrange.ViewArrange.bringToFront();
    arrange.pageOne.FunArr.show();
    arrange.pageOne.Label2003.hide();
    arrange.Arrangements1Click();
}

void BodyRegisterScreen::openDetails(int row)
{
    const QString tag = BG1.cell(bodycol::Tag, row);
    const bool elsewhere = BG1.cell(bodycol::Branch, row) != m_form.login.UserBranch;
    // listMoment gives 19 characters for a valid date and none for an invalid one, so this enables
    // the button only when the row shows a first scan.
    ChBod.setEnabled(BG1.cell(bodycol::LastScan, row).size() >= 2);
    for (ui::Label* l : {&Label930, &Label931, &Label932})
        l->setVisible(elsewhere);
    // The details and correction panels replace each other; openCorrection does the reverse.
    Panel15.hide();
    Panel14.show();
    Panel14.bringToFront();
    Label910.setCaption(tag);
    m_detailsBody = rowBody(row);
    Label921.setCaption(BG1.cell(bodycol::Name, row));
    Label922.setCaption(BG1.cell(bodycol::IdNo, row));
    Label923.setCaption(BG1.cell(bodycol::Branch, row));
    // The message is the state that "Take Out" and "Put Back" act on.
    const QString state = BG1.cell(bodycol::Mortuary, row);
    const QString at = QStringLiteral("This body is at :");
    // "N" offers "Put Back"; other values, an empty cell included, offer "Take Out". ChBodClick
    // compares the caption with its own copies of the two mortuary sentences, so a change of
    // wording here must be made there too, or the button does nothing.
    if (state == QLatin1String("N")) {
        Label920.setCaption(QStringLiteral("This body is not in the mortuary."));
        ChBod.setCaption(QStringLiteral("Put Back"));
    } else {
        Label920.setCaption(state == QLatin1String("O") ? at : QStringLiteral("This body is in the mortuary."));
        ChBod.setCaption(QStringLiteral("Take Out"));
    }
    // The panel is reused, so without this a body with two scans would still show the later lines
    // of the one before. It also comes before the early return below.
    for (int slot = 1; slot <= 6; ++slot) {
        scanLine(slot)->hide();
        scanValue(slot)->hide();
    }
    data::Query q(m_form.db(), QStringLiteral("SELECT locat, scan1, scan2, scan3, scan4, scan5, scan6 FROM body "
                                              "WHERE tranid = :id"));
    q.bind("id", m_detailsBody).open();
    if (q.eof())
        return;
    // For state "O" the caption is completed once the place is read. It matches neither mortuary
    // sentence, with or without the place, so ChBodClick leaves such a body alone.
    if (Label920.caption() == at)
        Label920.setCaption(QStringLiteral("This body is at : ") + q.field("locat").asString());
    for (int slot = 1; slot <= 6; ++slot) {
        const QDateTime moment = q.field(QStringLiteral("scan%1").arg(slot)).asDateTime();
        // An unused slot is skipped rather than ending the loop, so a used slot after a gap still
        // shows.
        if (!ScanSlotUsed(moment))
            continue;
        scanLine(slot)->show();
        scanValue(slot)->setCaption(ScanSlotText(moment));
        scanValue(slot)->show();
    }
}

void BodyRegisterScreen::openCorrection(int row)
{
    Panel15.show();
    Panel15.bringToFront();
    Panel14.hide();
    const bool elsewhere = BG1.cell(bodycol::Branch, row) != m_form.login.UserBranch;
    for (ui::Label* l : {&Label938, &Label939, &Label940})
        l->setVisible(elsewhere);
    Label937.setCaption(BG1.cell(bodycol::Tag, row));
    m_correctionBody = rowBody(row);
    Edit173.setText(BG1.cell(bodycol::Name, row));
    Edit174.setText(BG1.cell(bodycol::IdNo, row));
    Edit815.setText(BG1.cell(bodycol::Rec, row));
    // OkNameClick compares the box with this text. Opened on "T" and left so, the stored number is
    // kept; changed from "T" to "1234", the new number is written.
    m_shownAuthNr = Edit815.text();
    Edit142.setText(BG1.cell(bodycol::Task, row));
}

} // namespace tombstones
