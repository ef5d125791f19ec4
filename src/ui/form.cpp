/*
 * Keeps a window's registry of named controls, its focus, its window state and the design bounds
 * that layout scales from. Controls enter and leave through add() and remove(), which keep the raw
 * pointers in m_byName and m_design matched to live controls. Setters report through changed()
 * only when a value really differs.
 */
#include "ui/form.h"

#include "ui/controls.h"
#include "ui/desktop.h"

namespace ui {

Form::Form(Desktop& desktop, QString name) : Control(std::move(name)), m_desktop(desktop)
{
    Control::m_form = this;
}

Form::~Form()
{
    // Owned controls are destroyed in the body, while the name table and the design table still
    // exist.
    m_owned.clear();
    m_active = nullptr;
}

Control* Form::findControl(const QString& name) const
{
    return m_byName.value(name.toLower(), nullptr);
}

std::string Form::wrongKind(const Control& c, const char* wanted) const
{
    return (QStringLiteral("control %1 on %2 is a %3, not the kind asked for (%4)")
                .arg(c.name(), name(), QString::fromLatin1(c.kind()), QString::fromLatin1(wanted)))
        .toStdString();
}

void Form::add(Control& c)
{
    if (c.name().isEmpty())
        return;
    // Keys are lower case, so "Edit1" and "EDIT1" collide and the second throws, leaving the first
    // registered.
    Control*& slot = m_byName[c.name().toLower()]; // one look-up: null when the name is new
    if (slot)
        throw std::logic_error(("duplicate control name " + c.name() + " on " + name()).toStdString());
    slot = &c;
}

void Form::remove(Control& c)
{
    // Design bounds are keyed by address; a stale entry could be taken for a later control at the
    // same address.
    m_design.remove(&c);
    const QString key = c.name().toLower();
    auto it = m_byName.find(key);
    // Only the registered control gives up the name, not another one that merely shares it.
    if (it != m_byName.end() && it.value() == &c)
        m_byName.erase(it);
}

void Form::setActive(Control* c)
{
    if (m_active == c)
        return;
    Control* old = m_active;
    // Set before the events run, because a handler may move the focus again. Going from A to B, if
    // A's onExit activates C, the inner call completes that move and the test below skips B's
    // onEnter.
    m_active = c;
    if (old) {
        old->changed(Change::Other);
        old->fire(old->onExit);
    }
    if (c && m_active == c) {
        c->changed(Change::Other);
        c->fire(c->onEnter);
    }
}

Panel* Form::topPanel() const
{
    const auto& ch = children();
    // Walks backwards because the last child lies on top; panels nested deeper are not looked at.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it)
        if (auto* p = dynamic_cast<Panel*>(*it); p && p->visible())
            return p;
    return nullptr;
}

void Form::setMenu(MainMenu* m)
{
    if (m_menu == m)
        return;
    m_menu = m;
    changed(Change::Other);
}

void Form::setCloseEnabled(bool e)
{
    if (m_closeEnabled == e)
        return;
    m_closeEnabled = e;
    changed(Change::Other);
}

void Form::setCursor(Cursor c)
{
    if (m_cursor == c)
        return;
    m_cursor = c;
    changed(Change::Other);
}

void Form::centreOnScreen()
{
    // Counted without comparing, so that repeated requests each count as new.
    ++m_centreRequests;
    changed(Change::Geometry);
}

} // namespace ui

namespace ui {

namespace {

void keepBounds(const Control& c, QHash<const Control*, QRect>& into)
{
    into.insert(&c, QRect(c.left(), c.top(), c.width(), c.height()));
    for (const Control* ch : c.children())
        keepBounds(*ch, into);
}

} // namespace

void Form::keepDesign()
{
    if (m_designKept)
        return;
    // A later call would record bounds already adapted to a display, and scaling from those would
    // add up.
    m_designKept = true;
    keepBounds(*this, m_design);
}

QRect Form::designBounds(const Control& c) const
{
    const auto it = m_design.constFind(&c);
    return it != m_design.constEnd() ? *it : QRect(c.left(), c.top(), c.width(), c.height());
}

} // namespace ui
