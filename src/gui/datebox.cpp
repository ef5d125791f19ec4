#include "gui/datebox.h"

#include "ui/controls.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScreen>

namespace gui {

namespace {

/** The calendar button's picture: a small arrow pointing down. */
QIcon arrowIcon()
{
    QPixmap px(12, 12);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0x40, 0x40));
    p.drawPolygon(QPolygon({QPoint(2, 4), QPoint(10, 4), QPoint(6, 9)}));
    return QIcon(px);
}

} // namespace

DateBox::DateBox(QWidget* parent) : QLineEdit(parent)
{
    QAction* drop = addAction(arrowIcon(), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("calendar"));
    connect(drop, &QAction::triggered, this, [this] { openCalendar(); });
    // A whole value the box refuses goes at once, with its message.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (complete() && !valueOf(shownText()).isValid())
            commit();
    });
    applyMask();
}

QString DateBox::format() const
{
    switch (m_kind) {
    case Kind::Date: return QStringLiteral("dd/MM/yyyy");
    case Kind::Time: return QStringLiteral("HH:mm");
    case Kind::DateTime: return QStringLiteral("dd/MM/yyyy HH:mm");
    }
    return {};
}

void DateBox::setKind(Kind k)
{
    if (k == m_kind)
        return;
    m_kind = k;
    setInputMask(QString());
    showValue();
}

void DateBox::setValue(const QDateTime& v)
{
    m_value = v;
    // The operator's typing stays as it is and leaving the box decides,
    // unless the box would refuse it: then the value shows.
    if (hasFocus() && isModified() && valueOf(shownText()).isValid())
        return;
    showValue();
}

bool DateBox::complete() const
{
    return !displayText().contains(QLatin1Char('_')) && !shownText().isEmpty();
}

void DateBox::applyMask()
{
    // An empty box shows nothing until the operator comes to type into it.
    QString mask;
    if (hasFocus() || m_value.isValid()) {
        mask = format();
        for (QChar& c : mask)
            if (c.isLetter())
                c = QLatin1Char('0');
        mask += QStringLiteral(";_");
    }
    if (inputMask() != mask)
        setInputMask(mask);
}

void DateBox::showValue()
{
    applyMask();
    setText(m_value.isValid() ? m_value.toString(format()) : QString());
    setModified(false);
    if (!hasFocus())
        setCursorPosition(0);
}

QString DateBox::shownText() const
{
    QString t = displayText();
    t.replace(QLatin1Char('_'), QLatin1Char(' '));
    return t.trimmed();
}

QDateTime DateBox::valueOf(const QString& typed) const
{
    QDate day;
    QTime time = m_value.isValid() ? m_value.time() : QTime(0, 0);
    switch (m_kind) {
    case Kind::Date: day = QDate::fromString(typed, format()); break;
    case Kind::Time:
        day = m_value.isValid() ? m_value.date() : QDate::currentDate();
        time = QTime::fromString(typed, format());
        if (!time.isValid())
            return {};
        return ui::dayAt(day, time);
    case Kind::DateTime: {
        const QString f = format();
        const qsizetype blank = f.indexOf(QLatin1Char(' '));
        day = QDate::fromString(typed.left(blank), f.left(blank));
        time = QTime::fromString(typed.mid(blank + 1), f.mid(blank + 1));
        if (!time.isValid())
            return {};
        break;
    }
    }
    if (!day.isValid())
        return {};
    if (days) {
        const auto [first, last] = days();
        if ((first.isValid() && day < first) || (last.isValid() && day > last))
            return {};
    }
    // The day as a date: a zone whose clocks skip midnight keeps it.
    return ui::dayAt(day, time);
}

void DateBox::commit()
{
    if (!isModified())
        return;
    const QString typed = shownText();
    setModified(false);
    QString digits = typed;
    digits.remove(QLatin1Char('/')).remove(QLatin1Char(':')).remove(QLatin1Char(' '));
    if (digits.isEmpty()) { // typed away and nothing in its place: the value stays
        showValue();
        return;
    }
    const QDateTime v = valueOf(typed);
    if (!v.isValid()) {
        showValue();
        if (hasFocus())
            selectAll(); // typed over whole again
        if (onRefused)
            onRefused(typed);
        return;
    }
    if (v == m_value) {
        showValue();
        return;
    }
    m_value = v;
    showValue();
    if (onCommit)
        onCommit(v);
}

void DateBox::openCalendar()
{
    if (m_kind == Kind::Time || isReadOnly())
        return;
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setObjectName(objectName() + QStringLiteral("_calendar"));
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(true);
        const auto chosen = [this](QDate d) {
            m_calendar->hide();
            activateWindow();
            setFocus(Qt::PopupFocusReason);
            setText(ui::dayAt(d, m_value.isValid() ? m_value.time() : QTime(0, 0)).toString(format()));
            setModified(true);
            commit();
        };
        connect(m_calendar, &QCalendarWidget::clicked, this, chosen);
        connect(m_calendar, &QCalendarWidget::activated, this, chosen);
    }
    if (days) {
        const auto [first, last] = days();
        m_calendar->setDateRange(first, last);
    }
    m_calendar->setSelectedDate(m_value.isValid() ? m_value.date() : QDate::currentDate());
    m_calendar->adjustSize();
    // Under the box, kept on its screen.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        const QSize size = m_calendar->sizeHint();
        if (at.y() + size.height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width())));
        at.setY(std::max(at.y(), area.top()));
    }
    m_calendar->move(at);
    m_calendar->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateBox::focusInEvent(QFocusEvent* e)
{
    applyMask();
    QLineEdit::focusInEvent(e);
    // Come to by Tab, by the mouse or by the window coming back, the box is typed over whole.
    if (e->reason() != Qt::PopupFocusReason)
        selectAll();
}

void DateBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (e->reason() == Qt::PopupFocusReason && m_calendar && m_calendar->isVisible())
        return; // its own calendar: the box is not left
    commit();
    applyMask();
}

void DateBox::mousePressEvent(QMouseEvent* e)
{
    QLineEdit::mousePressEvent(e);
    // Every click, the first or a later one, selects the whole value: a
    // click on a part of it (the year) never types into that part alone.
    if (e->button() == Qt::LeftButton)
        selectAll();
}

void DateBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier))) {
        openCalendar();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        commit();
    QLineEdit::keyPressEvent(e);
}

} // namespace gui
