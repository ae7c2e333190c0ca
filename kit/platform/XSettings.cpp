/*
 * Decodes a settings block into a map from names to integers, strings or colours. parse() takes
 * the byte order first, because each later number depends on it, then reads the header and the
 * settings in sequence through one Reader, whose position moves on only when a read succeeds. The
 * first failed read ends the work through refuse(), which returns a fresh result, so settings
 * decoded up to then are dropped.
 */
#include "kit/platform/XSettings.h"

#include <utility>

namespace XSettings {

namespace {

// Reads the block front to back; every read says whether the bytes were there.
class Reader
{
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    void setBigEndian(bool big) { m_big = big; }
    std::size_t left() const { return m_size - m_at; }

    bool skip(std::size_t n)
    {
        // Compared with what is left, since a sum of m_at and a large n could wrap round.
        if (n > left())
            return false;
        m_at += n;
        return true;
    }
    bool card8(std::uint8_t& v)
    {
        if (left() < 1)
            return false;
        v = m_data[m_at++];
        return true;
    }
    bool card16(std::uint16_t& v)
    {
        if (left() < 2)
            return false;
        const std::uint8_t* p = m_data + m_at;
        // The bytes 01 02 read as 0x0102 when the high byte comes first and as 0x0201 otherwise.
        v = m_big ? std::uint16_t(p[0] << 8 | p[1]) : std::uint16_t(p[1] << 8 | p[0]);
        m_at += 2;
        return true;
    }
    bool card32(std::uint32_t& v)
    {
        if (left() < 4)
            return false;
        const std::uint8_t* p = m_data + m_at;
        // Each byte is widened before its shift: as a plain int, a byte shifted by 24 could run
        // into the sign bit.
        v = m_big ? std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3]
                  : std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
        m_at += 4;
        return true;
    }
    // n bytes and the padding to the next multiple of four
    bool paddedString(std::size_t n, std::string& v)
    {
        // The outer % 4 turns a padding of 4 into 0: n = 5 takes 8 bytes, n = 8 takes 8. n is also
        // tested by itself, because with a 32-bit size_t a length near the maximum would wrap
        // padded round to a small number.
        const std::size_t padded = n + (4 - n % 4) % 4;
        if (n > left() || padded > left())
            return false;
        v.assign(reinterpret_cast<const char*>(m_data + m_at), n);
        m_at += padded;
        return true;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
    bool m_big = false;
};

enum : std::uint8_t { TypeInteger = 0, TypeString = 1, TypeColor = 2 };

// the smallest setting: type, unused, name length, last-change serial, a 4-byte value
constexpr std::size_t MinSettingBytes = 1 + 1 + 2 + 4 + 4;

Parsed refuse(std::string why)
{
    Parsed p;
    p.error = std::move(why);
    return p;
}

} // namespace

Parsed parse(const std::uint8_t* data, std::size_t size)
{
    // A null pointer with size 0 passes here and is refused as empty below.
    if (!data && size)
        return refuse("no data");
    Reader in(data, size);
    std::uint8_t order = 0;
    if (!in.card8(order))
        return refuse("empty");
    if (order > 1)
        return refuse("byte order " + std::to_string(order) + " is neither 0 (LSB first) nor 1 (MSB first)");
    in.setBigEndian(order == 1);
    Parsed out;
    std::uint32_t count = 0;
    // Three bytes after the byte order are passed over, so the serial starts at offset 4, the
    // count at 8 and the first setting at 12.
    if (!in.skip(3) || !in.card32(out.serial) || !in.card32(count))
        return refuse("the header is cut short");
    // checked before anything is decoded, so a huge count costs nothing
    if (count > in.left() / MinSettingBytes)
        return refuse("it names " + std::to_string(count) + " settings, more than its " + std::to_string(in.left())
                      + " bytes can hold");
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string where = "setting " + std::to_string(i + 1) + ": ";
        std::uint8_t type = 0;
        std::uint16_t nameLength = 0;
        std::string name;
        std::uint32_t lastChange = 0;
        if (!in.card8(type) || !in.skip(1) || !in.card16(nameLength))
            return refuse(where + "cut short");
        if (!in.paddedString(nameLength, name))
            return refuse(where + "its name of " + std::to_string(nameLength) + " bytes runs past the end");
        if (!in.card32(lastChange))
            return refuse(where + "cut short");
        Value value;
        switch (type) {
        case TypeInteger: {
            std::uint32_t v = 0;
            if (!in.card32(v))
                return refuse(where + "its integer is cut short");
            // The bits are read unsigned and taken as signed: 0xFFFFFFFF becomes -1.
            value = std::int32_t(v);
            break;
        }
        case TypeString: {
            std::uint32_t length = 0;
            std::string v;
            if (!in.card32(length))
                return refuse(where + "cut short");
            if (!in.paddedString(length, v))
                return refuse(where + "its string of " + std::to_string(length) + " bytes runs past the end");
            value = std::move(v);
            break;
        }
        case TypeColor: {
            Color c;
            if (!in.card16(c.red) || !in.card16(c.green) || !in.card16(c.blue) || !in.card16(c.alpha))
                return refuse(where + "its colour is cut short");
            value = c;
            break;
        }
        default:
            // The length of an unknown value cannot be told, so there is no way to step over it to
            // the next setting.
            return refuse(where + "unknown type " + std::to_string(type));
        }
        // A name that occurs twice keeps its later value.
        out.values[name] = std::move(value);
    }
    return out;
}

} // namespace XSettings
