#pragma once

#include <QString>
#include <QtCore/qnamespace.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ui {

class Form;

/** A colour as 0xRRGGBB; `colour::Default` means "as the toolkit draws it". */
using Colour = std::uint32_t;
namespace colour {
inline constexpr Colour Default = 0xFF000000u;
inline constexpr Colour Black = 0x000000, White = 0xFFFFFF, Red = 0xFF0000, Green = 0x008000,
                        Lime = 0x00FF00, Blue = 0x0000FF, Navy = 0x000080, Yellow = 0xFFFF00,
                        Maroon = 0x800000, Purple = 0x800080, Teal = 0x008080, Gray = 0x808080,
                        Silver = 0xC0C0C0, Aqua = 0x00FFFF, Fuchsia = 0xFF00FF, Olive = 0x808000;
/** System colours, as the toolkit writes them: resolved to RGB by the desktop's palette when drawn. */
inline constexpr Colour BtnFace = 0x8000000Fu, WindowText = 0x80000008u;
inline constexpr bool isSystem(Colour c) { return (c & 0xFF000000u) == 0x80000000u; }
} // namespace colour

/** What changed on a control; passed to the observer (the GUI renderer). */
enum class Change { Geometry, Visible, Enabled, Text, Style, Checked, Items, Cells, Selection, Order, Picture, Other,
                    Destroyed /* sent from the destructor: forget the control */ };

/** Modifier keys held with a key press (Qt's values). */
using Shift = Qt::KeyboardModifiers;

/**
 * What became of an operator's input: it ran; it was kept to run after the
 * timer's action that is waiting (the widget keeps what the operator did);
 * or it was refused (the widget shows the model again).
 */
enum class Input { Ran, Kept, Refused };

/**
 * Base of every control: a plain object in a tree rooted at a Form.
 *
 * A control is declared as a member of a screen class with its parent and
 * name (`ui::Edit Edit296{Members, "Edit296"};`); it registers itself under
 * that name on its form and unregisters when destroyed. Parents must outlive
 * their children (declare the panel before the controls on it).
 *
 * Property setters that change something notify the observer at once
 * (`observe`), which is how the GUI shows every model change.
 *
 * Event members (`onClick`, ...) are plain std::function slots that a screen
 * assigns. Methods named as operator actions (`click`, `doubleClick`,
 * `pressKey`, `focus` and the kinds' `type`, `choose`, `toggle`, ...) are
 * operator input: they go through the Dispatcher (see desktop.h), which
 * runs, keeps or refuses them.
 */
class Control
{
public:
    Control(Control& parent, QString name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    /** The kind as the toolkit names it ("Edit", "Panel", ...), for messages. */
    virtual const char* kind() const = 0;

    const QString& name() const { return m_name; }
    Control* parent() const { return m_parent; }
    /** The window that holds this control (the root of its tree). */
    Form& form() const { return *m_form; }
    /**
     * Children in z-order within each kind (graphic, windowed): the last one
     * lies on top of those of its kind. `stackingOrder` gives them as drawn.
     */
    const std::vector<Control*>& children() const { return m_children; }

    /**
     * Painted on its parent's surface, with no window of its own (a label,
     * an image, a shape, the marquee): it lies beneath every windowed sibling
     * (buttons, boxes, lists, grids, panels) whatever the children's order.
     */
    virtual bool graphic() const { return false; }
    /** The children as drawn, from the bottom: the graphic ones in their order, then the windowed ones in theirs. */
    std::vector<Control*> stackingOrder() const;
    /** Whether this control is drawn above its sibling `other`. */
    bool drawnAbove(const Control& other) const;
    /**
     * Shown, but it or a parent lies whole under a windowed sibling drawn
     * above it (the Welcome panel under a screen, boxes under a list laid
     * over them): the operator can neither see it nor reach it, by mouse or keyboard.
     */
    bool buried() const;
    /** Lies whole under a windowed sibling drawn above it (buried without asking of its parents). */
    bool underSibling() const;
    /** This control, windowed and shown, is drawn above its sibling `other` and takes in the whole of it. */
    bool buries(const Control& other) const;

    bool visible() const { return m_visible; }
    void setVisible(bool v);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    /** Visible, and so are all its parents up to the form. */
    bool showing() const;
    bool enabled() const { return m_enabled; }
    virtual void setEnabled(bool e);
    /** Enabled, and so are all its parents. */
    bool effectivelyEnabled() const;

    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setLeft(int v) { setBounds(v, m_top, m_width, m_height); }
    void setTop(int v) { setBounds(m_left, v, m_width, m_height); }
    void setWidth(int v) { setBounds(m_left, m_top, v, m_height); }
    void setHeight(int v) { setBounds(m_left, m_top, m_width, v); }
    void setBounds(int left, int top, int width, int height);
    /** False until a position is given: the GUI then places it by its form layout. */
    bool hasPosition() const { return m_hasPosition; }

    /**
     * Size limits (the toolkit's constraints); 0 is no limit. A limit holds
     * the size at once and every size given while it is set; releasing it
     * (0) leaves the size as the limit left it.
     */
    int maxHeight() const { return m_maxHeight; }
    int maxWidth() const { return m_maxWidth; }
    int minHeight() const { return m_minHeight; }
    int minWidth() const { return m_minWidth; }
    void setMaxHeight(int v) { setLimits(m_minWidth, m_minHeight, m_maxWidth, v); }
    void setMaxWidth(int v) { setLimits(m_minWidth, m_minHeight, v, m_maxHeight); }
    void setMinHeight(int v) { setLimits(m_minWidth, v, m_maxWidth, m_maxHeight); }
    void setMinWidth(int v) { setLimits(v, m_minHeight, m_maxWidth, m_maxHeight); }

    /** Caption of the kinds that have one (label, button, panel, check box, ...). */
    const QString& caption() const { return m_caption; }
    void setCaption(const QString& c);

    /** Font size in points; 0 follows the parent's font ("ParentFont"). */
    int fontSize() const { return m_fontSize; }
    void setFontSize(int points);
    /** The size this control is drawn with: its own, or its parent's. */
    int effectiveFontSize() const;
    const QString& fontName() const { return m_fontName; }
    void setFontName(const QString& n);
    bool bold() const { return m_bold; }
    void setBold(bool b);
    Colour colour() const { return m_colour; }
    void setColour(Colour c);
    Colour fontColour() const { return m_fontColour; }
    void setFontColour(Colour c);

    int tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }
    const QString& hint() const { return m_hint; }
    void setHint(const QString& h);

    /** Lift above its siblings of its kind (graphic or windowed) / put beneath them. */
    void bringToFront();
    void sendToBack();

    /** Give the focus from code: runs the old control's onExit and this one's onEnter. */
    void setFocus();
    bool focused() const;

    std::function<void()> onClick, onDblClick, onEnter, onExit;
    /** Key down: `key` is a Qt::Key value; a handler may set it to 0 to swallow it. */
    std::function<void(int& key, Shift shift)> onKeyDown;
    /** A character typed; a handler may set it to 0 to swallow it. */
    std::function<void(QChar& key)> onKeyPress;

    // Operator input (GUI and tests); see the class comment.
    /** The operator clicks the control. */
    virtual void click();
    void doubleClick();
    /** The operator presses a key on the control: onKeyDown, then onKeyPress for a character. */
    void pressKey(int key, Shift shift = Qt::NoModifier, QChar character = QChar());
    /** The operator moves the focus here (mouse or tab). */
    void focus();

    /** Expires when the control is destroyed: work that runs later holds it, not the control. */
    std::weak_ptr<const void> lifeGuard();

    /** The observer the GUI sets; one per control. */
    using Observer = std::function<void(Control&, Change)>;
    void observe(Observer o) { m_observer = std::move(o); }
    /** Tell the observer something changed. Kinds call it from their setters. */
    void changed(Change c)
    {
        ownChange(c);
        if (m_observer)
            m_observer(*this, c);
    }

protected:
    /** A kind that redraws itself on a change of its base properties (size, font) reacts here, before the observer. */
    virtual void ownChange(Change c) { (void)c; }
    /** The form, or null when the form has already gone. */
    Form* formOrNull() const { return m_form; }
    /** Root constructor, used by Form only. */
    explicit Control(QString name);
    /** Runs an event raised by code (setting a property): inline within an action, else as an action. */
    void fire(const std::function<void()>& handler);
    /**
     * Runs operator input through the dispatcher. The action may be kept and
     * run later: it holds copies of the input's values, never references to
     * the caller's. `typing`: a key pressed in a text box.
     */
    Input operatorInput(std::function<void()> action, bool needsEnabled = true, bool typing = false);

private:
    void setLimits(int minWidth, int minHeight, int maxWidth, int maxHeight);
    /** A size held within its limits. */
    static int limited(int size, int min, int max);
    friend class Form;
    QString m_name;
    Control* m_parent = nullptr;
    Form* m_form = nullptr;
    std::vector<Control*> m_children;
    Observer m_observer;
    std::shared_ptr<char> m_life; // made on the first lifeGuard()
    QString m_caption, m_hint, m_fontName;
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    int m_minWidth = 0, m_minHeight = 0, m_maxWidth = 0, m_maxHeight = 0;
    int m_fontSize = 0, m_tag = 0;
    Colour m_colour = colour::Default, m_fontColour = colour::Default;
    bool m_visible = true, m_enabled = true, m_bold = false, m_hasPosition = false;
};

} // namespace ui
