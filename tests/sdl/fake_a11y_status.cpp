// The desktop's accessibility bus as far as the game asks it: owns org.a11y.Bus on the session
// bus and answers its org.a11y.Status property ScreenReaderEnabled with the value it is given.
// Prints "ready" once the name is owned, and runs until killed.
//   fake-a11y-status true|false
#include <gio/gio.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kInterface =
    "<node><interface name='org.a11y.Status'>"
    "<property name='ScreenReaderEnabled' type='b' access='readwrite'/>"
    "<property name='IsEnabled' type='b' access='readwrite'/>"
    "</interface></node>";

bool screenReaderEnabled = false;

GVariant* GetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                      GError**, gpointer) {
  return g_variant_new_boolean(screenReaderEnabled);
}

const GDBusInterfaceVTable kVTable = {nullptr, GetProperty, nullptr, {nullptr}};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || (std::strcmp(argv[1], "true") != 0 && std::strcmp(argv[1], "false") != 0)) {
    std::fputs("usage: fake-a11y-status true|false\n", stderr);
    return 2;
  }
  screenReaderEnabled = std::strcmp(argv[1], "true") == 0;
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) {
    std::fprintf(stderr, "fake-a11y-status: %s\n", error->message);
    return 1;
  }
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
  g_dbus_connection_register_object(bus, "/org/a11y/bus", node->interfaces[0], &kVTable, nullptr,
                                    nullptr, nullptr);
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
      g_variant_new("(su)", "org.a11y.Bus", 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1,
      nullptr, &error);
  if (!reply) {
    std::fprintf(stderr, "fake-a11y-status: %s\n", error->message);
    return 1;
  }
  g_variant_unref(reply);
  std::puts("ready");
  std::fflush(stdout);
  GMainLoop* loop = g_main_loop_new(nullptr, false);
  g_main_loop_run(loop);
  return 0;
}
