// The settings an XSETTINGS manager publishes in its _XSETTINGS_SETTINGS property, decoded with
// every length checked against the bytes there are (the property is written by another program).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace XSettings {

struct Color {
    std::uint16_t red = 0, green = 0, blue = 0, alpha = 0;
    bool operator==(const Color& o) const
    {
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
    }
};

using Value = std::variant<std::int32_t, std::string, Color>;

struct Parsed {
    // Empty when the bytes are not a whole settings block; then values is empty too.
    std::string error;
    std::uint32_t serial = 0;
    std::map<std::string, Value> values;
    bool ok() const { return error.empty(); }
};

// Decodes a whole property value. A block that is cut short, names more settings than it holds,
// has a length that runs past its end or a setting of unknown type is refused as a whole.
Parsed parse(const std::uint8_t* data, std::size_t size);

} // namespace XSettings
