/*
 * Turns Unix signals into Qt signals through a socket pair. The handler writes the signal number
 * as one byte, the notifier wakes the event loop, and readPending emits received for each byte.
 * The sockets and previous handlers are global because a signal handler has no object to work on.
 */
#include "kit/platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// [0] written by the handler, [1] read by the event loop
int g_wake[2] = {-1, -1};
struct sigaction g_previousTerm;
struct sigaction g_previousInt;
bool g_intInstalled = false;

void onSignal(int signalNumber)
{
    // only async-signal-safe calls here
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // The socket does not block, so with a full buffer the byte is dropped rather than the program
    // hanging inside the handler.
    [[maybe_unused]] const ssize_t n = ::write(g_wake[0], &byte, 1);
    errno = saved;
}

bool install(int signalNumber, struct sigaction& previous)
{
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls are restarted where the system allows it, instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    return ::sigaction(signalNumber, &action, &previous) == 0;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    if (g_wake[0] >= 0)
        return; // another object handles them
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_wake) != 0) {
        g_wake[0] = g_wake[1] = -1;
        return;
    }
    // Channel and notifier exist before the handlers go in, so an early signal already has
    // somewhere to write.
    m_notifier = new QSocketNotifier(g_wake[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
    install(SIGTERM, g_previousTerm);
    struct sigaction current {};
    g_intInstalled = ::sigaction(SIGINT, nullptr, &current) == 0 && current.sa_handler != SIG_IGN
                     && install(SIGINT, g_previousInt);
}

TerminationSignals::~TerminationSignals()
{
    // An object that installed nothing must not touch the handlers or sockets of the one that did.
    if (!m_notifier)
        return;
    ::sigaction(SIGTERM, &g_previousTerm, nullptr);
    if (g_intInstalled)
        ::sigaction(SIGINT, &g_previousInt, nullptr);
    g_intInstalled = false;
    delete m_notifier;
    m_notifier = nullptr;
    ::close(g_wake[0]);
    ::close(g_wake[1]);
    // The -1 lets a later object install again.
    g_wake[0] = g_wake[1] = -1;
}

void TerminationSignals::readPending()
{
    unsigned char byte = 0;
    while (::read(g_wake[1], &byte, 1) == 1)
        emit received(byte);
}
