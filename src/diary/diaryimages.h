#pragma once

#include "tasks/taskimages.h"
#include "ui/controls.h"

#include <QString>

namespace shell {
class TForm1;
}

namespace diary {

/**
 * The diary files: `diaryimag00` to `diaryimag99` by `diaryid`, the entry's
 * number padded to two ("7" and "107" share `diaryimag07`), by the task
 * files' table rule.
 */
inline constexpr tasks::AttachmentFamily DiaryFiles{"diaryimag", "diaryid", 2, "diary entry"};

/** "diaryimag" and the entry's table number; throws tasks::NoAttachmentTable. */
QString DiaryImageTable(const QString& entryId);

/**
 * The image panel `Panel199` ("Images") of a stored diary entry, beside the
 * entry form: the list `StringGrid18` of the entry's files, opening one,
 * and the upload panel `Panel200` laid on it. Every action works on the
 * entry the form holds at the time (`Label2951`).
 */
class DiaryImagesPanel
{
public:
    DiaryImagesPanel(shell::TForm1& form, ui::Panel& diary, const ui::Label& entryNumber);

    ui::Panel Panel199;
    ui::StringGrid StringGrid18; ///< the key (hidden), "Date", "User", "Description"
    ui::Button Button678;        ///< "Upload"
    ui::Button Button677;        ///< "Close"
    ui::Panel Panel200;
    ui::Edit Edit820;     ///< "Filename"
    ui::Button Button679; ///< "?"
    ui::Edit Edit821;     ///< "Description"
    ui::Button Button681; ///< "Upload"
    ui::Button Button680; ///< "Close"

    /** The panel placed beside the entry form at these bounds, its controls laid out in it. */
    void place(int left, int top, int width, int height);

    /** "Images" on the entry form: the panel in front, the entry's files listed. */
    void Button676Click();
    void Button677Click();
    /** "Upload": the upload panel in front, both boxes empty. */
    void Button678Click();
    /** "?": the open-file dialog from "c:\". */
    void Button679Click();
    /** "Upload" on the upload panel: the file read, then stored with the entry, the list again. */
    void Button681Click();
    void Button680Click();
    /** A click in the list: the row's file written to a working file and opened. */
    void StringGrid18Click();

private:
    QString entryId() const;

    shell::TForm1& m_form;
    const ui::Label& m_entryNumber;
    ui::Label m_heading, m_fileCaption, m_descriptionCaption;
};

} // namespace diary
