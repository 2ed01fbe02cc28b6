// The link to the desktop's speech server (speech-dispatcher, as screen readers use it): one
// long-lived connection that says strings and stops what it is saying. It knows nothing of
// the game.
#pragma once

#include <memory>
#include <string>

namespace sdl {

class SpeechLink {
 public:
  // The connection, or nullptr with the reason in error (no server, none running).
  static std::unique_ptr<SpeechLink> Open(std::string& error);
  ~SpeechLink();
  SpeechLink(const SpeechLink&) = delete;
  SpeechLink& operator=(const SpeechLink&) = delete;

  // Said after what is being said. A server that has gone makes the link fall silent, with
  // one line on standard error.
  void Say(const std::string& text);
  // Stops what is being said and drops what waits.
  void Cancel();

 private:
  struct Connection;  // the server's, as its client library holds it
  explicit SpeechLink(std::unique_ptr<Connection> connection);
  void Lost();

  std::unique_ptr<Connection> connection_;
};

}  // namespace sdl
