/*
 * Fits a form to the display by running tables of property changes over its controls.
 * ApplyDisplayLayout sorts the display into a class by its size, then raises the fonts of listed
 * controls and applies the table for that class. Table entries find their control by name or by a
 * path of child numbers, and run strictly in order. A control that is not found is skipped, but
 * one of the wrong kind for its property throws.
 */
#include "app/displaylayout.h"

#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/form.h"

#include <stdexcept>

namespace app {

namespace displaylayout {

// The classes cannot overlap, as the first two need a height of 768 or more. 1366 x 768 is Wide,
// 1280 x 1024 Standard and 800 x 600 ShortScreen; 1320 x 768 lies between the two width ranges and
// stays Design.
DisplayClass classOf(QSize display)
{
    const int w = display.width(), h = display.height();
    if (w >= 1360 && h >= 768)
        return DisplayClass::Wide;
    if (w >= 1024 && w <= 1280 && h >= 768)
        return DisplayClass::Standard;
    if (h == 600)
        return DisplayClass::ShortScreen;
    return DisplayClass::Design;
}

// One point more for the two sizes handled; 0 means that the fonts are left alone. A display at 96
// pixels per inch has main font size 8 and gets 9, one at 120 has 7 and gets 8, one at 144 has 6
// and gets no step.
int fontStepSize(int mainFontSize)
{
    switch (mainFontSize) {
    case 8:
        return 9;
    case 7:
        return 8;
    default:
        return 0;
    }
}

void applyFontStep(ui::Form& form, int mainFontSize)
{
    const int size = fontStepSize(mainFontSize);
    if (size == 0)
        return;
    for (const FontStepScreen& screen : fontStepScreens())
        for (const char* name : screen.controls)
            if (ui::Control* c = form.findControl(QString::fromLatin1(name)))
                c->setFontSize(size); // its own size from now on; name and style stay
}

// Gives an entry as one line with tabs between its parts: control, property, column (for
// ColumnWidth only), then the text or number. A Top of 187 for Newpass gives "Newpass", "Top",
// "187".
QString printed(const Entry& e)
{
    // Indexed by the number of the Property value, so the names must stay in the order of that
    // enum.
    static const char* const Names[] = {"Left",     "Top",       "Width",    "Height",    "Shown",
                                        "MaxHeight", "MaxWidth", "MinHeight", "ColumnWidth", "Caption",
                                        "ReadOnly", "Bold",      "FontName", "TabWidth",  "BringToFront",
                                        "Repaint"};
    QString line = QString::fromLatin1(e.control ? e.control : "-") + QLatin1Char('\t')
                   + QLatin1String(Names[int(e.property)]);
    if (e.property == Property::ColumnWidth)
        line += QLatin1Char('\t') + QString::number(e.column);
    if (e.text)
        line += QLatin1Char('\t') + QString::fromUtf8(e.text);
    else if (e.property != Property::BringToFront && e.property != Property::Repaint)
        line += QLatin1Char('\t') + QString::number(e.value);
    return line;
}

// The first part of the path is the form's own name or a control's name, and each further part is
// a child's index from 0. "Panel/2/0" is the first child of the third child of Panel. A part that
// is no number or is out of range gives null.
ui::Control* controlOf(const ui::Form& form, const char* name)
{
    const QStringList path = QString::fromLatin1(name).split(QLatin1Char('/'));
    ui::Control* c = path.front().compare(form.name(), Qt::CaseInsensitive) == 0 ? const_cast<ui::Form*>(&form)
                                                                                 : form.findControl(path.front());
    for (qsizetype i = 1; c && i < path.size(); ++i) {
        bool ok = false;
        const int index = path[i].toInt(&ok);
        c = ok && index >= 0 && std::size_t(index) < c->children().size() ? c->children()[std::size_t(index)] : nullptr;
    }
    return c;
}

namespace {

// A property that does not suit its control is a mistake in the table, hence logic_error. Being
// noreturn, this lets as() end without a return value.
[[noreturn]] void wrongKind(const ui::Control& c, const char* what)
{
    throw std::logic_error(QStringLiteral("%1 (%2) has no %3").arg(c.name(), QLatin1String(c.kind()),
                                                                  QLatin1String(what)).toStdString());
}

template <class T>
T& as(ui::Control& c, const char* what)
{
    if (auto* t = dynamic_cast<T*>(&c))
        return *t;
    wrongKind(c, what);
}

void setReadOnly(ui::Control& c, bool readOnly)
{
    if (auto* e = dynamic_cast<ui::Edit*>(&c))
        e->setReadOnly(readOnly);
    else if (auto* m = dynamic_cast<ui::Memo*>(&c))
        m->setReadOnly(readOnly);
    else if (!dynamic_cast<ui::Label*>(&c)) // a label takes no typing: it is read-only already
        wrongKind(c, "read-only flag");
}

} // namespace

void applyTable(ui::Form& form, std::span<const Entry> table)
{
    using P = Property;
    for (const Entry& e : table) {
        // Handled before the lookup because it needs no control. It lets the form draw the entries
        // applied so far before the next ones run.
        if (e.property == P::Repaint) {
            form.desktop().processMessages();
            continue;
        }
        ui::Control* found = controlOf(form, e.control);
        if (!found)
            continue;
        ui::Control& c = *found;
        switch (e.property) {
        case P::Left: c.setLeft(e.value); break;
        case P::Top: c.setTop(e.value); break;
        case P::Width: c.setWidth(e.value); break;
        case P::Height: c.setHeight(e.value); break;
        case P::Shown: c.setVisible(e.value != 0); break;
        case P::MaxHeight: c.setMaxHeight(e.value); break;
        case P::MaxWidth: c.setMaxWidth(e.value); break;
        case P::MinHeight: c.setMinHeight(e.value); break;
        case P::ColumnWidth: as<ui::StringGrid>(c, "grid columns").setColWidth(e.column, e.value); break;
        case P::Caption: c.setCaption(QString::fromUtf8(e.text)); break;
        case P::ReadOnly: setReadOnly(c, e.value != 0); break;
        case P::Bold: c.setBold(e.value != 0); break;
        case P::FontName: c.setFontName(QString::fromUtf8(e.text)); break;
        case P::TabWidth: as<ui::PageControl>(c, "tabs").setTabWidth(e.value); break;
        case P::BringToFront: c.bringToFront(); break;
        // Not reached, since the loop has already dealt with Repaint above.
        case P::Repaint: break;
        }
    }
}

} // namespace displaylayout

void ApplyDisplayLayout(ui::Form& form, int mainFontSize, LayoutStep step)
{
    using namespace displaylayout;
    ui::Desktop& desktop = form.desktop();
    // The short-screen table has a step of its own: on other displays this step does nothing, and
    // the wide and standard layouts are not tried in it.
    if (step == LayoutStep::ShortScreen) {
        if (classOf(desktop.displaySize()) == DisplayClass::ShortScreen)
            applyTable(form, shortScreenSteps());
        return;
    }
    // The size is read before each of the two tests, as the display may
    // change between them; a display that passed the first fails the second.
    if (classOf(desktop.displaySize()) == DisplayClass::Wide) {
        // keepDesign() must come first, before the font step and the table change the controls.
        form.keepDesign();
        applyFontStep(form, mainFontSize);
        applyTable(form, wideTable(form).entries());
    }
    if (classOf(desktop.displaySize()) == DisplayClass::Standard) {
        form.keepDesign();
        applyFontStep(form, mainFontSize);
        applyTable(form, standardTable(form).entries());
    }
}

} // namespace app
