#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QApplication;
class QScrollArea;

namespace ui {
class Form;
class MainMenu;
} // namespace ui

namespace gui {

class Renderer;

/**
 * A top-level Qt window that shows a ui::Form: the form's controls in its
 * client area (sized to the form's width and height), its caption as the
 * window title and its main menu on the menu bar. Hiding and showing the
 * form hides and shows the window; a Change::Order of the form raises it. When the form's
 * closeEnabled is false the close box is greyed where the window manager
 * allows it and closing does nothing; otherwise closing runs form.onClose.
 */
class MainWindowHost : public QMainWindow
{
public:
    explicit MainWindowHost(ui::Form& form, QWidget* parent = nullptr);
    ~MainWindowHost() override;

    ui::Form& form() const { return m_form; }
    Renderer& renderer() const { return *m_renderer; }
    /** The widget showing the control of that name (object name = control name), or nullptr. */
    QWidget* widgetOf(const QString& controlName) const;
    /**
     * A second window: each time the program shows it, it opens centred on
     * this one (null: where it was), and when it closes this one is the
     * active window again, its focus where it was.
     */
    void setPlacedOver(const QWidget* anchor) { m_anchor = anchor; }
    /**
     * A second window kept clear of another while that one shows (the
     * document being signed above the on-screen pad): its room ends where
     * the other begins, and a form larger than that scrolls.
     */
    void keepClearOf(const QWidget* other);
    /** Fits the window into its room again (the window it keeps clear of moved). */
    void refit() { fitInRoom(); }
    /** The part of the screen a window may take: the work area, no larger than the desktop's display. */
    QRect displayRoom() const;
    /** How far down the form's text reaches: the lower edge of its lowest shown label with a caption. */
    int textBottom() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void formChanged();
    /** The display's room less what the window keeps clear of. */
    QRect room() const;
    /**
     * A second window kept within the room: a form larger than it is shown
     * in a scroll area of the room's size (the document window of a signing
     * at 800 x 600), and one shown where it would run off the room is moved into it.
     */
    void fitInRoom();
    ui::Form& m_form;
    QWidget* m_client = nullptr; ///< the form's controls, the central widget or in m_scroll
    QScrollArea* m_scroll = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    ui::MainMenu* m_shownMenu = nullptr;
    bool m_menuShown = false;
    QPointer<const QWidget> m_anchor; ///< gone with its window
    QPointer<const QWidget> m_clearOf;
    int m_centred = 0; ///< the form's centre requests carried out
};

/** Moves a top-level window so that it lies centred on another, kept on that window's screen. */
void centreOn(QWidget& window, const QWidget& anchor);

/** Application-wide set-up of the program: name, version, the window font (Arial 8 pt, Liberation Sans here). */
void setupApplication(QApplication& app);

} // namespace gui
