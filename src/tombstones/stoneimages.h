#pragma once

#include "ui/controls.h"

#include <QString>

namespace shell {
class TForm1;
}

namespace data {
class Connection;
}

namespace tombstones {

class TombstoneScreen;

/** The type a file is stored with: the last three characters of its name, in their case (".jpeg" gives "peg"). */
QString StoneImageType(const QString& fileName);

/**
 * Whether a stored type may name a working file: one or more ASCII letters
 * and digits. Anything else could lead the file out of the reports folder.
 */
bool IsStoneImageType(const QString& type);

/**
 * Stores a file of the order: the row first (the operator, the description,
 * the server's time, the type, the order's key), then the bytes into the
 * row that this insert made, never the order's newest row, which may be
 * another workstation's upload. Returns the row's key.
 */
qint64 StoreStoneImage(data::Connection& db, int stoneref, const QString& user, const QString& description,
                       const QString& type, const QByteArray& bytes);

/**
 * "Images" (`Button225`) on the order's first page and the panel
 * "TombStone Images" `Panel103`: the files of the order on the page
 * (`stoneimage` rows of `StoneRow`) in `sg33`, their upload through
 * "Upload Image" `Panel104`, and a listed file written to the reports
 * folder, opened when it is a PDF document.
 */
class StoneImagesPanel
{
public:
    StoneImagesPanel(shell::TForm1& form, TombstoneScreen& screen);

    ui::Label Title;
    /** Column 0 the file's `tranid`, 1 the operator who uploaded it, 2 when. */
    ui::StringGrid sg33;
    ui::Button Button227; ///< "UpLoad"
    ui::Button Button226; ///< "Close"
    ui::Panel Panel104;   ///< "Upload Image"
    ui::Label UploadTitle;
    ui::Label Edit443Caption;
    ui::Edit Edit443; ///< "Description"
    ui::Label Edit444Caption;
    ui::Edit Edit444;     ///< "FileName", the full path of the file to upload
    ui::Button Button230; ///< "?"
    ui::Button Button228; ///< "Upload"
    ui::Button Button229; ///< "Cancel"

    /** "Images": the order's files listed (never their bytes), the panel in front. */
    void Button225Click();
    /** "Close" of the list. */
    void Button226Click();
    /** "UpLoad": the upload panel in front with empty boxes. */
    void Button227Click();
    /** "?": the file chosen into `Edit444`. */
    void Button230Click();
    /**
     * "Upload": with a description and a file name each longer than five
     * characters, the file read, a row inserted for the order and the bytes
     * stored into that row by its own key. Otherwise nothing at all.
     */
    void Button228Click();
    /** "Cancel" of the upload panel. */
    void Button229Click();
    /** A listed file chosen: written to the reports folder; a PDF document opened. */
    void sg33SelectCell(int col, int row);

private:
    void placeControls();

    shell::TForm1& m_form;
    TombstoneScreen& m_screen;
};

} // namespace tombstones
