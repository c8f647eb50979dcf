#include "framework/ModuleFolder.h"
#include "framework/PlugCreate.h"
#include "framework/PlugLoader.h"
#include "framework/tests/plugin_fixture.h"
#include "testing/install_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using plugtest::LoadLogFile;
using Strings = std::vector<std::string>;

namespace {

std::wstring ProgramPath() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

void CopyPlugin(const wchar_t* plugin, const std::wstring& to) {
    ASSERT_TRUE(::CopyFileW((testing::TestBinDir() + plugin + L".dll").c_str(), to.c_str(), FALSE))
        << testing::Narrow(to);
}

// The labels of the lines of a load log that start with `verb`.
Strings Labels(const Strings& lines, const std::string& verb) {
    Strings labels;
    for (const std::string& line : lines)
        if (line.rfind(verb + " ", 0) == 0) labels.push_back(line.substr(verb.size() + 1));
    return labels;
}

// A plug-in folder with libraries of mixed name cases, files that are not
// libraries and a sub-folder whose library must not load.
struct PluginFolder {
    std::wstring path;
    explicit PluginFolder(std::wstring folder) : path(std::move(folder)) {
        ::CreateDirectoryW(path.c_str(), nullptr);
        CopyPlugin(L"plug_a", path + L"a.dll");
        CopyPlugin(L"plug_b", path + L"B.DLL");
        CopyPlugin(L"plug_c", path + L"c.Dll");
        testing::WriteFileBytes(path + L"notes.txt", "not a library");
        testing::WriteFileBytes(path + L"broken.dll", "not a library either");
        ::CreateDirectoryW((path + L"sub").c_str(), nullptr);
        CopyPlugin(L"plug_a2", path + L"sub\\d.dll");
    }
    ~PluginFolder() { testing::DeleteFolderTree(path); }
};

}  // namespace

TEST(ModuleFolder, IsTheProgramsFolderEvenFromALibrary) {
    const std::wstring program = ProgramPath();
    const std::wstring expected = program.substr(0, program.find_last_of(L'\\') + 1);
    EXPECT_EQ(expected, ModuleFolder());

    win::Library a = plugtest::LoadTestPlugin(L"plug_a");
    wchar_t fromLibrary[MAX_PATH] = {};
    a.Proc<TestModuleFolderFn>("TestModuleFolder")(fromLibrary, MAX_PATH);
    EXPECT_EQ(expected, std::wstring(fromLibrary));
}

TEST(PluginLoader, RelativeFolderLoadsEveryDllAndFreesInReverse) {
    LoadLogFile log;
    const std::wstring relative = L"loader-" + std::to_wstring(::GetCurrentProcessId()) + L"\\";
    PluginFolder folder(ModuleFolder() + relative);
    Strings loaded;
    {
        PlugStandard::DllLoadContorl loader;
        loader.LoadFolder(relative.c_str(), false);
        EXPECT_EQ(3, loader.Count());
        loaded = Labels(log.Lines(), "load");
        Strings sorted = loaded;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ((Strings{"plug_a", "plug_b", "plug_c"}), sorted) << "nothing from the sub-folder";
    }
    Strings unloaded = Labels(log.Lines(), "unload");
    std::reverse(unloaded.begin(), unloaded.end());
    EXPECT_EQ(loaded, unloaded) << "freed in the reverse order of loading";
}

TEST(PluginLoader, AbsoluteFolderIsUsedUnchanged) {
    LoadLogFile log;
    PluginFolder folder(testing::MakeTempFolder(L"absolute-plugins"));
    ASSERT_EQ(L':', folder.path[1]);
    PlugStandard::DllLoadContorl loader;
    loader.LoadFolder(folder.path.c_str(), false);
    EXPECT_EQ(3, loader.Count());
}

TEST(PluginLoader, MissingFolderAndEmptyLoaderDoNothing) {
    PlugStandard::DllLoadContorl loader;
    loader.LoadFolder(L"no-such-folder\\", false);
    loader.LoadFolder(L"Q:\\no\\such\\folder\\", false);
    EXPECT_EQ(0, loader.Count());
}

TEST(PluginLoader, RecursiveModeTakesSubFoldersAndNamesEndingInDll) {
    LoadLogFile log;
    PluginFolder folder(testing::MakeTempFolder(L"recursive-plugins"));
    CopyPlugin(L"plug_initfails", folder.path + L"extra.xdll");
    PlugStandard::DllLoadContorl loader;
    loader.LoadFolder(folder.path.c_str(), true);
    Strings loaded = Labels(log.Lines(), "load");
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ((Strings{"plug_a", "plug_a2", "plug_b", "plug_c", "plug_initfails"}), loaded);
}

TEST(PluginLoader, ALibraryLoadedAlreadyStaysLoaded) {
    PluginFolder folder(testing::MakeTempFolder(L"preloaded-plugins"));
    win::Library held((folder.path + L"a.dll").c_str());
    ASSERT_TRUE(held);
    {
        PlugStandard::DllLoadContorl loader;
        loader.LoadFolder(folder.path.c_str(), false);
        ASSERT_EQ(3, loader.Count());
    }
    EXPECT_EQ(held.Get(), ::GetModuleHandleW((folder.path + L"a.dll").c_str()));
    held.Reset();
    EXPECT_EQ(nullptr, ::GetModuleHandleW((folder.path + L"a.dll").c_str()));
}

TEST(PluginLoader, InitPlugLoadsTheThreeFoldersInOrder) {
    RUN_IN_INSTALL_COPY();
    const std::wstring root = ModuleFolder();
    ::CreateDirectoryW((root + L"dll").c_str(), nullptr);
    ::CreateDirectoryW((root + L"PlugDll").c_str(), nullptr);
    CopyPlugin(L"plug_c", root + L"zz_root.dll");
    CopyPlugin(L"plug_b", root + L"dll\\middle.dll");
    CopyPlugin(L"plug_a", root + L"PlugDll\\last.dll");

    LoadLogFile log;
    {
        InitPlug plugins;
        EXPECT_EQ((Strings{"plug_c", "plug_b", "plug_a"}), Labels(log.Lines(), "load"));
        I_Plug* created = CreateModule("CompA");
        ASSERT_NE(nullptr, created);
        created->Release();
    }
    EXPECT_EQ((Strings{"plug_a", "plug_b", "plug_c"}), Labels(log.Lines(), "unload"));
}
