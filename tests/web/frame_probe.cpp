// A page for the browser tests: the web machine showing whole-screen colours in a fixed
// order, so that a test can watch what the canvas shows while the program waits. Each colour
// after the first is drawn a moment after the one before was shown, so that a frame held back
// by a short wait must be shown by the wait after it; then an animation of frames a little
// longer apart than the frame interval.
#include "game/platform/console.h"
#include "game/platform/graphics.h"
#include "game/platform/machine.h"
#include "game/platform/web/web_machine.h"

namespace {

void Fill(int colour) {
  bgi::SetFillStyle(bgi::SolidFill, colour);
  bgi::Bar(0, 0, bgi::kScreenWidth - 1, bgi::kScreenHeight - 1);
}

}  // namespace

int main() {
  static web::WebMachine machine;
  platform::SetMachine(&machine);
  int driver = bgi::VGA, mode = bgi::VGAHi;
  bgi::InitGraph(driver, mode, "");
  Fill(bgi::Blue);
  crt::Delay(1);  // shows blue
  Fill(bgi::Green);
  crt::Delay(1);     // too soon after blue: green waits...
  crt::Delay(3000);  // ...for this long wait, which shows it
  Fill(bgi::Red);
  crt::Delay(8);  // shows red, unless the long wait ended too late for it
  Fill(bgi::Yellow);
  crt::Delay(1);   // too soon again: yellow waits...
  crt::ReadKey();  // ...for the wait for a key, which shows it
  Fill(bgi::White);
  crt::ReadKey();
  // An animation: twenty frames 40 ms apart, each longer than the frame interval, so that
  // every one is shown; then black, until a key.
  for (int frame = 0; frame < 20; ++frame) {
    Fill(frame % 2 == 0 ? bgi::LightCyan : bgi::LightMagenta);
    crt::Delay(40);
  }
  Fill(bgi::Black);
  crt::ReadKey();
}
