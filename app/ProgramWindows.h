// The program's four windows, wired to each other as the program runs them. The main window is
// made first; each dialog when it is first needed, so that the main window shows sooner.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class MonotonicClock;
class RandomSource;
class SoundPlayer;
class TForm1;
class TForm4;
class TForm7;
class TForm8;
class ApplicationComponent;

class ProgramWindows
{
public:
    // `clock` is what the game clock reads (a steady clock when none is given).
    ProgramWindows(SoundPlayer& sound, RandomSource& random, const MonotonicClock* clock = nullptr);
    ~ProgramWindows();

    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // The application object's names and quitting rule, before any window exists.
    static void configureApplication();

    // Places the main window centred on the desktop, then shows and activates it (which shows the splash).
    void showMain();

    TForm1& Form1() const { return *m_form1; }
    // The dialogs, made on first use; children of the main window, which owns them.
    TForm7& Form7();
    TForm8& Form8();
    TForm4& Form4();

private:
    // owns the windows for name lookups; declared first, so it outlives them
    std::unique_ptr<ApplicationComponent> m_owner;
    std::unique_ptr<TForm1> m_form1;
    TForm7* m_form7 = nullptr;
    TForm8* m_form8 = nullptr;
    TForm4* m_form4 = nullptr;
    // where the windows report a failure
    std::function<void(const QString& message)> m_showError;
};
