#include "game/platform/sdl/speech_link.h"

#include <libspeechd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace sdl {

struct SpeechLink::Connection {
  SPDConnection* server;
};

SpeechLink::SpeechLink(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

std::unique_ptr<SpeechLink> SpeechLink::Open(std::string& error) {
  // A server that goes away mid-game must not end the game with SIGPIPE on the next write.
  std::signal(SIGPIPE, SIG_IGN);
  char* reason = nullptr;
  SPDConnection* connection =
      spd_open2("cardovan", "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &reason);
  if (!connection) {
    error = reason ? reason : "no speech server answers";
    std::free(reason);
    // The reason may run over several lines; the player gets one.
    std::replace(error.begin(), error.end(), '\n', ' ');
    while (!error.empty() && (error.back() == ' ' || error.back() == '.')) error.pop_back();
    return nullptr;
  }
  std::free(reason);
  return std::unique_ptr<SpeechLink>(
      new SpeechLink(std::make_unique<Connection>(Connection{connection})));
}

SpeechLink::~SpeechLink() {
  if (connection_) spd_close(connection_->server);
}

void SpeechLink::Say(const std::string& text) {
  if (!connection_ || text.empty()) return;
  // Messages queue after each other; text priority would let quick ones drop each other.
  if (spd_say(connection_->server, SPD_MESSAGE, text.c_str()) < 0) Lost();
}

void SpeechLink::Cancel() {
  if (connection_ && spd_cancel(connection_->server) < 0) Lost();
}

void SpeechLink::Lost() {
  std::fputs("cardovan: the speech server stopped answering; the game goes on without speech\n",
             stderr);
  spd_close(connection_->server);
  connection_.reset();
}

}  // namespace sdl
