// The dialog templates compiled into the program, read back from the resources.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// One control as its template stores it. Position and size are in dialog units, not pixels, so
// they do not depend on the display the test runs on.
struct Control {
  int id;
  std::string kind;  // BUTTON, EDIT or STATIC
  uint32_t style;
  std::string text;
  int x, y, w, h;
};

// Holds both what Load reads and what a test expects. The tests fill it from braced lists without
// field names, so the order of the fields here gives the values there their meaning.
struct Dialog {
  uint32_t style;
  int x, y, w, h;
  std::string caption;
  int points;
  std::string font;
  std::vector<Control> controls;
};

// Walks a dialog template from front to back. The names in it vary in length, so a field is found
// only by reading everything before it. The reader knows no total length: the count of controls
// and the nulls after the texts tell it where to stop.
class Reader {
 public:
  explicit Reader(const uint8_t* at) : start_(at), at_(at) {}
  uint16_t Word() {
    // The low byte comes first: the bytes 0x80 0x00 give 0x0080.
    uint16_t value = static_cast<uint16_t>(at_[0] | (at_[1] << 8));
    at_ += 2;
    return value;
  }
  uint32_t Dword() {
    // The low half is read in a statement of its own. With both calls in one expression their
    // order would be unspecified and the halves could change places.
    uint32_t low = Word();
    return low | (static_cast<uint32_t>(Word()) << 16);
  }
  std::string String() {
    std::string text;
    // Keeps the low byte of each UTF-16 unit, which is enough for the ASCII texts compared here.
    // The ending null is consumed as well, so the next read starts at the next field.
    for (uint16_t c = Word(); c != 0; c = Word()) text += static_cast<char>(c);
    return text;
  }
  // A name or an ordinal (0xFFFF and a number).
  std::string NameOrOrdinal() {
    // The words 0xFFFF 0x0080 come back as "#128", and a single 0, which stands for nothing given,
    // comes back as "".
    uint16_t first = Word();
    if (first == 0xFFFF) return "#" + std::to_string(Word());
    // The word was already the first character of a name, or its ending null, so the position goes
    // back two bytes for String to read it again.
    at_ -= 2;
    return String();
  }
  // Counts from the start of the template, not from the address: a control whose predecessor ends
  // at offset 50 begins at 52, and an offset divisible by 4 stays.
  void AlignToDword() {
    while ((at_ - start_) % 4 != 0) ++at_;
  }

 private:
  const uint8_t* start_;
  const uint8_t* at_;
};

// Reads the fields in the order the format lays them down. Those of no interest are read too,
// since one left out would shift everything after it. A resource that is not found is recorded as
// a failure and gives an empty Dialog; ASSERT cannot be used in a function that returns a value.
Dialog Load(const char* name) {
  HRSRC resource = FindResource(GetModuleHandle(nullptr), name, RT_DIALOG);
  EXPECT_NE(resource, nullptr) << name;
  if (resource == nullptr) return {};
  // Resource memory belongs to the loaded module and is not freed here; the strings are copied out
  // of it.
  Reader r(static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, resource))));
  Dialog d;
  d.style = r.Dword();
  r.Dword();  // extended style
  int count = r.Word();
  // Coordinates are signed 16-bit numbers in the template, so without the cast a negative one
  // would turn into a large positive one.
  d.x = static_cast<int16_t>(r.Word());
  d.y = static_cast<int16_t>(r.Word());
  d.w = static_cast<int16_t>(r.Word());
  d.h = static_cast<int16_t>(r.Word());
  EXPECT_EQ(r.NameOrOrdinal(), "") << "no menu";
  EXPECT_EQ(r.NameOrOrdinal(), "") << "the standard dialog class";
  d.caption = r.String();
  // A template has a point size and a font name only when its style includes DS_SETFONT. Without
  // that flag these two reads would take bytes of the first control.
  d.points = r.Word();
  d.font = r.String();
  const char* kinds[] = {"BUTTON", "EDIT", "STATIC"};
  for (int i = 0; i < count; ++i) {
    // The texts of the previous item can end on any even offset, while the next item starts on a
    // multiple of 4.
    r.AlignToDword();
    Control c;
    c.style = r.Dword();
    r.Dword();
    c.x = static_cast<int16_t>(r.Word());
    c.y = static_cast<int16_t>(r.Word());
    c.w = static_cast<int16_t>(r.Word());
    c.h = static_cast<int16_t>(r.Word());
    // The id -1 is stored as 0xFFFF, and the signed cast gives back the -1 that the expected lists
    // use.
    c.id = static_cast<int16_t>(r.Word());
    std::string kind = r.NameOrOrdinal();
    // The standard classes are stored as ordinals and get their names here. A class stored by name
    // passes unchanged, so a mismatch shows it as it is.
    c.kind = kind == "#128"   ? kinds[0]
             : kind == "#129" ? kinds[1]
             : kind == "#130" ? kinds[2]
                              : kind;
    c.text = r.NameOrOrdinal();
    // The size of the creation data that follows a control. The loop goes straight on to the next
    // item, so it relies on this being 0.
    uint16_t extra = r.Word();
    EXPECT_EQ(extra, 0);
    d.controls.push_back(c);
  }
  return d;
}

// Shared by the three dialogs and compared as a whole, so a flag gained or lost in one of them
// fails its test.
constexpr uint32_t kDialogStyle = 0x90C800C0;
// The edit box scrolls horizontally (ES_AUTOHSCROLL), so that a path longer than the box is
// typed whole; a path line shows an ampersand as it is and elides its middle when it does not
// fit (SS_NOPREFIX, SS_PATHELLIPSIS).
constexpr uint32_t kPush = 0x50010000, kDefault = 0x50010001, kText = 0x50020000,
                   kNoPrefix = 0x50020080, kPath = 0x50028080, kIcon = 0x50000003,
                   kEdit = 0x50810080, kHiddenGroup = 0x40000007;

// Controls are compared by position, so their order in the template counts too; it is also the
// order in which Tab moves through them. The point size and the font are compared with the
// constants below, not with the expected list.
void ExpectDialog(const char* name, const Dialog& expected) {
  Dialog d = Load(name);
  EXPECT_EQ(d.style, expected.style) << name;
  EXPECT_EQ(d.x, expected.x) << name;
  EXPECT_EQ(d.y, expected.y) << name;
  EXPECT_EQ(d.w, expected.w) << name;
  EXPECT_EQ(d.h, expected.h) << name;
  EXPECT_EQ(d.caption, expected.caption) << name;
  EXPECT_EQ(d.points, 8) << name;
  EXPECT_EQ(d.font, "MS Sans Serif") << name;
  // ASSERT ends the function here, because the loop uses one index for both lists and would run
  // past the end of a shorter one.
  ASSERT_EQ(d.controls.size(), expected.controls.size()) << name;
  for (size_t i = 0; i < d.controls.size(); ++i) {
    const Control& got = d.controls[i];
    const Control& want = expected.controls[i];
    EXPECT_EQ(got.id, want.id) << name << " control " << i;
    EXPECT_EQ(got.kind, want.kind) << name << " control " << i;
    EXPECT_EQ(got.style, want.style) << name << " control " << i << " " << std::hex << got.style;
    EXPECT_EQ(got.text, want.text) << name << " control " << i;
    EXPECT_EQ(got.x, want.x) << name << " control " << i;
    EXPECT_EQ(got.y, want.y) << name << " control " << i;
    EXPECT_EQ(got.w, want.w) << name << " control " << i;
    EXPECT_EQ(got.h, want.h) << name << " control " << i;
  }
}

// The %s is expected literally, since the texts are read as stored, before a name is filled in.
TEST(DialogTemplates, Welcome) {
  ExpectDialog("dlg_Welcome",
               {kDialogStyle,
                16,
                46,
                193,
                72,
                "%s Setup",
                8,
                "MS Sans Serif",
                {{1, "BUTTON", kDefault, "Continue", 86, 50, 45, 14},
                 {2, "BUTTON", kPush, "Exit", 135, 50, 45, 14},
                 {-1, "STATIC", kIcon, "Setup", 9, 12, 18, 20},
                 {901, "STATIC", kText, "Welcome to %s Setup.", 37, 11, 151, 16},
                 {902, "STATIC", kText, "Setup will install the %s files to your system.", 37, 27,
                  151, 17}}});
}

// Several controls share the id -1, so just their place in the list tells them apart.
TEST(DialogTemplates, InstallTo) {
  ExpectDialog(
      "dlg_InstallTo",
      {kDialogStyle,
       47,
       60,
       184,
       96,
       "Destination Directory",
       8,
       "MS Sans Serif",
       {{1, "BUTTON", kDefault, "Continue", 66, 77, 50, 14},
        {2, "BUTTON", kPush, "Exit", 126, 77, 50, 14},
        {-1, "STATIC", kText, "Path:", 8, 39, 20, 8},
        {101, "EDIT", kEdit, "", 29, 37, 146, 12},
        {901, "STATIC", kText,
         "The setup program will install the %s files to the following directory.", 42, 8, 130, 27},
        {-1, "STATIC", kIcon, "Setup", 10, 6, 18, 20},
        {902, "STATIC", kText, "Setup will also create a group for %s in the Program Manager.", 11,
         54, 161, 16}}});
}

TEST(DialogTemplates, InstallFiles) {
  ExpectDialog("dlg_InstallFiles", {kDialogStyle,
                                    38,
                                    65,
                                    198,
                                    103,
                                    "Installing Files",
                                    8,
                                    "MS Sans Serif",
                                    {{2, "BUTTON", kPush, "Cancel", 72, 85, 50, 14},
                                     {201, "BUTTON", kHiddenGroup, "", 10, 63, 175, 16},
                                     {-1, "STATIC", kText, "Installing:", 10, 7, 35, 8},
                                     {102, "STATIC", kNoPrefix, "description", 48, 7, 142, 8},
                                     {-1, "STATIC", kText, "From:", 10, 20, 25, 8},
                                     {-1, "STATIC", kText, "To:", 10, 42, 17, 8},
                                     {1001, "STATIC", kPath, "Source", 10, 30, 130, 8},
                                     {1002, "STATIC", kPath, "Destination", 10, 52, 130, 8}}});
}

// The group begins with three words, the last of them the number of images. The entry for the
// first image follows at offset 6 with width, height and colour count in a byte each, and its bits
// per pixel are the word at offset 12. Four bits agree with 16 colours.
TEST(IconResource, IsOne32By32ImageIn16Colours) {
  HRSRC group = FindResource(nullptr, "setup", RT_GROUP_ICON);
  ASSERT_NE(group, nullptr);
  const auto* dir = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, group)));
  EXPECT_EQ(dir[4] | (dir[5] << 8), 1) << "one image";
  EXPECT_EQ(dir[6], 32);
  EXPECT_EQ(dir[7], 32);
  EXPECT_EQ(dir[8], 16) << "colours";
  EXPECT_EQ(dir[12] | (dir[13] << 8), 4) << "bits per pixel";
}

}  // namespace
