// The numbers of the message table, by what they say.
#pragma once

#include <cstdint>

namespace msg {

constexpr std::int16_t kBlank = 1;
constexpr std::int16_t kHouseWinsFirst = 6;    // 6..10, chosen at random
constexpr std::int16_t kPlayerWinsFirst = 11;  // 11..15, chosen at random
constexpr std::int16_t kPressToContinue = 17;
constexpr std::int16_t kSplitActive = 19;
constexpr std::int16_t kNextHand = 21;
constexpr std::int16_t kCannotDeal = 22;
constexpr std::int16_t kWagerTooHigh = 23;
constexpr std::int16_t kWagerTooLow = 24;
constexpr std::int16_t kCannotChangeWager = 25;
constexpr std::int16_t kCannotSplit = 26;
constexpr std::int16_t kDealFirst = 27;
constexpr std::int16_t kPlayYourHand = 30;
constexpr std::int16_t kPush = 50;
constexpr std::int16_t kMoveOn = 51;
constexpr std::int16_t kCheatCard = 99;

}  // namespace msg
