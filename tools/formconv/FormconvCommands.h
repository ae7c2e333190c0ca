// The subcommands of formconv, one table entry each.
#pragma once

#include <QStringList>

#include <vector>

namespace formconv {

// Exit statuses.
constexpr int Ok = 0;
constexpr int BadInput = 1;  // one line on standard error naming the offset or line
constexpr int BadUsage = 2;

struct Command {
    const char* name;       // "text"
    const char* arguments;  // "IN"
    const char* summary;
    int argumentCount;
    // Runs the command on its arguments and returns the exit status; null when this build lacks it.
    int (*run)(const QStringList& arguments);
};

const std::vector<Command>& commands();

// The usage text, one line per command.
QByteArray usage();

// What the commands share: the one-line report on standard error ("formconv: FILE: message"),
// reading a whole file (false after reporting), and writing OUT (the exit status): a regular file
// whole or not at all, keeping its mode (through a symlink, its target); a FIFO or a device
// written through.
void report(const QString& file, const QString& message);
bool readFile(const QString& path, QByteArray* data);
int writeWhole(const QString& path, const QByteArray& data);

} // namespace formconv
