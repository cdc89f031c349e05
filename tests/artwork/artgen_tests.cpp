// SPDX-License-Identifier: GPL-3.0-or-later
// kibo_artgen, the build's art generator, run as the build runs it: a fault
// in the art stops it with the file and line of the block to fix, and good
// art comes out in the program's formats.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test writes a small art text into a directory of its own, runs the generator through the
// shell and judges it by exit status and by what it wrote. The fixture supplies the steps: write
// puts the art in place, run returns a ToolRun, and read fetches the generated source. The fault
// tests walk a table of cases and look for the art file's path followed directly by the expected
// line number and message. The other two tests go on to compare generated bytes only after a zero
// status.
struct ToolRun {
    // Stays -1 when the tool could not be started or did not exit normally. That also counts as
    // nonzero, so the fault tests need their check of the output to tell a reported fault from a
    // failed run.
    int status = -1;
    std::string output;  // stderr and stdout together
};

class ArtGen : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        dir = fs::path(KIBO_BINARY_DIR) / "artgen_test" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A generated file left by an earlier run would make the check that faulty art yields no
        // output fail.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    fs::path write(const std::string& name, const std::string& text) {
        fs::path path = dir / name;
        // The temporary stream closes at the end of this statement, so the whole text is in the
        // file before the tool opens it.
        std::ofstream(path) << text;
        return path;
    }

    static ToolRun run(const std::string& args) {
        // popen passes on standard output only; the redirection brings the error messages into the
        // same pipe.
        std::string command = std::string(KIBO_BINARY_DIR) + "/tools/kibo_artgen " + args + " 2>&1";
        ToolRun result;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return result;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
        int status = pclose(pipe);
        // pclose gives a wait status, from which an exit code can be taken only if the process
        // exited normally.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    std::string read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Every row ends its own line, so one further "\n" after a block makes the blank line that
// separates it from the next.
std::string rows(int count, const std::string& row) {
    std::string text;
    for (int i = 0; i < count; ++i) text += row + "\n";
    return text;
}

TEST_F(ArtGen, FaultyPicturesStopTheBuildAtTheirLine) {
    struct Case { const char* what; std::string art; std::string where; };
    const std::string row8 = "........";
    const Case cases[] = {
        {"a character that is no pixel", "picture A 8x2\n" + row8 + "\n...x....\n", ":3: error: bad character 'x'"},
        {"a row too short", "picture A 8x2\n" + row8 + "\n.......\n", ":3: error: row is 7 pixels wide"},
        {"too few rows", "; note\npicture A 8x4\n" + rows(3, row8), ":2: error: has 3 rows, needs 4"},
        {"a width not of whole units", "picture A 12x2\n" + rows(2, "............"), ":1: error: width must be"},
        {"an odd height", "picture A 8x3\n" + rows(3, row8), ":1: error: height must be"},
        {"a picture drawn twice", "picture A 8x2\n" + rows(2, row8) + "\npicture A 8x2\n" + rows(2, row8),
         ":5: error: A is drawn twice"},
        {"turning a picture not yet drawn", "picture B from A turned 180\n", ":1: error: A is not drawn"},
        {"a turn other than 180", "picture A 8x2\n" + rows(2, row8) + "\npicture B from A turned 90\n",
         ":5: error: expected 'from NAME turned 180'"},
        {"rows after a blank line", "picture A 8x2\n" + row8 + "\n\n" + row8 + "\n", ":4: error: a row outside"},
    };
    for (const Case& c : cases) {
        fs::path art = write("bad.txt", c.art);
        ToolRun r = run("pictures " + (dir / "out.cpp").string() + " " + art.string());
        EXPECT_NE(0, r.status) << c.what;
        EXPECT_NE(std::string::npos, r.output.find(art.string() + c.where)) << c.what << ": " << r.output;
        EXPECT_FALSE(fs::exists(dir / "out.cpp")) << c.what;
    }
}

TEST_F(ArtGen, FaultyFontsStopTheBuildAtTheirLine) {
    const std::string glyph = rows(24, "................");
    struct Case { const char* what; std::string art; std::string where; };
    const Case cases[] = {
        {"a code out of order", "glyph 20\n" + glyph + "\nglyph 22\n" + glyph, ":27: error: code 22 out of order"},
        {"a glyph missing at the end", "glyph 20\n" + glyph, ":25: error: code 21 is missing"},
        {"a label that is not the code", "glyph 20\n" + glyph + "\nglyph 21 'A'\n" + glyph, ":27: error: label 'A'"},
        {"a glyph too narrow", "glyph 20\n" + rows(23, "................") + "...............\n",
         ":25: error: row is 15 pixels wide"},
        {"the wrong kind of block", "char 20\n" + glyph, ":1: error: expected a 'glyph' block"},
    };
    for (const Case& c : cases) {
        fs::path art = write("font.txt", c.art);
        // Here the art comes before the output, the reverse of the pictures command; then follow
        // the array's name and its first and last codes in hexadecimal.
        ToolRun r = run("font " + art.string() + " " + (dir / "font.cpp").string() + " FONT 20 21");
        EXPECT_NE(0, r.status) << c.what;
        EXPECT_NE(std::string::npos, r.output.find(art.string() + c.where)) << c.what << ": " << r.output;
    }
}

TEST_F(ArtGen, PicturesComeOutBankByBankAndTurnedOnesAreMadeFromTheirSource) {
    // 8 by 2: the even line has its two leftmost pixels, the odd line its rightmost.
    fs::path art = write("p.txt", "picture A 8x2\n##......\n.......#\n\npicture B from A turned 180\n");
    fs::path out = dir / "p.cpp";
    ToolRun r = run("pictures " + out.string() + " " + art.string());
    ASSERT_EQ(0, r.status) << r.output;
    std::string code = read(out);
    // One unit wide and one line pair high, then two bits a pixel with '#' as 11: "##......" gives
    // F0h 00h and ".......#" gives 00h 03h.
    EXPECT_NE(std::string::npos, code.find("const uint8_t A[6] = {\n    0x01, 0x01, 0xF0, 0x00, 0x00, 0x03,\n};"))
        << code;
    // Turned: the odd line, reversed, becomes the even line.
    EXPECT_NE(std::string::npos, code.find("const uint8_t B[6] = {\n    0x01, 0x01, 0xC0, 0x00, 0x00, 0x0F,\n};"))
        << code;
}

TEST_F(ArtGen, FontGlyphsComeOutTwoBytesARowLeftmostPixelInTheTopBit) {
    std::string glyph20 = rows(24, "................");
    std::string glyph21 = "#..............#\n" + rows(23, "................");
    fs::path art = write("font.txt", "glyph 20\n" + glyph20 + "\nglyph 21 '!'\n" + glyph21);
    fs::path out = dir / "font.cpp";
    ToolRun r = run("font " + art.string() + " " + out.string() + " FONT 20 21");
    ASSERT_EQ(0, r.status) << r.output;
    std::string code = read(out);
    EXPECT_NE(std::string::npos, code.find("const uint8_t FONT[2 * 48] = {")) << code;
    // Byte 48, the first of glyph 21h: its first row is 80h 01h.
    std::string bytes = code.substr(code.find('{'));
    size_t pos = 0;
    // Each turn steps past one "0x", so after 49 turns pos stands on the digits of byte 48,
    // counted from 0.
    for (int i = 0; i <= 48; ++i) pos = bytes.find("0x", pos) + 2;
    EXPECT_EQ("80, 0x01", bytes.substr(pos, 8)) << code;
}

}  // namespace
