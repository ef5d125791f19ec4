#pragma once

#include "office/storescreen.h"

namespace shell {
class TForm1;
}

namespace office {

/** The twelve audiences a new training manual may name, in the lists' order. */
const QStringList& TrainingAudiences();

/**
 * The training manuals store `traman` ("Training Manuals"), opened by
 * Help > "Training Manual": the store's screen over `trainme`, whose
 * manuals are files (PDF) opened through the working file rather than
 * texts. The index lists the manuals the operator's branch may read (own
 * branch, "All", and "Admin" for head-office staff or "Funeral" for the
 * branches); "Edit" uploads a manual's file, "New Index" adds an entry of
 * code group 38; the register lives in `insread` beside the instructions'.
 */
class TrainingManualScreen : public StoreScreen
{
public:
    explicit TrainingManualScreen(shell::TForm1& form);

    // The store's controls under this screen's names.
    ui::Panel& traman = screen;
    ui::RichEdit& RichEdit23 = area;
    ui::Button& Button444 = editButton;
    ui::Button& Button446 = deleteButton;
    ui::Button& Button445 = newButton;
    ui::Button& Button447 = logsButton;
    ui::Button& Button448 = indexButton;
    ui::Button& Button449 = searchButton;
    ui::Button& Button442 = closeButton;
    ui::Panel& Panel143 = indexBox;
    ui::StringGrid& StringGrid10 = indexGrid;
    ui::Panel& Panel147 = searchBox;
    ui::Edit& Edit642 = searchText;
    ui::Button& Button457 = searchGo;
    ui::Button& Button458 = searchClose;
    ui::StringGrid& StringGrid14 = searchGrid;
    ui::Panel& Panel142 = deleteBox;
    ui::Button& Button440 = yesButton;
    ui::Button& Button441 = noButton;
    ui::Panel& Panel141 = createBox;
    ui::Edit& Edit641 = newName;
    ui::Edit& Edit640 = newDesc;
    ui::ComboBox& ComboBox194 = newBranch;
    ui::ComboBox& ComboBox195 = newBranch1;
    ui::ComboBox& ComboBox196 = newBranch2;
    ui::Button& Button439 = createGo;
    ui::Button& Button438 = createCancel;
    ui::Panel& Panel144 = registerBox;
    ui::StringGrid& StringGrid12 = employees;
    ui::StringGrid& StringGrid11 = readRows;
    ui::Button& Button450 = addRead;
    ui::Button& Button451 = closeRegister;
    ui::Button& Button452 = viewLogs;
    ui::Panel& Panel146 = addBox;
    ui::ComboBox& ComboBox198 = addList;
    ui::Button& Button455 = addGo;
    ui::Button& Button456 = addCancel;
    ui::Panel& Panel145 = logBox;
    ui::DateTimePicker& DateTimePicker31 = logFrom;
    ui::DateTimePicker& DateTimePicker32 = logTo;
    ui::Button& Button453 = logView;
    ui::Button& Button454 = logClose;
    ui::StringGrid& StringGrid13 = logGrid;

    /** "Edit Training Manual": a manual's file uploaded. */
    ui::Panel Panel148;
    ui::Label UploadHeading;
    ui::Label UploadManualPrompt; ///< "Select Training to update :"
    ui::ComboBox ComboBox199;
    ui::Label UploadFilePrompt; ///< "File To Upload :"
    ui::Edit Edit644;
    ui::Button Button462; ///< "?"
    ui::Button Button464; ///< "Upload"
    ui::Button Button463; ///< "Cancel"

    ui::Button Button461; ///< "New Index"
    /** "Add Index Entry". */
    ui::Panel Panel138;
    ui::Label IndexEntryHeading;
    ui::Label IndexEntryPrompt; ///< "Add This index :"
    ui::Edit Edit643;
    ui::Button Button460; ///< "Add"
    ui::Button Button459; ///< "Cancel"

    /** Help > "Training Manual", and the store's return to a fresh screen after a change. */
    void raningManual1Click() { open(); }

    void open() override;
    /** A manual chosen in either column of the index: its file opened. */
    void indexSelectCell(int col, int row) override;
    /** "Edit": the upload panel (right 60). */
    void editClick() override;

    void Button462Click();
    /** "Upload": the chosen file read whole, then stored as the manual's. */
    void Button464Click();
    void Button463Click();
    void Button461Click();
    /** "Add": the index entry stored in code group 38, the screen opened afresh. */
    void Button460Click();
    void Button459Click();

    /** `thistrain`: the `tranid` of the manual last opened from the index; 0 when none. */
    qint64& thistrain = current;
};

} // namespace office
