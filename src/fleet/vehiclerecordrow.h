#pragma once
// The vehicle row as the record shows it: one value the opening loads, the
// tabs fill their boxes from and write their boxes into, and the updates
// write back. A column is named here and nowhere else in the record.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace data {
class Connection;
}

namespace fleet {

/**
 * The columns of one `vehicle` row the record shows. Text columns hold the
 * stored text (NULL as empty); dates hold no date for NULL, the zero date
 * or text that is no date; the stamps' times as stored.
 */
struct VehicleRecord
{
    QString tranid;

    // The header.
    QString RegNr, branch, type, description, Available, funeral, vehmake, vehmodel, odometer, radio, chbat, chtyr,
        chnet, chser, vehsold;
    QDate regdate, lpoli;

    // Netstar.
    QString netsys, conttype, netcontuser, netbatord, netbatcomp;
    QDate contend, netexp, netbat;
    QDateTime netcontdate;

    // Battery.
    QString batnr, batord, battcomm;
    QDate batwarex;

    // Tyres.
    QString tyrpres, tyreord, tyreordam, tyreorddone;

    // Service.
    QString nextserv, servint, servmon, brakerep, servtype, servord, mechread, servtyp;
    QDate servplan;

    // Finance and the logbook.
    QString finhouse, accnr, bank, ownera, warrkm, regcom, reregwho, logscanwho, logbookorig, logbookcop, logbookinfo,
        regchord, preb, cor, completed, loghr, insig, tranname, regch, lrec, lrecm;
    QDate finalpay, logreq, logrec;
    /** When the stamps were made, as a list shows a date ("dd/mm/yyyy", empty for none). */
    QString reregwhen, logscanwhen;

    // Insurance.
    QString insure, inspol, insprem, insam;

    // Info.
    QString tyrsize, vehwei, vehload, assetnr, vehyear, vinnr, warexkm;
    QDate warexpdate;

    // The registration update and the roadworthiness test.
    QString regpurord, regdone, plonveh, corcom;
    QDate cortest;

    /** Whether a text column reads "Y". */
    static bool flag(const QString& column) { return column == QLatin1String("Y"); }
};

/** One column of VehicleRecord: its name in `vehicle` and its member. */
struct VehicleColumn
{
    const char* name;
    QString VehicleRecord::*text = nullptr;
    QDate VehicleRecord::*date = nullptr;
    QDateTime VehicleRecord::*moment = nullptr;
    /** A time shown as a list's date, never written back. */
    bool shownDate = false;
};

/** Every column of VehicleRecord but `tranid`: a new column is one line here. */
inline const std::vector<VehicleColumn>& VehicleRecordColumns()
{
    using R = VehicleRecord;
    static const std::vector<VehicleColumn> columns = {
        {"RegNr", &R::RegNr},
        {"branch", &R::branch},
        {"type", &R::type},
        {"description", &R::description},
        {"Available", &R::Available},
        {"funeral", &R::funeral},
        {"vehmake", &R::vehmake},
        {"vehmodel", &R::vehmodel},
        {"odometer", &R::odometer},
        {"2radio", &R::radio},
        {"chbat", &R::chbat},
        {"chtyr", &R::chtyr},
        {"chnet", &R::chnet},
        {"chser", &R::chser},
        {"vehsold", &R::vehsold},
        {"netsys", &R::netsys},
        {"conttype", &R::conttype},
        {"netcontuser", &R::netcontuser},
        {"netbatord", &R::netbatord},
        {"netbatcomp", &R::netbatcomp},
        {"batnr", &R::batnr},
        {"batord", &R::batord},
        {"battcomm", &R::battcomm},
        {"tyrpres", &R::tyrpres},
        {"tyreord", &R::tyreord},
        {"tyreordam", &R::tyreordam},
        {"tyreorddone", &R::tyreorddone},
        {"nextserv", &R::nextserv},
        {"servint", &R::servint},
        {"servmon", &R::servmon},
        {"brakerep", &R::brakerep},
        {"servtype", &R::servtype},
        {"servord", &R::servord},
        {"mechread", &R::mechread},
        {"servtyp", &R::servtyp},
        {"finhouse", &R::finhouse},
        {"accnr", &R::accnr},
        {"bank", &R::bank},
        {"ownera", &R::ownera},
        {"warrkm", &R::warrkm},
        {"regcom", &R::regcom},
        {"reregwho", &R::reregwho},
        {"logscanwho", &R::logscanwho},
        {"logbookorig", &R::logbookorig},
        {"logbookcop", &R::logbookcop},
        {"logbookinfo", &R::logbookinfo},
        {"regchord", &R::regchord},
        {"preb", &R::preb},
        {"cor", &R::cor},
        {"compl", &R::completed},
        {"loghr", &R::loghr},
        {"insig", &R::insig},
        {"tranname", &R::tranname},
        {"regch", &R::regch},
        {"lrec", &R::lrec},
        {"lrecm", &R::lrecm},
        {"insure", &R::insure},
        {"inspol", &R::inspol},
        {"insprem", &R::insprem},
        {"insam", &R::insam},
        {"tyrsize", &R::tyrsize},
        {"vehwei", &R::vehwei},
        {"vehload", &R::vehload},
        {"assetnr", &R::assetnr},
        {"vehyear", &R::vehyear},
        {"vinnr", &R::vinnr},
        {"warexkm", &R::warexkm},
        {"regpurord", &R::regpurord},
        {"regdone", &R::regdone},
        {"plonveh", &R::plonveh},
        {"corcom", &R::corcom},
        {"regdate", nullptr, &R::regdate},
        {"lpoli", nullptr, &R::lpoli},
        {"contend", nullptr, &R::contend},
        {"netexp", nullptr, &R::netexp},
        {"netbat", nullptr, &R::netbat},
        {"batwarex", nullptr, &R::batwarex},
        {"servplan", nullptr, &R::servplan},
        {"finalpay", nullptr, &R::finalpay},
        {"logreq", nullptr, &R::logreq},
        {"logrec", nullptr, &R::logrec},
        {"warexpdate", nullptr, &R::warexpdate},
        {"cortest", nullptr, &R::cortest},
        {"netcontdate", nullptr, nullptr, &R::netcontdate},
        {"reregwhen", &R::reregwhen, nullptr, nullptr, true},
        {"logscanwhen", &R::logscanwhen, nullptr, nullptr, true},
    };
    return columns;
}

/** The first `vehicle` row of the registration (by `tranid`); nullopt when there is none. */
std::optional<VehicleRecord> LoadVehicleRecord(data::Connection& db, const QString& registration);

/**
 * The text and date columns in which `edited` differs from `loaded`, written
 * to the row `vehicleId` by one update, so that what another workstation
 * wrote to the columns this operator left alone stands. Returns the number
 * of columns written.
 */
int SaveChangedColumns(data::Connection& db, const QString& vehicleId, const VehicleRecord& loaded,
                       const VehicleRecord& edited);

} // namespace fleet
