/*
 * Decodes the first audio stream of a file to float frames of one or two channels through the
 * Media Foundation source reader. open() negotiates 16-bit PCM and fixes the output format; read()
 * then drains a queue that fetch() refills with one decoded sample at a time. The end flag and the
 * error text are what fetch() leaves behind for read() and its caller. open() must succeed before
 * the first read(), which the factory ensures by handing out only opened sources.
 */
#include "wma_source.h"

#include "pcm_queue.h"

#include <windows.h>
#include <mfapi.h>
#include <mferror.h>
#include <mfidl.h>
#include <mfreadwrite.h>

#include <cstring>
#include <vector>

namespace transmute {

namespace {

// One reference of a COM interface, released in the destructor.
template <class T>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() { Reset(); }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    // Drops the held reference first, because the callee overwrites the pointer without releasing
    // what it held.
    T** Receive() {
        Reset();
        return &p_;
    }
    T* operator->() const { return p_; }
    T* Get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void Reset() {
        if (p_) p_->Release();
        p_ = nullptr;
    }

private:
    T* p_ = nullptr;
};

// COM and Media Foundation for the life of one source, on its thread.
class MediaFoundationScope {
public:
    MediaFoundationScope() {
        // S_FALSE, for COM already set up on this thread, counts as success and needs its own
        // CoUninitialize. A thread in another apartment mode makes the call fail; com_ then stays
        // false, the teardown leaves COM alone, and Media Foundation is started all the same.
        com_ = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED));
        started_ = SUCCEEDED(::MFStartup(MF_VERSION, MFSTARTUP_NOSOCKET));
    }
    ~MediaFoundationScope() {
        if (started_) ::MFShutdown();
        if (com_) ::CoUninitialize();
    }
    MediaFoundationScope(const MediaFoundationScope&) = delete;
    MediaFoundationScope& operator=(const MediaFoundationScope&) = delete;
    bool ok() const { return started_; }

private:
    bool com_ = false;
    bool started_ = false;
};

constexpr DWORD kAudioStream = static_cast<DWORD>(MF_SOURCE_READER_FIRST_AUDIO_STREAM);

class MediaFoundationSource final : public audio::PcmSource {
public:
    bool open(const std::wstring& path, std::string* error) {
        if (!scope_.ok()) return Fail(error, "Media Foundation is not available");
        if (FAILED(::MFCreateSourceReaderFromURL(path.c_str(), nullptr, reader_.Receive())))
            return Fail(error, "no decoder opens the file");
        // Everything is deselected first, so that the reader does not also decode video or further
        // audio streams.
        reader_->SetStreamSelection(static_cast<DWORD>(MF_SOURCE_READER_ALL_STREAMS), FALSE);
        if (FAILED(reader_->SetStreamSelection(kAudioStream, TRUE))) return Fail(error, "the file has no audio");

        ComRef<IMFMediaType> pcm;
        if (FAILED(::MFCreateMediaType(pcm.Receive()))) return Fail(error, "out of memory");
        pcm->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio);
        pcm->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_PCM);
        // Only the sample width is asked for; rate and channel count stay the decoder's choice and
        // are read back below.
        pcm->SetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, 16);
        if (FAILED(reader_->SetCurrentMediaType(kAudioStream, nullptr, pcm.Get())))
            return Fail(error, "the audio cannot be decoded to PCM");
        ComRef<IMFMediaType> actual;
        if (FAILED(reader_->GetCurrentMediaType(kAudioStream, actual.Receive()))) return Fail(error, "no output format");
        UINT32 rate = 0, channels = 0, bits = 0;
        actual->GetUINT32(MF_MT_AUDIO_SAMPLES_PER_SECOND, &rate);
        actual->GetUINT32(MF_MT_AUDIO_NUM_CHANNELS, &channels);
        actual->GetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, &bits);
        // An attribute that is absent leaves its variable at 0 and fails here. The width must be
        // 16 because fetch() steps through the data in two-byte samples.
        if (rate < 1000 || rate > 768000 || channels < 1 || bits != 16) return Fail(error, "unusable output format");
        inputChannels_ = static_cast<int>(channels);
        format_.sampleRate = static_cast<int>(rate);
        format_.channels = channels >= 2 ? 2 : 1;  // more channels: the first two
        queue_.setChannels(format_.channels);

        PROPVARIANT duration;
        PropVariantInit(&duration);
        if (SUCCEEDED(reader_->GetPresentationAttribute(static_cast<DWORD>(MF_SOURCE_READER_MEDIASOURCE),
                                                        MF_PD_DURATION, &duration)) &&
            duration.vt == VT_UI8) {
            // The duration counts units of 100 ns, so 30000000 becomes 3000000 microseconds and,
            // at 44100 Hz, 132300 frames. Without a duration the total stays 0.
            total_ = duration.uhVal.QuadPart / 10 * rate / 1000000;
        }
        PropVariantClear(&duration);
        return true;
    }

    audio::PcmFormat format() const override { return format_; }
    uint64_t totalFrames() const override { return total_; }
    std::string error() const override { return error_; }

    // Returns fewer frames than asked for only at the end or on an error, and 0 once the stream is
    // used up. An error after some frames returns those frames; -1 comes only when there are none
    // to give.
    long read(float* dst, long maxFrames) override {
        if (!dst || maxFrames <= 0) return 0;
        const int nch = format_.channels;
        long done = 0;
        while (done < maxFrames) {
            if (queue_.frames() == 0) {
                // Tested only with an empty queue, so frames that arrived together with the end
                // flag are still delivered.
                if (ended_) break;
                if (!fetch()) return done > 0 ? done : -1;
                continue;
            }
            done += static_cast<long>(queue_.take(dst + done * nch, static_cast<size_t>(maxFrames - done)));
        }
        return done;
    }

private:
    static bool Fail(std::string* error, const char* text) {
        *error = text;
        return false;
    }

    // Decodes the next sample into the queue; false on a decoding error.
    bool fetch() {
        DWORD stream = 0, flags = 0;
        LONGLONG time = 0;
        ComRef<IMFSample> sample;
        if (FAILED(reader_->ReadSample(kAudioStream, 0, &stream, &flags, &time, sample.Receive()))) {
            error_ = "decoding failed";
            return false;
        }
        if (flags & MF_SOURCE_READERF_ENDOFSTREAM) ended_ = true;
        // A successful call may bring no sample, at the end or at a gap in the stream. read() then
        // finds the queue still empty and looks at ended_ again.
        if (!sample) return true;
        ComRef<IMFMediaBuffer> buffer;
        if (FAILED(sample->ConvertToContiguousBuffer(buffer.Receive()))) {
            error_ = "decoding failed";
            return false;
        }
        BYTE* data = nullptr;
        DWORD bytes = 0;
        if (FAILED(buffer->Lock(&data, nullptr, &bytes))) {
            error_ = "decoding failed";
            return false;
        }
        // With six input channels a frame takes 12 bytes, so 4608 bytes give 384 frames; an
        // incomplete last frame is dropped.
        const size_t frames = bytes / (2 * inputChannels_);
        const int nch = format_.channels;
        float* out = queue_.grow(frames);
        for (size_t i = 0; i < frames; ++i)
            for (int c = 0; c < nch; ++c) {
                int16_t v;
                // The step is the input channel count although only nch channels are kept: with
                // six, channel 1 of frame 1 starts at byte 14.
                std::memcpy(&v, data + 2 * (i * inputChannels_ + c), 2);
                *out++ = v / 32768.0f;
            }
        buffer->Unlock();
        return true;
    }

    // Declared ahead of reader_, so that the reader is released before MFShutdown and
    // CoUninitialize run.
    MediaFoundationScope scope_;  // first in, last out
    ComRef<IMFSourceReader> reader_;
    audio::PcmFormat format_;
    int inputChannels_ = 0;
    uint64_t total_ = 0;
    bool ended_ = false;
    audio::PcmQueue queue_;
    std::string error_;
};

}  // namespace

// error must point to a string, since failures write to it unchecked. A failed open destroys the
// source here, which also undoes its COM and Media Foundation start-up on this thread.
std::unique_ptr<audio::PcmSource> OpenMediaFoundationSource(const std::wstring& path, std::string* error) {
    auto source = std::make_unique<MediaFoundationSource>();
    if (!source->open(path, error)) return nullptr;
    return source;
}

}  // namespace transmute
