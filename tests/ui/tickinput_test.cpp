// Operator input that arrives while a timer's action lets the window repaint:
// kept and run after the tick, and typing counted as the operator's activity.

#include "support/headlessdesktop.h"
#include "ui/ui.h"

#include <optional>

using testsupport::HeadlessDesktop;

namespace {

// In milliseconds; the timer's interval and the clock's advance share it, so each tick() makes the
// timer due once.
constexpr int kTick = 120000;

/**
 * A workstation with a two-minute timer whose action logs its start, lets
 * the window repaint (where the case's input arrives), then logs what its
 * later steps see, then runs the case's own last step.
 */
struct Workstation
{
    Workstation()
    {
        timer.setInterval(kTick);
        // The four stages are fixed, since the expected logs rely on them: start, repaint, what
        // the action then sees, and the case's last step. An input that ran too early would show
        // between "tick starts" and "tick sees".
        timer.onTimer = [this] {
            log << "tick starts";
            // Runs whatever arrive() has queued, while the timer's action is still under way.
            desktop.processMessages();
            log << "tick sees '" + edit.text() + "', " + QString::number(clicks) + " clicks";
            if (tickEnd)
                tickEnd();
            log << "tick ends";
        };
        // The click is counted and logged before clickBody, so a body that throws or lets the
        // window repaint leaves both already done.
        button.onClick = [this] {
            ++clicks;
            log << "click";
            if (clickBody)
                clickBody();
        };
        edit.onChange = [this] { log << "text '" + edit.text() + "'"; };
        // Logs the key as its distance from Qt::Key_A, so Key_B reads "key 1".
        edit.onKeyDown = [this](int& key, ui::Shift) { log << "key " + QString::number(key - Qt::Key_A); };
    }

    /** Runs the next tick on the fake clock. */
    void tick() { desktop.fakeClock().advance(kTick); }
    /** Input that arrives at the tick's repaint. */
    void arrive(std::function<void()> f) { desktop.duringRepaint(std::move(f)); }
    /** Makes operator input and records whether the dispatcher kept it. */
    void make(const std::function<void()>& input)
    {
        // Compares the count on both sides of the input. Input that ran at once also reads "not
        // kept", so the tests check the log or the clicks as well.
        const int before = desktop.dispatcher().keptInputs();
        input();
        results << (desktop.dispatcher().keptInputs() > before ? "kept" : "not kept");
    }

    // The desktop comes first because the form and its controls are built on it. The handlers hold
    // this, so a Workstation must stay where it was built.
    HeadlessDesktop desktop;
    ui::Form form{desktop, "Form1"};
    ui::Panel panel{form, "Panel1"};
    ui::Button button{panel, "Button1"};
    ui::Edit edit{panel, "Edit1"};
    ui::Timer timer{form, "Timer1"};
    // Hooks a case may fill; they are tested before the call because calling an empty
    // std::function throws.
    std::function<void()> tickEnd, clickBody;
    QStringList results; // of the input as it arrives
    QStringList log;
    int clicks = 0;
};

struct KeptCase
{
    const char* name;
    // Runs before the single tick, to queue the input and set the hooks.
    std::function<void(Workstation&)> arrange;
    QStringList results; // of the input as it arrives
    QStringList log;
};

TEST(TickInput, input_arriving_during_a_timers_repaint_is_kept_and_runs_after_the_tick)
{
    // Every case compares the whole log, so an extra or missing entry fails it as much as a wrong
    // order.
    const std::vector<KeptCase> cases = {
        {"a click runs after the tick, whose later steps do not see it",
         [](Workstation& w) { w.arrive([&w] { w.make([&w] { w.button.click(); }); }); },
         {"kept"},
         {"tick starts", "tick sees '', 0 clicks", "tick ends", "click"}},
        {"typed text and a key in one box run after, in order, the box ending with the text",
         [](Workstation& w) {
             w.arrive([&w] {
                 // type() gives the box its whole text rather than letters to append: "A" and
                 // later "Ab" end as "Ab". The key press between them reaches onKeyDown but
                 // changes no text.
                 w.make([&w] { w.edit.type(QStringLiteral("A")); });
                 w.make([&w] { w.edit.pressKey(Qt::Key_B, Qt::NoModifier, QChar('b')); });
                 w.make([&w] { w.edit.type(QStringLiteral("Ab")); });
             });
         },
         {"kept", "kept", "kept"},
         {"tick starts", "tick sees '', 0 clicks", "tick ends", "text 'A'", "key 1", "text 'Ab'"}},
        {"a click on a button the tick then hides is refused when it would run",
         [](Workstation& w) {
             w.arrive([&w] { w.make([&w] { w.button.click(); }); });
             // Runs after the click was kept and before it is run, so the button's state must be
             // looked at again when the click's turn comes.
             w.tickEnd = [&w] { w.button.hide(); };
         },
         {"kept"},
         {"tick starts", "tick sees '', 0 clicks", "tick ends"}},
        {"a click on a button the tick disables is refused too",
         [](Workstation& w) {
             w.arrive([&w] { w.make([&w] { w.button.click(); }); });
             // The panel is disabled, not the button: a control inside a disabled parent is
             // refused as well.
             w.tickEnd = [&w] { w.panel.setEnabled(false); };
         },
         {"kept"},
         {"tick starts", "tick sees '', 0 clicks", "tick ends"}},
        {"a tick falling due while the kept click runs waits for it",
         [](Workstation& w) {
             w.arrive([&w] { w.make([&w] { w.button.click(); }); });
             w.clickBody = [&w] {
                 w.clickBody = nullptr;
                 // A whole interval passes inside the click. The tick due in it starts only after
                 // "click ends" and then sees 1 click. The arrival was used up by the first tick,
                 // so the second gets no further input.
                 w.desktop.pause(kTick);
                 w.log << "click ends";
             };
         },
         {"kept"},
         {"tick starts", "tick sees '', 0 clicks", "tick ends", "click", "click ends", "tick starts",
          "tick sees '', 1 clicks", "tick ends"}},
        {"a click during a kept click's own repaint is refused",
         [](Workstation& w) {
             w.arrive([&w] { w.make([&w] { w.button.click(); }); });
             w.clickBody = [&w] {
                 w.clickBody = nullptr;
                 // A kept click runs as an operator's action, not as part of the tick, so a second
                 // click during its repaint is neither kept nor run.
                 w.desktop.duringRepaint([&w] { w.make([&w] { w.button.click(); }); });
                 w.desktop.processMessages();
             };
         },
         {"kept", "not kept"},
         {"tick starts", "tick sees '', 0 clicks", "tick ends", "click"}},
        {"input kept before the tick asks to quit is dropped",
         [](Workstation& w) {
             w.arrive([&w] {
                 w.make([&w] { w.button.click(); });
                 w.make([&w] { w.edit.type(QStringLiteral("note")); });
             });
             // The tick still finishes after quit(), but both inputs are dropped unrun.
             w.tickEnd = [&w] { w.desktop.quit(); };
         },
         {"kept", "kept"},
         {"tick starts", "tick sees '', 0 clicks", "tick ends"}},
        {"input arriving after the quit request is not kept",
         [](Workstation& w) {
             // Replaces the logging action, which is why the expected log is empty. The repaint
             // still delivers the click after quit(), and it is neither kept nor run.
             w.timer.onTimer = [&w] {
                 w.desktop.quit();
                 w.arrive([&w] { w.make([&w] { w.button.click(); }); });
                 w.desktop.processMessages();
             };
         },
         {"not kept"},
         {}},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.name);
        Workstation w;
        c.arrange(w);
        // The kept inputs have run, or been refused or dropped, by the time this returns, so the
        // results can be checked at once.
        w.tick();
        EXPECT_EQ(w.results, c.results);
        EXPECT_EQ(w.log, c.log);
        // Nothing may stay behind in the queue, whichever way a case ends; the next check shows
        // that a refusal raises no error message.
        EXPECT_EQ(w.desktop.dispatcher().keptInputs(), 0);
        EXPECT_TRUE(w.desktop.errors().isEmpty());
    }
}

TEST(TickInput, the_box_ends_with_the_last_text_typed_and_reads_it_after_the_tick)
{
    Workstation w;
    w.arrive([&w] {
        for (const char* t : {"P", "Pa", "Pai", "Paid"})
            w.edit.type(QString::fromLatin1(t));
    });
    w.tick();
    EXPECT_EQ(w.edit.text(), "Paid");
    // Skips the tick's own three entries. Each text typed is replayed separately and in order, not
    // merged into the last one.
    EXPECT_EQ(w.log.mid(3), QStringList({"text 'P'", "text 'Pa'", "text 'Pai'", "text 'Paid'"}));
}

TEST(TickInput, input_on_a_control_destroyed_by_the_tick_is_dropped)
{
    Workstation w;
    // Held in an optional so that the tick can destroy the button while its click is still
    // waiting.
    std::optional<ui::Button> made(std::in_place, w.panel, "Button2");
    int ran = 0;
    made->onClick = [&] { ++ran; };
    w.arrive([&] {
        made->click();
        w.button.click();
    });
    // Comes between keeping the two clicks and running them; the first then has no control left,
    // and the second must not be lost with it.
    w.tickEnd = [&] { made.reset(); };
    w.tick();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(w.clicks, 1) << "the input kept after it still runs";
}

TEST(TickInput, a_kept_input_that_fails_shows_the_standard_error_and_the_next_still_runs)
{
    Workstation w;
    // The failure is caught for each kept input by itself: it becomes one entry in errors(), and
    // the typed text behind it still arrives.
    w.clickBody = [] { throw std::runtime_error("Lost connection to server"); };
    w.arrive([&w] {
        w.button.click();
        w.edit.type(QStringLiteral("after"));
    });
    w.tick();
    EXPECT_EQ(w.desktop.errors(), QStringList{"Lost connection to server"});
    EXPECT_EQ(w.edit.text(), "after");
}

TEST(TickInput, input_during_an_action_started_by_code_is_refused_as_before)
{
    Workstation w;
    w.arrive([&w] { w.make([&w] { w.button.click(); }); });
    // An action started through fire() is not a timer's tick, so input during its repaint is
    // turned away instead of being kept for later.
    w.desktop.dispatcher().fire([&w] { w.desktop.processMessages(); });
    EXPECT_EQ(w.results, QStringList{"not kept"});
    EXPECT_EQ(w.clicks, 0);
}

TEST(TickInput, pen_events_delivered_by_a_timer_refuse_other_input_as_an_operators_action)
{
    Workstation w;
    ui::Timer pen(w.form, "PenEvents");
    pen.setInterval(0);
    // Marks the timer as one that delivers the operator's input, so its action refuses other input
    // where an ordinary tick would keep it.
    pen.setCarriesInput(true);
    pen.onTimer = [&] {
        w.arrive([&] { w.make([&] { w.button.click(); }); });
        w.desktop.processMessages();
    };
    // Ticked directly through the dispatcher. The clock stands still, so the workstation's own
    // timer takes no part.
    w.desktop.dispatcher().tick(pen);
    EXPECT_EQ(w.results, QStringList{"not kept"});
    EXPECT_EQ(w.clicks, 0);
}

struct ActivityCase
{
    const char* name;
    std::function<void(Workstation&)> input;
    bool duringTick;
    // How often the activity hook must run in all, counting both the arrival and any later run.
    int calls;
};

TEST(TickInput, keys_in_text_boxes_count_as_activity_and_so_does_any_input_kept_during_a_tick)
{
    // Outside a tick only a key or text that a text box accepts counts; clicks, keys on buttons
    // and refused input give 0. Input kept during a tick counts once whatever its kind, so the
    // same click gives 0 outside and 1 inside.
    const std::vector<ActivityCase> cases = {
        {"a key in an edit box", [](Workstation& w) { w.edit.pressKey(Qt::Key_X, {}, QChar('x')); }, false, 1},
        {"a key in an edit box during a tick", [](Workstation& w) { w.edit.pressKey(Qt::Key_X, {}, QChar('x')); }, true, 1},
        {"a key in a memo", [](Workstation& w) { w.form.make<ui::Memo>(w.panel, "Memo1").pressKey(Qt::Key_X, {}, QChar('x')); },
         false, 1},
        {"a key in a rich edit",
         [](Workstation& w) { w.form.make<ui::RichEdit>(w.panel, "RichEdit1").pressKey(Qt::Key_X, {}, QChar('x')); }, false,
         1},
        {"a key in a drop-down list's text",
         [](Workstation& w) { w.form.make<ui::ComboBox>(w.panel, "Combo1").pressKey(Qt::Key_X, {}, QChar('x')); }, false, 1},
        {"a key on a drop-down list without text",
         [](Workstation& w) {
             auto& list = w.form.make<ui::ComboBox>(w.panel, "Combo1");
             // In this style the list has no text to type in, so its keys are not counted.
             list.setStyle(ui::ComboBox::Style::DropDownList);
             list.pressKey(Qt::Key_Down);
         },
         false, 0},
        {"a key in a hidden box (refused)",
         [](Workstation& w) {
             w.edit.hide();
             w.edit.pressKey(Qt::Key_X, {}, QChar('x'));
         },
         false, 0},
        {"text typed into an edit box", [](Workstation& w) { w.edit.type("x"); }, false, 1},
        {"text typed into a memo", [](Workstation& w) { w.form.make<ui::Memo>(w.panel, "Memo1").type("x"); }, false, 1},
        {"a drop-down list's text typed", [](Workstation& w) { w.form.make<ui::ComboBox>(w.panel, "Combo1").type("x"); },
         false, 1},
        {"text typed into a hidden box (refused)",
         [](Workstation& w) {
             w.edit.hide();
             w.edit.type("x");
         },
         false, 0},
        {"text typed into an edit box during a tick", [](Workstation& w) { w.edit.type("x"); }, true, 1},
        {"text typed into a memo during a tick", [](Workstation& w) { w.form.make<ui::Memo>(w.panel, "Memo1").type("x"); },
         true, 1},
        {"a drop-down list's text typed during a tick",
         [](Workstation& w) { w.form.make<ui::ComboBox>(w.panel, "Combo1").type("x"); }, true, 1},
        {"a click", [](Workstation& w) { w.button.click(); }, false, 0},
        {"a key on a button", [](Workstation& w) { w.button.pressKey(Qt::Key_Space); }, false, 0},
        {"a click during a tick", [](Workstation& w) { w.button.click(); }, true, 1},
        {"a key on a button during a tick", [](Workstation& w) { w.button.pressKey(Qt::Key_Space); }, true, 1},
    };
    for (const ActivityCase& c : cases) {
        SCOPED_TRACE(c.name);
        Workstation w;
        int calls = 0;
        w.desktop.dispatcher().setActivityHook([&] { ++calls; });
        if (c.duringTick) {
            // Starts at -1, which no case expects, so a tick that never reached its last step
            // fails.
            int seenByTick = -1;
            w.arrive([&] { w.make([&] { c.input(w); }); });
            // Read before the kept input runs, so the hook must have been called on arrival.
            w.tickEnd = [&] { seenByTick = calls; };
            w.tick();
            EXPECT_EQ(seenByTick, c.calls) << "the tick's later steps see the activity";
            EXPECT_EQ(w.results, QStringList{"kept"});
        } else {
            c.input(w);
        }
        // Still the same after the kept input has run: running it must not count it a second time.
        EXPECT_EQ(calls, c.calls);
    }
}

TEST(TickInput, a_key_pressed_by_code_inside_an_action_is_no_activity)
{
    Workstation w;
    int calls = 0;
    w.desktop.dispatcher().setActivityHook([&] { ++calls; });
    w.clickBody = [&w] { w.edit.pressKey(Qt::Key_Return, {}, QChar('\r')); };
    // The click and the key inside it are both made by code within one action. The box's handler
    // runs, as the log shows, yet the hook is not called, while the same kind of key made from
    // outside counts 1 in the table above.
    w.desktop.dispatcher().fire([&w] { w.button.click(); });
    EXPECT_EQ(w.log.last(), "key " + QString::number(Qt::Key_Return - Qt::Key_A));
    EXPECT_EQ(calls, 0);
}

} // namespace
