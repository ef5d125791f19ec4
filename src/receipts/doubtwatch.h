#pragma once

#include "receipts/receiptdoubts.h"
#include "ui/controls.h"

#include <functional>
#include <optional>

namespace shell {
class TForm1;
}

namespace receipts {

/**
 * The desk's watch over its receipts in doubt (ReceiptDoubts): each is
 * settled as soon as the server can tell, never by a later payment that
 * looks the same. The desk looks them up soon after a connection is made
 * (the program's start, the server answering again), before any panel that
 * takes money opens, and every LookAgainMs while any is left: it holds each
 * doubt's row without waiting for it (LookUp; one another transaction holds,
 * the lost one among them, is looked up later), looks its receipts up by
 * their keys, tells the operator in plain words which receipt was found
 * stored or not, and of a stored one whether its slip was printed and how
 * it is printed (DoubtFoundText; a payment import batch by its own texts),
 * and forgets it.
 *
 * Every press that takes money goes through take(): it is a payment of its
 * own, unless it is the press again of the very save that lost its answer,
 * on the panel still showing it with nothing else opened in between (only
 * the cash sale keeps its sale on the screen after a lost press). A note of
 * the doubts that cannot be used (ReceiptDoubts::read throws, or names
 * receipts the program cannot place) takes no money at the desk at all.
 *
 * Made by the composition root before the panels that take money, which are
 * handed it.
 */
class DoubtWatch
{
public:
    explicit DoubtWatch(shell::TForm1& form);
    ~DoubtWatch();
    DoubtWatch(const DoubtWatch&) = delete;
    DoubtWatch& operator=(const DoubtWatch&) = delete;

    /** The next look, on the program's clock: enabled while doubts remain (or soon after a connection). */
    ui::Timer Timer;

    /** How often the desk looks again while doubts remain. */
    static constexpr int LookAgainMs = 60 * 1000;
    /** How soon after a connection is made it looks: once the action that made it has ended. */
    static constexpr int SoonMs = 10;

    /**
     * Looks up every doubt of the connection's server whose row can be held
     * now, tells the operator what it found and forgets them; the rest are
     * looked up again later. A server that cannot be asked leaves them all
     * for later, unsaid. False (and DoubtsUnusableText told) when the note
     * cannot be used: then no money is taken at the desk.
     *
     * The timer's own look (byTimer) tells a note that cannot be used once,
     * not every minute. Right after a lost commit the connection is lost:
     * the look connects again as any statement does.
     */
    bool look(bool byTimer = false);

    /**
     * A panel that takes money opens: the press lost last is no longer the
     * one on the screen (but when it was `stillShown`'s, whose payment is
     * still on the screen: a new member's application), and the doubts are
     * looked up (look()). False when no money can be taken at the desk
     * (said): the panel stays shut.
     */
    bool opening(const void* stillShown = nullptr);

    /** The payment a panel shows changed (another sale): its lost press is no longer the one on the screen. */
    void changed(const void* panel);

    /** One press that takes money with a row held. */
    struct Press
    {
        const void* panel = nullptr; ///< the screen whose button it is
        QString holder;              ///< the row its save holds (PolicyHolder, CounterHolder)
        /**
         * The panel goes on showing the payment after a press whose commit
         * went unanswered, so that the press again is this very payment.
         */
        bool staysShown = false;
        /**
         * That payment found stored or not while the panel still shows it,
         * by a look of the desk's: the panel moves on (a stored sale is not
         * left on the screen to be taken again).
         */
        std::function<void(bool stored)> settledMeanwhile = {};
    };

    /**
     * Runs a save that takes money at this desk, with the desk's doubts on
     * the row it holds, and ends it. Before the save, every doubt on that row
     * is looked up (the panel's own press again among them): one still held
     * takes nothing (DoubtStillOpenText); any other found is told and takes
     * nothing this time (DoubtLookedUpFirstText: the operator takes the
     * payment again if it is one of its own); the press again found stored
     * runs no save and is handed back in `done.retry` (the panel says so),
     * found not stored is handed back there too and the save takes it. A
     * note that cannot be used takes nothing (DoubtsUnusableText).
     *
     * The save is then run as every such save is (DoubtsOfSave). False when
     * it took nothing and ended: close() has run and the operator was told,
     * as for a save that lost the server (lost or unknown with the server's
     * message; after the second the receipt it sent stays in doubt and is
     * looked up as soon as the server can tell) or one whose doubt could not
     * be written (DoubtNotKeptText with the file's error: nothing committed).
     * Every other error goes on to the caller, after close() and after what
     * was looked up has been forgotten and told.
     */
    bool take(const Press& press, DoubtsOfSave& done, const std::function<void(DoubtsOfSave& doubts)>& save,
              const std::function<void()>& close, const QString& lost, const QString& unknown);

private:
    /** The doubts of this desk and the connection's server. */
    ReceiptDoubts store() const;
    /** The operator told that the note cannot be used, and why. */
    void unusable(const ReceiptDoubts& doubts, const QString& why);
    /** Forgets what was looked up and tells each (but the press again's own); the panel showing one is told too. */
    void tell(ReceiptDoubts& doubts, const std::vector<SettledDoubt>& settled, const ReceiptInDoubt* again = nullptr);
    /** Looks again later while any doubt is left, else stops looking. */
    void lookLater(bool anyLeft);
    void connected();

    /** The press whose commit went unanswered on a panel that still shows it. */
    struct LostPress
    {
        const void* panel = nullptr;
        ReceiptInDoubt doubt;
        std::function<void(bool stored)> settledMeanwhile;
    };

    shell::TForm1& m_form;
    std::optional<LostPress> m_lost;
    /** Receipts whose commit was answered and whose doubt could not be forgotten: their slips went as told. */
    std::vector<ReceiptInDoubt> m_answered;
    bool m_toldUnusable = false; ///< the timer's look said the note cannot be used, and it has not been usable since
};

} // namespace receipts
