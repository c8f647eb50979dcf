// A child for the runner tests: prints, sleeps, fails or leaves a grandchild
// behind, as its arguments say.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Writes straight to the handle, with no C runtime buffer between. Each call is one write, and NUL
// bytes pass through because the length is given.
void Write(DWORD stream, const char* data, DWORD bytes) {
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(stream), data, bytes, &written, nullptr);
}

}  // namespace

// Carries out the arguments from left to right, so "text before sleep 20000 text after" prints,
// sleeps, then prints again. A mode that takes a value skips it with ++i; unknown words are
// ignored.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string mode = argv[i];
        // A mode given last, without a value, gets "0".
        const char* value = i + 1 < argc ? argv[i + 1] : "0";
        if (mode == "out") {  // one write of N bytes a..z
            std::string text(static_cast<size_t>(std::atoi(value)), 'a');
            for (size_t k = 0; k < text.size(); ++k) text[k] = static_cast<char>('a' + k % 26);
            Write(STD_OUTPUT_HANDLE, text.data(), static_cast<DWORD>(text.size()));
            ++i;
        } else if (mode == "text") {
            Write(STD_OUTPUT_HANDLE, value, static_cast<DWORD>(std::strlen(value)));
            ++i;
        } else if (mode == "err") {
            Write(STD_ERROR_HANDLE, value, static_cast<DWORD>(std::strlen(value)));
            ++i;
        } else if (mode == "nul") {
            // The length is spelled out, since strlen would stop at 3.
            Write(STD_OUTPUT_HANDLE, "abc\0def", 7);
        } else if (mode == "sleep") {
            ::Sleep(static_cast<DWORD>(std::atoi(value)));
            ++i;
        } else if (mode == "exit") {
            // Ends at once; later arguments are not read.
            return std::atoi(value);
        } else if (mode == "grandchild") {  // a sleeper that inherits our pipes
            wchar_t self[MAX_PATH] = {};
            ::GetModuleFileNameW(nullptr, self, MAX_PATH);
            std::wstring line = L"\"" + std::wstring(self) + L"\" sleep " + std::wstring(value, value + std::strlen(value));
            STARTUPINFOW startup{};
            startup.cb = sizeof startup;
            PROCESS_INFORMATION info{};
            // CreateProcessW may change the command line in place, hence the writable buffer. TRUE
            // passes on inheritable handles, and nobody waits for the new process.
            if (::CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info)) {
                ::CloseHandle(info.hThread);
                ::CloseHandle(info.hProcess);
            }
            ++i;
        }
    }
    return 0;
}
