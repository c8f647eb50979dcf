// The "MediaInfo" component: duration and tags of an audio file from its
// headers, through I_MediaInfo.
#include <windows.h>

#include <cstring>
#include <memory>
#include <string>

#include "byte_reading.h"
#include "outside/transmute/win_file_stream.h"
#include "framework/PlugRegistry.h"
#include "interfaces/I_MediaInfo.h"
#include "media_info_layout.h"
#include "media_probe.h"

namespace {

// GetInfo results besides 0 (read).
constexpr int32_t kCannotOpen = 1;   // no such file, or no access
constexpr int32_t kNotAudio = 2;     // not WAV, WMA or MPEG audio, or damaged beyond its header
constexpr int32_t kBadArgument = 3;  // null path or record

class MediaInfo final : public I_MediaInfo {
public:
    bool __stdcall InitInstance() override { return true; }
    int32_t __stdcall AddRef() override { return InterlockedIncrement(&refs_); }
    void __stdcall Release() override {
        if (InterlockedDecrement(&refs_) == 0) delete this;
    }

    // Probes a tiny WAV image in memory: the readers are linked and work.
    bool __stdcall SelfTest() override {
        static const uint8_t kWav[] = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                       16, 0, 0, 0, 1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x80, 0x3E, 0, 0, 2, 0, 16, 0,
                                       'd', 'a', 't', 'a', 4, 0, 0, 0, 0, 0, 0, 0};
        audio::MemorySource src(kWav, sizeof kWav);
        mediainfo::MediaFacts facts;
        return mediainfo::ProbeMedia(src, &facts) == mediainfo::ProbeStatus::Ok && facts.sampleRate == 8000;
    }

    // The mode is 1 from every caller; every mode fills the whole record.
    int32_t __stdcall GetInfo(const wchar_t* path, MediaInfoRecord* record, int32_t /*mode*/) override {
        if (!path || !record) return kBadArgument;
        try {
            DWORD lastError = 0;
            std::unique_ptr<audio::ByteSource> file = transmute::WinFileSource::Open(path, &lastError);
            if (!file) return kCannotOpen;
            mediainfo::MediaFacts facts;
            if (mediainfo::ProbeMedia(*file, &facts) != mediainfo::ProbeStatus::Ok) return kNotAudio;
            mediainfo::FillRecord(facts, record);
            return 0;
        } catch (...) {
            return kNotAudio;  // no exception crosses the interface
        }
    }

private:
    volatile LONG refs_ = 1;
};

I_Plug* CreateMediaInfo() { return new MediaInfo; }

PlugStandard::AutoReg s_registration("MediaInfo", &CreateMediaInfo);

}  // namespace
