#pragma once

#include "ui/control.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <vector>

class QAbstractButton;
class QAction;
class QMenuBar;
class QMouseEvent;
class QPlainTextEdit;
class QWidget;

namespace ui {
class BalloonHint;
class Form;
class MainMenu;
class MenuItem;
class RichEdit;
} // namespace ui

namespace gui {

/**
 * Shows a ui control tree as Qt widgets: one widget per control, named as
 * the control, at the control's position (or placed top to bottom by a
 * simple form layout when it has none). It observes every control, so a model
 * change shows at once (grids, lists and memos are redrawn at the next turn
 * of the event loop, to keep long fills cheap). Operator input goes to the
 * model through the controls' operator methods, hence the dispatcher; the
 * widget then shows the model's state again (input refused during an action
 * is undone on screen). Input kept during a tick is left in the widget as
 * the operator made it; the model follows when the input runs.
 */
class Renderer : public QObject
{
public:
    /**
     * Shows the children of `root` inside `container`. A hidden control's
     * widget, and the widgets inside a hidden container (a screen, a dialog
     * panel, a tab sheet that is not in front, a window not shown yet), are
     * made when it is first shown or asked for; those of a container that
     * lies whole under another panel, when it no longer does: the operator
     * sees one screen, and a window of many starts quickly.
     */
    Renderer(ui::Control& root, QWidget* container);
    ~Renderer() override;

    /**
     * The widget of a control, or nullptr (timers, menus). A control inside a
     * container not shown yet gets its widget now, with its container's.
     */
    QWidget* widget(const ui::Control& c) const;
    /** Makes the widgets inside a container now (and inside every container around it). */
    void ensureBuilt(const ui::Control& c);
    /** Fills a menu bar from a main menu (clearing it first); null clears it. */
    void showMenu(ui::MainMenu* menu, QMenuBar* bar);
    /** Brings every deferred redraw up to date now. */
    void flush();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /** The widget of a control and, unless it waits, of its children; a hidden control waits unless evenHidden. */
    void build(ui::Control& c, QWidget* parent, bool evenHidden = false);
    /** Makes the widget of a control that waited for its show; false when it had one. */
    bool makeUnbuilt(ui::Control& c, bool evenHidden);
    /** The widgets of a container's children (a page control's pages), or none yet when it is not shown. */
    void buildChildren(ui::Control& c, QWidget* w);
    /** Whether the children of a container are left until it shows. */
    bool waitsToShow(const ui::Control& c) const;
    /** Whether a shown container lies whole under a later sibling panel, so that none of it can be seen. */
    static bool covered(const ui::Control& c);
    /** Builds the covered containers among c's children and siblings that show now: c moved, showed, hid or was raised. */
    void uncover(const ui::Control& c);
    /** Makes the widgets of a container's children now. */
    void fill(ui::Control& c, QWidget* w);
    /** Builds the children of a container left until it shows; false when there were none waiting. */
    bool expand(ui::Control& c);
    QWidget* make(ui::Control& c, QWidget* parent);
    void addMenuItems(ui::Control& parent, QWidget* menu);
    void onChange(ui::Control& c, ui::Change what);
    void sync(ui::Control& c, ui::Change what);
    void syncAll(ui::Control& c);
    void syncMenuItem(ui::MenuItem& m);
    void syncContents(ui::Control& c);
    /** How the widget of each kind of control is made and shows a change (controlviews.h). */
    struct Views;
    /** Each line of the area in its style (bold, bold and underlined); textReset: the text was just set plain. */
    void drawLineStyles(const ui::RichEdit& r, QPlainTextEdit& e, bool textReset);
    void place(ui::Control& c, QWidget* w);
    /** Puts the children's widgets in the order they are drawn: graphic controls beneath windowed ones. */
    void restack(ui::Control& parent);
    /**
     * A control moved, showed, hid or changed places: it and its siblings
     * may now lie whole under a windowed sibling, or no longer. The widget
     * of a buried one is hidden (nothing of it can be seen), so that neither
     * Tab nor a click reaches it, and shown again once bared.
     */
    void rebury(ui::Control& c);
    /** Hides or shows again the widget of one control by whether it is buried. */
    void setBuried(ui::Control& c, bool buried);
    /**
     * The topmost of a container's panels that is shown over some of its
     * siblings (a form over part of a screen, a screen over part of
     * another), or none. A panel that merely lies on an empty frame taking
     * in the whole of it is not over it.
     */
    static const ui::Control* overlayOf(const ui::Control& parent);
    /**
     * Holds back, while a panel is shown over them, the siblings drawn
     * beneath it, whether it covers them wholly, in part or not at all:
     * their widgets take no focus, key or click, so that the form in front
     * holds the keyboard and the mouse until it goes.
     */
    void rehold(ui::Control& parent);
    /** A click outside a drop-down's open list: the list closes and the widget clicked gets the click. */
    bool passClickOutside(QWidget& list, QMouseEvent& press);
    /** The button Escape presses on a control: the nearest shown "Cancel", "Close" or "No" around it, or none. */
    QAbstractButton* escapeButton(const ui::Control& from) const;
    /**
     * Escape on a control: presses its escape button; when the form that
     * button closes holds values the operator changed, only after "Yes" to
     * the question whether to leave them. False when there is no such button.
     */
    bool escape(const ui::Control& from);
    /**
     * The form a control belongs to for the keyboard: its nearest panel
     * shown over some of that panel's siblings (a dialog, a wizard page
     * over its screen, not a screen itself), or none.
     */
    const ui::Control* formOf(const ui::Control& c) const;
    /** The operator changed the value of a box: its form now holds work. */
    void edited(const ui::Control& box);
    /**
     * Tab or Shift+Tab in a form shown over others goes round inside it, so
     * that it never reaches a control beneath the form. False when the key
     * is not the renderer's to move.
     */
    bool tabWithin(const ui::Control& from, bool backwards);
    /** The widgets Tab stops at inside a widget, in Tab order. */
    static std::vector<QWidget*> tabStops(QWidget& inside);
    /** A panel that held the focus hid: after the action, the focus goes back (see m_focusBefore). */
    void focusBack(const ui::Control& hidden, QWidget* window);
    /** The widget enabled as its control is, unless held back. */
    void syncEnabled(ui::Control& c, QWidget& w);
    /**
     * The widget shown as its control is, unless buried; a panel shown gives
     * the focus to the control chosen in it, one hidden gives it back.
     */
    void syncVisible(ui::Control& c, QWidget* w);
    /** The widget's font and colours, the control's own where it has them. */
    static void syncLook(const ui::Control& c, QWidget* w);
    void defer(ui::Control& c);
    /** A balloon hint is drawn over the whole window, beside its target. */
    void syncBalloon(ui::BalloonHint& b);
    /** Runs operator input, then shows the model's state again unless the input was kept. */
    template <class F>
    void input(ui::Control& c, F f);

    ui::Control& m_root;
    QHash<ui::Control*, QWidget*> m_widgets;
    QHash<QObject*, ui::Control*> m_controlOf;
    QHash<ui::Control*, QAction*> m_actions;
    QHash<ui::Control*, QWidget*> m_balloons;
    QHash<QWidget*, int> m_nextY; // form layout of controls without a position
    QSet<ui::Control*> m_dirty;
    QSet<ui::Control*> m_waiting; // containers whose children have no widgets yet
    QSet<ui::Control*> m_covered; // those of them that are shown, but under another panel
    QHash<ui::Control*, QWidget*> m_unbuilt; // hidden controls with no widget yet, and the widget they go in
    QSet<ui::Control*> m_buried;  // shown, but whole under a windowed sibling: the widget hidden
    QSet<ui::Control*> m_held;    // beneath a panel shown over their container: the widget disabled
    QObject* m_showWatch = nullptr; // builds a waiting container that Qt shows
    bool m_flushQueued = false;
    int m_syncing = 0;
    /** The control whose box is being left: what its value runs never gives it the focus back. */
    const ui::Control* m_leaving = nullptr;
    /** The forms holding values the operator changed since they were shown. */
    QSet<const ui::Control*> m_worked;
    /** For each panel shown, the widget that had the window's focus before it: it gets it back when the panel hides. */
    QHash<const ui::Control*, QPointer<QWidget>> m_focusBefore;
    /** The form shown over the focus, whose widget takes it when it shows. */
    const ui::Control* m_takesFocus = nullptr;
    /** The widget that had the focus when the running operator input began. */
    QPointer<QWidget> m_focusAtInput;
    /** Counts the focus given from code, so that giving it back never overrides what the program chose. */
    int m_focusGiven = 0;
};

} // namespace gui
