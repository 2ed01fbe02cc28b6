/* Key to first changed pixel, from the X server's side: sends a key through XTest and
 * reads a rectangle of the screen back until it differs from before, N times.
 *
 * Usage: key_to_pixel KEYSYM X Y W H N PAUSE_MS
 * Prints one line per trial: the microseconds from the key's press to the first read
 * that showed a change. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static long long now_us(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000LL + t.tv_nsec / 1000;
}

static XImage* grab(Display* d, int x, int y, int w, int h) {
  return XGetImage(d, DefaultRootWindow(d), x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
}

static int same(XImage* a, XImage* b) {
  return memcmp(a->data, b->data, (size_t)a->bytes_per_line * (size_t)a->height) == 0;
}

int main(int argc, char** argv) {
  if (argc != 8) {
    fprintf(stderr, "usage: key_to_pixel KEYSYM X Y W H N PAUSE_MS\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (d == NULL) return 1;
  KeyCode key = XKeysymToKeycode(d, XStringToKeysym(argv[1]));
  int x = atoi(argv[2]), y = atoi(argv[3]), w = atoi(argv[4]), h = atoi(argv[5]);
  int n = atoi(argv[6]);
  struct timespec pause = {atoi(argv[7]) / 1000, (atoi(argv[7]) % 1000) * 1000000L};
  for (int i = 0; i < n; ++i) {
    XImage* before = grab(d, x, y, w, h);
    XTestFakeKeyEvent(d, key, True, 0);
    XTestFakeKeyEvent(d, key, False, 0);
    XFlush(d);
    long long sent = now_us(), changed = -1;
    while (now_us() - sent < 2000000) {
      XImage* after = grab(d, x, y, w, h);
      int differs = !same(before, after);
      XDestroyImage(after);
      if (differs) {
        changed = now_us();
        break;
      }
    }
    XDestroyImage(before);
    printf("%lld\n", changed < 0 ? -1 : changed - sent);
    fflush(stdout);
    nanosleep(&pause, NULL);
  }
  XCloseDisplay(d);
  return 0;
}
