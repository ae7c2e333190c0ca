/*
 * Prepares a driver's process before its application exists. useHeadlessDefaults must run before
 * QApplication is constructed, because Qt chooses its platform plugin there.
 */
#include "tests/monkey/DriverOptions.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstring>

namespace driver {

void useHeadlessDefaults()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
}

bool parseOptions(int argc, char** argv, const std::vector<Option>& options, const char* usage)
{
    for (int i = 1; i < argc; i += 2) {
        const Option* found = nullptr;
        for (const Option& option : options)
            if (std::strcmp(argv[i], option.name) == 0)
                found = &option;
        if (!found || i + 1 >= argc) {
            std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
            return false;
        }
        // Values are applied as they are read, so the setters of earlier pairs have already run
        // when a later pair is refused.
        found->set(argv[i + 1]);
    }
    return true;
}

} // namespace driver
