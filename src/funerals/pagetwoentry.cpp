/*
 * Turns plain values into page 2's coffin options, mortuary charge, birth date, age and
 * after-hours answer. Two constant tables drive the options: the coffin's text is upper-cased, a
 * row is looked up and its strings become a list, with the second table consulted first for a
 * stored arrangement. The mortuary cost multiplies days by a rate that depends on age, and the age
 * is counted from a birth date such as the identity number yields. No function keeps state or
 * reads the clock; the caller passes today in, so equal arguments give equal results.
 */
#include "funerals/pagetwoentry.h"

#include <algorithm>
#include <stdexcept>

namespace funerals {

namespace {

// One row serves one or more coffin texts that share the same options. The lists only point at
// arrays that live as long as the table itself, so pass rows by pointer or reference and keep no
// copy built from temporaries.
struct FixedOptions
{
    std::initializer_list<const char*> coffins; ///< upper case
    std::initializer_list<const char*> options;
};

// Options are shown in the order written here, after the stock coffins found. A coffin text
// belongs in one row only, since the lookup stops at the first match.
const FixedOptions kFixedOptions[] = {
    {{"PLAIN DEAL COFFIN - 6FT"}, {"Chip - 6ft - Scall - Plain - Rope"}},
    {{"PAINTED COFFIN - 6FT"},
     {"Chip - 6ft - Flat Lid - Shell - Maluti", "Chip - 6ft - Flat Lid - Shell - Wallnut",
      "Chip - 6ft - Flat Lid - Shell - Sandalwood", "Chip - 6ft - Scall - Shell - Kiaat",
      "Chip - 6ft - Scall - Shell - Ironwood"}},
    {{"FOIL COFFIN - FLAT LID"},
     {"Mdf - Flat Lid - Foil - Ironwood - Cream Handles", "Mdf - Flat Lid - Foil - Kiaat - Cream Handles",
      "Mdf - Flat Lid - Foil - Oak - Cream Handles", "Mdf - Flat Lid - Foil - Wallnut - Cream Handles"}},
    {{"FOIL COFFIN - RAISED OPEN FACED", "FOIL RAISED OPEN FACED 6FT (ROF)"},
     {"Mdf - Rof - Foil - Ironwood - Cream Handles", "Mdf - Rof - Foil - Kiaat - Cream Handles",
      "Mdf - Rof - Foil - Oak - Cream Handles", "Mdf - Rof - Foil - Wallnut - Cream Handles",
      "Chip - 6ft - Flat Lid - Shell - Sandalwood", "Chip - 6ft - Flat Lid - Shell - Maluti"}},
    {{"FOIL COFFIN - 3TIER", "FOIL COFFIN - CRUCIFIX"},
     {"Mdf - 3Tier - Foil - Ironwood - Cream Handles", "Mdf - 3Tier - Foil - Kiaat - Cream Handles",
      "Mdf - 3Tier - Foil - Oak - Cream Handles", "Mdf - 3Tier - Foil - Wallnut - Cream Handles"}},
    {{"PINE QUATRO COFFIN"}, {"Quatro - Pine - Fantacy", "Quatro - Pine - Light Stain"}},
    {{"DOME CASKET TRANQUILITY"},
     {"Casket - Super Dome - Magnificent - Cathederal", "Casket - Dome - Presidential - Tranquility",
      "Casket - Dome - Tranquility - Woven Leather"}},
    {{"CASKET - SUPER DOME"}, {"Casket - Dome - Magnificent - Tranquility"}},
    {{"CASKET - DOME"},
     {"Casket - Dome - Excellance - Kiaat", "Casket - Dome - Pine - Light Stain", "Casket - Dome - Polished Pine"}},
    {{"CASKET - 3TIER FOIL"},
     {"Casket - 4Tier - Ironwood - Rs Bronze Handles", "Casket - 4Tier - Kiaat - Rs Bronze Handles",
      "Casket - 4Tier - Wallnut - Rs Gold Handles"}},
    {{"PAINTED COFFIN - O/SIZE"},
     {"Chip - O/Size - Scall - Sandlewood - Shell", "Chip - O/Size - Scall - Maluti - Shell"}},
    {{"PAINTED COFFIN - 5FT", "PAINTED COFFIN - 4FT"}, {"Scall - 4ft6 - Pine - Light Stain - Shell"}},
    {{"PAINTED COFFIN - 3FT", "PAINTED COFFIN - 2FT6"},
     {"Scall - 3ft - Pine - Light Stain - Shell", "Scall - 3ft - White - Light Stain - Shell"}},
    {{"PAINTED COFFIN - 2FT", "PAINTED COFFIN - 1FT6"},
     {"Scall - 1ft9 - Pine - Light Stain - Shell", "Scall - 1ft9 - White - Light Stain - Shell"}},
    {{"CASKET - 6FT PAINTED"}, {"Casket - Maluti - Rs Gold Handles", "Casket - Sandalwood - Rs Bronze Handles"}},
};

// Where an opened arrangement's coffin type lists other stock coffins than
// Next offers with that coffin (in another order, one more, none): every
// other coffin type lists those of kFixedOptions.
const FixedOptions kStoredCoffinDifferences[] = {
    {{"PAINTED COFFIN - 6FT"},
     {"Chip - 6ft - Flat Lid - Shell - Maluti", "Chip - 6ft - Flat Lid - Shell - Wallnut",
      "Chip - 6ft - Scall - Shell - Kiaat", "Chip - 6ft - Scall - Shell - Ironwood",
      "Chip - 6ft - Flat Lid - Shell - Sandalwood"}},
    {{"FOIL COFFIN - FLAT LID"},
     {"Mdf - Flat Lid - Foil - Ironwood - Cream Handles", "Mdf - Flat Lid - Foil - Kiaat - Cream Handles",
      "Mdf - Flat Lid - Foil - Oak - Cream Handles", "Mdf - Flat Lid - Foil - Wallnut - Cream Handles",
      "Chip - 6ft - Flat Lid - Shell - Sandalwood"}},
    {{"FOIL RAISED OPEN FACED 6FT (ROF)"},
     {"Mdf - Rof - Foil - Kiaat - Cream Handles", "Mdf - Rof - Foil - Ironwood - Cream Handles",
      "Mdf - Rof - Foil - Wallnut - Cream Handles", "Mdf - Rof - Foil - Oak - Cream Handles",
      "Chip - 6ft - Flat Lid - Shell - Sandalwood", "Chip - 6ft - Flat Lid - Shell - Maluti"}},
    {{"PAINTED COFFIN - 1FT6"}, {}},
};

/** The first table row that names the coffin (upper-cased), or null. */
template <size_t N>
const FixedOptions* rowOfCoffin(const FixedOptions (&table)[N], const QString& key)
{
    // The whole text must match; a prefix or an extra space finds nothing.
    for (const FixedOptions& f : table)
        if (std::ranges::any_of(f.coffins, [&](const char* c) { return key == QLatin1String(c); }))
            return &f;
    return nullptr;
}

// A null row gives an empty list, so callers can pass a lookup's result on unchecked.
QStringList optionsOf(const FixedOptions* row)
{
    QStringList out;
    if (row)
        for (const char* o : row->options)
            out << QString::fromLatin1(o);
    return out;
}

/** The two digits at the position, or -1 when they are not two digits. */
int twoDigits(const QString& text, int at)
{
    const QString part = text.mid(at, 2);
    // Near the end of the text mid() returns fewer than two characters, hence the size test. The
    // digit test refuses signs and spaces that toInt() could accept, such as "+1".
    if (part.size() != 2 || !std::ranges::all_of(part, [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return -1;
    return part.toInt();
}

} // namespace

QStringList fixedCoffinOptions(const QString& coffin)
{
    return optionsOf(rowOfCoffin(kFixedOptions, coffin.toUpper()));
}

StoredCoffinOptions storedCoffinOptions(const QString& coffin)
{
    const QString key = coffin.toUpper();
    // The test is for a row, not for options: "PAINTED COFFIN - 1FT6" has an empty row here, which
    // must give no options instead of falling back to the two in kFixedOptions.
    const FixedOptions* differs = rowOfCoffin(kStoredCoffinDifferences, key);
    return {optionsOf(differs ? differs : rowOfCoffin(kFixedOptions, key)),
            key == QLatin1String("PLAIN DEAL COFFIN - 6FT")};
}

// The order of the dates does not matter, and both end days count: the 1st to the 5th is 4 + 1 = 5
// days, the same day is 1.
int mortuaryDays(const QDate& toMortuary, const QDate& toHome) { return int(qAbs(toMortuary.daysTo(toHome))) + 1; }

int mortuaryRate(int age) { return age < 8 ? 25 : age <= 14 ? 35 : 45; }

// Widened before multiplying so that a large day count cannot overflow int. Five days at age 40
// are 5 * 45, "225.00".
QString mortuaryCost(int days, int age) { return QString::number(qint64(days) * mortuaryRate(age)) + QStringLiteral(".00"); }

QDate birthDateFromId(const QString& id, const QDate& today)
{
    const int yy = twoDigits(id, 0), month = twoDigits(id, 2), day = twoDigits(id, 4);
    // A part that is not two digits is -1, and 2000 - 1 would pass as the year 1999, so all three
    // are checked before a date is built.
    if (yy >= 0 && month >= 0 && day >= 0) {
        // This century unless that lies ahead of today: a deceased of six is not one of 106.
        const QDate recent(2000 + yy, month, day);
        if (recent.isValid() && recent <= today)
            return recent;
        const QDate earlier(1900 + yy, month, day);
        if (earlier.isValid())
            return earlier;
    }
    // Only the message uses this century. It is chosen by year alone, and the text repeats the
    // identity number's own characters, so a short or lettered number shows as it was entered.
    const QString century = yy >= 0 && 2000 + yy <= today.year() ? QStringLiteral("20") : QStringLiteral("19");
    const QString text = id.mid(4, 2) + QLatin1Char('/') + id.mid(2, 2) + QLatin1Char('/') + century + id.left(2);
    throw std::runtime_error(QStringLiteral("'%1' is not a valid date").arg(text).toStdString());
}

// The cast drops the fraction: 2921 days give 7.99, still 7, while 2922 give exactly 8, where
// mortuaryRate moves from 25 to 35.
int ageInYears(const QDate& birth, const QDate& today) { return int(double(birth.daysTo(today)) / 365.25); }

bool afterHoursIntake(const QDateTime& scanned)
{
    const QTime t = scanned.time();
    const bool early = t < QTime(7, 0);
    switch (scanned.date().dayOfWeek()) {
    case Qt::Sunday: return true;
    case Qt::Saturday: return early || t >= QTime(14, 0);
    // Monday to Friday. The limits are half open: 07:00 itself is within hours, 17:00 itself is
    // after.
    default: return early || t >= QTime(17, 0);
    }
}

} // namespace funerals
