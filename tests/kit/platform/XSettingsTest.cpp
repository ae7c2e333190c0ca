// The XSETTINGS block as a manager publishes it: both byte orders, every value type, and blocks
// that are cut short or whose counts and lengths run past their end.
#include "kit/platform/XSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Writes a settings block in either byte order.
class Block
{
public:
    // Starts with the 12-byte head: byte order (1 for most significant byte first, 0 for least),
    // three unused bytes, the serial at offset 4 and the count at offset 8. m_big has to be set
    // before card32 is called, as it decides the order of the bytes.
    explicit Block(bool bigEndian, std::uint32_t serial = 7) : m_big(bigEndian)
    {
        m_bytes = {std::uint8_t(bigEndian ? 1 : 0), 0, 0, 0};
        card32(serial);
        card32(0); // the count, set by each setting added
    }
    Block& integer(const std::string& name, std::int32_t v)
    {
        header(0, name);
        // A negative number goes in as its two's complement bits: -20 becomes 0xffffffec.
        card32(std::uint32_t(v));
        return counted();
    }
    Block& string(const std::string& name, const std::string& v)
    {
        header(1, name);
        // The length written is that of the text alone; the padding after it is not counted.
        card32(std::uint32_t(v.size()));
        padded(v);
        return counted();
    }
    Block& color(const std::string& name, XSettings::Color c)
    {
        header(2, name);
        // Four 16-bit values make 8 bytes, so a colour needs no padding.
        for (std::uint16_t v : {c.red, c.green, c.blue, c.alpha})
            card16(v);
        return counted();
    }
    // overwrites the count, for blocks that claim more than they hold
    Block& claim(std::uint32_t count)
    {
        // Offset 8 is the count's place in the head. m_count is left alone, so a setting added
        // afterwards writes the true count again; claim therefore comes last.
        put32(8, count);
        return *this;
    }
    // Handed out for writing, so a test can damage a block or append raw bytes to it.
    std::vector<std::uint8_t>& bytes() { return m_bytes; }
    XSettings::Parsed parse() const { return XSettings::parse(m_bytes.data(), m_bytes.size()); }

    void card16(std::uint16_t v)
    {
        if (m_big)
            m_bytes.insert(m_bytes.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
        else
            m_bytes.insert(m_bytes.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
    }
    void card32(std::uint32_t v)
    {
        // Makes room first, since put32 only writes over bytes that are already there.
        m_bytes.resize(m_bytes.size() + 4);
        put32(m_bytes.size() - 4, v);
    }
    // Everything before a setting's value: type, an unused byte, name length, padded name, serial.
    // For "abcd" that is 1 + 1 + 2 + 4 + 4 = 12 bytes. It does not raise the count, so a test that
    // calls it directly has to claim one.
    void header(std::uint8_t type, const std::string& name)
    {
        m_bytes.insert(m_bytes.end(), {type, 0});
        card16(std::uint16_t(name.size()));
        padded(name);
        card32(3); // last-change serial
    }

private:
    void put32(std::size_t at, std::uint32_t v)
    {
        // For i from 0 to 3 the shift runs 24, 16, 8, 0 with the most significant byte first and
        // 0, 8, 16, 24 otherwise. 0x01020304 is thus stored as 01 02 03 04 or 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            m_bytes[at + std::size_t(i)] = std::uint8_t(v >> (m_big ? 24 - 8 * i : 8 * i));
    }
    void padded(const std::string& s)
    {
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        // Fills up to a multiple of 4: 5 bytes get 3 more. The outer "% 4" turns the 4 that a
        // length such as 8 would give into 0.
        m_bytes.resize(m_bytes.size() + (4 - s.size() % 4) % 4, 0);
    }
    Block& counted()
    {
        ++m_count;
        put32(8, m_count);
        return *this;
    }
    bool m_big;
    std::uint32_t m_count = 0;
    std::vector<std::uint8_t> m_bytes;
};

// Holds the awkward cases side by side: a negative number, an empty string, a name of 4 characters
// that needs no padding, and a serial of four different bytes, which shows any mix-up of their
// order. The last setting ends in its value, so cutting even one byte damages it.
Block desktopBlock(bool big)
{
    Block b(big, 0x01020304);
    b.integer("Net/DoubleClickTime", 1000)
        .string("Gtk/FontName", "Sans 10")
        .integer("Net/DoubleClickDistance", -20)
        .color("Net/Accent", {0x1234, 0xabcd, 0, 0xffff})
        .string("Net/ThemeName", "")
        .integer("abcd", 5);
    return b;
}

TEST(XSettingsBlock, EveryTypeIsDecodedInBothByteOrders)
{
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "MSB first" : "LSB first");
        const XSettings::Parsed p = desktopBlock(big).parse();
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(p.serial, 0x01020304u);
        ASSERT_EQ(p.values.size(), 6u);
        EXPECT_EQ(std::get<std::int32_t>(p.values.at("Net/DoubleClickTime")), 1000);
        EXPECT_EQ(std::get<std::int32_t>(p.values.at("Net/DoubleClickDistance")), -20);
        EXPECT_EQ(std::get<std::int32_t>(p.values.at("abcd")), 5);
        EXPECT_EQ(std::get<std::string>(p.values.at("Gtk/FontName")), "Sans 10");
        EXPECT_EQ(std::get<std::string>(p.values.at("Net/ThemeName")), "");
        EXPECT_EQ(std::get<XSettings::Color>(p.values.at("Net/Accent")), (XSettings::Color{0x1234, 0xabcd, 0, 0xffff}));
    }
    // A head alone, with the count 0, is a whole block and not an error.
    const XSettings::Parsed empty = Block(false).parse();
    EXPECT_TRUE(empty.ok()) << empty.error;
    EXPECT_TRUE(empty.values.empty());
}

TEST(XSettingsBlock, ABlockCutShortAnywhereIsRefusedWhole)
{
    for (const bool big : {false, true}) {
        const std::vector<std::uint8_t> whole = desktopBlock(big).bytes();
        // Tries every length from 0 to one byte short of the whole. Late cuts leave the first five
        // settings complete, yet none of them may be returned.
        for (std::size_t n = 0; n < whole.size(); ++n) {
            // The bytes beyond n are still in the vector; the length passed in is all that tells
            // the parser where to stop.
            const XSettings::Parsed p = XSettings::parse(whole.data(), n);
            EXPECT_FALSE(p.ok()) << n << " of " << whole.size() << " bytes";
            EXPECT_TRUE(p.values.empty()) << n;
        }
    }
    EXPECT_FALSE(XSettings::parse(nullptr, 0).ok());
}

TEST(XSettingsBlock, CountsAndLengthsBeyondTheBytesAndUnknownTypesAreRefused)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    for (const bool big : {false, true}) {
        Block order(big);
        order.bytes()[0] = 2;
        cases.push_back({"byte order 2", order.bytes()});
        // The temporary Block lives until the end of the statement, by which time its bytes have
        // been copied into the case.
        cases.push_back({"a count of 2^32 - 1", Block(big).integer("a", 1).claim(0xffffffffu).bytes()});
        cases.push_back({"one setting more than there are", desktopBlock(big).claim(7).bytes()});

        Block name(big);
        // Type and unused byte written by hand, because header() would store the name's true
        // length.
        name.claim(1).bytes().insert(name.bytes().end(), {0, 0});
        name.card16(0xffff); // a name longer than the block
        name.card32(0);
        name.card32(0);
        cases.push_back({"a name of 65535 bytes", name.bytes()});

        Block text(big);
        // The head of a string setting is sound here; its length, written by hand below, is what
        // runs past the end.
        text.claim(1).header(1, "Gtk/FontName");
        text.card32(0xffffffffu); // a string longer than the block
        text.card32(0);
        cases.push_back({"a string of 2^32 - 1 bytes", text.bytes()});

        Block padding(big);
        padding.claim(1).header(1, "Gtk/FontName");
        // Five bytes call for three of padding, but the block ends right after the text.
        padding.card32(5); // five bytes and their padding, of which only the five are there
        padding.bytes().insert(padding.bytes().end(), {'S', 'a', 'n', 's', ' '});
        cases.push_back({"a string without its padding", padding.bytes()});

        Block type(big);
        // The block's types are 0, 1 and 2. Apart from its type this setting is formed like an
        // integer, so the type is the sole reason to refuse it.
        type.claim(1).header(3, "Net/DoubleClickTime");
        type.card32(400);
        cases.push_back({"type 3", type.bytes()});
    }
    for (const Case& c : cases) {
        const XSettings::Parsed p = XSettings::parse(c.bytes.data(), c.bytes.size());
        // A refusal has to show twice: as an error, and as an empty set of values.
        EXPECT_FALSE(p.ok()) << c.what;
        EXPECT_TRUE(p.values.empty()) << c.what;
    }
}

} // namespace
