// The table's drawing conventions: frames, panels, text styles, the start-up picture.
#pragma once

#include <cstdint>
#include <string_view>

void RegisterFontsAndDrivers();
void SetUpPictures();
// The table, its buttons and indicators, as the first picture of the run.
void DrawScreenAtStartup();
void DrawTable();

// A solid bar in one colour, corners inclusive.
void FillBar(int x1, int y1, int x2, int y2, int colour);
void RaisedFrame(int x, int y, int w, int h);
void SunkenFrame(int x, int y, int w, int h);
// When save is true the area beneath is saved first into a heap block (out of memory stops
// the program); when false the two outputs are left untouched.
void FramedPanel(int x, int y, int w, int h, bool groove, bool save, int fill,
                 std::string_view title, void** savedImage, std::uint16_t* savedSize);
void DrawText(int x, int y, std::string_view text);

// The text-style bracket: save the settings and set the small style; then back to the
// saved font and direction at size 1.
void BeginSmallText();
void EndSmallText();
