// The embedded table: every picture is there under its name and kind, byte for byte, and nothing else;
// and every JPEG picture decodes, by the program's own libjpeg path, to exactly the pixels it always has.
#include "assets/EmbeddedResources.h"
#include "platform/graphics/Exception.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Resources.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the embedded resource table from two sides: through FindResource, as a user of the
// resources would ask, and entry by entry against the asset folders on disk. The fixture installs
// the table before each test, which the lookups need. The list of pictures below drives the lookup
// test and also gives the number of entries the table must have, so adding or removing an asset
// means changing that list too.
struct Picture {
    const char* name;
    ResourceKind kind;
    const char* file;
};

const Picture Pictures[] = {
    {"TloPlansza", ResourceKind::RcData, "rcdata/TloPlansza.jpg"},
    {"Robal", ResourceKind::Bitmap, "bitmap/Robal.dib"},
    {"MAINICON", ResourceKind::GroupIcon, "icon/MAINICON.ico"},
    {"ImTlo", ResourceKind::Form, "form/ImTlo.jpg"},
    {"Imtekst", ResourceKind::Form, "form/Imtekst.jpg"},
    {"Image1", ResourceKind::Form, "form/Image1.jpg"},
    {"ImUkryj", ResourceKind::Form, "form/ImUkryj.jpg"},
    {"ImUjawnij", ResourceKind::Form, "form/ImUjawnij.jpg"},
    {"ImCzysc", ResourceKind::Form, "form/ImCzysc.jpg"},
    {"ImNastepne", ResourceKind::Form, "form/ImNastepne.jpg"},
};

// A file that can't be opened gives an empty vector and no exception, so callers have to check for
// emptiness themselves.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string WithCase(std::string s, int (*change)(int))
{
    // The character is taken as unsigned char because toupper and tolower are undefined for
    // negative values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [change](unsigned char c) { return char(change(c)); });
    return s;
}

class EmbeddedResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { InstallResources(EmbeddedResources()); }
};

TEST_F(EmbeddedResourcesTest, EveryPictureIsFoundInAnyCaseWithTheBytesOfItsFile)
{
    for (const auto& picture : Pictures) {
        SCOPED_TRACE(picture.name);
        const auto file = ReadFile(std::filesystem::path(PELZUNY_ASSETS_DIR) / picture.file);
        // Without this, a missing file would compare equal to an empty resource. ASSERT leaves the
        // whole test, so the pictures after this one are not checked.
        ASSERT_FALSE(file.empty());
        // Robal, for instance, is asked for as Robal, ROBAL and robal, and all three must give the
        // same bytes.
        for (const auto& name :
            {std::string(picture.name), WithCase(picture.name, ::toupper), WithCase(picture.name, ::tolower)}) {
            const auto bytes = FindResource(name, picture.kind);
            // The four-iterator form compares the lengths too, so a resource that is cut short or
            // has extra bytes fails.
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file.begin(), file.end())) << name;
        }
    }
}

TEST_F(EmbeddedResourcesTest, TheTableHoldsExactlyTheFilesOfTheAssetsFolders)
{
    // What the folders hold, found by walking them: every file of the four picture folders, each
    // under its file name without the extension. The face in the font folder is not embedded: the
    // program carries the glyph table built from it instead (platform/font).
    const struct {
        const char* folder;
        ResourceKind kind;
    } folders[] = {{"rcdata", ResourceKind::RcData}, {"bitmap", ResourceKind::Bitmap},
        {"icon", ResourceKind::GroupIcon}, {"form", ResourceKind::Form}};
    std::map<std::pair<std::string, ResourceKind>, std::vector<std::uint8_t>> onDisk;
    for (const auto& folder : folders) {
        for (const auto& entry :
            std::filesystem::directory_iterator(std::filesystem::path(PELZUNY_ASSETS_DIR) / folder.folder)) {
            if (!entry.is_regular_file())
                continue;
            // The key is the stem plus the folder's kind: rcdata/TloPlansza.jpg becomes TloPlansza
            // with RcData. Two files in one folder that differ only in extension would share a
            // key, and the one read last would stay.
            onDisk[{entry.path().stem().string(), folder.kind}] = ReadFile(entry.path());
        }
    }
    std::map<std::pair<std::string, ResourceKind>, std::vector<std::uint8_t>> embedded;
    for (const ResourceEntry& entry : EmbeddedResources())
        embedded[{std::string(entry.Name), entry.Kind}].assign(entry.Bytes.begin(), entry.Bytes.end());
    // The map merges entries with the same name and kind, so a duplicate shows as a map smaller
    // than the table.
    EXPECT_EQ(embedded.size(), EmbeddedResources().size()) << "a name and kind twice in the table";
    // This compares keys and bytes together. When only the bytes of a picture differ, this is the
    // check that fails; the two loops below compare keys alone and name the entry missing on
    // either side.
    EXPECT_TRUE(embedded == onDisk) << "the table differs from the asset folders";
    for (const auto& [key, bytes] : onDisk)
        EXPECT_TRUE(embedded.contains(key)) << key.first << " is not embedded";
    for (const auto& [key, bytes] : embedded)
        EXPECT_TRUE(onDisk.contains(key)) << key.first << " has no file";
    // The program's own list above is all of it, too.
    EXPECT_EQ(EmbeddedResources().size(), std::size(Pictures));
}

// FNV-1a over the red, green and blue bytes of every pixel, row by row from the top: a digest of
// what a picture decodes to, so that its stored form may change (another Huffman coding, say) only
// as long as not one decoded pixel does.
std::string PixelDigest(const TBitmap& picture)
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const TColor c = picture.ScanLine(y)[x];
            for (const std::uint8_t byte : {RedOf(c), GreenOf(c), BlueOf(c)})
                hash = (hash ^ byte) * 0x100000001b3u;
        }
    std::ostringstream out;
    out << std::hex << std::setw(16) << std::setfill('0') << hash;
    return out.str();
}

TEST_F(EmbeddedResourcesTest, EveryJpegPictureDecodesToThePixelsItAlwaysHas)
{
    // The digests of the pictures as first drawn, decoded with the accurate integer inverse DCT
    // and smooth chroma upsampling the program uses; a lossless re-encoding keeps every one.
    // clang-format off
    const struct {
        const char* name;
        ResourceKind kind;
        const char* digest;
    } pictures[] = {
        {"TloPlansza", ResourceKind::RcData, "1034c1158130bba3"},
        {"ImTlo", ResourceKind::Form, "e7967ec7f9bce145"},
        {"Imtekst", ResourceKind::Form, "789153582003d99f"},
        {"Image1", ResourceKind::Form, "56e2153636098e31"},
        {"ImUkryj", ResourceKind::Form, "65c9c85b4f753dcc"},
        {"ImUjawnij", ResourceKind::Form, "f73d5536e8cff2e8"},
        {"ImCzysc", ResourceKind::Form, "25f5315a9c8dd534"},
        {"ImNastepne", ResourceKind::Form, "fbfc938c82755426"},
    };
    // clang-format on
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        EXPECT_EQ(PixelDigest(DecodeJpeg(FindResource(picture.name, picture.kind))), picture.digest);
    }
}

TEST_F(EmbeddedResourcesTest, ANameOfAnotherKindOrNotThereIsNotFound)
{
    // The first two names exist, but under another kind; the third is in the table under no kind.
    const struct {
        const char* name;
        ResourceKind kind;
    } missing[] = {{"Robal", ResourceKind::RcData}, {"TloPlansza", ResourceKind::Bitmap},
        {"Nieznany", ResourceKind::Form}};
    // The message is compared whole and names the resource but not the kind, as in "Resource Robal
    // not found".
    for (const auto& m : missing)
        EXPECT_EQ(ErrorOf([&] { FindResource(m.name, m.kind); }), std::string("Resource ") + m.name + " not found");
}

}  // namespace
