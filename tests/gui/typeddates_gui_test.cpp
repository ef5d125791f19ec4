// Dates as an operator types them into the real window: clicked into, typed
// digit by digit, left by Tab, Enter or a click elsewhere; then the model and
// the stored row read back.

#include "data/data.h"
#include "gui/datebox.h"
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "members/memberscreen.h"
#include "members/newmemberform.h"
#include "ui/ui.h"
#include "support/mainwindowfixture.h"
#include "support/memberscreenfixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

#include <ctime>

namespace {

/** The member screen of head office's Ann over the demonstration members, in the real window. */
class TypedDates : public testsupport::MemberScreenTest
{
protected:
    void SetUp() override
    {
        MemberScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        host = std::make_unique<gui::MainWindowHost>(form);
        host->show();
        host->activateWindow();
        QCoreApplication::processEvents();
        form.Members->EditFind.type(QStringLiteral("00001003"));
        settle();
    }

    void settle()
    {
        host->renderer().flush();
        QCoreApplication::processEvents();
    }

    QWidget* widget(const char* name) { return host->widgetOf(QString::fromLatin1(name)); }

    /** The operator clicks into a box near its left end (a date's day) and types. */
    void typeInto(const char* name, const QString& keys)
    {
        QWidget* w = widget(name);
        ASSERT_NE(w, nullptr) << name;
        ASSERT_TRUE(w->isVisible()) << name;
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
        QTest::keyClicks(QApplication::focusWidget(), keys);
    }

    void clickOn(const char* name)
    {
        QWidget* w = widget(name);
        ASSERT_NE(w, nullptr) << name;
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        settle();
    }

    QString storedBirthDate()
    {
        data::Query q(db(), QStringLiteral("SELECT gebdat FROM lededata WHERE lidno = '00001003' ORDER BY tranid LIMIT 1"));
        q.open();
        return q.field("gebdat").asDate().toString(Qt::ISODate);
    }

    QString shown(const char* name)
    {
        auto* e = qobject_cast<QLineEdit*>(widget(name));
        if (!e)
            e = widget(name)->findChild<QLineEdit*>();
        return e ? e->text() : QString();
    }

    std::unique_ptr<gui::MainWindowHost> host;
};

TEST_F(TypedDates, a_birth_date_typed_into_the_home_tab_is_the_one_shown_and_stored)
{
    members::MemberScreen& s = *form.Members;
    ASSERT_EQ(s.Sur.text(), "Dlamini");
    ASSERT_EQ(s.MemDob.date(), QDate(1990, 1, 5));
    typeInto("MemDob", QStringLiteral("15/06/1991"));
    EXPECT_EQ(shown("MemDob").toStdString(), "15/06/1991") << "the box keeps what was typed while it has the focus";
    clickOn("SaveMem");
    EXPECT_EQ(s.MemDob.date(), QDate(1991, 6, 15));
    EXPECT_EQ(shown("MemDob").toStdString(), "15/06/1991");
    EXPECT_EQ(storedBirthDate().toStdString(), "1991-06-15");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
}

/** How the operator leaves a box: Tab, Enter or a click on another box. */
enum class Leave { Tab, Enter, Click };

struct TypedCase
{
    const char* keys;
    Leave leave;
    QDate model;          ///< the model's date after leaving
    const char* shown;    ///< the box's text after leaving
    bool refused;         ///< a message says the typed text is no date
};

TEST_F(TypedDates, the_day_month_and_year_typed_are_taken_whole_and_an_impossible_date_is_refused)
{
    members::MemberScreen& s = *form.Members;
    const QDate loaded(1990, 1, 5);
    const TypedCase cases[] = {
        {"15061991", Leave::Tab, QDate(1991, 6, 15), "15/06/1991", false},   // no separators typed
        {"01/12/1985", Leave::Enter, QDate(1985, 12, 1), "01/12/1985", false},
        {"29/02/2024", Leave::Click, QDate(2024, 2, 29), "29/02/2024", false}, // a leap day
        {"31/02/2025", Leave::Tab, loaded, "05/01/1990", true},
        {"15/06/19", Leave::Click, loaded, "05/01/1990", true},              // a year cut short
        {"00/13/2025", Leave::Enter, loaded, "05/01/1990", true},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.keys);
        s.MemDob.setDate(loaded);
        desktop.clearMessages();
        typeInto("MemDob", QString::fromLatin1(c.keys));
        EXPECT_EQ(s.MemDob.date(), loaded) << "nothing reaches the model while the operator types";
        switch (c.leave) {
        case Leave::Tab: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); break;
        case Leave::Enter: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); break;
        case Leave::Click: clickOn("MemAge"); break;
        }
        settle();
        EXPECT_EQ(s.MemDob.date(), c.model);
        EXPECT_EQ(shown("MemDob").toStdString(), c.shown);
        const auto warnings = desktop.messagesOf(ui::MessageKind::Warning);
        ASSERT_EQ(warnings.size(), c.refused ? 1U : 0U) << (warnings.empty() ? "" : warnings[0].text.toStdString());
        if (c.refused) {
            EXPECT_TRUE(warnings[0].text.contains(QStringLiteral("is not a date"))) << warnings[0].text.toStdString();
        }
    }
    // The last, refused: Save stores the date the box shows, as loaded.
    clickOn("SaveMem");
    EXPECT_EQ(storedBirthDate().toStdString(), "1990-01-05");
}

TEST_F(TypedDates, a_date_box_is_one_tab_stop_and_its_calendar_chooses_a_day)
{
    members::MemberScreen& s = *form.Members;
    QWidget* box = widget("MemDob");
    typeInto("MemDob", QString());
    ASSERT_EQ(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), box) << "one Tab leaves the box, whatever part of the date it was on";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), box);

    auto* dates = dynamic_cast<gui::DateBox*>(box);
    ASSERT_NE(dates, nullptr);
    QTest::keyClick(box, Qt::Key_F4);
    QCalendarWidget* calendar = dates->calendar();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(1990, 1, 5));
    // The operator moves a week on and takes the day with Enter.
    QWidget* view = calendar->findChild<QAbstractItemView*>();
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    settle();
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(s.MemDob.date(), QDate(1990, 1, 12));
    EXPECT_EQ(QApplication::focusWidget(), box);
    clickOn("SaveMem");
    EXPECT_EQ(storedBirthDate().toStdString(), "1990-01-12");
}

TEST_F(TypedDates, a_birth_date_typed_into_the_new_member_form_is_kept_and_reaches_the_model_once)
{
    members::NewMemberForm& f = form.Members->NewMember;
    form.get<ui::MenuItem>("Add1").click();
    settle();
    ASSERT_TRUE(f.PanNewMem.visible());
    int changes = 0;
    const std::function<void()> was = f.DOB.onChange;
    f.DOB.onChange = [&] {
        ++changes;
        if (was)
            was();
    };
    typeInto("DOB", QStringLiteral("07/03/1962"));
    EXPECT_EQ(shown("DOB").toStdString(), "07/03/1962");
    EXPECT_EQ(changes, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(f.DOB.date(), QDate(1962, 3, 7));
    EXPECT_EQ(shown("DOB").toStdString(), "07/03/1962");
}

TEST_F(TypedDates, a_second_click_selects_the_whole_date_so_the_next_one_replaces_it)
{
    members::MemberScreen& s = *form.Members;
    typeInto("MemDob", QStringLiteral("04041994"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    ASSERT_EQ(s.MemDob.date(), QDate(1994, 4, 4));
    // Clicked again, on the year this time, with the box still in focus.
    QWidget* box = widget("MemDob");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() * 2 / 3, box->height() / 2));
    QTest::keyClicks(box, QStringLiteral("05051995"));
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
    EXPECT_EQ(shown("MemDob").toStdString(), "05/05/1995");
    EXPECT_EQ(s.MemDob.date(), QDate(1995, 5, 5));
    clickOn("SaveMem");
    EXPECT_EQ(storedBirthDate().toStdString(), "1995-05-05");
    EXPECT_TRUE(desktop.messagesOf(ui::MessageKind::Warning).empty());
}

TEST_F(TypedDates, a_birth_date_outside_1900_to_today_is_refused_and_the_box_keeps_its_date)
{
    members::MemberScreen& s = *form.Members;
    const QDate loaded = s.MemDob.date();
    const QDate today = desktop.fakeClock().now().date();
    // A typo that makes a real date of another century, the first day before 1900, tomorrow.
    for (const QString& keys : {QStringLiteral("15030224"), QStringLiteral("31121899"),
                                today.addDays(1).toString(QStringLiteral("ddMMyyyy"))}) {
        SCOPED_TRACE(keys.toStdString());
        desktop.clearMessages();
        typeInto("MemDob", keys);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        EXPECT_EQ(s.MemDob.date(), loaded);
        EXPECT_EQ(shown("MemDob"), loaded.toString(QStringLiteral("dd/MM/yyyy")));
        const auto warnings = desktop.messagesOf(ui::MessageKind::Warning);
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_TRUE(warnings[0].text.contains(QStringLiteral("is not a date between 01/01/1900 and ")
                                              + today.toString(QStringLiteral("dd/MM/yyyy"))))
            << warnings[0].text.toStdString();
    }
    // The first and the last day it takes.
    for (const QDate& day : {QDate(1900, 1, 1), today}) {
        typeInto("MemDob", day.toString(QStringLiteral("ddMMyyyy")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        EXPECT_EQ(s.MemDob.date(), day);
    }
    clickOn("SaveMem");
    EXPECT_EQ(storedBirthDate(), today.toString(Qt::ISODate));
}

TEST_F(TypedDates, a_date_whose_clocks_skip_midnight_is_still_a_date_in_that_zone)
{
    // Sao Paulo went from 00:00 to 01:00 on 4 November 2018: that day has no midnight.
    const QByteArray zoneWas = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    const auto back = qScopeGuard([&] {
        qputenv("TZ", zoneWas);
        tzset();
    });
    ASSERT_FALSE(QDateTime(QDate(2018, 11, 4), QTime(0, 0)).isValid()) << "the zone has no gap at midnight here";
    members::MemberScreen& s = *form.Members;
    // The box's day held at midnight, as a picker made at midnight holds it.
    s.MemDob.setDateTime(QDateTime(s.MemDob.date(), QTime(0, 0)));
    typeInto("MemDob", QStringLiteral("04112018"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    EXPECT_TRUE(desktop.messagesOf(ui::MessageKind::Warning).empty())
        << desktop.messagesOf(ui::MessageKind::Warning).front().text.toStdString();
    EXPECT_EQ(s.MemDob.date(), QDate(2018, 11, 4));
    EXPECT_EQ(shown("MemDob").toStdString(), "04/11/2018");
    clickOn("SaveMem");
    EXPECT_EQ(storedBirthDate().toStdString(), "2018-11-04");
    // Set from code, the day stays the day too.
    s.MemDob.setDate(QDate(2018, 11, 4));
    EXPECT_EQ(s.MemDob.date(), QDate(2018, 11, 4));
}

TEST_F(TypedDates, a_date_box_never_keeps_showing_what_it_would_refuse)
{
    members::MemberScreen& s = *form.Members;
    const QDate loaded = s.MemDob.date();
    typeInto("MemDob", QStringLiteral("7"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(widget("MemDob"))->displayText().toStdString(), "7_/__/____")
        << "typed over whole";
    // A value from code while the box holds what it would refuse: the value shows.
    s.MemDob.setDate(QDate(1980, 12, 25));
    settle();
    EXPECT_EQ(shown("MemDob").toStdString(), "25/12/1980");
    s.MemDob.setDate(loaded);
    settle();
    // A whole date that is none is refused as its last digit is typed.
    desktop.clearMessages();
    typeInto("MemDob", QStringLiteral("75122026"));
    EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Warning).size(), 1U);
    EXPECT_EQ(shown("MemDob"), loaded.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(s.MemDob.date(), loaded);
}

} // namespace
