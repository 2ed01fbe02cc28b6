#include "game/display/popup.h"

#include "game/control/command_letters.h"
#include "game/control/game_record.h"
#include "game/control/shutdown.h"
#include "game/display/layout.h"
#include "game/display/message_window.h"
#include "game/input/mouse.h"
#include "game/platform/console.h"
#include "game/platform/dos.h"
#include "game/platform/graphics.h"
#include "game/platform/machine.h"

void SaveScreenArea(int x, int y, int w, int h, void** savedImage, std::uint16_t* savedSize) {
  const std::uint32_t size = bgi::ImageSize(x, y, x + w, y + h);
  // A rectangle too big for one heap block is refused like an exhausted heap, rather than
  // having its size cut down to 16 bits.
  void* block = size <= dos::kMaxBlock ? dos::GetMem(size) : nullptr;
  if (block == nullptr) OutOfMemoryStop();
  *savedSize = static_cast<std::uint16_t>(size);
  *savedImage = block;
  bgi::GetImage(x, y, x + w, y + h, block);
}

void OpenPopupWindow(int x, int y, int w, int h, bool groove, int fill, std::string_view title,
                     void** savedImage, std::uint16_t* savedSize) {
  FramedPanel(x, y, w, h, groove, true, fill, title, savedImage, savedSize);
}

void ClosePopupWindow(int x, int y, void* savedImage, std::uint16_t savedSize) {
  bgi::PutImage(x, y, savedImage, bgi::NormalPut);
  dos::FreeMem(savedImage, savedSize);
}

WaitEnd WaitForKeyOrMouse() {
  // No pause: the keyboard and the latch are polled as fast as they can be.
  while (true) {
    if (crt::KeyPressed()) return WaitEnd::Key;
    if (mouseLatch.conditionMask != 0) return WaitEnd::Mouse;
    if (platform::TakeCloseRequest()) {
      platform::RequestClose();
      return WaitEnd::Close;
    }
  }
}

void PopupWait(std::int16_t message) {
  ShowMessage(message);
  ShowMousePointer();
  // A key that came with a mouse event stays waiting; otherwise the key only ends the
  // wait, and both bytes of an extended key are thrown away.
  if (WaitForKeyOrMouse() == WaitEnd::Key && mouseLatch.conditionMask == 0) {
    crt::SkipExtendedKeyRest(crt::ReadKey());
  }
  game.keyLatch = kNoCommand;
  mouseLatch.conditionMask = 0;
  HideMousePointer();
}
