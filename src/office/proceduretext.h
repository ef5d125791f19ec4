#pragma once

#include <QString>

namespace data {
class Connection;
}

namespace office {

/** What became of a save of a procedure's text. */
struct TextSave
{
    enum class Outcome {
        Saved,   ///< written
        Changed, ///< another desk saved another text since: nothing written
        Gone,    ///< the procedure is no longer there
    };
    Outcome outcome;
    /** With Changed: the text stored now. */
    QString stored;
};

/**
 * Writes the whole `optext` of the document by its key, in one conditional
 * statement, only while it still holds exactly `expected` (a null text
 * counts as empty): of two desks saving over one text, one writes and the
 * other hears of it. The table is "ops" or "instruct": a fixed name, never
 * input.
 */
TextSave SaveProcedureText(data::Connection& db, qint64 tranid, const QString& expected, const QString& text,
                           const char* table = "ops");

} // namespace office
