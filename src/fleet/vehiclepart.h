#pragma once

class QDate;
class QString;

namespace shell {
class TForm1;
}

namespace fleet {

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

} // namespace fleet
