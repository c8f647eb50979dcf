#include "framework/PlugRegistry.h"
#include "framework/tests/plugin_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using plugtest::LoadTestPlugin;
using plugtest::Names;
using plugtest::ReadRegistry;
using plugtest::RegistryExists;
using Strings = std::vector<std::string>;

// Each CTest test is a process of its own, so every test starts without a registry.

TEST(Registry, FirstLibraryCreatesItAndFreesItLast) {
    ASSERT_FALSE(RegistryExists());
    win::Library a = LoadTestPlugin(L"plug_a");
    ASSERT_TRUE(a);
    win::Library b = LoadTestPlugin(L"plug_b");
    ASSERT_TRUE(b);

    EXPECT_FALSE(a.Proc<TestFoundFn>("TestRegistryFound")()) << "creator";
    EXPECT_TRUE(b.Proc<TestFoundFn>("TestRegistryFound")()) << "opener";

    const auto entries = ReadRegistry();
    ASSERT_EQ((Strings{"CompA", "CompB"}), Names(entries));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a.Proc<TestFactoryFn>("TestFactory")()), entries[0].factory);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b.Proc<TestFactoryFn>("TestFactory")()), entries[1].factory);

    b.Reset();
    EXPECT_EQ((Strings{"CompA"}), Names(ReadRegistry())) << "an opener removes only its entry";
    a.Reset();
    EXPECT_FALSE(RegistryExists()) << "the creator frees the registry and closes its mapping";
}

TEST(Registry, RemovalKeepsOrder) {
    win::Library a = LoadTestPlugin(L"plug_a"), b = LoadTestPlugin(L"plug_b"), c = LoadTestPlugin(L"plug_c");
    ASSERT_EQ((Strings{"CompA", "CompB", "CompC"}), Names(ReadRegistry()));
    b.Reset();
    EXPECT_EQ((Strings{"CompA", "CompC"}), Names(ReadRegistry()));
}

TEST(Registry, DuplicateNamesFindTheFirstAndRemoveTheFirst) {
    win::Library a = LoadTestPlugin(L"plug_a"), a2 = LoadTestPlugin(L"plug_a2");
    const auto entries = ReadRegistry();
    ASSERT_EQ((Strings{"CompA", "CompA"}), Names(entries));

    PlugStandard::PlugEntry* found = PlugStandard::FindPlugMemoryShare()->table->Find("CompA");
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(entries[0].factory, reinterpret_cast<uintptr_t>(found->factory));

    // The second library unloads first and takes the first entry with it.
    const uintptr_t secondFactory = entries[1].factory;
    a2.Reset();
    const auto left = ReadRegistry();
    ASSERT_EQ(1u, left.size());
    EXPECT_EQ(secondFactory, left[0].factory);
}

TEST(Registry, LookupIsCaseSensitive) {
    win::Library a = LoadTestPlugin(L"plug_a");
    PlugStandard::PlugModuleManage* table = PlugStandard::FindPlugMemoryShare()->table;
    EXPECT_NE(nullptr, table->Find("CompA"));
    EXPECT_EQ(nullptr, table->Find("compa"));
    EXPECT_EQ(nullptr, table->Find("COMPA"));
    EXPECT_EQ(nullptr, table->Find("Comp"));
    EXPECT_EQ(nullptr, table->Find("CompAB"));
}

TEST(Registry, MappingNameHoldsTheProcessId) {
    char name[48];
    PlugStandard::RegistryMappingName(name);
    EXPECT_EQ(std::to_string(::GetCurrentProcessId()) + " PlugMemoryShare2.6", std::string(name));
}

// A table with guard bytes behind it, to see that nothing is written past it.
struct GuardedTable {
    static constexpr unsigned char kGuard = 0xA5;
    std::unique_ptr<unsigned char[]> bytes{new unsigned char[sizeof(PlugStandard::PlugModuleManage) + 64]};
    GuardedTable() {
        std::memset(bytes.get(), kGuard, sizeof(PlugStandard::PlugModuleManage) + 64);
        table()->count = 0;
    }
    PlugStandard::PlugModuleManage* table() { return reinterpret_cast<PlugStandard::PlugModuleManage*>(bytes.get()); }
    bool GuardIntact() const {
        for (size_t i = 0; i < 64; ++i)
            if (bytes[sizeof(PlugStandard::PlugModuleManage) + i] != kGuard) return false;
        return true;
    }
};

I_Plug* NoComponent() { return nullptr; }

TEST(RegistryTable, FullTableAndLongNamesWriteNothingBeyondIt) {
    GuardedTable guarded;
    PlugStandard::PlugModuleManage* table = guarded.table();
    for (int i = 0; i < 256; ++i) ASSERT_TRUE(table->Add(("n" + std::to_string(i)).c_str(), &NoComponent));
    EXPECT_FALSE(table->Add("one-too-many", &NoComponent));
    EXPECT_EQ(256, table->count);
    EXPECT_NE(nullptr, table->Find("n255"));
    EXPECT_EQ(nullptr, table->Find("one-too-many"));

    table->Remove("n0");
    table->Remove("n255");
    table->Remove("absent");
    EXPECT_EQ(254, table->count);
    EXPECT_STREQ("n1", table->entries[0].name);
    EXPECT_STREQ("n254", table->entries[253].name);
    EXPECT_TRUE(guarded.GuardIntact());
}

TEST(RegistryTable, NamesUpToThirtyOneCharacters) {
    GuardedTable guarded;
    PlugStandard::PlugModuleManage* table = guarded.table();
    const std::string longest(31, 'x'), tooLong(32, 'y');
    EXPECT_TRUE(table->Add(longest.c_str(), &NoComponent));
    EXPECT_FALSE(table->Add(tooLong.c_str(), &NoComponent));
    EXPECT_FALSE(table->Add(nullptr, &NoComponent));
    EXPECT_FALSE(table->Add("NoFactory", nullptr));
    EXPECT_EQ(1, table->count);
    EXPECT_NE(nullptr, table->Find(longest.c_str()));
    EXPECT_EQ(nullptr, table->Find(tooLong.c_str()));
    EXPECT_TRUE(guarded.GuardIntact());
}

TEST(RegistryTable, RemovingTheMiddleOfThree) {
    GuardedTable guarded;
    PlugStandard::PlugModuleManage* table = guarded.table();
    table->Add("first", &NoComponent);
    table->Add("middle", &NoComponent);
    table->Add("last", &NoComponent);
    table->Remove("middle");
    ASSERT_EQ(2, table->count);
    EXPECT_STREQ("first", table->entries[0].name);
    EXPECT_STREQ("last", table->entries[1].name);
}
