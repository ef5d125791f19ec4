#include "app/displaylayoutplaces.h"

#include "ui/balloon.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/layout.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace app::displaylayout {

namespace {

using P = Property;

/** Controls this places: not timers, menus or balloons; tab sheets go with their page control. */
bool takesPlace(const ui::Control& c)
{
    return ui::layout::takesPlace(c) && !dynamic_cast<const ui::BalloonHint*>(&c) && !dynamic_cast<const ui::TabSheet*>(&c);
}

/** Controls of one line of text: they grow wider with their screen, not higher. */
bool oneLine(const ui::Control& c)
{
    return dynamic_cast<const ui::Label*>(&c) || dynamic_cast<const ui::Edit*>(&c)
           || dynamic_cast<const ui::Button*>(&c) || dynamic_cast<const ui::CheckBox*>(&c)
           || dynamic_cast<const ui::RadioButton*>(&c) || dynamic_cast<const ui::ComboBox*>(&c)
           || dynamic_cast<const ui::DateTimePicker*>(&c) || dynamic_cast<const ui::ProgressBar*>(&c);
}

/** How a table names a control: its name, or for one without, its place under the nearest named control. */
QString addressOf(const ui::Control& c)
{
    if (!c.name().isEmpty() || !c.parent())
        return c.name();
    const auto& siblings = c.parent()->children();
    const auto index = std::find(siblings.begin(), siblings.end(), &c) - siblings.begin();
    return addressOf(*c.parent()) + QLatin1Char('/') + QString::number(index);
}

bool isFrame(const ui::Control& c)
{
    return dynamic_cast<const ui::Shape*>(&c) && c.name().endsWith(QLatin1String("Frame"));
}

class Placer
{
public:
    Placer(const ui::Form& form, const Fixed& fixed, Table& t) : m_form(form), m_fixed(fixed), m_t(t)
    {
        for (const char* name : fixed.designPlaceInOneClass)
            m_designPlace.insert(QString::fromLatin1(name).toLower());
    }

    /** Places the controls of `container`, designed for `from`, for `to`. */
    void placeChildren(const ui::Control& container, QSize from, QSize to)
    {
        if (m_done.contains(&container))
            return;
        m_done.insert(&container);
        const double sx = from.width() > 0 ? double(to.width()) / from.width() : 1.0;
        // Rows of one-line controls alone keep their pitch: the height goes to
        // grids, lists and panels. Not on a panel that draws its caption in its
        // middle, which the rows leave free above and below.
        const auto* panel = dynamic_cast<const ui::Panel*>(&container);
        const bool captionInMiddle = panel && panel->captionDrawn() && !panel->caption().isEmpty();
        const bool rowsOnly = !captionInMiddle
                              && std::all_of(container.children().begin(), container.children().end(),
                                             [](const ui::Control* ch) { return !takesPlace(*ch) || isFrame(*ch) || oneLine(*ch); });
        const double sy = rowsOnly || from.height() <= 0 ? 1.0 : double(to.height()) / from.height();
        for (const ui::Control* ch : container.children()) {
            if (!takesPlace(*ch) || isFrame(*ch))
                continue;
            const QRect d = m_form.designBounds(*ch);
            const QRect r = place(*ch, d, sx, sy);
            if (auto* pages = dynamic_cast<const ui::PageControl*>(ch)) {
                for (const ui::TabSheet* sheet : pages->pages())
                    placeChildren(*sheet, d.size(), r.size());
            } else if (dynamic_cast<const ui::Panel*>(ch) || dynamic_cast<const ui::GroupBox*>(ch)) {
                placeChildren(*ch, d.size(), r.size());
            }
        }
    }

private:
    static QRect given(const GivenPlaces& places, const QString& key, const QRect& r)
    {
        const auto g = places.constFind(key);
        if (g == places.constEnd())
            return r;
        return QRect(g->left.value_or(r.left()), g->top.value_or(r.top()), g->width.value_or(r.width()),
                     g->height.value_or(r.height()));
    }

    /** The control's enlarged bounds (as the standard layout leaves them), with an entry for each value made here. */
    QRect place(const ui::Control& c, const QRect& d, double sx, double sy)
    {
        const QString key = c.name().toLower();
        // Placed by fixed entries, or left at its design place by one class:
        // what they leave keeps its design value.
        if (!key.isEmpty()
            && (m_fixed.standard.contains(key) || m_fixed.wide.contains(key) || m_designPlace.contains(key)))
            return given(m_fixed.standardDifferences, key, given(m_fixed.standard, key, d));

        // Edges, not sizes, are scaled, so that controls that touch in the
        // design touch, and do not overlap, when enlarged.
        const int left = int(std::lround(d.left() * sx)), top = int(std::lround(d.top() * sy));
        const int right = int(std::lround((d.left() + d.width()) * sx));
        const int bottom = int(std::lround((d.top() + d.height()) * sy));
        QRect r(left, top, right - left, oneLine(c) ? d.height() : bottom - top);

        // What the differences give holds; the rest of a control they name
        // moves with its screen at its design size.
        const auto inStandard = m_fixed.standardDifferences.constFind(key);
        const auto inWide = m_fixed.wideDifferences.constFind(key);
        const Given none;
        const Given& s = inStandard != m_fixed.standardDifferences.constEnd() ? *inStandard : none;
        const Given& w = inWide != m_fixed.wideDifferences.constEnd() ? *inWide : none;
        if (&s != &none || &w != &none)
            r.setSize(d.size());
        r = given(m_fixed.standardDifferences, key, r);

        const QString name = addressOf(c);
        const auto add = [&](const std::optional<int>& a, const std::optional<int>& b, Property p, int value,
                              int design) {
            if (!a && !b && value != design)
                m_t.add(name, p, value);
        };
        add(s.left, w.left, P::Left, r.left(), d.left());
        add(s.top, w.top, P::Top, r.top(), d.top());
        add(s.width, w.width, P::Width, r.width(), d.width());
        add(s.height, w.height, P::Height, r.height(), d.height());
        return r;
    }

    const ui::Form& m_form;
    const Fixed& m_fixed;
    Table& m_t;
    QSet<const ui::Control*> m_done;
    QSet<QString> m_designPlace;
};

/** The dialog panels that the enlarged layouts size, the same in both. */
constexpr const char* SizedDialogs[] = {"Addpoly", "Alert", "Verpan"};

} // namespace

GivenPlaces givenPlaces(std::span<const Entry> entries)
{
    GivenPlaces given;
    for (const Entry& e : entries) {
        if (!e.control)
            continue;
        std::optional<int>* slot = nullptr;
        Given& g = given[QString::fromLatin1(e.control).toLower()];
        switch (e.property) {
        case P::Left: slot = &g.left; break;
        case P::Top: slot = &g.top; break;
        case P::Width: slot = &g.width; break;
        case P::Height: slot = &g.height; break;
        default: break;
        }
        if (slot)
            *slot = e.value;
    }
    // Names whose entries set no geometry (captions, columns, flags) are not placed by them.
    for (auto it = given.begin(); it != given.end();)
        it = !it->left && !it->top && !it->width && !it->height ? given.erase(it) : std::next(it);
    return given;
}

void placeScreens(const ui::Form& form, const Fixed& fixed, Table& t)
{
    Placer placer(form, fixed, t);
    for (const QString& name : fullScreenPanels(form))
        if (const ui::Control* panel = form.findControl(name))
            placer.placeChildren(*panel, form.designBounds(*panel).size(), QSize(PlacedWidth, PlacedHeight));
    for (const char* name : SizedDialogs) {
        const ui::Control* dialog = form.findControl(QString::fromLatin1(name));
        const auto given = fixed.standard.constFind(QString::fromLatin1(name).toLower());
        if (!dialog || given == fixed.standard.constEnd())
            continue;
        const QRect d = form.designBounds(*dialog);
        placer.placeChildren(*dialog, d.size(), QSize(given->width.value_or(d.width()), given->height.value_or(d.height())));
    }
}

void limitBoxes(const ui::Form& form, Table& t)
{
    for (const FontStepScreen& screen : fontStepScreens()) {
        if (qstrcmp(screen.panel, "Members") != 0)
            continue;
        for (const char* name : screen.controls) {
            const ui::Control* c = form.findControl(QString::fromLatin1(name));
            if (!c || !(dynamic_cast<const ui::Edit*>(c) || dynamic_cast<const ui::ComboBox*>(c)
                        || dynamic_cast<const ui::DateTimePicker*>(c)))
                continue;
            t.add(c->name(), P::Height, 21);
            t.add(c->name(), P::MaxHeight, 21);
        }
    }
}

void placeFrames(const ui::Form& form, Table& t)
{
    const GivenPlaces placed = givenPlaces(t.entries());
    for (const QString& panelName : framedPanels(form)) {
        const ui::Control* panel = form.findControl(panelName);
        const QString frame = panelName + QStringLiteral("Frame");
        if (!panel || !form.findControl(frame))
            continue;
        const QRect d = form.designBounds(*panel);
        const auto g = placed.constFind(panelName.toLower());
        const int width = g != placed.constEnd() ? g->width.value_or(d.width()) : d.width();
        const int height = g != placed.constEnd() ? g->height.value_or(d.height()) : d.height();
        t.add(frame, P::Left, 2);
        t.add(frame, P::Top, 2);
        t.add(frame, P::Width, width - 4);
        t.add(frame, P::Height, height - 4);
        t.add(frame, P::Shown, 1);
    }
}

void makeFrames(ui::Form& form)
{
    for (const QString& name : framedPanels(form)) {
        ui::Control* panel = form.findControl(name);
        if (!panel)
            continue;
        auto& frame = form.make<ui::Shape>(*panel, panel->name() + QStringLiteral("Frame"));
        frame.setBounds(2, 2, panel->width() - 4, panel->height() - 4);
        frame.setPenColour(ui::colour::Teal);
        frame.setPenWidth(2);
        frame.setColour(ui::colour::BtnFace);
        frame.hide();
        frame.sendToBack();
    }
}

} // namespace app::displaylayout
