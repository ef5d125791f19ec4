#pragma once

#include <QString>

#include <stdexcept>

namespace ui {

/**
 * A text that is no whole number: the standard conversion message, "'abc' is
 * not a valid integer value", quoting the text as the caller gives it. Like
 * any failure it ends the action, and the dispatcher shows the message.
 */
class NotWholeNumber : public std::runtime_error
{
public:
    explicit NotWholeNumber(const QString& text);
};

/** The blanks around a number that its reading passes over. */
enum class Blanks
{
    /** Every blank QString::trimmed() removes, the no-break space among them: a box's text. */
    Any,
    /** Only space, tab and line ends: a settings file's line, read as it stands. */
    Ascii,
};

/**
 * The text as a whole number in int's range: the digits 0 to 9 with one
 * leading "+" or "-", blanks around it allowed. Anything else (nothing,
 * "12.5", "1 000", "1,000", "12a", a number beyond 32 bits) throws
 * NotWholeNumber with the text as given.
 */
int wholeNumber(const QString& text, Blanks blanks = Blanks::Any);

/** The same in 64 bits, for odometer readings and stock quantities. */
qint64 wholeNumber64(const QString& text);

} // namespace ui
