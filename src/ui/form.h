#pragma once

#include "ui/control.h"

#include <QHash>
#include <QRect>
#include <memory>
#include <stdexcept>

namespace ui {

class Desktop;
class MainMenu;
class Panel;

/**
 * A window: the root of a control tree. Every named control on it is
 * registered under its name (compared without regard to case, as the toolkit
 * does) and found by name and kind. Its direct child panels are stacked in
 * one z-order (children order; the last lies on top).
 */
/** The mouse pointer over the window: the arrow, or the hourglass while a long action runs. */
enum class Cursor { Default, HourGlass };

class Form : public Control
{
public:
    Form(Desktop& desktop, QString name);
    ~Form() override;
    const char* kind() const override { return "Form"; }

    Desktop& desktop() const { return m_desktop; }

    /**
     * The control of that name and kind, or nullptr when the form has no
     * control of that name. A control of that name but another kind is a
     * programming error: throws std::logic_error naming both kinds.
     */
    template <class T>
    T* find(const QString& name) const
    {
        Control* c = findControl(name);
        if (!c)
            return nullptr;
        if (auto* t = dynamic_cast<T*>(c))
            return t;
        throw std::logic_error(wrongKind(*c, typeid(T).name()));
    }
    /** As find, but a missing control throws std::logic_error too. */
    template <class T>
    T& get(const QString& name) const
    {
        if (T* t = find<T>(name))
            return *t;
        throw std::logic_error(("no control named " + name + " on " + this->name()).toStdString());
    }
    Control* findControl(const QString& name) const;

    /** Makes a control owned by the form (for controls made at run time). */
    template <class T, class P>
    T& make(P& parent, const QString& name)
    {
        auto c = std::make_unique<T>(parent, name);
        T& r = *c;
        m_owned.push_back(std::move(c));
        return r;
    }

    /** The visible top-level panel that lies on top, or nullptr. */
    Panel* topPanel() const;

    /** The control with the focus, or nullptr. */
    Control* activeControl() const { return m_active; }

    /** The menu bar: null for none (before login). */
    MainMenu* menu() const { return m_menu; }
    void setMenu(MainMenu* m);

    /** When false, the window's close box and Close command are greyed and do nothing. */
    bool closeEnabled() const { return m_closeEnabled; }
    void setCloseEnabled(bool e);

    /** The pointer shown over the window (the toolkit's screen cursor). */
    Cursor cursor() const { return m_cursor; }
    void setCursor(Cursor c);

    /**
     * Centres the window in the display's work area once, now (the
     * toolkit's screen-centred placement); the GUI moves it.
     */
    void centreOnScreen();
    /** How often centreOnScreen was called: the GUI centres the window on each new call. */
    int centreRequests() const { return m_centreRequests; }

    /**
     * Keeps the bounds every control has now as the window's design, the
     * first time only: what adapts the window to a display places from the
     * design, so that doing it again gives the same result.
     */
    void keepDesign();
    /** The bounds `c` had when the design was kept; its bounds now if it was not kept or `c` came later. */
    QRect designBounds(const Control& c) const;

    /**
     * Makes room for this many named controls at once: a window of a few
     * thousand controls otherwise grows its name table a dozen times while
     * its screens are built.
     */
    void reserveNames(qsizetype count) { m_byName.reserve(count); }

    /** Runs when the form's window is closed by the operator (only when closeEnabled). */
    std::function<void()> onClose;

private:
    friend class Control;
    void add(Control& c);
    void remove(Control& c);
    void setActive(Control* c);
    std::string wrongKind(const Control& c, const char* wanted) const;
    Desktop& m_desktop;
    QHash<QString, Control*> m_byName;
    QHash<const Control*, QRect> m_design;
    bool m_designKept = false;
    std::vector<std::unique_ptr<Control>> m_owned;
    Control* m_active = nullptr;
    MainMenu* m_menu = nullptr;
    bool m_closeEnabled = true;
    int m_centreRequests = 0;
    Cursor m_cursor = Cursor::Default;
};

} // namespace ui
