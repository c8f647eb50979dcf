// Arbitrary command files and cdrecord argument lists.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "outside/burner-tools/CdrecordReport.h"
#include "outside/burner-tools/ShellPipeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    burnertools::ShellPipeline pipeline;
    std::string error;
    // first[0] is read without a size check, so this relies on a successful parse leaving at least
    // one word in first; refused text skips to the path conversion below, which gets every input.
    if (burnertools::ParseShellPipeline(text, &pipeline, &error)) {
        std::string windows;
        (void)burnertools::WindowsPathOfProgram(pipeline.first[0], &windows);
        (void)burnertools::ParseCdrecordOptions(pipeline.second);
    }
    (void)burnertools::WindowsFormOfCygdrive(text);
    return 0;
}
