#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>

#include "game/control/game_record.h"
#include "game/control/game_record_fields.h"
#include "tests/support/headless_test.h"
#include "tools/cardovan-script/outputs.h"

namespace {

using record_fields::Field;

class DumpTest : public HeadlessTest, public ::testing::WithParamInterface<Field> {};

// Gives the field a value no other field has, and returns how the dump must write it.
std::string SetAndExpect(const Field& field) {
  using namespace record_fields;
  return std::visit(
      [](auto member) -> std::string {
        using M = decltype(member);
        if constexpr (std::is_same_v<M, Letter>) {
          game.*member = '"';
          return "\"\\\"\"";
        } else if constexpr (std::is_same_v<M, Byte>) {
          game.*member.member = static_cast<char>(200);
          return "200";
        } else if constexpr (std::is_same_v<M, Flag>) {
          game.*member = true;
          return "true";
        } else if constexpr (std::is_same_v<M, Number>) {
          game.*member = -1234;
          return "-1234";
        } else if constexpr (std::is_same_v<M, Real>) {
          game.*member = -12.5;
          return "-12.5";
        } else {
          // Entry 0 is unused and not shown; the first and last shown entries are marked.
          auto& entries = game.*member;
          entries[0] = 1;
          entries[1] = 777;
          entries[entries.size() - 1] = 999;
          std::string text = "[777";
          for (std::size_t i = 2; i + 1 < entries.size(); ++i) text += ",0";
          return text + ",999]";
        }
      },
      field.member);
}

// Where the value under a key begins, and its text: a list to its ']', a string to its
// closing quote, anything else to the next ',' or '}'.
struct Value {
  std::size_t at;
  std::string text;
};
Value ValueOf(const std::string& dump, const std::string& key) {
  const std::size_t at = dump.find(key) + key.size();
  std::size_t end;
  if (dump[at] == '[') {
    end = dump.find(']', at) + 1;
  } else if (dump[at] == '"') {
    end = at + 1;
    while (dump[end] != '"') end += dump[end] == '\\' ? 2 : 1;
    ++end;
  } else {
    end = dump.find_first_of(",}", at);
  }
  return {at, dump.substr(at, end - at)};
}

TEST_P(DumpTest, ShowsTheFieldUnderItsNameAndNothingElseChanges) {
  const std::string key = std::string("\"") + GetParam().name + "\":";
  const std::string untouched = script::DumpRecord(0);
  const std::string expected = SetAndExpect(GetParam());
  const std::string dump = script::DumpRecord(0);
  const std::size_t first = dump.find(key);
  ASSERT_NE(first, std::string::npos) << dump;
  EXPECT_EQ(dump.find(key, first + 1), std::string::npos) << "twice";
  const Value shown = ValueOf(dump, key);
  EXPECT_EQ(shown.text, expected);
  // Put back the value as it was, and the whole dump is as it was.
  std::string restored = dump;
  restored.replace(shown.at, shown.text.size(), ValueOf(untouched, key).text);
  EXPECT_EQ(restored, untouched);
}

INSTANTIATE_TEST_SUITE_P(Record, DumpTest, ::testing::ValuesIn(record_fields::kFields),
                         [](const ::testing::TestParamInfo<Field>& info) {
                           return std::string(info.param.name);
                         });

class DumpOrderTest : public HeadlessTest {};

TEST_F(DumpOrderTest, TheDumpWritesTheRecordsFieldsInTheTablesOrder) {
  const std::string dump = script::DumpRecord(0);
  std::size_t previous = 0;
  for (const Field& field : record_fields::kFields) {
    const std::size_t at = dump.find(std::string("\"") + field.name + "\":");
    ASSERT_NE(at, std::string::npos) << field.name;
    EXPECT_GE(at, previous) << field.name;
    previous = at;
  }
}

}  // namespace
