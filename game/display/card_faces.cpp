#include "game/display/card_faces.h"

#include <array>
#include <vector>

#include "cardovan_pictures.h"
#include "game/display/card_pixels.h"
#include "game/platform/graphics.h"

namespace {

using card_pixels::Pixels;

constexpr int kSuits = 4;
constexpr int kRanks = 13;
constexpr std::uint8_t kWhite = 15;
constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kRed = 4;

enum Colour { kRedSuit = 0, kBlackSuit = 1 };

int ColourOf(int suitIndex) { return suitIndex < 2 ? kRedSuit : kBlackSuit; }

// Where the upright and the turned index glyph go, relative to the card's corner.
struct IndexOffsets {
  int x1, y1, x2, y2;
};

enum class Part { kPip, kTallGroup, kShortGroup, kAcePip };

struct Placement {
  Part part;
  int x, y;
};

struct Rank {
  int code;
  const PictureData* glyph;
  IndexOffsets offsets[2];  // red suits, black suits
  std::vector<Placement> body;
  const PictureData* court[2];  // red, black; null for number cards and the ace
};

const std::array<Rank, kRanks>& Ranks() {
  using enum Part;
  static const std::array<Rank, kRanks> ranks = {{
      {'A', &pictures::index_a, {{2, 2, 45, 69}, {2, 2, 45, 69}}, {{kAcePip, 16, 27}}, {}},
      {2,
       &pictures::index_2,
       {{2, 2, 45, 69}, {1, 2, 46, 69}},
       {{kPip, 19, 8}, {kPip, 19, 55}},
       {}},
      {3,
       &pictures::index_3,
       {{2, 2, 46, 69}, {1, 2, 45, 69}},
       {{kPip, 19, 8}, {kPip, 19, 32}, {kPip, 19, 55}},
       {}},
      {4,
       &pictures::index_4,
       {{1, 2, 47, 69}, {1, 2, 45, 69}},
       {{kPip, 11, 8}, {kPip, 11, 55}, {kPip, 27, 8}, {kPip, 27, 55}},
       {}},
      {5,
       &pictures::index_5,
       {{1, 2, 45, 69}, {1, 2, 45, 69}},
       {{kPip, 11, 8}, {kPip, 11, 55}, {kPip, 19, 32}, {kPip, 27, 8}, {kPip, 27, 55}},
       {}},
      {6,
       &pictures::index_6,
       {{1, 2, 45, 69}, {1, 2, 45, 69}},
       {{kPip, 11, 8},
        {kPip, 11, 32},
        {kPip, 11, 55},
        {kPip, 27, 8},
        {kPip, 27, 32},
        {kPip, 27, 55}},
       {}},
      {7,
       &pictures::index_7,
       {{2, 2, 45, 69}, {1, 2, 45, 69}},
       {{kTallGroup, 11, 10}, {kPip, 11, 55}, {kPip, 27, 55}},
       {}},
      {8,
       &pictures::index_8,
       {{2, 2, 45, 69}, {1, 2, 45, 69}},
       {{kPip, 11, 8},
        {kPip, 11, 24},
        {kPip, 11, 40},
        {kPip, 11, 55},
        {kPip, 27, 8},
        {kPip, 27, 24},
        {kPip, 27, 40},
        {kPip, 27, 55}},
       {}},
      {9,
       &pictures::index_9,
       {{2, 2, 45, 69}, {1, 2, 45, 69}},
       {{kPip, 11, 8}, {kPip, 11, 55}, {kShortGroup, 11, 24}, {kPip, 27, 8}, {kPip, 27, 55}},
       {}},
      // The second group starts on the last row of the first, which it covers.
      {10,
       &pictures::index_10,
       {{1, 2, 45, 69}, {1, 2, 45, 69}},
       {{kShortGroup, 11, 8}, {kShortGroup, 11, 38}},
       {}},
      {'J',
       &pictures::index_j,
       {{1, 2, 45, 69}, {1, 2, 45, 69}},
       {},
       {&pictures::court_jack_red, &pictures::court_jack_black}},
      {'Q',
       &pictures::index_q,
       {{2, 2, 45, 69}, {1, 1, 45, 69}},
       {},
       {&pictures::court_queen_red, &pictures::court_queen_black}},
      {'K',
       &pictures::index_k,
       {{2, 2, 45, 69}, {1, 2, 45, 69}},
       {},
       {&pictures::court_king_red, &pictures::court_king_black}},
  }};
  return ranks;
}

const Rank* FindRank(int code) {
  for (const Rank& rank : Ranks()) {
    if (rank.code == code) return &rank;
  }
  return nullptr;
}

const PictureData* const kCornerSigns[kSuits] = {&pictures::corner_diamonds,
                                                 &pictures::corner_hearts, &pictures::corner_clubs,
                                                 &pictures::corner_spades};
const PictureData* const kPips[kSuits] = {&pictures::pip_diamonds, &pictures::pip_hearts,
                                          &pictures::pip_clubs, &pictures::pip_spades};
const PictureData* const kAcePips[kSuits] = {&pictures::ace_diamonds, &pictures::ace_hearts,
                                             &pictures::ace_clubs, &pictures::ace_spades};

// The pictures made at set-up from the carried ones.
struct BuiltPictures {
  bool ready = false;
  // [rank][colour][upright, turned]
  std::vector<unsigned char> glyphs[kRanks][2][2];
  std::vector<unsigned char> turnedCornerSigns[kSuits];
  std::vector<unsigned char> tallGroups[kSuits];
  std::vector<unsigned char> shortGroups[kSuits];
};

BuiltPictures& Built() {
  static BuiltPictures built;
  return built;
}

// Pip cells inside a group, as the top-left corners of 17 x 17 pip pictures (the sign sits
// three rows down in its cell, so a cell may start above the group). The tall group lines
// its top pair up with the top pips of the other ranks and its second pair with the middle
// pips of the 6; the short group spaces the 9's column of four evenly.
struct GroupLayout {
  int width, height;
  int cells[5][2];
};
constexpr GroupLayout kTallGroup = {33, 38, {{0, -2}, {16, -2}, {8, 10}, {0, 22}, {16, 22}}};
constexpr GroupLayout kShortGroup = {33, 31, {{0, 0}, {16, 0}, {8, 7}, {0, 15}, {16, 15}}};

std::vector<unsigned char> BuildGroup(const GroupLayout& layout, const Pixels& pip) {
  Pixels group = card_pixels::Blank(layout.width, layout.height, kWhite);
  for (const auto& cell : layout.cells) card_pixels::Overlay(group, pip, cell[0], cell[1], kWhite);
  return card_pixels::Encode(group);
}

// A glyph cell that lies on the card's outline (the red 4's turned one on the right edge,
// the black queen's upright one on the rounded corner) carries the outline, so that every
// card keeps the blank card's edge.
std::vector<unsigned char> GlyphOnCard(const Pixels& glyph, const Pixels& card, int x, int y) {
  Pixels placed = glyph;
  for (int gy = 0; gy < glyph.height; ++gy) {
    for (int gx = 0; gx < glyph.width; ++gx) {
      const int cx = x + gx, cy = y + gy;
      if (cx < 0 || cy < 0 || cx >= card.width || cy >= card.height) continue;
      if (card.At(cx, cy) == kBlack) placed.At(gx, gy) = kBlack;
    }
  }
  return card_pixels::Encode(placed);
}

void Put(int x, int y, const void* image) { bgi::PutImage(x, y, image, bgi::NormalPut); }
void Put(int x, int y, const PictureData& picture) { Put(x, y, picture.data); }
void Put(int x, int y, const std::vector<unsigned char>& image) { Put(x, y, image.data()); }

}  // namespace

void SetUpCardPictures() {
  BuiltPictures& built = Built();
  const Pixels card = card_pixels::Decode(pictures::card_blank);
  for (int r = 0; r < kRanks; ++r) {
    // The glyphs are carried in black; the red ones are the same shapes.
    const Pixels black = card_pixels::Decode(*Ranks()[r].glyph);
    const Pixels shapes[2] = {card_pixels::Recoloured(black, kBlack, kRed), black};
    for (int colour : {kRedSuit, kBlackSuit}) {
      const IndexOffsets& at = Ranks()[r].offsets[colour];
      built.glyphs[r][colour][0] = GlyphOnCard(shapes[colour], card, at.x1, at.y1);
      built.glyphs[r][colour][1] =
          GlyphOnCard(card_pixels::Turned(shapes[colour]), card, at.x2, at.y2);
    }
  }
  for (int s = 0; s < kSuits; ++s) {
    built.turnedCornerSigns[s] =
        card_pixels::Encode(card_pixels::Turned(card_pixels::Decode(*kCornerSigns[s])));
    const Pixels pip = card_pixels::Decode(*kPips[s]);
    built.tallGroups[s] = BuildGroup(kTallGroup, pip);
    built.shortGroups[s] = BuildGroup(kShortGroup, pip);
  }
  built.ready = true;
}

void DrawCardFace(int rankCode, int suitIndex, int x, int y) {
  const Rank* rank = FindRank(rankCode);
  if (rank == nullptr || suitIndex < 0 || suitIndex >= kSuits) return;
  BuiltPictures& built = Built();
  if (!built.ready) SetUpCardPictures();
  const int r = static_cast<int>(rank - Ranks().data());
  const int colour = ColourOf(suitIndex);

  Put(x, y, pictures::card_blank);
  const IndexOffsets& index = rank->offsets[colour];
  Put(x + index.x1, y + index.y1, built.glyphs[r][colour][0]);
  Put(x + index.x2, y + index.y2, built.glyphs[r][colour][1]);
  Put(x + 1, y + 11, *kCornerSigns[suitIndex]);
  Put(x + 44, y + 58, built.turnedCornerSigns[suitIndex]);

  if (rank->court[colour] != nullptr) {
    Put(x + 10, y + 8, *rank->court[colour]);
    // The king of diamonds' picture wants its signs one pixel further in.
    const bool kingOfDiamonds = rankCode == 'K' && suitIndex == 0;
    Put(x + (kingOfDiamonds ? 12 : 11), y + 9, *kCornerSigns[suitIndex]);
    Put(x + (kingOfDiamonds ? 32 : 33), y + 57, built.turnedCornerSigns[suitIndex]);
    return;
  }
  for (const Placement& placement : rank->body) {
    const int px = x + placement.x, py = y + placement.y;
    switch (placement.part) {
      case Part::kPip:
        Put(px, py, *kPips[suitIndex]);
        break;
      case Part::kTallGroup:
        Put(px, py, built.tallGroups[suitIndex]);
        break;
      case Part::kShortGroup:
        Put(px, py, built.shortGroups[suitIndex]);
        break;
      case Part::kAcePip:
        Put(px, py, *kAcePips[suitIndex]);
        break;
    }
  }
}

void DrawCardBack(int x, int y) { Put(x, y, pictures::card_back); }
