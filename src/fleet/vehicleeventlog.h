#pragma once

#include "fleet/vehiclepart.h"
#include "ui/controls.h"

#include <QString>
#include <QStringList>

namespace data {
class Connection;
}

namespace fleet {

/** What a new event of the log records; the operator is its `user`. */
struct NewVehicleEvent
{
    QString registration, category, description, taskNumber, user;
};

/**
 * A new event of the log under the vehicle's next number: the vehicle's rows
 * held with SELECT ... FOR UPDATE, `nextref` read (empty counts as 1), raised
 * by one and the `vehlog` row inserted with the reference "REG/year/n" and
 * the server's time, in one short transaction, taken again when the server
 * refuses it (data::RunRefusedAgain). Two workstations saving at once never
 * give one vehicle the same number. A `nextref` that is no whole number above
 * 0 throws DatabaseError and writes nothing. Returns the reference.
 */
QString InsertVehicleEvent(data::Connection& db, const NewVehicleEvent& event, int year);

/**
 * Event Done: the event completed by `user` at the server's time with its
 * description and task number as they stand, while it still counts as
 * waiting (a completion name under six characters), so of two workstations
 * completing it the first one's name stands. False when nothing was written.
 */
bool CompleteVehicleEvent(data::Connection& db, qint64 id, const QString& user, const QString& description,
                          const QString& taskNumber);

/** The categories of the event log, in their list order. */
const QStringList& VehicleEventCategories();

/**
 * The event log `Panel176` over the whole vehicle register: the waiting or
 * completed events of every vehicle, and the entry panel `EventPanel` for a
 * new event or the one opened from the list.
 */
class VehicleEventLog : private VehiclePart
{
public:
    /** The log's controls on the register panel. */
    VehicleEventLog(shell::TForm1& form, ui::Control& parent);

    ui::Panel Panel176;
    ui::Label Panel176Title{Panel176, ""};          ///< "Event Log"
    /** "Vehicle", "User", "Date", "Category", "Ref Nr", the `tranid` hidden in column 5, "Task Nr". */
    ui::StringGrid sg209{Panel176, "sg209"};
    ui::RadioButton RadioButton18{Panel176, "RadioButton18"}; ///< "Waiting"
    ui::RadioButton RadioButton19{Panel176, "RadioButton19"}; ///< "Completed"
    ui::Button Button599{Panel176, "Button599"};    ///< "New"
    ui::Button Button598{Panel176, "Button598"};    ///< "Close"
    /** "New Event": a new event, or the one opened from the list. */
    ui::Panel EventPanel{Panel176, "EventPanel"};
    ui::Label EventTitle{EventPanel, ""};           ///< "New Event"
    ui::Label EventVehicleCaption{EventPanel, ""};
    ui::ComboBox EventVehicle{EventPanel, "EventVehicle"};   ///< "Vehicle"
    ui::Label EventCategoryCaption{EventPanel, ""};
    ui::ComboBox EventCategory{EventPanel, "EventCategory"}; ///< "Category"
    ui::Label EventTaskCaption{EventPanel, ""};
    ui::Edit EventTaskNr{EventPanel, "EventTaskNr"};         ///< "Task Manager"
    ui::Label EventDescCaption{EventPanel, ""};
    ui::Memo EventDesc{EventPanel, "EventDesc"};             ///< "Description"
    /** The open event's `tranid`, "0" for a new one. Never shown. */
    ui::Label EventId{EventPanel, "EventId"};
    /** "Completed : " with who and when, empty while the event waits. */
    ui::Label EventCompleted{EventPanel, "EventCompleted"};
    ui::Button Button603{EventPanel, "Button603"};  ///< "Event Done"
    ui::Button Button602{EventPanel, "Button602"};  ///< "Cancel"
    ui::Button Button601{EventPanel, "Button601"};  ///< "Save"

    /**
     * The register's "Event Log": the log in front with the waiting events,
     * the entry panel hidden. Also after every Save and Event Done.
     */
    void open();
    /** "New": the entry panel emptied for a new event. */
    void Button599Click();
    /** A row of the log: that event in the entry panel, "Event Done" offered while it waits and right 134 is held. */
    void sg209SelectCell(int col, int row);
    /** "Save": a new event under the vehicle's next number, or the open one updated. */
    void Button601Click();
    /** "Event Done": with right 134, the open event completed by the operator. */
    void Button603Click();
    /** "Cancel" of the entry panel. */
    void Button602Click();
    /** "Close" of the log. */
    void Button598Click();
    /** "Waiting" and "Completed": the events of every vehicle, newest first. */
    void RadioButton18Click();
    void RadioButton19Click();

private:
    void layOut();
    void bind();
    /** The entry panel's vehicles, the unsold ones, while it holds fewer than three. */
    void loadEventVehicles();
    /** The list of the waiting or the completed events. */
    void listEventLog(bool completed);
};

} // namespace fleet
