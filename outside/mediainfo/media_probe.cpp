#include "media_probe.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

#include "asf_header.h"
#include "mpeg_probe.h"
#include "outside/audio/source_open.h"
#include "outside/audio/wav/wav_reader.h"

namespace mediainfo {

namespace {

constexpr uint64_t kHnsPerSecond = 10000000;

uint64_t SamplesToHns(uint64_t samples, int rate) {
    if (rate <= 0) return 0;
    // samples * 1e7 / rate without overflow for any file size.
    return samples / rate * kHnsPerSecond + samples % rate * kHnsPerSecond / rate;
}

// Lends the caller's source to a reader that wants to own one.
class BorrowedSource final : public audio::ByteSource {
public:
    explicit BorrowedSource(audio::ByteSource& inner) : inner_(inner) {}
    long long read(void* dst, size_t n) override { return inner_.read(dst, n); }
    bool seek(uint64_t offset) override { return inner_.seek(offset); }
    uint64_t tell() const override { return inner_.tell(); }
    uint64_t size() const override { return inner_.size(); }

private:
    audio::ByteSource& inner_;
};

}  // namespace

ProbeStatus ProbeMedia(audio::ByteSource& src, MediaFacts* out) {
    *out = MediaFacts{};
    uint8_t head[audio::kSniffBytes] = {};
    const size_t got = audio::ReadAt(src, 0, head, sizeof head);
    if (audio::LooksLikeWav(head, got)) {
        // The WAV reader finds the format and data chunks without reading
        // the samples; its frame count is the data chunk's.
        std::string error;
        if (!src.seek(0)) return ProbeStatus::Damaged;
        std::unique_ptr<audio::PcmSource> wav = audio::OpenWav(std::make_unique<BorrowedSource>(src), &error);
        if (!wav) return ProbeStatus::Damaged;
        out->kind = MediaKind::Wav;
        out->codec = 1;
        out->sampleRate = wav->format().sampleRate;
        out->channels = wav->format().channels;
        out->duration = SamplesToHns(wav->totalFrames(), out->sampleRate);
        out->exactLength = true;
        return ProbeStatus::Ok;
    }

    audio::AsfHeader asf;
    const audio::AsfParse a = audio::ParseAsfHeader(src, &asf);
    if (a != audio::AsfParse::NotAsf) {
        // A later object that lies about its size does not undo what was
        // read before it; without the file properties and an audio stream
        // there is nothing to report.
        if (!asf.hasFileProperties || asf.audio.empty()) return ProbeStatus::Damaged;
        const audio::AsfAudioStream& s = asf.audio.front();
        out->kind = MediaKind::Wma;
        out->codec = s.formatTag;
        out->sampleRate = s.sampleRate;
        out->channels = s.channels;
        out->bitrate = s.bitrate;
        out->duration = asf.duration();
        out->exactLength = true;
        out->title = asf.title;
        out->artist = asf.author;
        return ProbeStatus::Ok;
    }

    audio::MpegProbeResult m;
    if (!audio::ProbeMpegAudio(src, &m)) return ProbeStatus::NotAudio;
    out->kind = MediaKind::Mpeg;
    out->codec = static_cast<uint16_t>(m.layer);
    out->mpegVersion = m.version == audio::MpegVersion::Mpeg1 ? 10 : m.version == audio::MpegVersion::Mpeg2 ? 20 : 25;
    out->sampleRate = m.sampleRate;
    out->channels = m.channels;
    // A crafted information frame can claim an absurd average: keep it in range.
    out->bitrate = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(m.bitrateKbps) * 1000, INT32_MAX));
    out->variableBitrate = m.variableRate;
    out->duration = SamplesToHns(m.samples, m.sampleRate);
    out->title = m.title;
    out->artist = m.artist;
    return ProbeStatus::Ok;
}

}  // namespace mediainfo
