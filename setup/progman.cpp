/*
 * Creates the program group by sending Program Manager text commands over DDE. CreateProgramGroup
 * has them built from the group name and the icon list, and SendDdeExecute sends them in order
 * within one conversation. Both return 0 for success; a group name that is refused before anything
 * is sent has its own code, because the user has then been told why.
 */
#include "setup/progman.h"

#include <cstring>

#include "setup/bounded_text.h"
#include "setup/in_front.h"
#include "setup/progman_commands.h"
#include "setup/setup_state.h"

namespace {

constexpr DWORD kTimeoutMs = 5000;
const char kCriticalError[] = "A critical DDE error has occured, Restart Windows and try again.";

void TellLeftOut(const IconEntry* icon) {
  char text[400];
  FormatText(text, sizeof text,
             "The Program Manager item \"%s\" (%s) was left out: a double quote cannot be "
             "sent to Program Manager.",
             icon->title, icon->programPath);
  MessageBoxInFront(text, "Setup", MB_ICONINFORMATION | MB_OK);
}

}  // namespace

// XTYP_DISCONNECT comes when the other side ends the conversation, not for the DdeDisconnect
// below. The messages here change no result: SendDdeExecute takes its own from the calls it makes.
HDDEDATA CALLBACK DdeCallback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  switch (type) {
    case XTYP_ERROR:
      MessageBox(nullptr, kCriticalError, "Setup", MB_ICONINFORMATION);
      break;
    case XTYP_DISCONNECT:
      MessageBox(nullptr, "DDE Disconnected, Restart Windows and try again.", "Setup",
                 MB_ICONINFORMATION);
      MessageBox(nullptr, kCriticalError, "Setup", MB_ICONINFORMATION);
      break;
    default:
      break;
  }
  return nullptr;
}

int SendDdeExecute(const char* service, const char* topic,
                   const std::vector<std::string>& commands) {
  DWORD instance = 0;
  // Nothing has been made yet at this point, so there is nothing to free.
  if (DdeInitialize(&instance, DdeCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) return 2;
  int result = 0;
  HSZ serviceName = DdeCreateStringHandle(instance, service, CP_WINANSI);
  HSZ topicName = DdeCreateStringHandle(instance, topic, CP_WINANSI);
  if (serviceName == nullptr || topicName == nullptr) {
    result = 1;
  } else {
    HCONV conversation = DdeConnect(instance, serviceName, topicName, nullptr);
    if (conversation == nullptr) {
      result = 3;
    } else {
      // An execute that was refused, or not answered in time, gives no data handle.
      for (const std::string& command : commands) {
        // The call waits for the answer, at most kTimeoutMs for one command: three slow ones can
        // hold Setup up for nearly 15 seconds. The size is one more than the text's, so that the
        // terminator goes along.
        HDDEDATA done =
            DdeClientTransaction(reinterpret_cast<BYTE*>(const_cast<char*>(command.c_str())),
                                 static_cast<DWORD>(command.size() + 1), conversation, nullptr,
                                 CF_TEXT, XTYP_EXECUTE, kTimeoutMs, nullptr);
        if (done == nullptr) {
          // The first failure ends the sending, and what earlier commands did stays: if the second
          // of three is refused, the first remains carried out and the third is not sent.
          result = kCommandRefused;
          break;
        }
      }
      DdeDisconnect(conversation);
    }
  }
  // One handle may exist without the other. Both are freed while the instance they belong to is
  // still valid.
  if (serviceName != nullptr) DdeFreeStringHandle(instance, serviceName);
  if (topicName != nullptr) DdeFreeStringHandle(instance, topicName);
  DdeUninitialize(instance);
  return result;
}

int CreateProgramGroup() {
  ProgmanCommands commands = BuildProgmanCommands(setupSettings.groupName, iconList);
  if (!commands.groupSent) {
    char text[300];
    FormatText(text, sizeof text,
               "The group name %s contains a double quote (\"). Program Manager does not allow a "
               "double quote in a group name, so Setup cannot create the group.",
               setupSettings.groupName);
    MessageBox(nullptr, text, "Setup", MB_ICONINFORMATION | MB_OK);
    return kGroupNameRefused;
  }
  // The group's window may open even when a later command is refused.
  KeepSetupInFront();
  int result = SendDdeExecute("PROGMAN", "PROGMAN", commands.commands);
  // Items left out are named only once the rest has arrived; after a failure the caller reports
  // the whole group instead.
  if (result == 0) {
    for (const IconEntry* icon : commands.leftOut) TellLeftOut(icon);
  }
  return result;
}

void ShowGroupError() {
  // Without an owner, in front of the group's window that Program Manager may have opened.
  MessageBoxInFront(
      "Program Manager group could not be created. Make sure that the Windows Program Manager "
      "is open and no other applications are active.",
      "Group Creation Error", MB_ICONINFORMATION | MB_OK);
}
