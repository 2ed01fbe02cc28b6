// uidrive SCRIPT PROGRAM [ARGUMENTS...]
// Starts PROGRAM and works its dialogs and message boxes from SCRIPT, the way a person would,
// printing what it sees. See ParseScriptLine for the line format; the commands are
//   expect CAPTION | set ID TEXT | type ID TEXT | press ID | press "TEXT" | close | key esc |
//   key enter | window-at X Y | wait-exit | wait-file PATH | wait-text ID TEXT |
//   activate | keyboard KEYS
// type sends TEXT to the control one character at a time, as the keyboard would, so that the
// control's own limits apply (set replaces the whole text at once). window-at prints
// 'at X Y "CAPTION"', the caption of the top-level window a person sees at that point of the
// screen.
// wait-file waits (up to 60 s) until PATH exists: a test that must change something while the
// program waits (put a file on the disk, take a screenshot) creates PATH when it is done.
// wait-text waits (as long as an expect) until the control of the current window holds TEXT
// (UTF-8, compared with the control's wide text): keys sent from outside, on the X display,
// reach the program in their own time. activate makes the current window the foreground
// window, the one the keys of the X display go to, and waits until it is. keyboard sends KEYS
// through the system's input to the foreground window, as a keyboard and an input method do:
// {tab}, {end} and {enter} are those keys, any other character (UTF-8) comes as that character,
// the way an input method gives one that no key of the layout has.
// At the end it prints "exit N" with the program's exit code and exits 0; a window that does
// not come in time gives "timeout: CAPTION", the program is ended and the driver exits 2.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tools/uidrive/script_line.h"

namespace {

constexpr DWORD kExpectMs = 20000;
constexpr DWORD kExitMs = 60000;
constexpr DWORD kPollMs = 50;
// How long activate gives the system before it asks again.
constexpr DWORD kActivateRetryMs = 500;
constexpr DWORD kSettleMs = 150;
constexpr DWORD kMessageTimeoutMs = 5000;
constexpr DWORD kReactionMs = 1000;
constexpr DWORD kReactionPollMs = 10;

PROCESS_INFORMATION program;
HWND current;

void Print(const std::string& line) {
  fputs(line.c_str(), stdout);
  fputc('\n', stdout);
  fflush(stdout);
}

std::string ClassOf(HWND window) {
  char name[256];
  int length = GetClassName(window, name, sizeof name);
  return std::string(name, length > 0 ? static_cast<size_t>(length) : 0);
}

// The text of a window of the program, asked of the window itself.
std::string TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeout(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                          &length)) {
    return "";
  }
  std::vector<char> text(length + 2);
  DWORD_PTR copied = 0;
  if (!SendMessageTimeout(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                          SMTO_ABORTIFHUNG, kMessageTimeoutMs, &copied)) {
    return "";
  }
  return std::string(text.data(), copied < text.size() ? copied : text.size() - 1);
}

bool IsProgramsWindow(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process == program.dwProcessId;
}

std::vector<HWND> ProgramsVisibleWindows() {
  std::vector<HWND> windows;
  EnumWindows(
      [](HWND window, LPARAM list) -> BOOL {
        if (IsProgramsWindow(window) && IsWindowVisible(window)) {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

HWND FindDialog(const std::string& caption) {
  for (HWND window : ProgramsVisibleWindows()) {
    if (IsWindowEnabled(window) && ClassOf(window) == "#32770" && TextOf(window) == caption) {
      return window;
    }
  }
  return nullptr;
}

bool ProgramRunning() { return WaitForSingleObject(program.hProcess, 0) == WAIT_TIMEOUT; }

int ControlId(HWND control) {
  int id = GetDlgCtrlID(control);
  // Templates store ids in 16 bits: 0xFFFF is the -1 of a control never addressed.
  return id == 0xFFFF ? -1 : id;
}

std::vector<std::string> DescribeChildren(HWND dialog) {
  std::vector<std::string> lines;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    lines.push_back("  " + std::to_string(ControlId(child)) + " " + ClassOf(child) + " " +
                    QuoteText(TextOf(child)));
  }
  return lines;
}

[[noreturn]] void Fail(const std::string& what) {
  Print("timeout: " + what);
  for (HWND window : ProgramsVisibleWindows()) Print("  " + QuoteText(TextOf(window)));
  if (ProgramRunning()) TerminateProcess(program.hProcess, 99);
  exit(2);
}

[[noreturn]] void ScriptError(const std::string& what) {
  Print("error: " + what);
  if (ProgramRunning()) TerminateProcess(program.hProcess, 99);
  exit(3);
}

void Expect(const std::string& caption) {
  DWORD start = GetTickCount();
  HWND found = nullptr;
  while ((found = FindDialog(caption)) == nullptr) {
    if (!ProgramRunning() || GetTickCount() - start > kExpectMs) Fail(caption);
    Sleep(kPollMs);
  }
  // Texts a dialog sets right after it opens are given a moment to settle.
  std::vector<std::string> lines = DescribeChildren(found);
  for (int tries = 0; tries < 20; ++tries) {
    Sleep(kSettleMs);
    std::vector<std::string> again = DescribeChildren(found);
    if (again == lines) break;
    lines = again;
  }
  current = found;
  Print("window " + QuoteText(caption));
  for (const std::string& line : lines) Print(line);
}

HWND CurrentWindow(const std::string& command) {
  if (current == nullptr || !IsWindow(current)) ScriptError(command + ": no current window");
  return current;
}

HWND FindButton(const std::string& argument) {
  HWND dialog = CurrentWindow("press");
  if (IsQuoted(argument)) {
    std::string wanted = Unquote(argument);
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      if (ClassOf(child) == "Button" && WithoutAmpersands(TextOf(child)) == wanted) return child;
    }
    ScriptError("no button " + argument);
  }
  HWND button = GetDlgItem(dialog, atoi(argument.c_str()));
  if (button == nullptr) ScriptError("no control " + argument);
  return button;
}

// The key goes where a person's key would: to the window with the focus, when it is the
// current window or one of its controls.
void PostKey(WPARAM key) {
  HWND dialog = CurrentWindow("key");
  HWND target = dialog;
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  DWORD thread = GetWindowThreadProcessId(dialog, nullptr);
  if (GetGUIThreadInfo(thread, &info) && info.hwndFocus != nullptr &&
      (info.hwndFocus == dialog || IsChild(dialog, info.hwndFocus))) {
    target = info.hwndFocus;
  }
  UINT scan = MapVirtualKey(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
  PostMessage(target, WM_KEYDOWN, key, 1 | (scan << 16));
  PostMessage(target, WM_KEYUP, key, 1 | (scan << 16) | (1u << 30) | (1u << 31));
}

// A person acting on a window watches it answer before looking for the next one: the window
// closes, hides or is disabled under a message box. Without this wait the next expect could
// find the window just acted on, still open, when it has the caption that comes next.
void AwaitReaction(HWND window) {
  for (DWORD waited = 0; waited < kReactionMs; waited += kReactionPollMs) {
    if (!IsWindow(window) || !IsWindowVisible(window) || !IsWindowEnabled(window)) return;
    Sleep(kReactionPollMs);
  }
}

int WaitExit() {
  if (WaitForSingleObject(program.hProcess, kExitMs) != WAIT_OBJECT_0) Fail("exit");
  DWORD code = 0;
  GetExitCodeProcess(program.hProcess, &code);
  return static_cast<int>(code);
}

std::string QuoteArgument(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"')
      out.append(backslashes * 2 + 1, '\\');
    else
      out.append(backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  return out + "\"";
}

// "set ID TEXT" and "type ID TEXT": the control of the current window and the text.
struct ControlText {
  HWND control;
  std::string text;
};

ControlText ParseControlText(const std::string& command, const std::string& argument) {
  size_t blank = argument.find(' ');
  std::string id = argument.substr(0, blank);
  std::string text = blank == std::string::npos ? "" : argument.substr(blank + 1);
  HWND control = GetDlgItem(CurrentWindow(command), atoi(id.c_str()));
  if (control == nullptr) ScriptError("no control " + id);
  return {control, text};
}

void SetText(const std::string& argument) {
  ControlText target = ParseControlText("set", argument);
  DWORD_PTR ignored;
  SendMessageTimeout(target.control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(target.text.c_str()),
                     SMTO_ABORTIFHUNG, kMessageTimeoutMs, &ignored);
}

// The control's text as UTF-8, asked of it as wide text.
std::string WideTextOf(HWND control) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                           &length)) {
    return "";
  }
  std::vector<wchar_t> text(length + 2);
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, kMessageTimeoutMs, &copied)) {
    return "";
  }
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(copied), nullptr, 0,
                              nullptr, nullptr);
  std::string utf8(n > 0 ? n : 0, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(copied), utf8.data(), n, nullptr,
                      nullptr);
  return utf8;
}

void WaitText(const std::string& argument) {
  ControlText target = ParseControlText("wait-text", argument);
  DWORD start = GetTickCount();
  while (WideTextOf(target.control) != target.text) {
    if (!ProgramRunning() || GetTickCount() - start > kExpectMs) {
      Fail("wait-text " + argument + ", it holds " + QuoteText(WideTextOf(target.control)));
    }
    Sleep(kPollMs);
  }
}

// Makes the current window the foreground one, the one the X display's keys go to, as a
// user's click on it does, and waits until it is: the system may take a while, or another
// window may take it back first.
void Activate(const std::string&) {
  HWND window = CurrentWindow("activate");
  DWORD start = GetTickCount();
  DWORD asked = start - kActivateRetryMs;
  while (GetForegroundWindow() != window) {
    if (!ProgramRunning() || GetTickCount() - start > kExpectMs) Fail("activate");
    if (GetTickCount() - asked >= kActivateRetryMs) {
      SetForegroundWindow(window);
      asked = GetTickCount();
    }
    Sleep(kPollMs);
  }
}

void TypeText(const std::string& argument) {
  ControlText target = ParseControlText("type", argument);
  // Typed after what the control holds, as after a click at its end.
  DWORD_PTR length = 0;
  SendMessageTimeout(target.control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                     &length);
  DWORD_PTR ignored;
  SendMessageTimeout(target.control, EM_SETSEL, length, static_cast<LPARAM>(length),
                     SMTO_ABORTIFHUNG, kMessageTimeoutMs, &ignored);
  for (char c : target.text) {
    SendMessageTimeout(target.control, WM_CHAR, static_cast<unsigned char>(c), 1, SMTO_ABORTIFHUNG,
                       kMessageTimeoutMs, &ignored);
  }
}

INPUT KeyInput(WORD key, WORD unicode, DWORD flags) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = unicode;
  input.ki.dwFlags = flags;
  return input;
}

void Keyboard(const std::string& argument) {
  struct NamedKey {
    const char* name;
    WORD key;
  };
  const NamedKey kNamedKeys[] = {{"{tab}", VK_TAB}, {"{end}", VK_END}, {"{enter}", VK_RETURN}};
  std::vector<INPUT> inputs;
  size_t at = 0;
  while (at < argument.size()) {
    bool named = false;
    for (const NamedKey& key : kNamedKeys) {
      if (argument.compare(at, strlen(key.name), key.name) == 0) {
        inputs.push_back(KeyInput(key.key, 0, 0));
        inputs.push_back(KeyInput(key.key, 0, KEYEVENTF_KEYUP));
        at += strlen(key.name);
        named = true;
        break;
      }
    }
    if (named) continue;
    // One UTF-8 character: its lead byte gives its length.
    unsigned char lead = static_cast<unsigned char>(argument[at]);
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (at + length > argument.size()) ScriptError("keyboard: broken UTF-8 in " + argument);
    wchar_t wide[2];
    int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, argument.data() + at,
                                    static_cast<int>(length), wide, 2);
    if (units <= 0) ScriptError("keyboard: broken UTF-8 in " + argument);
    for (int i = 0; i < units; ++i) {
      inputs.push_back(KeyInput(0, wide[i], KEYEVENTF_UNICODE));
      inputs.push_back(KeyInput(0, wide[i], KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
    }
    at += length;
  }
  // One call, so that nothing the user does comes between the keys.
  if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size()) {
    Fail("keyboard " + argument);
  }
}

void PrintWindowAt(const std::string& argument) {
  POINT point = {0, 0};
  if (sscanf(argument.c_str(), "%ld %ld", &point.x, &point.y) != 2) {
    ScriptError("window-at needs X and Y");
  }
  HWND window = WindowFromPoint(point);
  HWND top = window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr;
  Print("at " + std::to_string(point.x) + " " + std::to_string(point.y) + " " +
        QuoteText(top != nullptr ? TextOf(top) : ""));
}

void Press(const std::string& argument) {
  PostMessage(FindButton(argument), BM_CLICK, 0, 0);
  AwaitReaction(current);
}

void Close(const std::string&) {
  PostMessage(CurrentWindow("close"), WM_SYSCOMMAND, SC_CLOSE, 0);
  AwaitReaction(current);
}

void Key(const std::string& argument) {
  if (argument == "esc") {
    PostKey(VK_ESCAPE);
  } else if (argument == "enter") {
    PostKey(VK_RETURN);
  } else {
    ScriptError("unknown key " + argument);
  }
  AwaitReaction(current);
}

void WaitFile(const std::string& argument) {
  DWORD start = GetTickCount();
  while (GetFileAttributes(argument.c_str()) == INVALID_FILE_ATTRIBUTES) {
    if (GetTickCount() - start > kExitMs) Fail(argument);
    Sleep(kPollMs);
  }
}

bool exited = false;
int exitCode = 0;

void WaitExitCommand(const std::string&) {
  exitCode = WaitExit();
  exited = true;
}

struct Command {
  const char* name;
  void (*run)(const std::string& argument);
};

const Command kCommands[] = {
    {"expect", Expect},
    {"set", SetText},
    {"type", TypeText},
    {"window-at", PrintWindowAt},
    {"press", Press},
    {"close", Close},
    {"key", Key},
    {"wait-file", WaitFile},
    {"wait-text", WaitText},
    {"activate", Activate},
    {"keyboard", Keyboard},
    {"wait-exit", WaitExitCommand},
};

void Run(const ScriptLine& step) {
  for (const Command& command : kCommands) {
    if (step.command == command.name) {
      command.run(step.argument);
      return;
    }
  }
  ScriptError("unknown command " + step.command);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    fputs("usage: uidrive SCRIPT PROGRAM [ARGUMENTS...]\n", stderr);
    return 3;
  }
  std::ifstream script(argv[1]);
  if (!script) {
    fprintf(stderr, "uidrive: cannot read %s\n", argv[1]);
    return 3;
  }
  std::string commandLine;
  for (int i = 2; i < argc; ++i) {
    if (i > 2) commandLine += ' ';
    commandLine += QuoteArgument(argv[i]);
  }
  STARTUPINFO startup = {};
  startup.cb = sizeof startup;
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &program)) {
    // On standard output too: the transcript is what a test reads.
    DWORD error = GetLastError();
    Print(std::string("error: cannot start ") + argv[2] + " (error " + std::to_string(error) + ")");
    fprintf(stderr, "uidrive: cannot start %s (error %lu)\n", argv[2], error);
    return 3;
  }

  std::string text;
  while (!exited && std::getline(script, text)) {
    ScriptLine step = ParseScriptLine(text);
    if (!step.command.empty()) Run(step);
  }
  if (!exited) exitCode = WaitExit();
  Print("exit " + std::to_string(exitCode));
  return 0;
}
