// SPDX-License-Identifier: MIT
// A PNG read a row at a time: the rows written, and a message, never a crash, for a file cut
// short or one that is no PNG.
#include "platform/gdi/PngRowReader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi/PngFile.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary folder holding a.png, a 37 by 300 picture written from m_bits,
// and TearDown removes the folder with everything in it.
class PngRowReaderTest : public testing::Test {
protected:
    void SetUp() override {
        std::string strTemplate = (fs::temp_directory_path() / "nimbrel-rows-XXXXXX").string();
        ASSERT_NE(mkdtemp(strTemplate.data()), nullptr);
        m_folder = strTemplate;
        // Multiplying by an odd constant is one-to-one modulo 2^32 and stays so after the 24-bit
        // mask for fewer than 2^24 indices, so all 11100 pixels differ and the top byte is zero.
        for (int i = 0; i < kWidth * kHeight; ++i) {
            m_bits.push_back(std::uint32_t(i) * 2654435761u & 0xFFFFFF);
        }
        ASSERT_TRUE(WritePngFile(Path("a.png"), m_bits.data(), kWidth, kHeight, kWidth).bOk);
    }
    void TearDown() override { fs::remove_all(m_folder); }
    std::string Path(const char* pszName) const { return (m_folder / pszName).string(); }

    static constexpr int kWidth = 37, kHeight = 300;
    fs::path m_folder;
    std::vector<std::uint32_t> m_bits;
};

} // namespace

TEST_F(PngRowReaderTest, ReadsTheRowsWritten) {
    CPngRowReader reader;
    ASSERT_EQ(reader.Open(Path("a.png")), "");
    ASSERT_EQ(reader.Width(), kWidth);
    ASSERT_EQ(reader.Height(), kHeight);
    std::vector<std::uint32_t> row(kWidth);
    for (int y = 0; y < kHeight; ++y) {
        ASSERT_EQ(reader.ReadRow(row.data()), "");
        // Row y is checked against m_bits from element y * kWidth, so row 2 starts at element 74.
        ASSERT_TRUE(std::equal(row.begin(), row.end(), m_bits.begin() + y * kWidth)) << y;
    }
}

TEST_F(PngRowReaderTest, SaysWhatIsWrongWithAFileCutShortOrNoPng) {
    std::ostringstream whole;
    whole << std::ifstream(Path("a.png"), std::ios::binary).rdbuf();
    // Half the bytes are kept, and the next line still expects Open to succeed, so the failure has
    // to come from ReadRow.
    std::ofstream(Path("cut.png"), std::ios::binary)
        << whole.str().substr(0, whole.str().size() / 2);
    CPngRowReader cut;
    ASSERT_EQ(cut.Open(Path("cut.png")), "");
    std::vector<std::uint32_t> row(kWidth);
    std::string strError;
    // The loop stops at the first error; reading all 300 rows without one leaves strError empty
    // and fails the check below.
    for (int y = 0; y < kHeight && strError.empty(); ++y) {
        strError = cut.ReadRow(row.data());
    }
    EXPECT_NE(strError.find("cannot read the PNG"), std::string::npos) << strError;

    std::ofstream(Path("text.png")) << "not a picture";
    EXPECT_NE(CPngRowReader().Open(Path("text.png")), "");
    // A file that does not exist fails already at Open, with a message that contains "cannot
    // read".
    EXPECT_NE(CPngRowReader().Open(Path("missing.png")).find("cannot read"), std::string::npos);
}
