// holdfile PATH SECONDS: keeps PATH open without sharing for SECONDS (or until ended), so that
// no other program can open it. Prints "held" once the file is open.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) {
    fputs("usage: holdfile PATH SECONDS\n", stderr);
    return 2;
  }
  HANDLE file = CreateFile(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    fprintf(stderr, "holdfile: cannot open %s (error %lu)\n", argv[1], GetLastError());
    return 1;
  }
  puts("held");
  fflush(stdout);
  Sleep(static_cast<DWORD>(atoi(argv[2])) * 1000);
  CloseHandle(file);
  return 0;
}
