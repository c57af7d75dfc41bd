// The embedded table: every picture and the window's face are there under their names and kinds, byte for byte.
#include "assets/EmbeddedResources.h"
#include "platform/graphics/Exception.h"
#include "platform/graphics/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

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
    {"PelzunySans", ResourceKind::Font, "font/PelzunySans.bdf"},
};

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string WithCase(std::string s, int (*change)(int))
{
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
        ASSERT_FALSE(file.empty());
        for (const auto& name :
            {std::string(picture.name), WithCase(picture.name, ::toupper), WithCase(picture.name, ::tolower)}) {
            const auto bytes = FindResource(name, picture.kind);
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file.begin(), file.end())) << name;
        }
    }
}

TEST_F(EmbeddedResourcesTest, TheTableHoldsExactlyTheFilesOfTheAssetsFolders)
{
    EXPECT_EQ(EmbeddedResources().size(), std::size(Pictures));
}

TEST_F(EmbeddedResourcesTest, ANameOfAnotherKindOrNotThereIsNotFound)
{
    const struct {
        const char* name;
        ResourceKind kind;
    } missing[] = {{"Robal", ResourceKind::RcData}, {"TloPlansza", ResourceKind::Bitmap},
        {"Nieznany", ResourceKind::Form}};
    for (const auto& m : missing) {
        try {
            FindResource(m.name, m.kind);
            ADD_FAILURE() << m.name << " was found";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), std::string("Resource ") + m.name + " not found");
        }
    }
}

}  // namespace
