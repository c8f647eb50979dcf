// The command lines the burning component starts and the pipeline text it
// writes into the shell's command file. Tool paths come in already built
// (Windows form for programs started directly, cygwin form inside the
// pipeline). Portable: no Windows headers.
#pragma once

#include <cstdint>
#include <string>

namespace burner {

// "/cygdrive/" + drive letter (case kept) + the rest after the colon with
// slashes for backslashes: C:\Apps\Burn becomes /cygdrive/C/Apps/Burn. A path
// without a drive letter only gets its backslashes turned (\\server\share
// becomes //server/share, which cygwin takes as well).
std::u16string CygwinForm(const std::u16string& windowsPath);

// The label as one double-quoted shell word: each double quote, backslash,
// dollar sign and backquote preceded by a backslash.
std::u16string QuotedShellWord(const std::u16string& text);

// A word that the shell takes as it stands is passed as it is; any other is
// quoted, so a caller's text always stays one word and never shell syntax.
std::u16string ShellWord(const std::u16string& text);

// A word of a Windows command line: unchanged when it needs no quotes,
// otherwise quoted so that the program's argument parser gets it back whole.
std::u16string CommandLineWord(const std::u16string& text);

struct BurnPipelineRequest {
    std::u16string mkisofsCygwin;   // tool paths in cygwin form
    std::u16string cdrecordCygwin;
    std::u16string folderCygwin;    // the folder that holds VIDEO_TS, cygwin form
    std::u16string address;         // "bus,target,lun"
    std::u16string volumeLabel;     // empty: no label option
    int32_t speed = 0;              // 0 or less: no speed option
    int32_t eject = 0;              // nonzero: eject at the end
};

// The mkisofs|cdrecord pipeline without the image size (it is measured first).
std::u16string BurnPipeline(const BurnPipelineRequest& request);
// The pipeline completed with the image size: "-tsize=<sectors>s -".
std::u16string WithImageSize(const std::u16string& pipeline, int32_t sectors);

// Command lines started directly (Windows-form program paths).
std::u16string ImageSizeCommandLine(const std::u16string& mkisofsWindows, const std::u16string& folderCygwin);
std::u16string ShellCommandLine(const std::u16string& shWindows, const std::u16string& commandFileWindows);
std::u16string BusScanCommandLine(const std::u16string& cdrecordWindows);
std::u16string CapabilitiesCommandLine(const std::u16string& cdrecordWindows, const std::u16string& address);
std::u16string MediumCommandLine(const std::u16string& cdrecordWindows, const std::u16string& address);
std::u16string EjectCommandLine(const std::u16string& cdrecordWindows, const std::u16string& address);

}  // namespace burner
