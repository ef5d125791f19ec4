#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>

namespace funerals {

/** The date windows of the arrangements list, one per radio button. */
enum class ListWindow { LastWeek, LastMonth, AllPast, NextWeek, NextMonth, AllFuture };

/**
 * The bounds a window puts on an arrangement's funeral (`churchtograve`),
 * both exclusive; a window open on one side has no bound there.
 */
struct WindowBounds
{
    std::optional<QDateTime> after;
    std::optional<QDateTime> before;
};

/** The bounds of a window as seen on the day `today`. */
WindowBounds windowBounds(ListWindow window, const QDate& today);

} // namespace funerals
