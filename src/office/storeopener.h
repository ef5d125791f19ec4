#pragma once

#include "office/audience.h"

#include <QStringList>

#include <vector>

namespace data {
class Connection;
}

namespace shell {
class TForm1;
}

namespace ui {
class Control;
class ComboBox;
class Label;
class Panel;
class RichEdit;
class StringGrid;
} // namespace ui

namespace office {

/** How an opening fills column 0 of the store's index grid. */
enum class IndexFill {
    Chapters,          ///< the chapter titles of code group 39, from row 1, rows added as needed
    DorsqlTitlesOnly,  ///< the fixed instruction titles in the edition of "C:\DORSQL6"; elsewhere as it was
};

/** One document store's screen as its opener sees it: the store as data. */
struct StoreOpening
{
    ReadingStore store;
    const char* table;       ///< "ops" or "instruct": a fixed name, never input
    const char* openedAudit; ///< "OP Opened" or "Instruct Opened"
    ui::Panel& screen;
    /** The boxes and controls every opening hides. */
    std::vector<ui::Control*> hidden;
    /** The editing buttons shown with right 60 "Edit OP" and hidden without. */
    std::vector<ui::Control*> editing;
    ui::ComboBox& list;     ///< the documents the operator may read
    ui::RichEdit& area;     ///< the document area, enabled and emptied
    ui::RichEdit& copy;     ///< its hidden stored copy, emptied
    ui::Label& title;       ///< the document's title label, emptied
    ui::StringGrid& index;  ///< the index grid, set to 21 rows
    ui::Panel& indexBox;    ///< shown in front of the screen
    IndexFill fill;
};

/**
 * Opens a store in its starting state: the boxes hidden, the document
 * area and the list emptied, the names of the documents the operator's
 * branch may read listed, the editing buttons by right, the audit row of
 * the opening written once and the index in front. Run with no input, so
 * a store returns through it to a fresh screen after a change.
 */
void OpenStore(shell::TForm1& form, const StoreOpening& store);

/** The `opname` of every row of the table that one of `branch`, `branch1`, `branch2` names for an audience, in the server's order. */
QStringList ReadableDocuments(data::Connection& db, const char* table, const QStringList& audiences);

/** The fifteen chapter titles of the instructions index of the edition in "C:\DORSQL6", in order. */
const QStringList& DorsqlInstructionTitles();

} // namespace office
