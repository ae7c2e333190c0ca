#include "tools/formconv/FormconvCommands.h"

#include "tools/formconv/ReloadCommand.h"

#include "docs/FormLoader.h"
#include "kit/formstream/FormStreamError.h"
#include "kit/formstream/FormText.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

#include <sys/stat.h>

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

namespace {

// A FIFO, a terminal, /dev/null and the like (also through a symlink): written through in place,
// since no file can be renamed over it.
bool isSpecialFile(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

// Writes until all is written or a write fails, so that a short write (a full disk) ends in the
// error the next write gives: a buffered write would lose it, and an error-free short write at
// the buffer's flush is not reported by QFileDevice.
bool writeAll(QFileDevice& out, const QByteArray& data)
{
    qint64 done = 0;
    while (done < data.size()) {
        const qint64 n = out.write(data.constData() + done, data.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

int writeThrough(const QString& path, const QByteArray& data)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(out, data)) {
        report(path, QStringLiteral("cannot write: ") + out.errorString());
        return BadInput;
    }
    return Ok;
}

} // namespace

int writeWhole(const QString& path, const QByteArray& data)
{
    if (isSpecialFile(path))
        return writeThrough(path, data);
    // A regular file appears only whole: a temporary file in the same folder (through a symlink,
    // the target's), renamed over it with the old file's mode; on any error it is removed and the
    // old file stays as it was.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(out, data) || !out.commit()) {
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
        text = FormText::formBinaryToText(binary, FormLoader::storedFormIntegerType);
    } catch (const FormStreamError& e) {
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
        binary = FormText::formTextToBinary(text, FormLoader::storedFormIntegerType);
    } catch (const FormStreamError& e) {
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
