#include "game/control/game_record_fields.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <variant>

namespace {

// Stands for any field's value in a brace initialiser, to count an aggregate's fields.
struct AnyValue {
  template <typename T>
  operator T() const;  // never defined: only used where nothing is evaluated
};

template <typename T, typename... Values>
constexpr std::size_t FieldCount(Values... values) {
  if constexpr (requires { T{values..., AnyValue{}}; }) {
    return FieldCount<T>(values..., AnyValue{});
  } else {
    return sizeof...(Values);
  }
}

std::ptrdiff_t OffsetOf(const record_fields::Member& member) {
  static const GameRecord probe{};
  const auto* base = reinterpret_cast<const char*>(&probe);
  return std::visit(
      [&](auto m) -> std::ptrdiff_t {
        if constexpr (std::is_same_v<decltype(m), record_fields::Byte>) {
          return reinterpret_cast<const char*>(&(probe.*m.member)) - base;
        } else {
          return reinterpret_cast<const char*>(&(probe.*m)) - base;
        }
      },
      member);
}

// A field added to the record without a row, two rows on one field, or rows out of the
// record's order would each make the dump and the checks name the record wrongly.
TEST(GameRecordFields, TheTableHasOneRowPerFieldInTheRecordsOrder) {
  EXPECT_EQ(std::size(record_fields::kFields), FieldCount<GameRecord>());
  std::ptrdiff_t previous = -1;
  std::set<std::string> names;
  for (const record_fields::Field& field : record_fields::kFields) {
    const std::ptrdiff_t offset = OffsetOf(field.member);
    EXPECT_GT(offset, previous) << field.name;
    previous = offset;
    EXPECT_TRUE(names.insert(field.name).second) << field.name << " twice";
  }
}

}  // namespace
