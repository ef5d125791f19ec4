#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace amendments {

/** The stored values of a change request that the review panel shows. */
struct RequestValues
{
    std::array<QString, 9> cv; ///< `cv1` to `cv9`
    QDate changedate1;
    QDate datemod; ///< the day the request was captured
};

/** One value slot of the review panel: its caption and value. */
struct ReviewSlot
{
    QString caption;
    QString value;
    bool operator==(const ReviewSlot&) const = default;
};

/** What the review panel shows of a request, by its kind code. */
struct ReviewPanel
{
    QString heading;
    std::array<ReviewSlot, 7> slotTexts;
    QString dateCaption;
    /** The request's date; none for a code the panel has no layout for. */
    std::optional<QDate> date;
    /** Slot 1's caption is the kind text of a main-member change, so its value stands further right. */
    bool wideFirstCaption = false;
};

/** The value the capture stores when nothing was chosen in its box; shown blank. */
inline constexpr char UnchosenValue[] = "ComboBox244";

/** The heading, slots and date of a request of this code; all blank for a code without a layout. */
ReviewPanel ReviewPanelOf(int code, const RequestValues& request);

/** Whether the code asks for a change of payment method or its details (6 to 10, 26). */
bool IsPaymentMethodCode(int code);

/** "Current : Debit Order" and the like, for a policy's `betmet`; empty for another method. */
QString CurrentPaymentMethod(const QString& betmet);

} // namespace amendments
