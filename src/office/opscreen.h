#pragma once

#include "office/storescreen.h"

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
 * upload the forms, and keep the read-and-sign register `Panel49` with its
 * log report of the "op " audit rows (on screen and in "op_rep" files).
 * Every handler that changes the store tests right 60 itself, whatever the
 * screen shows.
 */
class OpScreen : public StoreScreen
{
public:
    explicit OpScreen(shell::TForm1& form);

    // The store's controls under this screen's names.
    ui::Panel& opPanel = screen;
    ui::ComboBox& ComboBox48 = list;
    ui::Label& Label1260 = title;
    ui::RichEdit& RichEdit9 = area;
    ui::RichEdit& RichEdit10 = copy;
    ui::Button& Editop = editButton;
    ui::Button& delops = deleteButton;
    ui::Button& Newop = newButton;
    ui::Button& OpLogs = logsButton;
    ui::Button& SaveOps = updateButton;
    ui::Label& EditingNote = editingLabel;
    ui::Label& Label1262 = linesLabel;
    ui::Button& Button160 = indexButton;
    ui::Button& Button326 = searchButton;
    ui::Button& CloseOP = closeButton;
    ui::Panel& Panel75 = indexBox;
    ui::StringGrid& sg88 = indexGrid;
    ui::Panel& Panel131 = searchBox;
    ui::Edit& SearchText = searchText;
    ui::Button& Button327 = searchGo;
    ui::Button& Button328 = searchClose;
    ui::StringGrid& sg70 = searchGrid;
    ui::Panel& Panel46 = deleteBox;
    ui::Button& yesdelop = yesButton;
    ui::Button& nodelop = noButton;
    ui::Panel& Panel45 = createBox;
    ui::Edit& NewOpName = newName;
    ui::Edit& NewOpDesc = newDesc;
    ui::ComboBox& NewOpBranch = newBranch;
    ui::ComboBox& NewOpBranch1 = newBranch1;
    ui::ComboBox& NewOpBranch2 = newBranch2;
    ui::Button& CreateOp = createGo;
    ui::Button& CancelCreate = createCancel;
    ui::Panel& Panel49 = registerBox;
    ui::StringGrid& sg18 = employees;
    ui::StringGrid& sg50 = readRows;
    ui::Button& AddOppread = addRead;
    ui::Button& VieOpLogs = viewLogs;
    ui::Button& CloseOpLog = closeRegister;
    ui::Label& Label1305 = chosenEmployee;
    ui::Panel& Panel51 = addBox;
    ui::ComboBox& ReadOpList = addList;
    ui::Button& AddReadOp = addGo;
    ui::Button& CancelReadOp = addCancel;
    ui::Panel& Panel50 = logBox;
    ui::DateTimePicker& OpLogFrom = logFrom;
    ui::DateTimePicker& OpLogTo = logTo;
    ui::ComboBox& ComboBox271 = *logNames;
    ui::Button& Button72 = logView;
    ui::Button& CloseOpText = logClose;
    ui::StringGrid& sg19 = logGrid;

    ui::Button Button476; ///< "Images"
    ui::Button Button465; ///< "Edit Index"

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

    /** Tasks > "Read OP", and the store's return to a fresh screen after a change. */
    void ReadOP1Click() { open(); }

    void Button465Click();
    void Button466Click();
    void Button467Click();
    void Button468Click();
    void Button469Click();
    void Button476Click();
    void Button477Click();
    void Button478Click();
    void Button479Click();

    /** `thisops`: the `tranid` of the procedure last opened from the index; 0 when none. */
    qint64& thisops = current;

private:
    void openForm(int row);
};

} // namespace office
