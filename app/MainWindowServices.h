// What the main window reaches outside itself: sound, randomness and the other windows.
#pragma once

#include <QString>
#include <functional>

class MonotonicClock;
class RandomSource;
class SoundPlayer;

struct MainWindowServices
{
    SoundPlayer* sound = nullptr;
    // required: the game session draws its pictures from it
    RandomSource* random = nullptr;
    // The message window's InitializeAndShow(message, caption, kind); returns once it is closed.
    std::function<void(const QString& message, const QString& caption, int kind)> showMessage;
    // The About window as the start-up splash, and from the menu; each returns once it is closed.
    std::function<void()> showSplash;
    std::function<void()> showAbout;
    // The help window with the document of that index under that caption.
    std::function<void(int document, const QString& caption)> showHelp;
    // Shows a failure that ended a command of the window (a picture that would not load); the
    // program's error display when none is given.
    std::function<void(const QString& message)> showError;
    // What the game clock reads; the main window's own steady clock when none is given.
    const MonotonicClock* clock = nullptr;
};
