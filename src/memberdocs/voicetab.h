#pragma once

#include "ui/controls.h"

namespace members {
class MemberScreen;
}

namespace shell {
class TForm1;
}

namespace memberdocs {

class ImagesTab;

/**
 * The member screen's Voice tab: the list `VoiceGrid` of the member's
 * recordings (read once per member visit, seven blank rows when there are
 * none), the upload box `Panel89`, playing a recording from its blob or from
 * the FTP mirror with the workstation's player, and the deletion of a
 * recording by the operators of the edition setting VoiceDeleteOperators.
 * The recorder panel files its recordings into the same list.
 */
class VoiceTab
{
public:
    /** The Images tab deletes a recording and saves an update file as it does its own documents. */
    VoiceTab(shell::TForm1& form, members::MemberScreen& memberScreen, ImagesTab& images);

    ui::StringGrid VoiceGrid;
    ui::Button Button163;                        ///< "Upload"
    // The upload box.
    ui::Panel Panel89;
    ui::Label Panel89Prompt;                     ///< "Upload new recording :"
    ui::Edit VoiceFileName;
    ui::Button Button674;                        ///< "?"
    ui::Label Panel89DescriptionLabel;           ///< "Description :"
    ui::Edit VoiceDescription;
    ui::Label VoiceNoFile;                         ///< "You must select a file to upload !"
    ui::Label VoiceBadType;                        ///< "Type not supported !"
    ui::Button Button185;                        ///< "OK"
    ui::Button Button184;                        ///< "Cancel"
    // The store's delete confirmation, over this tab.
    ui::Panel VoiceDelete;
    ui::Label VoiceDeleteQuestion;
    ui::Button VoiceDeleteOk;                    ///< "Delete"
    ui::Button VoiceDeleteCancel;                ///< "Cancel"

    /** What the confirmation holds: the recording's id, description and type. */
    QString heldId, heldDescription, heldType;

    void voiceenter();
    void Button163Click();
    void Button674Click();
    void Button184Click();
    void Button185Click();
    /** A cell of the list picked (column, row). */
    void VoiceGridSelectCell(int col, int row);
    void VoiceDeleteOkClick();
    void VoiceDeleteCancelClick();

    /** Lists a recording just stored for the current member: id, the operator, today, the description, the type. */
    void addStored(qint64 id, const QString& description, const QString& type);

private:
    void audit(const QString& description);
    void play(int row);

    shell::TForm1& m_form;
    members::MemberScreen& m_members;
    ImagesTab& m_images;
};

} // namespace memberdocs
