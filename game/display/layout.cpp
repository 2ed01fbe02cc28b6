#include "game/display/layout.h"

void RegisterFontsAndDrivers() {}
void SetUpPictures() {}
void DrawScreenAtStartup() {}
void DrawTable() {}
void RaisedFrame(int, int, int, int) {}
void SunkenFrame(int, int, int, int) {}
void FramedPanel(int, int, int, int, bool, bool, int, std::string_view, void**, std::uint16_t*) {}
void DrawText(int, int, std::string_view) {}
void BeginSmallText() {}
void EndSmallText() {}
