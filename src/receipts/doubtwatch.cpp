#include "receipts/doubtwatch.h"

#include "data/error.h"
#include "receipts/doubtslips.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <utility>

namespace receipts {

namespace {

QString cannotRead(const DeskNoteUnreadable& e)
{
    return QStringLiteral("The file cannot be read: %1.").arg(e.detail());
}

QString cannotPlace(const QStringList& unplaced)
{
    return QStringLiteral("It names what this program cannot look up itself: %1.").arg(unplaced.join(QStringLiteral("; ")));
}

} // namespace

DoubtWatch::DoubtWatch(shell::TForm1& form)
    : Timer(form, QStringLiteral("DoubtTimer"))
    , m_form(form)
{
    Timer.setEnabled(false);
    Timer.onTimer = [this] { look(true); };
    m_form.db().setConnectedHook([this] { connected(); });
}

DoubtWatch::~DoubtWatch()
{
    m_form.db().setConnectedHook({});
}

ReceiptDoubts DoubtWatch::store() const
{
    return ReceiptDoubts::ofDesk(m_form.paths(), m_form.db());
}

void DoubtWatch::connected()
{
    // No statement here (a statement of its own is about to run): the look
    // runs as soon as the action that connected has ended.
    if (!ReceiptDoubts::presentAt(m_form.paths()))
        return;
    Timer.setInterval(SoonMs);
    Timer.setEnabled(true);
}

void DoubtWatch::lookLater(bool anyLeft)
{
    if (anyLeft) {
        Timer.setInterval(LookAgainMs);
        Timer.setEnabled(true);
    } else {
        Timer.setEnabled(false);
    }
}

void DoubtWatch::unusable(const ReceiptDoubts& doubts, const QString& why)
{
    m_form.desktop().error(DoubtsUnusableText.arg(doubts.windowsName()) + QStringLiteral("\n\n") + why);
}

void DoubtWatch::tell(ReceiptDoubts& doubts, const std::vector<SettledDoubt>& settled, const ReceiptInDoubt* again)
{
    if (settled.empty())
        return;
    try {
        doubts.settle(settled);
    } catch (const platform::FileError& notForgotten) {
        // Still in the note: looked up again, and told again, at the next look.
        m_form.desktop().error(QString::fromStdString(notForgotten.what()));
        lookLater(true);
    }
    for (const SettledDoubt& s : settled) {
        if (again && s.doubt == *again)
            continue; // the panel words its own
        std::function<void(bool)> meanwhile;
        if (m_lost && s.doubt == m_lost->doubt) {
            meanwhile = std::move(m_lost->settledMeanwhile);
            m_lost.reset();
        }
        const bool slipTold = std::erase(m_answered, s.doubt) > 0;
        m_form.desktop().information(DoubtFoundText(s.doubt, s.stored, slipTold));
        if (meanwhile)
            meanwhile(s.stored);
    }
}

bool DoubtWatch::look(bool byTimer)
{
    if (!ReceiptDoubts::presentAt(m_form.paths())) {
        m_toldUnusable = false;
        lookLater(false);
        return true;
    }
    std::optional<ReceiptDoubts> asked;
    try {
        asked = store();
    } catch (const data::DatabaseError&) {
        // The server cannot say which it is now: every doubt left for the next look, unsaid.
        lookLater(true);
        return true;
    }
    ReceiptDoubts& doubts = *asked;
    const auto tellUnusable = [&](const QString& why) {
        if (!byTimer || !m_toldUnusable)
            unusable(doubts, why);
        m_toldUnusable = true;
    };
    DoubtsRead read;
    try {
        read = doubts.read();
    } catch (const DeskNoteUnreadable& e) {
        // Nothing to wait for: the administrator puts it right.
        lookLater(false);
        tellUnusable(cannotRead(e));
        return false;
    }
    std::vector<SettledDoubt> settled;
    bool anyLeft = false;
    bool answering = true;
    for (const ReceiptInDoubt& d : read.mine) {
        if (!answering) {
            anyLeft = true;
            continue;
        }
        try {
            const DoubtLookup found = LookUp(m_form.db(), d);
            if (found == DoubtLookup::StillHeld)
                anyLeft = true;
            else
                settled.push_back({d, found == DoubtLookup::Stored});
        } catch (const data::DatabaseError&) {
            // The server cannot be asked now (lost, or not yet reached): every
            // one left for the next look, unsaid; a save says what it meets.
            answering = false;
            anyLeft = true;
        }
    }
    lookLater(anyLeft);
    tell(doubts, settled);
    if (!read.unplaced.isEmpty()) {
        tellUnusable(cannotPlace(read.unplaced));
        return false;
    }
    m_toldUnusable = false;
    return true;
}

bool DoubtWatch::opening(const void* stillShown)
{
    if (!stillShown || (m_lost && m_lost->panel != stillShown))
        m_lost.reset();
    return look();
}

void DoubtWatch::changed(const void* panel)
{
    if (m_lost && m_lost->panel == panel)
        m_lost.reset();
}

bool DoubtWatch::take(const Press& press, DoubtsOfSave& done, const std::function<void(DoubtsOfSave& doubts)>& save,
                      const std::function<void()>& close, const QString& lost, const QString& unknown)
{
    ui::Desktop& desktop = m_form.desktop();
    data::Connection& db = m_form.db();
    done = {};
    const auto refused = [&](const std::function<void()>& say) {
        close();
        say();
        return false;
    };
    std::optional<ReceiptDoubts> asked;
    try {
        asked = store();
    } catch (const data::DatabaseError& e) {
        if (!e.isServerLost())
            throw;
        lookLater(true);
        return refused([&] { desktop.error(lost + QStringLiteral("\n\n") + e.message()); });
    }
    ReceiptDoubts& doubts = *asked;
    // The press again of the very save that lost its answer, on the panel still showing it.
    std::optional<LostPress> again = std::exchange(m_lost, std::nullopt);
    if (again && again->panel != press.panel)
        again.reset();

    DoubtsRead read;
    try {
        read = doubts.read();
    } catch (const DeskNoteUnreadable& e) {
        m_lost = std::move(again);
        return refused([&] { unusable(doubts, cannotRead(e)); });
    }
    if (!read.unplaced.isEmpty()) {
        m_lost = std::move(again);
        return refused([&] { unusable(doubts, cannotPlace(read.unplaced)); });
    }

    // Every doubt on this row is looked up first: none is ever taken for this
    // payment, and none can be settled by it unseen.
    std::vector<SettledDoubt> settled;
    std::optional<ReceiptInDoubt> stillHeld;
    std::optional<SettledDoubt> retry;
    bool others = false;
    try {
        for (const ReceiptInDoubt& d : read.mine) {
            if (d.holder != press.holder)
                continue;
            const DoubtLookup found = LookUp(db, d);
            if (found == DoubtLookup::StillHeld) {
                if (!stillHeld)
                    stillHeld = d;
                continue;
            }
            settled.push_back({d, found == DoubtLookup::Stored});
            if (again && d == again->doubt)
                retry = settled.back();
            else
                others = true;
        }
    } catch (const data::DatabaseError& e) {
        m_lost = std::move(again);
        tell(doubts, settled);
        if (!e.isServerLost())
            throw;
        lookLater(true);
        return refused([&] { desktop.error(lost + QStringLiteral("\n\n") + e.message()); });
    }
    if (stillHeld || others) {
        // Nothing taken this time: the panel still showing a lost press keeps it, or is told what became of it.
        m_lost = std::move(again);
        tell(doubts, settled);
        if (stillHeld) {
            lookLater(true);
            return refused([&] { desktop.warning(DoubtStillOpenText.arg(DoubtInWords(*stillHeld))); });
        }
        return refused([&] { desktop.information(DoubtLookedUpFirstText); });
    }
    tell(doubts, settled, retry ? &retry->doubt : nullptr);
    done.retry = retry;
    if (retry && retry->stored)
        return true; // the very payment, stored before the loss: nothing is taken again

    try {
        done.kept = doubts.heldBy(press.holder);
    } catch (const DeskNoteUnreadable& e) {
        return refused([&] { unusable(doubts, cannotRead(e)); });
    }
    done.store = &doubts;
    // Looked up under the row, a doubt is settled whatever became of the save that looked.
    const auto settledTold = [&] { tell(doubts, done.settled); };
    const auto notForgottenTold = [&] {
        if (done.notForgotten.isEmpty() || !done.committing)
            return;
        // Stored, and its slip goes as the screen says: the look that finds it does not say otherwise.
        m_answered.push_back(*done.committing);
        lookLater(true);
        desktop.error(DoubtNotForgottenText.arg(done.committing->kind, done.committing->receiptNo())
                      + QStringLiteral("\n\n") + done.notForgotten);
    };
    try {
        save(done);
    } catch (const DoubtNotKept& notKept) {
        settledTold();
        close();
        desktop.error(DoubtNotKeptText + QStringLiteral("\n\n") + QString::fromStdString(notKept.what()));
        return false;
    } catch (const data::DatabaseError& e) {
        settledTold();
        if (!e.isServerLost())
            throw;
        // Only a save lost in its commit may be stored, and its doubt was kept
        // before the COMMIT was sent; one lost before it wrote nothing, and
        // the next press takes it unasked.
        if (e.isCommitOutcomeUnknown() && done.committing) {
            if (press.staysShown)
                m_lost = LostPress{press.panel, *done.committing, press.settledMeanwhile};
            lookLater(true);
        }
        close();
        notForgottenTold();
        desktop.error((e.isCommitOutcomeUnknown() ? unknown : lost) + QStringLiteral("\n\n") + e.message());
        return false;
    } catch (...) {
        settledTold();
        notForgottenTold();
        throw;
    }
    settledTold();
    notForgottenTold();
    return true;
}

} // namespace receipts
