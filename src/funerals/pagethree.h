#pragma once

#include <QDateTime>
#include <QString>

namespace ui {
class ComboBox;
}

namespace funerals {

/** The invoice number shown for a new arrangement whose branch has no `branch` row. */
inline const QString kNoInvoiceNumber = QStringLiteral("00000");

/**
 * Whether the after-hours authorisation "2" is offered at that moment of the
 * workstation's clock: on Saturday and Sunday, and from 18:00 on weekdays.
 */
bool afterHoursAuthorisation(const QDateTime& now);

/** The five branch towns, whose staff acknowledge the workshop's arrangements. */
bool acknowledgingBranch(const QString& branch);

/**
 * Whether the workshop panel's "Close" is enabled: the branches that run
 * their own workshop bookings close it only once the acknowledgement box is
 * ticked; every other branch, whatever the box shows.
 */
bool workshopCloseEnabled(const QString& branch, bool acknowledged);

/** The item of the list whose text is exactly the list's text, selected; none leaves the selection. */
void selectExactly(ui::ComboBox& list);

} // namespace funerals
