#pragma once

#include "office/audience.h"
#include "office/procedurerules.h"
#include "office/storeopener.h"
#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <functional>
#include <memory>
#include <vector>

namespace shell {
class TForm1;
}

namespace office {

/** What makes a document store the procedures', the instructions' or the training manuals': its tables, texts and control names. */
struct StoreSetup
{
    ReadingStore store;
    const char* table;       ///< "ops", "instruct" or "trainme": fixed names, never input
    const char* readTable;   ///< the read-and-sign register, "opsread" or "insread"
    const char* flagsColumn; ///< the operator's security classes in `users`, "opsec" or "insec"
    DirectiveWidth directives;
    /** A third index column, "View Forms", whose click opens the document's form. */
    bool forms;
    /** The audit rows the log view lists: those beginning with this text in any case. */
    const char* logPrefix;
    /** The log view offers the name list and writes the "op_rep" report file. */
    bool logReport;
    IndexFill fill;

    struct Audits
    {
        const char *opened, *viewed, *editStarted, *saved, *created, *deleted, *closed;
    } audits;

    struct Captions
    {
        const char *screen, *index, *search;
    } captions;

    /** A new document's name may begin with any character, not only a digit. */
    bool anyFirstCharacter = false;
    /** The create panel's three lists; null: "All" and the branch names of `branch`. */
    const QStringList* createLists = nullptr;

    struct Names
    {
        const char *screen, *list, *title, *area, *copy, *edit, *update, *editingLabel, *linesLabel, *remove, *create,
            *logs, *index, *search, *close;
        const char *indexBox, *indexGrid;
        const char *searchBox, *searchText, *searchGo, *searchClose, *searchGrid;
        const char *deleteBox, *yes, *no;
        const char *createBox, *newName, *newDesc, *newBranch, *newBranch1, *newBranch2, *createGo, *createCancel;
        const char *registerBox, *employees, *readRows, *addRead, *closeRegister, *chosenEmployee, *viewLogs;
        const char *addBox, *addList, *addGo, *addCancel;
        const char *logBox, *logFrom, *logTo, *logNames, *logView, *logClose, *logGrid;
    } names;
};

/**
 * One document store's screen: numbered rich-text documents under numbered
 * chapters, read by branch and security class, with the index, the search,
 * editing with its conditional save, creating and deleting, and the
 * read-and-sign register with its log view. The procedures and the
 * instructions are two setups of it; each adds what is its own. Every
 * handler that changes the store or its register tests right 60 "Edit OP"
 * itself, whatever the screen shows.
 */
class StoreScreen
{
public:
    StoreScreen(shell::TForm1& form, const StoreSetup& setup);
    virtual ~StoreScreen() = default;
    StoreScreen(const StoreScreen&) = delete;
    StoreScreen& operator=(const StoreScreen&) = delete;

protected:
    shell::TForm1& m_form;
    const StoreSetup& m_setup;

public:
    shell::ScreenPanel screen;
    ui::Label heading;
    ui::ComboBox list; ///< the documents the operator's branch may read
    ui::Label title;   ///< the open document's description
    ui::RichEdit area;
    /** The document as loaded, never shown: where "Edit" starts from. */
    ui::RichEdit copy;
    ui::Button editButton;
    ui::Button updateButton; ///< "Update", shown while editing
    ui::Button deleteButton;
    ui::Button newButton;
    ui::Button logsButton;
    ui::Label editingLabel; ///< "You are editing this document !", red, shown while editing
    ui::Label linesLabel;   ///< "Lines :", then "Char : " and the count while editing
    ui::Button indexButton;
    ui::Button searchButton;
    ui::Button closeButton;

    ui::Panel indexBox;
    ui::Label indexHeading;
    ui::StringGrid indexGrid;

    ui::Panel searchBox;
    ui::Label searchHeading;
    ui::Edit searchText;
    ui::Button searchGo;
    ui::Button searchClose;
    /** The found documents: the hidden id, "OP" and "Where". */
    ui::StringGrid searchGrid;

    ui::Panel deleteBox; ///< "Delete OP"
    ui::Label deleteHeading;
    ui::Label deleteQuestion;
    ui::Button yesButton;
    ui::Button noButton;

    ui::Panel createBox; ///< "Create New OP"
    ui::Label createHeading;
    ui::Label namePrompt;
    ui::Edit newName;
    ui::Label descPrompt;
    ui::Edit newDesc;
    ui::Label securityPrompt;
    ui::ComboBox newBranch; ///< `branch`: an entry must be chosen
    ui::ComboBox newBranch1;
    ui::ComboBox newBranch2;
    ui::Button createGo;
    ui::Button createCancel;

    // The read-and-sign register "OP Logs": employees, their rows.
    ui::Panel registerBox;
    ui::Label registerHeading;
    ui::Label employeesCaption; ///< "Employes"
    ui::StringGrid employees;   ///< name, branch
    ui::Label readCaption;      ///< "OPs Read"
    ui::StringGrid readRows;    ///< the hidden `tranid`, "Date", "OP Name", "Signed"
    ui::Button addRead;         ///< "Add"
    ui::Button viewLogs;        ///< "Logs"
    ui::Button closeRegister;   ///< "Close"
    ui::Label chosenEmployee;   ///< hidden: the employee clicked last, empty until one is

    ui::Panel addBox; ///< "Add Read OP"
    ui::Label addHeading;
    ui::Label addPrompt;   ///< "Add read op for user :"
    ui::Label addEmployee; ///< the chosen employee's name
    ui::ComboBox addList;
    ui::Button addGo;
    ui::Button addCancel;

    ui::Panel logBox; ///< "View Log", inside the register
    ui::Label logHeading;
    ui::Label fromPrompt;
    ui::DateTimePicker logFrom;
    ui::Label toPrompt;
    ui::DateTimePicker logTo;
    ui::Button logView;  ///< "View"
    ui::Button logClose; ///< "Close"
    ui::StringGrid logGrid;
    /** "Name": "All" and the operators; only where the log view writes its report. */
    std::unique_ptr<ui::Label> namesPrompt;
    std::unique_ptr<ui::ComboBox> logNames;

    /** The store's opener: a fresh screen with the index in front; also its return after a change. */
    virtual void open();
    /** "Close": hides the screen; the audit row names the open document (none: nothing after the text). */
    void closeClick();

    virtual void indexSelectCell(int col, int row);
    void indexClick();
    virtual void editClick();
    /** Saves the area as the document's text, asking first when another desk saved it since this Edit began. */
    void updateClick();
    void newClick();
    void createClick();
    void cancelCreateClick();
    void deleteClick();
    void yesClick();
    void noClick();
    void searchClick();
    void searchGoClick();
    void searchCloseClick();
    void areaMouse();

    /** The register ("Logs" on the screen). */
    void logsClick();
    void employeesSelectCell(int col, int row);
    void addReadClick();
    void addGoClick();
    void addCancelClick();
    /** A click in the "Signed" column signs an unsigned row today, or unsigns a signed one. */
    void readRowsSelectCell(int col, int row);
    void viewLogsClick();
    /** "View": the audit rows of the period (and of the chosen operator) into the grid and, where kept, the report file. */
    void logViewClick();
    void logCloseClick();
    void closeRegisterClick();

    /** The `tranid` of the document last opened from the index; 0 when none. */
    qint64 current = 0;
    /** The `opname` of the document on display; empty when none. */
    QString currentName;

protected:
    /** What an opening also hides, and shows to holders of right 60 only: the setup's own boxes and buttons. */
    std::vector<ui::Control*> m_alsoHidden, m_alsoEditing;
    /** With forms: opens the form of the document named in column 1 of the index row. */
    std::function<void(int row)> m_openForm;
    /** The left edge after the foot's buttons, where a setup adds its own. */
    int m_buttonsRight = 0;

    bool mayEdit() const;
    void audit(const QString& description);

private:
    void listChapter(int row);
    void openDocument(int row);
    void resetLogGrid();
    QString text(const char* fixed) const { return QString::fromLatin1(fixed); }

    /** The stored text as this screen last read or wrote it: what an Update expects to find. */
    QString m_storedText;
    /** Edit was pressed on the document on display and not undone by an opening. */
    bool m_editing = false;
};

} // namespace office
