#pragma once

#include "ui/controls.h"

namespace app {
class ProgramUpdate;
}

namespace members {
class MemberScreen;
}

namespace shell {
class TForm1;
}

namespace memberdocs {

/** Puts the cells into the first row whose id cell (column 0) is empty, or into a row added at the end. */
void FillFirstFreeRow(ui::StringGrid& grid, const QStringList& cells);

/**
 * The description an upload is stored under, so that no two of the member's
 * documents share one: 20 passes over the listed descriptions, each one equal
 * to it (without regard to case) raising a counter that runs on over the
 * passes and renaming it the typed text, a blank and the counter in two
 * digits ("Receipt", with "RECEIPT" and "Receipt 01" listed, is "Receipt 02").
 */
QString UnlistedDescription(const QStringList& listed, const QString& typed);

/** The descriptions of the member's document list `ImageGrid`, heading left out. */
QStringList ListedDescriptions(const ui::StringGrid& grid);

/** The controls of an upload box (400 x 200): a file name with its "?", a description, two messages, OK, Cancel. */
struct UploadBox
{
    ui::Label& prompt;
    ui::Edit& fileName;
    ui::Button& choose;
    ui::Label& descriptionLabel;
    ui::Edit& description;
    ui::Label& noFile;   ///< "You must select a file to upload !"
    ui::Label& badType;
    ui::Button& ok;
    ui::Button& cancel;
};

/**
 * Captions and places an upload box's controls: the boxes above the caption
 * the panel shows in its middle, the messages (hidden, red) below it.
 */
void LayOutUploadBox(const UploadBox& box, const QString& prompt, const QString& descriptionLabel,
                     const QString& badType);

/** Captions and places a delete confirmation ("Image Delete") with its "Delete" and "Cancel"; hidden. */
void LayOutDeleteConfirmation(ui::Panel& panel, ui::Label& question, ui::Button& remove, ui::Button& cancel);

/**
 * The member screen's Images tab: the list `ImageGrid` of the member's
 * documents (read once per member visit), the upload box `UploadNow`, the
 * delete confirmation `Panel71`, opening a document (from its blob or from
 * the FTP mirror of the scans share) and the update files of "00getnew".
 * The list and the upload box are the member screen's; this class adds
 * their controls and handlers.
 */
class ImagesTab
{
public:
    ImagesTab(shell::TForm1& form, members::MemberScreen& memberScreen);

    /** The program update that checks and writes an update file; it is made after this tab. */
    void setProgramUpdate(app::ProgramUpdate& update);

    // On the tab: "Upload".
    ui::Button Upload;
    // The upload box.
    ui::Label UploadPrompt;                      ///< "Select image to upload"
    ui::Edit UploadFileName;
    ui::Button GetUploadFile;                    ///< "?"
    ui::Label UploadDescriptionLabel;            ///< "Description"
    ui::Edit UploadDescription;
    ui::Label UploadNoFile;                      ///< "You must select a file to upload !"
    ui::Label UploadBadType;                     ///< "File type not supported !"
    ui::Button OkUpload;                         ///< "OK"
    ui::Button CancelUpload;                     ///< "Cancel"
    // The delete confirmation "Image Delete".
    ui::Panel Panel71;
    ui::Label Panel71Question;                   ///< "Do you want to delete this image ?"
    ui::Button Button139;                        ///< "Delete"
    ui::Button Button140;                        ///< "Cancel"

    /** What the confirmation holds: the row's id and its file name's description and type. */
    QString heldId, heldDescription, heldType;

    void ImagesEnter();
    void UploadClick();
    void GetUploadFileClick();
    void CancelUploadClick();
    void OkUploadClick();
    /** A cell of the list picked (column, row). */
    void ImageGridSelectCell(int col, int row);
    void Button139Click();
    void Button140Click();

    /**
     * Saves the update file of the "00getnew" row of that id into the program
     * folder, when its signature verifies (a click on the row of a list).
     */
    void saveUpdateFile(qint64 id);
    /**
     * Deletes the current member's row of that id and its copy on the scans
     * share ("<lidno> <description>.<type>"), hides the confirmation that
     * asked, writes the audit row and reloads the member.
     */
    void deleteDocument(ui::Panel& confirmation, const QString& id, const QString& description, const QString& type);

private:
    bool allowed(int position) const;
    void audit(const QString& description, bool withMember = true);
    void openDocument(int row);
    QString dataName() const;
    app::ProgramUpdate& programUpdate() const;

    shell::TForm1& m_form;
    members::MemberScreen& m_members;
    app::ProgramUpdate* m_update = nullptr;
};

} // namespace memberdocs
