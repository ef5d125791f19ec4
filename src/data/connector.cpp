#include "data/connector.h"

#include "data/error.h"

namespace data {

const Connector& connector()
{
    // Made once and kept to the end: the library stays loaded while any connection may be open.
    static const Connector* const opened = [] {
        try {
            return new Connector;
        } catch (const std::runtime_error& e) {
            throw DatabaseError(QString::fromUtf8(e.what()));
        }
    }();
    if (opened->initialised != 0)
        throw DatabaseError(QStringLiteral("The database connection cannot start: the connector did not set up."));
    return *opened;
}

} // namespace data
