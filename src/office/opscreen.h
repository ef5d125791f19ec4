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
 * `sg88` in front. The boxes here are hidden at every opening; the store
 * fills them.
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
    ui::Label Label1262;  ///< "Lines :"
    ui::Button CloseOP;   ///< "Close"

    // "Operating Procedures Index": chapter, procedure, "View Forms".
    ui::Panel Panel75;
    ui::Label IndexHeading;
    ui::StringGrid sg88;

    ui::Panel Panel131; ///< the search box
    ui::Label SearchHeading;
    ui::Panel Panel149; ///< "Edit OP Index"
    ui::Label ChapterHeading;
    ui::Label ChapterPrompt; ///< "Select OP :"
    ui::Panel Panel151; ///< "Upload images"
    ui::Label FormsHeading;
    ui::Panel Panel46; ///< "Delete OP"
    ui::Label DeleteHeading;
    ui::Label DeleteQuestion; ///< "Do you really want to delete this op ?"
    ui::Panel Panel45; ///< "Create New OP"
    ui::Label CreateHeading;
    ui::Panel Panel49; ///< "OP Logs"
    ui::Label LogsHeading;
    ui::Panel Panel50; ///< the log view inside the logs box
    ui::Panel Panel51; ///< "Add Read OP"
    ui::Label AddReadHeading;

    /** Tasks > "Read OP", and the store's return to a fresh screen after a change. */
    void ReadOP1Click();
    /** "Close": hides the screen; the audit row names the open procedure (none yet: nothing after the text). */
    void CloseOPClick();

    /** The `opname` of the procedure on display; empty when none. */
    QString currentName;
};

} // namespace office
