// Finding embedded resources by name and kind, and reading them as streams.
#include "tests/platform/graphics/TestPictures.h"

#include "platform/graphics/Resources.h"
#include "platform/graphics/Stream.h"

#include <gtest/gtest.h>

namespace {

// A fixture installs a two-entry table before each test and an empty one after it. The tests then
// look resources up directly through FindResource and through a TResourceStream built from the
// same name and kind. A hit is judged by the address and length of the bytes handed back, a miss
// by the exact error text, which must be the same both ways.
const std::uint8_t Tlo[] = {0xFF, 0xD8, 0xFF, 0xD9};
const std::uint8_t Duszek[] = {40, 0, 0, 0};
// Stored in capitals, as the program's own table holds them.
const ResourceEntry Tabela[] = {
    {"TLOPLANSZA", ResourceKind::RcData, Tlo},
    {"ROBAL", ResourceKind::Bitmap, Duszek},
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { InstallResources(Tabela); }
    void TearDown() override { InstallResources({}); }
};

TEST_F(ResourcesTest, NamesMatchWithoutRegardToCase)
{
    struct Case {
        const char* name;
        ResourceKind kind;
        std::span<const std::uint8_t> expected;
    };
    const Case cases[] = {
        {"TloPlansza", ResourceKind::RcData, Tlo},
        {"tloplansza", ResourceKind::RcData, Tlo},
        {"TLOPLANSZA", ResourceKind::RcData, Tlo},
        {"Robal", ResourceKind::Bitmap, Duszek},
        {"ROBAL", ResourceKind::Bitmap, Duszek},
        {"rObAl", ResourceKind::Bitmap, Duszek},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = FindResource(c.name, c.kind);
        // Compares addresses, not contents: the result must be a view of the array named in the
        // table, so a copy holding equal bytes would fail.
        EXPECT_EQ(found.data(), c.expected.data());
        EXPECT_EQ(found.size(), c.expected.size());
    }
}

TEST_F(ResourcesTest, AMissingResourceNamesTheRequestedName)
{
    struct Case {
        const char* name;
        ResourceKind kind;
    };
    const Case cases[] = {
        {"Nic", ResourceKind::RcData},
        {"TloPlansz", ResourceKind::RcData},    // a prefix is not the name
        {"TloPlanszaX", ResourceKind::RcData},  // nor is a longer name
        {"Robal", ResourceKind::RcData},        // the name of another kind
        {"tloPLANSZA", ResourceKind::Bitmap},
        {"", ResourceKind::RcData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The message repeats the name as the caller spelled it, not in the table's capitals:
        // "Resource tloPLANSZA not found". With the empty name two spaces stand side by side.
        EXPECT_EQ(ErrorOf([&] { FindResource(c.name, c.kind); }), std::string("Resource ") + c.name + " not found");
        EXPECT_EQ(ErrorOf([&] { TResourceStream stream(c.name, c.kind); }),
            std::string("Resource ") + c.name + " not found");
    }
}

TEST_F(ResourcesTest, StreamReadsTheWholeResourceFromItsStart)
{
    TResourceStream stream("tloplansza", ResourceKind::RcData);
    EXPECT_EQ(stream.Position(), 0u);
    EXPECT_EQ(stream.Size(), sizeof Tlo);

    std::uint8_t buffer[8] = {};
    EXPECT_EQ(stream.Read(buffer, 3), 3u);
    // Tlo has 4 bytes, so after a read of 3 a request for 5 yields the 1 that is left: a short
    // read is reported by its count.
    EXPECT_EQ(stream.Read(buffer + 3, 5), 1u);
    // At the end the count is 0 and the target must stay as it was, or the comparison below would
    // find buffer[0] changed.
    EXPECT_EQ(stream.Read(buffer, 1), 0u);
    EXPECT_TRUE(std::equal(std::begin(Tlo), std::end(Tlo), buffer));
}

}  // namespace
