#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <optional>

namespace data {
class Connection;
}

namespace shell {
class TForm1;
}

namespace office {

/** The height of one help page in the picture: the area is this times the entry's pages high. */
inline constexpr int HelpPageHeight = 737;

/** "Pages :" or "Page Width :" as a whole number from 1; nullopt for anything else. */
std::optional<int> HelpFigure(const QString& typed);

/** A help entry's name, description and page figures as the edit panel gives them. */
struct HelpEntry
{
    QString name, description;
    int pages = 1, width = 1;
};

/** Stores a new entry with its picture in one insert; returns its `tranid`. */
qint64 AddHelpEntry(data::Connection& db, const HelpEntry& entry, const QByteArray& picture);

/**
 * Changes the entry's name, description and figures by its key in one
 * update, its picture kept: of two editors saving one entry the later save
 * stands whole. False when the entry is gone.
 */
bool SaveHelpEntry(data::Connection& db, qint64 tranid, const HelpEntry& entry);

/**
 * The help index `ghelp` ("Brannock Help"): the entries by name in `sg78`,
 * each row carrying its `tranid` in a hidden third column so that two
 * entries of one name and description each reach their own row; the page
 * view `Panel88` showing an entry's JPEG unscaled in `ScrollBox3`; the edit
 * panel `Panel87` for a new entry (its file read before the row is
 * inserted with it) or, for the operators of `HelpEditors`, an entry's
 * name, description and figures.
 */
class HelpIndexScreen
{
public:
    explicit HelpIndexScreen(shell::TForm1& form);

private:
    shell::TForm1& m_form;

public:
    shell::ScreenPanel ghelp;
    ui::Label Heading; ///< "Brannock Help"
    /** Name, description, and the hidden `tranid`. */
    ui::StringGrid sg78;
    ui::Button Button148; ///< "New"
    ui::Button Button146; ///< "Close"

    ui::Panel Panel87; ///< "Add Help Content"
    ui::Label EditHeading;
    ui::Label NameCaption, DescCaption, FileCaption, PagesCaption, WidthCaption;
    ui::Edit HelpName, HelpDesc, HelpFile, HelpPages, HelpWidth;
    ui::Button Button149; ///< "?"
    /** Hidden: the `tranid` of the entry being edited, "0" for a new one. */
    ui::Label Label1566;
    /** Red, shown when "Pages :" or "Page Width :" is not a whole number from 1. */
    ui::Label FiguresLabel;
    ui::Button Button152; ///< "OK"
    ui::Button Button153; ///< "Cancel"

    ui::Panel Panel88; ///< "Help Content"
    ui::Label ViewHeading;
    ui::Label Label1563; ///< the entry's description
    ui::ScrollBox ScrollBox3;
    ui::Image Image4;
    ui::Button Button154; ///< "Close"

    /** Help > "Index" and the Welcome panel's "Help": the index opened and listed anew. */
    void Index1Click();
    void Button148Click();
    void Button149Click();
    void Button152Click();
    void Button153Click();
    /** The name column shows the entry; the description shows it too, or opens it for editing to a help editor. */
    void sg78SelectCell(int col, int row);
    void Button154Click();
    void Button146Click();

private:
    bool isEditor() const;
    void showEntry(qint64 id, const QString& description);
    void editEntry(qint64 id);
};

} // namespace office
