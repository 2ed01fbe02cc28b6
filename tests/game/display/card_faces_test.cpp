/*
 * Draws playing cards into the frame buffer and compares them, mostly pixel by pixel, with
 * pictures decoded separately through card_pixels. The fixture starts graphics and then sets up
 * the card pictures before a card is drawn. Suits run from 0 to 3 as diamonds, hearts, clubs and
 * spades, so `suit < 2` means red. Positions in the tests are offsets from a card's top left
 * corner, and a card measures 57 by 80 pixels. Tests that look for spilled pixels fill the screen
 * with a contrasting colour first.
 */
#include "game/display/card_faces.h"

#include <gtest/gtest.h>

#include <vector>

#include "cardovan_pictures.h"
#include "game/display/card_pixels.h"
#include "game/platform/graphics.h"
#include "tests/support/headless_test.h"
#include "tests/support/screen.h"

namespace {

using card_pixels::Pixels;

// Number cards use their value, while the ace and the court cards use character codes. Neither 1
// nor 11 is therefore a valid rank.
constexpr int kAllRanks[] = {'A', 2, 3, 4, 5, 6, 7, 8, 9, 10, 'J', 'Q', 'K'};

class CardFacesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitGraphics();
    SetUpCardPictures();
  }
  static int Pixel(int x, int y) { return bgi::GetPixel(x, y); }
  // Bar includes both corners, hence the - 1 on each dimension.
  static void Fill(int colour) {
    bgi::SetFillStyle(bgi::SolidFill, colour);
    bgi::Bar(0, 0, bgi::kScreenWidth - 1, bgi::kScreenHeight - 1);
  }
  // Returns a copy, one byte per pixel and row by row, so later drawing does not alter it. Pixel
  // (x, y) is at y * kScreenWidth + x.
  static std::vector<std::uint8_t> Screen() {
    const std::uint8_t* frame = bgi::FrameBuffer();
    return {frame, frame + bgi::kScreenWidth * bgi::kScreenHeight};
  }
  // Whether the screen shows the picture at (x, y), over its columns [fromX, toX).
  static ::testing::AssertionResult Shows(const Pixels& picture, int x, int y, int fromX = 0,
                                          int toX = -1) {
    // A negative toX stands for the full width. Callers pass a limit when another part of the card
    // covers the picture's right side.
    if (toX < 0) toX = picture.width;
    for (int py = 0; py < picture.height; ++py) {
      for (int px = fromX; px < toX; ++px) {
        if (Pixel(x + px, y + py) != picture.At(px, py)) {
          return ::testing::AssertionFailure() << "differs at (" << x + px << ", " << y + py << ")";
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
  // Four-connected blobs of one colour inside a rectangle (corners inclusive).
  static int Blobs(int colour, int x1, int y1, int x2, int y2) {
    // The + 1 makes both corners count: from 212 to 244 is 33 columns.
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    std::vector<bool> seen(static_cast<std::size_t>(w * h));
    int blobs = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // A pixel of the right colour that no earlier fill reached must belong to a new blob, so
        // the count rises here and the fill below claims the rest of it.
        if (seen[y * w + x] || Pixel(x1 + x, y1 + y) != colour) continue;
        ++blobs;
        std::vector<std::pair<int, int>> stack{{x, y}};
        seen[y * w + x] = true;
        while (!stack.empty()) {
          auto [cx, cy] = stack.back();
          stack.pop_back();
          // Diagonal neighbours are left out, so two shapes that touch only at a corner count as
          // two blobs.
          const int next[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
          for (const auto& n : next) {
            // Has to come before the next test, which would otherwise index `seen` outside the
            // rectangle.
            if (n[0] < 0 || n[0] >= w || n[1] < 0 || n[1] >= h) continue;
            if (seen[n[1] * w + n[0]] || Pixel(x1 + n[0], y1 + n[1]) != colour) continue;
            // Marked when pushed and not when popped, so a pixel next to several others enters the
            // stack once.
            seen[n[1] * w + n[0]] = true;
            stack.push_back({n[0], n[1]});
          }
        }
      }
    }
    return blobs;
  }
};

// The order is the suit number, so the array can be indexed by the suit passed to DrawCardFace.
const PictureData* const kCornerSigns[] = {&pictures::corner_diamonds, &pictures::corner_hearts,
                                           &pictures::corner_clubs, &pictures::corner_spades};

TEST_F(CardFacesTest, AceOfSpadesAsTheAboutWindowDrawsIt) {
  DrawCardFace('A', 3, 270, 260);
  const Pixels glyph = card_pixels::Decode(pictures::index_a);
  EXPECT_TRUE(Shows(glyph, 272, 262));
  // The lower right corner repeats the index turned round. Its offset is (45, 69): 270 + 45 = 315
  // and 260 + 69 = 329.
  EXPECT_TRUE(Shows(card_pixels::Turned(glyph), 315, 329));
  const Pixels spade = card_pixels::Decode(pictures::corner_spades);
  EXPECT_TRUE(Shows(spade, 271, 271));
  // The turned sign sits at offset (44, 58), which gives (314, 318) for this card.
  EXPECT_TRUE(Shows(card_pixels::Turned(spade), 314, 318));
  EXPECT_TRUE(Shows(card_pixels::Decode(pictures::ace_spades), 286, 287));
  // The glyphs of the black suits really are black.
  int black = 0;
  // The checks above compare the screen with decoded data, so a colour mistake common to both
  // would pass them. Looking for black directly in one row of the glyph closes that gap.
  for (int x = 272; x < 282; ++x) black += Pixel(x, 266) == bgi::Black;
  EXPECT_GT(black, 0);
}

TEST_F(CardFacesTest, EveryCardHasItsOutlineAndCoversItsRectangleOnly) {
  for (int suit = 0; suit < 4; ++suit) {
    for (int rank : kAllRanks) {
      SCOPED_TRACE(::testing::Message() << "rank " << rank << " suit " << suit);
      // Filled again for each of the 52 cards, so that pixels spilled by an earlier card cannot be
      // blamed on the next.
      Fill(bgi::Cyan);
      DrawCardFace(rank, suit, 100, 50);
      // From 100 to 156 is 57 columns, the full top edge; the loop below walks the 80 rows from 50
      // to 129.
      for (int x = 100; x <= 156; ++x) ASSERT_EQ(Pixel(x, 50), bgi::Black) << x;
      for (int y = 50; y <= 129; ++y) {
        ASSERT_EQ(Pixel(100, y), bgi::Black) << y;
        ASSERT_EQ(Pixel(156, y), bgi::Black) << y;
        // Nothing outside the card's 57 x 80.
        ASSERT_EQ(Pixel(99, y), bgi::Cyan);
        ASSERT_EQ(Pixel(157, y), bgi::Cyan);
      }
      // Covers the rows just above and below the card, corners included, and completes a ring one
      // pixel wide around it.
      for (int x = 99; x <= 157; ++x) {
        ASSERT_EQ(Pixel(x, 49), bgi::Cyan);
        ASSERT_EQ(Pixel(x, 130), bgi::Cyan);
      }
      // Rounded corners: black just inside the corner, white a little further in; the last
      // row is white between the rounded corners.
      EXPECT_EQ(Pixel(101, 51), bgi::Black);
      EXPECT_EQ(Pixel(155, 51), bgi::Black);
      EXPECT_EQ(Pixel(101, 129), bgi::Black);
      EXPECT_EQ(Pixel(155, 129), bgi::Black);
      EXPECT_EQ(Pixel(128, 129), bgi::White);
      EXPECT_EQ(Pixel(103, 51), bgi::White);
    }
  }
}

TEST_F(CardFacesTest, NumberCardsShowAsManyPipsAsTheirRank) {
  // The 10 of hearts is two overlapping quincunxes; every pip must still be whole.
  for (int suit = 0; suit < 4; ++suit) {
    const int colour = suit < 2 ? bgi::Red : bgi::Black;
    // The rank doubles as the expected number of blobs. Pips that run together lower the count and
    // a broken pip raises it, so equality asks for pips that are both separate and whole.
    for (int rank = 2; rank <= 10; ++rank) {
      Fill(bgi::Black);
      // The counted area spans offsets 12 to 44 across and 8 to 68 down from the card's corner at
      // (200, 100).
      DrawCardFace(rank, suit, 200, 100);
      // The body, clear of the corner glyphs and signs.
      EXPECT_EQ(Blobs(colour, 212, 108, 244, 168), rank) << "rank " << rank << " suit " << suit;
    }
  }
}

TEST_F(CardFacesTest, TenOfHeartsRepeatsItsQuincunxThirtyRowsDown) {
  DrawCardFace(10, 1, 300, 200);
  // The second group starts on the last row of the first, so the band of 30 rows from y + 8
  // reappears from y + 38.
  for (int y = 0; y < 30; ++y) {
    // Columns 311 to 343 are offsets 11 to 43, the full width of a group.
    for (int x = 311; x <= 343; ++x)
      ASSERT_EQ(Pixel(x, 208 + y), Pixel(x, 238 + y)) << x << "," << y;
  }
  // Ends at row 237, one short of the first group's last row, because row 238 already belongs to
  // the second group. The lower group is on top and can be counted down to 268.
  EXPECT_EQ(Blobs(bgi::Red, 311, 208, 343, 237), 5);
  EXPECT_EQ(Blobs(bgi::Red, 311, 238, 343, 268), 5);
}

// Where each rank puts its index glyphs, for the red and the black suits: upright at
// (x1, y1) and turned at (x2, y2).
struct GlyphPlaces {
  int rank;
  const PictureData* glyph;
  // Offsets from the card's corner in the order x1, y1, x2, y2.
  int red[4];
  int black[4];
};
// The offsets follow no single rule, so each rank is spelled out. The black queen's upright glyph
// starts at (1, 1), one row above the others, and the red 4's turned glyph at x 47.
const GlyphPlaces kGlyphPlaces[] = {
    {'A', &pictures::index_a, {2, 2, 45, 69}, {2, 2, 45, 69}},
    {2, &pictures::index_2, {2, 2, 45, 69}, {1, 2, 46, 69}},
    {3, &pictures::index_3, {2, 2, 46, 69}, {1, 2, 45, 69}},
    {4, &pictures::index_4, {1, 2, 47, 69}, {1, 2, 45, 69}},
    {5, &pictures::index_5, {1, 2, 45, 69}, {1, 2, 45, 69}},
    {6, &pictures::index_6, {1, 2, 45, 69}, {1, 2, 45, 69}},
    {7, &pictures::index_7, {2, 2, 45, 69}, {1, 2, 45, 69}},
    {8, &pictures::index_8, {2, 2, 45, 69}, {1, 2, 45, 69}},
    {9, &pictures::index_9, {2, 2, 45, 69}, {1, 2, 45, 69}},
    {10, &pictures::index_10, {1, 2, 45, 69}, {1, 2, 45, 69}},
    {'J', &pictures::index_j, {1, 2, 45, 69}, {1, 2, 45, 69}},
    {'Q', &pictures::index_q, {2, 2, 45, 69}, {1, 1, 45, 69}},
    {'K', &pictures::index_k, {2, 2, 45, 69}, {1, 2, 45, 69}},
};

TEST_F(CardFacesTest, IndexGlyphsAndCornerSignsSitAtTheirOffsets) {
  // Serves as a mask: where the blank card is black, the outline wins over the glyph.
  const Pixels blank = card_pixels::Decode(pictures::card_blank);
  constexpr int x = 300, y = 150;
  for (const GlyphPlaces& places : kGlyphPlaces) {
    for (int suit = 0; suit < 4; ++suit) {
      SCOPED_TRACE(::testing::Message() << "rank " << places.rank << " suit " << suit);
      const bool red = suit < 2;
      const int* at = red ? places.red : places.black;
      Pixels glyph = card_pixels::Decode(*places.glyph);
      // The glyph pictures are stored in black, so red suits need a recoloured copy. Doing it
      // before the turn gives both corners the new colour.
      if (red) glyph = card_pixels::Recoloured(glyph, bgi::Black, bgi::Red);
      const Pixels turned = card_pixels::Turned(glyph);
      Fill(bgi::Cyan);
      DrawCardFace(places.rank, suit, x, y);
      // The blank card's black outline stays where a glyph cell reaches it; the body
      // starts at x + 10, so the first eight columns of the upright glyph are its own.
      for (int gy = 0; gy < glyph.height; ++gy) {
        for (int gx = 0; gx < glyph.width; ++gx) {
          const bool outline1 = blank.At(at[0] + gx, at[1] + gy) == bgi::Black;
          const bool outline2 = blank.At(at[2] + gx, at[3] + gy) == bgi::Black;
          // An upright glyph starts at offset 1 or 2, so its first eight columns end at offset 9
          // at the latest, just before the body.
          if (gx < 8) {
            ASSERT_EQ(Pixel(x + at[0] + gx, y + at[1] + gy), outline1 ? 0 : int{glyph.At(gx, gy)})
                << "upright glyph (" << gx << ", " << gy << ")";
          }
          // The turned glyph is compared across its whole width, so the body must not cover any of
          // it.
          ASSERT_EQ(Pixel(x + at[2] + gx, y + at[3] + gy), outline2 ? 0 : int{turned.At(gx, gy)})
              << "turned glyph (" << gx << ", " << gy << ")";
        }
      }
      const Pixels sign = card_pixels::Decode(*kCornerSigns[suit]);
      // Nine columns from x + 1 end at x + 9, again just short of the body. The turned sign on the
      // next line has no such limit.
      EXPECT_TRUE(Shows(sign, x + 1, y + 11, 0, 9));
      EXPECT_TRUE(Shows(card_pixels::Turned(sign), x + 44, y + 58));
    }
  }
}

TEST_F(CardFacesTest, PipsSitAtTheirOffsets) {
  const PictureData* const pips[] = {&pictures::pip_diamonds, &pictures::pip_hearts,
                                     &pictures::pip_clubs, &pictures::pip_spades};
  const PictureData* const aces[] = {&pictures::ace_diamonds, &pictures::ace_hearts,
                                     &pictures::ace_clubs, &pictures::ace_spades};
  // Offsets of the pips' top left corners. For the 8 the rows are 8, 24, 40 and 55, so the last
  // step is 15 and not 16.
  struct Body {
    int rank;
    std::vector<std::pair<int, int>> pips;
  };
  // The single pips of each rank; the groups of the 7, 9 and 10 are counted elsewhere.
  const Body bodies[] = {
      {2, {{19, 8}, {19, 55}}},
      {3, {{19, 8}, {19, 32}, {19, 55}}},
      {4, {{11, 8}, {11, 55}, {27, 8}, {27, 55}}},
      {5, {{11, 8}, {11, 55}, {19, 32}, {27, 8}, {27, 55}}},
      {6, {{11, 8}, {11, 32}, {11, 55}, {27, 8}, {27, 32}, {27, 55}}},
      {7, {{11, 55}, {27, 55}}},
      {8, {{11, 8}, {11, 24}, {11, 40}, {11, 55}, {27, 8}, {27, 24}, {27, 40}, {27, 55}}},
      {9, {{11, 8}, {11, 55}, {27, 8}, {27, 55}}},
  };
  constexpr int x = 120, y = 200;
  for (int suit = 0; suit < 4; ++suit) {
    const Pixels pip = card_pixels::Decode(*pips[suit]);
    for (const Body& body : bodies) {
      SCOPED_TRACE(::testing::Message() << "rank " << body.rank << " suit " << suit);
      // Cards are drawn over one another without clearing, which works because a card replaces
      // everything inside its rectangle.
      DrawCardFace(body.rank, suit, x, y);
      // Lower pips are compared with the same upright picture as the upper ones, so the pips in
      // the bottom half are not turned.
      for (auto [px, py] : body.pips) EXPECT_TRUE(Shows(pip, x + px, y + py)) << px << "," << py;
    }
    DrawCardFace('A', suit, x, y);
    // The ace has one large picture of its own at offset (16, 27), here (136, 227).
    EXPECT_TRUE(Shows(card_pixels::Decode(*aces[suit]), x + 16, y + 27)) << "ace, suit " << suit;
  }
}

TEST_F(CardFacesTest, TheNineCarriesTheTensUpperGroupSixteenRowsLower) {
  // The 10's first group at (11, 8) and the 9's group at (11, 24) are the same picture; the
  // 10's second group covers the first one's last row.
  for (int suit = 0; suit < 4; ++suit) {
    // The two cards stand 100 pixels apart, so a column of the 10 corresponds to that column plus
    // 100 on the 9.
    DrawCardFace(10, suit, 0, 0);
    DrawCardFace(9, suit, 100, 0);
    // Thirty of the group's 31 rows are compared, leaving out the one that is covered on the 10.
    for (int y = 0; y < 30; ++y) {
      for (int x = 11; x <= 43; ++x) {
        ASSERT_EQ(Pixel(x, 8 + y), Pixel(100 + x, 24 + y))
            << "suit " << suit << " " << x << "," << y;
      }
    }
  }
}

TEST_F(CardFacesTest, CourtSignsSitOverThePictureCorners) {
  struct Case {
    int rank, suit, x1, y1, x2, y2;
  };
  // The king of diamonds has both signs one column further in: 12 instead of 11 on the left, and
  // 32 instead of 33 on the right.
  const Case cases[] = {
      {'K', 0, 12, 9, 32, 57},  // the king of diamonds has its own offsets
      {'K', 1, 11, 9, 33, 57}, {'K', 3, 11, 9, 33, 57},
      {'Q', 0, 11, 9, 33, 57}, {'J', 2, 11, 9, 33, 57},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "rank " << c.rank << " suit " << c.suit);
    DrawCardFace(c.rank, c.suit, 400, 300);
    // The court picture carries the same small sign that marks the card's corner, so one decoded
    // picture serves for both.
    const Pixels sign = card_pixels::Decode(*kCornerSigns[c.suit]);
    EXPECT_TRUE(Shows(sign, 400 + c.x1, 300 + c.y1));
    EXPECT_TRUE(Shows(card_pixels::Turned(sign), 400 + c.x2, 300 + c.y2));
    // The card's own corner sign, whole left of the picture.
    EXPECT_TRUE(Shows(sign, 401, 311, 0, 9));
  }
}

TEST_F(CardFacesTest, RedAndBlackQueensDifferInPictureAndIndex) {
  Pixels glyph = card_pixels::Decode(pictures::index_q);
  DrawCardFace('Q', 1, 0, 0);
  // The court picture starts at x + 10 and covers the glyph's last two columns.
  EXPECT_TRUE(Shows(card_pixels::Recoloured(glyph, bgi::Black, bgi::Red), 2, 2, 0, 8));
  DrawCardFace('Q', 3, 100, 0);
  // The black queen's glyph sits at offset (1, 1), so with the card at x 100 it starts at (101,
  // 1). The first two columns are skipped and those from 2 to 8 compared.
  EXPECT_TRUE(Shows(glyph, 101, 1, 2, 9));  // clear of the rounded corner
  int differing = 0;
  for (int y = 20; y < 60; ++y) {
    for (int x = 22; x < 44; ++x) differing += Pixel(x, y) != Pixel(x + 100, y);
  }
  // The window holds 22 x 40 = 880 pixels, so more than 50 of them have to differ.
  EXPECT_GT(differing, 50);
}

TEST_F(CardFacesTest, CardDrawnOverAnotherCoversItCompletely) {
  DrawCardFace(7, 2, 50, 50);
  const std::vector<std::uint8_t> alone = Screen();
  Fill(bgi::Black);
  // The king fills the same rectangle and the back, ten pixels lower and to the right, overlaps
  // part of it. Any pixel the 7 failed to paint would keep a trace of them.
  DrawCardFace('K', 1, 50, 50);
  DrawCardBack(60, 60);
  DrawCardFace(7, 2, 50, 50);
  const std::vector<std::uint8_t> over = Screen();
  // Only the card's own 57 x 80 pixels are compared, because the back reaches to (116, 139) and
  // stays visible outside them.
  for (int y = 50; y < 130; ++y) {
    for (int x = 50; x < 107; ++x) {
      ASSERT_EQ(over[y * bgi::kScreenWidth + x], alone[y * bgi::kScreenWidth + x]) << x << "," << y;
    }
  }
}

TEST_F(CardFacesTest, BackHasTheOutlineAndARedField) {
  Fill(bgi::Cyan);
  DrawCardBack(10, 20);
  for (int x = 10; x <= 66; ++x) EXPECT_EQ(Pixel(x, 20), bgi::Black);
  for (int y = 20; y <= 99; ++y) {
    EXPECT_EQ(Pixel(10, y), bgi::Black);
    EXPECT_EQ(Pixel(66, y), bgi::Black);
  }
  EXPECT_EQ(Pixel(12, 60), bgi::White);  // the white border
  int red = 0;
  for (int y = 40; y < 80; ++y) {
    for (int x = 20; x < 56; ++x) red += Pixel(x, y) == bgi::Red;
  }
  // The sampled field is 36 x 40 = 1440 pixels, so red has to fill more than 720 of them, whatever
  // the pattern on the back.
  EXPECT_GT(red, 36 * 40 / 2);
  EXPECT_EQ(Pixel(9, 60), bgi::Cyan);
  EXPECT_EQ(Pixel(67, 60), bgi::Cyan);
}

TEST_F(CardFacesTest, RankOrSuitOutsideTheDeckDrawsNothing) {
  Fill(bgi::Cyan);
  const std::vector<std::uint8_t> before = Screen();
  // Takes in the numbers just outside 2 to 10, lower case letters, and a letter that names no
  // card. The suit is valid in these calls, so the rank alone must stop the drawing.
  const int badRanks[] = {0, 1, 11, 'B', 'a', 'k', -1, 1000};
  for (int rank : badRanks) DrawCardFace(rank, 0, 100, 100);
  // Here the ranks are valid and the suits lie one step outside 0 to 3 on either side.
  DrawCardFace('A', -1, 100, 100);
  DrawCardFace(5, 4, 100, 100);
  EXPECT_TRUE(screen_test::SameScreen(before, Screen()));
}

TEST_F(CardFacesTest, DrawingLeavesColourFillAndTextStyleAlone) {
  // Sets the colour, fill and font to values that the checks below can recognise after three cards
  // have been drawn.
  bgi::SetColor(bgi::LightMagenta);
  bgi::SetFillStyle(bgi::SolidFill, bgi::Yellow);
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 4);
  DrawCardFace('Q', 2, 10, 10);
  DrawCardFace(8, 0, 80, 10);
  DrawCardBack(150, 10);
  EXPECT_EQ(bgi::GetColor(), bgi::LightMagenta);
  bgi::TextSettings text;
  bgi::GetTextSettings(text);
  EXPECT_EQ(text.font, bgi::SmallFont);
  EXPECT_EQ(text.charSize, 4);
  // The fill style is tested by using it: a small bar must still come out yellow.
  bgi::Bar(300, 300, 301, 301);
  EXPECT_EQ(Pixel(300, 300), bgi::Yellow);
}

TEST_F(CardFacesTest, CardsAreClippedAtTheScreenEdges) {
  // This card would run to x 656 and y 519, the 9 starts at negative coordinates and the back
  // crosses the top right corner, so the four edges of the screen are tried.
  DrawCardFace('K', 0, 600, 440);
  DrawCardFace(9, 3, -30, -40);
  DrawCardBack(620, -10);
  EXPECT_EQ(Pixel(600, 440), bgi::Black);
  // The card at (-30, -40) ends at column -30 + 56 = 26 and row -40 + 79 = 39, so this is the last
  // row of its right edge.
  EXPECT_EQ(Pixel(26, 39), bgi::Black);  // the 9's right edge column
}

}  // namespace
