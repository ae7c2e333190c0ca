#include "macro/TMacroCmd.h"

namespace {

// Indexed by the enum value, so the order must follow TMacroCmd.
const char* const CmdNames[TMacroCmdCount] = {
    "mcNotify", "mcExecute", "mcSelect", "mcMouseToControl", "mcMouseToPoint",
    "mcMouseDown", "mcMouseUp", "mcSleep", "mcRepaint",
};

const char* const SelectNames[7] = {"diNone", "diBack", "diPrev", "diNext", "diDown", "diUp", "diUpNext"};

} // namespace

QByteArray macroCmdName(TMacroCmd cmd)
{
    return cmd < TMacroCmdCount ? QByteArray(CmdNames[cmd]) : QByteArray::number(int(cmd));
}

bool macroCmdFromName(const QByteArray& name, TMacroCmd& cmd)
{
    for (int i = 0; i < TMacroCmdCount; ++i) {
        if (name == CmdNames[i]) {
            cmd = static_cast<TMacroCmd>(i);
            return true;
        }
    }
    return false;
}

QByteArray selectCodeName(qint32 code)
{
    if (code > diNone || code < diUpNext)
        return {};
    return SelectNames[-code - 1];
}
