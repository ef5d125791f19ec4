#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <variant>

namespace data {

/** The SQL NULL, for binding: q.bind("x", data::null). */
struct Null
{
    friend bool operator==(Null, Null) { return true; }
};
inline constexpr Null null{};

/**
 * An exact decimal number kept as its text ("-123.45"): money and other
 * fixed-point values never pass through floating point.
 */
class Decimal
{
public:
    Decimal() : m_text(QStringLiteral("0")) {}
    /** Throws DatabaseError unless text is an optional sign, digits and an optional point and digits. */
    explicit Decimal(const QString& text);
    /** Whole cents as rands and cents: fromCents(12345) is "123.45". */
    static Decimal fromCents(qint64 cents);

    QString text() const { return m_text; }
    friend bool operator==(const Decimal&, const Decimal&) = default;

private:
    QString m_text;
};

/**
 * One bound value. QString is text, qint64 a whole number, QByteArray a blob
 * (bytes, never text), an invalid QDate/QDateTime/QTime binds NULL. A date
 * outside 0001-01-01 to 9999-12-31 is never sent: running the statement
 * throws DatabaseError naming the parameter, nothing done.
 */
using Value = std::variant<Null, QString, qint64, Decimal, QDate, QDateTime, QTime, QByteArray>;

} // namespace data
