#include "data/error.h"

namespace data {

DatabaseError::DatabaseError(const QString& message, unsigned errorNumber, const QString& sqlState,
                             const QString& statement)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_errorNumber(errorNumber)
    , m_sqlState(sqlState)
    , m_statement(statement)
{
}

} // namespace data
