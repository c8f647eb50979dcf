// Any project text goes through parsing, reading, checking and a whole run
// (with every named file present and usable) without a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "outside/muxman/AuthoringRun.h"
#include "outside/muxman/tests/synthetic_media.h"

namespace {

class AnyFileExists final : public muxman::FileAccess {
public:
    std::unique_ptr<muxman::ByteSource> Open(const std::string& path) override {
        if (path.empty()) return nullptr;
        const bool audio = path.size() > 4 && path.compare(path.size() - 4, 4, ".mp2") == 0;
        return std::make_unique<muxman::MemorySource>(audio ? synthetic::Mp2Stream(3) : synthetic::Bmp(8, 8));
    }
};

class NoLog final : public muxman::LogSink {
public:
    void Line(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AnyFileExists files;
    NoLog log;
    muxman::AuthorProject("p.mxp", std::string_view(reinterpret_cast<const char*>(data), size), files, log);
    return 0;
}
