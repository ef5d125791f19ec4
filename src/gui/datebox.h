#pragma once

#include <QDateTime>
#include <QLineEdit>

#include <functional>
#include <utility>

class QCalendarWidget;

namespace gui {

/**
 * A date or time box as a desk expects: the operator types the whole value
 * over what the box shows (the separators typed or not) or picks a day from
 * its calendar, and the value reaches its owner once, when it is complete:
 * the box is left, Enter is pressed or the calendar chooses. A click or Tab
 * into it selects the whole value, so that what is typed replaces it. What is
 * being typed is never rewritten under the cursor; a value given from code
 * while the operator types waits until the box is left, unless what was typed
 * is refused. A whole value the box refuses (no date, a day outside its days)
 * is refused as soon as its last place is typed: the box never shows it.
 * A day is a date, whatever the clocks do that night. One Tab stop.
 */
class DateBox final : public QLineEdit
{
public:
    enum class Kind { Date, Time, DateTime };

    explicit DateBox(QWidget* parent);

    Kind kind() const { return m_kind; }
    void setKind(Kind k);
    /** The value as the box's owner holds it; none shows an empty box. */
    const QDateTime& value() const { return m_value; }
    void setValue(const QDateTime& v);
    /** The display format of the kind ("dd/MM/yyyy", ...). */
    QString format() const;

    /** The days the operator may give (typed or from the calendar); none: any. */
    std::function<std::pair<QDate, QDate>()> days;

    /** The operator finished a new value. */
    std::function<void(const QDateTime&)> onCommit;
    /**
     * The operator finished something the box does not take: no date
     * (31/02/2025) or a day outside its days. The box shows its value again.
     */
    std::function<void(const QString& typed)> onRefused;

    /**
     * Takes what the operator typed now, as leaving the box does: the
     * operator went on to other work (a button that takes no focus).
     */
    void finishTyping() { commit(); }

    /** Opens the calendar under the box (the button at its right end, F4 or Alt+Down). */
    void openCalendar();
    QCalendarWidget* calendar() const { return m_calendar; }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void commit();
    /** The value the text stands for, or none when the box refuses it. */
    QDateTime valueOf(const QString& typed) const;
    /** Whether every place of the box is filled. */
    bool complete() const;
    void showValue();
    void applyMask();
    QString shownText() const;

    Kind m_kind = Kind::Date;
    QDateTime m_value;
    QCalendarWidget* m_calendar = nullptr;
};

} // namespace gui
