#pragma once

#include "funerals/arrangementcancel.h"
#include "funerals/arrangementsidepanels.h"
#include "funerals/arrangementslist.h"
#include "funerals/branchplanner.h"
#include "funerals/cremationpage.h"
#include "funerals/invoicetotals.h"
#include "funerals/specialcoffin.h"
#include "funerals/transportpagecontrols.h"
#include "funerals/transportpanels.h"
#include "funerals/listwindows.h"
#include "funerals/loweringdevicewarning.h"
#include "funerals/pageonepage.h"
#include "funerals/pagethreepage.h"
#include "funerals/pagetwopage.h"
#include "funerals/wizardstate.h"
#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <memory>
#include <optional>
#include <vector>

namespace shell {
class TForm1;
}

namespace data {
class Connection;
class Query;
} // namespace data

namespace funerals {

struct StatementValue;


/** Descriptions of the stock rows the statement selects, in the order it gives them; the branch bound as :branch. */
QStringList stockDescriptions(data::Connection& db, const QString& sql, const QString& branch);

/** The page shown and lifted above the wizard's other pages, which stay as they are beneath it. */
void showInFront(ui::Panel& page);

/**
 * The funeral arrangements screen `ViewArrange`: the list of arrangements
 * (`FunGrid` with its six date windows) and, over it, the arrangement
 * wizard: page 1 `FunArr`, the transport page `Panel19` with its tracker-km
 * panel `Panel101`, the cremation page `Panel23`, page 2 `FunArrP2`, page 3
 * `FunArrP3` with the lowering-device warning `DevProb` and the receipts grid
 * `FunRecGrid`, and the side panels: branch transfers `Panel72`, workshop
 * `Panel140`, authorisation cancel `Panel20`, management comments `Panel59`,
 * special coffin `Panel34` and the branch planner `Panel132`.
 *
 * Each page and panel is a class of its own holding its controls, its
 * handlers and the load of its columns, made in the order the window shows
 * them; the screen composes them as members named after the part
 * (`pageOne.FunLidno`, `planner.sg101`), lays them out, and keeps the
 * wizard's state and the handlers that span the pages: opening, a new
 * arrangement, the moves between the pages, "Authorize", the save and the
 * prints. Controls are named as
 * the arrangement's columns name their sources (arrangementcolumns.h). The
 * wizard's pages and the side panels are hidden until an operation shows
 * them.
 */
class ArrangementsScreen
{
    /** What the pages share: made before them, which hold it by reference. */
    WizardState m_wizard;

public:
    /** companyLongName: the member screen's company label `Label46`, which the confirmation prints. */
    ArrangementsScreen(shell::TForm1& form, const ui::Label& companyLongName);
    ~ArrangementsScreen();

    shell::ScreenPanel ViewArrange;

    // The list.
    ArrangementsList list;

    // Page 1: the deceased, the person reporting, the policy.
    PageOne pageOne;

    // The transport page.
    TransportPage transportPage;
    // The tracker-km panel over the transport page.
    TrackerPanel tracker;

    // The cremation page.
    CremationPage cremationPage;

    // Page 2: the items and their amounts.
    PageTwo pageTwo;

    // Page 3: the invoice, the member's upgrades, authorisation and save.
    PageThree pageThree;
    // the lowering-device warning
    LoweringDeviceWarning deviceWarning;

    // Branch transfers and ex-municipal trips: a dialog panel of the window.
    TransfersPanel transfers;

    // Workshop arrangements: a dialog panel of the window.
    WorkshopPanel workshop;

    // Cancelling an authorisation: a dialog panel of the window.
    AuthCancelDialog authCancel;

    // Management comments.
    ManagementPanel management;

    // A special-order coffin.
    SpecialCoffinPanel specialCoffin;

    // The branch planner.
    BranchPlannerPanel planner;

    /**
     * Opens the screen with the funerals of the coming week and fills the
     * wizard's pick lists (Welcome "Funerals", Funerals > "View
     * Arrangements", and after a save or a cancel). Without any of rights 23
     * to 27 nothing is shown; the driver lists are filled all the same.
     */
    void ViewArrangements1Click();
    void CloseArrClick();

    // The wizard's state while an arrangement is open in it.
    /** The wizard holds a new arrangement (false: a stored one, or none yet). */
    bool newArrangement() const { return m_wizard.NewFun; }
    /** The `tranid` of the stored arrangement open in the wizard. */
    int openArrangement() const { return m_wizard.FunSel; }
    /** The wizard holds the stored arrangement of that `tranid`, as opening it from the list leaves it. */
    void holdArrangement(int tranid)
    {
        m_wizard.NewFun = false;
        m_wizard.FunSel = tranid;
    }
    /** The wizard holds a new arrangement; the stored one's `tranid` stays as the last opening left it. */
    void holdNewArrangement() { m_wizard.NewFun = true; }
    /** Page 2 has been left at least once. */
    bool pageTwoLeft() const { return m_wizard.page2done; }
    void setPageTwoLeft(bool left) { m_wizard.page2done = left; }
    /** The operator accepted a lowering-device problem. */
    bool deviceProblemAccepted() const { return deviceWarning.accepted(); }

    // A new arrangement and page 1 (newarrangement.cpp, pageone.cpp).
    /** "New Funeral" and Funerals > "New Arrangements": the whole wizard cleared to a new arrangement, page 1 in front. */
    void Arrangements1Click();
    /**
     * Page 1's "Next >>": in the Tarvik and Harwick editions the duplicate
     * body tag, the packages, the checks, the next page and the plan
     * defaults; in every edition the audit row.
     */
    void NextP1Click();
    /** Page 1's and the transport page's "Cancel": the wizard's pages hidden, nothing saved. */
    void CancelP1Click();

    // Leaving the transport page (transportnext.cpp).
    /** "<< Previous": the cremation page for a cremation, else page 1. */
    void PrevPagClick();
    /**
     * "Next >>": page 2 prepared from the earlier pages and shown (Harwick
     * and Tarvik editions). Tarvik keeps a new arrangement whose funeral
     * vehicle is booked on the transport page. Writes nothing.
     */
    void nextpag2Click();

    // Page 2's Next, Previous and Cancel, and leaving page 3 (pagetwonext.cpp, pagethree.cpp).
    /**
     * Page 2's "Next >>", and the re-total of page 3 that its handlers run:
     * the programme type matched; in the Harwick and Tarvik editions page 3
     * built (itemised invoice or package deal, button states, invoice
     * number, free coffin units; Tarvik's audit row); in every edition an
     * opened arrangement's booked unit and "Authorize". Writes only page-3
     * controls and the audit row, so it is safe to run again and again.
     */
    void NextP2Click();
    /** Page 2's "<< Previous": the transport page in front, nothing computed. */
    void PrevP2Click();
    /** Page 2's "Cancel": the wizard's pages hidden, nothing saved, no audit row. */
    void CancelP2Click();
    /** Page 3's "Cancel": the list shown afresh, nothing saved. */
    void CancelP3Click();
    /** Page 3's "<< Previous": page 2 in front, nothing computed. */
    void PrevP3Click();

    // Saving the arrangement (savearrangement.cpp).
    /**
     * "Save >>": in the Tarvik edition the lowering device checked, then a
     * new arrangement stored (its numbers, the insert, N1 to N7, the vehicle
     * booking) or an opened one rewritten (E1 to E8), and the wizard closed
     * into the list; the focus on "New Funeral".
     */
    void SaveFunArrClick();

    // Page 3's "Authorize" (arrangementauth.cpp): it tests again the rule its button is enabled by, so that
    // a button left from an earlier arrangement does nothing, and sends the operator back to page 2's
    // programme type when one is missing. The cancellation, management and workshop panels act alone.
    /** "Authorize" (right 25, no number shown yet): the programme and coffin checks, then a "hof" number. */
    void Button591Click();

    // The confirmation and the quote (arrangementprints.cpp), on the program's current printer.
    /** "Print": nothing for a cancelled authorisation; else the confirmation twice, each job with its audit row. */
    void Button62Click();
    /** "Print Quote": the quote's two pages, each a job of its own, then one audit row. */
    void QuoteClick();

    /**
     * The columns an opened arrangement's save writes from the wizard; the
     * save refuses a row whose values of these changed since it was shown.
     */
    static QStringList savedColumns();
    /** Shown when the save finds the arrangement changed at another workstation since it was opened. */
    static inline const QString ChangedElsewhere =
        QStringLiteral("This arrangement was changed at another workstation since it was opened here: nothing was "
                       "saved. It is shown again as it is now.");

    // Opening a stored arrangement (openarrangement.cpp).
    /** Who asks for the arrangement of a row of `FunGrid`. */
    enum class Caller { List, BodyRegister };
    /**
     * Opens the stored arrangement whose `tranid` stands in column 7 of the
     * row of `FunGrid` (`FunSel`, `NewFun` false), every page loaded and
     * page 1 in front; the authorisation box by right 25 and, for a cash
     * funeral on credit, only after the financial authorisation. A row
     * without a deceased opens nothing unless the body register asks.
     */
    void FunGridSelectCell(int col, int row, Caller caller = Caller::List);
    /** Where a stored arrangement is opened from: the list (and the body register), or by its deceased. */
    enum class Opening { List, Deceased };
    /**
     * The `funeral` row on every page of the wizard, in the fixed order that
     * lets the stored values win over what the click handlers of the boxes
     * it ticks write (arrangementload.cpp); page 1 in front.
     */
    void loadArrangement(data::Query& row, Opening from);
    /**
     * The first arrangement of the deceased of that identity number opened
     * as the open arrangement (`FunSel`), page 1 in front (the claims
     * overview, a tombstone); false, with nothing filled, when there is none
     * or the identity number is empty.
     */
    bool openArrangementOfDeceased(const QString& decid);

    /** The page-3 controls of the member-upgrade block, captions included, shown and hidden together. */
    const std::vector<ui::Control*>& upgradeBlock() const { return m_upgradeBlock; }

private:
    /** The fingerprint of savedColumns() as the open arrangement was shown, or as this wizard last stored it. */
    QString m_asLoaded;
    /** The last save found the arrangement changed elsewhere: nothing of it, the authorisation neither, was written. */
    bool m_changedElsewhere = false;

    /** The wizard's pick lists that hold too few entries, emptied and filled afresh. */
    void fillPickLists();
    void fillDrivers();
    /** True for the branches that see every branch's arrangements. */
    bool seesEveryBranch() const;
    /** Every handler bound to its box: the parts' own and those that span the parts, in one place. */
    void bindHandlers();
    /** Page 2 from the transport page in the Harwick edition: the branch's coffins, no checks. */
    void harwickNextPage();
    /** Page 2 from the transport page in the Tarvik edition: the coffin's options, the mortuary, the programmes. */
    void tarvikNextPage();
    /** `Coffin` and the upgrade list `ComboBox105` (an empty first entry) given "Special Order" and the arrangement branch's usable coffins. */
    void fillCoffinLists();
    /** The columns into the controls the column map names for them, in the order given. */
    void loadColumns(data::Query& row, std::initializer_list<const char*> columns);
    // loadArrangement's parts, in the order it runs them (arrangementload.cpp).
    /** Page 3: who sees the upgrades or the package options, then the page's load around the upgrade coffin list. */
    void loadPageThree(data::Query& row);
    /** Empties, unticks and dates every page and side panel as a new arrangement has them. */
    void clearWizard();
    /** The transport page in front, its "Netstar Km" only for a stored arrangement, its tracker notes hidden. */
    void showTransportPage();
    /** An audit row of the wizard without member number, naming page 1's deceased. */
    void auditWizard(const char* description);
    /** The wizard's pages hidden, "View Receipts" disabled: what every Cancel of the wizard starts with. */
    void hideWizardPages();
    /** Page 3 from page 2 in the Harwick edition: the itemised invoice and its number. */
    void harwickPageThree();
    /** Page 3 from page 2 in the Tarvik edition; a programme type not in its list stops it at once. */
    void tarvikPageThree();
    /** The itemised invoice and the member upgrade shown on page 3, then "Issue Receipt" by right 27. */
    void showInvoiceTotals(InvoiceEdition edition);
    /** Whether the operator holds right p. */
    bool hasRight(int p) const;
    /** The save's lowering-device check: false while a device problem waits for the warning's "OK", which is then shown. */
    bool loweringDeviceAccepted();
    /** A new arrangement stored and the wizard closed. */
    void saveNewArrangement();
    /**
     * An opened arrangement rewritten; false when the wizard stays
     * open ("Finance" authorising, or the arrangement changed elsewhere since
     * it was shown: ChangedElsewhere, nothing written, the row shown again).
     */
    bool saveOpenedArrangement();
    enum class AsShown { Written, Changed, Gone };
    /**
     * Runs write in a short transaction when the open arrangement's row
     * still holds savedColumns() as this wizard showed them, and keeps what
     * it stored as the new "as shown". Changed: nothing written,
     * ChangedElsewhere shown and the row loaded again. Gone: no such row.
     */
    AsShown writeAsShown(const std::function<void()>& write);
    /** A new number's authorisation when the unit and the programmes are in stock, and the stock once. */
    void authoriseWithStockChecks();
    /** After every save, a number that differs from the stored one recorded, and the stock once. */
    void authoriseOpenedArrangement();
    /**
     * The shown number recorded on the row `FunSel` (`authby`, `authdate`,
     * `authno`, and `authkey` when it differs from the stored number);
     * false, with the operator told and nothing written, when another
     * arrangement holds the number.
     */
    bool recordAuthorisation(const QString& storedNumber);
    /**
     * The arrangement's stock taken, by the one save that claims `stockdone` from not "Y" to "Y".
     * Tells nothing itself (it may run inside a transaction): returns the
     * warning for a unit booked meanwhile to another funeral, empty for none.
     */
    QString takeArrangementStock();
    /** A unit booked meanwhile to another funeral: `Label2493` red and the warning (none when empty). */
    void tellUnitTaken(const QString& warning);
    /** Whether this save was refused its authorisation number: told once, not tried again after the save. */
    bool m_authNumberRefused = false;
    /** This save's stock checks refused the unit or the programmes: the number is then neither authorises nor takes stock. */
    bool m_stockCheckRefused = false;
    /** The cancelled arrangement's items back to stock, each with its journal row, and its unit freed. */
    void returnArrangementStock();
    /** The wizard's pages hidden and the list shown afresh. */
    void closeIntoList();
    /** The columns the statement of that label writes, from their controls, as the column map gives them. */
    std::vector<StatementValue> statementValues(const QString& label) const;
    /** The insert of a first save; its key. */
    qint64 insertArrangement();
    /** One update of the save on the row of that key; nothing when the statement has no column to write. */
    void writeStatement(const QString& label, qint64 key);
    /** The funeral vehicle booked for the church-to-grave leg. */
    void bookFuneralVehicle(const QString& mortuaryNumber);

    /** A caption label on the parent at that place; its width holds the text. */
    ui::Label& caption(ui::Control& parent, const QString& text, int left, int top, int width = 0);
    void setCaptions();
    void placeList();
    void placePage1();
    void placeTransport();
    void placeTracker();
    void placeCremation();
    void placePage2();
    void placePage3();
    void placeSidePanels();

    shell::TForm1& m_form;
    const ui::Label& m_companyLongName;
    std::vector<std::unique_ptr<ui::Label>> m_captions;
    std::vector<ui::Control*> m_upgradeBlock;
};

} // namespace funerals
