#include "game/platform/win32/waveout_speaker.h"

#include <algorithm>
#include <cstdlib>

namespace win32 {
namespace {

constexpr int kSampleRate = 48000;
constexpr unsigned kBufferMs = 10;
constexpr int kBufferCount = 4;  // 40 ms queued: enough against a late wake-up of the thread
// A change waits at most for the next buffer to come back, and a little for the thread to
// wake; the buffers still queued ahead of it are counted by the speaker itself.
constexpr unsigned kLeadMs = kBufferMs + 5;

// The wall clock in microseconds since 1970, as the tone log writes it.
long long WallUs() {
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  ULARGE_INTEGER ticks;  // 100 ns since 1601
  ticks.LowPart = now.dwLowDateTime;
  ticks.HighPart = now.dwHighDateTime;
  return static_cast<long long>(ticks.QuadPart / 10) - 11644473600000000LL;
}

}  // namespace

bool WaveOutSpeaker::Open(Clock clock) {
  if (device_ != nullptr) return true;
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = kSampleRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = kSampleRate * 2;
  bufferDone_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (bufferDone_ == nullptr) return false;
  if (waveOutOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(bufferDone_), 0,
                  CALLBACK_EVENT) != MMSYSERR_NOERROR) {
    device_ = nullptr;
    CloseHandle(bufferDone_);
    bufferDone_ = nullptr;
    return false;
  }
  clock_ = std::move(clock);
  if (const char* path = std::getenv("CARDOVAN_TONE_LOG"); path != nullptr && *path != '\0') {
    toneLog_ = std::fopen(path, "a");
  }
  platform::SquareWaveSpeaker::Settings settings;
  settings.sampleRate = kSampleRate;
  settings.latencyMs = kLeadMs;
  wave_ = std::make_unique<platform::SquareWaveSpeaker>(settings);

  buffers_.resize(kBufferCount);
  for (Buffer& buffer : buffers_) {
    buffer.samples.assign(kSampleRate * kBufferMs / 1000, 0);
    buffer.header.lpData = reinterpret_cast<LPSTR>(buffer.samples.data());
    buffer.header.dwBufferLength = static_cast<DWORD>(buffer.samples.size() * sizeof(std::int16_t));
    waveOutPrepareHeader(device_, &buffer.header, sizeof(buffer.header));
  }
  // Silence first, so that the device runs from the start.
  for (Buffer& buffer : buffers_) {
    waveOutWrite(device_, &buffer.header, sizeof(buffer.header));
  }
  stopping_ = false;
  resting_ = false;
  next_ = 0;
  thread_ = std::thread([this] { Run(); });
  return true;
}

void WaveOutSpeaker::Change(std::uint64_t gameUs, unsigned hz) {
  if (!wave_) return;
  std::uint64_t nowUs = clock_();
  if (toneLog_ != nullptr) {
    // The time the change is placed at, which a late wake-up leaves a little in the past.
    long long placedUs =
        WallUs() - (static_cast<long long>(nowUs) - static_cast<long long>(gameUs));
    std::fprintf(toneLog_, "tone %lld %u\n", placedUs, hz);
    std::fflush(toneLog_);
  }
  wave_->Change(gameUs, hz, nowUs);
  if (resting_) SetEvent(bufferDone_);  // wakes the thread, which starts the device
}

void WaveOutSpeaker::Run() {
  while (!stopping_) {
    WaitForSingleObject(bufferDone_, INFINITE);
    if (stopping_) break;
    if (resting_) {
      if (wave_->QuietForUs(clock_()) == 0) Wake();
      continue;
    }
    // The device hands the buffers back in the order they were queued: refill them so.
    while ((buffers_[next_].header.dwFlags & WHDR_DONE) != 0) {
      Buffer& buffer = buffers_[next_];
      Fill(buffer);
      waveOutWrite(device_, &buffer.header, sizeof(buffer.header));
      next_ = (next_ + 1) % buffers_.size();
    }
    if (wave_->MayRest(clock_())) Rest();
  }
}

void WaveOutSpeaker::Rest() {
  resting_ = true;
  // Paused, the device stops and wakes nothing up (a stopped device keeps its driver's timer
  // running); every buffer then comes back and none is written again. Paused alone, it would
  // keep its queue of silence, which the next tone would then wait behind.
  waveOutPause(device_);
  waveOutReset(device_);
  // A change that came while the device was being stopped must not wait for the next.
  if (wave_->QuietForUs(clock_()) == 0) Wake();
}

void WaveOutSpeaker::Wake() {
  resting_ = false;
  wave_->Restart(kSampleRate, kLeadMs);
  // A queue of silence first, as deep as the running device keeps, then the buffer that
  // takes the changes: they are placed behind the queue, as on a device that never stopped,
  // and the changes after them come before the buffers that hold them are filled.
  std::uint64_t nowUs = clock_();
  for (std::size_t k = 0; k < buffers_.size(); ++k) {
    Buffer& buffer = buffers_[next_];
    if (k + 1 < buffers_.size()) {
      wave_->Prime(buffer.samples.data(), buffer.samples.size(), nowUs);
    } else {
      wave_->Render(buffer.samples.data(), buffer.samples.size(), nowUs);
    }
    waveOutWrite(device_, &buffer.header, sizeof(buffer.header));
    next_ = (next_ + 1) % buffers_.size();
  }
  waveOutRestart(device_);
}

void WaveOutSpeaker::Fill(Buffer& buffer) {
  wave_->Render(buffer.samples.data(), buffer.samples.size(), clock_());
}

void WaveOutSpeaker::Close() {
  if (device_ == nullptr) return;
  stopping_ = true;
  SetEvent(bufferDone_);
  if (thread_.joinable()) thread_.join();
  waveOutReset(device_);
  for (Buffer& buffer : buffers_) {
    waveOutUnprepareHeader(device_, &buffer.header, sizeof(buffer.header));
  }
  waveOutClose(device_);
  device_ = nullptr;
  CloseHandle(bufferDone_);
  bufferDone_ = nullptr;
  buffers_.clear();
  wave_.reset();
  if (toneLog_ != nullptr) std::fclose(toneLog_);
  toneLog_ = nullptr;
}

}  // namespace win32
