// Pop-up windows: open with the area beneath saved, wait for the player, close.
#pragma once

#include <cstdint>
#include <string_view>

void OpenPopupWindow(int x, int y, int w, int h, bool groove, int fill, std::string_view title,
                     void** savedImage, std::uint16_t* savedSize);
void ClosePopupWindow(int x, int y, void* savedImage, std::uint16_t savedSize);
void PopupWait(std::int16_t message);

enum class WaitEnd { Key, Mouse, Close };
// The wait of every pop-up: until a key is waiting (left unread) or the mouse-event latch
// holds an event (left in it), polled without a pause. Closing the game's window ends it
// too, and the request is raised again so that the main loop asks the exit question.
WaitEnd WaitForKeyOrMouse();

// Copies the screen rectangle (x, y)-(x + w, y + h) into a new heap block and hands the
// block and its size to the caller; stops the program when the heap cannot supply it.
void SaveScreenArea(int x, int y, int w, int h, void** savedImage, std::uint16_t* savedSize);
