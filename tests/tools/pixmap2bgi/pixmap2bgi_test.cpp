/*
 * Checks the pixmap tool at three levels: pictures and a font it has already turned into C++ data,
 * its library calls in memory, and the program itself run as a child process on files in a
 * temporary folder. Text pixmaps go in, and the results are compared byte by byte or pixel by
 * pixel with values worked out by hand. PNG output is decoded with libpng first, so the tests
 * judge pixels and not the compressed bytes. The last suite opens the finished desktop icons and
 * compares them with the drawings they are scaled from, so those icons must exist before it runs.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fixture_pictures.h"
#include "game/platform/palette.h"
#include "glyphs_font.h"
#include "tools/pixmap2bgi/icons.h"
#include "tools/pixmap2bgi/pixmap.h"
#include "tools/pixmap2bgi/sources.h"

namespace {

namespace fs = std::filesystem;

// A parse failure is reported but does not stop the test, so p comes back in whatever state the
// parser left it. The path is not opened; it is the name that error messages carry, which is why
// one test passes its own.
pixmap::Pixmap Parsed(const std::string& text, const std::string& path = "t.pix") {
  std::istringstream in(text);
  pixmap::Pixmap p;
  std::string error;
  EXPECT_TRUE(pixmap::Parse(in, path, p, error)) << error;
  return p;
}

// The fixture's BGI image as the layout gives it: width - 1 and height - 1, then per row
// the planes intensity, red, green, blue of two bytes each, then two bytes of padding.
TEST(Pixmap2bgiPictures, TheGeneratedImageHoldsTheLayoutsBytes) {
  // Ten pixels need two bytes per plane, leftmost pixel in the highest bit, so the size is 4 + 2
  // rows * 8 + 2 = 22 bytes. In the first row the colours run 0 to 9: only the last two have the
  // intensity bit, giving 00 C0, and colours 4 to 7 have the red bit, giving 0F 00.
  const std::vector<unsigned char> expected = {
      9,    0,    1,    0,                             // 10 x 2
      0x00, 0xC0, 0x0F, 0x00, 0x33, 0x00, 0x55, 0x40,  // kbgcrmnldB
      0xFF, 0x80, 0x3F, 0x80, 0xCF, 0x80, 0x57, 0x80,  // GCRMywwwwk
      0,    0};                                        // padding
  // The struct holds the true sides, while the header inside the data holds each side less one.
  EXPECT_EQ(pictures::sample.width, 10);
  EXPECT_EQ(pictures::sample.height, 2);
  EXPECT_EQ(std::vector<unsigned char>(pictures::sample.data,
                                       pictures::sample.data + pictures::sample.size),
            expected);
}

// A carriage return taken as a pixel would make the rows 3 wide and the first header byte 2. With
// 2 pixels a row each plane needs one byte: 0x40 in all four planes is black then white, 0x80 is
// white then black.
TEST(Pixmap2bgiPictures, CarriageReturnsEndLinesAndAreNoPixels) {
  EXPECT_EQ(pictures::crlf.width, 2);
  const std::vector<unsigned char> expected = {1,    0,    1,    0,    0x40, 0x40, 0x40,
                                               0x40, 0x80, 0x80, 0x80, 0x80, 0,    0};
  EXPECT_EQ(
      std::vector<unsigned char>(pictures::crlf.data, pictures::crlf.data + pictures::crlf.size),
      expected);
}

TEST(Pixmap2bgiFont, GlyphRowsAreBytesWithTheLeftmostPixelHighest) {
  // Two glyphs of eight rows each, one after the other: a hollow box, then a diagonal from the top
  // left (0x80) to the bottom right (0x01). The diagonal would show a mirrored bit order, which
  // the symmetrical box cannot.
  const std::vector<unsigned char> expected = {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF,
                                               0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
  EXPECT_EQ(
      std::vector<unsigned char>(std::begin(font_pixmaps::glyphs), std::end(font_pixmaps::glyphs)),
      expected);
}

// Offsets used below: 6 bytes of header and one 16-byte entry put the bitmap at 22, its 40-byte
// header puts the palette at 62, and 16 colours of 4 bytes put the pixels at 126.
TEST(Pixmap2bgiIco, DirectoryImageAndMaskFollowTheIconFormat) {
  // Colours 0, 15, transparent, 4 over 1, 2, 3, 14.
  const pixmap::Pixmap p = Parsed("kw.r\nbgcy\n");
  std::vector<std::uint8_t> ico;
  std::string error;
  ASSERT_TRUE(pixmap::IcoFile({p}, ico, error)) << error;
  const std::vector<std::uint8_t> directory = {0,   0, 1,  0, 1,  0,         // an icon, one image
                                               4,   2, 16, 0, 1,  0, 4, 0,   // 4 x 2, 16 colours
                                               120, 0, 0,  0, 22, 0, 0, 0};  // bytes, offset
  // 120 is 40 + 64 + 8 bytes of pixels + 8 bytes of mask. The length is asserted because the
  // checks after it index into the vector.
  ASSERT_EQ(ico.size(), 22u + 120u);
  EXPECT_EQ(std::vector<std::uint8_t>(ico.begin(), ico.begin() + 22), directory);
  EXPECT_EQ(ico[22], 40);      // bitmap header size
  EXPECT_EQ(ico[22 + 8], 4);   // height counts image and mask
  EXPECT_EQ(ico[22 + 14], 4);  // bits per pixel
  // Palette entry 12 (light red) as blue, green, red, 0.
  EXPECT_EQ(std::vector<std::uint8_t>(ico.begin() + 62 + 48, ico.begin() + 62 + 52),
            (std::vector<std::uint8_t>{0, 0, 255, 0}));
  // Rows bottom-up, padded to four bytes; a transparent pixel is black with its mask bit set.
  const std::vector<std::uint8_t> pixels = {0x12, 0x3E, 0, 0, 0x0F, 0x04, 0, 0,
                                            0x00, 0,    0, 0, 0x20, 0,    0, 0};
  // The bottom row 1, 2, 3, 14 comes first as 12 3E. The top row 0, 15, transparent, 4 is 0F 04,
  // and its third pixel sets mask bit 0x20.
  EXPECT_EQ(std::vector<std::uint8_t>(ico.begin() + 126, ico.end()), pixels);
}

TEST(Pixmap2bgiIco, SeveralImagesFollowOneAnother) {
  std::vector<std::uint8_t> ico;
  std::string error;
  ASSERT_TRUE(
      pixmap::IcoFile({Parsed("kk\nkk\n"), Parsed("wwww\nwwww\nwwww\nwwww\n")}, ico, error));
  EXPECT_EQ(ico[4], 2);
  // Both rows of the 2 x 2 image take 4 bytes of pixels and 4 of mask after padding, so the first
  // image is 120 bytes long.
  const unsigned first = 40 + 64 + (4 + 4) * 2;
  EXPECT_EQ(ico[18], 38);  // the first image right after the two entries
  // The low byte of the second entry's offset: 38 + 120 = 158.
  EXPECT_EQ(ico[16 + 18], (38 + first) & 0xFF);
  EXPECT_EQ(ico.size(), 38 + first + 40 + 64 + (4 + 4) * 4);
}

// An icon entry has one byte for each side, with 0 standing for 256, so 257 cannot be stored. The
// message must name the pixmap at fault.
TEST(Pixmap2bgiIco, AnImageOver256PixelsIsRefused) {
  std::vector<std::uint8_t> ico;
  std::string error;
  EXPECT_FALSE(pixmap::IcoFile({Parsed(std::string(257, 'k') + "\n", "big.pix")}, ico, error));
  EXPECT_NE(error.find("big.pix"), std::string::npos) << error;
}

// A decoded PNG, four bytes a pixel, rows from the top without padding. It stays 0 x 0 when
// decoding fails.
struct Rgba {
  int width = 0, height = 0;
  std::vector<png_byte> bytes;
  // Gives the pixel as 0xRRGGBBAA. There is no range check, so x and y must lie inside the
  // picture. Red is cast before the shift because a value of 128 or more moved up 24 bits does not
  // fit a signed int.
  std::uint32_t At(int x, int y) const {
    const png_byte* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
    return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
  }
};

// The version must be set before the first libpng call. The format is set after it, since that
// call fills in the file's own format; asking for RGBA makes libpng convert whatever the file
// holds. Either failure returns an empty picture, which a size assertion then catches.
Rgba ReadPng(const std::vector<std::uint8_t>& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Rgba out;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return out;
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.bytes.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.bytes.data(), 0, nullptr)) return Rgba{};
  return out;
}

TEST(Pixmap2bgiPng, EveryPixelBecomesAWholeSquareInThePaletteColour) {
  std::vector<std::uint8_t> file;
  std::string error;
  ASSERT_TRUE(pixmap::PngFile({Parsed("k.\nry\n")}, 6, file, error)) << error;
  const Rgba png = ReadPng(file);
  ASSERT_EQ(png.width, 6);
  ASSERT_EQ(png.height, 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      // The 2 x 2 drawing is scaled by 3, so the colour changes at x = 3 and y = 3. The
      // transparent quarter must be 0 throughout, colour as well as alpha.
      const std::uint32_t expected =
          y < 3 ? (x < 3 ? 0x000000FFu : 0u) : (x < 3 ? 0xAA0000FFu : 0xFFFF55FFu);
      ASSERT_EQ(png.At(x, y), expected) << x << "," << y;
    }
  }
}

TEST(Pixmap2bgiPng, TheLargestPixmapThatDividesTheSizeIsUsed) {
  const pixmap::Pixmap small = Parsed("rr\nrr\n");
  const pixmap::Pixmap large = Parsed("bbb\nbbb\nbbb\n");
  std::vector<std::uint8_t> file;
  std::string error;
  ASSERT_TRUE(pixmap::PngFile({small, large}, 6, file, error));
  EXPECT_EQ(ReadPng(file).At(0, 0), 0x0000AAFFu);  // 3 x 3 at 2x, not 2 x 2 at 3x
  // 3 does not divide 4, so the smaller red drawing is used at 2x.
  ASSERT_TRUE(pixmap::PngFile({small, large}, 4, file, error));
  EXPECT_EQ(ReadPng(file).At(3, 3), 0xAA0000FFu);
  EXPECT_FALSE(pixmap::PngFile({small, large}, 5, file, error));
  EXPECT_FALSE(error.empty());
  // Both sides, 3 and 2, divide 6, so only the shape can be the reason for refusing it.
  EXPECT_FALSE(pixmap::PngFile({Parsed("rrr\nrrr\n")}, 6, file, error)) << "not square";
}

// Each image as _NET_WM_ICON wants it: width, height, then 0xAARRGGBB, transparent 0.
TEST(Pixmap2bgiWindowIcon, EachSizeIsItsSidesAndThenItsPixels) {
  // One drawing serves both sizes, at 1x and at 2x. The text for size 4 covers its first two rows,
  // which are equal because each drawn row is repeated. Spaces and line breaks in these strings
  // are part of the comparison.
  std::string code, error;
  ASSERT_TRUE(pixmap::WindowIconSource({Parsed("k.\nry\n")}, {2, 4}, code, error)) << error;
  const std::string two = "2, 2,\n    0xff000000, 0x00000000, 0xffaa0000, 0xffffff55,";
  const std::string four =
      "4, 4,\n    0xff000000, 0xff000000, 0x00000000, 0x00000000, 0xff000000, 0xff000000, "
      "0x00000000, 0x00000000,";
  EXPECT_NE(code.find(two), std::string::npos) << code;
  EXPECT_NE(code.find(four), std::string::npos) << code;
  // The images must come in the order in which the sizes were asked for.
  EXPECT_LT(code.find(two), code.find(four));
  EXPECT_FALSE(pixmap::WindowIconSource({Parsed("k.\nry\n")}, {3}, code, error));
  EXPECT_NE(error.find("no square pixmap divides 3"), std::string::npos) << error;
}

// What the reader refuses, and where it says the fault is.
struct BadPixmap {
  // Becomes the gtest case name, so it may hold only letters and digits and must differ from the
  // other rows' names.
  const char* name;
  const char* text;
  // Looked for anywhere in the error, so it need not be the whole text.
  const char* message;
};

class Pixmap2bgiReader : public ::testing::TestWithParam<BadPixmap> {};

TEST_P(Pixmap2bgiReader, NamesTheFileAndLine) {
  std::istringstream in(GetParam().text);
  pixmap::Pixmap p;
  std::string error;
  EXPECT_FALSE(pixmap::Parse(in, "art/bad.pix", p, error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pixmap2bgiReader,
    ::testing::Values(BadPixmap{"UnknownLetter", "# c\nkkk\nkxk\n", "art/bad.pix:3: column 2: 'x'"},
                      BadPixmap{"Digit", "kk\n0k\n", "art/bad.pix:2: column 1: '0'"},
                      BadPixmap{"Blank", "kk\nk \n", "art/bad.pix:2: column 2: ' '"},
                      BadPixmap{"ControlCharacter", "k\tk\n", "art/bad.pix:1: column 2: 0x09"},
                      BadPixmap{"ShortRow", "kkk\n\nkkk\nkk\n",
                                "art/bad.pix:4: the row is 2 pixels wide"},
                      BadPixmap{"LongRow", "kk\nkkk\n", "art/bad.pix:2: the row is 3 pixels wide"},
                      BadPixmap{"NoRows", "# only a comment\n\n", "art/bad.pix: no pixel rows"},
                      BadPixmap{"Empty", "", "art/bad.pix: no pixel rows"}),
    [](const auto& info) { return std::string(info.param.name); });

// The tool itself, on files.
class Pixmap2bgiTool : public ::testing::Test {
 protected:
  // Process id and test name keep parallel runs apart, and a folder left under the same name is
  // cleared first. A parameterised test's name contains a '/', so its folder is nested and needs
  // create_directories.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("pixmap2bgi_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the tool is started.
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }
  // A file that cannot be opened reads as an empty string.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The exit code; what it wrote to stderr in output. The arguments go to the tool as they
  // stand, without a shell: the clone's and the temporary folder's paths may hold blanks.
  int Run(const std::vector<std::string>& arguments) {
    const std::string log = Path("stderr.txt");
    std::vector<char*> argv;
    // execv takes pointers to non-const char, so the tool's path and the arguments are copied.
    // Both copies must outlive the execv call and must not change size once argv points into them.
    std::string tool = PIXMAP2BGI;
    argv.push_back(tool.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    // The child leaves through _exit, so it does not flush the test program's buffers or run its
    // exit handlers a second time. 126 and 127 differ from the tool's expected codes 0, 1 and 2,
    // so a failed start cannot pass for a result.
    if (child == 0) {
      const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err < 0 || dup2(err, STDERR_FILENO) < 0) _exit(126);
      execv(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    // Returns before output is refreshed, so it still holds the text of the previous run.
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    output = Read(log);
    // A tool ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  std::string output;
};

// The picture takes its C++ name from the file name, and the source includes the header by its
// bare name, without the folder. The icon's size is 22 + 40 + 64 + 2 rows of 4 pixel and 4 mask
// bytes = 142. A PNG file has the letters PNG from its second byte on.
TEST_F(Pixmap2bgiTool, WritesEveryKindOfOutput) {
  const std::string art = Write("art.pix", "kw\nrb\n");
  EXPECT_EQ(Run({"pictures", Path("p.h"), Path("p.cpp"), art}), 0) << output;
  EXPECT_NE(Read(Path("p.h")).find("extern const PictureData art;  // 2 x 2"), std::string::npos);
  EXPECT_NE(Read(Path("p.cpp")).find("#include \"p.h\""), std::string::npos);
  EXPECT_EQ(Run({"ico", Path("a.ico"), art}), 0) << output;
  EXPECT_EQ(fs::file_size(Path("a.ico")), 22u + 40 + 64 + 8 * 2);
  EXPECT_EQ(Run({"png", Path("a.png"), "4", art}), 0) << output;
  EXPECT_EQ(Read(Path("a.png")).substr(1, 3), "PNG");
  EXPECT_FALSE(fs::exists(Path("a.png.tmp")));
}

struct ToolFailure {
  const char* name;
  const char* arguments;  // {dir} stands for the test's folder
  const char* message;
};

class Pixmap2bgiToolFails : public Pixmap2bgiTool,
                            public ::testing::WithParamInterface<ToolFailure> {};

// All six pixmaps are written for each case, and the case's arguments choose among them. Code 1
// means that the work failed, as against 2 for a wrong command line.
TEST_P(Pixmap2bgiToolFails, WithExitCode1AndAMessage) {
  Write("good.pix", "kw\nwk\n");
  Write("bad.pix", "kw\nwz\n");
  Write("holes.pix", "kw\nw.\n");
  Write("Bad-Name.pix", "kw\nwk\n");
  Write("2nd_card.pix", "kw\nwk\n");
  Write("tall.pix", "ww\nww\nww\n");
  // Split at the blanks before the folder goes in, which may hold blanks of its own.
  std::vector<std::string> arguments;
  // The first word is the tool's command. An argument cannot contain a blank of its own here,
  // except through the folder's name.
  std::istringstream words(GetParam().arguments);
  for (std::string word; words >> word;) {
    for (std::size_t at; (at = word.find("{dir}")) != std::string::npos;)
      word.replace(at, 5, dir_.string());
    arguments.push_back(word);
  }
  EXPECT_EQ(Run(arguments), 1);
  std::string message = GetParam().message;
  for (std::size_t at; (at = message.find("{dir}")) != std::string::npos;)
    message.replace(at, 5, dir_.string());
  EXPECT_NE(output.find(message), std::string::npos) << output;
}

// Several cases pair a good input or size with a bad one, to show that one fault fails the whole
// run: good.pix before bad.pix, or size 2 before 5. /dev/full is the Linux device that opens
// normally and fails on writing, which reaches the error after a successful open.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pixmap2bgiToolFails,
    ::testing::Values(
        ToolFailure{"MalformedPixmap", "ico {dir}/a.ico {dir}/good.pix {dir}/bad.pix",
                    "pixmap2bgi: {dir}/bad.pix:2: column 2: 'z'"},
        ToolFailure{"MissingPixmap", "png {dir}/a.png 16 {dir}/none.pix",
                    "{dir}/none.pix: cannot be read"},
        ToolFailure{"TransparentPicture", "pictures {dir}/p.h {dir}/p.cpp {dir}/holes.pix",
                    "{dir}/holes.pix:2: column 2: '.' (transparent)"},
        ToolFailure{"PictureName", "pictures {dir}/p.h {dir}/p.cpp {dir}/Bad-Name.pix",
                    "{dir}/Bad-Name.pix: the file name must be"},
        // A C++ name cannot begin with a digit.
        ToolFailure{"PictureNameFromADigit", "pictures {dir}/p.h {dir}/p.cpp {dir}/2nd_card.pix",
                    "{dir}/2nd_card.pix: the file name must be"},
        ToolFailure{"SamePictureTwice",
                    "pictures {dir}/p.h {dir}/p.cpp {dir}/good.pix {dir}/good.pix",
                    "a second picture named good"},
        ToolFailure{"FontShape", "font {dir}/f.h {dir}/tall.pix", "a column of 8 x 8 glyphs"},
        ToolFailure{"FolderMissing", "ico {dir}/none/a.ico {dir}/good.pix",
                    "cannot write {dir}/none/a.ico: No such file or directory"},
        ToolFailure{"SecondOutputMissing", "pictures {dir}/p.h {dir}/none/p.cpp {dir}/good.pix",
                    "cannot write {dir}/none/p.cpp"},
        ToolFailure{"DeviceFull", "png /dev/full 4 {dir}/good.pix",
                    "cannot write /dev/full: No space left on device"},
        ToolFailure{"OutputIsAFolder", "ico {dir} {dir}/good.pix", "cannot write {dir}"},
        ToolFailure{"PngSize", "png {dir}/a.png 12x {dir}/good.pix", "the size must be"},
        ToolFailure{"PngSizeNotDivided", "png {dir}/a.png 5 {dir}/good.pix",
                    "no square pixmap divides 5"},
        ToolFailure{"WindowIconSizeZero", "window-icon {dir}/i.cpp 2,0 {dir}/good.pix",
                    "a window icon's size must be 1 to 256: 0"},
        ToolFailure{"WindowIconSizeLarge", "window-icon {dir}/i.cpp 512 {dir}/good.pix",
                    "a window icon's size must be 1 to 256: 512"},
        ToolFailure{"WindowIconSizeMissing", "window-icon {dir}/i.cpp 2,,4 {dir}/good.pix",
                    "a window icon's size must be 1 to 256: "},
        ToolFailure{"WindowIconSizeNotDivided", "window-icon {dir}/i.cpp 2,5 {dir}/good.pix",
                    "no square pixmap divides 5"}),
    [](const auto& info) { return std::string(info.param.name); });

// The run fails on its input, and the file already standing at the output path must keep its
// bytes.
TEST_F(Pixmap2bgiTool, AFailedWriteLeavesTheOldOutputWhole) {
  const std::string old = Write("a.ico", "the old icon");
  Write("bad.pix", "kw\nw?\n");
  EXPECT_EQ(Run({"ico", old, Path("bad.pix")}), 1);
  EXPECT_EQ(Read(old), "the old icon");
}

// The target starts empty, so its final size of 142 shows that the bytes went through the link. A
// file renamed over the link would have replaced it, which the is_symlink check rules out.
TEST_F(Pixmap2bgiTool, ALinkAsOutputIsWrittenThroughAndKept) {
  Write("good.pix", "kw\nwk\n");
  Write("target.ico", "");
  fs::create_symlink(Path("target.ico"), Path("link.ico"));
  EXPECT_EQ(Run({"ico", Path("link.ico"), Path("good.pix")}), 0) << output;
  EXPECT_TRUE(fs::is_symlink(Path("link.ico")));
  EXPECT_EQ(fs::file_size(Path("target.ico")), 22u + 40 + 64 + 8 * 2);
}

TEST_F(Pixmap2bgiTool, WithoutACommandItShowsTheUsage) {
  EXPECT_EQ(Run({}), 2);
  EXPECT_NE(output.find("usage: pixmap2bgi pictures"), std::string::npos) << output;
  // An unknown command is treated like a missing one, though its files do not exist either.
  EXPECT_EQ(Run({"bmp", "x.bmp", "y.pix"}), 2);
}

}  // namespace

// The desktop icons that the build makes: every size, and every pixel of a scaled one a whole
// square of the drawing's pixel.
class GameIcons : public ::testing::TestWithParam<int> {};

TEST_P(GameIcons, AreWholePixelCopiesOfTheirDrawing) {
  const int size = GetParam();
  const std::string path = std::string(ICONS_DIR) + "/hicolor/" + std::to_string(size) + "x" +
                           std::to_string(size) + "/apps/cardovan.png";
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in),
                                       std::istreambuf_iterator<char>()};
  const Rgba png = ReadPng(file);
  ASSERT_EQ(png.width, size);
  ASSERT_EQ(png.height, size);
  // 48 uses its own drawing, 32, 64, 128 and 256 use the 32-pixel one at 1x, 2x, 4x and 8x, and 16
  // falls through to the last. The bound of 96 matters only for larger multiples of 48: 96 itself
  // would take the 32-pixel drawing at 3x.
  const int drawing = size % 48 == 0 && size < 96 ? 48 : size % 32 == 0 ? 32 : 16;
  pixmap::Pixmap source;
  std::string error;
  ASSERT_TRUE(pixmap::Read(
      std::string(ICON_PIXMAPS) + "/cardovan_" + std::to_string(drawing) + ".pix", source, error))
      << error;
  const int scale = size / drawing;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Whole-number division maps a square of output pixels to one drawn pixel: at size 64 the
      // scale is 2, and x = 4 and 5 both read column 2.
      const int colour = source.At(x / scale, y / scale);
      // The transparent value is sorted out before the palette is indexed. Palette entries are
      // 0xRRGGBB, so they move up 8 bits to make room for full alpha.
      const std::uint32_t expected =
          colour == pixmap::kTransparent ? 0u : bgi::kPalette[colour] << 8 | 0xFF;
      ASSERT_EQ(png.At(x, y), expected) << size << ": " << x << "," << y;
    }
  }
}

// A size added here needs a built icon in its own folder and must be a multiple of the drawing
// chosen for it, or the scale above is cut to a whole number and no longer fits.
INSTANTIATE_TEST_SUITE_P(Sizes, GameIcons, ::testing::Values(16, 32, 48, 64, 128, 256));
