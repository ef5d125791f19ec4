#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <span>

namespace data {
class Field;
class Query;
} // namespace data

namespace ui {
class ComboBox;
class Control;
class Form;
} // namespace ui

namespace funerals {

/** What a `funeral` column holds and how its value is taken from its controls. */
enum class ColumnForm {
    Text,          ///< the control's text as typed
    Money,         ///< an amount box's text as typed (rands, cents after ".")
    Lines,         ///< a memo's lines
    FlagYN,        ///< a check box: "Y" ticked, "N" not
    Flag10,        ///< a check box: "1" ticked, "0" not
    CoffinSize,    ///< the first ticked coffin-size box, "0" for none
    Date,          ///< a date picker's date
    MomentMinutes, ///< a date picker's date with a time picker's hours and minutes
    MomentSeconds, ///< the same with seconds
    TotalFrom14,   ///< the total line from its 14th character
    TotalFrom13,   ///< the total line from its 13th character
    Computed,      ///< worked out by the save (the lowering end)
    LoginName,     ///< the operator's name
    ServerTime,    ///< the server's current time
    Fixed,         ///< a fixed value written by the save ("Y")
    Other,         ///< written by another screen (authorisation, workshop, receipts, trips, tracker)
};

/**
 * One column of `funeral`: the controls it is taken from (the first names
 * the date or the text, a second the time; the coffin size names its five
 * boxes), their kind and panel, its form and the statements of the save
 * that write it ("I" the first insert, "N1" to "N7" the updates after it,
 * "E1" to "E8" the updates of an opened arrangement; empty when only other
 * screens write it).
 */
struct FuneralColumn
{
    const char* column;
    const char* controls;   ///< blank-separated control names; "" for none
    const char* kind;       ///< the controls' kind as ui::Control::kind() names it; "" for none
    const char* panel;      ///< the panel holding the controls; "" for none
    ColumnForm form;
    const char* statements; ///< blank-separated statement labels
    /** True for the five columns that are dates of the database, bound as dates. */
    bool dateColumn = false;

    QStringList controlNames() const;
    QStringList statementLabels() const;
};

/** Every column of `funeral` but `tranid`, once, grouped as the record's groups. */
std::span<const FuneralColumn> funeralColumns();

/** The columns a statement label writes, in the map's order. */
QStringList columnsWrittenBy(const QString& statement);

/** The column of that name (without regard to case), or nullptr. */
const FuneralColumn* funeralColumn(const QString& name);

/**
 * The columns of a `funeral` row into the controls of the form the column
 * map names for them, in the order given (arrangementload.cpp).
 */
void LoadColumns(const ui::Form& form, data::Query& row, std::initializer_list<const char*> columns);

/**
 * The list's entry equal to the stored text selected. A stored text the
 * list does not hold stays as the box's text, so that a save does not
 * write the entry over it; a pick-only list can show only its entries.
 */
void loadSelection(ui::ComboBox& list, const QString& stored);

/** The text into an edit, a list, a label or a memo. */
void loadText(ui::Control& c, const QString& text);

/** A stored date or moment; none for a text the database cannot read as one, which leaves a picker as it is. */
std::optional<QDateTime> loadMoment(const data::Field& f);

} // namespace funerals
