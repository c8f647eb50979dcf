#include "media_probe.h"

#include <algorithm>
#include <cstring>

#include "asf_header.h"
#include "mpeg_probe.h"
#include "wav_probe.h"

namespace mediainfo {

namespace {

constexpr uint64_t kHnsPerSecond = 10000000;

uint64_t SamplesToHns(uint64_t samples, int rate) {
    if (rate <= 0) return 0;
    // samples * 1e7 / rate without overflow for any file size.
    return samples / rate * kHnsPerSecond + samples % rate * kHnsPerSecond / rate;
}

bool StartsWith(audio::ByteSource& src, const char* magic, size_t n, uint64_t at = 0) {
    uint8_t buf[16];
    return n <= sizeof buf && src.readAt(at, buf, n) == n && std::memcmp(buf, magic, n) == 0;
}

}  // namespace

ProbeStatus ProbeMedia(audio::ByteSource& src, MediaFacts* out) {
    *out = MediaFacts{};
    if (StartsWith(src, "RIFF", 4) && StartsWith(src, "WAVE", 4, 8)) {
        audio::WavProbeResult w;
        if (!audio::ProbeWav(src, &w)) return ProbeStatus::Damaged;
        out->kind = MediaKind::Wav;
        out->codec = w.formatTag;
        out->sampleRate = w.sampleRate;
        out->channels = w.channels;
        out->bitsPerSample = w.bitsPerSample;
        out->bitrate = static_cast<int>(std::min<uint64_t>(uint64_t(w.avgBytesPerSecond) * 8, 1u << 30));
        out->duration = SamplesToHns(w.frames, w.sampleRate);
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
        out->bitsPerSample = s.bitsPerSample;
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
    out->bitrate = m.bitrateKbps * 1000;
    out->variableBitrate = m.variableRate;
    out->duration = SamplesToHns(m.samples, m.sampleRate);
    out->title = m.title;
    out->artist = m.artist;
    return ProbeStatus::Ok;
}

}  // namespace mediainfo
