/*
 * Implements the tree of controls and the state they share: place, size limits, fonts, colours,
 * visibility and stacking. Property setters compare, store, then call changed, which lets the kind
 * react before the observer is told. Questions such as showing and effectiveFontSize walk m_parent
 * up to the root at each call, so a change on a parent counts at once. Stacking rests on the order
 * of m_children together with graphic. Operator methods hand a lambda to the dispatcher through
 * operatorInput, so the control must belong to a form by then.
 */
#include "ui/control.h"

#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/form.h"

#include <algorithm>

namespace ui {

Control::Control(QString name) : m_name(std::move(name)) {}

Control::Control(Control& parent, QString name)
    : m_name(std::move(name)), m_parent(&parent), m_form(parent.m_form)
{
    m_form->add(*this); // may throw on a duplicate name: nothing is linked yet
    parent.m_children.push_back(this);
}

Control::~Control()
{
    // Sent first, while the links to parent and form still stand. The derived part is already
    // gone, so virtual calls no longer reach the kind's overrides and an observer must not ask for
    // kind().
    changed(Change::Destroyed);
    // Children that outlive this control lose both links, so their own destructors skip the form
    // and the sibling list.
    for (Control* c : m_children) {
        c->m_parent = nullptr;
        c->m_form = nullptr;
    }
    // The form itself takes no part here; for other controls, the pointers the form holds to them
    // are cleared without running an onExit.
    if (m_form && m_form != this) {
        if (m_form->m_active == this)
            m_form->m_active = nullptr;
        if (m_form->m_menu == this)
            m_form->m_menu = nullptr;
        m_form->remove(*this);
    }
    if (m_parent) {
        auto& sib = m_parent->m_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
}

void Control::setVisible(bool v)
{
    if (m_visible == v)
        return;
    m_visible = v;
    changed(Change::Visible);
}

bool Control::showing() const
{
    // A tab sheet counts only while it is its page control's active page, so controls on the other
    // pages are not showing though their own flag says visible.
    for (const Control* c = this; c; c = c->m_parent) {
        if (!c->m_visible)
            return false;
        if (auto* tab = dynamic_cast<const TabSheet*>(c); tab && tab->parent()
            && static_cast<PageControl*>(tab->parent())->activePage() != tab)
            return false;
    }
    return true;
}

void Control::setEnabled(bool e)
{
    if (m_enabled == e)
        return;
    m_enabled = e;
    changed(Change::Enabled);
}

bool Control::effectivelyEnabled() const
{
    for (const Control* c = this; c; c = c->m_parent)
        if (!c->m_enabled)
            return false;
    return true;
}

// The minimum is applied last and so wins over a smaller maximum: size 50 with min 80 and max 60
// gives 80.
int Control::limited(int size, int min, int max)
{
    if (max > 0 && size > max)
        size = max;
    if (min > 0 && size < min)
        size = min;
    return size;
}

void Control::setLimits(int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    if (minWidth == m_minWidth && minHeight == m_minHeight && maxWidth == m_maxWidth && maxHeight == m_maxHeight)
        return;
    m_minWidth = std::max(minWidth, 0);
    m_minHeight = std::max(minHeight, 0);
    m_maxWidth = std::max(maxWidth, 0);
    m_maxHeight = std::max(maxHeight, 0);
    m_width = limited(m_width, m_minWidth, m_maxWidth);
    m_height = limited(m_height, m_minHeight, m_maxHeight);
    // The renderer gives the widget the same limits, also when the size did not move.
    if (m_hasPosition)
        changed(Change::Geometry);
}

void Control::setBounds(int left, int top, int width, int height)
{
    // Clamping comes before the comparison, so asking for more than a limit already reached
    // changes nothing. The first call passes even with equal numbers, because it marks the
    // position as given; setWidth and the like do so too.
    width = limited(width, m_minWidth, m_maxWidth);
    height = limited(height, m_minHeight, m_maxHeight);
    if (m_hasPosition && left == m_left && top == m_top && width == m_width && height == m_height)
        return;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    m_hasPosition = true;
    changed(Change::Geometry);
}

void Control::setCaption(const QString& c)
{
    if (m_caption == c)
        return;
    m_caption = c;
    changed(Change::Text);
}

void Control::setFontSize(int points)
{
    if (m_fontSize == points)
        return;
    m_fontSize = points;
    changed(Change::Style);
}

int Control::effectiveFontSize() const
{
    for (const Control* c = this; c; c = c->m_parent)
        if (c->m_fontSize > 0)
            return c->m_fontSize;
    return 8;
}

void Control::setFontName(const QString& n)
{
    if (m_fontName == n)
        return;
    m_fontName = n;
    changed(Change::Style);
}

void Control::setBold(bool b)
{
    if (m_bold == b)
        return;
    m_bold = b;
    changed(Change::Style);
}

void Control::setColour(Colour c)
{
    if (m_colour == c)
        return;
    m_colour = c;
    changed(Change::Style);
}

void Control::setFontColour(Colour c)
{
    if (m_fontColour == c)
        return;
    m_fontColour = c;
    changed(Change::Style);
}

void Control::setHint(const QString& h)
{
    if (m_hint == h)
        return;
    m_hint = h;
    changed(Change::Other);
}

void Control::bringToFront()
{
    if (!m_parent)
        return;
    auto& sib = m_parent->m_children;
    // The last child lies on top, so moving this one to the end of the list raises it.
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    sib.push_back(this);
    changed(Change::Order);
}

void Control::sendToBack()
{
    if (!m_parent)
        return;
    auto& sib = m_parent->m_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    sib.insert(sib.begin(), this);
    changed(Change::Order);
}

std::vector<Control*> Control::stackingOrder() const
{
    std::vector<Control*> order = m_children;
    // Children button, label A, edit, label B come out as label A, label B, button, edit: the
    // stable partition keeps the order within each group, and m_children stays as it was.
    std::stable_partition(order.begin(), order.end(), [](const Control* c) { return c->graphic(); });
    return order;
}

bool Control::drawnAbove(const Control& other) const
{
    if (graphic() != other.graphic())
        return other.graphic();
    if (!m_parent || other.m_parent != m_parent)
        return false;
    const auto& sib = m_parent->m_children;
    return std::find(sib.begin(), sib.end(), this) > std::find(sib.begin(), sib.end(), &other);
}

bool Control::buried() const
{
    for (const Control* c = this; c->m_parent; c = c->m_parent)
        if (c->underSibling())
            return true;
    return false;
}

bool Control::underSibling() const
{
    if (!m_parent)
        return false;
    for (const Control* a : m_parent->m_children)
        if (a->buries(*this))
            return true;
    return false;
}

bool Control::buries(const Control& other) const
{
    // A tab sheet fills its page control, and one without a place is laid out apart: neither covers nor is covered.
    const auto placed = [](const Control& c) {
        return c.m_hasPosition && !dynamic_cast<const TabSheet*>(&c);
    };
    if (&other == this || other.m_parent != m_parent || !m_parent || !m_visible || graphic() || !placed(*this)
        || !placed(other) || m_width <= 0 || m_height <= 0)
        return false;
    // Edges that meet count as covered: a control at 0, 0 of 100 by 50 takes in one at 10, 10 of
    // 90 by 40.
    return m_left <= other.m_left && m_top <= other.m_top && m_left + m_width >= other.m_left + other.m_width
           && m_top + m_height >= other.m_top + other.m_height && drawnAbove(other);
}

void Control::setFocus()
{
    m_form->setActive(this);
}

bool Control::focused() const
{
    return m_form && m_form->activeControl() == this;
}

void Control::fire(const std::function<void()>& handler)
{
    if (handler)
        m_form->desktop().dispatcher().fire(handler);
}

std::weak_ptr<const void> Control::lifeGuard()
{
    // One token serves all callers and is owned by this control, so the weak pointers expire when
    // its members are destroyed.
    if (!m_life)
        m_life = std::make_shared<char>();
    return m_life;
}

namespace {
/** A control the operator types text into: an edit box, a memo or rich edit, a drop-down list's text. */
bool takesTypedText(const Control& c)
{
    if (dynamic_cast<const Edit*>(&c) || dynamic_cast<const Memo*>(&c))
        return true;
    auto* combo = dynamic_cast<const ComboBox*>(&c);
    return combo && combo->style() == ComboBox::Style::DropDown;
}
} // namespace

Input Control::operatorInput(std::function<void()> action, bool needsEnabled, bool typing)
{
    return m_form->desktop().dispatcher().operatorInput(*this, std::move(action), needsEnabled, typing);
}

void Control::click()
{
    operatorInput([this] {
        if (onClick)
            onClick();
    });
}

void Control::doubleClick()
{
    operatorInput([this] {
        if (onDblClick)
            onDblClick();
    });
}

void Control::pressKey(int key, Shift shift, QChar character)
{
    // The action works on its own copies, which the handlers may change: onKeyDown setting key to
    // 0 stops onKeyPress, and a null character, as for a key that types nothing, skips it as well.
    operatorInput(
        [this, key, shift, character]() mutable {
            if (onKeyDown)
                onKeyDown(key, shift);
            if (key != 0 && !character.isNull() && onKeyPress)
                onKeyPress(character);
        },
        true, takesTypedText(*this));
}

void Control::focus()
{
    operatorInput([this] { setFocus(); });
}

} // namespace ui
