// Fuzz target: the XSETTINGS block another program publishes on the X server, and the
// double-click settings taken from it.
#include "kit/platform/DesktopDoubleClick.h"
#include "kit/platform/XSettings.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const XSettings::Parsed parsed = XSettings::parse(data, size);
    if (parsed.ok())
        (void)DesktopDoubleClick::fromXSettings(parsed);
    return 0;
}
