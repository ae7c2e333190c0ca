// The device a sound player writes to. Any call may wait for a sound server, so a player makes
// them from a thread of its own, never from the event loop.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class SoundOutput
{
public:
    // called from the device's own thread for every buffer: fill `count` signed 16-bit mono
    // samples at 22,050 Hz, 0 being silence
    using Fill = std::function<void(std::int16_t* samples, int count)>;

    virtual ~SoundOutput();

    // opens the device, paused; false with error() set when there is none
    virtual bool open(Fill fill) = 0;
    virtual void close() = 0;
    virtual void setRunning(bool running) = 0;
    // the open device has gone (its server ended or restarted): close it and open it again
    virtual bool lost() const = 0;
    // name of the driver in use, empty while closed
    virtual QString driver() const = 0;
    virtual QString error() const = 0;
    // the thread that made the calls ends after this one: what the output kept for it goes
    virtual void threadEnds() {}
};
