#pragma once

#include <QString>

#include <optional>

namespace data {
class Query;
}

namespace ui {
class ComboBox;
}

namespace tasks {

/**
 * The person the filter `ComboBox274` chooses: its text, when an entry of
 * its list is selected and the text is not exactly "All". None: the lists
 * are for tasks from everyone (a typed text that selects no entry too).
 * Every view that narrows by person asks this, when it runs.
 */
std::optional<QString> ChosenPerson(const ui::ComboBox& filter);

/** The creator test of a view narrowed to a chosen person, with the value `:chosen`; "" without one. */
QString ChosenCreatorSql(bool chosen);

/** Binds `:chosen` when a person is chosen. */
void BindChosen(data::Query& q, const std::optional<QString>& chosen);

} // namespace tasks
