#pragma once

#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace office {

/**
 * The operating procedures store `opPanel` ("Operating Procedures"), opened
 * by Tasks > "Read OP": the procedures the operator's branch may read in
 * `ComboBox48`, the document area `RichEdit9` with its hidden stored copy
 * `RichEdit10`, and the index `Panel75` of chapters (code group 39) in
 * `sg88` in front. From the index a chapter lists its procedures, a
 * procedure opens for reading (its "/." directives drawn as headings or
 * left out) and its form opens as a PDF; holders of right 60 "Edit OP" edit
 * and save the text, create and delete procedures, keep the chapters and
 * upload the forms. Every handler that changes the store tests right 60
 * itself, whatever the screen shows.
 */
class OpScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit OpScreen(shell::TForm1& form);

    ui::Panel opPanel;
    ui::Label Heading; ///< "Operating Procedures"
    ui::ComboBox ComboBox48;
    ui::Label Label1260; ///< the open procedure's description
    ui::RichEdit RichEdit9;
    /** The procedure as loaded, never shown: where "Edit" starts from. */
    ui::RichEdit RichEdit10;
    ui::Button Editop;    ///< "Edit"
    ui::Button delops;    ///< "Delete"
    ui::Button Newop;     ///< "New"
    ui::Button OpLogs;    ///< "Logs"
    ui::Button Button476; ///< "Images"
    ui::Button Button465; ///< "Edit Index"
    ui::Button SaveOps;   ///< "Update", shown while editing
    ui::Label EditingNote; ///< "You are editing this document !", red, shown while editing
    ui::Label Label1262;  ///< "Lines :", then "Char : " and the count while editing
    ui::Button Button160; ///< "Index"
    ui::Button Button326; ///< "Search"
    ui::Button CloseOP;   ///< "Close"

    // "Operating Procedures Index": chapter, procedure, "View Forms".
    ui::Panel Panel75;
    ui::Label IndexHeading;
    ui::StringGrid sg88;

    ui::Panel Panel131; ///< the search box
    ui::Label SearchHeading;
    ui::Edit SearchText;
    ui::Button Button327; ///< "Search"
    ui::Button Button328; ///< "Close"
    /** The found procedures: the hidden id, "OP" and "Where". */
    ui::StringGrid sg70;

    ui::Panel Panel149; ///< "Edit OP Index"
    ui::Label ChapterHeading;
    ui::Label ChapterPrompt; ///< "Select OP :"
    ui::ComboBox ComboBox201; ///< the chapters
    ui::Label NewTitlePrompt;
    ui::Edit Edit645; ///< the chosen chapter's new title
    ui::Label NewChapterPrompt;
    ui::Edit Edit646; ///< a new chapter's title
    ui::Button Button467; ///< "Delete"
    ui::Button Button468; ///< "Update"
    ui::Button Button469; ///< "New"
    ui::Button Button466; ///< "Close"

    ui::Panel Panel151; ///< "Upload images"
    ui::Label FormsHeading;
    ui::Label FormsPrompt; ///< "Select OP"
    ui::ComboBox ComboBox203; ///< every procedure's name
    ui::Label FilePrompt; ///< "File to upload"
    ui::Edit Edit647;
    ui::Button Button479; ///< "?"
    ui::Button Button478; ///< "Upload"
    ui::Button Button477; ///< "Close"

    ui::Panel Panel46; ///< "Delete OP"
    ui::Label DeleteHeading;
    ui::Label DeleteQuestion; ///< "Do you really want to delete this op ?"
    ui::Button yesdelop; ///< "Yes"
    ui::Button nodelop;  ///< "No"

    ui::Panel Panel45; ///< "Create New OP"
    ui::Label CreateHeading;
    ui::Label NamePrompt; ///< "Name :"
    ui::Edit NewOpName;
    ui::Label DescPrompt; ///< "Description : "
    ui::Edit NewOpDesc;
    ui::Label SecurityPrompt; ///< "Security :"
    ui::ComboBox NewOpBranch;  ///< `branch`: an entry must be chosen
    ui::ComboBox NewOpBranch1; ///< `branch1`
    ui::ComboBox NewOpBranch2; ///< `branch2`
    ui::Button CreateOp;     ///< "Create"
    ui::Button CancelCreate; ///< "Cancel"
    ui::Panel Panel49; ///< "OP Logs"
    ui::Label LogsHeading;
    ui::Panel Panel50; ///< the log view inside the logs box
    ui::Panel Panel51; ///< "Add Read OP"
    ui::Label AddReadHeading;

    /** Tasks > "Read OP", and the store's return to a fresh screen after a change. */
    void ReadOP1Click();
    /** "Close": hides the screen; the audit row names the open procedure (none yet: nothing after the text). */
    void CloseOPClick();

    /** The index: a chapter lists its procedures (column 0), a procedure opens (1), its form opens (2). */
    void sg88SelectCell(int col, int row);
    void Button160Click();
    void EditopClick();
    /** Saves the area as the procedure's text, asking first when another desk saved it since this Edit began. */
    void SaveOpsClick();
    void NewopClick();
    void CreateOpClick();
    void CancelCreateClick();
    void delopsClick();
    void yesdelopClick();
    void nodelopClick();
    void Button326Click();
    void Button327Click();
    void Button328Click();
    void Button465Click();
    void Button466Click();
    void Button467Click();
    void Button468Click();
    void Button469Click();
    void Button476Click();
    void Button477Click();
    void Button478Click();
    void Button479Click();
    void RichEdit9MouseDown();
    void RichEdit9MouseUp();

    /** `thisops`: the `tranid` of the procedure last opened from the index; 0 when none. */
    qint64 thisops = 0;
    /** The `opname` of the procedure on display; empty when none. */
    QString currentName;

private:
    void listChapter(int row);
    void openProcedure(int row);
    void openForm(int row);
    void audit(const QString& description);
    bool mayEdit() const;

    /** The stored text as this screen last read or wrote it: what an Update expects to find. */
    QString m_storedText;
    /** Edit was pressed on the procedure on display and not undone by an opening. */
    bool m_editing = false;
};

} // namespace office
