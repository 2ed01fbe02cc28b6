// Pop-up windows: open with the area beneath saved, wait for the player, close.
#pragma once

#include <cstdint>
#include <string_view>

void OpenPopupWindow(int x, int y, int w, int h, bool groove, int fill, std::string_view title,
                     void** savedImage, std::uint16_t* savedSize);
void ClosePopupWindow(int x, int y, void* savedImage, std::uint16_t savedSize);
void PopupWait(std::int16_t message);

// Copies the screen rectangle (x, y)-(x + w, y + h) into a new heap block and hands the
// block and its size to the caller; stops the program when the heap cannot supply it.
void SaveScreenArea(int x, int y, int w, int h, void** savedImage, std::uint16_t* savedSize);
