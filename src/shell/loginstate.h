#pragma once

#include "data/daytext.h"
#include "data/query.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace shell {

/**
 * Date and number settings every screen formats and parses dates with:
 * the workstation's locale with the short date format "dd/mm/yyyy".
 */
struct FormatSettings
{
    QLocale locale;
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy"); // Qt's spelling of "dd/mm/yyyy"
    QChar dateSeparator = QLatin1Char('/');

    /** A date as the lists show it ("17/03/2024"). */
    QString dateText(const QDate& d) const
    {
        if (usualDateFormat())
            if (QString text = data::DayText(d); !text.isEmpty())
                return text;
        return d.toString(shortDateFormat);
    }
    /** A date and time as the lists show them: the date, a blank and the long time ("17/03/2024 09:07:03"). */
    QString dateTimeText(const QDateTime& t) const { return dateTimeText(t.date(), t.time()); }
    QString dateTimeText(const QDate& d, const QTime& time) const
    {
        if (usualDateFormat())
            if (QString text = data::DayTimeText(d, time); !text.isEmpty())
                return text;
        return dateText(d) + QLatin1Char(' ') + time.toString(QStringLiteral("hh:mm:ss"));
    }
    /** A column's date (and time) as the lists show it, read without a local time made of it. */
    QString dateText(const data::Field& f) const { return usualDateFormat() ? f.dateText() : dateText(f.asDate()); }
    QString dateTimeText(const data::Field& f) const
    {
        return usualDateFormat() ? f.dateTimeText() : dateTimeText(f.asDate(), f.asTime());
    }

private:
    /** The format every workstation has: written digit by digit (a list has thousands of dates). */
    bool usualDateFormat() const { return shortDateFormat == QLatin1String("dd/MM/yyyy"); }
};

/** The positions of the rights string, 1 to RightPositions. */
inline constexpr int RightPositions = 150;

/**
 * Whether position p (1 to 150) of the rights string is granted: its
 * character is "1". Any other character, a position beyond the end of the
 * string and a position outside 1 to 150 grant nothing.
 */
bool SecurePosition(const QString& secureString, int p);

/**
 * The operator's login state, kept on the main window. Login writes it; every
 * screen reads it. The names are the ones the screens use.
 */
struct LoginState
{
    /**
     * The operator's login name as the database holds it (`users`.`Code`),
     * however it was typed ("ANN", "ann " and "ánn" find "ann"); empty until
     * a login has found the operator and the password was right.
     */
    QString loginCode;
    QString UserName;
    QString UserBranch;
    QString UserLock;
    QString SecureString;
    int LoginDay = 0;      ///< idle limit in ticks
    int Nowlogged = 0;     ///< idle counter, reset by every operator action
    QString mymac;         ///< workstation id
    QString pcname;
    QString curdir;        ///< program folder, Windows form, no trailing backslash
    QString databasename;
    FormatSettings aformat;
    QString PrinterOn;
    int PrintSpaceRec = 0; ///< 0 where no settings file gives one (the default edition)
    int PrintSpaceRep = 0;
    /** The spacing between printed lines, in the printer's units, where none is set (0): lines apart at 10 points. */
    static constexpr int StandardPrintSpace = 45;
    /** The receipt and report spacings to print with: the standard one for a spacing of 0 or less. */
    int recSpacing() const { return PrintSpaceRec > 0 ? PrintSpaceRec : StandardPrintSpace; }
    int repSpacing() const { return PrintSpaceRep > 0 ? PrintSpaceRep : StandardPrintSpace; }
    QStringList recHeader; ///< the receipt's four header lines ("Rec.Ini")
    QStringList recFooter; ///< the receipt's four footer lines
    QString BrTel;
    QString PrinterSetTo;  ///< the printer last made the default; empty after login
    QString barl, bart, barw, barh; ///< the card barcode's position, "0" until the card screen reads it
    bool tombchst = false;
    bool tryupdate = false;
    int updatetimes = 0;
    bool lettersloaded = false;
    bool fromveh = false;
    QString currord;       ///< `tranid` of the order request last opened from the order list
    bool checkupdate = false;
    int tasktimer = 0;
    bool writecon = false; ///< signature pad connected in this run
};

} // namespace shell
