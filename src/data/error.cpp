#include "data/error.h"

#include <QRegularExpression>

namespace data {

namespace {

/**
 * What the operator is shown. A text longer than its column is the one
 * server refusal an operator causes and can put right: it is worded for
 * them, the server's words kept in message().
 */
QString shownText(const QString& message, unsigned errorNumber)
{
    if (errorNumber != DatabaseError::DataTooLong)
        return message;
    static const QRegularExpression column(QStringLiteral("column '([^']*)'"));
    const QRegularExpressionMatch m = column.match(message);
    return QStringLiteral("A text typed%1 is longer than the database keeps: please shorten it and save again.")
        .arg(m.hasMatch() ? QStringLiteral(" for \"%1\"").arg(m.captured(1)) : QString());
}

} // namespace

DatabaseError::DatabaseError(const QString& message, unsigned errorNumber, const QString& sqlState,
                             const QString& statement)
    : std::runtime_error(shownText(message, errorNumber).toStdString())
    , m_message(message)
    , m_errorNumber(errorNumber)
    , m_sqlState(sqlState)
    , m_statement(statement)
{
}

} // namespace data
