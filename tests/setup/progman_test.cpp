/*
 * Covers the way from a linked list of icons to a DDE server such as Program Manager.
 * BuildProgmanCommands turns the group name and the icons into separate command strings, quoting
 * some values and leaving others out, and is checked as plain text. SendDdeExecute sends each
 * string as a transaction of its own and stops at a refusal. It is checked against
 * RecordingServer, which answers from a second thread of this process and keeps the raw bytes.
 */
#include "setup/progman.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "setup/progman_commands.h"

namespace {

// The next icon is linked by address, so lists are built from the last icon to the first, and each
// icon has to outlive the use of the list.
IconEntry Icon(const char* path, const char* title, IconEntry* next = nullptr) {
  IconEntry icon = {};
  strcpy(icon.programPath, path);
  strcpy(icon.title, title);
  icon.next = next;
  return icon;
}

// The commands one after the other, as a single text would carry them.
std::string Joined(const ProgmanCommands& commands) {
  std::string text;
  for (const std::string& command : commands.commands) text += command;
  return text;
}

TEST(BuildProgmanCommands, PlainValuesGoAsTheyStand) {
  IconEntry help = Icon("C:\\CARDOVAN\\HELP.EXE", "Help me");
  IconEntry game = Icon("C:\\CARDOVAN\\CARDOVAN.EXE", "Cardovan", &help);
  ProgmanCommands commands = BuildProgmanCommands("Cardovan Games", &game);
  EXPECT_TRUE(commands.groupSent);
  EXPECT_TRUE(commands.leftOut.empty());
  EXPECT_EQ(commands.commands,
            (std::vector<std::string>{"[CreateGroup(Cardovan Games)]",
                                      "[AddItem(C:\\CARDOVAN\\CARDOVAN.EXE,Cardovan)]",
                                      "[AddItem(C:\\CARDOVAN\\HELP.EXE,Help me)]"}));
}

TEST(BuildProgmanCommands, AnEmptyIconListGivesTheGroupAlone) {
  EXPECT_EQ(Joined(BuildProgmanCommands("Setup", nullptr)), "[CreateGroup(Setup)]");
}

// Commas, parentheses and square brackets are part of the command syntax, so a value that contains
// one goes in double quotes. Spaces and ampersands need none, and an empty value stays empty.
TEST(BuildProgmanCommands, ValuesWithCommandCharactersAreQuoted) {
  struct Case {
    const char* value;
    const char* sent;
  } cases[] = {
      {"Notes, (the long way)", "\"Notes, (the long way)\""},
      {"A(B", "\"A(B\""},
      {"A]B", "\"A]B\""},
      {"[A", "\"[A\""},
      {"Plain & simple", "Plain & simple"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string text;
    EXPECT_TRUE(AppendProgmanValue(text, c.value));
    EXPECT_EQ(text, c.sent);
  }
  IconEntry notes = Icon("C:\\A, B\\NOTES.EXE", "Notes, (the long way)");
  EXPECT_EQ(Joined(BuildProgmanCommands("A, B", &notes)),
            "[CreateGroup(\"A, B\")][AddItem(\"C:\\A, B\\NOTES.EXE\",\"Notes, (the long way)\")]");
}

// Double quotes delimit a value, so one inside it cannot be sent. The icon is left out whole and
// reported by its address, while its neighbours still go. In the group name, a double quote clears
// groupSent.
TEST(BuildProgmanCommands, AValueWithADoubleQuoteIsLeftOut) {
  IconEntry last = Icon("C:\\G\\LAST.EXE", "Last");
  IconEntry quoted = Icon("C:\\G\\Q.EXE", "Say \"hi\"", &last);
  IconEntry first = Icon("C:\\G\\FIRST.EXE", "First", &quoted);
  ProgmanCommands commands = BuildProgmanCommands("G", &first);
  EXPECT_EQ(Joined(commands),
            "[CreateGroup(G)][AddItem(C:\\G\\FIRST.EXE,First)][AddItem(C:\\G\\LAST.EXE,Last)]");
  ASSERT_EQ(commands.leftOut.size(), 1u);
  EXPECT_EQ(commands.leftOut[0], &quoted);

  ProgmanCommands badGroup = BuildProgmanCommands("The \"best\"", &first);
  EXPECT_FALSE(badGroup.groupSent);
}

TEST(BuildProgmanCommands, LongListsAreNotCut) {
  std::vector<IconEntry> icons(40);
  std::string expected = "[CreateGroup(" + std::string(39, 'G') + ")]";
  for (size_t i = 0; i < icons.size(); ++i) {
    std::string path = "C:\\" + std::string(110, 'D') + "\\PROG" + std::to_string(i) + ".EXE";
    // Adding 1000 gives every number four digits, so each title is exactly 40 characters long.
    std::string title = std::string(36, 'T') + std::to_string(1000 + i);
    icons[i] = Icon(path.c_str(), title.c_str(), i + 1 < icons.size() ? &icons[i + 1] : nullptr);
    expected += "[AddItem(" + path + "," + title + ")]";
  }
  ProgmanCommands commands = BuildProgmanCommands(std::string(39, 'G').c_str(), icons.data());
  // Ten commands of 175 characters, thirty of 176 and the group's 54 add up to 7084.
  EXPECT_GT(Joined(commands).size(), 4098u);
  EXPECT_EQ(Joined(commands), expected);
}

// A DDE server of the test's own, in a thread with its own message loop, that records every
// execute it receives.
class RecordingServer {
 public:
  // Starts the thread in the body, once every member has its initial value and the event exists.
  // The wait, of ten seconds at most, lets Run set threadId_ and started before a test reads them.
  explicit RecordingServer(const char* service) : service_(service) {
    ready_ = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([this] { Run(); });
    WaitForSingleObject(ready_, 10000);
  }
  // WM_QUIT ends the message loop, and Run then frees its DDE handles on its own thread. The join
  // has to come before the event is closed and the members go, as Run uses both.
  ~RecordingServer() {
    PostThreadMessage(threadId_, WM_QUIT, 0, 0);
    thread_.join();
    CloseHandle(ready_);
  }
  // Filled on the server's thread, one element for each execute; the tests read it only after
  // SendDdeExecute has returned.
  std::vector<std::string> received;
  bool started = false;

 private:
  static HDDEDATA CALLBACK Callback(UINT type, UINT format, HCONV, HSZ topic, HSZ, HDDEDATA data,
                                    ULONG_PTR, ULONG_PTR) {
    // The callback is static and is given no pointer to its server, so it finds it through
    // current_. Only one server can therefore be alive at a time.
    RecordingServer* self = current_;
    switch (type) {
      case XTYP_CONNECT:
        // A nonzero result accepts the conversation; DdeCmpStringHandles gives 0 for equal topics.
        return reinterpret_cast<HDDEDATA>(
            static_cast<INT_PTR>(DdeCmpStringHandles(topic, self->topicName_) == 0));
      case XTYP_EXECUTE: {
        // With a null buffer, DdeGetData only reports the size; the second call copies the bytes.
        DWORD size = DdeGetData(data, nullptr, 0, 0);
        std::string bytes(size, '\0');
        DdeGetData(data, reinterpret_cast<BYTE*>(bytes.data()), size, 0);
        // The data is the text and its terminator.
        self->received.push_back(bytes);
        (void)format;
        // As Program Manager does with an item whose program is not there.
        if (bytes.find("REFUSED") != std::string::npos) {
          return reinterpret_cast<HDDEDATA>(static_cast<INT_PTR>(DDE_FNOTPROCESSED));
        }
        return reinterpret_cast<HDDEDATA>(static_cast<INT_PTR>(DDE_FACK));
      }
      default:
        return nullptr;
    }
  }

  void Run() {
    threadId_ = GetCurrentThreadId();
    current_ = this;
    MSG message;
    // Has to happen before ready_ is set: without a queue, the destructor's PostThreadMessage
    // would fail and its join would never return.
    PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);  // gives the thread its queue
    DWORD instance = 0;
    if (DdeInitialize(&instance, Callback, APPCLASS_STANDARD, 0) == DMLERR_NO_ERROR) {
      serviceName_ = DdeCreateStringHandle(instance, service_, CP_WINANSI);
      topicName_ = DdeCreateStringHandle(instance, service_, CP_WINANSI);
      started = DdeNameService(instance, serviceName_, nullptr, DNS_REGISTER) != nullptr;
    }
    // Signalled even when DDE could not start, so that the constructor does not wait out its
    // limit; started tells the two cases apart.
    SetEvent(ready_);
    // DDEML delivers transactions as messages to the thread that initialised it, so the callback
    // runs only while this loop is going.
    while (GetMessage(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
    // The instance stays 0 if DdeInitialize failed. The clean-up belongs on this thread, the one
    // that initialised DDEML.
    if (instance != 0) {
      DdeNameService(instance, serviceName_, nullptr, DNS_UNREGISTER);
      DdeFreeStringHandle(instance, serviceName_);
      DdeFreeStringHandle(instance, topicName_);
      DdeUninitialize(instance);
    }
  }

  static inline RecordingServer* current_ = nullptr;
  const char* service_;
  HANDLE ready_;
  std::thread thread_;
  DWORD threadId_ = 0;
  HSZ serviceName_ = nullptr;
  HSZ topicName_ = nullptr;
};

TEST(SendDdeExecute, TheServerReceivesEachCommandWholeInATransactionOfItsOwn) {
  RecordingServer server("SETUPTEST");
  ASSERT_TRUE(server.started);
  IconEntry notes = Icon("C:\\A, B\\NOTES.EXE", "Notes, (the long way)");
  std::vector<IconEntry> icons(30);
  for (size_t i = 0; i < icons.size(); ++i) {
    std::string path = "C:\\" + std::string(100, 'D') + "\\P" + std::to_string(i) + ".EXE";
    icons[i] = Icon(path.c_str(), std::string(40, 'T').c_str(),
                    i + 1 < icons.size() ? &icons[i + 1] : &notes);
  }
  ProgmanCommands commands = BuildProgmanCommands("A, B", icons.data());
  ASSERT_GT(Joined(commands).size(), 4098u);
  EXPECT_EQ(SendDdeExecute("SETUPTEST", "SETUPTEST", commands.commands), 0);
  ASSERT_EQ(server.received.size(), commands.commands.size());
  for (size_t i = 0; i < commands.commands.size(); ++i) {
    // The server keeps the terminator it received, so the expected text needs one as well.
    EXPECT_EQ(server.received[i], commands.commands[i] + '\0');
  }
}

TEST(SendDdeExecute, ARefusedCommandIsTheGroupsFailureAndEndsTheConversation) {
  RecordingServer server("SETUPTEST2");
  ASSERT_TRUE(server.started);
  std::vector<std::string> commands = {"[CreateGroup(G)]", "[AddItem(C:\\G\\REFUSED.EXE,R)]",
                                       "[AddItem(C:\\G\\LATER.EXE,L)]"};
  EXPECT_EQ(SendDdeExecute("SETUPTEST2", "SETUPTEST2", commands), kCommandRefused);
  // The refused command is recorded before it is answered, so the two are the group and that item;
  // the third was never sent.
  EXPECT_EQ(server.received.size(), 2u);
}

TEST(SendDdeExecute, NoServerMeansNoConversation) {
  EXPECT_EQ(SendDdeExecute("NOSUCHSERVICE", "NOSUCHSERVICE", {"[CreateGroup(X)]"}), 3);
}

}  // namespace
