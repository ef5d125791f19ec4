#pragma once

#include <QString>

#include <stdexcept>

namespace print {

/** A print job that could not be started or finished; the message says why, for the standard error message. */
class PrintError : public std::runtime_error
{
public:
    explicit PrintError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace print
