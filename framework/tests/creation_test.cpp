#include "framework/Plug/PlugAutoPtr"
#include "framework/PlugCreate.h"
#include "framework/tests/plugin_fixture.h"

#include <gtest/gtest.h>

using plugtest::LoadTestPlugin;
using plugtest::Names;
using plugtest::ReadRegistry;

TEST(CreateModule, CreatesByNameWithReferenceCountOne) {
    win::Library a = LoadTestPlugin(L"plug_a");
    I_Plug* plug = CreateModule("CompA");
    ASSERT_NE(nullptr, plug);
    auto* component = static_cast<I_TestComponent*>(plug);
    EXPECT_EQ(1, component->Tag());
    EXPECT_EQ(2, component->AddRef());
    component->Release();
    component->Release();
    EXPECT_EQ(1, a.Proc<TestCounterFn>("TestDestroyCount")());
}

TEST(CreateModule, UnknownOrMiscasedNameGivesNullAndChangesNothing) {
    win::Library a = LoadTestPlugin(L"plug_a");
    const auto before = Names(ReadRegistry());
    EXPECT_EQ(nullptr, CreateModule("Missing"));
    EXPECT_EQ(nullptr, CreateModule("compa"));
    EXPECT_EQ(nullptr, CreateModule(""));
    EXPECT_EQ(before, Names(ReadRegistry()));
}

TEST(CreateModule, RefusedInitInstanceReleasesOnce) {
    win::Library lib = LoadTestPlugin(L"plug_initfails");
    EXPECT_EQ(nullptr, CreateModule("InitFails"));
    EXPECT_EQ(1, lib.Proc<TestCounterFn>("TestReleaseCount")());
    EXPECT_EQ(1, lib.Proc<TestCounterFn>("TestDestroyCount")());
}

TEST(CreateModule, ExceptionsFromAnotherLibraryAreCaught) {
    win::Library throwsInFactory = LoadTestPlugin(L"plug_factorythrows");
    win::Library throwsInInit = LoadTestPlugin(L"plug_initthrows");
    EXPECT_EQ(nullptr, CreateModule("FactoryThrows"));
    EXPECT_EQ(nullptr, CreateModule("InitThrows"));
    // The object whose InitInstance threw is not leaked.
    EXPECT_EQ(1, throwsInInit.Proc<TestCounterFn>("TestDestroyCount")());
}

TEST(CreateModule, WithoutRegistryCreatesAnEmptyOneThatStays) {
    EXPECT_EQ(nullptr, CreateModule("CompA"));
    EXPECT_TRUE(plugtest::RegistryExists());
    win::Library a = LoadTestPlugin(L"plug_a");
    EXPECT_TRUE(a.Proc<TestFoundFn>("TestRegistryFound")()) << "the library only opened it";
    ASSERT_NE(nullptr, CreateModule("CompA"));
}

TEST(PlugPtr, ReleasesItsComponentOnceAtTheEnd) {
    win::Library a = LoadTestPlugin(L"plug_a");
    auto destroyed = a.Proc<TestCounterFn>("TestDestroyCount");
    {
        PlugPtr<I_TestComponent> holder;
        EXPECT_FALSE(holder);
        *&holder = static_cast<I_TestComponent*>(CreateModule("CompA"));
        ASSERT_TRUE(holder);
        EXPECT_EQ(1, holder->Tag());
        EXPECT_EQ(0, destroyed());
    }
    EXPECT_EQ(1, destroyed());
    { PlugPtr<I_TestComponent> neverFilled; }
    EXPECT_EQ(1, a.Proc<TestCounterFn>("TestReleaseCount")());
}

TEST(PlugPtrDeathTest, FillingAFullHolderIsAnAssertion) {
    win::Library a = LoadTestPlugin(L"plug_a");
    EXPECT_EXIT(
        {
            PlugPtr<I_TestComponent> holder;
            *&holder = static_cast<I_TestComponent*>(CreateModule("CompA"));
            *&holder = nullptr;
        },
        ::testing::ExitedWithCode(3), "Assertion failed: p==NULL, file Plug.PlugAutoPtr, line 66");
}

TEST(PlugPtrDeathTest, UsingAnEmptyHolderIsAnAssertion) {
    EXPECT_EXIT(
        {
            PlugPtr<I_TestComponent> holder;
            holder->Tag();
        },
        ::testing::ExitedWithCode(3), "Assertion failed: p!=NULL, file Plug.PlugAutoPtr, line 71");
}
