#include "tools/formconv/FormconvCommands.h"

#include "tools/formconv/ReloadCommand.h"

#include "kit/formstream/FormStreamError.h"
#include "kit/formstream/FormText.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace formconv {

void report(const QString& file, const QString& message)
{
    QString line = QStringLiteral("formconv: %1: %2").arg(file, message);
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

bool readFile(const QString& path, QByteArray* data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        report(path, QStringLiteral("cannot read: ") + file.errorString());
        return false;
    }
    *data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        report(path, QStringLiteral("cannot read: ") + file.errorString());
        return false;
    }
    return true;
}

int writeWhole(const QString& path, const QByteArray& data)
{
    // OUT appears only whole: nothing is written when conversion or writing fails
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
        report(path, QStringLiteral("cannot write: ") + out.errorString());
        return BadInput;
    }
    return Ok;
}

namespace {

int runText(const QStringList& args)
{
    QByteArray binary;
    if (!readFile(args[0], &binary))
        return BadInput;
    QByteArray text;
    try {
        text = kit::formBinaryToText(binary);
    } catch (const kit::FormStreamError& e) {
        report(args[0], QString::fromStdString(e.what()));
        return BadInput;
    }
    if (std::fwrite(text.constData(), 1, size_t(text.size()), stdout) != size_t(text.size()) || std::fflush(stdout) != 0) {
        report(QStringLiteral("standard output"), QStringLiteral("cannot write"));
        return BadInput;
    }
    return Ok;
}

int runBinary(const QStringList& args)
{
    QByteArray text;
    if (!readFile(args[0], &text))
        return BadInput;
    QByteArray binary;
    try {
        binary = kit::formTextToBinary(text);
    } catch (const kit::FormStreamError& e) {
        report(args[0], QString::fromStdString(e.what()));
        return BadInput;
    }
    return writeWhole(args[1], binary);
}

} // namespace

const std::vector<Command>& commands()
{
    static const std::vector<Command> table = {
        {"text", "IN", "print the text notation of the binary form stream IN (UTF-8)", 1, runText},
        {"binary", "IN OUT", "convert the text notation IN into the binary form stream OUT", 2, runBinary},
        // Reads IN into the document components on an empty form and writes OUT through their own writing.
        {"reload", "IN OUT", "read the binary form IN into the components and write what they store to OUT", 2,
         runReload},
    };
    return table;
}

QByteArray usage()
{
    QByteArray text = "Usage:\n";
    for (const Command& c : commands())
        text += QByteArray("  formconv ") + c.name + ' ' + c.arguments + "\n      " + c.summary + '\n';
    text += "  formconv --help\n"
            "Exit status: 0 done, 1 bad input (message on standard error), 2 wrong usage.\n";
    return text;
}

} // namespace formconv
