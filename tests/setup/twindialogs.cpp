// twindialogs: two dialogs with the same caption "Twin", one after the other, for the UI
// driver's own test. The first ("Next", id 1) takes a while to close after its button is
// pressed and answers messages all that time; the second ("Done", id 2) ends the program with
// exit code 7.
#include <windows.h>

#include <vector>

namespace {

constexpr UINT kCloseStep = WM_APP + 1;
constexpr int kCloseSteps = 30;

// A dialog template in memory: caption "Twin" and one push button.
std::vector<WORD> Template(WORD id, const char* label) {
  std::vector<WORD> t;
  auto dword = [&t](DWORD value) {
    t.push_back(LOWORD(value));
    t.push_back(HIWORD(value));
  };
  auto text = [&t](const char* s) {
    for (; *s != '\0'; ++s) t.push_back(static_cast<WORD>(*s));
    t.push_back(0);
  };
  dword(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
  dword(0);
  t.push_back(1);  // one control
  t.push_back(10);
  t.push_back(10);
  t.push_back(120);
  t.push_back(50);
  t.push_back(0);  // no menu
  t.push_back(0);  // the standard class
  text("Twin");
  if (t.size() % 2 != 0) t.push_back(0);  // controls start on a DWORD boundary
  dword(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
  dword(0);
  t.push_back(10);
  t.push_back(20);
  t.push_back(60);
  t.push_back(14);
  t.push_back(id);
  t.push_back(0xFFFF);
  t.push_back(0x0080);  // BUTTON
  text(label);
  t.push_back(0);  // no creation data
  return t;
}

INT_PTR CALLBACK SlowToClose(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == 1) {
    PostMessage(dialog, kCloseStep, 0, 1);
  } else if (message == kCloseStep) {
    // Each step lets the sent messages waiting in the queue through.
    Sleep(10);
    if (lParam < kCloseSteps) {
      PostMessage(dialog, kCloseStep, 0, lParam + 1);
    } else {
      EndDialog(dialog, 1);
    }
  }
  return FALSE;
}

INT_PTR CALLBACK Done(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && LOWORD(wParam) == 2) EndDialog(dialog, 7);
  return FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  std::vector<WORD> first = Template(1, "Next");
  std::vector<WORD> second = Template(2, "Done");
  DialogBoxIndirect(instance, reinterpret_cast<DLGTEMPLATE*>(first.data()), nullptr, SlowToClose);
  return static_cast<int>(
      DialogBoxIndirect(instance, reinterpret_cast<DLGTEMPLATE*>(second.data()), nullptr, Done));
}
