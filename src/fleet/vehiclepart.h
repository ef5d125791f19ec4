#pragma once

#include <functional>

class QDate;
class QString;

namespace shell {
class TForm1;
}

namespace fleet {

struct VehicleRecord;

/** What every part of the vehicle register uses: the main window, the idle counter, today and the audit row. */
class VehiclePart
{
protected:
    explicit VehiclePart(shell::TForm1& form)
        : m_form(form)
    {
    }

    /** An operator action: the idle counter starts again. */
    void touch();
    QDate today() const;
    /** An audit row of the operator and the member shown. */
    void audit(const QString& description);

    shell::TForm1& m_form;
};

/**
 * A tab of the vehicle record: its boxes are filled from the vehicle row
 * the record opened and written back into it, the row's columns named only
 * in VehicleRecord.
 */
class VehicleRecordTab : protected VehiclePart
{
public:
    virtual ~VehicleRecordTab() = default;
    /** The tab's boxes from the opened row (an empty record when the vehicle is gone). */
    virtual void load(const VehicleRecord& opened) = 0;
    /** The tab's boxes into the record: the columns its Update writes. */
    virtual void store(VehicleRecord& /*edited*/) const {}
    /** The tab's history lists of the opened vehicle. */
    virtual void fillLists(const QString& /*registration*/) {}

protected:
    /** `opened` is the record's row as loaded, shared by the tabs. */
    VehicleRecordTab(shell::TForm1& form, VehicleRecord& opened)
        : VehiclePart(form)
        , m_opened(opened)
    {
    }

    /**
     * The tab's Update: the columns of its boxes the operator changed since
     * the opening written to the vehicle row `vehicleId`, the others left as
     * another workstation may have written them; the opened row takes them.
     */
    void saveChanged(const QString& vehicleId);
    /** As saveChanged, of the boxes `store` writes into the row. */
    void saveChanged(const QString& vehicleId, const std::function<void(VehicleRecord&)>& store);

    VehicleRecord& m_opened;
};

} // namespace fleet
