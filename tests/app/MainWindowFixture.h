// A main window wired to recording collaborators, with its timers ticked and its clock moved by hand.
#pragma once

#include "app/TForm1.h"
#include "kit/formstream/Error.h"
#include "tests/game/ManualClock.h"
#include "tests/game/ScriptedRandomSource.h"
#include "tests/app/RecordingSoundPlayer.h"
#include "tests/support/ModalGuard.h"
#include "tests/support/TickHolder.h"

#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

struct ShownMessage {
    QString message;
    QString caption;
    int kind = 0;
};

class MainWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MainWindowServices services;
        services.sound = &sound;
        services.random = &random;
        services.clock = &clock;
        services.showMessage = [this](const QString& m, const QString& c, int k) { messages.push_back({m, c, k}); };
        services.showSplash = [this] { ++splashes; };
        services.showAbout = [this] { ++abouts; };
        services.showHelp = [this](int doc, const QString& caption) {
            if (!failure.isEmpty())
                throw Error(failure);
            helps << QStringLiteral("%1 %2").arg(doc).arg(caption);
        };
        services.showError = [this](const QString& m) { errors << m; };
        // a display check that refuses the offscreen screen would wait on its box for ever
        ModalGuard refusal(2000);
        refusal.arm();
        form = std::make_unique<TForm1>(services);
        refusal.disarm();
        for (const char* name : {"Timer1", "Timer2", "Timer3", "Timer4", "Timer5"})
            timer(name)->installEventFilter(&ticks);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    template <class T>
    T* get(const char* name) const
    {
        T* c = form->component<T>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QTimer* timer(const char* name) const { return get<QTimer>(name); }

    // `n` seconds pass, each ended by a tick of the game clock's timer.
    void secondsPass(int n)
    {
        for (int s = 0; s < n; ++s) {
            clock.advance(1000);
            form->Timer1Timer(timer("Timer1"));
        }
    }

    // Ticks the motion timer while it runs, at most `limit` times; returns the ticks made.
    int runBrush(int limit = 1000)
    {
        int ticks = 0;
        while (timer("Timer2")->isActive() && ticks < limit) {
            form->Timer2Timer(timer("Timer2"));
            ++ticks;
        }
        return ticks;
    }

    // A real double click as the system delivers it: press, release, double click, release.
    static void doubleClick(QWidget* w, QPoint p)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, p);
        QTest::mouseDClick(w, Qt::LeftButton, {}, p);
        QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    }

    TickHolder ticks;
    RecordingSoundPlayer sound;
    SeededRandomSource random{12345};
    ManualClock clock;
    std::vector<ShownMessage> messages;
    int splashes = 0;
    int abouts = 0;
    QStringList helps;
    QString failure; // what the help window fails with, when set
    QStringList errors;
    std::unique_ptr<TForm1> form;
};
