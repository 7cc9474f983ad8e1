// SPDX-License-Identifier: MIT
// Recipes read from files: a PNG's text chunk, an SVG's metadata, a text file; and the
// files that carry none, are damaged or hostile, each refused with its reason and at the
// cost of a bounded read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "explore/RecipeFile.h"
#include "fractals/FractalCatalog.h"
#include "platform/gdi/PngFile.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/gdi/SvgWriter.h"

namespace fs = std::filesystem;

namespace {

// The recipe every file in these tests carries; it is laid out exactly as FormatRecipe writes it,
// so each read is checked by formatting the result back to this same text.
constexpr const char* kRecipeText = "Nimbrel recipe\n"
                                    "curve: cesaro\n"
                                    "settings: 4,0,0,0,0,0,37632,55295,2124031,3\n"
                                    "size: 4x3\n";

// Gives the four bytes of n with the most significant first, as PNG stores lengths and check sums;
// 25, for example, becomes 0,0,0,25.
std::string BigEndian(std::uint32_t n) {
    return {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
}

// A chunk with its length and check sum; bBadCrc spoils the check sum.
std::string Chunk(const std::string& strType, const std::string& data, bool bBadCrc = false) {
    // The check sum covers the four type bytes and then the data, but not the length; strType must
    // hold at least four characters. Flipping its lowest bit keeps the chunk well formed, so only
    // the check sum test can catch it.
    uLong nCrc = crc32(0, reinterpret_cast<const Bytef*>(strType.data()), 4);
    nCrc = crc32(nCrc, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size()));
    return BigEndian(std::uint32_t(data.size())) + strType + data +
           BigEndian(std::uint32_t(nCrc) ^ (bBadCrc ? 1u : 0u));
}

// compressBound gives the largest size compress can need; compress then writes the true size into
// nSize, and the string is cut to it.
std::string Compressed(const std::string& text) {
    uLongf nSize = compressBound(uLong(text.size()));
    std::string out(nSize, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &nSize,
             reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()));
    out.resize(nSize);
    return out;
}

// An uncompressed iTXt chunk: the 14-byte keyword and its zero, a compression flag of 0, a method
// of 0, then an empty language tag and an empty translated keyword, each ended by a zero, which
// makes 19 bytes before the text.
std::string ITxt(const std::string& text) {
    return Chunk("iTXt", std::string("Nimbrel recipe\0\0\0\0\0", 19) + text);
}

// Each test works in its own folder, named after the process and the test, so tests never see each
// other's files; SetUp first removes what an earlier run left there.
class RecipeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("nimbrel-recipe-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const std::string& strName) const { return (m_dir / strName).string(); }
    // The unnamed stream is closed at the end of its statement, so the whole file is on disk
    // before its path is returned.
    std::string Write(const std::string& strName, const std::string& bytes) const {
        std::ofstream(Path(strName), std::ios::binary) << bytes;
        return Path(strName);
    }
    // A 4 x 3 PNG with these chunks right after its header.
    std::string PngWith(const std::string& chunks) const {
        const std::vector<std::uint32_t> pixels(12, 0x00336699);
        EXPECT_TRUE(WritePngFile(Path("plain.png"), pixels.data(), 4, 3, 4).bOk);
        std::ifstream in(Path("plain.png"), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string png = bytes.str();
        // Offset 33 is the 8-byte signature plus the header chunk: 4 length bytes, 4 type bytes,
        // 13 data bytes and a 4-byte check sum. The new chunks sit right after that header.
        return png.insert(8 + 25, chunks);
    }
    // Expects the file to be refused and returns its message; the path is printed if a recipe is
    // read after all.
    static std::string ErrorOf(const std::string& strPath) {
        const CRecipeResult result = ReadRecipeFile(strPath);
        EXPECT_FALSE(result.recipe) << strPath;
        return result.strError;
    }

    fs::path m_dir;
};

} // namespace

TEST_F(RecipeFileTest, ReadsTheRecipeOfEachKindOfFile) {
    const std::vector<std::uint32_t> pixels(12, 0x00112233);
    const CPngText text{kRecipeKeyword, kRecipeText};
    ASSERT_TRUE(WritePngFile(Path("a.png"), pixels.data(), 4, 3, 4, 0644, {&text, 1}).bOk);
    CRecordingDC dc(4, 3);
    const std::string svg = Write("a.svg", WriteSvg(dc.Recording(), kRecipeText));
    const std::string strText =
        Write("a.txt", std::string("Saved with the picture:\n") + kRecipeText);
    // Compressed text, and a recipe under the keyword in a tEXt chunk, as other tools keep it.
    const std::string zipped = Write(
        "z.png",
        PngWith(Chunk("zTXt", std::string("Nimbrel recipe\0\0", 16) + Compressed(kRecipeText))));
    // A compressed iTXt chunk: its flag is 1 and its language tag is "en", so the keyword and its
    // fields take 21 bytes before the compressed text.
    const std::string itxtZipped =
        Write("iz.png", PngWith(Chunk("iTXt", std::string("Nimbrel recipe\0\1\0en\0\0", 21) +
                                                  Compressed(kRecipeText))));
    // The first chunk's data comes from a C string, so it stops at the zero byte and holds only
    // "Title". The reader has to pass over that chunk to reach the recipe in the second one.
    const std::string plain =
        Write("t.png", PngWith(Chunk("tEXt", "Title\0x") +
                               Chunk("tEXt", std::string("Nimbrel recipe\0", 15) + kRecipeText)));
    // All six files must give the same recipe: curve 3, a width of 4, and the same text when it is
    // formatted again.
    for (const std::string& strPath : {Path("a.png"), svg, strText, zipped, itxtZipped, plain}) {
        const CRecipeResult read = ReadRecipeFile(strPath);
        ASSERT_TRUE(read.recipe) << strPath << ": " << read.strError;
        EXPECT_EQ(read.recipe->picture.nCurve, 3) << strPath;
        EXPECT_EQ(read.recipe->picture.nWidth, 4);
        EXPECT_EQ(FormatRecipe(*read.recipe), kRecipeText);
    }
}

// The recipe is hidden behind a byte order mark, a comment that looks like a metadata tag, and an
// earlier metadata element with no recipe. Its text is split by CDATA and by character references:
// &#10; is a line break, &#x3a; a colon and &#x78; an x.
TEST_F(RecipeFileTest, SvgMetadataIsReadAsXmlText) {
    const std::string svg = Write(
        "x.svg", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">"
                 "<!-- <metadata> -->"
                 "<metadata><rdf:RDF/></metadata>"
                 "<metadata id=\"m\"><nimbrel:recipe xmlns:nimbrel=\"urn:x\"><![CDATA[Nimbrel "
                 "recipe]]>&#10;curve&#x3a; cesaro\nsettings: 4,0,0,0,0,0,37632,55295,2124031,3"
                 "&#10;size: 4&#x78;3\n</nimbrel:recipe></metadata></svg>");
    const CRecipeResult read = ReadRecipeFile(svg);
    ASSERT_TRUE(read.recipe) << read.strError;
    EXPECT_EQ(FormatRecipe(*read.recipe), kRecipeText);
}

// A picture without a recipe, a damaged or hostile file: the reason, never a recipe.
TEST_F(RecipeFileTest, RefusedFilesSayWhy) {
    // 10 MiB of filler, far beyond the 65536-byte limit the messages name.
    const std::string kTen = std::string(10 * 1024 * 1024, 'x');
    // In other.png the recipe's first line is the text of another keyword, which does not count.
    // bomb.png compresses small but grows past the limit. cut.png ends 60 bytes in, inside the
    // iTXt chunk that starts at byte 33. headless.png has no header chunk, and length.png claims a
    // chunk of 0xFFFFFFFF bytes.
    const struct {
        std::string strName;
        std::string bytes;
        std::string strError;
    } cases[] = {
        {"none.png", PngWith(""), "The PNG picture carries no Nimbrel recipe."},
        {"other.png", PngWith(Chunk("tEXt", std::string("Software\0Nimbrel recipe", 23))),
         "The PNG picture carries no Nimbrel recipe."},
        {"huge.png", PngWith(ITxt(std::string(kRecipeText) + kTen)),
         "The PNG picture's recipe is longer than 65536 bytes; a recipe is a few hundred."},
        {"bomb.png",
         PngWith(Chunk("zTXt", std::string("Nimbrel recipe\0\0", 16) +
                                   Compressed(std::string(kRecipeText) + kTen))),
         "The PNG picture's recipe is longer than 65536 bytes; a recipe is a few hundred."},
        {"crc.png",
         PngWith(Chunk("iTXt", std::string("Nimbrel recipe\0\0\0\0\0", 19) + kRecipeText, true)),
         "The PNG file is damaged: its text chunk fails its check sum."},
        {"cut.png", PngWith(ITxt(kRecipeText)).substr(0, 60),
         "The PNG file is damaged: it ends inside a chunk."},
        {"headless.png", PngWith("").substr(0, 8) + ITxt(kRecipeText),
         "The PNG file is damaged: its chunks do not hold together."},
        {"length.png", PngWith("\xFF\xFF\xFF\xFFiTXt"),
         "The PNG file is damaged: its chunks do not hold together."},
        {"chunk.gif", "GIF89a" + ITxt(kRecipeText),
         "The file is neither a PNG or SVG picture nor text."},
        {"nul.txt", std::string("Nimbrel recipe\ncurve: koch\0", 27),
         "The file is neither a PNG or SVG picture nor text."},
        {"long.txt", std::string(kRecipeText) + std::string(70000, '\n'),
         "The file is not a PNG or SVG picture, and longer than 65536 bytes, too long for a "
         "recipe's text."},
        {"letter.txt", "Dear Sir,\nplease find the picture attached.\n",
         "The file holds no Nimbrel recipe."},
        {"unknown.txt", "Nimbrel recipe\ncurve: julia\nsettings: 1,2,3\n",
         "The recipe is for the curve 'julia', which Nimbrel does not draw."},
        {"none.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>",
         "The SVG picture carries no Nimbrel recipe."},
        {"rdf.svg", "<svg><metadata><rdf:RDF/></metadata></svg>",
         "The SVG picture carries no Nimbrel recipe."},
        {"open.svg", "<svg><metadata>Nimbrel recipe\ncurve: koch\n",
         "The SVG file is damaged: its metadata element does not end."},
        {"entity.svg", "<svg><metadata>Nimbrel recipe&nbsp;\n</metadata></svg>",
         "The SVG file is damaged: its metadata has markup that does not end."},
        {"huge.svg", "<svg><metadata>" + kTen + "</metadata></svg>",
         "The SVG picture's metadata is longer than 65536 bytes; a recipe is a few hundred."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf(Write(c.strName, c.bytes)), c.strError) << c.strName;
    }
    // Names that are no regular file are refused before anything is read from them.
    ASSERT_EQ(::mkfifo(Path("fifo.png").c_str(), 0600), 0);
    // The FIFO and the folder are given picture names, so a name's suffix alone cannot get them
    // read.
    fs::create_directory(Path("folder.svg"));
    const struct {
        std::string strPath;
        std::string strError;
    } names[] = {
        {Path("missing.png"), "The file cannot be read: No such file or directory."},
        {Path("fifo.png"), "It is a FIFO, not a file: only regular files are opened."},
        {Path("folder.svg"), "It is a folder, not a file."},
        {"/dev/zero", "It is not a regular file: only regular files are opened."},
    };
    // /dev/zero is a device that never ends; it must be refused by its kind, before any read.
    for (const auto& name : names) {
        EXPECT_EQ(ErrorOf(name.strPath), name.strError) << name.strPath;
    }
}

namespace {

// The bytes this process has read from files so far.
long long BytesRead() {
    // rchar in /proc/self/io counts every byte this process has taken through read calls. If the
    // file or the field is missing, the result is 0, and every difference below is then 0.
    std::ifstream io("/proc/self/io");
    std::string strField;
    long long nValue = 0;
    // Each line is a name with a colon followed by a number, so fields are read as word and number
    // pairs.
    while (io >> strField >> nValue) {
        if (strField == "rchar:") {
            return nValue;
        }
    }
    return 0;
}

} // namespace

// A large SVG is read only in its head: a recipe in its first lines is found without reading
// the rest, and a file without one (a recipe too far down, an element whose tag or content
// never ends, a sparse file of many gigabytes) is refused after that one read, in one pass.
TEST_F(RecipeFileTest, HostileSvgsCostOneHeadRead) {
    CRecordingDC dc(4, 3);
    // 16 MiB of spaces (16 << 20), put between a picture's head and its end.
    const std::string kDrawing = std::string(16 << 20, ' ');
    std::string strPicture = WriteSvg(dc.Recording(), kRecipeText);
    // The padding goes before the last </svg>, so picture.svg stays a complete SVG whose recipe
    // sits near its start.
    strPicture.insert(strPicture.rfind("</svg>"), kDrawing);
    const struct {
        std::string strName;
        std::string bytes;
        std::string strError; // empty: the recipe is read
    } cases[] = {
        {"picture.svg", strPicture, ""},
        {"tag.svg", "<svg><metadata" + kDrawing,
         "The SVG file is damaged: its metadata element does not end."},
        {"content.svg", "<svg><metadata>Nimbrel recipe\n" + kDrawing,
         "The SVG picture's metadata is longer than 65536 bytes; a recipe is a few hundred."},
        {"late.svg", "<svg>" + kDrawing + "<metadata>" + kRecipeText + "</metadata></svg>",
         "The SVG picture carries no Nimbrel recipe."},
    };
    for (const auto& c : cases) {
        const std::string strPath = Write(c.strName, c.bytes);
        const long long nBefore = BytesRead();
        const CRecipeResult read = ReadRecipeFile(strPath);
        // The bound is 2 MiB (2 << 20), an eighth of the padding, so a reader that took in a whole
        // file would fail here.
        EXPECT_LT(BytesRead() - nBefore, 2 << 20) << c.strName;
        EXPECT_EQ(read.strError, c.strError) << c.strName;
        EXPECT_EQ(read.recipe.has_value(), c.strError.empty()) << c.strName;
    }
    // The 64 GiB case is run only if every bounded read above held.
    ASSERT_FALSE(HasFailure());
    // A sparse file of 64 GiB whose metadata tag never ends.
    const std::string strSparse = Write("sparse.svg", "<svg><metadata ");
    // truncate grows the file to 64 GiB (64LL << 30) without writing it; everything after the tag
    // reads as zero bytes. Only a reader that stops at the head can finish this test.
    ASSERT_EQ(::truncate(strSparse.c_str(), 64LL << 30), 0);
    EXPECT_EQ(ErrorOf(strSparse), "The SVG file is damaged: its metadata element does not end.");
}
