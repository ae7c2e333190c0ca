// Reads arbitrary bytes as a window's form data into the real components (formconv reload): any
// input is read or refused with an error; what the components then write reads back to itself.
#include "docs/FormReload.h"
#include "kit/formstream/Error.h"

#include <QApplication>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QApplication app(*argc, *argv);  // the components live on a form
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ReloadResult first;
    try {
        first = FormReload::reloadForm(in);
    } catch (const Error&) {
        return 0;
    }
    if (!first.messages.isEmpty())
        return 0;
    const ReloadResult again = FormReload::reloadForm(first.data);
    if (!again.messages.isEmpty() || again.data != first.data)
        std::abort();
    return 0;
}
