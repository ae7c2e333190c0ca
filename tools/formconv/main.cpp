// formconv: converts form streams between the binary form and the text notation.
#include "tools/formconv/FormconvCommands.h"
#include "tools/formconv/MemoryExhaustion.h"

#include <cstdio>
#include <cstring>
#include <new>

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(formconv::usage().constData(), stdout);
        return formconv::Ok;
    }
    if (argc >= 2) {
        for (const formconv::Command& c : formconv::commands()) {
            if (std::strcmp(argv[1], c.name) != 0)
                continue;
            if (argc - 2 != c.argumentCount)
                break;
            if (!c.run) {
                std::fprintf(stderr, "%s: not available in this build\n", c.name);
                return formconv::BadUsage;
            }
            QStringList arguments;
            for (int i = 2; i < argc; ++i)
                arguments << QString::fromLocal8Bit(argv[i]);
            formconv::endOnMemoryExhaustion(arguments.value(0));
            try {
                return c.run(arguments);
            } catch (const std::bad_alloc&) {
                // what was asked for does not fit: nothing was written, and the message says why
                formconv::report(arguments.value(0), QStringLiteral("not enough memory"));
                return formconv::BadInput;
            }
        }
    }
    std::fputs(formconv::usage().constData(), stderr);
    return formconv::BadUsage;
}
