#include "burner/BurnCommandLines.h"

namespace burner {

namespace {

std::u16string Quoted(const std::u16string& path) { return u"\"" + path + u"\""; }

std::u16string Decimal(int32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Characters that stand for themselves in an unquoted shell word and in an
// unquoted command-line word.
bool IsPlainWordChar(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) return true;
    switch (c) {
        case u'/': case u'.': case u'_': case u'-': case u',': case u':': case u'+': case u'=': case u'@': case u'%':
            return true;
        default:
            return false;
    }
}

bool IsPlainWord(const std::u16string& text) {
    if (text.empty()) return false;
    for (char16_t c : text)
        if (!IsPlainWordChar(c)) return false;
    return true;
}

std::u16string DeviceOption(const std::u16string& address) { return CommandLineWord(u"dev=" + address); }

}  // namespace

std::u16string CygwinForm(const std::u16string& windowsPath) {
    std::u16string rest = windowsPath;
    std::u16string result;
    if (windowsPath.size() >= 2 && windowsPath[1] == u':') {
        result = u"/cygdrive/";
        result.push_back(windowsPath[0]);
        rest = windowsPath.substr(2);
    }
    for (char16_t& c : rest)
        if (c == u'\\') c = u'/';
    return result + rest;
}

std::u16string QuotedShellWord(const std::u16string& text) {
    std::u16string word = u"\"";
    for (char16_t c : text) {
        if (c == u'"' || c == u'\\' || c == u'$' || c == u'`') word.push_back(u'\\');
        word.push_back(c);
    }
    word.push_back(u'"');
    return word;
}

std::u16string ShellWord(const std::u16string& text) { return IsPlainWord(text) ? text : QuotedShellWord(text); }

std::u16string CommandLineWord(const std::u16string& text) {
    if (IsPlainWord(text)) return text;
    // Backslashes are literal unless they precede a quote; those before a
    // quote (and before the closing quote) are doubled.
    std::u16string word = u"\"";
    std::size_t backslashes = 0;
    for (char16_t c : text) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        if (c == u'"') backslashes = backslashes * 2 + 1;
        word.append(backslashes, u'\\');
        backslashes = 0;
        word.push_back(c);
    }
    word.append(backslashes * 2, u'\\');
    word.push_back(u'"');
    return word;
}

std::u16string BurnPipeline(const BurnPipelineRequest& r) {
    std::u16string text = Quoted(r.mkisofsCygwin) + u" -dvd-video ";
    if (!r.volumeLabel.empty()) text += u" -volid " + QuotedShellWord(r.volumeLabel) + u" ";
    text += ShellWord(r.folderCygwin);
    text += u"|" + Quoted(r.cdrecordCygwin) + u" gracetime=5";
    if (r.eject != 0) text += u" -eject";
    if (r.speed > 0) text += u" speed=" + Decimal(r.speed);
    text += u" dev=" + ShellWord(r.address);
    text += u" driveropts=burnfree -dao ";
    return text;
}

std::u16string WithImageSize(const std::u16string& pipeline, int32_t sectors) {
    return pipeline + u"-tsize=" + Decimal(sectors) + u"s -";
}

std::u16string ImageSizeCommandLine(const std::u16string& mkisofsWindows, const std::u16string& folderCygwin) {
    return Quoted(mkisofsWindows) + u" -print-size -quiet -dvd-video " + CommandLineWord(folderCygwin);
}

std::u16string ShellCommandLine(const std::u16string& shWindows, const std::u16string& commandFileWindows) {
    return Quoted(shWindows) + u" " + Quoted(commandFileWindows);
}

std::u16string BusScanCommandLine(const std::u16string& cdrecordWindows) { return Quoted(cdrecordWindows) + u" -scanbus"; }

std::u16string CapabilitiesCommandLine(const std::u16string& cdrecordWindows, const std::u16string& address) {
    return Quoted(cdrecordWindows) + u" " + DeviceOption(address) + u" -prcap";
}

std::u16string MediumCommandLine(const std::u16string& cdrecordWindows, const std::u16string& address) {
    return Quoted(cdrecordWindows) + u" " + DeviceOption(address) + u" -minfo -silent -v";
}

std::u16string EjectCommandLine(const std::u16string& cdrecordWindows, const std::u16string& address) {
    return Quoted(cdrecordWindows) + u" " + DeviceOption(address) + u" -eject";
}

}  // namespace burner
